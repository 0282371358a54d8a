// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build in a real browser: Debian's chromium, headless, driven
// through the DevTools protocol, on the site served from 127.0.0.1. The
// clicks are held until the screen reacts, as a player holds them.
//   node --test tests/web/browser_test.mjs
// BYTOMAN_SITE (the built site), BYTOMAN_DESKTOP (the desktop program) and
// CHROMIUM may point elsewhere than the defaults.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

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
const PATH_FIELD = [319, 65];
const MODEM = [319, 160], BACK = [319, 200];  // in the hardware shop
// The status panel on the left, below the title bar.
const PANEL = { x: 0, y: 24, w: 170, h: 456 };

let server, browser, work;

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

// A page of the game for one test, closed after it whatever happened;
// `before` runs in the page before any script of it.
async function openGame(t, query = "", before = null) {
    const page = await browser.newPage();
    t.after(() => page.close());
    if (before) await page.evaluateOnNewDocument(before);
    await page.setViewport({ width: 1400, height: 1100 });
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    page.errors = errors;
    await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
    await firstFrame(page);
    return page;
}

async function firstFrame(page) {
    await page.waitForFunction(() => BytomanPage.frames > 0, { timeout: 10000 });
    await settled(page);
}

// Waits until the game has read the pointer since now and done what that
// reading asked: it is asleep again, in a wait or a poll that sleeps (or
// it has ended).
async function settled(page) {
    const seen = await page.evaluate(() => BytomanPage.readings);
    await page.waitForFunction((n) => BytomanPage.over || (BytomanPage.readings > n && BytomanPage.sleeper !== null),
                               { timeout: 10000, polling: 20 }, seen);
}

async function pagePoint(page, [x, y]) {
    const r = await page.evaluate(() => {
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
        const got = document.getElementById("screen").getContext("2d").getImageData(r.x, r.y, r.w, r.h).data;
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
        const d = document.getElementById("screen").getContext("2d").getImageData(r.x, r.y, r.w, r.h).data;
        const sum = new Uint8Array(await crypto.subtle.digest("SHA-256", d));
        return Array.from(sum, (b) => b.toString(16).padStart(2, "0")).join("");
    }, r);
}

async function download(page, name) {
    const folder = mkdtempSync(join(work, "download-"));
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
    await page.select("#saves", name);
    await page.click("#download");
    const file = join(folder, name);
    for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
    return readFileSync(file);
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

test("?lang=en shows the game in English", async (t) => {
    const page = await openGame(t, "?lang=en");
    const english = readFileSync(join(root, "docs/screens/en/main-screen.png")).toString("base64");
    assert.deepEqual(await differences(page, english, WHOLE, MAIN_SCREEN_POINTER), SAME);
});

test("a game saved in the path box outlives a reload, and downloads as the desktop writes it", async (t) => {
    const page = await openGame(t, "?record");
    const newGamePanel = await digest(page, PANEL);
    await holdClick(page, PC);
    await holdClick(page, MODEM);
    await holdClick(page, BACK);
    await holdClick(page, SAVE_GAME);
    await typePath(page, "WEB.SAV");
    const recording = await page.evaluate(() => UTF8ToString(_bytoman_recording()));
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
    assert.deepEqual(await page.evaluate(() => ["/ROOT.SAV", "/UP.SAV", "/tmp/T.SAV", "/X.SAV"]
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
test("two tabs keep each other's saves", async (t) => {
    const first = await openGame(t), second = await openGame(t);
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
    await holdClick(page, PC);
    await holdClick(page, MODEM);
    await holdClick(page, BACK);
    await holdClick(page, SAVE_GAME);
    await typePath(page, "LEAVE.SAV");
    await reload();
    assert.deepEqual(asked, ["beforeunload"], "a saved game is not asked about");
});

// Where the browser keeps no files the game still starts, says so, and a
// save says it was not saved.
for (const [what, before] of [
    ["no IndexedDB", () => Object.defineProperty(window, "indexedDB", { value: undefined })],
    ["site data blocked", () => { indexedDB.open = () => { throw new DOMException("blocked", "SecurityError"); }; }],
]) {
    test(`with ${what} the game starts, and a save says it was not saved`, async (t) => {
        const page = await openGame(t, "", before);
        assert.match(await page.$eval("#message", (m) => m.textContent), /keeps no files for this page/);
        const box = { x: 170, y: 20, w: 303, h: 81 };
        const mainScreen = await digest(page, box);
        await holdClick(page, SAVE_GAME);
        await typePath(page, "LOST.SAV");
        assert.notEqual(await digest(page, box), mainScreen, "the box says the game was not saved");
        assert.match(await page.$eval("#message", (m) => m.textContent), /keeps no files for this page/);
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
        assert.match(await message(), /is no saved game of Bytoman: nothing was uploaded/);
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
    assert.match(await message(), /Uploaded as Igra_2\.sav/);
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
    assert.equal(await page.$eval("#ended-text", (e) => e.textContent), "The game has ended.");
    await page.click("#again");
    await page.waitForFunction(() => !document.body.classList.contains("ended") && BytomanPage.frames > 0);
    assert.deepEqual(await differences(page, golden("main-screen.png"), WHOLE, MAIN_SCREEN_POINTER), SAME);
});
