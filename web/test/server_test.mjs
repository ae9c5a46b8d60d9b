// The page server (`node --test web/test/server_test.mjs`): it compresses what shrinks with the
// coding the request accepts, says Vary, answers a revalidation of an unchanged file with 304 and
// a changed one with its new content, and serves nothing from outside its folder.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import { serve } from '../server.mjs';

let dir;
let server;
let origin;
const script = 'console.log("the game");\n'.repeat(200);

before(async () => {
  dir = await mkdtemp(path.join(tmpdir(), 'pyramids-server-'));
  await writeFile(path.join(dir, 'pyramids.js'), script);
  await writeFile(path.join(dir, 'picture.png'), Buffer.alloc(300, 7));
  await mkdir(path.join(dir, 'page'));
  await writeFile(path.join(dir, 'page', 'index.html'), '<!doctype html>');
  await writeFile(path.join(path.dirname(dir), 'secret.txt'), 'outside');
  server = await serve(dir, 0);
  origin = `http://127.0.0.1:${server.address().port}`;
});

after(async () => {
  server.close();
  await rm(dir, { recursive: true, force: true });
  await rm(path.join(path.dirname(dir), 'secret.txt'), { force: true });
});

// One request: the status, the headers and the raw body bytes as sent.
function get(pathname, headers = {}) {
  return new Promise((resolve, reject) => {
    request(origin + pathname, { headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

test('code goes out in the coding the browser takes: brotli first, then gzip, else as it is', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', decode: zlib.brotliDecompressSync },
    { accept: 'gzip;q=1.0, br;q=0', encoding: 'gzip', decode: zlib.gunzipSync },
    { accept: 'deflate', encoding: undefined, decode: (b) => b },
    { accept: undefined, encoding: undefined, decode: (b) => b },
  ];
  for (const c of cases) {
    const r = await get('/pyramids.js', c.accept ? { 'Accept-Encoding': c.accept } : {});
    assert.equal(r.status, 200, c.accept);
    assert.equal(r.headers['content-encoding'], c.encoding, c.accept);
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.equal(r.headers['content-type'], 'text/javascript; charset=utf-8');
    assert.equal(Number(r.headers['content-length']), r.body.length);
    assert.equal(c.decode(r.body).toString(), script, c.accept);
    if (c.encoding) assert.ok(r.body.length < script.length / 10, `${c.encoding}: ${r.body.length} bytes`);
  }
  const png = await get('/picture.png', { 'Accept-Encoding': 'gzip, br' });
  assert.equal(png.headers['content-encoding'], undefined, 'a PNG is compressed already');
  assert.equal(png.body.length, 300);
});

test('a revalidation of an unchanged file gets 304, of a changed one the new file', async () => {
  const first = await get('/pyramids.js', { 'Accept-Encoding': 'gzip' });
  assert.equal(first.headers['cache-control'], 'no-cache');
  assert.match(first.headers.etag, /^"[A-Za-z0-9_-]+-gzip"$/);
  const again = await get('/pyramids.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  assert.equal(again.headers.etag, first.headers.etag);
  // Each coding is its own representation, with its own tag.
  const plain = await get('/pyramids.js', { 'If-None-Match': first.headers.etag });
  assert.equal(plain.status, 200);
  assert.notEqual(plain.headers.etag, first.headers.etag);

  await writeFile(path.join(dir, 'pyramids.js'), 'console.log("rebuilt");\n');
  const rebuilt = await get('/pyramids.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  assert.equal(rebuilt.status, 200);
  assert.notEqual(rebuilt.headers.etag, first.headers.etag);
  assert.equal(zlib.gunzipSync(rebuilt.body).toString(), 'console.log("rebuilt");\n');
});

test('a folder serves its index.html; nothing outside the folder is served', async () => {
  assert.equal((await get('/page/')).body.toString(), '<!doctype html>');
  for (const p of ['/../secret.txt', '/%2e%2e/secret.txt', '/page/../../secret.txt', '/missing.js', '/%zz']) {
    assert.equal((await get(p)).status, 404, p);
  }
});
