// SPDX-License-Identifier: GPL-3.0-or-later
// Serves a folder on 127.0.0.1 for trying the site (and for its tests):
//   node web/serve.mjs FOLDER [PORT]     port 0 picks a free one
// It prints the address it serves on. Only files inside the folder are served.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
    ".css": "text/css", ".wasm": "application/wasm", ".png": "image/png", ".sav": "application/octet-stream",
};

export function serve(folder, port = 0) {
    const root = normalize(folder + sep);
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
        if (!file.startsWith(root)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream" });
            response.end(body);
        } catch {
            response.writeHead(404).end("not found\n");
        }
    });
    return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error("usage: node web/serve.mjs FOLDER [PORT]");
        process.exit(2);
    }
    const server = await serve(folder, Number(port || 8080));
    console.log(`Serving ${folder} on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
