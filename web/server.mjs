// A small static file server for the web build: `node web/server.mjs DIR [PORT] [HOST]` serves
// DIR (build-web/web) at http://HOST:PORT/ (127.0.0.1:8080 by default; port 0 picks a free one).
// Files only, from inside DIR: a path that climbs out of it, or names a folder without an
// index.html, is not found. Nothing is cached, so a rebuild shows at the next reload.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

// The file under `root` that the URL path names, or null when it names none.
async function resolveFile(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  let file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  try {
    let info = await stat(file);
    if (info.isDirectory()) {
      file = path.join(file, 'index.html');
      info = await stat(file);
    }
    return info.isFile() ? { file, size: info.size } : null;
  } catch {
    return null;
  }
}

// Starts serving `dir`; resolves to the listening server (its address() tells the port).
export function serve(dir, port = 8080, host = '127.0.0.1') {
  const root = path.resolve(dir);
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const found = request.method === 'GET' || request.method === 'HEAD' ? await resolveFile(root, url.pathname) : null;
    if (!found) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(found.file)] || 'application/octet-stream',
      'Content-Length': found.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(found.file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const [dir, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/server.mjs DIR [PORT] [HOST]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port), host);
  const address = server.address();
  console.log(`serving ${path.resolve(dir)} at http://${address.address}:${address.port}/`);
}
