// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own texts, in the game's two languages: Russian, as the game
// is, and English with ?lang=en (or the page's option). "{name}" stands
// for what the page fills in.
"use strict";

const PAGE_TEXTS = {
    ru: {
        languageName: "Русский",
        title: "Байтоман",
        how: "Жизнь молодого программиста, игра мышью. <strong>Держите кнопку нажатой, пока экран не "
            + "откликнется</strong>: игра смотрит на мышь лишь время от времени, как в DOS. Где игра просит "
            + "имя, наберите его и нажмите Enter. В настройках — удобства наших дней: щелчки, которые "
            + "засчитываются сразу, и окно пути, которое сразу принимает клавиши.",
        description: "Байтоман — игра о жизни молодого программиста: 8000 долларов и 286-й, апгрейды, "
            + "языки, работа в восьми фирмах. Играется в браузере, в том числе без сети.",
        howTouch: "На телефоне: ведите пальцем, чтобы навести указатель; коснитесь, чтобы нажать.",
        canvasLabel: "Байтоман, игра: картинка её экрана, играют мышью",
        noCanvas: "Этой странице нужен браузер, который показывает canvas.",
        keysLabel: "Имя для игры",
        loading: "Загрузка игры…",
        loadingPercent: "Загрузка игры… {percent}%",
        loadingKilobytes: "Загрузка игры… {kilobytes} КБ",
        failed: "Игра не загрузилась ({what}). Обновите страницу, чтобы попробовать ещё раз.",
        notReady: "Игра ещё загружается: подождите немного.",
        ended: "Игра окончена.",
        endedWithError: "Игра окончилась с ошибкой.",
        stopped: "Игра остановилась из-за ошибки.",
        again: "Начать заново",
        fullScreen: "Во весь экран",
        noFullScreen: "Этот браузер не дал полного экрана.",
        keysNeedComforts: "Стрелки, Tab и Enter играют, когда включены «Удобства» (Настройки).",
        savedGames: "Сохранённые игры",
        noneYet: "пока нет",
        download: "Скачать",
        upload: "Добавить из файла",
        rename: "Переименовать",
        delete: "Удалить",
        recording: "Скачать запись",
        lastRecording: "Запись прошлой игры",
        options: "Настройки",
        rules: "Правила (F1)",
        responsive: "Каждый щелчок засчитывается сразу и один раз",
        speak: "Говорить, что на экране: экран и окно, когда они открываются, и кнопку под указателем "
            + "(для программы чтения с экрана; F2 — весь экран, F3 — панель)",
        voice: "Говорить голосом браузера (без программы чтения с экрана)",
        comforts: "Удобства: окно пути сразу принимает клавиши, Esc отменяет, вопросы перед заменой "
            + "и выходом",
        size: "Размер",
        sizeWhole: "чёткий, целые множители",
        sizeFill: "на всё окно",
        language: "Язык",
        noStorage: "Этот браузер не хранит файлы для этой страницы: здесь игру не сохранить (игра скажет, "
            + "что она не сохранена), а добавленный файл живёт, только пока страница открыта.",
        notKept: "Браузер не сохранил игру: {error}",
        tooLarge: "{name} слишком велик для сохранённой игры: ничего не добавлено.",
        notASave: "{name} не сохранённая игра Байтомана: ничего не добавлено.",
        uploaded: "Добавлено как {name}: наберите это имя в окне пути, чтобы загрузить игру.",
        deleteAsk: "Удалить {name}? Вернуть эту игру будет нельзя.",
        deleted: "{name} удалена.",
        renameAsk: "Новое имя для {name} (латинские буквы, цифры, «.» и «_»):",
        renamed: "{old} теперь называется {name}.",
        nameTaken: "Игра {name} уже есть: ничего не переименовано.",
        dropHere: "Отпустите файл, чтобы добавить сохранённую игру.",
    },
    en: {
        languageName: "English",
        title: "Bytoman",
        how: "The life of a young programmer, played with the mouse. <strong>Hold a button down until the "
            + "screen reacts</strong>: the game looks at the mouse only now and then, as it did on DOS. Type "
            + "where it asks for a name, and press Enter. The options hold comforts of today: clicks that "
            + "count at once, and a path box that takes keys at once.",
        description: "Bytoman, the life of a young programmer: 8000 dollars and a 286, upgrades, languages, "
            + "jobs at eight software houses. Plays in the browser, offline too.",
        howTouch: "On a phone: slide a finger to move the pointer, tap to press.",
        canvasLabel: "Bytoman, the game: a picture of its screen, played with the mouse",
        noCanvas: "This page needs a browser that shows a canvas.",
        keysLabel: "A name for the game",
        loading: "Loading the game…",
        loadingPercent: "Loading the game… {percent}%",
        loadingKilobytes: "Loading the game… {kilobytes} KB",
        failed: "The game did not load ({what}). Reload the page to try again.",
        notReady: "The game is still loading: wait a moment.",
        ended: "The game has ended.",
        endedWithError: "The game ended with an error.",
        stopped: "The game stopped with an error.",
        again: "Start again",
        fullScreen: "Full screen",
        noFullScreen: "This browser gave no full screen.",
        keysNeedComforts: "The arrows, Tab and Enter play once the comforts are on (Options).",
        savedGames: "Saved games",
        noneYet: "none yet",
        download: "Download save",
        upload: "Upload save",
        rename: "Rename",
        delete: "Delete",
        recording: "Download recording",
        lastRecording: "Last game's recording",
        options: "Options",
        rules: "Rules (F1)",
        responsive: "Responsive clicks: each click counts once, at once",
        speak: "Tell what the screen shows: each screen and box as it opens, and the button under the "
            + "pointer (for a screen reader; F2 says the whole screen, F3 the panel)",
        voice: "Say it in the browser's own voice (without a screen reader)",
        comforts: "Comforts: the path box takes keys at once, Esc cancels, questions before a save replaces "
            + "a file and before Quit Game",
        size: "Size",
        sizeWhole: "crisp, whole factors",
        sizeFill: "fill the window",
        language: "Language",
        noStorage: "This browser keeps no files for this page: the game cannot be saved here (a save says "
            + "it was not saved), and an upload lasts only until the page is closed.",
        notKept: "The browser did not keep the saved game: {error}",
        tooLarge: "{name} is too large to be a saved game: nothing was uploaded.",
        notASave: "{name} is no saved game of Bytoman: nothing was uploaded.",
        uploaded: "Uploaded as {name}: type that name in the game's path box to load it.",
        deleteAsk: "Delete {name}? The saved game cannot be brought back.",
        deleted: "{name} was deleted.",
        renameAsk: "A new name for {name} (Latin letters, digits, '.' and '_'):",
        renamed: "{old} is now called {name}.",
        nameTaken: "A saved game is called {name} already: nothing was renamed.",
        dropHere: "Let go of the file to upload it as a saved game.",
    },
};
