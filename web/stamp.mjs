// SPDX-License-Identifier: GPL-3.0-or-later
// Names a site's files by their contents where another file asks for them:
// "page.js" becomes "page.js?v=" and the first 16 hex digits of the file's
// SHA-256, so that a browser may keep each for as long as it likes (the
// server says so for an address whose v is its file's) and a new build's
// file is a new address.
//   node web/stamp.mjs FILE SITE NAME...   rewrites FILE in place
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

export const stampOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 16);

// The text with each quoted name followed by its file's stamp; a name it
// does not ask for is an error (the build would serve it unstamped). A
// quoted "NAME#bytes" becomes the file's size, a number (a load's total
// where the server sends it compressed and so says none).
export function stamped(text, site, names, what) {
    for (const name of names) {
        const escaped = name.replace(/\./g, "\\.");
        const quoted = new RegExp(`(["'])${escaped}\\1`, "g"), size = new RegExp(`(["'])${escaped}#bytes\\1`, "g");
        if (!quoted.test(text)) throw new Error(`${what} does not ask for "${name}"`);
        const bytes = readFileSync(join(site, name));
        text = text.replace(quoted, (_, q) => `${q}${name}?v=${stampOf(bytes)}${q}`);
        text = text.replace(size, () => String(bytes.length));
    }
    return text;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [file, site, ...names] = process.argv.slice(2);
    writeFileSync(file, stamped(readFileSync(file, "utf8"), site, names, file));
}
