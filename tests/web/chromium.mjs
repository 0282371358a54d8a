// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's chromium, headless, for the browser tests, the benchmark and the
// page's picture: found on PATH (or CHROMIUM), started with a profile of its
// own and without the background traffic a closed network refuses. The
// driver, puppeteer-core, is the one `npm ci` put beside this file.
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

export function launchChromium(profile) {
    const executablePath = process.env.CHROMIUM ||
        execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
    const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--hide-scrollbars"];
    // Chromium's sandbox cannot start as root (CI runs as root; players don't).
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    return puppeteer.launch({ executablePath, headless: true, args, userDataDir: profile });
}
