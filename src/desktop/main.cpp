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

int videoInfo(const WindowSetup& setup) {
    const auto window = makeDesktopWindow(setup);
    std::string error;
    if (!window->game().openSurface(error)) {
        std::cerr << "bytoman: " << error << "\n";
        return 1;
    }
    std::cout << "bytoman: " << window->videoPath() << "\n";
    window->game().closeSurface();
    return 0;
}

// F12: the picture's path on the standard output; a failure there and in
// the window's title, where a player started from a menu looks.
void takeScreenshot(const Framebuffer& frame, DesktopWindow& window) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    std::string why;
    if (const auto path = desktop::writeScreenshot(frame, desktop::picturesFolder(), local, why))
        std::cout << *path << std::endl;
    else {
        std::cerr << "bytoman: the screenshot could not be written: " << why << std::endl;
        window.tellInTitle(cp866ToUtf8(txt::kNoScreenshot) + ": " + why);
    }
}

bool cannotWrite(const std::string& path, const Written& written) {
    std::cerr << "bytoman: cannot write " << path << ": " << writtenText(written) << "\n";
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
                std::cerr << "bytoman: " << *o.saveAtEnd
                          << " was written, but the system could not confirm it is on the disk\n";
            else if (!saved.kept())
                ok = cannotWrite(*o.saveAtEnd, saved);
        } else {
            std::cerr << "bytoman: the game had ended: no game to save\n";
            ok = false;
        }
    }
    return ok;
}

// What the program says before its window opens, gathered and said at
// once: on stderr, and on Windows in a box as well where no console shows
// stderr (a start from the Start menu or Explorer).
std::ostringstream gTold;
#ifdef _WIN32
bool gStderrShown = true;
#endif

void sayNow(const std::string& text) {
    if (text.empty()) return;
    std::cerr << text << std::flush;
#ifdef _WIN32
    if (!gStderrShown) win32::showMessage(text);
#endif
}

void sayTold() {
    const std::string text = gTold.str();
    gTold.str({});
    sayNow(text);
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
    gVoice = openVoice(languageCode(language()), rate, error);
    if (!gVoice) return sayNow("bytoman: --speak: " + error + "; the game plays on without it\n");
    if (!error.empty()) sayNow("bytoman: --speak: " + error + "\n");
    gVoice->whenItCannotSpeak(
        [](const std::string& why) { sayNow("bytoman: --speak: " + why + "; the game plays on\n"); });
    startReader([](const std::string& words, Urgency u) { gVoice->say(words, u != Urgency::Polite); });
}

int replay(const desktop::Options& o, Backend& window, desktop::FileIn& recording, bool speak, int rate) {
    std::istream in(&recording);
    std::optional<ReplayBackend> replay;
    try {
        replay.emplace(in, BYTOMAN_VERSION, o.headless ? nullptr : &window);
    } catch (const BadRecording& e) {
        std::cerr << "bytoman: " << *o.replay << ": " << e.what() << "\n";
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
        std::cerr << "bytoman: the replay stops: " << e.what() << "\n";
    } catch (const BadRecording& e) {  // a broken line the game reached
        closeGraph();
        std::cerr << "bytoman: " << *o.replay << ": " << e.what() << "\n";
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
        std::cerr << "bytoman: the recording could not be written: " << errorText(error) << "\n";
        return 1;
    }
    if (!fileSystem().rename(part, *o.record)) {
        std::cerr << "bytoman: the recording is in " << part << ": it could not be named " << *o.record << ": "
                  << errorText(errno) << "\n";
        return 1;
    }
    return code;
}

// A window that cannot be shown is said once, and the game is not started:
// it would only add that its graphics were never opened.
bool windowShown(Backend& window) {
    std::string error;
    if (window.openSurface(error)) return true;
    std::cerr << "bytoman: " << error << "\n";
    return false;
}

// --help and --version: lost output is a failure too (a full disk, a
// closed pipe).
int print(const std::string& text) {
    std::cout << text << std::flush;
    if (std::cout) return 0;
    std::cerr << "bytoman: cannot write to the standard output: " << errorText(errno) << "\n";
    return 1;
}

// --user-saves: the folder, made; nothing (and a line said) when there is none.
std::optional<std::string> userSaveFolder(std::ostream& told) {
    const std::string folder = desktop::userSavesFolder();
    if (folder.empty()) {
        told << "bytoman: '--user-saves' finds no data folder: " << desktop::noFolderReason() << "\n";
        return std::nullopt;
    }
    if (const auto problem = desktop::userSavesProblem(folder)) {
        told << "bytoman: " << *problem << "\n";
        return std::nullopt;
    }
    return folder;
}

