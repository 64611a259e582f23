// Keeps this build of the page for use with no network. The build writes the
// list of the page's files and a version made from their contents, so a new
// build installs a new cache and removes the old one, and the next load runs
// the new page. Every address is relative: the folder may be served anywhere.
"use strict";

const kVersion = "@PAGE_VERSION@";
const kFiles = [@PAGE_FILES@];
// Copies of the page at other addresses of the same site keep their caches.
const kPrefix = `fractales ${self.registration.scope} `;
const kCache = kPrefix + kVersion;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      // The files the page has just fetched are in the browser's cache: each
      // is asked again only to check that it is the same, and comes from there.
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(kPrefix) && name !== kCache)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The page's own files from the cache (its address parameters do not matter);
// anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(kCache)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached ?? fetch(event.request)),
  );
});
