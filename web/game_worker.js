// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a worker of its own, so that it starts and plays off the
// page's thread: a phone's page answers while it does.
// The page (page.js) shows what the game draws, sends it the player's
// input and its options, and asks it for the saved games, which live here,
// in the browser's IndexedDB under /saves. Each message is an object with
// a `kind`; the page's to the game are answered by `heard` below, the
// game's to the page by page.js's `heard`.
"use strict";

const SAVES = "/saves";

// What the page is told; `moved`: buffers handed over rather than copied.
const tell = (kind, what = {}, moved = []) => postMessage({ kind, ...what }, moved);

// The game's runtime (emscripten's bytoman.js, which the build puts at the
// end of this file: no second script to wait for), told how to get its WebAssembly:
// the page fetches and compiles it from its first moment, and sends it
// here compiled. The game starts once the page has sent its options.
var Module = {
    heldForPage: false,  // the runtime waits for the page's options
    instantiateWasm(imports, receive) {
        this.compiled.then((module) => WebAssembly.instantiate(module, imports).then((i) => receive(i, module)))
            .catch((error) => tell("failed", { what: error.message || String(error) }));
        return {};
    },
    // The saved games are mounted before the game starts, once the page's
    // options have come (the runtime waits for them till then).
    preRun: [() => {
        if (BytomanWorker.options) BytomanWorker.mountSaves();
        else {
            Module.heldForPage = true;
            addRunDependency("page");
        }
    }],
    onRuntimeInitialized: () => BytomanWorker.started(),
    // The game's runtime stopped on a fault.
    onAbort: () => tell("aborted"),
};
Module.compiled = new Promise((compiled) => { Module.takeCompiled = compiled; });

