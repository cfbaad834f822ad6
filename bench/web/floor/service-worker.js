// Keeps the page for offline use, as the game's service worker keeps the site.
'use strict';
self.addEventListener('install', event => {
  event.waitUntil(caches.open('floor').then(cache => cache.addAll(['./'])).then(() => self.skipWaiting()));
});
self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', event => {
  event.respondWith(caches.match(event.request).then(kept => kept || fetch(event.request)));
});
