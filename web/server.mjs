// A small static file server for the web build: `node web/server.mjs DIR [PORT] [HOST]` serves
// DIR (build-web/web) at http://HOST:PORT/ (127.0.0.1:8080 by default; port 0 picks a free one).
// Files only, from inside DIR: a path that climbs out of it, a link whose target lies outside it,
// or a folder without an index.html, is not found; a request target that is no URL gets 400.
// Each address may hold a few dozen connections, and one that sends no whole header within a few
// seconds is dropped, so a flood of half-open connections never starves the page's own requests.
//
// What it sends: text, code and the asset package compressed, brotli when the browser takes it
// and gzip otherwise (with Vary: Accept-Encoding); each file version's bodies are made once and
// kept in memory. The build's file names carry no content hash, so nothing may be kept unasked:
// every response says no-cache, with a strong ETag of the content, and a browser's revalidation
// of an unchanged file gets an empty 304. A rebuild shows at the next reload.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, realpath, stat } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};
// PNG pictures are compressed already; everything else here shrinks.
const stored = new Set(['.png']);

const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);
const encoders = {
  br: (bytes) => brotli(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }),
  gzip: (bytes) => gzip(bytes, { level: zlib.constants.Z_BEST_COMPRESSION }),
};

// The codings the request accepts, from its Accept-Encoding (a q of 0 refuses one).
function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The coding to send a file in: brotli, else gzip, else none ('identity').
function chooseEncoding(file, acceptEncoding) {
  if (stored.has(path.extname(file))) return 'identity';
  const accepted = acceptedEncodings(acceptEncoding);
  for (const name of ['br', 'gzip']) {
    if (accepted.has(name) || accepted.has('*')) return name;
  }
  return 'identity';
}

// True when an If-None-Match header names the tag (or is '*'); weak tags compare by their value.
function matches(ifNoneMatch, tag) {
  if (!ifNoneMatch) return false;
  if (ifNoneMatch.trim() === '*') return true;
  return ifNoneMatch.split(',').some((t) => t.trim().replace(/^W\//, '') === tag);
}

// The path part of a request target ("/a/b?c", or "http://host/a/b" from a proxy), or null when
// the target is no URL.
function targetPath(target) {
  try {
    return new URL(target, 'http://localhost').pathname;
  } catch {
    return null;
  }
}

// The file under `root` (a real path) that the URL path names, or null when it names none.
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
    // A link is served only when what it points at is inside the folder too.
    file = await realpath(file);
    if (!file.startsWith(root + path.sep)) return null;
    return info.isFile() ? { file, version: `${info.size}:${info.mtimeMs}` } : null;
  } catch {
    return null;
  }
}

// Starts serving `dir`; resolves to the listening server (its address() tells the port).
// `limits`: the connections one address may hold open, and the milliseconds a request's headers
// may take to arrive.
export async function serve(dir, port = 8080, host = '127.0.0.1', limits = {}) {
  const { perAddress = 64, headerTimeout = 5000 } = limits;
  const root = await realpath(path.resolve(dir));
  // Per file: its version (size and time), content hash and the bodies made so far, by coding.
  const cache = new Map();
  function entry(found) {
    let e = cache.get(found.file);
    if (!e || e.version !== found.version) {
      const bytes = readFile(found.file);
      e = {
        version: found.version,
        hash: bytes.then((b) => createHash('sha256').update(b).digest('base64url').slice(0, 22)),
        bodies: new Map([['identity', bytes]]),
      };
      cache.set(found.file, e);
    }
    return e;
  }
  function body(e, encoding) {
    if (!e.bodies.has(encoding)) e.bodies.set(encoding, e.bodies.get('identity').then(encoders[encoding]));
    return e.bodies.get(encoding);
  }

  const server = createServer({ headersTimeout: headerTimeout, requestTimeout: 2 * headerTimeout,
    connectionsCheckingInterval: Math.min(1000, headerTimeout / 2) }, async (request, response) => {
    const pathname = targetPath(request.url);
    if (pathname === null) {
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
      return;
    }
    const found = request.method === 'GET' || request.method === 'HEAD' ? await resolveFile(root, pathname) : null;
    if (!found) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    try {
      const e = entry(found);
      const encoding = chooseEncoding(found.file, request.headers['accept-encoding']);
      const tag = `"${await e.hash}${encoding === 'identity' ? '' : '-' + encoding}"`;
      const headers = { 'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding' };
      if (matches(request.headers['if-none-match'], tag)) {
        response.writeHead(304, headers).end();
        return;
      }
      const bytes = await body(e, encoding);
      response.writeHead(200, {
        ...headers,
        'Content-Type': types[path.extname(found.file)] || 'application/octet-stream',
        'Content-Length': bytes.length,
        ...(encoding === 'identity' ? {} : { 'Content-Encoding': encoding }),
      });
      response.end(request.method === 'HEAD' ? undefined : bytes);
    } catch {
      cache.delete(found.file);  // the file went away or changed while it was read
      response.writeHead(500, { 'Content-Type': 'text/plain' }).end('the file could not be read\n');
    }
  });
  // Connections open per remote address; one over the cap is closed as it arrives.
  const open = new Map();
  server.on('connection', (socket) => {
    const address = socket.remoteAddress;
    const count = (open.get(address) || 0) + 1;
    if (count > perAddress) {
      socket.destroy();
      return;
    }
    open.set(address, count);
    socket.once('close', () => {
      const left = open.get(address) - 1;
      if (left) open.set(address, left);
      else open.delete(address);
    });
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
