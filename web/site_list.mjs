// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the service worker of this build of the site: the template with
// the site's files and their SHA-256, and a version named by them.
//   node web/site_list.mjs sw.js SITE OUT FILE...
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [template, site, out, ...names] = process.argv.slice(2);
const files = Object.fromEntries(names.map((n) => [n, createHash("sha256").update(readFileSync(join(site, n))).digest("hex")]));
const version = createHash("sha256").update(JSON.stringify(files)).digest("hex").slice(0, 16);
writeFileSync(out, readFileSync(template, "utf8").replace("@VERSION@", version)
    .replace("@FILES@", JSON.stringify(files, null, 4).replace(/\n}$/, "\n}")));
