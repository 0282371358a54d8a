// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/soak/game_watch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "rules/employers.h"
#include "rules/hardware_chains.h"
#include "rules/numbers.h"
#include "rules/software_ladders.h"
#include "save/save_file.h"
#include "scenes/standing_settings.h"
#include "screens/shops/hardware_shop.h"
#include "ui/status_panel.h"

namespace bytoman::soak {

namespace {

using B = MainScreenButton;
namespace fs = std::filesystem;

constexpr unsigned bit(B b) { return 1u << static_cast<unsigned>(b); }

// The buttons whose screens may change the part of the game, by their rows.
unsigned changedBy(unsigned part) {
    unsigned buttons = 0;
    for (int b = 0; b <= int(B::NextDay); ++b)
        if (mayChange(B(b)) & part) buttons |= bit(B(b));
    return buttons;
}

}  // namespace

// Next day is answered before the menu is asked. The other names are the menu's labels, turned
// from code page 866 into UTF-8 for the messages.
std::string buttonName(B b) { return b == B::NextDay ? "next day" : cp866ToUtf8(menuEntry(b).label); }

namespace {

// Each part of the state, and the buttons whose screens may change it.
struct Aspect {
    const char* name;
    // Gives the part as text, so that one comparison and one message serve strings, flags and
    // numbers alike.
    std::function<std::string(const PlayerState&)> value;
    unsigned changedBy;
};

std::function<std::string(const PlayerState&)> text(std::string PlayerState::*field) {
    return [field](const PlayerState& s) { return s.*field; };
}

const std::vector<Aspect>& aspects() {
    const unsigned hardware = changedBy(kChangesHardware);
    const unsigned software = changedBy(kChangesSoftware);
    const unsigned job = changedBy(kChangesJob);
    const unsigned money = changedBy(kChangesMoney);
    const unsigned fun = changedBy(kChangesFun);
    // clang-format off
    static const std::vector<Aspect> all = {
        {"cpuName", text(&PlayerState::cpuName), hardware},
        {"hddText", text(&PlayerState::hddText), hardware},
        {"ramText", text(&PlayerState::ramText), hardware},
        {"videoRamText", text(&PlayerState::videoRamText), hardware},
        {"acceleratorName", text(&PlayerState::acceleratorName), hardware},
        {"modemText", text(&PlayerState::modemText), hardware},
        {"monitorName", text(&PlayerState::monitorName), hardware},
        {"osName", text(&PlayerState::osName), software},
        {"skillText", text(&PlayerState::skillText), software},
        {"salaryText", text(&PlayerState::salaryText), job},
        {"mailboxRegistered", [](const PlayerState& s) { return std::to_string(s.mailboxRegistered); }, job},
        {"contactMet", [](const PlayerState& s) { return std::to_string(s.contactMet); }, job},
        {"careerDays", [](const PlayerState& s) { return decimalText(s.careerDays); }, changedBy(kChangesCareerDays)},
        {"experienceText", text(&PlayerState::experienceText), changedBy(kChangesExperience)},
        {"money", [](const PlayerState& s) { return decimalText(s.money); }, money},
        {"moneyText", text(&PlayerState::moneyText), money},
        {"fun", [](const PlayerState& s) { return decimalText(s.fun); }, fun},
        {"funText", text(&PlayerState::funText), fun},
    };
    // clang-format on
    return all;
}

// Takes both ends of every step, as the first value appears only as a current and the last only as
// a next. Steps A to B and B to C give A, B and C; the set drops the second B.
template <class Rows>
void addLadder(std::set<std::string>& values, const Rows& rows) {
    for (const auto& row : rows) {
        values.emplace(row.current);
        values.emplace(row.next);
    }
}

// The decimal text of a 32-bit number, as the game writes them.
bool isDecimalText(const std::string& text) {
    // The number is read and then written back. Reading refuses an empty text, one too large for
    // 32 bits and, by the check of the end, one like 12a; writing back refuses another spelling of
    // the same number, such as 007.
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && decimalText(value) == text;
}

[[noreturn]] void fail(const std::string& what) { throw SoakFailure(what); }

std::string shown(const std::string& cp866) { return "\"" + cp866ToUtf8(cp866) + "\""; }

// Whether a save to the path has every reason to work: a plain name in an
// existing directory, and nothing but a regular file in its place.
bool saveCanWork(const std::string& path) {
    if (path.empty()) return false;
    // A name with nothing before its extension is no DOS name: not saved.
    const auto slash = path.find_last_of("/\\");
    // For a path that ends in a slash this reads the string's closing null character, which is
    // allowed and is no dot.
    if (path[slash == std::string::npos ? 0 : slash + 1] == '.') return false;
    std::error_code error;
    const fs::path p(path);
    const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    if (!fs::is_directory(dir, error)) return false;
    // The link itself is looked at, not its target, so a symbolic link at the path counts as
    // something other than a regular file, even when it points to one.
    const auto status = fs::symlink_status(p, error);
    return !fs::exists(status) || fs::is_regular_file(status);
}

}  // namespace

// Collects the values each text field may hold from the same tables the game's rules use, then
// tests a new game's state against them. A starting value missing from the tables thus throws
// SoakFailure here, before any play.
GameWatch::GameWatch(RandomPlayer& player) : player_(player) {
    const struct {
        const char* name;
        HardwarePart part;
        std::string PlayerState::*field;
    } parts[] = {{"cpuName", HardwarePart::Processor, &PlayerState::cpuName},
                 {"hddText", HardwarePart::HardDisk, &PlayerState::hddText},
                 {"ramText", HardwarePart::Memory, &PlayerState::ramText},
                 {"videoRamText", HardwarePart::VideoMemory, &PlayerState::videoRamText},
                 {"acceleratorName", HardwarePart::Accelerator, &PlayerState::acceleratorName},
                 {"modemText", HardwarePart::Modem, &PlayerState::modemText},
                 {"monitorName", HardwarePart::Monitor, &PlayerState::monitorName}};
    for (const auto& p : parts) addLadder(ladder(p.name, p.field).values, upgradeChain(p.part));
    addLadder(ladder("osName", &PlayerState::osName).values, ladders::kOperatingSystems);
    // The second call for the same field finds the set made by the first, so the shop's systems
    // and the courses' end up in one set; the languages below work the same way.
    addLadder(ladder("osName", &PlayerState::osName).values, ladders::kOsCourses);
    addLadder(ladder("skillText", &PlayerState::skillText).values, ladders::kLanguages);
    addLadder(ladder("skillText", &PlayerState::skillText).values, ladders::kLanguageCourses);
    std::set<std::string>& salaries = ladder("salaryText", &PlayerState::salaryText).values;
    salaries.emplace(kJoblessSalary);
    for (const Employer& e : kEmployers) salaries.emplace(e.salary);
    checkLadders(PlayerState{});
}

// Finds the set by its field, not its name, and adds an empty one when there is none. The
// reference points into a vector and may dangle once another set is added, so use it before asking
// for a new field.
GameWatch::Ladder& GameWatch::ladder(const char* name, std::string PlayerState::*field) {
    for (Ladder& l : ladders_)
        if (l.field == field) return l;
    return ladders_.emplace_back(Ladder{name, field, {}});
}

// Has to be called before the first screenReturned, which compares the surface with this copy.
void GameWatch::takeNewGameScreen() { newGameScreen_ = framebuffer().pixels(); }

// Only the state to compare with goes back to a new game's. The counts and the values allowed by
// earlier loads carry over.
void GameWatch::newRun() {
    previous_ = PlayerState{};
    ++counts_.runs;
}

// Runs the checks in an order that matters. The drawing settings are read before checkPanel draws
// anything, and checkLoad comes before checkLadders because it admits the loaded values. The state
// is kept as the previous one at the very end, since the save, load and ownership checks compare
// with the one before.
void GameWatch::screenReturned(B button, const PlayerState& state, std::int64_t now) {
    lastReturnAt_ = now;
    ++counts_.returns;
    const std::string context = std::string("after ") + buttonName(button) + ": ";
    // A failed check is thrown again with the button's name in front; previous_ then keeps the
    // older state.
    try {
        if (const std::string bad = brokenStandingSettings(); !bad.empty())
            fail("standing drawing settings broken:" + bad);
        if (button == B::SaveGame) checkSave(state);
        if (button == B::LoadGame) checkLoad(state);
        if (button == B::NewGame && !(state == PlayerState{})) fail("New Game left something of the old game");
        if (button == B::NextDay) ++counts_.days;
        checkOwnership(button, state);
        checkLadders(state);
        checkTwins(state);
        // The cap is tested after the game club alone; fun over 100 after another button passes.
        if (button == B::GameClub && state.fun > 100) fail("fun " + decimalText(state.fun) + " over 100");
        checkPanel(state);
        checkScreenAroundThePanel();
    } catch (const SoakFailure& f) {
        fail(context + f.what());
    }
    previous_ = state;
}

// A change passes when the button's bit is in the part's mask: a new cpuName after PC is fine,
// after Soft it fails. Save Game is in no mask, so a save may change none of these parts. New Game
// and Load Game are in all of them and are held to account by their own checks in screenReturned.
void GameWatch::checkOwnership(B button, const PlayerState& state) const {
    for (const Aspect& a : aspects()) {
        const std::string before = a.value(previous_), after = a.value(state);
        if (before != after && !(a.changedBy & bit(button)))
            fail(std::string(a.name) + " changed from " + shown(before) + " to " + shown(after));
    }
}

void GameWatch::checkLadders(const PlayerState& state) const {
    for (const Ladder& l : ladders_) {
        if (!l.values.contains(state.*l.field))
            fail(std::string(l.name) + " holds " + shown(state.*l.field) + ", a value of no ladder");
    }
    // Experience is a count and has no ladder: any properly written number will do, or a text that
    // came with a loaded file.
    if (!isDecimalText(state.experienceText) && !loadedExperience_.contains(state.experienceText))
        fail("experienceText holds " + shown(state.experienceText));
}

// Every screen that changes money or fun writes its twin before it returns.
void GameWatch::checkTwins(const PlayerState& state) const {
    if (state.moneyText != decimalText(state.money))
        fail("moneyText " + shown(state.moneyText) + " for money " + decimalText(state.money));
    if (state.funText != decimalText(state.fun))
        fail("funText " + shown(state.funText) + " for fun " + decimalText(state.fun));
}

// The rows whose text follows from the state alone show it: drawing the
// row again from the state changes no pixel. (The modem, system, skill and
// salary rows also depend on the way the value came.)
void GameWatch::checkPanel(const PlayerState& state) const {
    // clang-format off
    const PanelRow rows[] = {PanelRow::Processor, PanelRow::HardDisk, PanelRow::Memory, PanelRow::VideoMemory,
                             PanelRow::Accelerator, PanelRow::Monitor, PanelRow::Experience, PanelRow::Money,
                             PanelRow::Fun};
    // clang-format on
    // The strip's rows, each a span of the surface's pixels.
    const auto strip = [](PanelRow row, std::vector<std::uint8_t>& into) {
        // The box's edges are inclusive, hence the 1 added to the end: x1 = 10 and x2 = 19 copy
        // ten pixels of each row.
        const Box b = panelValueStrip(row);
        const std::uint8_t* pixels = framebuffer().pixels().data();
        into.clear();
        for (int y = b.y1; y <= b.y2; ++y)
            into.insert(into.end(), pixels + y * kScreenWidth + b.x1, pixels + y * kScreenWidth + b.x2 + 1);
    };
    std::vector<std::uint8_t> before, after;
    // The order is the check: copy the strip, draw it from the state, copy it again. Any
    // difference means the old pixels showed something else.
    const auto check = [&](PanelRow row, const std::string& text) {
        strip(row, before);
        refreshPanelRow(row, text);
        strip(row, after);
        if (after != before)
            fail("the panel does not show " + shown(text) + " under " + shown(std::string(panelLabel(row))));
    };
    for (PanelRow row : rows) check(row, panelValue(state, row));
}

// Every screen erases what it drew, so that all but the panel's value lines
// is as a new game draws it: the title, the menu, the panel's labels, the
// next-day button, and an empty centre area.
void GameWatch::checkScreenAroundThePanel() const {
    // The panel's value strips: the strip's columns on the rows it covers.
    static const auto stripOnRow = [] {
        // Worked out once, on the first call. Rows outside the surface are cut off, and where two
        // strips share a row the first one is kept, so a row has one gap at most.
        std::array<std::optional<Box>, kScreenHeight> rows{};
        for (int i = 0; i < kPanelRowCount; ++i) {
            const Box b = panelValueStrip(static_cast<PanelRow>(i));
            for (int y = std::max(b.y1, 0); y <= std::min(b.y2, kScreenHeight - 1); ++y)
                if (!rows[std::size_t(y)]) rows[std::size_t(y)] = b;
        }
        return rows;
    }();
    const auto valueStripOn = [](int y) { return stripOnRow[std::size_t(y)]; };
    const std::uint8_t* now = framebuffer().pixels().data();
    const std::uint8_t* fresh = newGameScreen_.data();
    // Compares the pixels from xFrom up to, but not including, xTo. The whole span is tested at
    // once, and the search pixel by pixel runs only after a mismatch, to name the first wrong one.
    const auto compare = [&](int y, int xFrom, int xTo) {
        const int row = y * kScreenWidth;
        if (std::memcmp(now + row + xFrom, fresh + row + xFrom, static_cast<std::size_t>(xTo - xFrom)) == 0) return;
        for (int x = xFrom; x < xTo; ++x)
            if (now[row + x] != fresh[row + x])
                fail("colour " + std::to_string(now[row + x]) + " at " + std::to_string(x) + "," + std::to_string(y) +
                     " where a new game has " + std::to_string(fresh[row + x]));
    };
    for (int y = 0; y < kScreenHeight; ++y) {
        // The strip itself is skipped, as its text follows the state: with x1 = 100 and x2 = 199,
        // columns 0 to 99 and those from 200 on are compared.
        if (const auto strip = valueStripOn(y)) {
            compare(y, 0, strip->x1);
            compare(y, strip->x2 + 1, kScreenWidth);
        } else {
            compare(y, 0, kScreenWidth);
        }
    }
}

// A save that could work wrote exactly the game and left nothing beside it;
// one that could not left the old file as it was.
void GameWatch::checkSave(const PlayerState& state) {
    // Counts the visit even when no path was typed; savedFiles counts the saves found to be right.
    ++counts_.saves;
    const auto typed = player_.takeTypedPath();
    if (!typed) return;
    const std::optional<std::string> after = fileBytes(typed->path);
    if (saveCanWork(typed->path)) {
        // An empty optional equals no string, so a file that is not there fails here too.
        if (after != saveFileBytes(state)) fail("the save to " + shown(typed->path) + " does not hold the game");
        ++counts_.savedFiles;
    } else if (after != typed->bytesBefore) {
        fail("a refused save to " + shown(typed->path) + " changed the file there");
    }
    // What is left after taking away the names from before and the file's own is a leftover. With
    // A.SAV there before and A.SAV, B.SAV and B.TMP after a save to B.SAV, B.TMP remains and
    // fails. Refused saves go through this as well.
    std::set<std::string> names = namesBeside(typed->path);
    for (const std::string& name : typed->namesBefore) names.erase(name);
    names.erase(fs::path(typed->path).filename().string());
    if (!names.empty()) fail("the save left " + shown(*names.begin()) + " behind");
}

// A load takes the game from a file that holds one and changes nothing else.
void GameWatch::checkLoad(const PlayerState& state) {
    // Works out the expected state by reading the file's earlier bytes with the game's own loader.
    // With no path, no file or a file the loader refuses, the expected state stays the previous
    // one, so the game must be unchanged.
    ++counts_.loads;
    const auto typed = player_.takeTypedPath();
    PlayerState expected = previous_;
    bool accepted = false;
    if (typed && typed->bytesBefore) {
        const auto loaded = loadSaveLines(readSaveLines(*typed->bytesBefore), expected);
        accepted = loaded.has_value();
        if (loaded) expected = *loaded;
    }
    if (!(state == expected))
        fail(accepted ? "the game is not the one in " + shown(typed->path) : "a refused load changed the game");
    if (!accepted) return;
    ++counts_.loadedFiles;
    allowLoadedValues(state);
}

// A loaded file may hold texts found in no ladder. They are allowed from here on, for the rest of
// the soak, because the game can keep them over many later returns; without this checkLadders
// would fail on the load itself.
void GameWatch::allowLoadedValues(const PlayerState& state) {
    for (Ladder& l : ladders_) l.values.insert(state.*l.field);
    loadedExperience_.insert(state.experienceText);
}

}  // namespace bytoman::soak
