// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/soak/random_player.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <sstream>
#include <tuple>
#include <vector>

#include "game/main_screen.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "rules/player_state.h"
#include "save/save_file.h"
#include "screens/internet/internet_menu.h"
#include "screens/internet/job_site.h"
#include "screens/internet/mail_site.h"
#include "screens/leisure/dance_club.h"
#include "screens/leisure/game_club.h"
#include "screens/shops/hardware_shop.h"
#include "screens/shops/software_counter.h"
#include "ui/status_panel.h"

namespace bytoman::soak {

namespace {

struct Target {
    int x1, y1, x2, y2;
    int weight;
};

// How often the player goes for an entry of the main menu: a screen 5, the
// entries that end or restart a game less, and the next-day button most.
int menuWeight(MainScreenButton b) {
    using B = MainScreenButton;
    switch (b) {
        case B::NewGame: return 2;
        case B::SaveGame:
        case B::LoadGame:
        case B::DanceClub: return 4;
        case B::OverGame:
        case B::About: return 1;
        default: return 5;
    }
}
constexpr int kNextDayWeight = 16;

Target targetOn(const Box& b, int weight) {
    return {b.x1, b.y1, std::min(b.x2, kScreenWidth - 1), std::min(b.y2, kScreenHeight - 1), weight};
}

// Where the player clicks besides the main screen's: each screen's buttons
// (from the screens' own), weighted by how often each is worth a try, and
// anywhere in the centre area or at all.
struct ButtonGroup {
    std::span<const Button> buttons;
    int weight, leaveWeight;
};
const ButtonGroup kScreenButtons[] = {
    {kHardwareShopButtons, 2, 3},  {kSoftwareCounterButtons, 3, 3},  {kDanceClubButtons, 3, 4},
    {kInternetMenuButtons, 3, 4},  {kMailSiteButtons, 3, 4},         {kJobSiteButtons, 2, 3},
    {kGameClubHoursButtons, 2, 3}, {kGameClubQuestionButtons, 2, 2},
};
constexpr Target kOkBarTarget{kOkBar.x1, kOkBar.y1, kOkBar.x2, kOkBar.y2, 4};
constexpr Target kNoticeOkTarget{kNoticeOk.x1, kNoticeOk.y1, kNoticeOk.x2, kNoticeOk.y2, 3};
constexpr Target kCentreArea{182, 40, 460, 247, 2}, kAnywhere{0, 0, 639, 479, 2};

// Names the player saves to and loads from, inside the scratch directory.
const char* const kPool[] = {"a.sav", "b.sav", "GAME1", "sub/c.sav"};
// Names no save can go to or come from.
const char* const kAwkward[] = {"", "sub", "none/x.sav", ".", "..", "a.sav/x"};

constexpr int kEnter = 13, kBackspace = 8;

const std::vector<Target>& targets() {
    static const std::vector<Target> all = [] {
        std::vector<Target> t{targetOn(kNextDayButton, kNextDayWeight)};
        for (const MenuEntry& m : mainMenu()) t.push_back(targetOn(m.hitBox, menuWeight(m.button)));
        // A box several screens share (a bar of the same height) is one target.
        std::set<std::tuple<int, int, int, int>> seen;
        for (const ButtonGroup& g : kScreenButtons)
            for (const Button& b : g.buttons)
                if (seen.insert({b.box.x1, b.box.y1, b.box.x2, b.box.y2}).second)
                    t.push_back(targetOn(b.box, b.leaves ? g.leaveWeight : g.weight));
        t.insert(t.end(), {kOkBarTarget, kNoticeOkTarget, kCentreArea, kAnywhere});
        return t;
    }();
    return all;
}

const Target& chooseTarget(int roll) {
    for (const Target& t : targets()) {
        if (roll < t.weight) return t;
        roll -= t.weight;
    }
    return targets().front();
}

int totalWeight() {
    int sum = 0;
    for (const Target& t : targets()) sum += t.weight;
    return sum;
}

}  // namespace

std::optional<std::string> fileBytes(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> namesBeside(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(path).parent_path();
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, error), end; !error && it != end;
         it.increment(error))
        names.insert(it->path().filename().string());
    return names;
}

bool RandomPlayer::extend(HeadlessBackend& script, bool wantsKey) {
    if (script.pollCount() >= pollBudget_) {
        spent_ = true;
        return false;
    }
    script.forgetPast();
    if (wantsKey)
        typePath(script);
    else
        act(script);
    return true;
}

