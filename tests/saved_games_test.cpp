// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games: the path box, the file's bytes, and nothing lost on failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/headless/fake_files.h"
#include "backends/host_files.h"
#include "game/main_screen.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "save/path_box.h"
#include "save/save_file.h"
#include "save/saved_games.h"
#include "screens/internet/dating_site.h"
#include "testkit/game_fixture.h"
#include "testkit/scratch_folder.h"
#include "text/texts.h"

using namespace bytoman;
using namespace bytoman::testkit;
namespace fs = std::filesystem;

namespace {

constexpr Point kCancelBar{319, 85}, kMessageOk{319, 80};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

const std::string kNewGameFile =
    "8000\r\n100\r\n286\r\n40 mb\r\n2 mb\r\n1 mb\r\nNo\r\nNo\r\nCGI\r\n200\r\n0\r\n0\r\nfalse\r\nfalse\r\n"
    "MS-DOS\r\n0\r\n";

}  // namespace

class SavedGames : public OnTheMainScreen {
protected:
    void SetUp() override {
        OnTheMainScreen::SetUp();
        dir = scratchFolder("bytoman_test");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        GameFixture::TearDown();
    }
    // Clicks the field, types the path and Enter.
    void typePath(std::int64_t t, const std::string& path) {
        script.clickAt(t, kPathField.x, kPathField.y, 10).typeAt(t + 100, path).keyAt(t + 100 + path.size(), 13);
    }
    fs::path dir;
};

TEST_F(SavedGames, ANewGameSavesTheClassicFourteenLinesThenSystemAndSkill) {
    const fs::path file = dir / "new.sav";
    typePath(0, file.string());
    runSaveGame(state);
    EXPECT_EQ(readFile(file), kNewGameFile);
    EXPECT_EQ(saveFileBytes(state), kNewGameFile);
    EXPECT_TRUE(standingSettingsHold()) << "centred again for the next screen";
    EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey));
    EXPECT_EQ(fs::directory_iterator(dir)->path(), file) << "no temporary file is left behind";
}

TEST_F(SavedGames, AGameRoundTripsThroughItsFile) {
    PlayerState s;
    s.money = -12345;
    s.fun = -30;
    s.careerDays = 149;
    s.mailboxRegistered = true;
    s.acceleratorName = "TNT";
    s.modemText = "115200";
    s.salaryText = "9600";
    s.experienceText = "40000";
    s.osName = "WIN Me";
    s.skillText = "40";
    s.moneyText = "-12345";
    s.funText = "-30";
    const auto loaded = loadSaveLines(readSaveLines(saveFileBytes(s)), PlayerState{});
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, s);
}

