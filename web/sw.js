// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site for playing with no connection: every file is fetched
// from the network while there is one (so an updated site is never mixed
// with an old one) and kept; with none, the kept copy is given.
"use strict";

const CACHE = "bytoman-site";
const SITE = ["./", "index.html", "texts.js", "page.js", "page.css", "bytoman.js", "bytoman.wasm",
              "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (e) => {
    e.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => e.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (e) => {
    const request = e.request;
    if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
    e.respondWith((async () => {
        const cache = await caches.open(CACHE);
        try {
            const response = await fetch(request);
            if (response.ok) await cache.put(request, response.clone());
            return response;
        } catch (error) {
            const kept = await cache.match(request, { ignoreSearch: true });
            if (kept) return kept;
            throw error;
        }
    })());
});
