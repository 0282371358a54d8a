// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the service worker of this build of the site: the template with
// the site's files and their SHA-256, those the site asks for by their
// contents' stamp (written NAME?v), and a version named by them.
//   node web/site_list.mjs sw.js SITE OUT FILE...
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [template, site, out, ...given] = process.argv.slice(2);
const names = given.map((n) => n.replace(/\?v$/, "")), stamped = given.filter((n) => n.endsWith("?v")).map((n) => n.slice(0, -2));
const files = Object.fromEntries(names.map((n) => [n, createHash("sha256").update(readFileSync(join(site, n))).digest("hex")]));
const version = createHash("sha256").update(JSON.stringify(files)).digest("hex").slice(0, 16);
writeFileSync(out, readFileSync(template, "utf8").replace("@VERSION@", version)
    .replace("@FILES@", JSON.stringify(files, null, 4).replace(/\n}$/, "\n}"))
    .replace("@STAMPED@", JSON.stringify(stamped)));
