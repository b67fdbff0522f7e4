// The site's service worker (sw.js, made by make_site.js): keeps every file of one build, so
// that after one visit both programs start and play with the server gone or the device
// offline. A build is kept whole or not at all: each file is fetched afresh and kept only when
// its bytes are this build's (its hash below), all in one step; only then does this worker
// take over from the one before, whose build it removes. Pages are answered from this build's
// files alone, so a page of one build never meets a program of another. Nothing else is kept:
// no file from outside the site, no address with a query (a quiz a player brings), nothing
// that is not a file of the build.
"use strict";
const build = "{{{ BUILD }}}";
// Each file of the build, by its name in the site, with its hash (as Subresource Integrity
// writes it).
const files = {{{ FILES }}};
// The build's program files, whose names carry their hash, may come from the browser's own
// cache; every other file is asked of the server again.
const buildNamed = /\.[0-9a-f]{12}\.(js|wasm)$/;
const scope = self.registration.scope;
const cachePrefix = `pcquiz ${scope} `;
const cacheName = cachePrefix + build;
const kept = new Set(Object.keys(files).map((name) => new URL(name, scope).href));

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) =>
        cache.addAll(
          Object.keys(files).map(
            (name) => new Request(name, { integrity: files[name], cache: buildNamed.test(name) ? "default" : "no-cache" }),
          ),
        ),
      )
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  // A page is the build's page whatever its query says (the query is for the page itself);
  // the site's address is its first page.
  let name = url.origin + url.pathname;
  if (request.mode === "navigate") {
    if (name === scope) name += "index.html";
  } else if (url.search !== "") {
    return;
  }
  if (!kept.has(name)) return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(name))
      .then((response) => response || fetch(request)),
  );
});
