// SPDX-License-Identifier: GPL-3.0-or-later
// Bytoman for today's desktops: the game in an SDL window, or on Windows in
// a window of its own. With no options it is the game as it always was;
// `bytoman --help` lists the rest.
#include <cerrno>
#include <chrono>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "backends/png/png_image.h"
#include "backends/recording/recording.h"
#include "backends/window_mapping.h"
#include "desktop/command_line.h"
#include "desktop/named_files.h"
#include "desktop/screenshot.h"
#include "desktop/settings.h"
#include "game/main_screen.h"
#include "game/program.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "save/save_file.h"
#include "text/language.h"
#include "text/texts.h"

#include "backends/desktop_window.h"
#include "backends/host_files.h"
#include "backends/voice.h"
#ifdef _WIN32
#include "backends/win32/win32_console.h"
#endif

using namespace bytoman;

namespace {

// Every message of the program goes through here: to stderr as it comes,
// and on Windows, where no console shows stderr (a start from the Start
// menu or Explorer), gathered and shown in a box before the window opens
// and once the game has ended, rather than lost.
#ifdef _WIN32
bool gStderrShown = true;
std::string gUnshown;
#endif

void tell(const std::string& line) {
    std::cerr << line << "\n" << std::flush;
#ifdef _WIN32
    if (!gStderrShown) gUnshown += line + "\n";
#endif
}

// What a step wrote into a stream, told a line at a time.
void tellLines(std::ostringstream& said) {
    std::istringstream lines(said.str());
    for (std::string line; std::getline(lines, line);) tell(line);
    said.str({});
}

// The messages gathered where no console shows them, in their box.
void showUntold() {
#ifdef _WIN32
    if (!gUnshown.empty()) win32::showMessage(std::exchange(gUnshown, {}));
#endif
}

int videoInfo(const WindowSetup& setup) {
    const auto window = makeDesktopWindow(setup);
    std::string error;
    if (!window->game().openSurface(error)) {
        tell("bytoman: " + error);
        return 1;
    }
    std::cout << "bytoman: " << window->videoPath() << "\n";
    window->game().closeSurface();
    return 0;
}

// F12: the picture's path on the standard output; a failure told, and
// shown in the window's title, where a player started from a menu looks.
void takeScreenshot(const Framebuffer& frame, DesktopWindow& window) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    std::string why;
    if (const auto path = desktop::writeScreenshot(frame, desktop::picturesFolder(), local, why)) {
        std::cout << *path << std::endl;
    } else {
        tell("bytoman: the screenshot could not be written: " + why);
        window.tellInTitle(cp866ToUtf8(txt::kNoScreenshot) + ": " + why);
    }
}

bool cannotWrite(const std::string& path, const Written& written) {
    tell("bytoman: cannot write " + path + ": " + writtenText(written));
    return false;
}

// What --screenshot and --save-at-end ask for, from the game as it stands.
bool writeEnd(const desktop::Options& o) {
    bool ok = true;
    if (o.screenshotAtEnd)
        if (const Written shot = writePng(framebuffer(), *o.screenshotAtEnd); !shot.kept())
            ok = cannotWrite(*o.screenshotAtEnd, shot);
    if (o.saveAtEnd) {
        if (const PlayerState* game = runningGame()) {
            const Written saved = writeFile(*o.saveAtEnd, saveFileBytes(*game));
            if (saved.outcome == Written::Outcome::Unconfirmed)
                tell("bytoman: " + *o.saveAtEnd + " was written, but the system could not confirm it is on the disk");
            else if (!saved.kept())
                ok = cannotWrite(*o.saveAtEnd, saved);
        } else {
            tell("bytoman: the game had ended: no game to save");
            ok = false;
        }
    }
    return ok;
}

