// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build in a real browser: Debian's chromium, headless, driven
// through the DevTools protocol, on the site served from 127.0.0.1. The
// clicks are held until the screen reacts, as a player holds them.
//   node --test tests/web/browser_test.mjs
// BYTOMAN_SITE (the built site), BYTOMAN_DESKTOP (the desktop program) and
// CHROMIUM may point elsewhere than the defaults.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { appendFileSync, cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync }
    from "node:fs";
import { createServer, request as httpRequest } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test as nodeTest } from "node:test";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { serve } from "../../web/serve.mjs";
import { launchChromium } from "./chromium.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const site = process.env.BYTOMAN_SITE || join(root, "build-web/site");
const desktop = process.env.BYTOMAN_DESKTOP || join(root, "build/bytoman");
const golden = (name) => readFileSync(join(root, "docs/screens", name)).toString("base64");

// Surface points of the main menu and of the boxes the tests go through.
const SAVE_GAME = [560, 110], LOAD_GAME = [560, 150], OVER_GAME = [560, 190], PC = [560, 270],
      INTERNET = [560, 390];
const OK_BAR = [320, 84];  // of a message box
const NEXT_DAY = [230, 464];
const PATH_FIELD = [319, 65];
const MODEM = [319, 160], BACK = [319, 200];  // in the hardware shop
const HARDWARE_PROCESSOR_MIDDLE = [321, 60];  // where a key puts the pointer as the shop opens
// The status panel on the left, below the title bar.
const PANEL = { x: 0, y: 24, w: 170, h: 456 };

let server, browser, work;

// The tests run side by side (most of their time is the game's waits), each
// in a browser context of its own: its own saved games, service worker,
// cache and downloads. BYTOMAN_BROWSER_TESTS_AT_ONCE says how many at once.
const AT_ONCE = Number(process.env.BYTOMAN_BROWSER_TESTS_AT_ONCE || 5);
const tests = [];
const test = (name, fn) => tests.push([name, fn]);
const contexts = new Map();
async function newPage(t) {
    let context = contexts.get(t);
    if (!context) {
        context = await browser.createBrowserContext();
        contexts.set(t, context);
        t.after(() => context.close());
    }
    const page = await context.newPage();
    await page.evaluateOnNewDocument(definePixelsShown);
    return page;
}
// In every page, before its scripts: the canvas's pixels in a region of the
// game's surface, one of each game pixel's square where the canvas holds the
// game larger than 640x480 (shown at no whole factor).
function definePixelsShown() {
    window.shownPixels = (r) => {
        const c = document.getElementById("screen"), k = c.width / 640;
        const all = c.getContext("2d").getImageData(r.x * k, r.y * k, r.w * k, r.h * k).data;
        const d = new Uint8ClampedArray(r.w * r.h * 4);
        for (let y = 0; y < r.h; ++y) {
            for (let x = 0; x < r.w; ++x) {
                const at = (y * k * r.w * k + x * k) * 4;
                d.set(all.subarray(at, at + 4), (y * r.w + x) * 4);
            }
        }
        return d;
    };
}
// Downloads of that page's context go to the folder.
async function downloadInto(page, folder) {
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior",
                   { behavior: "allow", downloadPath: folder, browserContextId: page.browserContext().id });
}

before(async () => {
    work = mkdtempSync(join(tmpdir(), "bytoman-web-"));
    server = await serve(site);
    browser = await launchChromium(join(work, "profile"));
});

after(async () => {
    await browser?.close();
    server?.close();
    rmSync(work, { recursive: true, force: true });
});

// ---- Driving the page -------------------------------------------------------

// The site on an address of its own for one test, through a server in
// front of the shared one that holds the answer for a file until its promise
// in `held` is kept (or, in `halfHeld`, sends the first half of the file
// and holds the rest), answers 404 for one `refused`, and sends the script
// in `replaced` for one. (DevTools' interception of requests misses a
// worker's now and then.)
// `fetched` gets the address of each answer sent whole (not 304).
async function servedWith(t, { held = {}, halfHeld = {}, refused = [], replaced = {}, compressed = false, fetched = [] }) {
    const front = createServer(async (request, response) => {
        const name = new URL(request.url, "http://localhost").pathname.slice(1);
        if (refused.includes(name)) return response.writeHead(404).end("not found\n");
        if (name in replaced) return response.writeHead(200, { "Content-Type": "text/javascript" }).end(replaced[name]);
        if (name in halfHeld) {
            // Compressed as a host sends it, `compressed` names no length but the gzip's.
            const whole = readFileSync(join(site, name)), bytes = compressed ? gzipSync(whole) : whole;
            const half = bytes.length >> 1;
            response.writeHead(200, { "Content-Type": "application/wasm", "Content-Length": bytes.length,
                                      ...(compressed ? { "Content-Encoding": "gzip" } : {}) });
            response.write(bytes.subarray(0, half));
            await halfHeld[name];
            return response.end(bytes.subarray(half));
        }
        await held[name];
        const on = httpRequest({ host: "127.0.0.1", port: server.address().port, path: request.url,
                                 method: request.method, headers: request.headers }, (answer) => {
            response.writeHead(answer.statusCode, answer.headers);
            if (answer.statusCode === 200) fetched.push(request.url);
            answer.pipe(response);
        });
        request.pipe(on);
    });
    await new Promise((listening) => front.listen(0, "127.0.0.1", listening));
    t.after(() => {
        front.close();
        front.closeAllConnections();
    });
    return front;
}

// A page of the game for one test, closed after it whatever happened;
// `before` runs in the page before any script of it, `beforeGame` in the
// game's worker before its own script.
async function openGame(t, query = "", before = null, beforeGame = null) {
    const page = await newPage(t);
    if (before) await page.evaluateOnNewDocument(before);
    const from = !beforeGame ? server : await servedWith(t, { replaced:
        { "game_worker.js": `(${beforeGame})();\n${readFileSync(join(site, "game_worker.js"), "utf8")}` } });
    await page.setViewport({ width: 1400, height: 1100 });
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    page.errors = errors;
    await page.goto(`http://127.0.0.1:${from.address().port}/${query}`);
    await firstFrame(page);
    return page;
}

async function firstFrame(page) {
    // Asked of a page that may still be loading: a name not there yet would
    // end puppeteer's polling with an error, and the wait with a timeout.
    await page.waitForFunction(() => typeof BytomanPage === "object" && BytomanPage.frames > 0, { timeout: 10000 });
    await settled(page);
}

// Waits until the game has read the pointer since now and done what that
// reading asked: it is asleep again, in a wait or a poll that sleeps (or
// it has ended).
async function settled(page) {
    const seen = await page.evaluate(() => BytomanPage.readings);
    await page.waitForFunction((n) => BytomanPage.over || (BytomanPage.readings > n && BytomanPage.asleep),
                               { timeout: 10000, polling: 20 }, seen);
}

// The worker the game runs in, once the page has started it.
async function gameWorker(page) {
    await waitUntil(async () => page.workers().length > 0, "the game's worker has started");
    return page.workers()[0];
}

// Asks `check` every 20 ms until it answers true, for up to 10 s (a check
// that throws, asked of a worker not running yet, answers false).
async function waitUntil(check, what) {
    for (const end = Date.now() + 10000; Date.now() < end; await new Promise((r) => setTimeout(r, 20)))
        if (await check().catch(() => false)) return;
    throw new Error(`timed out waiting until ${what}`);
}

