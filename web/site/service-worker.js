// Offline play: the first visit stores every file of the site, and later visits are served from
// that store first, so the game starts without a network once it has loaded once. A new build
// (a new VERSION, stamped at build time) replaces the store. The web service is never cached.
const VERSION = 'dev';
const FILES = [];
const STORE = 'first-term-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(STORE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('first-term-') && n !== STORE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const file = url.pathname.substring(new URL(self.registration.scope).pathname.length) || 'index.html';
  if (!FILES.includes(file) && file !== '') return;
  event.respondWith(
    caches.open(STORE).then((cache) =>
      cache.match(file === '' ? 'index.html' : file).then((stored) => stored || fetch(request))
    )
  );
});
