// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page as the site serves it, from web/index.html:
// - the texts of its first language in place (texts.js's: the page's file
//   keeps only their keys), so that what the browser first paints is the
//   page as it stays, in that language (its `lang`): page.js leaves them
//   (or writes another language's) once it runs, and nothing grows or moves;
// - page.css inside it, so that nothing holds the first paint back;
// - the scripts it asks for named by their contents (web/stamp.mjs);
// - its Content-Security-Policy, with the hashes of its own script and
//   style, for hosts that cannot send headers (web/serve.mjs sends it too).
//   node web/build_page.mjs index.html texts.js page.css OUT SITE NAME...
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import vm from "node:vm";

import { stamped } from "./stamp.mjs";

const [pageFile, textsFile, styleFile, out, site, ...stampedNames] = process.argv.slice(2);
const texts = vm.runInNewContext(`${readFileSync(textsFile, "utf8")}\n;PAGE_TEXTS`);
const [firstCode, first] = Object.entries(texts)[0];
const escaped = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
const text = (key) => {
    if (!(key in first)) throw new Error(`${pageFile}: no text "${key}" in ${textsFile}`);
    return first[key];
};
const hash = (s) => `'sha256-${createHash("sha256").update(s).digest("base64")}'`;

let page = readFileSync(pageFile, "utf8")
    .replace(/<html lang="[^"]*">/, `<html lang="${firstCode}">`)
    // An element's words (data-text) or markup (data-html), where it holds no other element.
    .replace(/(<(\w+)\b[^>]*\bdata-(text|html)="(\w+)"[^>]*>)[^<]*(<\/\2>)/g,
             (_, open, tag, kind, key, close) => open + (kind === "html" ? text(key) : escaped(text(key))) + close)
    // A meta tag's content.
    .replace(/(<meta\b[^>]*?\bdata-content="(\w+)"[^>]*?)\bcontent="[^"]*"/g,
             (_, before, key) => `${before}content="${escaped(text(key))}"`)
    // An element's name for screen readers.
    .replace(/(<\w+\b[^>]*?\bdata-label="(\w+)"[^>]*?)\baria-label="[^"]*"/gs,
             (_, before, key) => `${before}aria-label="${escaped(text(key))}"`);
const style = readFileSync(styleFile, "utf8");
if (!page.includes('<link rel="stylesheet" href="page.css">')) throw new Error(`${pageFile}: no page.css to put in`);
page = page.replace('<link rel="stylesheet" href="page.css">', () => `<style>${style}</style>`);
page = stamped(page, site, stampedNames, pageFile);
const scripts = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => hash(m[1]));
const policy = ["default-src 'self'", `script-src 'self' 'wasm-unsafe-eval' ${scripts.join(" ")}`,
                `style-src 'self' ${hash(style)}`, "img-src 'self' data: blob:", "object-src 'none'",
                "base-uri 'none'", "form-action 'self'"].join("; ");
page = page.replace(/<meta charset="utf-8">/, (m) => `${m}\n<meta http-equiv="Content-Security-Policy" content="${policy}">`);
writeFileSync(out, page);