// Where the canvas stands once the page has fitted it: a message in the
// footer can fold the texts and move the game, and the page fits it at the
// next frame.
async function pagePoint(page, [x, y]) {
    const r = await page.evaluate(async () => {
        await new Promise((fitted) => requestAnimationFrame(() => requestAnimationFrame(fitted)));
        const b = document.getElementById("screen").getBoundingClientRect();
        return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return [r.left + (x + 0.5) * r.width / 640, r.top + (y + 0.5) * r.height / 480];
}

// Moves the pointer there and waits for what the screen shows under it.
async function pointAt(page, point) {
    const [px, py] = await pagePoint(page, point);
    await page.mouse.move(px, py);
    await settled(page);
}

// Holds the left button at a surface point until the game draws (or, when
// given, until the page answers the function), then lets go and, unless
// told not to, waits for the game to take the release.
async function holdClick(page, point, until = (n) => BytomanPage.frames > n, settle = true) {
    await pointAt(page, point);
    const before = await page.evaluate(() => BytomanPage.frames);
    await page.mouse.down();
    await page.waitForFunction(until, { timeout: 5000 }, before);
    await page.mouse.up();
    if (settle) await settled(page);
}

// A standard gamepad of the test's own, connected: its buttons are
// window.testPad.buttons[i].pressed, which the page reads as a pad's.
async function connectTestPad(page) {
    await page.evaluate(() => {
        const pad = { index: 0, connected: true, axes: [0, 0, 0, 0],
                      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
        window.testPad = pad;
        navigator.getGamepads = () => [pad, null, null, null];
        window.dispatchEvent(new Event("gamepadconnected"));
    });
}
// Presses or lets go one of its buttons, and waits for the page to send it on.
async function setTestPadButton(page, button, pressed) {
    const sent = await page.evaluate(() => BytomanPage.sent);
    await page.evaluate((b, p) => { window.testPad.buttons[b].pressed = p; }, button, pressed);
    await page.waitForFunction((n) => BytomanPage.sent > n, { polling: 5 }, sent);
}

async function typePath(page, path) {
    // The field takes keys with the pointer hidden, and reads no pointer
    // until Enter.
    await holdClick(page, PATH_FIELD, () => !BytomanPage.pointerShown, false);
    await page.keyboard.type(path);
    await page.keyboard.press("Enter");
    await settled(page);
}

// The pixels of the canvas that differ from a PNG image's, in a region and
// outside a rectangle left out.
const WHOLE = { x: 0, y: 0, w: 640, h: 480 };
async function differences(page, png, region = WHOLE, leftOut = { x: 0, y: 0, w: 0, h: 0 }) {
    return page.evaluate(async (base64, r, o) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                               { colorSpaceConversion: "none", premultiplyAlpha: "none" });
        const scratch = new OffscreenCanvas(640, 480).getContext("2d", { willReadFrequently: true });
        scratch.drawImage(bitmap, 0, 0);
        const want = scratch.getImageData(r.x, r.y, r.w, r.h).data;
        const got = shownPixels(r);
        let count = 0, first = null;
        for (let i = 0; i < want.length; i += 4) {
            if (want[i] === got[i] && want[i + 1] === got[i + 1] && want[i + 2] === got[i + 2]) continue;
            const x = r.x + ((i / 4) % r.w), y = r.y + Math.floor(i / 4 / r.w);
            if (x >= o.x && x < o.x + o.w && y >= o.y && y < o.y + o.h) continue;
            ++count;
            first ??= { x, y, got: [...got.slice(i, i + 3)], want: [...want.slice(i, i + 3)] };
        }
        return { count, first };
    }, png, region, leftOut);
}

// The golden images have the pointer drawn where their scene left it; on
// the page the browser draws it, over the canvas.
const pointerAt = (x, y) => ({ x, y, w: 12, h: 19 });
const MAIN_SCREEN_POINTER = pointerAt(320, 300), HARDWARE_SHOP_POINTER = pointerAt(330, 60);
const SAME = { count: 0, first: null };

// A digest of the canvas pixels in a region, to tell two pictures apart.
async function digest(page, r) {
    return page.evaluate(async (r) => {
        const d = shownPixels(r);
        const sum = new Uint8Array(await crypto.subtle.digest("SHA-256", d));
        return Array.from(sum, (b) => b.toString(16).padStart(2, "0")).join("");
    }, r);
}

async function download(page, name) {
    const folder = mkdtempSync(join(work, "download-"));
    await downloadInto(page, folder);
    await page.select("#saves", name);
    await page.click("#download");
    return (await downloaded(folder, name)).bytes;
}

// The file that came down into the folder (that name, or the first), once
// Chromium has written it whole: no part file is left, and its size has
// stayed the same for a moment.
async function downloaded(folder, name = null) {
    let last = -1;
    for (let i = 0; i < 200; ++i) {
        await new Promise((r) => setTimeout(r, 100));
        const names = readdirSync(folder);
        const found = name ?? names.find((n) => !n.endsWith(".crdownload"));
        if (names.some((n) => n.endsWith(".crdownload")) || !found || !existsSync(join(folder, found))) continue;
        const bytes = readFileSync(join(folder, found));
        if (bytes.length > 0 && bytes.length === last) return { name: found, bytes };
        last = bytes.length;
    }
    throw new Error(`nothing came down whole into ${folder}`);
}

// ---- The tests ------------------------------------------------------------------

test("the canvas shows the main screen and then the hardware shop, pixel for pixel", async (t) => {
    const page = await openGame(t);
    assert.deepEqual(await differences(page, golden("main-screen.png"), WHOLE, MAIN_SCREEN_POINTER), SAME);
    await holdClick(page, PC);
    await pointAt(page, [330, 60]);  // on "Процессор": the shop offers the 386
    assert.deepEqual(await differences(page, golden("hardware-shop.png"), WHOLE, HARDWARE_SHOP_POINTER), SAME);
    assert.deepEqual(page.errors, []);
});

// The page's own texts are the game's language: Russian, unless asked.
const pageTexts = (page) => page.evaluate(() => ({
    lang: document.documentElement.lang, title: document.title,
    how: document.querySelector("header .how").textContent, fullScreen: $("full-screen").textContent,
    again: $("again").textContent, label: $("screen").getAttribute("aria-label"),
    recordings: !$("recordings").hidden,
}));

test("the page speaks Russian with the Russian game", async (t) => {
    const page = await openGame(t);
    const texts = await pageTexts(page);
    assert.equal(texts.lang, "ru");
    assert.equal(texts.title, "Байтоман");
    assert.match(texts.how, /Держите кнопку нажатой/);
    assert.equal(texts.fullScreen, "Во весь экран");
    assert.equal(texts.again, "Начать заново");
    assert.match(texts.label, /^Байтоман, игра/);
    assert.equal(texts.recordings, false, "no recording unless asked");
});

test("?lang=en shows the game in English", async (t) => {
    const page = await openGame(t, "?lang=en");
    const english = readFileSync(join(root, "docs/screens/en/main-screen.png")).toString("base64");
    assert.deepEqual(await differences(page, english, WHOLE, MAIN_SCREEN_POINTER), SAME);
    const texts = await pageTexts(page);
    assert.equal(texts.lang, "en");
    assert.equal(texts.title, "Bytoman");
    assert.match(texts.how, /Hold a button down/);
    assert.doesNotMatch(texts.how, /Russian|[а-я]/);
    assert.equal(texts.fullScreen, "Full screen");
    assert.equal(texts.again, "Start again");
});

test("a game saved in the path box outlives a reload, and downloads as the desktop writes it", async (t) => {
    const page = await openGame(t, "?record");
    const newGamePanel = await digest(page, PANEL);
    await holdClick(page, PC);
    await holdClick(page, MODEM);
    await holdClick(page, BACK);
    await holdClick(page, SAVE_GAME);
    await typePath(page, "WEB.SAV");
    const recording = await page.evaluate(() => BytomanPage.ask("recording"));
    const saved = await download(page, "WEB.SAV");
    assert.match(saved.toString("latin1"), /\r\n2400\r\n/, "the saved game has the modem");

    // The desktop program plays the same readings and saves through the same box.
    const desktopSaves = mkdtempSync(join(work, "desktop-"));
    const recordingFile = join(desktopSaves, "web.recording");
    writeFileSync(recordingFile, recording);
    const replay = spawnSync(desktop, ["--headless", "--replay", recordingFile, "--save-dir", desktopSaves],
                             { encoding: "utf8" });
    assert.match(replay.stderr, /the replay stops/, "the recording ends where the page was left");
    assert.deepEqual(readdirSync(desktopSaves).sort(), ["WEB.SAV", "web.recording"]);
    assert.deepEqual(saved, readFileSync(join(desktopSaves, "WEB.SAV")));

    // The panel as a load draws it (the shop draws the modem row shorter).
    await holdClick(page, LOAD_GAME);
    await typePath(page, "WEB.SAV");
    const loadedPanel = await digest(page, PANEL);
    assert.notEqual(loadedPanel, newGamePanel);

    await page.reload();
    await firstFrame(page);
    assert.equal(await digest(page, PANEL), newGamePanel, "a reload starts a new game");
    await holdClick(page, LOAD_GAME);
    await typePath(page, "WEB.SAV");
    assert.equal(await digest(page, PANEL), loadedPanel, "the game saved before the reload is loaded");
    assert.deepEqual(page.errors, []);
});

// The page's comforts, as --comforts: the path box takes keys the moment it
// opens (no click into its field), and Esc cancels it.
test("with the page's comforts the path box takes keys at once, and Esc cancels it", async (t) => {
    const page = await openGame(t, "?comforts");
    const mainScreen = await digest(page, WHOLE);
    const opened = () => BytomanPage.keysWanted;  // the page takes keys for the box
    await holdClick(page, SAVE_GAME, opened, false);
    await page.keyboard.type("COMF.SAV");
    await page.keyboard.press("Enter");
    // The box takes its keys a pass at a time: the save is waited for, not a reading.
    await waitForListed(page, "COMF.SAV");
    await settled(page);
    assert.match((await download(page, "COMF.SAV")).toString("latin1"), /^8000\r\n/, "saved with no click in the field");
    await holdClick(page, [319, 80]);  // the Ok of the word that it is saved

    await holdClick(page, SAVE_GAME, opened, false);
    await page.keyboard.type("NOT.SAV");
    await page.keyboard.press("Escape");
    // The box takes its keys a pass at a time: on two busy cores a reading may come before the Esc.
    await page.waitForFunction(() => !BytomanPage.keysWanted, { timeout: 10000 });
    await settled(page);
    const names = await page.$$eval("#saves option", (options) => options.map((o) => o.value));
    assert.ok(!names.includes("NOT.SAV"), `Esc saved nothing: ${names}`);
    assert.equal(await digest(page, WHOLE), mainScreen, "Esc closed the box");

    // The page's button for the rules, there with the comforts.
    assert.equal(await page.$eval("#rules", (b) => b.hidden), false);
    const frames = await page.evaluate(() => BytomanPage.frames);
    await page.click("#rules");
    await page.waitForFunction((n) => BytomanPage.frames > n, { timeout: 5000 }, frames);
    await settled(page);
    assert.notEqual(await digest(page, WHOLE), mainScreen, "the rules are shown");
    // Назад: the rules go once the press is let go.
    const shown = await page.evaluate(() => BytomanPage.frames);
    await holdClick(page, [319, 225], () => true, false);
    await page.waitForFunction((n) => BytomanPage.frames > n, { timeout: 5000 }, shown);
    await settled(page);
    assert.equal(await digest(page, WHOLE), mainScreen, "and closed");
    assert.deepEqual(page.errors, []);
});

// From the pointer's start: right to "Новая игра", down five to "Компьютер",
// pressed; then the shop's "Назад" by the key that leaves. The mouse's own
// way there shows the same.
async function stepsAndPress(page, step) {
    for (const key of ["right", "down", "down", "down", "down", "down", "press"]) await step(key);
    await shopPassed(page);
}
// The shop's first pass is shown, its offer area too (it waits a second a pass).
async function shopPassed(page) {
    await new Promise((r) => setTimeout(r, 1200));
    await settled(page);
}
test("with the comforts the keyboard plays: arrows to a button, Enter presses, Esc leaves", async (t) => {
    const page = await openGame(t, "?comforts");
    const mainScreen = await digest(page, WHOLE);
    const keys = { right: "ArrowRight", down: "ArrowDown", press: "Enter", leave: "Escape" };
    await stepsAndPress(page, async (k) => {
        await page.keyboard.press(keys[k]);
        await settled(page);
    });
    const byKeys = await digest(page, WHOLE);
    const arrow = await page.$eval("#steered", (a) => ({ hidden: a.hidden, left: parseFloat(a.style.left),
                                                         top: parseFloat(a.style.top) }));
    const [x, y] = await pagePoint(page, HARDWARE_PROCESSOR_MIDDLE);
    assert.ok(!arrow.hidden && Math.abs(arrow.left - x) < 2 && Math.abs(arrow.top - y) < 2,
              `the arrow is shown on the shop's first button: ${JSON.stringify(arrow)} for ${x},${y}`);
    await page.keyboard.press("Escape");
    await shopPassed(page);
    assert.equal(await digest(page, WHOLE), mainScreen, "Esc left the shop");

    const byMouse = await openGame(t, "?comforts");
    await holdClick(byMouse, PC);
    await pointAt(byMouse, HARDWARE_PROCESSOR_MIDDLE);  // where the keys put the pointer
    await shopPassed(byMouse);
    assert.equal(byKeys, await digest(byMouse, WHOLE), "the keys opened the shop the mouse opens");
    assert.deepEqual(page.errors, []);
});

// A click as quick as a player's falls between two of the game's readings and
// does nothing, as the game always was; the page says once how it takes a
// click, and its control makes every click count at once.
test("a click too quick for the game is told of, and its control makes clicks count at once", async (t) => {
    const page = await openGame(t);
    const mainScreen = await digest(page, WHOLE);
    await pointAt(page, PC);
    await page.mouse.down();
    await page.mouse.up();
    // The reading after it saw no press: the page is told, and the screen stays.
    await page.waitForFunction(() => !$("instant-clicks").hidden, { timeout: 10000 });
    await settled(page);
    assert.equal(await digest(page, WHOLE), mainScreen, "the default game took no click too quick for it");
    assert.equal(await page.$eval("#message", (m) => m.textContent),
                 "Игра смотрит на мышь раз в секунду: держите кнопку, пока экран не откликнется.");
    assert.equal(await page.$eval("#instant-clicks", (b) => b.hidden ? "" : b.textContent), "Каждый щелчок сразу");
    await page.click("#instant-clicks");
    assert.equal(await page.$eval("#option-responsive", (b) => b.checked), true, "the option, on");
    assert.equal(await page.$eval("#instant-clicks", (b) => b.hidden), true, "the control goes once used");
    await settled(page);
    const [x, y] = await pagePoint(page, PC);
    await page.mouse.move(x, y);
    await settled(page);
    const frames = await page.evaluate(() => BytomanPage.frames);
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForFunction((d) => BytomanPage.frames > d, { timeout: 5000 }, frames);
    await settled(page);
    assert.notEqual(await digest(page, WHOLE), mainScreen, "the quick click opened the shop");
    assert.deepEqual(page.errors, []);
    await page.evaluate(() => localStorage.clear());
});

// Without the comforts the keys type only; the first arrow says so beside the game, once.
test("without the comforts the first arrow or Enter says beside the game where keys play", async (t) => {
    const page = await openGame(t);
    await page.keyboard.press("ArrowDown");
    assert.equal(await page.$eval("#message", (m) => m.textContent),
                 "Стрелки и Enter играют, когда включена «Игра с клавиатуры» (Настройки).");
    await page.evaluate(() => { document.getElementById("message").textContent = ""; });
    await page.keyboard.press("ArrowDown");
    assert.equal(await page.$eval("#message", (m) => m.textContent), "", "said again");
    const byEnter = await openGame(t);
    await byEnter.keyboard.press("Enter");
    assert.equal(await byEnter.$eval("#message", (m) => m.textContent),
                 "Стрелки и Enter играют, когда включена «Игра с клавиатуры» (Настройки).", "the first Enter says it too");
    assert.deepEqual(page.errors, []);
});

// Enter held on "Следующий день" as the page loses the focus (another window,
// another tab) passes one day, as one press does, and no more.
test("a key held as the page loses the focus presses nothing more", async (t) => {
    const money = { x: 0, y: 340, w: 162, h: 20 };
    const once = await openGame(t, "?comforts");
    await holdClick(once, NEXT_DAY);
    await shopPassed(once);
    const page = await openGame(t, "?comforts");
    await pointAt(page, NEXT_DAY);
    await page.keyboard.down("Enter");
    await settled(page);
    await page.evaluate(() => window.dispatchEvent(new Event("blur")));
    // Three more of the main screen's readings, a second apart: two more days, were it still held.
    const readings = await page.evaluate(() => BytomanPage.readings);
    await page.waitForFunction((n) => BytomanPage.readings >= n + 3, { timeout: 10000 }, readings);
    await page.keyboard.up("Enter");
    await settled(page);
    assert.equal(await digest(page, money), await digest(once, money), "the money of one day");
    assert.deepEqual(page.errors, []);
});

// A standard gamepad, without any option: the d-pad steers, A presses, B leaves.
test("a gamepad plays with no option: the d-pad to a button, A presses, B leaves", async (t) => {
    const page = await openGame(t);
    const mainScreen = await digest(page, WHOLE);
    await connectTestPad(page);
    const padButtons = { right: 15, down: 13, press: 0, leave: 1 };
    const push = async (k) => {
        for (const pressed of [true, false]) await setTestPadButton(page, padButtons[k], pressed);
        await settled(page);
    };
    await stepsAndPress(page, push);
    const byPad = await digest(page, WHOLE);
    await push("leave");
    await shopPassed(page);
    assert.equal(await digest(page, WHOLE), mainScreen, "B left the shop");
    const byMouse = await openGame(t);
    await holdClick(byMouse, PC);
    await pointAt(byMouse, HARDWARE_PROCESSOR_MIDDLE);  // where the pad put the pointer
    await shopPassed(byMouse);
    assert.equal(byPad, await digest(byMouse, WHOLE), "the pad opened the shop the mouse opens");
    assert.deepEqual(page.errors, []);
});

// The page keeps no table of keys: the game names the keys it binds, and
// the page passes each on by the browser's name (the reader's only while
// it speaks, the others with the comforts; Tab stays the page's), and a
// gamepad's every button by its place.
test("the page passes on each key the game binds by its name, and every button of a pad", async (t) => {
    const page = await openGame(t, "?comforts&speak");
    await page.evaluate(() => {
        window.sentEvents = [];
        const push = BytomanPage.push.bind(BytomanPage);
        BytomanPage.push = (event) => {
            sentEvents.push(event);
            push(event);
        };
    });
    const sentFor = async (press) => {
        await page.evaluate(() => { sentEvents.length = 0; });
        await press();
        return page.evaluate(() => sentEvents.filter((e) => e[0] === "key" || e[0] === "padButton"));
    };
    const keys = { ArrowRight: "ArrowRight", ArrowDown: "ArrowDown", ArrowLeft: "ArrowLeft", ArrowUp: "ArrowUp",
                   PageUp: "PageUp", PageDown: "PageDown", F2: "F2", F3: "F3", F4: "F4", Escape: "Escape",
                   Space: " ", Enter: "Enter" };
    for (const [pressed, name] of Object.entries(keys)) {
        const sent = await sentFor(() => page.keyboard.press(pressed));
        const read = ["F2", "F3", "F4"].includes(name);
        assert.deepEqual(sent, read ? [["key", name, 1, 0]] : [["key", name, 1, 0], ["key", name, 0, 0]], pressed);
    }
    assert.deepEqual(await sentFor(() => page.keyboard.press("Tab")), [], "Tab stays the page's");
    await connectTestPad(page);
    for (const button of [0, 1, 2, 3, 4, 5, 8, 9, 12, 13, 14, 15, 16]) {
        const sent = await sentFor(async () => {
            for (const pressed of [true, false]) await setTestPadButton(page, button, pressed);
        });
        assert.deepEqual(sent, [["padButton", button, 1], ["padButton", button, 0]], `button ${button}`);
    }
    assert.deepEqual(page.errors, []);
});

// With ?speak the reader's words go to live regions for the player's own
// screen reader: a screen that opens at once (assertive), the button
// under the pointer politely; F2 says the whole screen again, and the
// canvas is named by the screen open. With ?voice the browser says them.
test("with ?speak live regions say the screen, the button under the pointer and F2's whole screen", async (t) => {
    const page = await openGame(t, "?speak");
    const region = (id) => page.$eval(`#${id}`, (e) => ({ text: e.textContent, live: e.getAttribute("aria-live"),
                                                         lines: [...e.children].map((c) => c.textContent) }));
    // The game's start is no player's act: it waits for nothing and cuts nothing, a line of the polite region.
    const started = await region("said");
    assert.equal(started.live, "polite");
    assert.match(started.lines[0], /^Байтоман\. Bytoman\. New Game\. .*Следующий день\. ЖЕЛЕЗО, СОФТ, СТАТУС\. Процессор: 286\. .*Кол-во денег: 8000 долларов/,
                 "the main screen whole, the centre then the panel");
    const name = () => page.$eval("#screen", (c) => c.getAttribute("aria-label"));
    assert.equal(await name(), "Байтоман, игра: картинка её экрана, играют мышью", "the main screen: the game's own name");
    // The player's move is said over what is being said.
    await pointAt(page, PC);
    assert.deepEqual(await region("said-now"), { text: "PC, 6 из 12", live: "assertive", lines: [] });
    await page.keyboard.press("F2");
    await page.waitForFunction(() => document.getElementById("said-now").textContent.startsWith("Байтоман. Bytoman."),
                               { timeout: 5000 });
    await holdClick(page, PC);
    assert.match((await region("said-now")).text, /^PC\. Процессор\. Винчестер\./, "the shop as it opens");
    assert.equal(await name(), "Байтоман: PC", "the canvas named by the screen open");

    const silent = await openGame(t);
    await pointAt(silent, PC);
    assert.deepEqual(await silent.$$eval("#said, #said-now", (e) => e.map((r) => r.textContent)), ["", ""],
                     "nothing said without the option");
    assert.deepEqual(page.errors, []);
});

// The name field a phone's keyboard types into is out of the accessibility
// tree and the keyboard's way until a box reads keys; the canvas's fallback
// is not read as the game's child; without JavaScript the page says so.
test("the name field is there for a screen reader only while a box reads keys", async (t) => {
    const page = await openGame(t, "?comforts");
    const textboxes = async () => {
        const found = [];
        const walk = (n) => { if (n.role === "textbox") found.push(n.name); (n.children || []).forEach(walk); };
        walk(await page.accessibility.snapshot());
        return found;
    };
    assert.deepEqual(await textboxes(), [], "no field on the main screen");
    await holdClick(page, SAVE_GAME, () => BytomanPage.keysWanted, false);
    assert.equal((await textboxes()).length, 1, "the path box's field");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !BytomanPage.keysWanted, { timeout: 10000 });
    assert.deepEqual(await textboxes(), [], "gone with the box");
    assert.equal(await page.$eval("#screen span", (s) => s.getAttribute("aria-hidden")), "true");
    const noScript = await page.$eval("noscript", (n) => n.textContent);
    assert.match(noScript, /JavaScript/);
    assert.deepEqual(page.errors, []);
});