// A click (short enough to fall between two readings of a screen loop, long
// enough to be read once, or held over several), a move, or a rest.
void RandomPlayer::act(HeadlessBackend& script) {
    const std::int64_t t = std::max(script.scriptEnd(), script.now()) + uniform(0, 300);
    const Target& target = chooseTarget(uniform(0, totalWeight() - 1));
    const int x = uniform(target.x1, target.x2), y = uniform(target.y1, target.y2);
    const int kind = uniform(1, 100);
    if (kind <= 80) {
        const int hold = kind <= 25 ? uniform(1, 30) : kind <= 65 ? uniform(1000, 1300) : uniform(1500, 4500);
        // Now and then the other buttons, which the game ignores, alone or with the left.
        const unsigned buttons = chance(92)   ? LeftButton
                                 : chance(50) ? RightButton
                                              : LeftButton | RightButton | MiddleButton;
        script.pointerFrom(t, x, y, buttons).pointerFrom(t + hold, x, y).endAt(t + hold + uniform(0, 600));
    } else {
        script.pointerFrom(t, x, y).endAt(t + uniform(200, 2500));
    }
}

// Keys for the path box, ending with Enter. The player keeps his own model
// of what the box holds: a key the box takes, a backspace, or a key it
// ignores (control keys and signs below the digits, and everything above
// 'z').
void RandomPlayer::typePath(HeadlessBackend& script) {
    std::string keys, model;
    const auto take = [&](char c) {
        keys.push_back(c);
        model.push_back(c);
    };
    if (chance(60)) {
        for (char c : choosePath()) take(c);
    } else {
        static const std::string typable = "abcxyzABCXYZ0123456789_ ";
        for (int n = uniform(0, 60); n > 0; --n) {
            const int kind = uniform(1, 100);
            if (kind <= 70)
                take(typable[static_cast<std::size_t>(uniform(0, int(typable.size()) - 1))]);
            else if (kind <= 78 && model.size() < 30)
                take('.');
            else if (kind <= 88) {
                keys.push_back(static_cast<char>(kBackspace));
                if (!model.empty()) model.pop_back();
            } else {
                const int junk[] = {uniform(1, 7), uniform(14, 31), uniform(33, 45), uniform(123, 255)};
                keys.push_back(static_cast<char>(junk[uniform(0, 3)]));
            }
        }
    }
    keys.push_back(static_cast<char>(kEnter));
    if (chance(15)) damageFile(model);
    typed_ = TypedPath{model, fileBytes(model), namesBeside(model)};
    const std::int64_t t = script.now() + uniform(50, 400);
    for (std::size_t i = 0; i < keys.size(); ++i)
        script.keyAt(t + 20 * std::int64_t(i), static_cast<unsigned char>(keys[i]));
    script.endAt(std::max(script.scriptEnd(), t + 20 * std::int64_t(keys.size()) + 100));
}

std::string RandomPlayer::choosePath() {
    if (chance(85)) return kPool[uniform(0, int(std::size(kPool)) - 1)];
    return kAwkward[uniform(0, int(std::size(kAwkward)) - 1)];
}

// Writes a save file with random damage: a game with odd values, cut short,
// with bytes changed, or with junk lines.
void RandomPlayer::damageFile(const std::string& path) {
    PlayerState odd;
    odd.money = uniform(-60000, 60000);
    odd.fun = uniform(-10, 120);
    odd.careerDays = chance(50) ? 0 : uniform(1, 200);
    odd.cpuName = chance(50) ? "486" : "Z80";
    odd.modemText = chance(50) ? "" : "56";
    odd.skillText = std::to_string(chance(50) ? uniform(-5, 50) : 40);
    odd.salaryText = chance(50) ? "4500" : "abc";
    odd.experienceText = chance(50) ? "32767" : "-3";
    odd.mailboxRegistered = chance(50);
    odd.contactMet = chance(50);
    std::string bytes = saveFileBytes(odd);
    switch (uniform(1, 6)) {
        case 1: bytes.resize(static_cast<std::size_t>(uniform(0, int(bytes.size())))); break;
        case 2:
            for (int n = uniform(1, 8); n > 0; --n)
                bytes[static_cast<std::size_t>(uniform(0, int(bytes.size()) - 1))] = char(uniform(0, 255));
            break;
        case 3:
            bytes.insert(static_cast<std::size_t>(uniform(0, int(bytes.size()))), std::string(uniform(1, 400), 'x'));
            break;
        default: break;  // whole, but odd
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace bytoman::soak
