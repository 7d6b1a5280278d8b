// Keeps the page working without the network: the page's files are cached when the worker is
// installed (at the first visit), fetched past the browser's HTTP cache so that they are the
// version that the worker names, and are the answer to a request that the network cannot answer.
// The network comes first, so that a page that is served always shows its served version. The
// cache's name carries a digest of the files, made by the build (web/page_digest.cmake): a new
// version of the page is a new worker with a cache of its own, and the older caches are removed.
'use strict';

const kCachePrefix = 'kat-';
const kCacheName = `${kCachePrefix}@KAT_PAGE_DIGEST@`;
const kPageFiles = ['./', ...'@KAT_PAGE_FILES@'.split(' ')];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCacheName)
    .then((cache) => cache.addAll(kPageFiles.map((name) => new Request(name, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(kCachePrefix) && name !== kCacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

async function answer(request) {
  try {
    return await fetch(request);
  } catch (error) {
    const cached = await caches.match(request, { cacheName: kCacheName, ignoreSearch: true });
    if (cached) return cached;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  if (event.request.method === 'GET') event.respondWith(answer(event.request));
});
