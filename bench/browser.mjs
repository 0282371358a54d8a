// SPDX-License-Identifier: GPL-3.0-or-later
// The timing and CPU half of bench/browser.sh: the site served from
// 127.0.0.1 in Debian's chromium, headless.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { launchChromium } from "../tests/web/chromium.mjs";
import { serve } from "../web/serve.mjs";

const [site, hello] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), "bytoman-bench-"));
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(profile);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const row = (what, measured, goal, unit) =>
    console.log(`${what.padEnd(34)} ${measured.toFixed(unit === "%" ? 2 : 0).padStart(9)} ${unit.padEnd(2)} ` +
                `${goal.toFixed(0).padStart(9)} ${unit.padEnd(2)} ${(measured / goal).toFixed(2).padStart(7)}`);

// The CPU time of every process of the browser, in clock ticks.
function browserTicks() {
    const root = browser.process().pid;
    const all = readdirSync("/proc").filter((p) => /^\d+$/.test(p));
    const stat = (pid) => { try { return readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" "); } catch { return null; } };
    const children = new Map();
    for (const pid of all) {
        const s = stat(pid);
        if (s) children.set(Number(pid), { parent: Number(s[1]), ticks: Number(s[11]) + Number(s[12]) });
    }
    const inTree = (pid) => { for (let p = pid; p > 1; p = children.get(p)?.parent ?? 0) if (p === root) return true; return false; };
    let ticks = 0;
    for (const [pid, c] of children) if (inTree(pid)) ticks += c.ticks;
    return ticks;
}
const hz = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
// Over some seconds: the CPU of the whole browser, and the time the page's
// own thread spent on tasks (DevTools' TaskDuration), each in % of a core.
async function cpuOver(page, seconds) {
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    const tasks = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    const before = browserTicks(), tasksBefore = await tasks();
    await sleep(seconds * 1000);
    const page_ = 100 * (await tasks() - tasksBefore) / seconds;
    const all = 100 * (browserTicks() - before) / hz / seconds;
    await cdp.detach();
    return { all, page: page_ };
}

// Loads of the site and of the hello world in turn, each in a fresh
// context (nothing cached), so that both meet the same machine: for each,
// the median of the time from the start of loading to what `done` tells,
// and of the work of the page's own thread until then (DevTools' metrics,
// read within a few ms of it).
const LOADS = 11;
async function load(address, ready, done) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    await page.goto(address);
    await page.waitForFunction(ready, { polling: 5 });
    const at = await page.evaluate(done);
    const m = Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((x) => [x.name, 1000 * x.value]));
    await context.close();
    return { at, tasks: m.TaskDuration, script: m.ScriptDuration, layout: m.RecalcStyleDuration + m.LayoutDuration };
}
const median = (loads, key) => loads.map((l) => l[key]).sort((a, b) => a - b)[loads.length >> 1];
const helloServer = await serve(hello);
const helloUrl = `http://127.0.0.1:${helloServer.address().port}/`;
const game = [], helloLoads = [];
for (let i = 0; i < LOADS; ++i) {
    game.push(await load(url, () => typeof BytomanPage === "object" && BytomanPage.frames > 0,
                         () => Number(document.body.dataset.firstFrameMs)));
    // Emscripten's hello world from the same kind of server: the time its main printed.
    helloLoads.push(await load(helloUrl, () => window.printedAt > 0, () => window.printedAt));
}
helloServer.close();
const first = median(game, "at"), helloFirst = median(helloLoads, "at");
row(`first frame, median of ${LOADS}`, first, 1000, "ms");
row("first frame against a hello world", first, 2 * helloFirst, "ms");
console.log(`(hello world: ${helloFirst.toFixed(0)} ms to its output; the goal is twice that)`);
console.log("the page's own thread by then, against the hello world's:");
for (const [key, what] of [["tasks", "all its tasks"], ["script", "scripts and WebAssembly"],
                           ["layout", "style and layout"]]) {
    const g = median(game, key), h = median(helloLoads, key);
    console.log(`  ${what.padEnd(32)} ${g.toFixed(0).padStart(9)} ms ${h.toFixed(0).padStart(9)} ms ` +
                `${(g / Math.max(h, 1)).toFixed(2).padStart(7)}`);
}

const page = await browser.newPage();
await page.setViewport({ width: 1400, height: 1100 });
await page.goto("about:blank");
await sleep(2000);
const blank = await cpuOver(page, 10);
await page.goto(url);
await page.waitForFunction(() => BytomanPage.frames > 0);
await sleep(2000);
const idle = await cpuOver(page, 10);
// Internet without a modem: a message box whose loop polls without pause.
const box = await page.evaluate(() => {
    const b = document.getElementById("screen").getBoundingClientRect();
    return [b.left + 560.5 * b.width / 640, b.top + 390.5 * b.height / 480];
});
await page.mouse.move(...box);
await page.mouse.down();
await sleep(1500);
await page.mouse.up();
await sleep(1000);
const polling = await cpuOver(page, 10);
row("CPU, main screen idle, browser", idle.all, 1, "%");
row("CPU, main screen idle, page", idle.page, 1, "%");
row("CPU, polling box, browser", polling.all, 1, "%");
row("CPU, polling box, page", polling.page, 1, "%");
row("CPU, an empty page, browser", blank.all, 1, "%");
console.log("(browser: all its processes, from /proc; page: its own thread's tasks, from DevTools)");
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
