// SPDX-License-Identifier: GPL-3.0-or-later
// The page by the web's own measures, as Lighthouse takes them on a phone:
// a phone's screen and touch, its CPU four times slower (DevTools'
// throttling), the site served as the project serves it. Prints the total
// blocking time (the long tasks' time past 50 ms each, from the first
// paint until the game's first frame and 2 s after) and the layout shift
// (every shift the player did not cause), each run and the median; given
// another build's site, the same for it in the same run, turn about, and
// the ratios of the medians.
//   node bench/page_measures.mjs SITE [RUNS] [OTHER_SITE]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { serve } from "../web/serve.mjs";
import { launchChromium } from "../tests/web/chromium.mjs";

const [site, runsArg, otherSite] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const servers = [await serve(site), ...(otherSite ? [await serve(otherSite)] : [])];
const profile = mkdtempSync(join(tmpdir(), "bytoman-measures-"));
const browser = await launchChromium(profile);

async function once(phone, server) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (phone)
        await page.emulate({ viewport: { width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true },
                             userAgent: "Mozilla/5.0 (Linux; Android 11; moto g power) Mobile" });
    else await page.setViewport({ width: 1350, height: 940 });
    const cdp = await page.createCDPSession();
    if (phone) {
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
        await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        await cdp.send("Emulation.setEmulatedMedia", { features: [{ name: "pointer", value: "coarse" },
                                                                  { name: "any-pointer", value: "coarse" }] });
    }
    await page.evaluateOnNewDocument(() => {
        window.measured = { shift: 0, tasks: [], paint: 0 };
        new PerformanceObserver((l) => { for (const e of l.getEntries()) if (!e.hadRecentInput) measured.shift += e.value; })
            .observe({ type: "layout-shift", buffered: true });
        new PerformanceObserver((l) => { for (const e of l.getEntries()) measured.tasks.push([e.startTime, e.duration]); })
            .observe({ type: "longtask", buffered: true });
        new PerformanceObserver((l) => { for (const e of l.getEntries()) if (e.name === "first-contentful-paint") measured.paint = e.startTime; })
            .observe({ type: "paint", buffered: true });
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => typeof BytomanPage === "object" && BytomanPage.frames > 0, { timeout: 60000 });
    await new Promise((r) => setTimeout(r, 2000));
    const m = await page.evaluate(() => ({ ...measured, coarse: matchMedia("(pointer: coarse)").matches }));
    if (phone && !m.coarse) throw new Error("the phone's pointer is not coarse");
    await context.close();
    const blocking = m.tasks.filter(([at]) => at >= m.paint).reduce((sum, [, d]) => sum + Math.max(0, d - 50), 0);
    const longest = Math.max(0, ...m.tasks.map(([, d]) => d));
    return { blocking, shift: m.shift, longest, paint: m.paint };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const line = (all) => `blocking ${all.map((r) => r.blocking.toFixed(0)).join(" ")} ms (median ${median(all.map((r) => r.blocking)).toFixed(0)}, goal 200);`
    + ` longest task median ${median(all.map((r) => r.longest)).toFixed(0)} ms;`
    + ` layout shift ${all.map((r) => r.shift.toFixed(3)).join(" ")} (goal 0.01);`
    + ` first paint median ${median(all.map((r) => r.paint)).toFixed(0)} ms`;
for (const phone of [true, false]) {
    const all = servers.map(() => []);
    for (let i = 0; i < runs; ++i)
        for (const [k, server] of servers.entries()) all[k].push(await once(phone, server));
    const name = phone ? "phone, CPU 4x slower" : "desktop";
    console.log(`${name}: ${line(all[0])}`);
    if (!otherSite) continue;
    console.log(`${name}, the other site: ${line(all[1])}`);
    const ratio = (key) => median(all[0].map((r) => r[key])) / Math.max(1e-9, median(all[1].map((r) => r[key])));
    console.log(`${name}, this site / the other: blocking ${ratio("blocking").toFixed(2)}, longest task ${ratio("longest").toFixed(2)},`
                + ` first paint ${ratio("paint").toFixed(2)}`);
}
await browser.close();
for (const server of servers) server.close();
rmSync(profile, { recursive: true, force: true });
