// The site's files kept in the browser at the first visit, so that the game starts again without
// the network. Each build names its own cache: a new deploy installs beside the old one, then
// removes it once it takes over. tools/make_service_worker.py fills in the build and the files.
'use strict';
const build = '@BUILD@';
const files = @FILES@;
const cacheName = 'rollmaze-' + build;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    // Checked with the server, so that an older deploy's copy in the HTTP cache is never kept.
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('rollmaze-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache (the page with any query is the page), the rest from the
// network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(page ? 'index.html' : request, { ignoreSearch: page }))
    .then((kept) => kept || fetch(request)));
});
