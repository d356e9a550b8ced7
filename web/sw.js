// The installed page's service worker: it keeps the page, its manifest and
// its icons in a cache named after their contents, and answers every request
// for them from it, so that the app opens with no network at all. A new
// page (another name) replaces the old cache when it is activated.
"use strict";
const CACHE = "tarnel-{{VERSION}}";
const FILES = {{FILES}};

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("tarnel-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true })
      .then((hit) => hit || (event.request.mode === "navigate" ? cache.match("index.html") : undefined)))
    .then((hit) => hit || fetch(event.request)));
});