// What the game's backend calls (its EM_JS), and the saved games.
const BytomanWorker = {
    options: null,  // the page's: {lang, responsive, comforts, speaking, recording}
    events: [],
    keyNames: [],  // the browser's names of the keys, in the order of the game's bindings
    taken: 0,  // events the game has taken
    readings: 0,  // readings of the pointer the game took
    told: { readings: -1, taken: -1 },  // as last told to the page
    sleeper: null,  // {wake, untilInput, timer}
    ready: false,  // the game's runtime runs: its files can be used
    storageLasts: true,
    saving: Promise.resolve(),
    stale: false,  // other tabs saved games not taken in yet
    keeping: new Set(),  // the saved games this tab is putting in IndexedDB, by path
    toldWhileKeeping: new Set(),  // of those, the ones another tab kept too: taken in once kept here
    tabs: null,  // a BroadcastChannel to the game's other tabs

    // ---- What the game's backend calls -------------------------------------
    open(arrowRows) {
        tell("open", { arrow: arrowRows });
        return true;
    },
    present(rgba) {
        const pixels = rgba.slice().buffer;
        tell("frame", { pixels }, [pixels]);
    },
    pointerVisible(visible) {
        tell("pointerVisible", { visible });
    },
    pointerAt(x, y) {
        tell("pointerAt", { x, y });
    },
    readingKeys(on) {
        tell("readingKeys", { on });
    },
    clickUnseen() {
        tell("clickUnseen", {});
    },
    typingPlaces(places) {
        tell("typingPlaces", { places });
    },
    takeEvent() {
        const e = this.events.shift();
        if (!e) return null;
        ++this.taken;
        return e;
    },
    // Going to sleep, the game tells the page how far it has got when that
    // changed: the page's tests wait on it.
    sleep(ms, untilInput, wake) {
        if (this.readings !== this.told.readings || this.taken !== this.told.taken) {
            this.told = { readings: this.readings, taken: this.taken };
            tell("asleep", this.told);
        }
        const sleeper = { wake, untilInput, timer: 0 };
        sleeper.timer = setTimeout(() => this.wakeUp(sleeper), ms);
        this.sleeper = sleeper;
    },
    wakeUp(sleeper) {
        if (this.sleeper !== sleeper) return;
        clearTimeout(sleeper.timer);
        this.sleeper = null;
        sleeper.wake();
    },
    ended(code) {
        tell("ended", { code });
    },
    setUnsaved(unsaved) {
        tell("unsaved", { unsaved });
    },
    said(words, opened, cuts) {
        tell("said", { words, opened, cuts });
    },
    wantsRecording() {
        return this.options.recording;
    },
    language() {
        return this.options.lang;
    },
    wantsResponsive() {
        return this.options.responsive;
    },
    wantsComforts() {
        return this.options.comforts;
    },
    wantsSpeaking() {
        return this.options.speaking;
    },
    // Copies one saved game to IndexedDB, that file alone, so that what
    // other tabs saved stays; tells them; `done(ok)` when it is kept. Where
    // the browser keeps nothing, no save is kept and none is said to be.
    // `onlyNew`: not over a file of that name another tab kept meanwhile
    // (`done("taken")` then, and the other tab's file is taken in).
    persist(path, done, onlyNew = false) {
        this.keeping.add(path);
        const over = (ok) => {
            this.keeping.delete(path);
            // Which of two tabs' files came last is known only now (the other
            // tab's word may come before this tab's own is committed).
            if (this.toldWhileKeeping.delete(path) && ok !== "taken") this.refresh(path);
            if (ok !== "taken") return done(ok);
            try {
                FS.unlink(path);
            } catch { /* gone already */ }
            this.refresh(path);
            done(ok);
        };
        this.storeEntry(path, (store, path, finish) => {
            const put = () => IDBFS.loadLocalEntry(path, (error, entry) => {
                if (error) return finish(error);
                IDBFS.storeRemoteEntry(store, path, entry, () => {});
            });
            if (!onlyNew) return put();
            store.count(path).onsuccess = (e) => (e.target.result ? finish("taken") : put());
        }, over);
    },
    // Takes one saved game out of IndexedDB, and then out of the folder.
    forget(path, done) {
        const unlink = () => {
            try {
                FS.unlink(path);
            } catch { /* gone already */ }
        };
        if (!this.storageLasts) {
            unlink();
            this.listSaves();
            return done(true);
        }
        this.storeEntry(path, (store, path) => IDBFS.removeRemoteEntry(store, path, () => {}), done, unlink);
    },
    // One change to the stored saved games, in turn with the others: `change`
    // works in a transaction (and may `fail`); once it is committed,
    // `committed()`, and then `done(ok)`.
    storeEntry(path, change, done, committed = () => {}) {
        this.inTurn((next) => {
            const over = (ok, error) => {
                if (error === "taken") ok = "taken";
                else if (error) tell("say", { text: "notKept", values: { error: String(error) } });
                if (ok === true) {
                    committed();
                    this.tabs?.postMessage(path);
                }
                this.listSaves();
                done(ok);
                next();
            };
            if (!this.storageLasts) return over(false);
            IDBFS.getDB(SAVES, (error, db) => {
                if (error) return over(false, error);
                const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
                let failed = null;
                transaction.oncomplete = () => over(true);
                transaction.onabort = () => over(false, failed || transaction.error);
                change(transaction.objectStore(IDBFS.DB_STORE_NAME), path, (e) => {
                    failed = e;
                    transaction.abort();
                });
            });
        });
    },
    // Takes in the saved game another tab kept or deleted at `path` (or all
    // of them); `done()` after.
    refresh(path = null, done = () => {}) {
        this.stale = true;
        this.listSaves();
        this.inTurn((next) => {
            const over = () => {
                this.stale = false;
                this.listSaves();
                done();
                next();
            };
            if (!this.storageLasts) return over();
            this.takeIn(path, over);
        });
    },
    // IndexedDB's files copied over this tab's (and this tab's gone where
    // IndexedDB's are): that path's, or all; never one this tab is keeping,
    // which is newer than IndexedDB's until it is kept (a path another tab
    // told of is taken in after that). A path told of is taken in whatever
    // its time (two tabs may save in the same millisecond).
    takeIn(path, done) {
        if (path) return this.takeInOne(path, done);
        const mount = { mountpoint: SAVES };
        IDBFS.getLocalSet(mount, (error, local) => {
            if (error) return done();
            IDBFS.getRemoteSet(mount, (error, remote) => {
                if (error) return done();
                for (const set of [local, remote])
                    for (const key of Object.keys(set.entries)) if (this.keeping.has(key)) delete set.entries[key];
                IDBFS.reconcile(remote, local, done);
            });
        });
    },
    takeInOne(path, done) {
        if (this.keeping.has(path)) {
            this.toldWhileKeeping.add(path);
            return done();
        }
        IDBFS.getDB(SAVES, (error, db) => {
            if (error) return done();
            const store = db.transaction([IDBFS.DB_STORE_NAME], "readonly").objectStore(IDBFS.DB_STORE_NAME);
            IDBFS.loadRemoteEntry(store, path, (error, entry) => {
                if (error) return done();
                if (this.keeping.has(path)) {
                    this.toldWhileKeeping.add(path);
                    return done();
                }
                if (entry) IDBFS.storeLocalEntry(path, entry, done);
                else if (FS.analyzePath(path).exists) IDBFS.removeLocalEntry(path, done);
                else done();
            });
        });
    },
    // Before the game opens a file: waits for the saved games to be read,
    // and for what other tabs saved, if anything is still being taken in.
    whenFresh(wake) {
        this.saving.then(wake);
    },
    // One exchange with IndexedDB at a time.
    inTurn(step) {
        this.saving = this.saving.then(() => new Promise((resolve) => step(resolve)));
    },

    // ---- Starting ------------------------------------------------------------
    // Mounts the saved games and reads them in; the game starts meanwhile,
    // and its first look at a file waits for them. Where the browser keeps
    // no files (no IndexedDB, or site data blocked) the game plays all the
    // same, and says a save is no save.
    mountSaves() {
        FS.mkdir(SAVES);
        const noStorage = () => {
            this.storageLasts = false;
            tell("say", { text: "noStorage" });
        };
        if (typeof indexedDB === "undefined" || !indexedDB) return noStorage();
        FS.mount(IDBFS, {}, SAVES);
        this.inTurn((next) => FS.syncfs(true, (error) => {
            if (error) noStorage();
            else this.listenToOtherTabs();
            this.listSaves();
            next();
        }));
    },
    // Another tab of the game saved: take its file in, so that this tab's
    // list and loads see it.
    listenToOtherTabs() {
        if (typeof BroadcastChannel === "undefined") return;
        this.tabs = new BroadcastChannel("bytoman-saves");
        this.tabs.onmessage = (e) => this.refresh(typeof e.data === "string" ? e.data : null);
    },
    // The runtime runs: the page learns what it needs of the game, so that
    // it keeps no copies, and the saved games can be used.
    started() {
        this.ready = true;
        const keys = UTF8ToString(_bytoman_page_keys());
        this.keyNames = keys.split("\n").map((line) => line.slice(line.indexOf(" ") + 1));
        tell("started", { languages: UTF8ToString(_bytoman_language_codes()).split(" "),
                          largestSave: _bytoman_largest_save(), pathFieldChars: _bytoman_path_field_chars(), keys });
        this.listSaves();
    },

    // ---- The saved games, for the page's list ---------------------------------
    saveNames() {
        let names = [];
        try {
            names = FS.readdir(SAVES).filter((n) => FS.isFile(FS.stat(SAVES + "/" + n).mode));
        } catch (e) { /* no folder yet */ }
        return names.sort();
    },
    listSaves() {
        if (this.ready) tell("saves", { names: this.saveNames(), stale: this.stale });
    },
    // Whether the bytes are a saved game, by the game's own reader.
    isSavedGame(bytes) {
        const at = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, at);
        const ok = _bytoman_is_saved_game(at, bytes.length) !== 0;
        _free(at);
        return ok;
    },
    // Keeps the bytes as a saved game of a name no saved game has, here
    // or in another tab: true once kept, "taken" where one has it.
    keep(name, bytes) {
        const path = SAVES + "/" + name;
        if (FS.analyzePath(path).exists) return "taken";
        FS.writeFile(path, bytes);
        return new Promise((done) => this.persist(path, done, true));
    },
    // The old file goes only once the new one is kept: true when both are
    // done, "moved" where the browser keeps nothing (the file only renamed).
    rename(old, name) {
        if (!this.storageLasts) {
            FS.rename(SAVES + "/" + old, SAVES + "/" + name);
            this.listSaves();
            return "moved";
        }
        return this.keep(name, FS.readFile(SAVES + "/" + old))
            .then((kept) => (kept === true ? new Promise((done) => this.forget(SAVES + "/" + old, done)) : kept));
    },

    // ---- What the page sends ---------------------------------------------------
    // What the page may ask, each answered once (by a value or its promise).
    questions: {
        names: () => new Promise((read) => BytomanWorker.whenFresh(() => read(BytomanWorker.saveNames()))),
        read: (name) => FS.readFile(SAVES + "/" + name),
        isSavedGame: (bytes) => BytomanWorker.isSavedGame(bytes),
        keep: (name, bytes) => BytomanWorker.keep(name, bytes),
        rename: (old, name) => BytomanWorker.rename(old, name),
        forget: (name) => new Promise((done) => BytomanWorker.forget(SAVES + "/" + name, done)),
        recording: () => UTF8ToString(_bytoman_recording()),
    },
    heard(m) {
        switch (m.kind) {
            case "compiled": return Module.takeCompiled(m.module);
            case "start": return this.start(m.options);
            case "event": return this.push(m.event);
            case "responsive": case "comforts": case "speaking": return this.option(m.kind, m.on);
            case "shown": return this.tabs && this.refresh(null);  // the page is seen again: other tabs may have saved
            case "ask": return this.answer(m);
        }
    },
    start(options) {
        this.options = options;
        if (!Module.heldForPage) return;
        this.mountSaves();
        removeRunDependency("page");
    },
    // An option the player changed: the game takes it now, or as it starts.
    option(key, on) {
        if (!this.ready) {
            if (this.options) this.options[key] = on;
            return;
        }
        ({ responsive: _bytoman_set_responsive, comforts: _bytoman_set_comforts, speaking: _bytoman_set_speaking })[key](on ? 1 : 0);
    },
    push(event) {
        // A key goes to the game as its row among the game's bindings.
        if (event[0] === "key") event = ["key", this.keyNames.indexOf(event[1]), ...event.slice(2)];
        this.events.push(event);
        if (this.sleeper && this.sleeper.untilInput) this.wakeUp(this.sleeper);
    },
    async answer({ id, question, args }) {
        let value = null;
        try {
            value = await this.questions[question](...args);
        } catch { /* a file gone, say: no answer */ }
        tell("answer", { id, value });
    },
};

onmessage = (e) => BytomanWorker.heard(e.data);
// A fault of the game's runtime that nothing catches (in a wake from a
// sleep, say) stops the game: the page says so rather than show it frozen.
addEventListener("unhandledrejection", (e) => e.reason instanceof WebAssembly.RuntimeError && tell("aborted"));
addEventListener("error", (e) => e.error instanceof WebAssembly.RuntimeError && tell("aborted"));

// The runtime follows.
