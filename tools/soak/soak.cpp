// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the real game headless with a seeded random player, restarting it
// after every loss or "Over Game", and checks the game at every return to
// the main screen. A failure prints its seed; the same seed replays it.
// With --record 1 a failing run is kept as a recording, with the saved
// games it started from, to replay with `bytoman --replay FILE --headless`.
//   soak [--seed N] [--polls N] [--dir DIR] [--trace 1] [--record 1]
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "backends/host_files.h"
#include "backends/recording/recording.h"
#include "desktop/option_table.h"
#include "game/main_screen.h"
#include "game/program.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "save/save_file.h"
#include "tools/soak/game_watch.h"
#include "tools/soak/random_player.h"

namespace fs = std::filesystem;
using namespace bytoman;
using namespace bytoman::soak;

namespace {

// A screen the player cannot leave within this long of virtual time hangs.
constexpr std::int64_t kStuckMs = 3'600'000;

struct Options {
    std::uint64_t seed = 0;
    std::int64_t polls = 200'000;
    fs::path dir = fs::temp_directory_path();
    bool trace = false;  // print every return to the main screen
    bool record = false;  // keep a failing run as a recording
};

// The run being played, as a recording, and the files it started from.
struct RunRecord {
    std::ostringstream text;
    std::map<std::string, std::string> files;
    std::vector<std::string> folders;

    void start() {
        text.str({});
        files.clear();
        folders.clear();
        for (const auto& e : fs::recursive_directory_iterator("."))
            if (e.is_directory())
                folders.push_back(e.path().lexically_normal().string());
            else if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                files[e.path().lexically_normal().string()] = bytes.str();
            }
    }
    // Into DIR: the recording and the files, as the run found them.
    fs::path keep(const fs::path& dir) const {
        fs::create_directories(dir);
        for (const std::string& folder : folders) fs::create_directories(dir / folder);
        for (const auto& [name, bytes] : files) {
            fs::create_directories((dir / name).parent_path());
            std::ofstream(dir / name, std::ios::binary) << bytes;
        }
        std::ofstream(dir / "failing-run.recording", std::ios::binary) << text.str();
        return dir / "failing-run.recording";
    }
};

// clang-format off
const std::array<options::Option<Options>, 5> kOptions{{
    {"--seed", "N", options::Kind::Whole, "", "the random player's seed (default: from the clock)",
     [](Options& o, const options::Value& v) { o.seed = std::uint64_t(v.number); }},
    {"--polls", "N", options::Kind::Whole, "", "how many readings of the mouse to play",
     [](Options& o, const options::Value& v) { o.polls = v.number; }},
    {"--dir", "DIR", options::Kind::Folder, "", "the folder to play in (the default: the temporary folder)",
     [](Options& o, const options::Value& v) { o.dir = fs::absolute(v.text); }},  // the soak works inside it
    {"--trace", "1", options::Kind::Whole, "", "print every return to the main screen",
     [](Options& o, const options::Value& v) { o.trace = v.number != 0; }},
    {"--record", "1", options::Kind::Whole, "", "keep a failing run as a recording",
     [](Options& o, const options::Value& v) { o.record = v.number != 0; }},
}};
// clang-format on

// Saved games at three stages of a career, found in the scratch directory
// at the start: the job site's hires, the dating site's contact and the
// invitations lie far from a new game for a player who clicks at random.
void writeStartingSaves() {
    PlayerState seeker;  // a modem, a mailbox and the skill for any job but Nikita's
    seeker.money = 30000;
    seeker.modemText = "9600";
    seeker.mailboxRegistered = true;
    seeker.skillText = "40";
    PlayerState zelkosoft = seeker;  // meets Grumbix on the dating site
    zelkosoft.salaryText = "4500";
    zelkosoft.experienceText = "30";
    PlayerState nikita = zelkosoft;  // two days before the first invitation
    nikita.contactMet = true;
    nikita.salaryText = "5000";
    nikita.careerDays = 48;
    const std::pair<const char*, PlayerState> saves[] = {{"a.sav", seeker}, {"b.sav", zelkosoft}, {"GAME1", nikita}};
    for (const auto& [name, state] : saves) std::ofstream(name, std::ios::binary) << saveFileBytes(state);
}

