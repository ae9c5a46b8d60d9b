// The service worker's stamp (`node --test web/test/stamp_test.mjs`): the CJK fonts and the assets
// fetched after the first frame are stamped with their digests beside the build's files but are not among the files its install fetches, a
// changed font names a new build (else the old cache would serve the old font for good), and a
// page without the fonts folder stamps none.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtemp, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterEach, beforeEach, test } from 'node:test';

import { pageBuild, pageFiles, stampServiceWorker } from '../stamp_service_worker.mjs';

let dir;
const font = 'fonts/cjk/Japanese.otf';
const sky = 'assets/textures/texture2.jpg';

beforeEach(async () => {
  dir = await mkdtemp(path.join(tmpdir(), 'pyramids-stamp-'));
  for (const name of ['index.html', 'style.css', 'pyramids.js', 'pyramids.wasm', 'pyramids.data', 'icons/icon.png']) {
    await mkdir(path.dirname(path.join(dir, name)), { recursive: true });
    await writeFile(path.join(dir, name), name);
  }
  await writeFile(path.join(dir, 'manifest.webmanifest'), JSON.stringify({ icons: [{ src: 'icons/icon.png' }] }));
  await mkdir(path.join(dir, 'fonts/cjk'), { recursive: true });
  await writeFile(path.join(dir, font), 'the Japanese glyphs');
  await writeFile(path.join(dir, 'fonts/cjk/Korean.otf'), 'the Korean glyphs');
  await mkdir(path.join(dir, 'assets/textures'), { recursive: true });
  await writeFile(path.join(dir, sky), 'the night sky');
});

afterEach(() => rm(dir, { recursive: true, force: true }));

const sri = (text) => `sha256-${createHash('sha256').update(text).digest('base64')}`;

test('the fonts and late assets are stamped with their digests, apart from the files the install fetches', async () => {
  const build = stampServiceWorker(dir);
  assert.deepEqual(build.lazy, [
    { name: sky, integrity: sri('the night sky') },
    { name: font, integrity: sri('the Japanese glyphs') },
    { name: 'fonts/cjk/Korean.otf', integrity: sri('the Korean glyphs') },
  ]);
  assert.deepEqual(build.files.map((file) => file.name), pageFiles(dir));
  assert.ok(!pageFiles(dir).some((name) => name.startsWith('fonts/') || name.startsWith('assets/')));
  const worker = await readFile(path.join(dir, 'service_worker.js'), 'utf8');
  assert.ok(worker.includes(JSON.stringify(build)), 'the worker does not carry the stamp');
});

test('a changed font is a new build; no fonts or assets folder stamps nothing lazy', async () => {
  const before = pageBuild(dir).hash;
  await writeFile(path.join(dir, font), 'the Japanese glyphs, cut again');
  assert.notEqual(pageBuild(dir).hash, before);
  await rm(path.join(dir, 'fonts'), { recursive: true });
  await rm(path.join(dir, 'assets'), { recursive: true });
  assert.deepEqual(pageBuild(dir).lazy, []);
});