// axe-core's rules of the web's accessibility, on the page with the reader
// on and the options open: no violation.
test("axe finds nothing wrong with the page, the reader on and the options open", async (t) => {
    const page = await openGame(t, "?speak");
    await page.$eval("#options", (d) => { d.open = true; });
    // Evaluated by the driver: the page's own policy runs no script it did not bring.
    await page.evaluate(readFileSync(join(root, "tests/web/node_modules", "axe-core", "axe.min.js"), "utf8"));
    const found = await page.evaluate(async () => (await axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
    assert.deepEqual(found, []);
});

// The game's start waits for nothing; the player's move cuts what is said.
test("with ?voice the browser's own speech says it, in the game's language, a move cutting the last", async (t) => {
    const page = await openGame(t, "?voice&lang=en&rate=250", () => {
        window.spoken = [];
        speechSynthesis.speak = (u) => window.spoken.push([u.text, u.lang, u.rate]);
        speechSynthesis.cancel = () => window.spoken.push(["cancel"]);
    });
    await pointAt(page, PC);
    const spoken = await page.evaluate(() => window.spoken);
    assert.match(spoken[0][0], /^Bytoman\. New Game\. .*Money: 8,000 dollars\. .*F4 again\.$/,
                 "the main screen, its words as a voice says them, then the keys");
    assert.deepEqual(spoken.slice(1).map((s) => s.slice(0, 2)), [["cancel"], ["PC, 6 of 12", "en"]]);
    assert.equal(spoken[0][1], "en");
    assert.equal(spoken[0][2], 2.5, "?rate=250: two and a half times the voice's own speed");
    assert.equal(await page.$eval("#said", (e) => e.textContent), "", "no live region without ?speak");
});

// Only the kept folder lasts: a path the box can type that leads out of it
// must be told as no save, not shown as saved and lost at the next reload.
test("a path out of the saved games' folder is no save", async (t) => {
    const page = await openGame(t);
    const box = { x: 170, y: 20, w: 303, h: 81 };
    const mainScreen = await digest(page, box);
    for (const path of ["/ROOT.SAV", "../UP.SAV", "saves/../../tmp/T.SAV", "./../saves/../X.SAV"]) {
        await holdClick(page, SAVE_GAME);
        await typePath(page, path);
        assert.notEqual(await digest(page, box), mainScreen, `${path}: the box says the game was not saved`);
        await holdClick(page, OK_BAR);
        assert.equal(await digest(page, box), mainScreen, `${path}: the box is closed`);
    }
    assert.deepEqual(await (await gameWorker(page)).evaluate(() => ["/ROOT.SAV", "/UP.SAV", "/tmp/T.SAV", "/X.SAV"]
        .filter((p) => FS.analyzePath(p).exists)), [], "no file was made outside the folder");
    const listed = await page.$$eval("#saves option", (options) => options.map((o) => o.value));
    assert.deepEqual(listed.filter((n) => /^(ROOT|UP|T|X)\.SAV$/.test(n)), []);

    await holdClick(page, SAVE_GAME);
    await typePath(page, "./IN.SAV");
    assert.equal(await digest(page, box), mainScreen, "a path that stays in the folder saves");
    await page.waitForFunction(() => [...document.querySelectorAll("#saves option")].some((o) => o.value === "IN.SAV"));
});

const listed = (page) => page.$$eval("#saves option", (options) => options.map((o) => o.value));
const waitForListed = (page, name) =>
    page.waitForFunction((n) => [...document.querySelectorAll("#saves option")].some((o) => o.value === n),
                         { timeout: 10000 }, name);

// Two tabs of one browser share the saved games: a save in one keeps the
// other's, and each sees what the other saved, in its list and to load.
// What a page ever put in IndexedDB, by key.
const watchStoredKeys = () => {
    window.storedKeys = [];
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
        window.storedKeys.push(String(key));
        return put.call(this, value, key);
    };
};

test("two tabs keep each other's saves", async (t) => {
    const first = await openGame(t, "", watchStoredKeys), second = await openGame(t, "", watchStoredKeys);
    // The tab in front is the one played; a tab behind it still hears the other.
    await first.bringToFront();
    await holdClick(first, SAVE_GAME);
    await typePath(first, "TABA.SAV");
    await second.bringToFront();
    await holdClick(second, PC);
    await holdClick(second, MODEM);
    await holdClick(second, BACK);
    await holdClick(second, SAVE_GAME);
    await typePath(second, "TABB.SAV");
    await waitForListed(first, "TABB.SAV");
    await waitForListed(second, "TABA.SAV");
    // Only the saves' own files, never the temporary one a save writes first.
    for (const tab of [first, second]) {
        assert.deepEqual(await listed(tab), ["TABA.SAV", "TABB.SAV"]);
        const stored = await tab.evaluate(() => window.storedKeys);
        assert.deepEqual(stored.filter((k) => !/^\/saves\/TAB[AB]\.SAV$/.test(k)), [], "stored: " + stored.join(", "));
    }

    await first.bringToFront();
    const newGamePanel = await digest(first, PANEL);
    await holdClick(first, LOAD_GAME);
    await typePath(first, "TABB.SAV");
    assert.notEqual(await digest(first, PANEL), newGamePanel, "the first tab loads the second's game");

    await first.reload();
    await firstFrame(first);
    const names = await listed(first);
    assert.ok(names.includes("TABA.SAV") && names.includes("TABB.SAV"), names.join(", "));
});

// Two tabs saving, uploading and deleting at the very same moment: neither
// game stops, and every file is whole (the same name twice is one of the two
// games, whole). Each round is Enter pressed in both path boxes at once.
test("two tabs saving and uploading at once both play on, and every file is whole", async (t) => {
    const tabs = [await openGame(t), await openGame(t)];
    const pressAtOnce = (key) => Promise.all(tabs.map((tab) => tab.keyboard.press(key)));
    // Played in front, as a player does; the other tab behind it still takes its Enter.
    const openPathBox = async (tab, name) => {
        await tab.bringToFront();
        await holdClick(tab, SAVE_GAME);
        await holdClick(tab, PATH_FIELD, () => !BytomanPage.pointerShown, false);
        await tab.keyboard.type(name);
    };
    // A file as a tab has it: its bytes, and whether the game's reader takes it.
    const file = (tab, name) => tab.evaluate(async (n) => {
        const bytes = await BytomanPage.ask("read", n);
        return { bytes: bytes && [...bytes].join(), save: !!bytes && await BytomanPage.ask("isSavedGame", bytes) };
    }, name);
    const isSave = async (tab, name) => (await file(tab, name)).save;
    // The second tab's game has a modem: the two games' saves differ.
    await tabs[1].bringToFront();
    for (const point of [PC, MODEM, BACK]) await holdClick(tabs[1], point);
    for (const [round, names] of [["one name", ["SAME.SAV", "SAME.SAV"]], ["two names", ["ONE.SAV", "TWO.SAV"]]]) {
        for (const [i, tab] of tabs.entries()) await openPathBox(tab, names[i]);
        await pressAtOnce("Enter");
        for (const tab of tabs) await settled(tab);
        for (const tab of tabs) for (const name of names) await waitForListed(tab, name);
        for (const [i, tab] of tabs.entries()) {
            assert.deepEqual(tab.errors, [], `${round}: tab ${i + 1}`);
            assert.equal(await tab.evaluate(() => BytomanPage.over), false, `${round}: tab ${i + 1} plays on`);
            for (const name of names) assert.ok(await isSave(tab, name), `${round}: ${name} is whole in tab ${i + 1}`);
        }
        // Each tab takes in what the other kept last: they come to the same file.
        for (const name of names) {
            await waitUntil(async () => (await file(tabs[0], name)).bytes === (await file(tabs[1], name)).bytes,
                            `${round}: both tabs have the same ${name}`);
        }
    }
    // Uploads of one name and a delete, at once: a name taken is never replaced.
    const bytes = await tabs[0].evaluate(() => BytomanPage.ask("read", "ONE.SAV").then((b) => [...b]));
    const kept = await Promise.all(tabs.map((tab) => tab.evaluate((b) => BytomanPage.ask("keep", "UP.SAV", new Uint8Array(b))
        .then((ok) => ok), bytes)));
    assert.deepEqual(kept.sort(), [true, "taken"].sort(), "one upload keeps the name");
    await Promise.all([tabs[0].evaluate(() => BytomanPage.ask("forget", "TWO.SAV")),
                       tabs[1].evaluate(() => BytomanPage.ask("forget", "TWO.SAV"))]);
    for (const tab of tabs) {
        await waitForListed(tab, "UP.SAV");
        await tab.waitForFunction(() => ![...document.querySelectorAll("#saves option")].some((o) => o.value === "TWO.SAV"));
        assert.ok(await isSave(tab, "UP.SAV"));
        // Both games still play: the shop opens (the first tab's is the shop of a new game).
        await tab.bringToFront();
        const mainScreen = await digest(tab, WHOLE);
        await holdClick(tab, PC);
        assert.notEqual(await digest(tab, WHOLE), mainScreen);
        if (tab === tabs[0]) {
            await pointAt(tab, [330, 60]);  // on "Процессор", as the picture has it
            assert.deepEqual(await differences(tab, golden("hardware-shop.png"), WHOLE, HARDWARE_SHOP_POINTER), SAME);
        }
        assert.deepEqual(tab.errors, []);
    }
});

// Keys go to the game once it is pressed on, though a control of the page
// had the keyboard before.
test("a press on the game takes the keyboard from the page's controls", async (t) => {
    const page = await openGame(t);
    await page.focus("#saves");
    await holdClick(page, SAVE_GAME);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    await typePath(page, "FOCUS.SAV");
    await waitForListed(page, "FOCUS.SAV");
});

// Leaving the page ends the game: the browser asks first when the game
// differs from the one last saved, loaded or begun, and only then.
test("leaving an unsaved game is asked about, and a saved one is not", async (t) => {
    const page = await openGame(t);
    const asked = [];
    page.on("dialog", (d) => {
        asked.push(d.type());
        d.accept();
    });
    const reload = async () => {
        await page.reload();
        await firstFrame(page);
    };
    await holdClick(page, PC);  // a click, but nothing changed yet
    await holdClick(page, BACK);
    await reload();
    assert.deepEqual(asked, [], "a new game has nothing to lose");
    await holdClick(page, PC);
    await holdClick(page, MODEM);
    await holdClick(page, BACK);
    await reload();
    assert.deepEqual(asked, ["beforeunload"], "a bought modem would be lost");
    // A load that found nothing leaves the game as unsaved as it was.
    await holdClick(page, PC);
    await holdClick(page, MODEM);
    await holdClick(page, BACK);
    await holdClick(page, LOAD_GAME);
    await typePath(page, "NONE.SAV");
    await holdClick(page, OK_BAR);
    await reload();
    assert.deepEqual(asked, ["beforeunload", "beforeunload"], "a load that failed made the game no saved one");
    await holdClick(page, PC);
    await holdClick(page, MODEM);
    await holdClick(page, BACK);
    await holdClick(page, SAVE_GAME);
    await typePath(page, "LEAVE.SAV");
    await reload();
    assert.deepEqual(asked, ["beforeunload", "beforeunload"], "a saved game is not asked about");
});

// Where the browser keeps no files the game still starts, says so, and a
// save says it was not saved.
for (const [what, before] of [
    ["no IndexedDB", () => Object.defineProperty(self, "indexedDB", { value: undefined })],
    ["site data blocked", () => { indexedDB.open = () => { throw new DOMException("blocked", "SecurityError"); }; }],
]) {
    test(`with ${what} the game starts, and a save says it was not saved`, async (t) => {
        const page = await openGame(t, "", null, before);
        assert.match(await page.$eval("#message", (m) => m.textContent), /не хранит файлы для этой страницы/);
        const box = { x: 170, y: 20, w: 303, h: 81 };
        const mainScreen = await digest(page, box);
        await holdClick(page, SAVE_GAME);
        await typePath(page, "LOST.SAV");
        assert.notEqual(await digest(page, box), mainScreen, "the box says the game was not saved");
        assert.match(await page.$eval("#message", (m) => m.textContent), /не хранит файлы для этой страницы/);
        assert.deepEqual(page.errors, []);
    });
}

async function upload(page, file, name) {
    await (await page.$("#upload-file")).uploadFile(file);
    await page.waitForFunction((n) => [...document.querySelectorAll("#saves option")].some((o) => o.value === n),
                               {}, name);
}

// A saved game whose processor line holds every byte value but the line
// ends, as a save's texts may (CP866 letters among them).
function everyByteSave() {
    const lines = ["8000", "100", "", "40 mb", "2 mb", "1 mb", "No", "No", "CGI", "200", "0", "0", "false", "false",
                   "MS-DOS", "0"].map((l) => Buffer.from(l + "\r\n", "latin1"));
    lines[2] = Buffer.concat([Buffer.from(Array.from({ length: 256 }, (_, i) => i).filter((i) => i !== 10 && i !== 13)),
                              Buffer.from("\r\n")]);
    return Buffer.concat(lines);
}

test("a file goes up and comes down byte for byte, under a name the path box can take", async (t) => {
    const page = await openGame(t);
    const file = join(work, "every byte-value.sav");
    writeFileSync(file, everyByteSave());
    await upload(page, file, "every_byte_value.sav");
    assert.deepEqual(await download(page, "every_byte_value.sav"), readFileSync(file));
});

test("an upload must be a saved game, gets a name the path box can type, and replaces nothing", async (t) => {
    const page = await openGame(t);
    const message = () => page.$eval("#message", (m) => m.textContent);
    for (const [name, bytes] of [["empty.sav", Buffer.alloc(0)], ["noise.sav", Buffer.from("\x89PNG\r\n\x1a\n")],
                                 ["short.sav", Buffer.from("8000\r\n100\r\n286\r\n")]]) {
        const file = join(work, name);
        writeFileSync(file, bytes);
        await (await page.$("#upload-file")).uploadFile(file);
        await page.waitForFunction((n) => document.getElementById("message").textContent.startsWith(n), {}, name);
        assert.match(await message(), /не сохранённая игра Байтомана: ничего не добавлено/);
        assert.ok(!(await listed(page)).includes(name), name);
    }
    const game = readFileSync(join(root, "tests/data/a-game.sav"));
    const named = [["Игра.sav", "Igra.sav"], ["Сейв.sav", "Seyv.sav"], ["ЩУКА ЁЖ.SAV", "ShchUKA_EZh.SAV"],
                   ["a very long name of a saved game, longer than the field.sav", "a_very_long_name_of_a_saved_ga.sav"]];
    for (const [name, as] of named) {
        const file = join(work, name);
        writeFileSync(file, game);
        await upload(page, file, as);
    }
    const other = join(work, "Igra.sav");
    writeFileSync(other, everyByteSave());
    await upload(page, other, "Igra_2.sav");
    assert.match(await message(), /Добавлено как Igra_2\.sav/);
    assert.deepEqual(await download(page, "Igra.sav"), game, "the first upload of the name is kept");
    assert.deepEqual(await download(page, "Igra_2.sav"), everyByteSave());
});

test("a save from the desktop uploads and loads", async (t) => {
    const page = await openGame(t);
    await upload(page, join(root, "tests/data/a-game.sav"), "a_game.sav");
    await holdClick(page, LOAD_GAME);
    await typePath(page, "a_game.sav");
    // The desktop replay of the same game ends on the main screen with this panel.
    assert.deepEqual(await differences(page, readFileSync(join(root, "tests/data/a-game.png")).toString("base64"), PANEL),
                     SAME);
});

// As on DOS and Windows: a name keeps a base before its extension, is no
// device, and differs from every saved game's in more than case; and the
// path box finds a saved game whatever case its name is typed in.
test("an uploaded name is a DOS name unlike the others in any case, and a load finds it in any case", async (t) => {
    const page = await openGame(t);
    const cases = [[".sav", [], "upload.sav"], ["..sav", [], "upload.sav"], ["sav", [], "sav"], ["CON", [], "CON_"],
                   ["AUX.sav", [], "AUX_.sav"], ["com1.SAV", [], "com1_.SAV"], ["console.sav", [], "console.sav"],
                   ["exist.sav", ["EXIST.SAV"], "exist_2.sav"], ["Игра.sav", ["IGRA.SAV"], "Igra_2.sav"]];
    for (const [name, taken, want] of cases)
        assert.equal(await page.evaluate((n, tk) => BytomanPage.typableName(n, tk), name, taken), want, name);
    await upload(page, join(root, "tests/data/a-game.sav"), "a_game.sav");
    await holdClick(page, LOAD_GAME);
    await typePath(page, "A_GAME.SAV");
    assert.deepEqual(await differences(page, readFileSync(join(root, "tests/data/a-game.png")).toString("base64"), PANEL),
                     SAME, "the load found a_game.sav typed as A_GAME.SAV");
    await holdClick(page, SAVE_GAME);
    await typePath(page, "A_Game.Sav");
    assert.deepEqual(await listed(page), ["a_game.sav"], "the save took the place of the game of that name");
});

test("a click too quick to hold is still seen by a box that polls without pause", async (t) => {
    const page = await openGame(t);
    const newGame = await digest(page, WHOLE);
    await holdClick(page, INTERNET);  // no modem: a message box
    assert.notEqual(await digest(page, WHOLE), newGame);
    const [x, y] = await pagePoint(page, OK_BAR);
    await page.mouse.move(x, y);
    await settled(page);
    await page.mouse.down();
    await page.mouse.up();
    await settled(page);
    assert.equal(await digest(page, WHOLE), newGame, "the box is gone");
});

test("Over Game ends the game on the page, which offers to start again", async (t) => {
    const page = await openGame(t);
    await holdClick(page, OVER_GAME, () => document.body.classList.contains("ended"));
    assert.equal(await page.$eval("#ended-text", (e) => e.textContent), "Игра окончена.");
    // The dialog keeps the keyboard: Tab stays on its button, which shows a
    // ring anyone can see; Esc closes it, a press on the game opens it again.
    const focused = () => page.evaluate(() => document.activeElement.id);
    for (const key of ["Tab", "Tab", "Tab"]) await page.keyboard.press(key);
    assert.equal(await focused(), "again");
    const ringStyle = await page.$eval("#again", (b) => { const s = getComputedStyle(b); return [s.outlineStyle, parseFloat(s.outlineWidth), s.outlineColor]; });
    assert.equal(ringStyle[0], "solid");
    assert.ok(ringStyle[1] >= 2, `the ring is ${ringStyle[1]} px`);
    assert.equal(ringStyle[2], "rgb(255, 255, 85)");
    assert.ok(await page.$eval("footer", (f) => f.inert), "the page behind the dialog is inert");
    await page.keyboard.press("Escape");
    assert.equal(await page.evaluate(() => document.body.classList.contains("ended")), false, "Esc closed it");
    assert.equal(await page.$eval("footer", (f) => f.inert), false);
    await page.mouse.click(...await pagePoint(page, PC));
    assert.equal(await page.evaluate(() => document.body.classList.contains("ended")), true, "a press opened it again");
    await page.click("#again");
    await page.waitForFunction(() => !document.body.classList.contains("ended") && typeof BytomanPage === "object" && BytomanPage.frames > 0);
    assert.deepEqual(await differences(page, golden("main-screen.png"), WHOLE, MAIN_SCREEN_POINTER), SAME);
});

// ---- A phone ----------------------------------------------------------------

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function openPhone(t, query = "") {
    const page = await newPage(t);
    await page.setViewport(PHONE);
    page.errors = [];
    page.on("pageerror", (e) => page.errors.push(String(e)));
    await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
    await firstFrame(page);
    return page;
}

const PIXEL_7 = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// Where no whole factor fits a phone's width, each game column is shown as
// wide as the next (shown by nearest pixels, a 1.689 factor made 199 columns
// 1 pixel wide and 441 2 pixels). A frame of a white column in every eight,
// on black: the light across each one, summed, is its width in device pixels.
test("on a phone every game column is shown as wide as the next, and full screen lies on its side", async (t) => {
    const widths = [], turned = [];
    for (const [name, phone] of [["Pixel 7", PIXEL_7], ["iPhone 12", PHONE]]) {
        const page = await newPage(t);
        await page.setViewport(phone);
        await page.evaluateOnNewDocument(() => {
            window.locks = [];
            if (!screen.orientation) return;
            screen.orientation.lock = async (o) => { locks.push(o); };
            screen.orientation.unlock = () => locks.push("unlocked");
        });
        await page.goto(`http://127.0.0.1:${server.address().port}/`);
        await firstFrame(page);
        const shot = async () => (await page.screenshot({ encoding: "base64" }));
        await page.evaluate(() => {
            const f = new Uint8Array(640 * 480 * 4);
            for (let i = 0; i < 640 * 480; ++i) f.fill(i % 8 === 4 ? 255 : 0, i * 4, i * 4 + 3), (f[i * 4 + 3] = 255);
            const present = BytomanPage.present;
            BytomanPage.present = () => {};  // the game's own frames no more
            present.call(BytomanPage, f.buffer);
        });
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const measured = await page.evaluate(async (png) => {
            const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
            const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
            const g = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
            g.drawImage(bitmap, 0, 0);
            const ratio = devicePixelRatio, r = document.getElementById("screen").getBoundingClientRect();
            const left = r.left * ratio, s = r.width * ratio / 640, y = Math.round((r.top + r.height / 2) * ratio);
            const row = g.getImageData(0, y, bitmap.width, 1).data, columns = [];
            for (let c = 4; c < 640; c += 8) {
                let light = 0;
                for (let x = Math.floor(left + (c - 3) * s); x < Math.ceil(left + (c + 4) * s); ++x) light += row[x * 4] / 255;
                columns.push(light);
            }
            return { s, columns };
        }, await shot());
        const least = Math.min(...measured.columns), most = Math.max(...measured.columns);
        widths.push(`${name}: ${most - least < 0.25 && Math.abs(measured.columns[40] - measured.s) < 0.2 ? "even" :
            `${least.toFixed(2)} to ${most.toFixed(2)} device pixels at ${measured.s.toFixed(3)}`}`);
        // Full screen turns the phone on its side; leaving it lets it turn again.
        await page.click("#full-screen");
        // The lock follows the full screen's promise (none comes where the page does not lock).
        await page.waitForFunction(() => document.fullscreenElement && locks.length > 0, { timeout: 2000 }).catch(() => {});
        await page.evaluate(() => document.exitFullscreen());
        await page.waitForFunction(() => !document.fullscreenElement && locks.length > 1, { timeout: 2000 }).catch(() => {});
        turned.push(`${name}: ${await page.evaluate(() => locks.join(", "))}`);
    }
    assert.deepEqual(widths, ["Pixel 7: even", "iPhone 12: even"]);
    assert.deepEqual(turned, ["Pixel 7: landscape, unlocked", "iPhone 12: landscape, unlocked"]);
});

// A tap: a touch let go at once where it began; then, unless told not to,
// waits for the game to read the pointer again.
async function tap(page, point, until = (n) => BytomanPage.frames > n, settle = true) {
    const before = await page.evaluate(() => BytomanPage.frames);
    await page.touchscreen.tap(...await pagePoint(page, point));
    await page.waitForFunction(until, { timeout: 5000 }, before);
    if (settle) await settled(page);
}

const HARDWARE_PROCESSOR = [330, 60];

// On common laptops the page's texts and controls stand beside the game,
// which then shows at two device pixels a game pixel (below them it fell
// short by a few pixels and showed at one).
test("on a laptop's screen the game shows at the next whole factor", async (t) => {
    const shown = [], page = await openGame(t);
    for (const [width, height, deviceScaleFactor] of [[1536, 864, 1.25], [1280, 720, 1.5], [1920, 969, 1]]) {
        await page.setViewport({ width, height, deviceScaleFactor });
        await page.waitForFunction((w, h) => innerWidth === w && innerHeight === h, {}, width, height);
        await new Promise((r) => setTimeout(r, 100));  // the page fits the game to the new size
        const r = await page.$eval("#screen", (c) => { const b = c.getBoundingClientRect(); return { width: b.width, height: b.height }; });
        shown.push(`${width}x${height}@${deviceScaleFactor}: ${Math.round(r.width * deviceScaleFactor)}x${Math.round(r.height * deviceScaleFactor)}`);
    }
    assert.deepEqual(shown, ["1536x864@1.25: 1280x960", "1280x720@1.5: 1280x960", "1920x969@1: 1280x960"]);
});

// The game keeps its size with the options open, and the header's texts
// fold away where the game would show at a smaller whole factor for them
// (at 1280x1024 they took the height two device pixels a game pixel need).
test("the game keeps its whole factor with the options open, the texts folding away for it", async (t) => {
    const page = await openGame(t), shown = [];
    const size = () => page.$eval("#screen", (c) => { const b = c.getBoundingClientRect(); return `${b.width}x${b.height}`; });
    const fitted = async () => {
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        return size();
    };
    for (const [width, height] of [[1400, 1100], [1024, 768], [800, 600], [1280, 1024]]) {
        await page.setViewport({ width, height });
        await page.waitForFunction((w, h) => innerWidth === w && innerHeight === h, {}, width, height);
        const closed = await fitted();
        await page.$eval("#options", (d) => { d.open = true; });
        const open = await fitted();
        await page.$eval("#options", (d) => { d.open = false; });
        shown.push(`${width}x${height}: ${closed}, options open ${open}`);
    }
    assert.deepEqual(shown, ["1400x1100: 1280x960, options open 1280x960", "1024x768: 640x480, options open 640x480",
                             "800x600: 640x480, options open 640x480", "1280x1024: 1280x960, options open 1280x960"]);
    // Folded, the texts are a button away, shown over the game; a press on the game folds them again.
    assert.equal(await page.$eval("header", (h) => getComputedStyle(h).display), "none");
    await page.click("#how-to-play");
    assert.equal(await page.$eval("header .how", (h) => h.getBoundingClientRect().height > 0), true);
    assert.equal(await page.$eval("#how-to-play", (b) => b.getAttribute("aria-expanded")), "true");
    assert.equal(await size(), "1280x960");
    await page.keyboard.press("Escape");  // a keyboard player folds them again
    assert.deepEqual(await page.evaluate(() => [getComputedStyle(document.querySelector("header")).display,
                                                 document.activeElement.id]), ["none", "how-to-play"]);
    await page.click("#how-to-play");
    // (Held until the game sees it: a press too quick for the game's reading
    // would put the page's hint in the footer, which needs the fold too.)
    await holdClick(page, PC);
    assert.equal(await page.$eval("header", (h) => getComputedStyle(h).display), "none");
    // Where the texts leave the factor as it is, they stay.
    await page.setViewport({ width: 1400, height: 1100 });
    await page.waitForFunction(() => !document.body.classList.contains("folded"));
    assert.equal(await page.$eval("#how-to-play", (b) => b.hidden), true);
});

// A finger hits them: on a phone each control the page shows is 48 pixels
// high (a checkbox 24 by 24), with the options open too, and none lies
// over another.
test("on a phone every control is large enough for a finger and none overlaps another", async (t) => {
    const page = await openPhone(t);
    await page.$eval("#options", (d) => { d.open = true; });
    const faults = await page.evaluate(() => {
        const shown = [...document.querySelectorAll("button, select, summary, input[type=checkbox]")]
            .map((e) => [e, e.getBoundingClientRect()]).filter(([, r]) => r.width > 0 && r.height > 0);
        const name = (e) => e.id || e.textContent.trim().slice(0, 20);
        const found = [];
        for (const [e, r] of shown) {
            const box = e.type === "checkbox";
            if (r.height < (box ? 24 : 48) - 0.5 || (box && r.width < 23.5)) found.push(`${name(e)}: ${r.width}x${r.height}`);
            for (const [o, q] of shown)
                if (o !== e && r.left < q.right - 0.5 && q.left < r.right - 0.5 && r.top < q.bottom - 0.5 && q.top < r.bottom - 0.5)
                    found.push(`${name(e)} over ${name(o)}`);
        }
        return found;
    });
    assert.deepEqual(faults, []);
});

// What the browser paints first is the page as it stays: the texts are in
// it, the lists and the loading words keep their room (layout shift as
// the web measures it: every shift the player did not cause).
test("nothing on the page moves after the first paint, on a desktop or a phone", async (t) => {
    const shifted = [];
    for (const phone of [false, true]) {
        const page = await newPage(t);
        await page.setViewport(phone ? PHONE : { width: 1350, height: 940 });
        if (phone) {
            const cdp = await page.createCDPSession();
            await cdp.send("Emulation.setEmulatedMedia", { features: [{ name: "pointer", value: "coarse" },
                                                                      { name: "any-pointer", value: "coarse" }] });
        }
        await page.evaluateOnNewDocument(() => {
            window.shifts = [];
            new PerformanceObserver((l) => {
                for (const e of l.getEntries())
                    if (!e.hadRecentInput) shifts.push([e.value, e.sources.map((s) => s.node?.id || s.node?.nodeName)]);
            }).observe({ type: "layout-shift", buffered: true });
        });
        await page.goto(`http://127.0.0.1:${server.address().port}/`);
        await firstFrame(page);
        await new Promise((r) => setTimeout(r, 500));
        const shifts = await page.evaluate(() => shifts);
        const total = shifts.reduce((sum, [value]) => sum + value, 0);
        if (total > 0.01) shifted.push(`${phone ? "phone" : "desktop"}: ${total.toFixed(3)} ${JSON.stringify(shifts)}`);
    }
    assert.deepEqual(shifted, []);
});

test("on a phone the game fills the width; a touch shows an offer, and a tap buys it", async (t) => {
    const page = await openPhone(t);
    const width = await page.$eval("#screen", (c) => c.getBoundingClientRect().width);
    assert.ok(Math.abs(width - PHONE.width) < 1, `the game is ${width} px wide`);
    const newGamePanel = await digest(page, PANEL);
    await tap(page, PC);
    // A finger held on the processor: the shop offers the 386, and nothing is bought.
    const touch = await page.touchscreen.touchStart(...await pagePoint(page, HARDWARE_PROCESSOR));
    await settled(page);
    await settled(page);
    assert.deepEqual(await differences(page, golden("hardware-shop.png"), WHOLE, HARDWARE_SHOP_POINTER), SAME);
    await new Promise((r) => setTimeout(r, 700));
    await touch.end();
    await settled(page);
    await settled(page);
    assert.equal(await digest(page, PANEL), newGamePanel, "a touch held and let go buys nothing");
    await tap(page, HARDWARE_PROCESSOR);
    assert.notEqual(await digest(page, PANEL), newGamePanel, "a tap buys the 386");
    assert.deepEqual(page.errors, []);
});

// The field is focused in the very tap that has the game read keys (iOS
// shows its keyboard for a field focused there only), with the comforts the
// tap on Save Game.
const watchFocusInTaps = () => {
    window.focusedInTap = [];
    let inTap = false;
    addEventListener("pointerup", () => { inTap = true; setTimeout(() => { inTap = false; }, 0); }, true);
    document.addEventListener("focusin", (e) => e.target.id === "keys" && focusedInTap.push(inTap));
};
test("on a phone the path box takes the phone's keyboard, and its Enter saves", async (t) => {
    const page = await openPhone(t);
    await page.evaluate(watchFocusInTaps);
    await tap(page, SAVE_GAME);
    assert.notEqual(await page.evaluate(() => document.activeElement.id), "keys", "no keyboard before the field is tapped");
    await tap(page, PATH_FIELD, () => !BytomanPage.pointerShown, false);
    await page.waitForFunction(() => document.activeElement.id === "keys");
    assert.deepEqual(await page.evaluate(() => focusedInTap), [true], "focused in the tap");
    // A phone's keyboard types into the field without key events.
    const typeOnPhone = async (text) => { for (const c of text) await page.keyboard.sendCharacter(c); };
    const backspaceOnPhone = () => page.$eval("#keys", (k) => {
        k.value = "";
        k.dispatchEvent(new InputEvent("input", { inputType: "deleteContentBackward" }));
    });
    await typeOnPhone("PHONEX");
    await backspaceOnPhone();
    await typeOnPhone(".SAV");
    await page.$eval("#keys-form", (f) => f.requestSubmit());
    await waitForListed(page, "PHONE.SAV");
    await page.waitForFunction(() => document.activeElement.id === "screen", { timeout: 5000 });
    // With the comforts the path box reads keys as it opens: the tap on Save Game focuses the field.
    await page.$eval("#option-comforts", (box) => box.click());
    await tap(page, SAVE_GAME, () => BytomanPage.keysWanted, false);
    assert.deepEqual(await page.evaluate(() => [focusedInTap, document.activeElement.id]), [[true, true], "keys"]);
    assert.deepEqual(page.errors, []);
});

// At a fractional device-pixel ratio the canvas's edges sit on whole
// device pixels: around them only the palette's colours, no blend.
for (const ratio of [1.25, 1.5, 1.75]) {
    test(`at ${ratio} device pixels to the pixel the game's edges are crisp`, async (t) => {
        const page = await newPage(t);
        await page.setViewport({ width: 1000, height: 777, deviceScaleFactor: ratio });
        await page.goto(`http://127.0.0.1:${server.address().port}/`);
        await firstFrame(page);
        const shot = (await page.screenshot({ encoding: "base64" }));
        const blended = await page.evaluate(async (png, palette) => {
            const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
            const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
            const g = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
            g.drawImage(bitmap, 0, 0);
            const r = document.getElementById("screen").getBoundingClientRect(), s = devicePixelRatio;
            const [left, top, right, bottom] = [r.left * s, r.top * s, r.right * s, r.bottom * s].map(Math.round);
            const bands = [[left - 2, top, 5, bottom - top], [right - 3, top, 5, bottom - top],
                           [left, top - 2, right - left, 5], [left, bottom - 3, right - left, 5]];
            let count = 0;
            for (const [x, y, w, h] of bands) {
                const d = g.getImageData(x, y, w, h).data;
                for (let i = 0; i < d.length; i += 4) count += !palette.includes((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
            }
            return count;
        }, shot, [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA, 0x555555,
                  0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]);
        assert.equal(blended, 0, "device pixels of a blended colour at the canvas's edges");
    });
}

// The pointer over the canvas, as the browser draws it: "none", or its
// picture as rows of 'B' (black), 'W' (white) and ' ' (clear).
async function cursorPicture(page) {
    return page.evaluate(async () => {
        const cursor = getComputedStyle(document.getElementById("screen")).cursor;
        const url = /url\("([^"]+)"\)/.exec(cursor)?.[1];
        if (!url) return cursor;
        const picture = new Image();  // as the page's policy lets pictures come
        picture.src = url;
        await picture.decode();
        const bitmap = await createImageBitmap(picture);
        const g = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
        g.drawImage(bitmap, 0, 0);
        const d = g.getImageData(0, 0, bitmap.width, bitmap.height).data, rows = [];
        for (let y = 0; y < bitmap.height; ++y) {
            let row = "";
            for (let x = 0; x < bitmap.width; ++x) {
                const i = 4 * (y * bitmap.width + x);
                row += d[i + 3] === 0 ? " " : d[i] === 255 ? "W" : "B";
            }
            rows.push(row);
        }
        return rows;
    });
}

test("the pointer is the game's arrow at the canvas's scale, and none while the game hides it", async (t) => {
    // The arrow's tip, and its widest row, at scale 1.
    const tip = ["B           ", "BB          ", "BWB         ", "BWWB        "];
    const widest = "BWWWWWWBBBBB";
    const scaled = (row, s) => [...row].map((c) => c.repeat(s)).join("");
    const page = await openGame(t);  // 1400x1100: the canvas at twice its size
    const twice = await cursorPicture(page);
    assert.equal(twice.length, 38);
    assert.deepEqual(twice.slice(0, 8).filter((_, y) => y % 2 === 0), tip.map((r) => scaled(r, 2)));
    assert.equal(twice[22], scaled(widest, 2));

    await page.setViewport({ width: 800, height: 700 });  // the canvas at its own size
    await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().width === 640);
    const once = await cursorPicture(page);
    assert.deepEqual([once.length, once.slice(0, 4), once[11]], [19, tip, widest]);
    await page.setViewport({ width: 1400, height: 1100 });
    await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().width === 1280);
    assert.deepEqual(await cursorPicture(page), twice);

    await holdClick(page, SAVE_GAME);
    await holdClick(page, PATH_FIELD, () => !BytomanPage.pointerShown, false);  // the path box reads keys
    assert.equal(await cursorPicture(page), "none");
    await page.keyboard.press("Enter");  // an empty path: the box closes, the pointer comes back
    await settled(page);
    assert.deepEqual(await cursorPicture(page), twice);
});

