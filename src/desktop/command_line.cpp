// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/command_line.h"

#include <charconv>
#include <string_view>

namespace bytoman::desktop {

std::optional<int> wholeNumber(std::string_view text, int from, int to) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size() || n < from || n > to) return std::nullopt;
    return n;
}

std::optional<int> wholeScale(std::string_view text) { return wholeNumber(text, 1, 16); }

bool isGameLanguage(std::string_view text) { return text == "ru" || text == "en"; }

std::string usageHint() { return "Try 'bytoman --help'."; }

std::string usage() {
    return "Usage: bytoman [OPTION]...\n"
           "Bytoman, the life of a young programmer: a mouse-driven game in a 640x480 window.\n"
           "With no options it is the game as it always was.\n"
           "\n"
           "  --fullscreen      start in full screen (Alt+Enter switches)\n"
           "  --window          start in a window\n"
           "  --scale N         a window N times 640x480 (a whole number; the default\n"
           "                    is the largest that fits the screen)\n"
           "  --save-dir DIR    take a relative path typed in the save box from DIR\n"
           "                    (without it, from the folder the game started in)\n"
           "  --user-saves      keep saved games in the user's data folder,\n"
           "                    $XDG_DATA_HOME/bytoman (~/.local/share/bytoman)\n"
           "  --lang LANG       the game's texts in ru (Russian, the game's own) or en\n"
           "                    (English)\n"
           "  --responsive      a comfort: every click counts once and at once, however\n"
           "                    short; a held button still repeats once a second\n"
           "  --record FILE     write down every reading of the mouse and keys, to\n"
           "                    replay the game (attach it to a report of a fault)\n"
           "  --replay FILE     play a recording back: in the window at its pace, or\n"
           "  --headless        without a window, as fast as it goes; at its end\n"
           "  --screenshot FILE   write the screen as a PNG, and\n"
           "  --save-at-end FILE  the game as a save file\n"
           "  --video-info      say how frames reach the screen, and end\n"
           "  --help            show this help, and end\n"
           "  --version         show the version, and end\n"
           "\n"
           "The window's choices are remembered in $XDG_CONFIG_HOME/bytoman/settings\n"
           "(~/.config/bytoman/settings). F12 writes a screenshot to the pictures folder.\n";
}

std::variant<Options, std::string> parseCommandLine(int argc, const char* const* argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> value;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const bool takesValue = arg == "--scale" || arg == "--save-dir" || arg == "--record" || arg == "--replay" ||
                                arg == "--screenshot" || arg == "--save-at-end" || arg == "--lang";
        if (takesValue && !value) {
            if (i + 1 >= argc) return "bytoman: option '" + std::string(arg) + "' needs a value";
            value = argv[++i];
        } else if (!takesValue && value) {
            return "bytoman: option '" + std::string(arg) + "' takes no value";
        }
        if (arg == "--help") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--video-info") o.videoInfo = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--window") o.fullscreen = false;
        else if (arg == "--user-saves") o.userSaves = true;
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--responsive") o.responsive = true;
        else if (arg == "--record") o.record = std::string(*value);
        else if (arg == "--replay") o.replay = std::string(*value);
        else if (arg == "--screenshot") o.screenshotAtEnd = std::string(*value);
        else if (arg == "--save-at-end") o.saveAtEnd = std::string(*value);
        else if (arg == "--scale") {
            o.scale = wholeScale(*value);
            if (!o.scale) return "bytoman: '" + std::string(*value) + "' is no scale: give a whole number from 1 to 16";
        } else if (arg == "--lang") {
            if (!isGameLanguage(*value))
                return "bytoman: '" + std::string(*value) + "' is no language of the game: give ru or en";
            o.language = std::string(*value);
        } else if (arg == "--save-dir") {
            if (value->empty()) return "bytoman: option '--save-dir' needs a folder";
            o.saveDir = std::string(*value);
        } else {
            return "bytoman: unknown option '" + std::string(argv[i]) + "'";
        }
    }
    if (o.saveDir && o.userSaves) return "bytoman: '--save-dir' and '--user-saves' name two folders; give one";
    if (o.record && o.replay) return "bytoman: '--record' and '--replay' go one at a time";
    if (!o.replay && (o.headless || o.screenshotAtEnd || o.saveAtEnd))
        return "bytoman: '--headless', '--screenshot' and '--save-at-end' go with '--replay'";
    return o;
}

}  // namespace bytoman::desktop