// A fresh directory to save and load in, with a subdirectory and the
// starting saves, made current.
fs::path enterScratchDirectory(const fs::path& parent) {
    std::string name = (parent / "bytoman-soak-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch directory in " + parent.string());
    fs::create_directory(fs::path(name) / "sub");
    fs::current_path(name);
    writeStartingSaves();
    return name;
}

// The main screen of a new game, drawn once to compare the game's with.
void drawNewGameScreen(HeadlessBackend& script, GameWatch& watch) {
    attachBackend(&script);
    mouseStart();
    initGraph();
    PlayerState state;
    startNewGame(state);
    watch.takeNewGameScreen();
    closeGraph();
}

void play(HeadlessBackend& script, RandomPlayer& player, GameWatch& watch, bool trace, RunRecord* record) {
    drawNewGameScreen(script, watch);
    script.setScriptSource([&](HeadlessBackend& s, bool wantsKey) {
        if (s.now() - watch.lastReturnAt() > kStuckMs)
            throw SoakFailure("no return to the main screen for an hour of game time");
        return player.extend(s, wantsKey);
    });
    watchScreenReturns([&](MainScreenButton b, const PlayerState& s) {
        if (trace) std::cout << script.now() << " ms, poll " << script.pollCount() << ": " << buttonName(b) << "\n";
        watch.screenReturned(b, s, script.now());
    });
    for (;;) {
        watch.newRun();
        try {
            std::optional<RecordingBackend> recorder;
            if (record) {
                record->start();
                recorder.emplace(script, record->text, BYTOMAN_VERSION, [&] { return script.now(); });
            }
            Backend& machine = recorder ? static_cast<Backend&>(*recorder) : script;
            if (const int code = runProgram(machine); code != 0)
                throw SoakFailure("the game exited with " + std::to_string(code));
        } catch (const ScriptExhausted& e) {
            if (player.budgetSpent()) return;
            throw SoakFailure(std::string("the game ran out of script: ") + e.what());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    attachFileSystem(&hostFileSystem());
    Options start;
    start.seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) % 1'000'000'007;
    auto parsed = options::parse<Options>(kOptions, "soak", argc, argv, start);
    if (const auto* wrong = std::get_if<std::string>(&parsed)) {
        std::cerr << *wrong << "\nusage: soak [OPTION]...\n" << options::helpLines<Options>(kOptions);
        return 2;
    }
    const Options o = std::get<Options>(parsed);
    std::cout << "soak: seed " << o.seed << ", " << o.polls << " polls" << std::endl;
    fs::path scratch;
    try {
        scratch = enterScratchDirectory(o.dir);
    } catch (const std::exception& e) {
        std::cerr << "soak: " << e.what() << "\n";
        return 2;
    }
    HeadlessBackend script;
    script.endAt(0);
    RandomPlayer player(o.seed, o.polls);
    GameWatch watch(player);
    const auto started = std::chrono::steady_clock::now();
    RunRecord record;
    try {
        play(script, player, watch, o.trace, o.record ? &record : nullptr);
    } catch (const std::exception& e) {
        closeGraph();
        std::cerr << "soak FAILED (seed " << o.seed << ") after " << script.pollCount() << " polls at " << script.now()
                  << " ms of game time: " << e.what() << "\n"
                  << "replay: soak --seed " << o.seed << " --polls " << o.polls << "\n"
                  << "files kept in " << scratch.string() << "\n";
        if (o.record) {
            const fs::path kept = record.keep(scratch / "failing-run");
            std::cerr << "the failing run, to replay as a player's game: cd " << kept.parent_path().string()
                      << " && bytoman --replay failing-run.recording --headless\n";
        } else {
            std::cerr << "to keep the failing run as a recording, run it again with --record 1\n";
        }
        return 1;
    }
    closeGraph();
    fs::current_path(o.dir);
    fs::remove_all(scratch);
    const SoakCounts& c = watch.counts();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "soak: seed " << o.seed << " passed: " << script.pollCount() << " polls, " << script.now() / 1000
              << " s of game time, " << c.days << " days, " << c.runs << " runs, " << c.returns
              << " returns to the main screen, " << c.saves << " saves (" << c.savedFiles << " written), " << c.loads
              << " loads (" << c.loadedFiles << " taken), in " << seconds << " s" << std::endl;
    return 0;
}