// ---- Loading ------------------------------------------------------------------

// A page in a context and on an address of its own (no service worker,
// nothing cached), its files held up or refused as `servedWith` does;
// parsed, unless told not to wait for that (then `page.loaded` tells).
async function openLoading(t, serving, parsed = true) {
    const page = await newPage(t);
    const from = await servedWith(t, serving);
    page.loaded = page.goto(`http://127.0.0.1:${from.address().port}/`, { waitUntil: "domcontentloaded" });
    if (parsed) await page.loaded;
    return page;
}
const loadingText = (page) => page.$eval("#loading", (l) => getComputedStyle(l).display === "none" ? "" : l.textContent.trim());

// Half of the WebAssembly come, sent as it is or compressed (a host's
// compressed answer says no length of the file itself: the build wrote it in).
for (const compressed of [false, true])
test(`a slow load shows its progress${compressed ? ", sent compressed" : ""}, and the page takes no upload until the game is there`, async (t) => {
    let release;
    const held = new Promise((r) => { release = r; });
    const page = await openLoading(t, { halfHeld: { "bytoman.wasm": held }, compressed });
    await page.waitForFunction(() => document.body.classList.contains("loading"));
    // Half of its bytes have come: the bar and the text say how much.
    await page.waitForFunction(() => $("loading-bar").value > 0);
    const [percent, bar] = [Number((await loadingText(page)).match(/^Загрузка игры… (\d+)%$/)?.[1]),
                            await page.$eval("#loading-bar", (b) => b.value / b.max)];
    // Half of a compressed stream is more or less than half of the file.
    const most = compressed ? 99 : 50;
    assert.ok(percent >= 1 && percent <= most, `${percent}%`);
    assert.ok(bar > 0 && bar <= most / 100, `the bar at ${bar}`);
    assert.equal(await page.$eval("#upload", (b) => b.disabled), true);
    await (await page.$("#upload-file")).uploadFile(join(root, "tests/data/a-game.sav"));
    await page.waitForFunction(() => $("message").textContent !== "");
    assert.equal(await page.$eval("#message", (m) => m.textContent), "Игра ещё загружается: подождите немного.");
    release();
    await firstFrame(page);
    assert.equal(await loadingText(page), "");
    assert.equal(await page.$eval("#upload", (b) => b.disabled), false);
    assert.deepEqual(await differences(page, golden("main-screen.png"), WHOLE, MAIN_SCREEN_POINTER), SAME);
});

