// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the game's own load, as a shared or damaged save file
// would, through a disk in memory. A refused file must leave the running
// game as it was; an accepted one must save back to lines that load to the
// same game.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/headless/fake_files.h"
#include "platform/file_system.h"
#include "rules/numbers.h"
#include "save/save_file.h"
#include "save/saved_games.h"

namespace {

using bytoman::PlayerState;

// A game under way, so that a refusal which changed anything would show.
PlayerState gameUnderWay() {
    PlayerState s;
    s.money = -1234;
    s.moneyText = "-1234";
    s.fun = 35;
    s.funText = "35";
    s.careerDays = 77;
    s.mailboxRegistered = true;
    s.cpuName = "Pentium";
    s.modemText = "56";
    s.osName = "Win95";
    s.skillText = "18";
    s.salaryText = "3000";
    s.experienceText = "321";
    return s;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "save reader broken: %s\n", what);
    std::abort();
}

void checkLines(const std::vector<std::string>& lines) {
    require(lines.size() <= bytoman::kSaveLines, "more lines read than a save has");
    for (const std::string& line : lines) require(line.size() <= bytoman::kMaxTextLength, "a line over 255 characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkLines(bytoman::readSaveLines(bytes));

    const PlayerState before = gameUnderWay();
    PlayerState state = before;
    bytoman::FakeFileSystem disk;
    disk.put("GAME.SAV", bytes);
    bytoman::attachFileSystem(&disk);
    const bool loaded = bytoman::readSaveFile("GAME.SAV", state);
    bytoman::attachFileSystem(nullptr);
    if (!loaded) {
        require(state == before, "a refused file changed the game");
        return 0;
    }
    require(state.moneyText == bytoman::decimalText(state.money), "moneyText is not the loaded money");
    require(state.funText == bytoman::decimalText(state.fun), "funText is not the loaded fun");

    const std::string saved = bytoman::saveFileBytes(state);
    require(bytoman::readSaveLines(saved) == bytoman::saveLines(state), "the saved lines do not read back");
    for (const PlayerState& running : {PlayerState{}, before}) {
        const auto again = bytoman::loadSaveLines(bytoman::readSaveLines(saved), running);
        require(again && *again == state, "a saved game loads back to another game");
    }
    return 0;
}
