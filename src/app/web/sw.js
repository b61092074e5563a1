// Keeps the game's files for playing without a network: the page, the program, its data (the
// scenes, the levels and the fonts) and the icons, first from this cache, else from the
// network. The build writes a digest of the files into the cache's name, so each build has
// its own: its worker fills it on install and deletes the older ones once it takes over.
// Progress lives in IndexedDB, which this never touches.
var CACHE = 'driftwalk-@DRIFTWALK_BUILD@';
var FILES = ['./', 'index.html', 'driftwalk.js', 'driftwalk.wasm', 'driftwalk.data',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE)
                      .then(function (cache) { return cache.addAll(FILES); })
                      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys()
                      .then(function (names) {
                        return Promise.all(names.filter(function (name) {
                          return name.indexOf('driftwalk-') === 0 && name !== CACHE;
                        }).map(function (name) { return caches.delete(name); }));
                      })
                      .then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