test("a game whose worker is ready before page.js runs waits for page.js, then plays", async (t) => {
    let release;
    const held = new Promise((r) => { release = r; });
    const page = await openLoading(t, { held: { "page.js": held } }, false);
    const worker = await gameWorker(page);
    await waitUntil(() => worker.evaluate(() => Module.heldForPage === true), "the game waits for page.js");
    release();
    await page.loaded;
    await firstFrame(page);
    assert.deepEqual(await differences(page, golden("main-screen.png"), WHOLE, MAIN_SCREEN_POINTER), SAME);
    await holdClick(page, SAVE_GAME);
    await typePath(page, "LATE.SAV");
    await waitForListed(page, "LATE.SAV");
});

for (const [file, said] of [
    ["game_worker.js", /^Игра не загрузилась \(game_worker\.js\)/],
    ["bytoman.wasm", /^Игра не загрузилась \(bytoman\.wasm: 404/],
]) {
    test(`a failed load of ${file} is said on the page`, async (t) => {
        const page = await openLoading(t, { refused: [file] });
        await page.waitForFunction(() => document.body.classList.contains("failed"), { timeout: 10000 });
        assert.match(await loadingText(page), said);
    });
}

// ---- Recordings -----------------------------------------------------------------

// Clicks a control that offers a file, and returns the file's name and bytes.
async function downloadFrom(page, selector) {
    const folder = mkdtempSync(join(work, "download-"));
    await downloadInto(page, folder);
    await page.click(selector);
    return downloaded(folder);
}

test("?record offers the recording, and the ended game's after Start again", async (t) => {
    const page = await openGame(t, "?record");
    assert.equal((await pageTexts(page)).recordings, true);
    await holdClick(page, PC);
    await holdClick(page, BACK);
    const now = await downloadFrom(page, "#recording");
    assert.match(now.name, /^bytoman-\d{8}-\d{6}\.recording$/);
    assert.match(now.bytes.toString(), /^bytoman-recording 1 /);
    await holdClick(page, OVER_GAME, () => document.body.classList.contains("ended"));
    const ended = await page.evaluate(() => BytomanPage.ask("recording"));
    assert.ok(ended.length > now.bytes.length);
    await page.click("#again");
    await page.waitForFunction(() => !document.body.classList.contains("ended") && typeof BytomanPage === "object" && BytomanPage.frames > 0);
    assert.equal(await page.$eval("#last-recording", (b) => b.hidden), false);
    assert.equal((await downloadFrom(page, "#last-recording")).bytes.toString(), ended);
});

// ---- Saved games in the list -----------------------------------------------------

test("a saved game is renamed and deleted in the list, and that lasts", async (t) => {
    const page = await openGame(t);
    await upload(page, join(root, "tests/data/a-game.sav"), "a_game.sav");
    const answers = [];
    page.on("dialog", (d) => {
        const [kind, answer] = answers.shift();
        assert.equal(d.type(), kind);
        if (answer === false) d.dismiss();
        else if (answer === true) d.accept();
        else d.accept(answer);
    });
    answers.push(["prompt", "Моя игра.SAV"]);
    await page.select("#saves", "a_game.sav");
    await page.click("#rename");
    await waitForListed(page, "Moya_igra.SAV");
    assert.match(await page.$eval("#message", (m) => m.textContent), /a_game\.sav теперь называется Moya_igra\.SAV/);
    const reload = async () => {
        await page.reload();
        await firstFrame(page);
        await page.waitForFunction(() => !BytomanPage.stale && $("saves").options.length > 0);
    };
    await reload();
    let names = await listed(page);
    assert.ok(names.includes("Moya_igra.SAV") && !names.includes("a_game.sav"), names.join(", "));
    assert.deepEqual(await download(page, "Moya_igra.SAV"), readFileSync(join(root, "tests/data/a-game.sav")));

    answers.push(["confirm", false]);
    await page.select("#saves", "Moya_igra.SAV");
    await page.click("#delete");
    assert.ok((await listed(page)).includes("Moya_igra.SAV"), "a delete not confirmed keeps the game");
    answers.push(["confirm", true]);
    await page.click("#delete");
    await page.waitForFunction(() => ![...$("saves").options].some((o) => o.value === "Moya_igra.SAV"));
    await reload();
    names = await listed(page);
    assert.ok(!names.includes("Moya_igra.SAV"), names.join(", "));
});

test("a save file dropped on the page is uploaded", async (t) => {
    const page = await openGame(t);
    const game = readFileSync(join(root, "tests/data/a-game.sav")).toString("base64");
    await page.evaluate((base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const files = new DataTransfer();
        files.items.add(new File([bytes], "Сейв с диска.sav"));
        const over = new DragEvent("dragover", { dataTransfer: files, bubbles: true, cancelable: true });
        $("game").dispatchEvent(over);
        if (!over.defaultPrevented) throw new Error("the page takes no drop");
        $("game").dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true, cancelable: true }));
    }, game);
    await waitForListed(page, "Seyv_s_diska.sav");
});