// With --speak the reader says the screen: aloud, or with --replay
// --headless a line of stdout each; where no voice answers, one line says
// so and the game plays on.
std::unique_ptr<Voice> gVoice;
void startSpeaking(const desktop::Options& o, bool speak, int rate) {
    if (!speak) return;
    if (o.replay && o.headless)
        return startReader([](const std::string& words, Urgency) { std::cout << words << "\n"; });
    std::string error;
    const LanguageRow& row = languageRow(language());
    gVoice = openVoice({row.speechDispatcher, row.sapi}, rate, error);
    if (!gVoice) return tell("bytoman: --speak: " + error + "; the game plays on without it");
    if (!error.empty()) tell("bytoman: --speak: " + error);
    gVoice->whenItCannotSpeak([](const std::string& why) { tell("bytoman: --speak: " + why + "; the game plays on"); });
    startReader([](const std::string& words, Urgency u) { gVoice->say(words, u != Urgency::Polite); });
}

int replay(const desktop::Options& o, Backend& window, desktop::FileIn& recording, bool speak, int rate) {
    std::istream in(&recording);
    std::optional<ReplayBackend> replay;
    try {
        replay.emplace(in, BYTOMAN_VERSION, languageCodeList(), o.headless ? nullptr : &window);
    } catch (const BadRecording& e) {
        tell("bytoman: " + *o.replay + ": " + e.what());
        return 1;
    }
    // The game in the language it was played in, unless the command line
    // says otherwise; what this machine remembers does not count.
    const std::string code = o.language.value_or(replay->played().language.value_or(""));
    setLanguage(languageByCode(code).value_or(kGamesLanguage));
    setComforts(o.comforts.value_or(replay->played().comforts));
    startSpeaking(o, speak, rate);
    bool ended = false, written = true;
    replay->atEnd([&] {
        ended = true;
        written = writeEnd(o);
    });
    try {
        const int code = runProgram(*replay);
        if (!ended) written = writeEnd(o);
        return written ? code : 1;
    } catch (const ReplayRanOut& e) {
        closeGraph();  // the replay, its backend, is still here to close
        tell(std::string("bytoman: the replay stops: ") + e.what());
    } catch (const BadRecording& e) {  // a broken line the game reached
        closeGraph();
        tell("bytoman: " + *o.replay + ": " + e.what());
    }
    return 1;
}

// The recording is written as NAME.part and takes its name only once the
// game has ended: an old recording there is kept until then, and a game
// that crashed leaves what it recorded in NAME.part, which the next
// recording keeps (it writes NAME.2.part then).
int record(const desktop::Options& o, Backend& window, const RecordedOptions& played, desktop::FileOut& file,
           const std::string& part) {
    std::ostream out(&file);
    const auto start = std::chrono::steady_clock::now();
    RecordingBackend recorder(
        window, out, BYTOMAN_VERSION,
        [start] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        },
        played);
    const int code = runProgram(recorder);
    recorder.finish();
    const int closed = file.close();
    if (const int error = recorder.writeError() ? recorder.writeError() : closed) {
        tell("bytoman: the recording could not be written: " + errorText(error));
        return 1;
    }
    if (!fileSystem().rename(part, *o.record)) {
        tell("bytoman: the recording is in " + part + ": it could not be named " + *o.record + ": " + errorText(errno));
        return 1;
    }
    return code;
}

// A window that cannot be shown is said once, and the game is not started:
// it would only add that its graphics were never opened.
bool windowShown(Backend& window) {
    std::string error;
    if (window.openSurface(error)) return true;
    tell("bytoman: " + error);
    return false;
}

// --help and --version: lost output is a failure too (a full disk, a
// closed pipe).
int print(const std::string& text) {
    std::cout << text << std::flush;
    if (std::cout) return 0;
    tell("bytoman: cannot write to the standard output: " + errorText(errno));
    return 1;
}

// ---- The steps of a run ----------------------------------------------------

// The window as the command line asks, over what was remembered, over the
// game's own: the size as last left is a later choice than a scale once given.
WindowSetup windowSetupFor(const desktop::Options& o, const desktop::RememberedChoices& remembered) {
    WindowSetup setup;
    setup.fullscreen = o.fullscreen.value_or(remembered.fullscreen.value_or(false));
    if (o.scale)
        setup.scale = *o.scale;
    else if (remembered.size)
        std::tie(setup.width, setup.height) = *remembered.size;
    else if (remembered.scale)
        setup.scale = *remembered.scale;
    return setup;
}

