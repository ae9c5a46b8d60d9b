// The page's service worker: it keeps one build of the page (the shell, the code, the asset
// package, the manifest and its icons) in a cache named after that build's content hash, and
// answers from it first, so the game starts and plays with no network.
//
// The build is stamped in by web/stamp_service_worker.mjs: its hash and every file with its
// Subresource Integrity digest. A new build is a new script, so the browser installs it beside the
// running one; the install fetches every file into the new cache and refuses any whose bytes are
// not the build's (a server caught mid-update), so the cache never holds old code with new data.
// Only a complete set activates, and only once no page of the older build is open (a page still
// loading would otherwise get the new build's files); then the caches of older builds go.
//
// A cached body is checked against its stamped digest before every answer: storage can lose or
// damage an entry, and a bad one would otherwise fail every start until the next build. Such an
// entry is dropped and fetched again; with no network the page gets an error it can show.
//
// The Chinese, Japanese and Korean fonts, the second skin's sky and the menu's music are stamped
// too (`lazy`), but not fetched at install: a page fetches a font the first time its language
// shows and the others after its first frame, and the cache keeps each from then on, checked like
// the rest. A page no worker answered yet lays the file into the cache itself (web_page.cpp).
const build = /*@PAGE_BUILD@*/{ hash: 'unstamped', files: [], lazy: [] };
const cacheName = `pyramids-${build.hash}`;

// The cache keeps each body as it is and only the headers the page reads: the stored length is
// the bytes the page receives, so its loading bar counts true on a cache hit too.
async function fill(cache, { name, integrity }) {
  const response = await fetch(name, { cache: 'no-cache', integrity });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = await response.arrayBuffer();
  const headers = { 'Content-Length': String(body.byteLength) };
  const type = response.headers.get('Content-Type');
  if (type) headers['Content-Type'] = type;
  await cache.put(name, new Response(body, { headers }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(build.files.map((file) => fill(cache, file)));
    } catch (error) {
      await caches.delete(cacheName);  // no half a build: the next visit tries again
      throw error;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('pyramids-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();  // the first visit's page, which registered the worker
  })());
});

// Opening the page, with or without its URL parameters, is opening index.html.
function cacheKey(url) {
  const scope = new URL(self.registration.scope);
  const page = url.origin === scope.origin && url.pathname === scope.pathname;
  return new URL(page ? 'index.html' : url.pathname, scope).href;
}

const stamped = new Map(build.files.map((file) => [file.name, file]));
const lazy = new Map(build.lazy.map((file) => [file.name, file]));

// True when the body is the one the build was stamped with.
async function intact(response, { integrity }) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  return `sha256-${btoa(String.fromCharCode(...digest))}` === integrity;
}

// A stamped file from the cache when its bytes are whole, else fetched into it again; null when
// neither can be had.
async function kept(file, key) {
  const cache = await caches.open(cacheName);
  const cached = await cache.match(key);
  if (cached && await intact(cached, file)) return cached;
  if (cached) await cache.delete(key);
  try {
    await fill(cache, file);
    return await cache.match(key);
  } catch {
    return null;
  }
}

// A file of the build, kept; else at least from the network.
async function buildFile(request, clientId, file, key) {
  const response = await kept(file, key);
  if (response) return response;
  // The server has moved on to another build, or there is no network at all; then the page is
  // told, as a failed fetch alone does not say why.
  try {
    return await fetch(request);
  } catch {
    const page = clientId && await self.clients.get(clientId);
    if (page) page.postMessage({ unavailable: file.name });
    return new Response(`${file.name} cannot be loaded: the device is offline and the saved copy is damaged`,
      { status: 503, statusText: 'Offline', headers: { 'Content-Type': 'text/plain; charset=utf-8' } });
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const key = cacheKey(url);
  const name = key.slice(self.registration.scope.length);
  const file = stamped.get(name);
  if (file) event.respondWith(buildFile(request, event.clientId, file, key));
  // A lazy file missing offline only leaves a language to the fallback glyphs, a sky untextured or
  // the menu silent: the game still starts.
  else if (lazy.has(name)) event.respondWith((async () => (await kept(lazy.get(name), key)) || fetch(request))());
  else event.respondWith(fetch(request));
});
