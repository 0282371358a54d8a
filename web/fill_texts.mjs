// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page with the texts of its first language in place, so that
// what the browser first paints is the page as it stays: page.js fills the
// same texts in again (or another language's) once it runs, and nothing
// grows or moves under the player's eyes. The texts are texts.js's: the
// page's file keeps only their keys.
//   node web/fill_texts.mjs index.html texts.js OUT
import { readFileSync, writeFileSync } from "node:fs";
import vm from "node:vm";

const [pageFile, textsFile, out] = process.argv.slice(2);
const texts = vm.runInNewContext(`${readFileSync(textsFile, "utf8")}\n;PAGE_TEXTS`);
const first = Object.values(texts)[0];
const escaped = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
const text = (key) => {
    if (!(key in first)) throw new Error(`${pageFile}: no text "${key}" in ${textsFile}`);
    return first[key];
};

const page = readFileSync(pageFile, "utf8")
    // An element's words (data-text) or markup (data-html), where it holds no other element.
    .replace(/(<(\w+)\b[^>]*\bdata-(text|html)="(\w+)"[^>]*>)[^<]*(<\/\2>)/g,
             (_, open, tag, kind, key, close) => open + (kind === "html" ? text(key) : escaped(text(key))) + close)
    // A meta tag's content.
    .replace(/(<meta\b[^>]*?\bdata-content="(\w+)"[^>]*?)\bcontent="[^"]*"/g,
             (_, before, key) => `${before}content="${escaped(text(key))}"`)
    // An element's name for screen readers.
    .replace(/(<\w+\b[^>]*?\bdata-label="(\w+)"[^>]*?)\baria-label="[^"]*"/gs,
             (_, before, key) => `${before}aria-label="${escaped(text(key))}"`);
writeFileSync(out, page);