// The comforts and the language, as the game is to be played (a replay
// gives the readings as they were taken and takes its comforts from the
// recording: none on top).
RecordedOptions chooseHowToPlay(const desktop::Options& o, const desktop::RememberedChoices& remembered) {
    const bool responsive = !o.replay && o.responsive.value_or(remembered.responsive.value_or(false));
    if (responsive) mouseSetResponsive(true);
    const bool comforts = !o.replay && o.comforts.value_or(remembered.comforts.value_or(false));
    setComforts(comforts);
    setLanguage(languageByCode(o.language.value_or(remembered.language.value_or(""))).value_or(kGamesLanguage));
    return {std::string(languageCode(language())), responsive, comforts};
}

// --user-saves: the folder, made; nothing (and a line told) when there is none.
std::optional<std::string> userSaveFolder() {
    const std::string folder = desktop::userSavesFolder();
    if (folder.empty()) {
        tell("bytoman: '--user-saves' finds no data folder: " + desktop::noFolderReason());
        return std::nullopt;
    }
    if (const auto problem = desktop::userSavesProblem(folder)) {
        tell("bytoman: " + *problem);
        return std::nullopt;
    }
    return folder;
}

// --save-dir or --user-saves: where the game's own paths are taken from;
// false (and why told) where that folder will not do.
bool chooseSaveFolder(const desktop::Options& o) {
    if (o.saveDir) {
        if (const auto problem = desktop::saveFolderProblem(*o.saveDir)) {
            tell("bytoman: " + *problem);
            return false;
        }
        setRelativePathBase(*o.saveDir);
    }
    if (o.userSaves) {
        const auto folder = userSaveFolder();
        if (!folder) return false;
        setRelativePathBase(*folder);
    }
    // A save written in place in a folder that takes no new file keeps the
    // old game here until the new one is on the disk (made only then).
    if (const std::string data = desktop::userDataFolder(); !data.empty()) setSpareFolder(data + "/unfinished-saves");
    return true;
}

// The recording to replay, or the file to record into, opened before a
// window opens; false (and why told) where it cannot be.
struct RecordingFiles {
    desktop::FileIn replayed;
    desktop::FileOut recorded;
    std::string part;  // the name the recording is written under until the game ends
};
bool openRecordingFiles(const desktop::Options& o, RecordingFiles& files) {
    if (o.replay)
        if (const auto problem = desktop::openRecording(*o.replay, files.replayed)) {
            tell("bytoman: " + problem->line);
            return false;
        }
    if (!o.record) return true;
    if (const auto problem = desktop::recordOverProblem(*o.record)) {
        tell("bytoman: " + *problem);
        return false;
    }
    files.part =
        desktop::recordingPartFor(*o.record, [](const std::string& p) { return fileSystem().status(p).exists; });
    if (files.part != *o.record + ".part")
        tell("bytoman: " + *o.record + ".part, from a game that did not end, is kept; this game is recorded in " +
             files.part);
    if (!files.recorded.open(files.part)) {
        tell("bytoman: cannot write " + files.part + ": " + errorText(errno));
        return false;
    }
    return true;
}

// A window of the size asked for too large for the screen: which setting
// asked for it, and what is used instead.
std::string sizeRefused(const desktop::Options& o, const desktop::SettingsFile& settings, const WindowSetup& setup,
                        int screenW, int screenH) {
    std::ostringstream line;
    line << "bytoman: ";
    if (setup.scale > 0) {
        if (!o.scale) line << settings.path << ":" << desktop::settingLine(settings.text, "scale") << ": ";
        line << "a window at scale " << setup.scale << " (" << kScreenWidth * setup.scale << "x"
             << kScreenHeight * setup.scale << ") does not fit the screen (" << screenW << "x" << screenH << "); scale "
             << wholeScaleFor(screenW, screenH) << " is used";
    } else {
        line << settings.path << ":" << desktop::settingLine(settings.text, "window") << ": a window of " << setup.width
             << "x" << setup.height << " does not fit the screen (" << screenW << "x" << screenH
             << "); the game's own window is used";
    }
    return line.str();
}

