// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the page in chromium, for the README:
//   NODE_PATH=tests/web/node_modules node tools/screenshots/browser.mjs build-web/site docs/screens/browser.png
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { launchChromium } from "../../tests/web/chromium.mjs";
import { serve } from "../../web/serve.mjs";

const [site, out] = process.argv.slice(2);
const { default: driver } = await import(createRequire(resolve(process.env.NODE_PATH, "x")).resolve("puppeteer-core"));
const profile = mkdtempSync(join(tmpdir(), "bytoman-picture-"));
const server = await serve(site);
const browser = await launchChromium(driver, profile);
const page = await browser.newPage();
await page.setViewport({ width: 1024, height: 680 });
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => BytomanPage.frames > 0);
await new Promise((r) => setTimeout(r, 1500));
await page.screenshot({ path: out });
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
