// Keeps this build's files for playing offline. The hashed files never change under their names, so
// they are served from the cache; the page itself is asked for first and the cached copy used when the
// network fails. A new build has a new BUILD: its worker caches the new files and drops the old cache.
'use strict';
const BUILD = '@BUILD_HASH@';
const CACHE = 'tagfield-' + BUILD;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tagfield-') && k !== CACHE)
                                       .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (new URL(request.url).searchParams.has('h')) {
    event.respondWith(caches.match(request).then((hit) => hit || fetch(request)));
    return;
  }
  event.respondWith(fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true})
                       .then((hit) => hit || caches.match('./index.html'))));
});
