#include "game/main_screen.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "game/next_day.h"
#include "game/numbers.h"
#include "game/status_panel.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "save/saved_games.h"
#include "screens/internet/internet_menu.h"
#include "screens/leisure/about_box.h"
#include "screens/leisure/dance_club.h"
#include "screens/leisure/game_club.h"
#include "screens/shops/hardware_shop.h"
#include "screens/shops/software_shop.h"
#include "screens/shops/study.h"
#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

namespace {

using Entry = MainScreenButton;

struct MenuEntry {
    Entry entry;
    std::string_view label;
    int labelX, labelY;
    int yFrom, yTo;  // hit box rows, both included; x runs from 480 to 639
};

// Rules between the entries (y 50, 90, ... 450) belong to no entry, except
// that "Over Game" takes both 170 and 210.
constexpr MenuEntry kMenu[] = {
    {Entry::NewGame, txt::kMenuNewGame, 515, 50, 51, 89},
    {Entry::SaveGame, txt::kMenuSaveGame, 510, 90, 91, 129},
    {Entry::LoadGame, txt::kMenuLoadGame, 510, 130, 131, 169},
    {Entry::OverGame, txt::kMenuOverGame, 510, 170, 170, 210},
    {Entry::GameClub, txt::kMenuGameClub, 512, 210, 211, 249},
    {Entry::PC, txt::kMenuPC, 550, 250, 251, 289},
    {Entry::Soft, txt::kMenuSoft, 540, 290, 291, 329},
    {Entry::Study, txt::kMenuStudy, 535, 330, 331, 369},
    {Entry::Internet, txt::kMenuInternet, 530, 370, 371, 409},
    {Entry::DanceClub, txt::kMenuDanceClub, 510, 410, 411, 449},
    {Entry::About, txt::kMenuAbout, 530, 445, 451, 499},
};

ScreenReturnWatcher& watcher() {
    static ScreenReturnWatcher w;
    return w;
}

void screenReturned(Entry e, const PlayerState& state) {
    if (watcher()) watcher()(e, state);
}

const MenuEntry& menuEntry(Entry e) { return kMenu[static_cast<int>(e)]; }

bool entryClicked(Entry e) {
    const MenuEntry& m = menuEntry(e);
    return clicked({480, m.yFrom, getMaxX(), m.yTo});
}

void drawLabel(Entry e) {
    const MenuEntry& m = menuEntry(e);
    outTextXY(m.labelX, m.labelY, m.label);
}

void menuRule(int y) { line(480, y, getMaxX(), y); }

void showNoModemMessage() {
    runMessageBox({.title = {}, .lines = {txt::kNoModem1, txt::kNoModem2}});
}

// What each entry does; true when it leaves the pass at once.
bool runEntry(Entry e, PlayerState& state) {
    switch (e) {
        case Entry::GameClub:
            runGameClub(state);
            gameClubFollowUp(state);
            return false;
        case Entry::DanceClub: runDanceClub(state); return false;
        case Entry::About: runAboutBox(); return false;
        case Entry::PC: runHardwareShop(state); return false;
        case Entry::Soft: runSoftwareShop(state); return false;
        case Entry::Study: runStudy(state); return false;
        case Entry::Internet:
            if (state.modemText.empty()) showNoModemMessage();
            else runInternetMenu(state);
            return false;
        case Entry::SaveGame: runSaveGame(state); return false;
        case Entry::LoadGame:
            // Whatever the load did, the panel is drawn again from the state.
            runLoadGame(state);
            setFillStyle(FillPattern::Solid, DarkGrey);
            bar(1, 37, 161, getMaxY() - 1);
            drawFullPanel(state);
            return true;
        case Entry::NewGame:
            startNewGame(state);
            return true;
        default:
            return false;
    }
}

constexpr Entry kDispatchOrder[] = {
    Entry::GameClub, Entry::PC, Entry::Soft, Entry::Study, Entry::Internet, Entry::DanceClub,
    Entry::About, Entry::NewGame, Entry::SaveGame, Entry::LoadGame,
};

}  // namespace

void drawMainScreen() {
    setFillStyle(FillPattern::Solid, DarkGrey);
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    bar(0, 0, getMaxX(), getMaxY());
    setColor(White);
    rectangle(0, 0, getMaxX(), getMaxY());
    setFillStyle(FillPattern::Solid, Blue);
    bar(0, 0, getMaxX(), 15);
    rectangle(0, 0, getMaxX(), 15);
    setColor(White);
    moveTo(4, 4);
    outText(txt::kTitle);
    mouseHide();
    setFillStyle(FillPattern::Solid, DarkGrey);
    bar(1, 16, getMaxX() - 1, getMaxY() - 1);

    setColor(White);
    line(480, 16, 480, getMaxY());
    for (int y : {50, 90, 130, 170}) menuRule(y);
    moveTo(480, 15);
    setTextStyle(Font::TriplexScript, TextDirection::Horizontal, 3);
    outText(txt::kLogo);

    setColor(LightGrey);
    setTextStyle(Font::Simplex, TextDirection::Horizontal, 3);
    for (Entry e : {Entry::NewGame, Entry::SaveGame, Entry::LoadGame, Entry::OverGame}) drawLabel(e);

    setColor(White);
    for (int y : {211, 210, 209, 250}) menuRule(y);
    drawLabel(Entry::GameClub);
    const Entry lower[] = {Entry::PC, Entry::Soft, Entry::Study, Entry::Internet, Entry::DanceClub};
    for (int i = 0; i < 5; ++i) {
        menuRule(290 + 40 * i);
        drawLabel(lower[i]);
    }
    drawLabel(Entry::About);

    line(162, 16, 162, getMaxY());
    line(0, 36, 162, 36);
    setTextStyle(Font::Default, TextDirection::Horizontal, 1);
    moveTo(2, 22);
    outText(txt::kPanelHeading);
}

void watchScreenReturns(ScreenReturnWatcher w) { watcher() = std::move(w); }

void initialiseState(PlayerState& state) { state = PlayerState{}; }

void startNewGame(PlayerState& state) {
    drawMainScreen();
    initialiseState(state);
    drawFullPanel(state);
}

void gameClubFollowUp(PlayerState& state) {
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    // The club changed the numbers alone: their texts follow here.
    setFun(state, std::min(state.fun, 100));
    setMoney(state, state.money);
    refreshFunAndMoneyRows(state);
}

void runDispatchLoop(PlayerState& state) {
    for (;;) {
        mousePoll();
        if (clicked(kNextDayButton)) {
            runNextDay(state);
            screenReturned(Entry::NextDay, state);
        }
        bool leavePass = false;
        for (Entry e : kDispatchOrder) {
            if (!entryClicked(e)) continue;
            leavePass = runEntry(e, state);
            screenReturned(e, state);
            if (leavePass) break;
        }
        if (leavePass) continue;
        delay(1000);
        if (entryClicked(Entry::OverGame)) {
            mouseHide();
            return;
        }
    }
}

void runMainScreen() {
    PlayerState state;
    startNewGame(state);
    runDispatchLoop(state);
}

}  // namespace bytoman