TEST_F(SavedGames, TheReadingRulesOfEachLine) {
    struct Case {
        int line;  // 1-based line of the new game's file to replace
        std::string text;
        std::function<void(const PlayerState&)> check;
    };
    const std::string long300(300, 'x');
    // clang-format off
    const Case cases[] = {
        {1, "   -77 dollars", [](const PlayerState& s) { EXPECT_EQ(s.money, -77); EXPECT_EQ(s.moneyText, "-77"); }},
        {2, "\t42", [](const PlayerState& s) { EXPECT_EQ(s.fun, 42); EXPECT_EQ(s.funText, "42"); }},
        {12, "+7 days", [](const PlayerState& s) { EXPECT_EQ(s.careerDays, 7); }},
        {3, long300, [&](const PlayerState& s) { EXPECT_EQ(s.cpuName, std::string(255, 'x')); }},
        {4, "  9 gb ", [](const PlayerState& s) { EXPECT_EQ(s.hddText, "  9 gb "); }},
        {7, "No", [](const PlayerState& s) { EXPECT_EQ(s.acceleratorName, ""); }},
        {7, "no", [](const PlayerState& s) { EXPECT_EQ(s.acceleratorName, "no"); }},
        {8, "No", [](const PlayerState& s) { EXPECT_EQ(s.modemText, ""); }},
        {13, "False", [](const PlayerState& s) { EXPECT_TRUE(s.mailboxRegistered); }},
        {14, "", [](const PlayerState& s) { EXPECT_TRUE(s.contactMet); }},
        {13, "false", [](const PlayerState& s) { EXPECT_FALSE(s.mailboxRegistered); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto lines = readSaveLines(kNewGameFile);
        lines[c.line - 1] = c.text;
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        const auto loaded = loadSaveLines(readSaveLines(bytes), PlayerState{});
        ASSERT_TRUE(loaded.has_value()) << "line " << c.line << ": " << c.text;
        c.check(*loaded);
    }
}

// A number line must hold a number: a file with anything else there is no
// saved game, and loading it changes nothing.
TEST_F(SavedGames, ANumberLineWithoutANumberIsNoSavedGame) {
    struct Case {
        int line;
        std::string text;
    };
    for (const Case& c : {Case{1, "12abc"}, Case{1, ""}, Case{1, "abc"}, Case{2, "5%"}, Case{2, "--5"},
                          Case{12, "7days"}, Case{12, "99999999999"}, Case{1, "+-5"}, Case{2, "1.5"}}) {
        auto lines = readSaveLines(kNewGameFile);
        lines[c.line - 1] = c.text;
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        EXPECT_FALSE(loadSaveLines(readSaveLines(bytes), PlayerState{}).has_value())
            << "line " << c.line << ": \"" << c.text << "\"";
    }
}

// Lines 15 and 16 are taken only when they hold what the shops and the
// courses can leave in the game; anything else keeps the running game's.
TEST_F(SavedGames, TheSystemAndSkillLinesTakeOnlyTheLaddersTexts) {
    PlayerState running;
    running.osName = "Win98";
    running.skillText = "18";
    const std::string classic = kNewGameFile.substr(0, kNewGameFile.find("MS-DOS"));
    struct Case {
        std::string tail, osName, skillText;
    };
    // clang-format off
    const Case cases[] = {
        {"\x1A", "Win98", "18"},                          // an old editor's end-of-file mark
        {"\x1A\r\n\x1A\r\n", "Win98", "18"},
        {"   \r\n  \r\n", "Win98", "18"},                  // blank lines
        {"WIN 95\r\n17\r\n", "Win98", "18"},              // texts no ladder has
        {"win95\r\n 5\r\n", "Win98", "18"},
        {"Win95\r\n5\r\n", "Win95", "5"},
        {"WIN ME st\r\n28\r\n", "WIN ME st", "28"},
        {"WIN Me\r\n40\r\n", "WIN Me", "40"},
        {"MS-DOS\r\n0\r\n", "MS-DOS", "0"},
        {"Os/2 st\r\n", "Os/2 st", "18"},
        {"\r\n11\r\n", "Win98", "11"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto loaded = loadSaveLines(readSaveLines(classic + c.tail), running);
        ASSERT_TRUE(loaded.has_value()) << testkit::utf8(c.tail);
        EXPECT_EQ(loaded->osName, c.osName) << testkit::utf8(c.tail);
        EXPECT_EQ(loaded->skillText, c.skillText) << testkit::utf8(c.tail);
    }
}

TEST_F(SavedGames, AClassicFileKeepsTheSystemAndSkillOfTheRunningGame) {
    PlayerState current;
    current.osName = "Win98";
    current.skillText = "18";
    const std::string classic = kNewGameFile.substr(0, kNewGameFile.find("MS-DOS"));
    for (const std::string& bytes : {classic, classic + "\r\n", classic.substr(0, classic.size() - 2)}) {
        const auto loaded = loadSaveLines(readSaveLines(bytes), current);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->osName, "Win98");
        EXPECT_EQ(loaded->skillText, "18");
    }
    EXPECT_FALSE(loadSaveLines(readSaveLines(classic.substr(0, classic.rfind("false"))), current).has_value())
        << "thirteen lines are no saved game";
}

// A file cut short right after a CR: that CR ends the last line, as it
// would with its LF. A CR inside a line stays part of the text.
TEST_F(SavedGames, ACarriageReturnAtTheEndOfTheFileEndsTheLine) {
    PlayerState running;
    running.osName = "Win98";
    running.skillText = "18";
    const std::string classic = kNewGameFile.substr(0, kNewGameFile.find("MS-DOS"));
    const std::string cut = classic.substr(0, classic.size() - 1);  // "...false\r"
    auto loaded = loadSaveLines(readSaveLines(cut), running);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(loaded->contactMet) << "\"false\\r\" read as another text";

    loaded = loadSaveLines(readSaveLines(classic + "Win95\r\n10\r"), running);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->osName, "Win95");
    EXPECT_EQ(loaded->skillText, "10");

    std::string inside = kNewGameFile;
    inside.replace(inside.find("CGI"), 3, "C\rGI");
    loaded = loadSaveLines(readSaveLines(inside), running);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->monitorName, "C\rGI");
}

TEST_F(SavedGames, ThePathBoxTakesADosPathButNoHyphen) {
    const std::string typed = "C:\\GAMES\\B-YTO.SAV";
    typePath(0, typed);
    script.endAt(150);
    EXPECT_THROW(askFilePath(txt::kSavePrompt), ScriptExhausted);
    EXPECT_TRUE(textAt("Save"_cp, 319, 30));
    EXPECT_TRUE(textAt("Введите путь сохранения файла:"_cp, 319, 40));
    EXPECT_TRUE(textAt("Отмена"_cp, 319, 86));
    EXPECT_TRUE(textAt("C:\\GAMES\\BYTO.SAV"_cp, 186, 62, Anchor::TopLeft));

    freshScript();
    typePath(0, typed);
    const PathAnswer a = askFilePath(txt::kSavePrompt);
    EXPECT_TRUE(a.confirmed);
    EXPECT_EQ(a.path, "C:\\GAMES\\BYTO.SAV");
    EXPECT_EQ(now(), 100 + typed.size() + 1000) << "closed a second after Enter";
    EXPECT_TRUE(standingSettingsHold());
}

// "игра.sav" typed: the box drops the letters it does not take, and ".sav"
// is no DOS name. No hidden file is saved, and the box says so.
TEST_F(SavedGames, ANameWithNothingBeforeItsExtensionIsNotSaved) {
    for (const std::string_view name : {"игра.sav"_cp, std::string_view(".SAV")}) {
        freshScript();
        typePath(0, dir.string() + "/" + std::string(name));
        script.endAt(5000);
        EXPECT_THROW(runSaveGame(state), ScriptExhausted);
        EXPECT_TRUE(textAt(txt::kNotSaved1, 319, 40));
        EXPECT_TRUE(fs::is_empty(dir)) << fs::directory_iterator(dir)->path();
    }
    freshScript();
    typePath(0, dir.string() + "/" + std::string("игра2.sav"_cp));
    runSaveGame(state);
    EXPECT_EQ(readFile(dir / "2.sav"), kNewGameFile) << "a name is left before the extension";
}

