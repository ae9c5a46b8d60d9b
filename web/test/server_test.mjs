// The page server (`node --test web/test/server_test.mjs`): it compresses what shrinks with the
// coding the request accepts, says Vary, answers a revalidation of an unchanged file with 304 and
// a changed one with its new content, serves nothing from outside its folder (links included),
// answers a request target that is no URL with 400, and keeps serving through a flood of
// half-open connections.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { connect } from 'node:net';
import { mkdtemp, mkdir, readFile, rm, symlink, writeFile } from 'node:fs/promises';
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
  await symlink(path.join(path.dirname(dir), 'secret.txt'), path.join(dir, 'outside.txt'));
  await symlink('/etc', path.join(dir, 'etc'));
  await symlink(path.join(dir, 'pyramids.js'), path.join(dir, 'inside.js'));
  server = await serve(dir, 0, '127.0.0.1', { perAddress: 8, headerTimeout: 600 });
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

test('a folder serves its index.html; nothing outside the folder is served, through a link neither', async () => {
  assert.equal((await get('/page/')).body.toString(), '<!doctype html>');
  for (const p of ['/../secret.txt', '/%2e%2e/secret.txt', '/page/../../secret.txt', '/missing.js', '/%zz',
    '/outside.txt', '/etc/passwd']) {
    assert.equal((await get(p)).status, 404, p);
  }
  const linked = await get('/inside.js');
  assert.equal(linked.status, 200, 'a link to a file inside the folder');
  assert.deepEqual(linked.body, await readFile(path.join(dir, 'pyramids.js')));
});

// Sends raw bytes on a fresh connection from `from` (a loopback address); resolves to everything
// the server sent back once it closes the connection, or to what came within `ms` milliseconds.
function raw(bytes, { from = '127.0.0.1', ms = 3000 } = {}) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    const socket = connect({ port: server.address().port, host: '127.0.0.1', localAddress: from });
    const done = () => resolve(Buffer.concat(chunks).toString('latin1'));
    const timer = setTimeout(() => { socket.destroy(); done(); }, ms);
    socket.on('data', (c) => chunks.push(c));
    socket.on('close', () => { clearTimeout(timer); done(); });
    socket.on('error', reject);
    socket.end(bytes);
  });
}

test('a request target that is no URL gets 400, and the server keeps serving', async () => {
  for (const target of ['//[', 'http://a:99999/', 'http://%zz/']) {
    const answer = await raw(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);
    assert.match(answer, /^HTTP\/1\.1 400 /, target);
    assert.equal((await get('/pyramids.js')).status, 200, `after ${target}`);
  }
});

test('half-open connections are capped per address and dropped after a short wait for headers', async () => {
  // Another loopback address floods: the connections over its cap close at once, the rest once
  // their headers are late, and a request from 127.0.0.1 is served all the while.
  const flood = [];
  const closed = [];
  for (let i = 0; i < 40; ++i) {
    const socket = connect({ port: server.address().port, host: '127.0.0.1', localAddress: '127.0.0.2' });
    socket.on('error', () => {});
    socket.resume();  // a paused socket would never see the server's close
    closed.push(new Promise((resolve) => socket.on('close', () => resolve(Date.now()))));
    socket.write('GET / HTTP/1.1\r\nHost: x\r\n');
    flood.push(socket);
  }
  const began = Date.now();
  assert.equal((await get('/pyramids.js')).status, 200, 'a normal request during the flood');
  const times = await Promise.all(closed);
  const early = times.filter((t) => t - began < 300).length;
  assert.ok(early >= 40 - 8, `only ${early} of 40 connections were refused over the cap of 8`);
  assert.ok(Math.max(...times) - began < 3000, 'a half-open connection outlived the header time-out');
  assert.equal((await get('/pyramids.js')).status, 200, 'a normal request after the flood');
});