int run(int argc, char** argv, std::ostream& told) {
    attachFileSystem(&hostFileSystem());
    const auto parsed = desktop::parseCommandLine(argc, argv);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        told << *error << "\n" << desktop::usageHint() << "\n";
        return 2;
    }
    const desktop::Options& o = std::get<desktop::Options>(parsed);
    if (o.help) return print(desktop::usage());
    if (o.version) return print("bytoman " BYTOMAN_VERSION "\n");
    // The command line over what was remembered, over the game's own window.
    const desktop::SettingsFile settings = desktop::loadSettings(told);
    const desktop::RememberedChoices& remembered = settings.choices;
    WindowSetup setup;
    setup.fullscreen = o.fullscreen.value_or(remembered.fullscreen.value_or(false));
    // The window's size as last left is a later choice than a scale once given.
    if (o.scale)
        setup.scale = *o.scale;
    else if (remembered.size)
        std::tie(setup.width, setup.height) = *remembered.size;
    else if (remembered.scale)
        setup.scale = *remembered.scale;
    if (o.videoInfo) return videoInfo(setup);

    // A replay gives the readings as they were taken: no comfort on top.
    const bool responsive = !o.replay && o.responsive.value_or(remembered.responsive.value_or(false));
    if (responsive) mouseSetResponsive(true);
    // A replay takes its comforts from the recording.
    const bool withComforts = !o.replay && o.comforts.value_or(remembered.comforts.value_or(false));
    setComforts(withComforts);
    setLanguage(languageByCode(o.language.value_or(remembered.language.value_or(""))).value_or(kGamesLanguage));
    if (o.saveDir) {
        if (const auto problem = desktop::saveFolderProblem(*o.saveDir)) {
            told << "bytoman: " << *problem << "\n";
            return 2;
        }
        setRelativePathBase(*o.saveDir);
    }
    if (o.userSaves) {
        const auto folder = userSaveFolder(told);
        if (!folder) return 2;
        setRelativePathBase(*folder);
    }
    // The recording to replay, or the file to record into, before a window opens.
    desktop::FileIn recording;
    if (o.replay)
        if (const auto problem = desktop::openRecording(*o.replay, recording)) {
            told << "bytoman: " << problem->line << "\n";
            return 1;
        }
    desktop::FileOut recordInto;
    std::string recordingPart;
    if (o.record) {
        if (const auto problem = desktop::recordOverProblem(*o.record)) {
            told << "bytoman: " << *problem << "\n";
            return 1;
        }
        recordingPart =
            desktop::recordingPartFor(*o.record, [](const std::string& p) { return fileSystem().status(p).exists; });
        if (recordingPart != *o.record + ".part")
            told << "bytoman: " << *o.record
                 << ".part, from a game that did not end, is kept; this game is recorded in " << recordingPart << "\n";
        if (!recordInto.open(recordingPart)) {
            told << "bytoman: cannot write " << recordingPart << ": " << errorText(errno) << "\n";
            return 1;
        }
    }
    // A save written in place in a folder that takes no new file keeps the
    // old game here until the new one is on the disk (made only then).
    if (const std::string data = desktop::userDataFolder(); !data.empty()) setSpareFolder(data + "/unfinished-saves");
    const auto desktopWindow = makeDesktopWindow(setup);
    DesktopWindow& window = *desktopWindow;
    window.takeEscapeKey(withComforts);
    window.steerWithKeys(withComforts);
    if (!withComforts) window.titleWhenKeysNeedComforts(cp866ToUtf8(txt::kKeysNeedComforts));
    window.game().askBeforeClosing(withComforts);
    window.onScreenshotKey([&window](const Framebuffer& frame) { takeScreenshot(frame, window); });
    window.onSizeRefused([&](int screenW, int screenH) {
        std::cerr << "bytoman: ";
        if (setup.scale > 0) {
            if (!o.scale) std::cerr << settings.path << ":" << desktop::settingLine(settings.text, "scale") << ": ";
            std::cerr << "a window at scale " << setup.scale << " (" << kScreenWidth * setup.scale << "x"
                      << kScreenHeight * setup.scale << ") does not fit the screen (" << screenW << "x" << screenH
                      << "); scale " << wholeScaleFor(screenW, screenH) << " is used\n";
            return;
        }
        std::cerr << settings.path << ":" << desktop::settingLine(settings.text, "window") << ": a window of "
                  << setup.width << "x" << setup.height << " does not fit the screen (" << screenW << "x" << screenH
                  << "); the game's own window is used\n";
    });
    sayTold();
    if (!(o.replay && o.headless) && !windowShown(window.game())) return 1;
    // A player who never reads --help learns of the comforts once, the
    // first time the game opens here.
    if (settings.missing && !o.replay && !o.responsive && !o.comforts)
        std::cout << "bytoman: comforts of today are there when asked for: --responsive (each click counts at "
                     "once) and --comforts (see "
                  << desktop::commandName() << " --help)" << std::endl;
    const bool speak = o.speak.value_or(remembered.speak.value_or(false));
    const int rate = o.speakRate.value_or(remembered.speakRate.value_or(100));
    if (!o.replay) startSpeaking(o, speak, rate);
    const int code = o.replay ? replay(o, window.game(), recording, speak, rate)
                     : o.record
                         ? record(o, window.game(), {std::string(languageCode(language())), responsive, withComforts},
                                  recordInto, recordingPart)
                         : runProgram(window.game());

    const WindowSetup left = window.windowNow();
    if ((o.replay && o.headless) || left.width == 0) return code;  // no window was shown
    desktop::RememberedChoices now = remembered;
    now.fullscreen = left.fullscreen;
    // The scale the window had, which a scale too large for the screen was
    // not; a window left at no whole scale is remembered by its size alone.
    if (left.scale > 0 && (o.scale || (remembered.scale && left.scale != *remembered.scale))) now.scale = left.scale;
    if (left.width >= kScreenWidth && left.height >= kScreenHeight) now.size = std::pair{left.width, left.height};
    if (!(now == remembered)) desktop::saveSettings(remembered, now, std::cerr);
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
    const int code = run(int(arguments.size()), argv.data(), gTold);
    sayTold();
    return code;
}
#else
int main(int argc, char** argv) {
    const int code = run(argc, argv, gTold);
    sayTold();
    return code;
}
#endif