TEST_F(SavedGames, AFullStopMayBeTheThirtyFifthCharacterAtMost) {
    const std::string path34(34, 'a');
    typePath(0, path34 + ".." + "b");
    EXPECT_EQ(askFilePath(txt::kSavePrompt).path, path34 + ".b");
}

TEST_F(SavedGames, BackspaceRedrawsTheFieldAndTheEchoGoesOn) {
    script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, "abc").keyAt(200, 8).keyAt(201, 8).typeAt(300, "xy");
    script.endAt(400);
    EXPECT_THROW(askFilePath(txt::kLoadPrompt), ScriptExhausted);
    EXPECT_TRUE(textAt("axy"_cp, 186, 62, Anchor::TopLeft));
    EXPECT_TRUE(allPixels({210, 61, 461, 69}, DarkGrey)) << "nothing left of the old path";
}

// The field shows the first 34 characters; the rest of a long path is
// taken unseen, and nothing is drawn past the field over the menu.
TEST_F(SavedGames, ALongPathGoesOnUnseenPastTheField) {
    const std::string path = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    const auto rightOfTheBox = [] {
        std::vector<int> pixels;
        for (int y = 61; y <= 69; ++y)
            for (int x = 473; x <= 639; ++x) pixels.push_back(getPixel(x, y));
        return pixels;
    };
    const std::vector<int> before = rightOfTheBox();
    script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, path).endAt(200);
    EXPECT_THROW(askFilePath(txt::kSavePrompt), ScriptExhausted);
    EXPECT_TRUE(textAt(path.substr(0, 34), 186, 62, Anchor::TopLeft));
    EXPECT_TRUE(allPixels({463, 61, 471, 69}, DarkGrey));
    EXPECT_EQ(rightOfTheBox(), before);

    freshScript();
    script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, path).keyAt(300, 8).keyAt(301, 13);
    EXPECT_EQ(askFilePath(txt::kSavePrompt).path, path.substr(0, 39));
    EXPECT_EQ(rightOfTheBox(), before) << "after a backspace too";
}

TEST_F(SavedGames, CancelTouchesNothing) {
    const fs::path file = dir / "keep.sav";
    writeFile(file, "old");
    Player(script).click(kSaveGame).click(kCancelBar).rest({400, 300}, 2);
    script.endAt(3500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(state, PlayerState{});
    EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey));
    EXPECT_TRUE(standingSettingsHold());
}