// ---- Options ---------------------------------------------------------------------

// The options are the page's to remember; each test after this one starts
// with none.
test("the page's options are off at first, and remembered once chosen", async (t) => {
    const page = await openGame(t);
    try {
        await chooseOptions(page);
    } finally {
        await page.evaluate(() => localStorage.clear());
    }
});

async function chooseOptions(page) {
    const chosen = () => page.evaluate(() => ({ responsive: $("option-responsive").checked,
                                                comforts: $("option-comforts").checked, size: $("option-size").value,
                                                lang: $("option-lang").value,
                                                width: $("screen").getBoundingClientRect().width }));
    assert.deepEqual(await chosen(), { responsive: false, comforts: false, size: "whole", lang: "ru", width: 1280 });
    assert.equal(await page.$eval("#rules", (b) => b.hidden), true, "no rules' button without the comforts");
    await page.click("#options summary");
    await page.click("#option-responsive");
    await page.click("#option-comforts");
    await page.select("#option-size", "fill");
    await page.reload();
    await firstFrame(page);
    const now = await chosen();
    assert.equal(now.responsive, true);
    assert.equal(now.comforts, true);
    assert.equal(now.size, "fill");
    assert.ok(now.width > 1300, `filling, the game is ${now.width} px wide`);

    // Responsive clicks: a click as quick as a player's, between two of the
    // main screen's readings, opens the shop.
    const mainScreen = await digest(page, WHOLE);
    const [x, y] = await pagePoint(page, PC);
    await page.mouse.move(x, y);
    await settled(page);
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForFunction((d) => BytomanPage.frames > d, { timeout: 5000 }, await page.evaluate(() => BytomanPage.frames));
    await settled(page);
    assert.notEqual(await digest(page, WHOLE), mainScreen, "the quick click opened the hardware shop");

    // A language starts the game again in it.
    await page.click("#options summary");
    await Promise.all([page.waitForNavigation(), page.select("#option-lang", "en")]);
    await firstFrame(page);
    assert.equal((await pageTexts(page)).lang, "en");
    await page.select("#option-size", "whole");
    const english = readFileSync(join(root, "docs/screens/en/main-screen.png")).toString("base64");
    assert.deepEqual(await differences(page, english, WHOLE, MAIN_SCREEN_POINTER), SAME);
}

