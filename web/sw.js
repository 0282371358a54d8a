// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site for playing with no connection, a version at a time: the
// build writes this version's files and their SHA-256 below. A new version
// is fetched whole, each file checked against its hash, into a cache of
// its own; only when all of it has come does it take over, and the old
// one is dropped. A load that fails half way (the connection dropped, a
// file of another version came) leaves the version before as it was.
// The pages are served from the version kept, so that their files are
// never mixed. Each file is asked for as the page asks for it, by its
// contents' stamp, so that the files the page has just fetched come from
// the browser's own cache rather than again; the page itself is asked
// whether it changed.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const STAMPED = @STAMPED@;
const PREFIX = "bytoman-site";
const CACHE = `${PREFIX}-${VERSION}`;

async function sha256(bytes) {
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return [...digest].map((b) => b.toString(16).padStart(2, "0")).join("");
}

async function keepVersion() {
    const cache = await caches.open(CACHE);
    for (const [name, hash] of Object.entries(FILES)) {
        // The page as the player opened it: its folder.
        const address = name === "index.html" ? self.registration.scope
            : STAMPED.includes(name) ? `${name}?v=${hash.slice(0, 16)}` : name;
        // A cache between that kept another version's is passed by on a second try.
        let response = await fetch(address, { cache: STAMPED.includes(name) ? "default" : "no-cache" });
        if (response.ok && await sha256(await response.clone().arrayBuffer()) !== hash)
            response = await fetch(address, { cache: "reload" });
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
