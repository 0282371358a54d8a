// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: its canvas, on which it shows what the game
// draws in its worker (game_worker.js), the mouse, touches, keys and
// gamepads it passes on, the list of the saved games the worker keeps, and
// the page's own options.
"use strict";

const WIDTH = 640, HEIGHT = 480;
const OPTIONS_KEY = "bytoman.options";
const LAST_RECORDING_KEY = "bytoman.last-recording";
// A touch let go within this time and this distance (CSS px) of where it
// began is a tap: a press. Any other touch only moves the pointer.
const TAP_MS = 600, TAP_DISTANCE = 16;
// What the text field for a phone's keyboard holds while nothing is typed,
// so that a Backspace has something to delete.
const KEYS_SENTINEL = " ";
// The field takes the keyboard in a tap that opens a box that reads keys;
// if the game has not asked for keys this long after, it gives it back.
const TYPE_AHEAD_MS = 3000;
const PAD_READ_MS = 16;
// The browser's voice, in percent of its own speed: listeners used to it take two or three times.
const VOICE_RATES = [100, 150, 200, 250, 300];

const $ = (id) => document.getElementById(id);
// The page's languages are those of its own texts, the game's own first;
// once the game runs, those it has no texts in are dropped.
let LANGUAGES = Object.keys(PAGE_TEXTS);

// How an uploaded file's Russian name is written in the path box's letters.
const RUSSIAN_IN_LATIN = {
    "а": "a", "б": "b", "в": "v", "г": "g", "д": "d", "е": "e", "ё": "e", "ж": "zh", "з": "z", "и": "i",
    "й": "y", "к": "k", "л": "l", "м": "m", "н": "n", "о": "o", "п": "p", "р": "r", "с": "s", "т": "t",
    "у": "u", "ф": "f", "х": "kh", "ц": "ts", "ч": "ch", "ш": "sh", "щ": "shch", "ъ": "", "ы": "y", "ь": "",
    "э": "e", "ю": "yu", "я": "ya",
};

// The page's options: what the player chose in the options (kept in the
// page's storage, as the desktop keeps its settings file), unless the
// address says otherwise (?lang=en, ?responsive, ?comforts, ?size=fill,
// ?rate=200). Off by default: the default page is the game as it is.
const PageOptions = {
    defaults() {
        // A phone or tablet shows the game as large as it fits; a desktop
        // by whole factors.
        const touchOnly = matchMedia("(pointer: coarse)").matches && !matchMedia("(any-pointer: fine)").matches;
        return { lang: LANGUAGES[0], responsive: false, comforts: false, speak: false, voice: false,
                 size: touchOnly ? "fill" : "whole", rate: 100 };
    },
    chosen() {
        try {
            return JSON.parse(localStorage.getItem(OPTIONS_KEY)) || {};
        } catch {
            return {};
        }
    },
    fromAddress() {
        const q = new URLSearchParams(location.search), o = {};
        if (LANGUAGES.includes(q.get("lang"))) o.lang = q.get("lang");
        if (q.has("responsive")) o.responsive = q.get("responsive") !== "no";
        if (q.has("comforts")) o.comforts = q.get("comforts") !== "no";
        if (q.has("speak")) o.speak = q.get("speak") !== "no";
        if (q.has("voice")) o.voice = q.get("voice") !== "no";
        if (["whole", "fill"].includes(q.get("size"))) o.size = q.get("size");
        if (VOICE_RATES.includes(Number(q.get("rate")))) o.rate = Number(q.get("rate"));
        return o;
    },
    load() {
        const d = this.defaults(), c = this.chosen();
        const valid = { lang: LANGUAGES.includes(c.lang), responsive: typeof c.responsive === "boolean",
                        comforts: typeof c.comforts === "boolean", speak: typeof c.speak === "boolean", voice: typeof c.voice === "boolean",
                        size: ["whole", "fill"].includes(c.size), rate: VOICE_RATES.includes(c.rate) };
        const kept = Object.fromEntries(Object.entries(c).filter(([k]) => valid[k]));
        return { ...d, ...kept, ...this.fromAddress() };
    },
    // Remembers one choice; false where the page keeps nothing.
    remember(key, value) {
        try {
            localStorage.setItem(OPTIONS_KEY, JSON.stringify({ ...this.chosen(), [key]: value }));
            return true;
        } catch {
            return false;
        }
    },
};