// The panel that Load Game draws again comes from the texts: after a spam
// encounter, a cancelled load must still show the fun the player has.
TEST_F(SavedGames, ACancelledLoadAfterSpamShowsTheFunThePlayerHas) {
    script.clickAt(10, 320, 108);  // the encounter's "Ок"
    runDatingSite(state);
    freshScript();
    Player(script).click(kLoadGame).click(kCancelBar).rest({400, 300}, 2);
    script.endAt(3500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_EQ(state.fun, 65);
    EXPECT_TRUE(textAt("65%"_cp, kFunValue));
}

// A shared file may hold a text of any length: the panel shows what fits in
// its column and draws nothing over the centre area or the menu.
TEST_F(SavedGames, ALongTextFromAFileStaysInsideThePanel) {
    const fs::path file = dir / "long.sav";
    const std::string longText = "1234567890abcdefghijklmnopqrstuvwxyz1234";
    std::string bytes = kNewGameFile;
    bytes.replace(bytes.find("\r\n200\r\n0\r\n"), 10, "\r\n200\r\n" + longText + "\r\n");
    writeFile(file, bytes);
    script.clickAt(0, kLoadGame.x, kLoadGame.y, 10);
    typePath(1000, file.string());
    script.endAt(3000);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_EQ(state.experienceText, longText);
    EXPECT_TRUE(textAt(longText.substr(0, 19), kExperienceValue));
    EXPECT_TRUE(allPixels({163, 16, 479, 453}, DarkGrey));
}

TEST_F(SavedGames, AfterALoadThePanelShowsTheLoadedGame) {
    const fs::path file = dir / "rich.sav";
    std::string bytes = kNewGameFile;
    bytes.replace(0, 4, "-1500");
    bytes.replace(bytes.find("\r\n200\r\n"), 7, "\r\n5000\r\n");
    bytes.replace(bytes.find("No\r\nCGI"), 2, "9600");
    writeFile(file, bytes);
    script.clickAt(0, kLoadGame.x, kLoadGame.y, 10);
    typePath(1000, file.string());
    script.endAt(3000);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_EQ(state.money, -1500);
    EXPECT_TRUE(textAt("-1500$"_cp, kMoneyValue));
    EXPECT_TRUE(textAt("9600 kb в с"_cp, kModemValue));
    EXPECT_TRUE(allPixels({2, 376, 161, 388}, DarkGrey)) << "a salary other than 200 leaves the row empty";
    EXPECT_TRUE(textAt("Следующий день"_cp, 230, 465));
    EXPECT_TRUE(standingSettingsHold());
}

TEST_F(SavedGames, FailuresChangeNothingAndSaySo) {
    const fs::path existing = dir / "good.sav";
    writeFile(existing, kNewGameFile);
    fs::create_directories(dir / "folder");
    writeFile(dir / "truncated.sav", kNewGameFile.substr(0, 40));
    writeFile(dir / "junk.sav", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(200, '\xff'));
    writeFile(dir / "huge.sav", std::string(5'000'000, '9') + "\r\n" + kNewGameFile.substr(6));
    struct Case {
        bool save;
        std::string path;
    };
    // clang-format off
    const Case cases[] = {
        {false, (dir / "missing.sav").string()}, {false, (dir / "folder").string()},
        {false, (dir / "truncated.sav").string()}, {false, (dir / "junk.sav").string()},
        {false, (dir / "huge.sav").string()}, {false, ""},
        {true, (dir / "folder").string()}, {true, "/dev/full"}, {true, (dir / "no" / "such" / "dir.sav").string()},
        {true, ""},
    };
    // clang-format on
    PlayerState changed;
    changed.money = 31337;
    changed.moneyText = "31337";
    for (const Case& c : cases) {
        freshScript();
        state = changed;
        typePath(0, c.path);
        script.endAt(5000);
        EXPECT_THROW(c.save ? runSaveGame(state) : runLoadGame(state), ScriptExhausted) << "the box waits: " << c.path;
        EXPECT_TRUE(textAt(c.save ? txt::kNotSaved1 : txt::kNotLoaded1, 319, 40)) << c.path;
        EXPECT_TRUE(textAt("Оk"_cp, 319, 80));
        EXPECT_EQ(state, changed) << c.path;
        EXPECT_EQ(readFile(existing), kNewGameFile);
        eraseFrame({170, 20, 472, 100});
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

// What the saves keep of a file on Linux's own disks: its inode, mode,
// links, owner and group (Windows has a read-only flag of its own, below).
#ifndef _WIN32
// A save replaces the file by renaming a new one over it, so the file on
// the disk is another one afterwards; a file with a second name (a hard
// link) is written in place instead, so that both names hold the new game.
TEST_F(SavedGames, ASaveRenamesANewFileOverTheOldUnlessItHasOtherNames) {
    const auto inode = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const fs::path file = dir / "game.sav", linked = dir / "linked.sav", second = dir / "second-name.sav";
    writeFile(file, "old");
    const auto before = inode(file);
    ASSERT_TRUE(writeSaveFile(file.string(), state));
    EXPECT_EQ(readFile(file), kNewGameFile);
    EXPECT_NE(inode(file), before) << "written over in place";

    writeFile(linked, std::string(500, 'x'));
    fs::create_hard_link(linked, second);
    ASSERT_TRUE(writeSaveFile(linked.string(), state));
    EXPECT_EQ(readFile(linked), kNewGameFile) << "cut to the new game's length";
    EXPECT_EQ(readFile(second), kNewGameFile) << "the other name lost the game";
    EXPECT_EQ(fs::hard_link_count(linked), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "no temporary file left";
}

// A name so long that a temporary name beside it would not fit still saves
// by a new file renamed over the old one.
TEST_F(SavedGames, ALongNameStillSavesThroughANewFile) {
    for (std::size_t length : {249u, 250u, 255u}) {
        const fs::path file = dir / (std::string(length - 4, 'n') + ".sav");
        writeFile(file, "old");
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        ASSERT_TRUE(writeSaveFile(file.string(), state)) << length;
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << length << ": written in place";
        EXPECT_EQ(readFile(file), kNewGameFile) << length;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << length;
        fs::remove(file);
    }
}

TEST_F(SavedGames, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    const fs::path privateFile = dir / "private.sav";
    writeFile(privateFile, "old");
    fs::permissions(privateFile, fs::perms(0600));
    ASSERT_TRUE(writeSaveFile(privateFile.string(), state));
    EXPECT_EQ(fs::status(privateFile).permissions(), fs::perms(0600));
    for (auto [mask, mode] : {std::pair{0022, 0644}, std::pair{0077, 0600}, std::pair{0002, 0664}}) {
        const fs::path fresh = dir / ("new" + std::to_string(mask) + ".sav");
        const mode_t old = ::umask(mode_t(mask));
        const bool saved = writeSaveFile(fresh.string(), state);
        ::umask(old);
        ASSERT_TRUE(saved);
        EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(mode)) << "umask " << std::oct << mask;
    }
}

TEST_F(SavedGames, ASaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
    fs::create_directories(dir / "real");
    writeFile(dir / "real" / "game.sav", "old");
    fs::create_symlink("real/game.sav", dir / "relative.sav");
    fs::create_symlink(dir / "relative.sav", dir / "chain.sav");
    fs::create_symlink("real/later.sav", dir / "dangling.sav");
    for (const char* link : {"relative.sav", "chain.sav"}) {
        writeFile(dir / "real" / "game.sav", "old");
        ASSERT_TRUE(writeSaveFile((dir / link).string(), state)) << link;
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
        EXPECT_EQ(readFile(dir / "real" / "game.sav"), kNewGameFile) << link;
    }
    EXPECT_FALSE(writeSaveFile((dir / "dangling.sav").string(), state)) << "a link to nothing leads nowhere";
    EXPECT_FALSE(fs::exists(dir / "real" / "later.sav"));
    PlayerState loaded;
    loaded.money = 1;
    EXPECT_TRUE(readSaveFile((dir / "chain.sav").string(), loaded)) << "a load follows the links too";
    EXPECT_EQ(loaded.money, 8000);
}

namespace {

// Runs the body in a child process as a user who is not root (nobody, when
// the tests run as root, who could write anywhere); true when it succeeded.
bool asOrdinaryUser(const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void giveToOrdinaryUser(const fs::path& p) {
    if (::geteuid() == 0 && ::chown(p.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "cannot give " << p << " away";
}

}  // namespace

// The host's disk, stopped (Killed thrown) at the first write into a file
// once a backup has been made: a kill in the middle of a save in place.
class KilledAfterBackup : public FileSystem {
public:
    struct Killed {};
    bool killed = false;
    Status status(const std::string& p) override { return host.status(p); }
    std::optional<std::string> readLink(const std::string& p) override { return host.readLink(p); }
    Handle createNew(const std::string& p) override { return host.createNew(p); }
    Handle openToWrite(const std::string& p) override { return host.openToWrite(p); }
    Handle openToRead(const std::string& p) override { return host.openToRead(p); }
    bool writeAt(Handle f, std::uint64_t at, std::string_view bytes) override {
        if (backedUp && !killed) {
            killed = true;
            host.close(f);
            throw Killed{};
        }
        return host.writeAt(f, at, bytes);
    }
    bool read(Handle f, std::size_t limit, std::string& b, bool& more) override { return host.read(f, limit, b, more); }
    bool readAt(Handle f, std::uint64_t at, std::size_t limit, std::string& b) override {
        return host.readAt(f, at, limit, b);
    }
    bool cutTo(Handle f, std::uint64_t size) override { return host.cutTo(f, size); }
    bool setMode(Handle f, unsigned mode) override { return host.setMode(f, mode); }
    bool setOwner(Handle f, unsigned o, unsigned g) override { return host.setOwner(f, o, g); }
    bool sync(Handle f) override { return host.sync(f); }
    bool close(Handle f) override { return host.close(f); }
    bool rename(const std::string& from, const std::string& to) override {
        backedUp = backedUp || to.ends_with("-old");
        return host.rename(from, to);
    }
    bool remove(const std::string& p) override { return host.remove(p); }
    bool syncFolder(const std::string& f) override { return host.syncFolder(f); }
    Handle createUnnamed(const std::string& f) override { return host.createUnnamed(f); }
    bool nameUnnamed(Handle f, const std::string& p) override { return host.nameUnnamed(f, p); }
    bool makeFolder(const std::string& f) override { return host.makeFolder(f); }
    std::vector<std::string> namesIn(const std::string& f) override { return host.namesIn(f); }

private:
    FileSystem& host = hostFileSystem();
    bool backedUp = false;
};

// A file with two names is written in place, its old game kept in a
// backup until the new one is whole. A kill there leaves the backup; a save
// through the other name settles it first, and the newer game is never
// taken back by the next load through the first.
TEST_F(SavedGames, ABackupAKillLeftIsTheFilesWhicheverNameItIsReachedBy) {
    const fs::path first = dir / "game1.sav", second = dir / "other.sav";
    PlayerState rich = state, middle = state;
    rich.money = 2155000;
    middle.money = 5000;
    ASSERT_TRUE(writeSaveFile(first.string(), rich));
    fs::create_hard_link(first, second);
    KilledAfterBackup killing;
    attachFileSystem(&killing);
    try {
        writeSaveFile(first.string(), middle);
    } catch (const KilledAfterBackup::Killed&) {
    }
    attachFileSystem(&hostFileSystem());
    ASSERT_TRUE(killing.killed) << "the save was written in place, after a backup";
    ASSERT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "the backup is left";

    ASSERT_TRUE(writeSaveFile(second.string(), state));  // a new game, through the other name
    PlayerState loaded;
    ASSERT_TRUE(readSaveFile(first.string(), loaded));
    EXPECT_EQ(loaded.money, 8000) << "the newer game, not the backup's";
    EXPECT_EQ(readFile(second), kNewGameFile);
    EXPECT_EQ(fs::hard_link_count(first), 2u) << "still one file";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "no backup left";
}

// In a folder everyone may write in (sticky, as /tmp), a link another user
// made is not followed, by a save or a load: root's save would have
// replaced the file it points to. The player's own link there is followed.
TEST_F(SavedGames, ALinkAnotherUserMadeInASharedFolderLeadsNoSaveElsewhere) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user's needs root to make";
    const fs::path shared = dir / "shared", guarded = dir / "root-only";
    fs::create_directories(shared);
    fs::create_directories(guarded);
    fs::permissions(shared, fs::perms(01777));
    writeFile(guarded / "passwords", "secret");
    ASSERT_TRUE(asOrdinaryUser([&] {
        std::error_code e;
        fs::create_symlink(guarded / "passwords", shared / "game1.sav", e);
        return !e;
    }));
    EXPECT_FALSE(writeSaveFile((shared / "game1.sav").string(), state));
    EXPECT_EQ(readFile(guarded / "passwords"), "secret");
    PlayerState loaded;
    EXPECT_FALSE(readSaveFile((shared / "game1.sav").string(), loaded)) << "nor read through";

    writeFile(guarded / "mine.sav", "old");
    fs::create_symlink(guarded / "mine.sav", shared / "mine.sav");
    EXPECT_TRUE(writeSaveFile((shared / "mine.sav").string(), state)) << "the player's own link";
    EXPECT_EQ(readFile(guarded / "mine.sav"), kNewGameFile);
}

// A folder that takes no new files: a writable save there is rewritten in
// place; a read-only one is refused and keeps its old game.
TEST_F(SavedGames, AFolderThatTakesNoNewFilesStillSavesOverAWritableFile) {
    const fs::path ro = dir / "ro";
    fs::create_directories(ro);
    writeFile(ro / "writable.sav", "old");
    writeFile(ro / "readonly.sav", "old");
    for (const fs::path& p : {ro, ro / "writable.sav", ro / "readonly.sav"}) giveToOrdinaryUser(p);
    fs::permissions(dir, fs::perms(0755));
    fs::permissions(ro / "readonly.sav", fs::perms(0444));
    fs::permissions(ro, fs::perms(0555));
    const PlayerState s = state;
    EXPECT_TRUE(asOrdinaryUser([&] { return writeSaveFile((ro / "writable.sav").string(), s); }));
    EXPECT_EQ(readFile(ro / "writable.sav"), kNewGameFile);
    EXPECT_TRUE(asOrdinaryUser([&] { return !writeSaveFile((ro / "readonly.sav").string(), s); }));
    EXPECT_EQ(readFile(ro / "readonly.sav"), "old");
    EXPECT_TRUE(asOrdinaryUser([&] { return !writeSaveFile((ro / "new.sav").string(), s); }));
    EXPECT_FALSE(fs::exists(ro / "new.sav"));
    fs::permissions(ro, fs::perms(0755));
}

// A save the player made read-only means "keep it", though its folder
// would take a new file.
TEST_F(SavedGames, AReadOnlySaveIsNotReplaced) {
    const fs::path file = dir / "keep.sav";
    writeFile(file, "old");
    giveToOrdinaryUser(dir);
    giveToOrdinaryUser(file);
    fs::permissions(file, fs::perms(0444));
    const PlayerState s = state;
    EXPECT_TRUE(asOrdinaryUser([&] { return !writeSaveFile(file.string(), s); }));
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "nothing left beside it";
}

// The game run by root (under sudo) saving over a user's private file:
// the file stays the user's, who can still read their game.
TEST_F(SavedGames, ASaveKeepsTheFilesOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can save over another user's file";
    const fs::path file = dir / "users.sav";
    writeFile(file, "old");
    fs::permissions(file, fs::perms(0600));
    giveToOrdinaryUser(file);
    ASSERT_TRUE(writeSaveFile(file.string(), state));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    fs::permissions(dir, fs::perms(0755));
    EXPECT_TRUE(asOrdinaryUser([&] { return readFile(file) == kNewGameFile; }));
}
#else
// On Windows a save replaces the file by a new one renamed over it (though
// the file is open), leaves nothing beside it, takes a DOS path with
// backslashes, and keeps a file the player made read-only.
TEST_F(SavedGames, OnWindowsASaveReplacesTheFileAndKeepsAReadOnlyOne) {
    const fs::path file = dir / "GAME.SAV";
    writeFile(file, std::string(500, 'x'));
    ASSERT_TRUE(writeSaveFile(file.string(), state));
    EXPECT_EQ(readFile(file), kNewGameFile);
    fs::create_directories(dir / "GAMES");
    const std::string dosPath = dir.string() + "\\GAMES\\B.SAV";
    ASSERT_TRUE(writeSaveFile(dosPath, state));
    EXPECT_EQ(readFile(dir / "GAMES" / "B.SAV"), kNewGameFile);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "no temporary file left";

    const fs::path kept = dir / "KEEP.SAV";
    writeFile(kept, "old");
    fs::permissions(kept, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(writeSaveFile(kept.string(), state));
    EXPECT_EQ(readFile(kept), "old");
    PlayerState loaded;
    loaded.money = 1;
    EXPECT_TRUE(readSaveFile(dosPath, loaded));
    EXPECT_EQ(loaded.money, 8000);
    fs::permissions(kept, fs::perms::owner_write, fs::perm_options::add);
}
#endif

// Failures the host's disk cannot be made to show on demand.
class SavedGamesOnAFakeDisk : public SavedGames {
protected:
    void SetUp() override {
        SavedGames::SetUp();
        disk.files["game.sav"] = {"old", 0640, true};
        attachFileSystem(&disk);
    }
    void TearDown() override {
        attachFileSystem(&hostFileSystem());
        SavedGames::TearDown();
    }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& [name, file] : disk.files) names.push_back(name);
        return names;
    }
    FakeFileSystem disk;
};

TEST_F(SavedGamesOnAFakeDisk, AFailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::function<void(FakeFileSystem&)> fail;
    };
    const Case cases[] = {
        {"disk full", [](FakeFileSystem& d) { d.roomLeft = 10; }},
        {"no room at all", [](FakeFileSystem& d) { d.roomLeft = 0; }},
        {"rename fails", [](FakeFileSystem& d) { d.renameFails = true; }},
        {"sync fails", [](FakeFileSystem& d) { d.syncFails = true; }},
    };
    for (const Case& c : cases) {
        disk = FakeFileSystem{};
        disk.files["game.sav"] = {"old", 0640, true};
        c.fail(disk);
        EXPECT_FALSE(writeSaveFile("game.sav", state)) << c.what;
        EXPECT_EQ(disk.files["game.sav"].bytes, "old") << c.what;
        EXPECT_EQ(fileNames(), std::vector<std::string>{"game.sav"}) << c.what;
        EXPECT_EQ(disk.openCount(), 0) << c.what << ": every file was closed";
    }
}

TEST_F(SavedGamesOnAFakeDisk, WithNoRoomForANewFileTheOldOneIsRewrittenInPlace) {
    disk.refuseNewFiles = true;
    EXPECT_TRUE(writeSaveFile("game.sav", state));
    EXPECT_EQ(disk.files["game.sav"].bytes, kNewGameFile);
    EXPECT_EQ(disk.files["game.sav"].mode, 0640u);

    disk.files["game.sav"].bytes = "old";
    disk.roomLeft = 20;
    EXPECT_FALSE(writeSaveFile("game.sav", state)) << "a short write in place is no save";
    disk.files["game.sav"].writable = false;
    disk.roomLeft.reset();
    EXPECT_FALSE(writeSaveFile("game.sav", state));
    EXPECT_FALSE(writeSaveFile("other.sav", state)) << "nothing can be made";
    EXPECT_EQ(fileNames(), std::vector<std::string>{"game.sav"});
}

// Written in place, the old game stays whole until the new one is on the
// disk: what grows the file goes first, and a full disk then costs nothing.
TEST_F(SavedGamesOnAFakeDisk, AFailedSaveInPlaceKeepsTheOldGame) {
    const std::string longOld = kNewGameFile + std::string(300, 'x');
    struct Case {
        const char* what;
        std::string old;
        std::optional<std::size_t> room;
        bool saved;
    };
    const Case cases[] = {
        {"a full disk", "old", 10, false},
        {"no room at all", "old", 0, false},
        {"a longer old file needs no room", longOld, 0, true},
        {"room enough", "old", 1000, true},
    };
    for (const Case& c : cases) {
        disk = FakeFileSystem{};
        const int id = disk.put("game.sav", c.old, 0640).id;
        disk.refuseNewFiles = true;
        disk.roomLeft = c.room;
        EXPECT_EQ(writeSaveFile("game.sav", state), c.saved) << c.what;
        EXPECT_EQ(disk.files["game.sav"].bytes, c.saved ? kNewGameFile : c.old) << c.what;
        EXPECT_EQ(disk.files["game.sav"].id, id) << c.what;
        EXPECT_EQ(disk.files["game.sav"].mode, 0640u) << c.what;
        EXPECT_EQ(disk.openCount(), 0) << c.what;
    }
}

// Where a new file could not have the old one's owner and group, or the
// file has other names, it is written in place and stays the same file.
TEST_F(SavedGamesOnAFakeDisk, AFileWhoseOwnerOrNamesANewFileCannotKeepIsWrittenInPlace) {
    struct Case {
        const char* what;
        unsigned owner, links;
        bool ownerCannotChange;
        bool inPlace;
    };
    const Case cases[] = {
        {"root's file, saved by a user", 0, 1, true, true},
        {"the user's own file", 1000, 1, true, false},
        {"a file with two names", 1000, 2, false, true},
        {"another user's file, saved by root", 1001, 1, false, false},
    };
    for (const Case& c : cases) {
        disk = FakeFileSystem{};
        FakeFileSystem::File& old = disk.put("game.sav", "old", 0600);
        old.owner = old.group = c.owner;
        old.links = c.links;
        const int id = old.id;
        disk.ownerCannotChange = c.ownerCannotChange;
        ASSERT_TRUE(writeSaveFile("game.sav", state)) << c.what;
        const FakeFileSystem::File& now = disk.files["game.sav"];
        EXPECT_EQ(now.bytes, kNewGameFile) << c.what;
        EXPECT_EQ(now.id == id, c.inPlace) << c.what;
        EXPECT_EQ(now.owner, c.owner) << c.what;
        EXPECT_EQ(now.group, c.owner) << c.what;
        EXPECT_EQ(now.mode, 0600u) << c.what;
        EXPECT_EQ(fileNames(), std::vector<std::string>{"game.sav"}) << c.what;
    }
}

// A rename the folder did not keep can be undone by a crash, the old game
// back: the box says the game was not saved. A file the system would not
// let us look at is not written as a new one.
TEST_F(SavedGamesOnAFakeDisk, ASaveItsFolderDidNotKeepOrThatCannotBeLookedAtIsNotSaved) {
    disk.folderSyncFails = true;
    const SaveWritten unconfirmed = writeSaveFile("game.sav", state);
    EXPECT_TRUE(unconfirmed.saved && !unconfirmed.confirmed) << "the new game is there; only the folder's sync failed";
    EXPECT_EQ(disk.files["game.sav"].bytes, kNewGameFile);
    disk.put("game.sav", "old");
    disk.folderSyncFails = false;
    EXPECT_TRUE(writeSaveFile("game.sav", state));
    disk.put("game.sav", "old");
    disk.statusFails["game.sav"] = EIO;
    EXPECT_FALSE(writeSaveFile("game.sav", state));
    EXPECT_EQ(disk.files["game.sav"].bytes, "old");
    EXPECT_EQ(fileNames(), std::vector<std::string>{"game.sav"});
}

// Read-only by its mode, whoever saves: root could open it for writing,
// and would replace a game the player means to keep.
TEST_F(SavedGamesOnAFakeDisk, AReadOnlySaveIsKeptThoughItCouldBeOpened) {
    for (const unsigned mode : {0444u, 0400u, 0u}) {
        disk = FakeFileSystem{};
        disk.put("game.sav", "old", mode);  // writable: as root opens it
        EXPECT_FALSE(writeSaveFile("game.sav", state)) << std::oct << mode;
        EXPECT_EQ(disk.files["game.sav"].bytes, "old") << std::oct << mode;
        EXPECT_EQ(fileNames(), std::vector<std::string>{"game.sav"});
    }
    disk.put("game.sav", "old", 0644);
    EXPECT_TRUE(writeSaveFile("game.sav", state)) << "a write bit for its owner";
}

// The machine stops at every step of a save in turn. Whatever step it was,
// the game there is the old one or the new one, whole, once the next save
// or load has looked (a write in place left its backup for them to put
// back); and the next save leaves nothing beside the file.
TEST_F(SavedGamesOnAFakeDisk, AKillAtAnyStepOfASaveLeavesTheOldOrTheNewGameWholeAndNoLitter) {
    struct Case {
        const char* what;
        unsigned links;
        bool unnamed, ownerCannotChange, exists, folderTakesNoFile;
    };
    const Case cases[] = {
        {"a plain file, through a named temporary", 1, false, false, true, false},
        {"a plain file, through an unnamed one", 1, true, false, true, false},
        {"a file with two names, written in place", 2, false, false, true, false},
        {"root's file saved by a user, in place", 1, true, true, true, false},
        {"a file in a folder that takes no new file, its old bytes in the spare folder", 1, true, false, true, true},
        {"a new file", 1, false, false, false, false},
    };
    const std::string old = "old game\r\n" + std::string(200, 'o');
    for (const Case& c : cases) {
        for (int kill = 1;; ++kill) {
            disk = FakeFileSystem{};
            if (c.exists) {
                FakeFileSystem::File& f = disk.put("game.sav", old, 0640);
                f.links = c.links;
                if (c.ownerCannotChange) f.owner = f.group = 0;
            }
            disk.unnamedFiles = c.unnamed;
            disk.ownerCannotChange = c.ownerCannotChange;
            if (c.folderTakesNoFile) disk.newFilesOnlyIn = "/spare";
            setSpareFolder("/spare");
            disk.killAtChange = kill;
            bool killed = false;
            try {
                writeSaveFile("game.sav", state);
            } catch (const FakeFileSystem::Killed&) {
                killed = true;
            }
            disk.killAtChange.reset();
            const std::string where = std::string(c.what) + ", killed at change " + std::to_string(kill);
            // A start after the kill: the game is loaded, or a new one saved.
            PlayerState loaded;
            const bool read = readSaveFile("game.sav", loaded);
            const std::string now = disk.files.count("game.sav") ? disk.files["game.sav"].bytes : "";
            EXPECT_TRUE(now == kNewGameFile || (c.exists ? now == old : !read)) << where << ": " << now.substr(0, 20);
            for (const std::string& name : fileNames())
                EXPECT_EQ(name, "game.sav") << where << ": the load left what the kill left";
            ASSERT_TRUE(writeSaveFile("game.sav", state)) << where;
            EXPECT_EQ(disk.files["game.sav"].bytes, kNewGameFile) << where;
            EXPECT_EQ(fileNames(), std::vector<std::string>{"game.sav"}) << where << ": the next save left litter";
            if (!killed) break;  // the save ran to its end
        }
    }
    setSpareFolder("");
}

TEST_F(SavedGamesOnAFakeDisk, AFileThatCannotBeOpenedForWritingIsNotReplaced) {
    disk.files["game.sav"].writable = false;
    EXPECT_FALSE(writeSaveFile("game.sav", state));
    EXPECT_EQ(disk.files["game.sav"].bytes, "old");
    EXPECT_EQ(fileNames(), std::vector<std::string>{"game.sav"});
}

// Saved, though the system would not confirm the folder is on the disk:
// the box says so, rather than that the game was not saved.
TEST_F(SavedGamesOnAFakeDisk, TheSaveBoxSaysASaveTheSystemCouldNotConfirm) {
    disk.folderSyncFails = true;
    typePath(0, "game.sav");
    script.endAt(5000);
    EXPECT_THROW(runSaveGame(state), ScriptExhausted);
    EXPECT_TRUE(textAt(txt::kSavedUnconfirmed1, 319, 40));
    EXPECT_FALSE(textAt(txt::kNotSaved1, 319, 40));
    EXPECT_EQ(disk.files["game.sav"].bytes, kNewGameFile);
}

TEST_F(SavedGamesOnAFakeDisk, TheSaveBoxSaysSoWhenTheDiskIsFull) {
    disk.roomLeft = 30;
    typePath(0, "game.sav");
    script.endAt(5000);
    EXPECT_THROW(runSaveGame(state), ScriptExhausted);
    EXPECT_TRUE(textAt(txt::kNotSaved1, 319, 40));
    EXPECT_EQ(disk.files["game.sav"].bytes, "old");
}
