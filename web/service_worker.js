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
const build = /*@PAGE_BUILD@*/{ hash: 'unstamped', files: [] };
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

// A Chinese, Japanese or Korean font is not part of the build's files: the page fetches it the
// first time that language shows, and the build's cache keeps it from then on.
const lazyFonts = new URL('fonts/cjk/', self.registration.scope).pathname;

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cached = await caches.match(cacheKey(url), { cacheName });
    if (cached) return cached;
    const response = await fetch(request);
    if (response.ok && url.pathname.startsWith(lazyFonts)) {
      await (await caches.open(cacheName)).put(cacheKey(url), response.clone());
    }
    return response;
  })());
});
