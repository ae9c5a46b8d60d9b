// Stamps the service worker for one build of the page: `node web/stamp_service_worker.mjs DIR`
// writes DIR/service_worker.js from web/service_worker.js with the build's files (the shell, the
// code, the asset package, the manifest and the icons it names), each file's integrity digest,
// and a hash over them all that names the build's cache. The build runs it after every link.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const template = () => readFileSync(path.join(here, 'service_worker.js'), 'utf8');
const shell = ['index.html', 'style.css', 'pyramids.js', 'pyramids.wasm', 'pyramids.data', 'manifest.webmanifest'];

// The files the page needs to run offline, relative to its folder.
export function pageFiles(dir) {
  const manifest = JSON.parse(readFileSync(path.join(dir, 'manifest.webmanifest'), 'utf8'));
  return [...shell, ...manifest.icons.map((icon) => icon.src)];
}

// The build of the page in `dir`: its hash and its files with their integrity digests. The hash
// covers the worker's own code too, so a changed worker never installs into the running cache.
export function pageBuild(dir) {
  const whole = createHash('sha256').update(template());
  const files = pageFiles(dir).map((name) => {
    const digest = createHash('sha256').update(readFileSync(path.join(dir, name))).digest();
    whole.update(name).update('\0').update(digest);
    return { name, integrity: `sha256-${digest.toString('base64')}` };
  });
  return { hash: whole.digest('hex').slice(0, 16), files };
}

// Writes the stamped service worker into `dir`; returns the build it names.
export function stampServiceWorker(dir) {
  const build = pageBuild(dir);
  const code = template();
  const token = "/*@PAGE_BUILD@*/{ hash: 'unstamped', files: [] }";
  if (!code.includes(token)) throw new Error('web/service_worker.js has lost its build token');
  writeFileSync(path.join(dir, 'service_worker.js'), code.replace(token, () => JSON.stringify(build)));
  return build;
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const dir = process.argv[2];
  if (!dir) {
    console.error('usage: node web/stamp_service_worker.mjs PAGE_DIR');
    process.exit(2);
  }
  try {
    stampServiceWorker(dir);
  } catch (error) {
    console.error(`stamp_service_worker: ${error.message}`);
    process.exit(1);
  }
}
