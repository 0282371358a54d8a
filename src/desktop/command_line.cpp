// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/command_line.h"

#include <array>
#include <cstdlib>

#include "desktop/settings.h"

namespace bytoman::desktop {

namespace {

using options::Kind;
using options::Value;
using Row = options::Option<Options>;

// Serves the rows' second functions, which turn an option back into text. An option nobody set
// gives nothing, which is not the same as "no": a flag set to false still gives its text.
std::optional<std::string> yesNo(const std::optional<bool>& b) {
    if (!b) return std::nullopt;
    return *b ? "yes" : "no";
}

// clang-format off
const std::array kOptions{
    Row{"--fullscreen", "", Kind::Flag, "fullscreen", "start in full screen (Alt+Enter switches)",
        [](Options& o, const Value& v) { o.fullscreen = v.yes; },
        [](const Options& o) { return yesNo(o.fullscreen); }},
    Row{"--window", "", Kind::Flag, "", "start in a window",
        [](Options& o, const Value&) { o.fullscreen = false; }},
    Row{"--scale", "N", Kind::Scale, "scale",
        "a window N times 640x480 (a whole number; the default\nis the largest that fits the screen)",
        [](Options& o, const Value& v) { o.scale = int(v.number); },
        [](const Options& o) { return o.scale ? std::optional(std::to_string(*o.scale)) : std::nullopt; }},
    Row{"", "", Kind::Size, "window", "the window's size as it was last left",
        [](Options& o, const Value& v) { o.size = v.size; },
        [](const Options& o) {
            if (!o.size) return std::optional<std::string>();
            return std::optional(std::to_string(o.size->first) + "x" + std::to_string(o.size->second));
        }},
    Row{"--save-dir", "DIR", Kind::Folder, "",
        "take a relative path typed in the save box from DIR\n(without it, from the folder the game started in)",
        [](Options& o, const Value& v) { o.saveDir = v.text; }},
    Row{"--user-saves", "", Kind::Flag, "",
        "keep saved games in the user's folder for them (see\nFiles below)",
        [](Options& o, const Value&) { o.userSaves = true; }},
    Row{"--lang", "LANG", Kind::Language, "lang",
        "the game's texts in ru (Russian, the game's own) or en\n(English)",
        [](Options& o, const Value& v) { o.language = v.text; },
        [](const Options& o) { return o.language; }},
    Row{"--responsive", "", Kind::Flag, "responsive",
        "a comfort: every click counts once and at once, however\nshort; a held button still repeats once a second",
        [](Options& o, const Value& v) { o.responsive = v.yes; },
        [](const Options& o) { return yesNo(o.responsive); }},
    Row{"--comforts", "", Kind::Flag, "comforts",
        "comforts of today: a path box that takes keys at once,\n"
        "with Esc, a cursor and the end of a long path; questions\n"
        "before a save replaces a file and before Over Game, New\n"
        "Game and closing the window drop a game; a word of what\n"
        "the game did silently; a choice after a loss; a loaded\n"
        "game's salary row filled in; play with the keys: arrows\n"
        "and Tab to a button, Enter or Space to press, Esc to leave",
        [](Options& o, const Value& v) { o.comforts = v.yes; },
        [](const Options& o) { return yesNo(o.comforts); }},
    Row{"--record", "FILE", Kind::File, "",
        "write down every reading of the mouse and keys, to\nreplay the game (attach it to a report of a fault)",
        [](Options& o, const Value& v) { o.record = v.text; }},
    Row{"--replay", "FILE", Kind::File, "", "play a recording back in the window at its pace",
        [](Options& o, const Value& v) { o.replay = v.text; }},
    Row{"--speak", "", Kind::Flag, "speak",
        "the screen said aloud (speech-dispatcher; SAPI on Windows):\n"
        "each screen and box as it opens, the button the pointer\n"
        "comes to, what changes; F2 the whole screen, F3 the panel;\n"
        "with --replay --headless, each utterance a line on stdout",
        [](Options& o, const Value& v) { o.speak = v.yes; }, [](const Options& o) { return yesNo(o.speak); }},
    Row{"--speak-rate", "PERCENT", Kind::Rate, "speak rate",
        "with --speak, the voice PERCENT as fast as its own (50 to\n400; a listener used to it takes 200 to 300)",
        [](Options& o, const Value& v) { o.speakRate = int(v.number); },
        [](const Options& o) { return o.speakRate ? std::optional(std::to_string(*o.speakRate)) : std::nullopt; }},
    Row{"--headless", "", Kind::Flag, "", "with --replay: without a window, as fast as it goes",
        [](Options& o, const Value&) { o.headless = true; }},
    Row{"--screenshot", "FILE", Kind::File, "", "with --replay: at its end, write the screen as a PNG",
        [](Options& o, const Value& v) { o.screenshotAtEnd = v.text; }},
    Row{"--save-at-end", "FILE", Kind::File, "", "with --replay: at its end, write the game as a save file",
        [](Options& o, const Value& v) { o.saveAtEnd = v.text; }},
    Row{"--video-info", "", Kind::Flag, "", "say how frames reach the screen, and end",
        [](Options& o, const Value&) { o.videoInfo = true; }},
    Row{"--help", "", Kind::Flag, "", "show this help, and end",
        [](Options& o, const Value&) { o.help = true; }},
    Row{"--version", "", Kind::Flag, "", "show the version, and end",
        [](Options& o, const Value&) { o.version = true; }},
};
// clang-format on

}  // namespace

// The one table behind both the help and the parsing, so a row added to it reaches both. The rows
// that can turn their value back into text are the ones with a name in the fourth place; the
// window's size has that name but no option to type. `--fullscreen` and `--window` set the same
// field, so the two cannot both hold.
options::Table<Options> gameOptions() { return kOptions; }

std::string commandName() {
    const char* run = std::getenv("BYTOMAN_COMMAND");
    return run && *run ? run : "bytoman";
}

std::string usageHint() { return "Try '" + commandName() + " --help'."; }

std::string usage() {
    return "Usage: " + commandName() +
           " [OPTION]...\n"
           "Bytoman, the life of a young programmer: a mouse-driven game in a 640x480 window.\n"
           "With no options it is the game as it always was.\n"
           "\n" +
           options::helpLines(gameOptions()) + "\n" + folderHelp();
}

// Gives the options, or the text of what is wrong with them. A row's function sets its own field
// without looking at the others, so the rules between options are checked here, once everything is
// read. The first rule broken is the one told: `--record a --replay b --save-dir c --user-saves`
// hears about the folders, not about the recording.
std::variant<Options, std::string> parseCommandLine(int argc, const char* const* argv) {
    auto parsed = options::parse(gameOptions(), "bytoman", argc, argv);
    const auto* o = std::get_if<Options>(&parsed);
    // The pointer is null when the parser gave a message instead of options; that message goes
    // back unchanged, and the checks below can count on having options.
    if (!o) return parsed;
    // This asks whether a folder was given, not what its text holds. Either option alone passes,
    // and so does neither.
    if (o->saveDir && o->userSaves) return "bytoman: '--save-dir' and '--user-saves' name two folders; give one";
    if (o->record && o->replay) return "bytoman: '--record' and '--replay' go one at a time";
    // Each of these three needs a recording to play: `--headless` alone is refused, while
    // `--replay a --headless --screenshot b` passes. `--replay` by itself is fine and plays in the
    // window.
    if (!o->replay && (o->headless || o->screenshotAtEnd || o->saveAtEnd))
        return "bytoman: '--headless', '--screenshot' and '--save-at-end' go with '--replay'";
    // `o` points into `parsed` and the checks only read through it, so what goes back is just what
    // the parser made.
    return parsed;
}

}  // namespace bytoman::desktop