// The window, with the comforts' keys and what F12 and a refused size do.
std::unique_ptr<DesktopWindow> makeWindow(const desktop::Options& o, const desktop::SettingsFile& settings,
                                          const WindowSetup& setup, bool comforts) {
    auto made = makeDesktopWindow(setup);
    DesktopWindow& window = *made;
    window.takeEscapeKey(comforts);
    window.steerWithKeys(comforts);
    if (!comforts) window.titleWhenKeysNeedComforts(cp866ToUtf8(txt::kKeysNeedComforts));
    window.game().askBeforeClosing(comforts);
    window.onScreenshotKey([&window](const Framebuffer& frame) { takeScreenshot(frame, window); });
    window.onSizeRefused(
        [&o, &settings, setup](int screenW, int screenH) { tell(sizeRefused(o, settings, setup, screenW, screenH)); });
    return made;
}

// The window as it was left, remembered for the next start: its full
// screen, and the scale it had (which a scale too large for the screen was
// not) or, left at no whole scale, its size alone.
void rememberWindow(const desktop::Options& o, const desktop::RememberedChoices& remembered, const WindowSetup& left) {
    desktop::RememberedChoices now = remembered;
    now.fullscreen = left.fullscreen;
    if (left.scale > 0 && (o.scale || (remembered.scale && left.scale != *remembered.scale))) now.scale = left.scale;
    if (left.width >= kScreenWidth && left.height >= kScreenHeight) now.size = std::pair{left.width, left.height};
    std::ostringstream warnings;
    if (!(now == remembered)) desktop::saveSettings(remembered, now, warnings);
    tellLines(warnings);
}

int run(int argc, char** argv) {
    attachFileSystem(&hostFileSystem());
    const auto parsed = desktop::parseCommandLine(argc, argv);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        tell(*error);
        tell(desktop::usageHint());
        return 2;
    }
    const desktop::Options& o = std::get<desktop::Options>(parsed);
    if (o.help) return print(desktop::usage());
    if (o.version) return print("bytoman " BYTOMAN_VERSION "\n");
    std::ostringstream warnings;
    const desktop::SettingsFile settings = desktop::loadSettings(warnings);
    tellLines(warnings);
    const desktop::RememberedChoices& remembered = settings.choices;
    const WindowSetup setup = windowSetupFor(o, remembered);
    if (o.videoInfo) return videoInfo(setup);

    const RecordedOptions played = chooseHowToPlay(o, remembered);
    if (!chooseSaveFolder(o)) return 2;
    RecordingFiles files;
    if (!openRecordingFiles(o, files)) return 1;
    const auto window = makeWindow(o, settings, setup, played.comforts);
    showUntold();
    if (!(o.replay && o.headless) && !windowShown(window->game())) return 1;
    // A player who never reads --help learns of the comforts once, the
    // first time the game opens here.
    if (settings.missing && !o.replay && !o.responsive && !o.comforts)
        std::cout << "bytoman: comforts of today are there when asked for: --responsive (each click counts at "
                     "once) and --comforts (see "
                  << desktop::commandName() << " --help)" << std::endl;
    const bool speak = o.speak.value_or(remembered.speak.value_or(false));
    const int rate = o.speakRate.value_or(remembered.speakRate.value_or(100));
    if (!o.replay) startSpeaking(o, speak, rate);
    const int code = o.replay   ? replay(o, window->game(), files.replayed, speak, rate)
                     : o.record ? record(o, window->game(), played, files.recorded, files.part)
                                : runProgram(window->game());
    const WindowSetup left = window->windowNow();
    if (!(o.replay && o.headless) && left.width != 0) rememberWindow(o, remembered, left);  // a window was shown
    return code;
}

}  // namespace

#ifdef _WIN32
// The arguments in UTF-8 whatever the code page, and --help where it was asked.
int main() {
    win32::markRunning();
    gStderrShown = win32::useParentConsole();
    std::vector<std::string> arguments = win32::utf8Arguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int code = run(int(arguments.size()), argv.data());
    showUntold();
    return code;
}
#else
int main(int argc, char** argv) {
    const int code = run(argc, argv);
    showUntold();
    return code;
}
#endif