// ---- Offline -----------------------------------------------------------------------

test("once seen, the page plays with no connection", async (t) => {
    const page = await openGame(t);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    await page.setOfflineMode(true);
    t.after(() => page.setOfflineMode(false));
    await page.reload();
    await firstFrame(page);
    assert.deepEqual(await differences(page, golden("main-screen.png"), WHOLE, MAIN_SCREEN_POINTER), SAME);
    assert.equal(await page.evaluate(() => $("manifest") === null && document.querySelector("link[rel=manifest]").href
        .endsWith("/manifest.webmanifest")), true);
});

// The site as a host should send it: the page's policy (its meta tag's,
// and that no other site frames it), nosniff, asked again each time; and
// under that policy the game plays with nothing refused: the runtime, the
// arrow's picture, a steered pointer, the saved games.
test("the page is served with its policy and plays under it with nothing refused", async (t) => {
    const page = await openGame(t, "?comforts", () => {
        window.refused = [];
        document.addEventListener("securitypolicyviolation", (e) => refused.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    const response = await fetch(`http://127.0.0.1:${server.address().port}/`);
    const policy = response.headers.get("content-security-policy");
    assert.match(policy, /^default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'sha256-[^']+'; .*frame-ancestors 'none'$/);
    assert.equal(policy, `${await page.$eval("meta[http-equiv=Content-Security-Policy]", (m) => m.content)}; frame-ancestors 'none'`);
    assert.equal(response.headers.get("x-content-type-options"), "nosniff");
    assert.equal(response.headers.get("cache-control"), "no-cache");
    const again = await fetch(`http://127.0.0.1:${server.address().port}/`, { headers: { "If-None-Match": response.headers.get("etag") } });
    assert.equal(again.status, 304, "nothing changed: not sent again");
    await page.keyboard.press("ArrowRight");  // the game's arrow, as a picture over the canvas
    await holdClick(page, SAVE_GAME);
    await page.keyboard.type("POLICY.SAV");  // the comforts' path box takes keys at once
    await page.keyboard.press("Enter");
    await waitForListed(page, "POLICY.SAV");
    assert.deepEqual(await page.evaluate(() => refused), []);
    // The game's worker runs under its script's policy: no string made code, no script from elsewhere.
    const worker = await gameWorker(page);
    const blocked = await worker.evaluate(async (elsewhere) => {
        self.stringRan = false;
        try {
            setTimeout("self.stringRan = true", 0);
        } catch {}
        await new Promise((r) => setTimeout(r, 100));
        let foreign = "refused";
        try {
            importScripts(elsewhere);
            foreign = "loaded";
        } catch {}
        return { stringRan: self.stringRan, foreign };
    }, `http://localhost:${server.address().port}/texts.js`);
    assert.deepEqual(blocked, { stringRan: false, foreign: "refused" });
    // Every answer says nosniff and a policy, an error's too; only GET and HEAD are answered.
    const base = `http://127.0.0.1:${server.address().port}`;
    for (const [method, path, status] of [["GET", "/nothing.here", 404], ["GET", "/%E0%A4%A", 400],
                                          ["POST", "/", 405], ["PUT", "/page.js", 405], ["DELETE", "/page.js", 405]]) {
        const r = await fetch(base + path, { method });
        assert.equal(r.status, status, `${method} ${path}`);
        assert.equal(r.headers.get("x-content-type-options"), "nosniff", `${method} ${path}`);
        assert.ok(r.headers.get("content-security-policy"), `${method} ${path}: a policy`);
    }
    assert.deepEqual(page.errors, []);
});

// The page asks for the scripts and the WebAssembly by their contents (the
// first 16 hex digits of their SHA-256), and such an address is kept a
// year; any other, the page itself included, is asked again.
test("the game's files are asked for by their contents and kept a year", async () => {
    const address = `http://127.0.0.1:${server.address().port}/`;
    const stamps = new Map();
    for (const [, name, v] of readFileSync(join(site, "index.html"), "utf8").matchAll(/["']([\w.]+)\?v=([0-9a-f]+)["']/g))
        stamps.set(name, v);
    assert.deepEqual([...stamps.keys()].sort(), ["bytoman.wasm", "game_worker.js", "page.js", "texts.js"]);
    for (const [name, v] of stamps) {
        assert.equal(v, createHash("sha256").update(readFileSync(join(site, name))).digest("hex").slice(0, 16), name);
        const cache = async (query) => (await fetch(address + name + query)).headers.get("cache-control");
        assert.equal(await cache(`?v=${v}`), "public, max-age=31536000, immutable", name);
        assert.equal(await cache(""), "no-cache", `${name} by its name alone`);
        assert.equal(await cache("?v=0123456789abcdef"), "no-cache", `${name} by another version's stamp`);
    }
    assert.equal((await fetch(address)).headers.get("cache-control"), "no-cache");
});

// An install shows the game's screens: each of the manifest's screenshots is
// served, a PNG of the size it says, and kept for play with no connection.
test("the manifest's screenshots are the game's screens, at the size it says", async () => {
    const address = `http://127.0.0.1:${server.address().port}/`;
    const manifest = await (await fetch(address + "manifest.webmanifest")).json();
    const kept = Object.keys(JSON.parse(readFileSync(join(site, "sw.js"), "utf8").match(/const FILES = ({[^}]*});/)[1]));
    const shots = [];
    for (const { src, sizes, type } of manifest.screenshots) {
        const bytes = Buffer.from(await (await fetch(address + src)).arrayBuffer());
        shots.push(`${src} ${type} ${sizes}: ${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}, ${kept.includes(src) ? "kept" : "not kept"}`);
    }
    assert.deepEqual(shots, ["screenshot-main.png image/png 640x480: 640x480, kept",
                             "screenshot-shop.png image/png 640x480: 640x480, kept"]);
    assert.deepEqual(readFileSync(join(site, "screenshot-main.png")), readFileSync(join(root, "docs/screens/main-screen.png")));
});

// The site kept a version at a time: a new one takes over only once all of
// it has come, each file as its build made it; one that fails half way
// leaves the version before whole, and a whole one drops it.
test("the service worker keeps each version of the site whole, and switches only to a whole one", async (t) => {
    const dir = mkdtempSync(join(work, "versions-"));
    cpSync(site, dir, { recursive: true });
    const own = await serve(dir);
    t.after(() => own.close());
    const names = Object.keys(JSON.parse(readFileSync(join(dir, "sw.js"), "utf8").match(/const FILES = ({[^}]*});/)[1]));
    const stamped = JSON.parse(readFileSync(join(dir, "sw.js"), "utf8").match(/const STAMPED = (\[[^\]]*\]);/)[1]);
    const newVersion = () => {
        const made = spawnSync("node", [join(root, "web/site_list.mjs"), join(root, "web/sw.js"), dir, join(dir, "sw.js"),
                                        ...names.map((n) => (stamped.includes(n) ? `${n}?v` : n))]);
        assert.equal(made.status, 0, String(made.stderr));
    };
    const page = await newPage(t);
    await page.goto(`http://127.0.0.1:${own.address().port}/`);
    await firstFrame(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    const kept = () => page.evaluate(async () => {
        const all = {};
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            all[name] = { files: (await cache.keys()).length, page: await (await cache.match("page.js")).text() };
        }
        return all;
    });
    // An update's worker has installed, or failed to.
    const update = () => page.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        await r.update().catch(() => {});
        for (let i = 0; i < 100 && (r.installing || r.waiting); ++i) await new Promise((d) => setTimeout(d, 50));
    });
    const first = await kept();
    assert.deepEqual(Object.values(first).map((c) => c.files), [names.length + 1], "every file, and the page as ./");

    appendFileSync(join(dir, "page.js"), "\n// the next version\n");
    newVersion();
    renameSync(join(dir, "page.js"), join(dir, "gone.js"));  // the connection drops before the new file
    await update();
    assert.deepEqual(await kept(), first, "a version that did not all come changed nothing");

    renameSync(join(dir, "gone.js"), join(dir, "page.js"));
    await update();
    await page.waitForFunction((before) => caches.keys().then((k) => k.length === 1 && k[0] !== before),
                               { timeout: 10000 }, Object.keys(first)[0]);
    const second = Object.values(await kept());
    assert.equal(second.length, 1, "the old version is dropped");
    assert.ok(second[0].page.endsWith("// the next version\n"), "the new version's files");

    // The page running says so, and its control loads the new version.
    await page.waitForFunction(() => !document.getElementById("new-version").hidden, { timeout: 10000 });
    assert.equal(await page.$eval("#message", (m) => m.textContent), "Готова новая версия Байтомана.");
    await Promise.all([page.waitForNavigation(), page.click("#new-version")]);
    await firstFrame(page);
    assert.equal(await page.$eval("#new-version", (b) => b.hidden), true);
    const pageScript = await page.$eval("script[src^='page.js']", (s) => s.src);
    assert.ok((await (await fetch(pageScript)).text()).endsWith("// the next version\n"), "the new page.js runs");
});

// A first visit fetches each file once: the service worker keeps the ones
// the page fetched from the browser's cache (it fetched all eleven again).
test("a first visit fetches no file twice", async (t) => {
    const fetched = [];
    const front = await servedWith(t, { fetched });
    const page = await newPage(t);
    await page.goto(`http://127.0.0.1:${front.address().port}/`);
    await firstFrame(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    const names = fetched.map((address) => address.split("?")[0]);
    assert.deepEqual(names.filter((n, i) => names.indexOf(n) !== i), [], fetched.join(", "));
    assert.ok(names.includes("/bytoman.wasm") && names.includes("/icon-512.png"), fetched.join(", "));
});

describe("the browser build", { concurrency: AT_ONCE }, () => {
    for (const [name, fn] of tests) nodeTest(name, fn);
});