const BytomanPage = {
    canvas: $("screen"),  // page.js runs after the page's markup
    context: null,
    arrow: null,
    cursors: {},  // the arrow as a cursor, by its scale
    options: PageOptions.load(),
    pointerShown: false,
    frames: 0,  // frames presented so far
    scale: 1,
    sent: 0,  // input events sent to the game
    // How far the game had got when it last went to sleep: readings of the
    // pointer it took, and events (the page's tests wait on them).
    readings: 0,
    taken: 0,
    ready: false,  // the game's runtime runs: its files can be used
    game: {},  // what it told of itself as it started: {languages, largestSave, pathFieldChars}
    load: { loaded: 0, total: 0, failure: "" },  // its WebAssembly's bytes come so far, or what did not load
    over: false,  // the game has ended
    names: null,  // the saved games, once the game has told them
    stale: false,  // other tabs saved games the game has not taken in yet
    unsaved: false,  // the game differs from the one last saved, loaded or begun
    keysWanted: false,  // the game reads keys
    typingPlaces: [],  // where a press opens a box that reads keys: x1, y1, x2, y2, 1 (always) or 2 (with the comforts)
    touch: null,  // the touch in progress: {id, x, y, at}
    questions: new Map(),  // asked of the game and not answered yet, by number
    asked: 0,

    // ---- What the game says ---------------------------------------------------
    heard(m) {
        switch (m.kind) {
            case "progress":
                Object.assign(this.load, { loaded: m.loaded, total: m.total });
                return this.showProgress();
            case "failed": return this.failedToLoad(m.what);
            case "started": return this.started(m);
            case "open": return this.open(m.arrow);
            case "frame": return this.present(m.pixels);
            case "pointerVisible": return this.pointerVisible(m.visible);
            case "pointerAt": return this.pointerAt(m.x, m.y);
            case "readingKeys": return this.readingKeys(m.on);
            case "clickUnseen": return this.clickUnseen();
            case "typingPlaces": return (this.typingPlaces = m.places);
            case "asleep": return Object.assign(this, { readings: m.readings, taken: m.taken });
            case "unsaved": return (this.unsaved = m.unsaved);
            case "said": return this.said(m.words, m.opened, m.cuts);
            case "ended": return this.ended(m.code);
            case "aborted": return this.aborted();
            case "saves": return this.listSaves(m.names, m.stale);
            case "say": return this.say(this.text(m.text, m.values));
            case "answer": return this.answered(m.id, m.value);
        }
    },
    // Whether the game, when it last went to sleep, had taken every event
    // sent to it: it is settled, or about to read the next.
    get asleep() {
        return this.taken === this.sent;
    },
    tell(kind, what = {}, moved = []) {
        Game.worker.postMessage({ kind, ...what }, moved);
    },
    // Asks the game something of its saved games or recording (game_worker.js's
    // `questions`): a promise of the answer, null where there is none.
    ask(question, ...args) {
        const id = ++this.asked;
        this.tell("ask", { id, question, args });
        return new Promise((answer) => this.questions.set(id, answer));
    },
    answered(id, value) {
        const answer = this.questions.get(id);
        this.questions.delete(id);
        answer?.(value);
    },

    // ---- What the game asks of the page ---------------------------------------
    open(arrowRows) {
        this.context = this.canvas.getContext("2d", { alpha: false });
        this.arrow = arrowRows.split("\n");
        this.fit();
    },
    // The frame's bytes, handed over by the worker.
    present(rgba) {
        this.lastFrame = new ImageData(new Uint8ClampedArray(rgba), WIDTH, HEIGHT);
        this.draw();
        ++this.frames;
        if (!this.firstFrameAt) {
            this.firstFrameAt = performance.now();
            document.body.dataset.firstFrameMs = Math.round(this.firstFrameAt);
            document.body.classList.remove("loading");
        }
    },
    // The last frame on the canvas: as it is, or, where the game is shown
    // at no whole factor, `drawnAt` times larger (each game pixel the same
    // square of canvas pixels), which the browser scales down smoothly to
    // the size shown, every game column as wide as the next.
    draw() {
        if (!this.lastFrame) return;
        if (this.drawnAt === 1) return this.context.putImageData(this.lastFrame, 0, 0);
        this.frame ||= new OffscreenCanvas(WIDTH, HEIGHT);
        this.frame.getContext("2d").putImageData(this.lastFrame, 0, 0);
        this.context.imageSmoothingEnabled = false;
        this.context.drawImage(this.frame, 0, 0, this.canvas.width, this.canvas.height);
    },
    drawAt(factor, smooth) {
        this.canvas.classList.toggle("smooth", smooth);
        if (this.drawnAt === factor) return;
        this.drawnAt = factor;
        this.canvas.width = WIDTH * factor;
        this.canvas.height = HEIGHT * factor;
        this.draw();
    },
    pointerVisible(visible) {
        this.pointerShown = visible;
        this.showPointer();
        if (this.canvas.classList.contains("steered")) $("steered").hidden = !visible;
    },
    // The keyboard or a gamepad put the pointer on (x, y): the browser
    // moves no mouse, so the game's arrow is shown there on its own until
    // the mouse moves again.
    pointerAt(x, y) {
        let arrow = $("steered");
        if (!arrow) {
            arrow = document.createElement("img");
            arrow.id = "steered";
            arrow.alt = "";
            arrow.setAttribute("aria-hidden", "true");
            $("game").append(arrow);
        }
        const r = this.canvas.getBoundingClientRect(), s = Math.min(this.scale, 6);
        this.cursors[s] ||= this.arrowCursor(s);
        arrow.src = this.cursors[s].match(/url\((.*)\) 0 0/)[1];
        arrow.style.left = r.left + (x + 0.5) * r.width / WIDTH + "px";
        arrow.style.top = r.top + (y + 0.5) * r.height / HEIGHT + "px";
        arrow.hidden = !this.pointerShown;
        this.canvas.classList.add("steered");
    },
    mouseBack() {
        if (!this.canvas.classList.contains("steered")) return;
        this.canvas.classList.remove("steered");
        $("steered").hidden = true;
    },
    ended(code) {
        this.over = true;  // nothing reads input any more
        this.readingKeys(false);
        $("ended-text").textContent = this.text(code === 0 ? "ended" : "endedWithError");
        this.showEnded(true);
    },
    // The end's dialog keeps the keyboard while it is open: the rest of the
    // page is inert, and Tab goes round its own buttons. Esc closes it (the
    // game has ended: nothing is lost), and a press on the game opens it again.
    showEnded(on) {
        document.body.classList.toggle("ended", on);
        for (const part of document.querySelectorAll("header, footer, #screen")) part.inert = on;
        if (on) $("again").focus();
        else this.canvas.focus({ preventScroll: true });
    },
    // A key while the end's dialog is open; true when the dialog took it.
    endedKey(e) {
        if (!document.body.classList.contains("ended")) return false;
        if (e.key === "Escape" && this.over) this.showEnded(false);
        if (e.key === "Tab") {
            const buttons = [...$("ended").querySelectorAll("button")];
            const at = buttons.indexOf(document.activeElement);
            buttons[(at + (e.shiftKey ? buttons.length - 1 : 1)) % buttons.length].focus();
        }
        if (e.key !== "Escape" && e.key !== "Tab") return false;
        e.preventDefault();
        return true;
    },
    // The game's runtime stopped on a fault.
    aborted() {
        $("ended-text").textContent = this.text("stopped");
        this.over = true;
        this.showEnded(true);
    },
    wantsRecording() {
        return new URLSearchParams(location.search).has("record");
    },
    // The reader speaks for the player's screen reader, or in the browser's voice.
    wantsSpeaking() {
        return this.options.speak || this.options.voice;
    },
    // The reader's words: for the player's own screen reader a live region
    // (what answers the player's move, an opened screen among it, is said
    // over what was being said; what the game shows by itself waits, each
    // a line of its own so that none is lost to the next), and with the
    // voice option the browser's speech. The canvas is named by the screen open.
    said(words, opened, cuts) {
        if (this.options.speak && cuts) {
            const region = $("said-now");
            // The same words again (F2 twice) are a change a screen reader hears.
            region.textContent = region.textContent === words ? words + "\u00a0" : words;
        } else if (this.options.speak) {
            const region = $("said"), line = document.createElement("p");
            line.textContent = words;
            region.append(line);
            while (region.childElementCount > 4) region.firstElementChild.remove();
        }
        if (opened) {
            // The main screen's first words are the game's name: the canvas keeps its own then.
            const first = words.split(". ")[0], title = this.text("title");
            this.canvas.setAttribute("aria-label", first === title ? this.text("canvasLabel") : `${title}: ${first}`);
        }
        if (this.options.voice && window.speechSynthesis) {
            if (cuts) speechSynthesis.cancel();
            const utterance = new SpeechSynthesisUtterance(words);
            utterance.lang = this.options.lang;
            utterance.rate = this.options.rate / 100;
            speechSynthesis.speak(utterance);
        }
    },
    // The game reads keys from now on, or no longer: a text field takes
    // them then, so that a phone shows its keyboard; the game gets the
    // keyboard back after. Focus a keyboard user put on a control stays.
    readingKeys(on) {
        this.keysWanted = on;
        clearTimeout(this.typeAheadTimer);
        // Out of the keyboard's way and the screen reader's while no box reads keys.
        $("keys-form").inert = !on;
        const keys = $("keys"), focus = document.activeElement;
        if (on && (focus === this.canvas || focus === document.body || !focus)) {
            keys.value = KEYS_SENTINEL;
            keys.focus({ preventScroll: true });
        } else if (!on && focus === keys) {
            this.canvas.focus({ preventScroll: true });
        }
    },
    // ---- Input --------------------------------------------------------------
    push(event) {
        if (this.over) return;
        ++this.sent;
        this.tell("event", { event });
    },
    // The surface pixel under a mouse event.
    surfacePoint(e) {
        const r = this.canvas.getBoundingClientRect();
        const clamp = (v, n) => Math.min(n - 1, Math.max(0, Math.floor(v)));
        return [clamp((e.clientX - r.left) * WIDTH / r.width, WIDTH),
                clamp((e.clientY - r.top) * HEIGHT / r.height, HEIGHT)];
    },
    // Where the pointer is and which buttons are down: bit 0 left, bit 1
    // right, bit 2 middle, as the game reads them (and as the browser has them).
    pointer(e) {
        this.mouseBack();
        this.push(["pointer", ...this.surfacePoint(e), e.buttons & 7]);
    },
    // A finger moves the pointer without pressing, so that a player sees
    // what lies under it (a shop's offer) first; a tap presses there, held
    // until the game has read it.
    touched(e) {
        const point = this.surfacePoint(e);
        if (e.type === "pointerdown") this.touch = { id: e.pointerId, x: e.clientX, y: e.clientY, at: e.timeStamp };
        const t = this.touch;
        if (!t || t.id !== e.pointerId) return;
        if (e.type !== "pointerup") {
            this.push(["pointer", ...point, 0]);
            if (e.type === "pointercancel") this.touch = null;
            return;
        }
        this.touch = null;
        const still = Math.hypot(e.clientX - t.x, e.clientY - t.y) <= TAP_DISTANCE;
        const tapped = still && e.timeStamp - t.at <= TAP_MS;
        if (tapped && this.opensTyping(point)) this.typeAhead();
        this.push(tapped ? ["tap", ...point] : ["pointer", ...point, 0]);
    },
    opensTyping([x, y]) {
        const p = this.typingPlaces;
        for (let i = 0; i + 4 < p.length; i += 5)
            if (x >= p[i] && x <= p[i + 2] && y >= p[i + 1] && y <= p[i + 3] && (p[i + 4] === 1 || this.options.comforts))
                return true;
        return false;
    },
    // A phone shows its keyboard for a field focused in the tap itself (iOS
    // only then): the field takes it now, before the game asks for keys.
    typeAhead() {
        const keys = $("keys"), form = $("keys-form");
        form.inert = false;
        keys.value = KEYS_SENTINEL;
        keys.focus({ preventScroll: true });
        clearTimeout(this.typeAheadTimer);
        this.typeAheadTimer = setTimeout(() => {
            if (this.keysWanted || document.activeElement !== keys) return;
            form.inert = true;
            this.canvas.focus({ preventScroll: true });
        }, TYPE_AHEAD_MS);
    },
    listenToPointer() {
        const c = $("screen");
        const take = (e) => (e.pointerType === "touch" ? this.touched(e) : this.pointer(e));
        c.addEventListener("pointermove", take);
        c.addEventListener("pointerdown", (e) => {
            if (this.over) return this.showEnded(true);
            this.showHowToPlay(false);
            // A press on the game takes the keyboard for it from the page's
            // controls; while the game reads keys, the text field takes it
            // (in the press itself, as a phone wants before it shows a keyboard).
            if (this.keysWanted) $("keys").focus({ preventScroll: true });
            else c.focus({ preventScroll: true });
            c.setPointerCapture(e.pointerId);
            take(e);
            e.preventDefault();
        });
        c.addEventListener("pointerup", take);
        c.addEventListener("pointercancel", (e) =>
            e.pointerType === "touch" ? this.touched(e) : this.push(["pointer", ...this.surfacePoint(e), 0]));
        c.addEventListener("contextmenu", (e) => e.preventDefault());
    },
    // Play without a mouse: the keys the game binds, by the browser's names
    // ("play": they steer with the comforts, Tab keeping its meaning on the
    // page; "read": the reader's, while it speaks); a gamepad's buttons all
    // go to the game, which binds them.
    bindKeys(lines) {
        this.keysThatPlay = new Set();
        this.keysThatRead = new Set();
        for (const line of lines.split("\n")) {
            const name = line.slice(line.indexOf(" ") + 1);
            if (name) (line.startsWith("read ") ? this.keysThatRead : this.keysThatPlay).add(name);
        }
    },
    keysThatPlay: new Set(),
    keysThatRead: new Set(),
    // Keys go to the game from the canvas and from the text field; a page
    // control keeps its own.
    listenToKeys() {
        window.addEventListener("keydown", (e) => {
            if (this.endedKey(e) || this.howToPlayKey(e)) return;
            const onGame = !e.target.closest("input, select, button, a, summary") || e.target.id === "keys";
            if (e.ctrlKey || e.metaKey || e.altKey || !onGame) return;
            if (e.key === "F1" && this.options.comforts) this.push(["rules"]);
            else if (this.wantsSpeaking() && this.keysThatRead.has(e.key)) this.push(["key", e.key, 1, 0]);
            else if (this.options.comforts && this.keysThatPlay.has(e.key)) this.playKey(e, 1);
            else if (!this.toldOfKeys && (e.key.startsWith("Arrow") || (e.key === "Enter" && !this.keysWanted)))
                this.tellOfKeys(e);
            else if (e.key === "Enter") this.push(["keyCode", 13]);
            else if (e.key === "Backspace") this.push(["keyCode", 8]);
            else if ([...e.key].length === 1) this.push(["character", e.key.codePointAt(0)]);
            else return;
            e.preventDefault();
        });
        // Another window or tab has the keyboard: what is held is let go,
        // and a pad steers the page again only once it is back in front.
        window.addEventListener("blur", () => {
            this.inFront = false;
            this.push(["focusLost"]);
        });
        window.addEventListener("focus", () => { this.inFront = true; });
        // A held Enter or Space is a held button: its release lets go.
        window.addEventListener("keyup", (e) => {
            if (this.options.comforts && this.keysThatPlay.has(e.key)) this.push(["key", e.key, 0, 0]);
        });
        // A phone's keyboard types into the field without telling which key:
        // what is new in it is typed, what is gone of the sentinel a Backspace.
        const keys = $("keys");
        keys.addEventListener("input", () => {
            const value = keys.value;
            if (!value.startsWith(KEYS_SENTINEL)) this.push(["keyCode", 8]);
            for (const c of value.slice(value.startsWith(KEYS_SENTINEL) ? KEYS_SENTINEL.length : 0))
                this.push(["character", c.codePointAt(0)]);
            keys.value = KEYS_SENTINEL;
        });
        $("keys-form").addEventListener("submit", (e) => {
            e.preventDefault();
            this.push(["keyCode", 13]);
        });
    },

    // A click the game did not see (down and up between two of its readings):
    // the page says once how the game takes a click, with the control that
    // makes every click count at once.
    clickUnseen() {
        if (this.options.responsive) return;
        this.say(this.text("holdTheButton"));
        $("instant-clicks").hidden = false;
    },
    // The first arrow or Enter pressed without the comforts says where keys
    // play, once; an Enter still goes to the game, as the game's own key.
    tellOfKeys(e) {
        this.toldOfKeys = true;
        this.say(this.text("keysNeedComforts"));
        if (e.key === "Enter") this.push(["keyCode", 13]);
    },
    // A key of play, down; the game decides whether it steers, presses or
    // is typed (a Space goes as its character too, for a box that reads keys).
    playKey(e, down) {
        this.push(["key", e.key, down, e.repeat ? 1 : 0]);
        if (e.key === " ") this.push(["character", 32]);
    },
    // Gamepads tell nothing by themselves: while one is connected it is
    // read as often as a stick moves the pointer, its changes sent on.
    listenToPads() {
        this.padsBefore = [];
        window.addEventListener("gamepadconnected", () => this.readPads());
    },
    readPads() {
        if (this.padTimer) return;
        const step = () => {
            const pads = [...(navigator.getGamepads ? navigator.getGamepads() : [])].filter((p) => p && p.connected);
            this.padTimer = pads.length ? setTimeout(step, PAD_READ_MS) : 0;
            // A pad steers the page in front only; read again there, it tells what changed meanwhile.
            if (this.inFront !== false) for (const pad of pads) this.readPad(pad);
        };
        this.padTimer = setTimeout(step, 0);
    },
    readPad(pad) {
        const was = this.padsBefore[pad.index] || { buttons: [], x: 0, y: 0 };
        const now = { buttons: pad.buttons.map((b) => b.pressed), x: Math.round((pad.axes[0] || 0) * 1000),
                      y: Math.round((pad.axes[1] || 0) * 1000) };
        now.buttons.forEach((down, button) => {
            if (down !== !!was.buttons[button]) this.push(["padButton", button, down ? 1 : 0]);
        });
        if (now.x !== was.x || now.y !== was.y) this.push(["stick", now.x, now.y]);
        this.padsBefore[pad.index] = now;
    },

    // ---- The canvas on the page -------------------------------------------
    // The size the game is shown at, with its edges on whole device pixels.
    // "whole": the largest whole scale in device pixels that fits (below
    // 640x480, as much as fits); "fill": as large as fits. The canvas is
    // laid out in device pixels and placed and scaled down by a transform
    // from a point on a device pixel: the window's corner (or, where the
    // page scrolls, the game's area, at the top of it). Layout rounds CSS
    // pixels to its own units, and a canvas edge between two device pixels
    // blends into the black around it.
    fit() {
        const ratio = window.devicePixelRatio || 1;
        this.foldTexts(ratio);
        const area = $("game"), box = area.getBoundingClientRect();
        const w = area.clientWidth * ratio, h = area.clientHeight * ratio;  // in device pixels
        const whole = Math.floor(Math.min(w / WIDTH, h / HEIGHT));
        const scale = this.options.size === "whole" && whole >= 1 ? whole : Math.min(w / WIDTH, h / HEIGHT);
        if (this.context) this.drawAt(Number.isInteger(scale) ? 1 : Math.max(1, Math.ceil(scale)), !Number.isInteger(scale));
        const width = Math.floor(WIDTH * scale), height = Math.floor(HEIGHT * scale);
        const origin = getComputedStyle(this.canvas).position === "fixed" ? { left: 0, top: 0 } : box;
        const left = Math.round(box.left * ratio + (w - width) / 2) / ratio - origin.left;
        const top = Math.round(box.top * ratio + (h - height) / 2) / ratio - origin.top;
        const c = this.canvas.style;
        c.width = width + "px";
        c.height = height + "px";
        c.transform = `translate(${left}px, ${top}px) scale(${1 / ratio})`;
        c.setProperty("--device-ratio", ratio);
        this.scale = Math.max(1, Math.round(scale / ratio));
        this.showPointer();
    },
    // Where the header's texts stand above the game, they fold away (shown
    // over it by a button) when that lets it show at a larger whole factor.
    foldTexts(ratio) {
        const body = document.body, area = $("game");
        const stacked = getComputedStyle(body).display === "flex" && !matchMedia("(pointer: coarse)").matches;
        const wholeAt = () => Math.floor(Math.min(area.clientWidth * ratio / WIDTH, area.clientHeight * ratio / HEIGHT));
        let fold = false;
        if (stacked && !document.fullscreenElement) {
            body.classList.remove("folded");
            const open = wholeAt();
            body.classList.add("folded");
            fold = wholeAt() > open;
        }
        body.classList.toggle("folded", fold);
        $("how-to-play").hidden = !fold;
        if (!fold) this.showHowToPlay(false);
    },
    // Esc folds the texts shown over the game again, the keyboard back on their button.
    howToPlayKey(e) {
        if (e.key !== "Escape" || !document.body.classList.contains("how-shown")) return false;
        this.showHowToPlay(false);
        $("how-to-play").focus();
        e.preventDefault();
        return true;
    },
    showHowToPlay(on) {
        document.body.classList.toggle("how-shown", on);
        $("how-to-play").setAttribute("aria-expanded", String(on));
    },
    // The game's own arrow at the scale it is shown, or none.
    showPointer() {
        if (!this.arrow) return;
        if (!this.pointerShown) {
            this.canvas.style.cursor = "none";
            return;
        }
        const s = Math.min(this.scale, 6);
        this.cursors[s] ||= this.arrowCursor(s);
        this.canvas.style.cursor = this.cursors[s];
    },
    // The game's arrow at `s` times its size, as a CSS cursor.
    arrowCursor(s) {
        const rows = this.arrow, picture = document.createElement("canvas");
        picture.width = rows[0].length * s;
        picture.height = rows.length * s;
        const g = picture.getContext("2d");
        rows.forEach((row, y) => [...row].forEach((c, x) => {
            if (c === " ") return;
            g.fillStyle = c === "W" ? "#fff" : "#000";
            g.fillRect(x * s, y * s, s, s);
        }));
        return `url(${picture.toDataURL()}) 0 0, default`;
    },
    // In full screen a phone lies on its side, as the game's screen does.
    fullScreen() {
        if (document.fullscreenElement) return document.exitFullscreen();
        $("game").requestFullscreen().then(() => {
            if (matchMedia("(pointer: coarse)").matches) screen.orientation?.lock?.("landscape").catch(() => {});
        }, () => this.say(this.text("noFullScreen")));
    },

    // ---- The page's texts and options --------------------------------------
    text(key, values = {}) {
        const texts = PAGE_TEXTS[this.options.lang] || PAGE_TEXTS[LANGUAGES[0]];
        return texts[key].replace(/\{(\w+)\}/g, (_, name) => values[name]);
    },
    // The page comes with its first language's texts in it (its build
    // puts them there): only another language's are written, as writing
    // them lays the whole page out again.
    showTexts() {
        if (document.documentElement.lang === this.options.lang) return;
        document.documentElement.lang = this.options.lang;
        document.title = this.text("title");
        for (const e of document.querySelectorAll("[data-text]")) e.textContent = this.text(e.dataset.text);
        for (const e of document.querySelectorAll("[data-html]")) e.innerHTML = this.text(e.dataset.html);
        for (const e of document.querySelectorAll("[data-label]")) e.setAttribute("aria-label", this.text(e.dataset.label));
        for (const e of document.querySelectorAll("[data-content]")) e.setAttribute("content", this.text(e.dataset.content));
    },
    listenToOptions() {
        for (const key of ["speak", "voice"]) {
            const box = $(`option-${key}`);
            box.checked = this.options[key];
            box.addEventListener("change", () => {
                this.options[key] = box.checked;
                PageOptions.remember(key, box.checked);
                if (key === "voice" && !box.checked && window.speechSynthesis) speechSynthesis.cancel();
                this.tell("speaking", { on: this.wantsSpeaking() });
            });
        }
        const responsive = $("option-responsive"), comforts = $("option-comforts"), size = $("option-size"),
              lang = $("option-lang");
        responsive.checked = this.options.responsive;
        comforts.checked = this.options.comforts;
        // The rules' button is there with the comforts, which show them.
        const rules = $("rules");
        rules.hidden = !this.options.comforts;
        rules.addEventListener("click", () => this.push(["rules"]));
        size.value = this.options.size;
        const rate = $("option-rate");
        rate.value = String(this.options.rate);
        rate.addEventListener("change", () => {
            this.options.rate = Number(rate.value);
            PageOptions.remember("rate", this.options.rate);
        });
        this.languageChoice(lang);
        responsive.addEventListener("change", () => {
            this.options.responsive = responsive.checked;
            PageOptions.remember("responsive", responsive.checked);
            this.tell("responsive", { on: responsive.checked });
            $("instant-clicks").hidden = true;
        });
        // The quick click's control: the option, turned on at once.
        $("instant-clicks").addEventListener("click", () => {
            responsive.checked = true;
            responsive.dispatchEvent(new Event("change"));
            this.say("");
            this.canvas.focus({ preventScroll: true });
        });
        comforts.addEventListener("change", () => {
            this.options.comforts = comforts.checked;
            rules.hidden = !comforts.checked;
            PageOptions.remember("comforts", comforts.checked);
            this.tell("comforts", { on: comforts.checked });
        });
        size.addEventListener("change", () => {
            this.options.size = size.value;
            PageOptions.remember("size", size.value);
            this.fit();
        });
        // The game takes its language when it starts: a new one starts it
        // again (asking first when that would lose a game).
        lang.addEventListener("change", () => {
            PageOptions.remember("lang", lang.value);
            const address = new URL(location.href);
            address.searchParams.delete("lang");
            location.assign(address);
        });
    },

    // The choice of language: each in its own name.
    languageChoice(select) {
        select.replaceChildren(...LANGUAGES.map((code) => {
            const option = document.createElement("option");
            option.value = option.lang = code;
            option.textContent = PAGE_TEXTS[code].languageName;
            return option;
        }));
        select.value = this.options.lang;
    },

    // ---- Loading -----------------------------------------------------------
    // The bytes of the game's WebAssembly come so far (its worker counts
    // them and tells each piece), shown until the game is there.
    showProgress() {
        const { loaded, total, failure } = this.load;
        if (this.firstFrameAt || failure || !loaded) return;
        const bar = $("loading-bar"), text = $("loading-text");
        if (total) {
            bar.max = total;
            bar.value = loaded;
        }
        const said = total
            ? this.text("loadingPercent", { percent: Math.min(100, Math.floor(100 * loaded / total)) })
            : this.text("loadingKilobytes", { kilobytes: Math.round(loaded / 1000) });
        if (text.textContent !== said) text.textContent = said;
    },
    failedToLoad(what) {
        this.load.failure ||= what;
        document.body.classList.add("loading", "failed");
        $("loading-text").textContent = this.text("failed", { what: this.load.failure });
    },
    // Until the first frame the page says how the load goes.
    loading() {
        if (this.firstFrameAt) return;
        document.body.classList.add("loading");
        this.showProgress();
    },
    // The game is sent the page's options, and starts with them; what it
    // said before page.js ran is heard now.
    startGame() {
        const o = this.options;
        this.tell("start", { options: { lang: o.lang, responsive: o.responsive, comforts: o.comforts,
                                        speaking: this.wantsSpeaking(), recording: this.wantsRecording() } });
        Game.heard = (m) => this.heard(m);
        for (const m of Game.early.splice(0)) this.heard(m);
        // Asks the browser not to clear the saved games when it runs short of room.
        navigator.storage?.persist?.().catch(() => {});
        // Seen again, the page has the game take in what other tabs saved meanwhile.
        document.addEventListener("visibilitychange", () => document.hidden || this.tell("shown"));
    },
    // The runtime runs: the saved games can be used.
    started({ languages, largestSave, pathFieldChars, keys }) {
        this.ready = true;
        this.bindKeys(keys);
        this.game = { largestSave, pathFieldChars };
        LANGUAGES = LANGUAGES.filter((code) => languages.includes(code));
        this.languageChoice($("option-lang"));
        $("upload").disabled = false;
    },

    // ---- Saved games between the browser and the desktop -------------------
    say(text) {
        $("message").textContent = text;
    },
    // The saved games the game keeps, as it last told them.
    listSaves(names, stale) {
        this.stale = stale;
        if (names.join("/") === this.names?.join("/")) return;
        this.names = names;
        const list = $("saves"), chosen = list.value;
        list.replaceChildren(...names.map((n) => new Option(n, n, false, n === chosen)));
        if (!names.length) list.add(new Option(this.text("noneYet"), ""));
        for (const id of ["saves", "download", "rename", "delete"]) $(id).disabled = !names.length;
    },
    offer(name, bytes, type = "application/octet-stream") {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    },
    async download() {
        const name = $("saves").value, bytes = name && await this.ask("read", name);
        if (bytes) this.offer(name, bytes);
    },
    async remove() {
        const name = $("saves").value;
        if (!name || !confirm(this.text("deleteAsk", { name }))) return;
        if (await this.ask("forget", name)) this.say(this.text("deleted", { name }));
    },
    // A new name, made one the path box can type; the game keeps the file
    // under it (a failure to keep it is said by the game).
    async rename() {
        const old = $("saves").value, typed = old && prompt(this.text("renameAsk", { name: old }), old);
        if (!typed) return;
        const names = await this.ask("names");
        const name = this.typableName(typed, names.filter((n) => n !== old));
        if (name === old) return;
        if (names.includes(name)) {
            this.say(this.text("nameTaken", { name }));
            return;
        }
        // Where the browser keeps nothing the file is only moved, and that is
        // not news; another tab may have taken the name meanwhile.
        const renamed = await this.ask("rename", old, name);
        if (renamed === "taken") this.say(this.text("nameTaken", { name }));
        if (renamed !== true) return;
        $("saves").value = name;
        this.say(this.text("renamed", { old, name }));
    },
    // A file's own name made safe to keep and to type in the path box:
    // Russian letters in Latin ones, then Latin letters, digits, '.' and '_'
    // only (what the path box takes), a base before its extension (".sav"
    // is "upload.sav"), never a device of DOS and Windows ("CON" is
    // "CON_"), short enough to be seen whole there with its extension kept;
    // `taken`: names it must not be, in any case (DOS and Windows ignore it).
    typableName(name, taken = []) {
        const latin = [...name.split(/[\\/]/).pop()].map((c) => {
            const lower = c.toLowerCase(), l = RUSSIAN_IN_LATIN[lower];
            if (l === undefined) return c;
            return c === lower || !l ? l : l[0].toUpperCase() + l.slice(1);
        }).join("");
        const safe = latin.replace(/[^A-Za-z0-9._]/g, "_") || "upload.sav";
        const dot = safe.lastIndexOf(".");
        const extension = dot >= 0 && dot < safe.length - 1 ? safe.slice(dot) : "";
        let stem = (dot >= 0 ? safe.slice(0, dot) : safe).replace(/^\.+/, "") || "upload";
        if (/^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$/i.test(stem.split(".")[0])) stem = stem.replace(/^[^.]*/, "$&_");
        const room = this.game.pathFieldChars, used = new Set(taken.map((t) => t.toLowerCase()));
        for (let n = 1; ; ++n) {
            const suffix = (n === 1 ? "" : "_" + n) + extension.slice(0, 8);
            const candidate = stem.slice(0, Math.max(1, room - suffix.length)) + suffix;
            if (!used.has(candidate.toLowerCase())) return candidate;
        }
    },
    // A file checked by the game's own reader, kept under a name it can type.
    async upload(file) {
        if (!this.ready) return this.say(this.text("notReady"));
        if (file.size > this.game.largestSave) return this.say(this.text("tooLarge", { name: file.name }));
        const bytes = new Uint8Array(await file.arrayBuffer());
        if (!await this.ask("isSavedGame", bytes)) return this.say(this.text("notASave", { name: file.name }));
        // A name another tab took meanwhile is passed over for the next free one;
        // a failure to keep it has been said already.
        let name, kept = "taken";
        for (let tries = 0; kept === "taken" && tries < 5; ++tries)
            kept = await this.ask("keep", name = this.typableName(file.name, await this.ask("names")), bytes);
        if (kept !== true) return;
        $("saves").value = name;
        this.say(this.text("uploaded", { name }));
    },
    // Files dropped on the page are uploaded, one after another.
    listenToDrops() {
        const files = (e) => e.dataTransfer && [...e.dataTransfer.types].includes("Files");
        document.addEventListener("dragover", (e) => {
            if (!files(e)) return;
            e.preventDefault();
            document.body.classList.add("dropping");
        });
        document.addEventListener("dragleave", (e) => e.relatedTarget || document.body.classList.remove("dropping"));
        document.addEventListener("drop", async (e) => {
            if (!files(e)) return;
            e.preventDefault();
            document.body.classList.remove("dropping");
            for (const file of e.dataTransfer.files) await this.upload(file);
        });
    },
    listenToControls() {
        const button = (id, act) => $(id).addEventListener("click", (e) => { e.currentTarget.blur(); act(); });
        button("full-screen", () => this.fullScreen());
        $("how-to-play").addEventListener("click", () => this.showHowToPlay(!document.body.classList.contains("how-shown")));
        button("download", () => this.download());
        button("rename", () => this.rename());
        button("delete", () => this.remove());
        button("upload", () => $("upload-file").click());
        button("again", () => this.startAgain());
        button("recording", async () => this.offerRecording(await this.ask("recording")));
        button("last-recording", () => this.offerRecording(sessionStorage.getItem(LAST_RECORDING_KEY)));
        $("upload-file").addEventListener("change", async (e) => {
            const chosen = [...e.target.files];
            e.target.value = "";
            for (const file of chosen) await this.upload(file);
        });
        new ResizeObserver(() => this.fit()).observe($("game"));
        document.addEventListener("fullscreenchange", () => document.fullscreenElement || screen.orientation?.unlock?.());
        // Leaving the page ends the game: the browser asks first when it is not saved.
        window.addEventListener("beforeunload", (e) => {
            if (!this.unsaved || this.over) return;
            e.preventDefault();
            e.returnValue = "";
        });
    },

    newVersionReady() {
        this.say(this.text(this.unsaved && !this.over ? "newVersionUnsaved" : "newVersion"));
        $("new-version").hidden = false;
    },

    // ---- Recordings (?record) ------------------------------------------------
    showRecordings() {
        if (!this.wantsRecording()) return;
        $("recordings").hidden = false;
        $("last-recording").hidden = !this.lastRecording();
    },
    lastRecording() {
        try {
            return sessionStorage.getItem(LAST_RECORDING_KEY);
        } catch {
            return null;
        }
    },
    offerRecording(text) {
        if (!text) return;
        const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, "").replace("T", "-");
        this.offer(`bytoman-${stamp}.recording`, text, "text/plain");
    },
    // A new game is a new page; the game that ended keeps its recording.
    async startAgain() {
        if (this.wantsRecording() && this.ready) {
            const recording = await this.ask("recording");
            try {
                sessionStorage.setItem(LAST_RECORDING_KEY, recording);
            } catch { /* too large for the page's storage: only this game's is lost */ }
        }
        location.reload();
    },

    // Kept for playing with no connection once the page has been seen.
    // Once the page has loaded, so as not to hold it back.
    // A new version kept while the page runs is told of, with a control that
    // loads it (the browser asks first where the game is not saved).
    offline() {
        if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
        // The first version kept on a first visit is the one running.
        let kept = !!navigator.serviceWorker.controller;
        navigator.serviceWorker.addEventListener("controllerchange", () => {
            if (kept) this.newVersionReady();
            kept = true;
        });
        $("new-version").addEventListener("click", () => location.reload());
        const register = () => navigator.serviceWorker.register("sw.js").catch(() => {});
        if (document.readyState === "complete") register();
        else window.addEventListener("load", register);
    },
};

// The page is set up a step at a time, the browser free to paint and take
// input between them: on a busy phone no one task holds its thread long.
// The game is sent its options first, so that it starts meanwhile.
(async () => {
    const nextTask = () => (globalThis.scheduler?.yield ? scheduler.yield() : new Promise((r) => setTimeout(r, 0)));
    for (const step of ["startGame", "loading", "showTexts", "listenToPointer", "listenToKeys", "listenToPads",
                        "listenToControls", "listenToOptions", "listenToDrops", "showRecordings", "offline"]) {
        BytomanPage[step]();
        await nextTask();
    }
})();
