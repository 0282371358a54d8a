// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: its canvas, the mouse and keys it passes on,
// the sleeps the game's waits become, and the saved games kept in the
// browser's IndexedDB under /saves.
"use strict";

const SAVES = "/saves";
const WIDTH = 640, HEIGHT = 480;

const $ = (id) => document.getElementById(id);

// How an uploaded file's Russian name is written in the path box's letters.
const RUSSIAN_IN_LATIN = {
    "а": "a", "б": "b", "в": "v", "г": "g", "д": "d", "е": "e", "ё": "e", "ж": "zh", "з": "z", "и": "i",
    "й": "y", "к": "k", "л": "l", "м": "m", "н": "n", "о": "o", "п": "p", "р": "r", "с": "s", "т": "t",
    "у": "u", "ф": "f", "х": "kh", "ц": "ts", "ч": "ch", "ш": "sh", "щ": "shch", "ъ": "", "ы": "y", "ь": "",
    "э": "e", "ю": "yu", "я": "ya",
};

const BytomanPage = {
    canvas: null,
    context: null,
    image: null,
    arrow: null,
    pointerShown: false,
    frames: 0,  // frames presented so far
    readings: 0,  // readings of the pointer the game took
    scale: 1,
    events: [],
    sleeper: null,  // {wake, untilInput, timer}
    storageLasts: true,
    over: false,  // the game has ended
    saving: Promise.resolve(),
    stale: false,  // other tabs saved games not taken in yet
    unsaved: false,  // the game differs from the one last saved, loaded or begun
    tabs: null,  // a BroadcastChannel to the game's other tabs

    // ---- What the game's backend calls -------------------------------------
    open(arrowRows) {
        this.canvas = $("screen");
        this.context = this.canvas.getContext("2d", { alpha: false });
        if (!this.context) return false;
        this.image = this.context.createImageData(WIDTH, HEIGHT);
        this.arrow = arrowRows.split("\n");
        this.fit();
        return true;
    },
    present(rgba) {
        this.image.data.set(rgba);
        this.context.putImageData(this.image, 0, 0);
        ++this.frames;
        if (!this.firstFrameAt) {
            this.firstFrameAt = performance.now();
            document.body.dataset.firstFrameMs = Math.round(this.firstFrameAt);
        }
    },
    pointerVisible(visible) {
        this.pointerShown = visible;
        this.showPointer();
    },
    takeEvent() {
        return this.events.shift() || null;
    },
    sleep(ms, untilInput, wake) {
        const sleeper = { wake, untilInput, timer: 0 };
        sleeper.timer = setTimeout(() => this.wakeUp(sleeper), ms);
        this.sleeper = sleeper;
    },
    ended(code) {
        this.over = true;  // nothing reads input any more
        document.body.classList.add("ended");
        $("ended-text").textContent = code === 0 ? "The game has ended." : "The game ended with an error.";
        $("again").focus();
    },
    wantsRecording() {
        return new URLSearchParams(location.search).has("record");
    },
    // ?lang=en: the game's texts in English.
    wantsEnglish() {
        return new URLSearchParams(location.search).get("lang") === "en";
    },
    // Copies one saved game to IndexedDB, that file alone, so that what
    // other tabs saved stays; tells them; `done(ok)` when it is kept. Where
    // the browser keeps nothing, no save is kept and none is said to be.
    persist(path, done) {
        this.inTurn((next) => {
            const over = (ok, error) => {
                if (error) this.say("The browser did not keep the saved game: " + error);
                if (ok) this.tabs?.postMessage(path);
                this.listSaves();
                done(ok);
                next();
            };
            if (!this.storageLasts) return over(false);
            IDBFS.getDB(SAVES, (error, db) => {
                if (error) return over(false, error);
                IDBFS.loadLocalEntry(path, (error, entry) => {
                    if (error) return over(false, error);
                    const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
                    transaction.oncomplete = () => over(true);
                    transaction.onabort = () => over(false, transaction.error);
                    IDBFS.storeRemoteEntry(transaction.objectStore(IDBFS.DB_STORE_NAME), path, entry, () => {});
                });
            });
        });
    },
    // Takes in the saved games other tabs kept since; `done()` after.
    refresh(done = () => {}) {
        this.stale = true;
        this.inTurn((next) => {
            const over = () => {
                this.stale = false;
                this.listSaves();
                done();
                next();
            };
            if (!this.storageLasts) return over();
            FS.syncfs(true, over);
        });
    },
    // Before the game opens a file: waits for what other tabs saved, if
    // anything is still being taken in.
    whenFresh(wake) {
        this.saving.then(wake);
    },
    // One exchange with IndexedDB at a time.
    inTurn(step) {
        this.saving = this.saving.then(() => new Promise((resolve) => step(resolve)));
    },

    // ---- Input --------------------------------------------------------------
    wakeUp(sleeper) {
        if (this.sleeper !== sleeper) return;
        clearTimeout(sleeper.timer);
        this.sleeper = null;
        sleeper.wake();
    },
    push(event) {
        if (this.over) return;
        this.events.push(event);
        if (this.sleeper && this.sleeper.untilInput) this.wakeUp(this.sleeper);
    },
    // The surface pixel under a mouse event.
    surfacePoint(e) {
        const r = $("screen").getBoundingClientRect();
        const clamp = (v, n) => Math.min(n - 1, Math.max(0, Math.floor(v)));
        return [clamp((e.clientX - r.left) * WIDTH / r.width, WIDTH),
                clamp((e.clientY - r.top) * HEIGHT / r.height, HEIGHT)];
    },
    // Where the pointer is and which buttons are down: bit 0 left, bit 1
    // right, bit 2 middle, as the game reads them (and as the browser has them).
    pointer(e) {
        this.push(["pointer", ...this.surfacePoint(e), e.buttons & 7]);
    },
    listenToPointer() {
        const c = $("screen");
        c.addEventListener("pointermove", (e) => this.pointer(e));
        c.addEventListener("pointerdown", (e) => {
            // A press on the game takes the keyboard for it from the page's controls.
            c.focus({ preventScroll: true });
            c.setPointerCapture(e.pointerId);
            this.pointer(e);
            e.preventDefault();
        });
        c.addEventListener("pointerup", (e) => this.pointer(e));
        c.addEventListener("pointercancel", (e) => this.push(["pointer", ...this.surfacePoint(e), 0]));
        c.addEventListener("contextmenu", (e) => e.preventDefault());
    },
    listenToKeys() {
        window.addEventListener("keydown", (e) => {
            if (e.ctrlKey || e.metaKey || e.altKey || e.target.closest("input, select, button, a")) return;
            if (e.key === "Enter") this.push(["keyCode", 13]);
            else if (e.key === "Backspace") this.push(["keyCode", 8]);
            else if ([...e.key].length === 1) this.push(["character", e.key.codePointAt(0)]);
            else return;
            e.preventDefault();
        });
    },

    // ---- The canvas on the page -------------------------------------------
    // The largest whole scale, in the screen's own pixels, that fits the
    // space left for the game; below 640x480, as much as fits.
    fit() {
        const area = $("game");
        const ratio = window.devicePixelRatio || 1;
        const w = area.clientWidth, h = area.clientHeight;
        const whole = Math.floor(Math.min(w * ratio / WIDTH, h * ratio / HEIGHT));
        const cssScale = whole >= 1 ? whole / ratio : Math.min(w / WIDTH, h / HEIGHT);
        this.canvas.style.width = WIDTH * cssScale + "px";
        this.canvas.style.height = HEIGHT * cssScale + "px";
        this.scale = Math.max(1, Math.round(cssScale));
        this.showPointer();
    },
    // The game's own arrow at the scale it is shown, or none.
    showPointer() {
        if (!this.canvas) return;
        if (!this.pointerShown) {
            this.canvas.style.cursor = "none";
            return;
        }
        const s = Math.min(this.scale, 6), rows = this.arrow;
        const picture = document.createElement("canvas");
        picture.width = rows[0].length * s;
        picture.height = rows.length * s;
        const g = picture.getContext("2d");
        rows.forEach((row, y) => [...row].forEach((c, x) => {
            if (c === " ") return;
            g.fillStyle = c === "W" ? "#fff" : "#000";
            g.fillRect(x * s, y * s, s, s);
        }));
        this.canvas.style.cursor = `url(${picture.toDataURL()}) 0 0, default`;
    },
    fullScreen() {
        if (document.fullscreenElement) document.exitFullscreen();
        else $("game").requestFullscreen().catch(() => this.say("This browser gave no full screen."));
    },

    // ---- Saved games between the browser and the desktop -------------------
    say(text) {
        $("message").textContent = text;
    },
    saveNames() {
        let names = [];
        try {
            names = FS.readdir(SAVES).filter((n) => FS.isFile(FS.stat(SAVES + "/" + n).mode));
        } catch (e) { /* no folder yet */ }
        return names.sort();
    },
    listSaves() {
        const list = $("saves"), chosen = list.value, names = this.saveNames();
        list.replaceChildren(...names.map((n) => new Option(n, n, false, n === chosen)));
        if (!names.length) list.add(new Option("none yet", ""));
        list.disabled = $("download").disabled = !names.length;
    },
    download() {
        const name = $("saves").value;
        if (!name) return;
        const bytes = FS.readFile(SAVES + "/" + name);
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    },
    // A file's own name made safe to keep and to type in the path box:
    // Russian letters in Latin ones, then Latin letters, digits, '.' and '_'
    // only (what the path box takes), not hidden, short enough to be seen
    // whole there with its extension kept, and no name a saved game has.
    safeName(name) {
        const latin = [...name.split(/[\\/]/).pop()].map((c) => {
            const lower = c.toLowerCase(), l = RUSSIAN_IN_LATIN[lower];
            if (l === undefined) return c;
            return c === lower || !l ? l : l[0].toUpperCase() + l.slice(1);
        }).join("");
        const safe = latin.replace(/[^A-Za-z0-9._]/g, "_").replace(/^\.+/, "") || "upload.sav";
        const dot = safe.lastIndexOf(".");
        const stem = dot > 0 ? safe.slice(0, dot) : safe, extension = dot > 0 ? safe.slice(dot) : "";
        const room = Module._bytoman_path_field_chars(), taken = new Set(this.saveNames());
        for (let n = 1; ; ++n) {
            const suffix = (n === 1 ? "" : "_" + n) + extension.slice(0, 8);
            const candidate = stem.slice(0, Math.max(1, room - suffix.length)) + suffix;
            if (!taken.has(candidate)) return candidate;
        }
    },
    // Whether the bytes are a saved game, by the game's own reader.
    isSavedGame(bytes) {
        const at = Module._malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, at);
        const ok = Module._bytoman_is_saved_game(at, bytes.length) !== 0;
        Module._free(at);
        return ok;
    },
    async upload(file) {
        if (file.size > Module._bytoman_largest_save()) {
            this.say(`${file.name} is too large to be a saved game: nothing was uploaded.`);
            return;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        if (!this.isSavedGame(bytes)) {
            this.say(`${file.name} is no saved game of Bytoman: nothing was uploaded.`);
            return;
        }
        const name = this.safeName(file.name);
        FS.writeFile(SAVES + "/" + name, bytes);
        // A failure to keep it has been said already.
        this.persist(SAVES + "/" + name,
                     (ok) => ok && this.say(`Uploaded as ${name}: type that name in the game's path box to load it.`));
    },
    listenToControls() {
        const button = (id, act) => $(id).addEventListener("click", (e) => { e.currentTarget.blur(); act(); });
        button("full-screen", () => this.fullScreen());
        button("download", () => this.download());
        button("upload", () => $("upload-file").click());
        button("again", () => location.reload());
        $("upload-file").addEventListener("change", (e) => {
            const file = e.target.files[0];
            e.target.value = "";
            if (file) this.upload(file);
        });
        new ResizeObserver(() => this.canvas && this.fit()).observe($("game"));
        // Leaving the page ends the game: the browser asks first when it is not saved.
        window.addEventListener("beforeunload", (e) => {
            if (!this.unsaved || this.over) return;
            e.preventDefault();
            e.returnValue = "";
        });
    },

    // Mounts the saved games and waits for them before the game starts.
    // Where the browser keeps no files (no IndexedDB, or site data blocked)
    // the game starts all the same, and says a save is no save.
    mountSaves() {
        FS.mkdir(SAVES);
        const noStorage = () => {
            this.storageLasts = false;
            this.say("This browser keeps no files for this page: the game cannot be saved here (a save says "
                     + "it was not saved), and an upload lasts only until the page is closed.");
        };
        if (typeof indexedDB === "undefined" || !indexedDB) return noStorage();
        FS.mount(IDBFS, {}, SAVES);
        addRunDependency("saves");
        FS.syncfs(true, (error) => {
            if (error) noStorage();
            else this.listenToOtherTabs();
            this.listSaves();
            removeRunDependency("saves");
        });
        // Asks the browser not to clear the saved games when it runs short of room.
        navigator.storage?.persist?.().catch(() => {});
    },
    // Another tab of the game saved: take its file in, so that this tab's
    // list and loads see it.
    listenToOtherTabs() {
        if (typeof BroadcastChannel === "undefined") return;
        this.tabs = new BroadcastChannel("bytoman-saves");
        this.tabs.onmessage = () => this.refresh();
        document.addEventListener("visibilitychange", () => document.hidden || this.refresh());
    },
};

var Module = {
    preRun: [() => BytomanPage.mountSaves()],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => {
        document.body.classList.add("ended");
        $("ended-text").textContent = "The game stopped with an error.";
    },
};

BytomanPage.listenToPointer();
BytomanPage.listenToKeys();
BytomanPage.listenToControls();
