// Stamps the service worker for one build of the page: `node web/stamp_service_worker.mjs DIR`
// writes DIR/service_worker.js from web/service_worker.js with the build's files (the shell, the
// code, the asset package, the manifest and the icons it names), the fonts fetched only in their
// own language (`fonts/cjk/`) and the assets fetched after the first frame (`assets/`), each
// file's integrity digest, and a hash over them all that names
// the build's cache. The build runs it after every link.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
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

// The files beside the page that it fetches only when it needs them, relative to its folder: the
// Chinese, Japanese and Korean fonts (once their language shows) and the assets left out of the
// package (after the first frame). The worker keeps each once asked, and never fetches one on its own.
export function lazyFiles(dir) {
  const under = (folder) => {
    try {
      return readdirSync(path.join(dir, folder), { withFileTypes: true }).flatMap((entry) => {
        const name = `${folder}/${entry.name}`;
        return entry.isDirectory() ? under(name) : [name];
      });
    } catch (error) {
      if (error.code === 'ENOENT') return [];  // a build without them
      throw error;
    }
  };
  return [...under('fonts/cjk'), ...under('assets')].sort();
}

// The build of the page in `dir`: its hash, its files and its lazily fetched ones, each with its
// integrity digest. The hash covers the worker's own code and the lazy files too, so neither a
// changed worker nor a changed font ever lands in the running cache.
export function pageBuild(dir) {
  const whole = createHash('sha256').update(template());
  const stamp = (name) => {
    const digest = createHash('sha256').update(readFileSync(path.join(dir, name))).digest();
    whole.update(name).update('\0').update(digest);
    return { name, integrity: `sha256-${digest.toString('base64')}` };
  };
  const files = pageFiles(dir).map(stamp);
  const lazy = lazyFiles(dir).map(stamp);
  return { hash: whole.digest('hex').slice(0, 16), files, lazy };
}

// Writes the stamped service worker into `dir`; returns the build it names.
export function stampServiceWorker(dir) {
  const build = pageBuild(dir);
  const code = template();
  const token = "/*@PAGE_BUILD@*/{ hash: 'unstamped', files: [], lazy: [] }";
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
