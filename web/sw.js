// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site for playing with no connection, a version at a time: the
// build writes this version's files and their SHA-256 below. A new version
// is fetched whole, each file checked against its hash, into a cache of
// its own; only when all of it has come does it take over, and the old
// one is dropped. A load that fails half way (the connection dropped, a
// file of another version came) leaves the version before as it was.
// The pages are served from the version kept, so that their files are
// never mixed.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const PREFIX = "bytoman-site";
const CACHE = `${PREFIX}-${VERSION}`;

async function sha256(bytes) {
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return [...digest].map((b) => b.toString(16).padStart(2, "0")).join("");
}

async function keepVersion() {
    const cache = await caches.open(CACHE);
    for (const [name, hash] of Object.entries(FILES)) {
        const response = await fetch(name, { cache: "no-store" });
        if (!response.ok) throw new Error(`${name}: ${response.status}`);
        if (await sha256(await response.clone().arrayBuffer()) !== hash) throw new Error(`${name} is of another version`);
        await cache.put(name, response.clone());
        if (name === "index.html") await cache.put("./", response);
    }
}

self.addEventListener("install", (e) => {
    e.waitUntil(keepVersion().then(() => self.skipWaiting(), async (error) => {
        await caches.delete(CACHE);
        throw error;
    }));
});

self.addEventListener("activate", (e) => e.waitUntil((async () => {
    for (const name of await caches.keys())
        if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
})()));

self.addEventListener("fetch", (e) => {
    const request = e.request;
    if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
    e.respondWith((async () => {
        const kept = await (await caches.open(CACHE)).match(request, { ignoreSearch: true });
        return kept || fetch(request);
    })());
});
