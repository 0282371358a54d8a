// SPDX-License-Identifier: GPL-3.0-or-later
// Serves a folder on 127.0.0.1 for trying the site (and for its tests):
//   node web/serve.mjs FOLDER [PORT]     port 0 picks a free one
// It prints the address it serves on. Only files inside the folder are
// served; the site's own files go compressed (Brotli, else gzip) to a
// browser that takes that, with the headers a host of the site should
// send: the page's Content-Security-Policy (as its meta tag has it, and
// that no other site may frame it), and with every other answer the
// policy the game's worker runs under (its own scripts and WebAssembly,
// nothing from elsewhere, no string made code); nosniff with every answer,
// the errors' too; GET and HEAD alone (405 for the rest); and a cache: a year, never
// asked again, for an address that names the file by its contents (its
// `?v=` is the file's stamp, web/stamp.mjs), and otherwise one that asks
// again each time (an ETag answers 304 when nothing changed; the service
// worker keeps the files for play with no connection).
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

import { stampOf } from "./stamp.mjs";

const TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png",
    ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json", ".sav": "application/octet-stream",
};
const COMPRESSED = new Set([".html", ".js", ".mjs", ".css", ".wasm", ".svg", ".webmanifest"]);
const ENCODERS = {
    br: (b) => brotliCompressSync(b, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }),
    gzip: (b) => gzipSync(b, { level: 9 }),
};

// The page's policy, from its meta tag, with what only a header can say.
function policyOf(html) {
    const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html.toString("utf8"));
    return meta ? `${meta[1]}; frame-ancestors 'none'` : null;
}
// Every other answer's: a worker takes the policy of its script's answer.
const FILES_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; " +
                     "base-uri 'none'; frame-ancestors 'none'";
const ALWAYS = { "X-Content-Type-Options": "nosniff", "Referrer-Policy": "no-referrer",
                 "Content-Security-Policy": FILES_POLICY };

// The encoding to send, by the browser's Accept-Encoding.
function encodingFor(request, file) {
    if (!COMPRESSED.has(extname(file))) return null;
    const accepted = (request.headers["accept-encoding"] || "").split(",").map((e) => e.trim().split(";")[0]);
    return ["br", "gzip"].find((e) => accepted.includes(e)) || null;
}

export function serve(folder, port = 0) {
    const root = normalize(folder + sep);
    // Each file read, stamped, compressed and tagged once for each change
    // of it ("encoding path" -> what its answer needs), not at each request:
    // the server answers the page's files one at a time.
    const answers = new Map();
    const answerOf = async (file, encoding) => {
        const st = await stat(file), key = `${encoding} ${file}`, kept = answers.get(key);
        const at = `${st.ino} ${st.size} ${st.mtimeMs}`;
        if (kept?.at === at) return kept;
        const raw = await readFile(file), bytes = encoding ? ENCODERS[encoding](raw) : raw;
        const made = { at, bytes, stamp: stampOf(raw), policy: extname(file) === ".html" ? policyOf(raw) : null,
                       tag: `"${createHash("sha256").update(bytes).digest("base64url").slice(0, 27)}"` };
        answers.set(key, made);
        return made;
    };
    const server = createServer(async (request, response) => {
        if (request.method !== "GET" && request.method !== "HEAD") {
            response.writeHead(405, { ...ALWAYS, "Allow": "GET, HEAD" }).end("only GET and HEAD\n");
            return;
        }
        // An address that cannot be read (a broken %-escape, no path) is
        // answered 400, and the server goes on.
        let path, stamp;
        try {
            const address = new URL(request.url, "http://localhost");
            path = decodeURIComponent(address.pathname);
            stamp = address.searchParams.get("v");
        } catch {
            response.writeHead(400, ALWAYS).end("bad request\n");
            return;
        }
        const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
        if (!file.startsWith(root)) {
            response.writeHead(403, ALWAYS).end();
            return;
        }
        try {
            const encoding = encodingFor(request, file);
            const { bytes, tag, stamp: fileStamp, policy } = await answerOf(file, encoding);
            const headers = { ...ALWAYS, "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                              "Vary": "Accept-Encoding", "ETag": tag,
                              "Cache-Control": stamp && stamp === fileStamp
                                  ? "public, max-age=31536000, immutable" : "no-cache" };
            if (extname(file) === ".html") {
                // A page's own policy is its meta tag's (a page with none, the benchmark's hello world, gets none).
                if (policy) headers["Content-Security-Policy"] = policy;
                else delete headers["Content-Security-Policy"];
            }
            if (request.headers["if-none-match"] === tag) {
                response.writeHead(304, headers).end();
                return;
            }
            headers["Content-Length"] = bytes.length;
            if (encoding) headers["Content-Encoding"] = encoding;
            response.writeHead(200, headers);
            response.end(request.method === "HEAD" ? undefined : bytes);
        } catch {
            response.writeHead(404, ALWAYS).end("not found\n");
        }
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => resolve(server));
    });
}

// Run as a program (its path may hold spaces and Cyrillic, which the URL escapes).
if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error("usage: node web/serve.mjs FOLDER [PORT]");
        process.exit(2);
    }
    const server = await serve(folder, Number(port ?? 8080)).catch((e) => {
        console.error(`cannot serve on 127.0.0.1:${port ?? 8080}: ${e.code === "EADDRINUSE" ? "the port is in use" : e.message}`);
        process.exit(1);
    });
    console.log(`Serving ${folder} on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
