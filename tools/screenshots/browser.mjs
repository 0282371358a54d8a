// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the page in chromium, for the README:
//   node tools/screenshots/browser.mjs build-web/site docs/browser.png
// (after `npm ci --prefix tests/web`, which brings the driver)
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { launchChromium } from "../../tests/web/chromium.mjs";
import { serve } from "../../web/serve.mjs";

const [site, out] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), "bytoman-picture-"));
const server = await serve(site);
const browser = await launchChromium(profile);
const page = await browser.newPage();
await page.setViewport({ width: 1024, height: 680 });
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => BytomanPage.frames > 0);
await new Promise((r) => setTimeout(r, 1500));
await page.screenshot({ path: out });
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
