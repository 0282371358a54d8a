// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program around the game: its command line, the settings file
// a person can edit, screenshots, and the folder relative save paths are
// taken from.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "backends/headless/fake_files.h"
#include "backends/host_files.h"
#include "backends/png/png_image.h"
#include "desktop/command_line.h"
#include "desktop/screenshot.h"
#include "desktop/settings.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/printable.h"

using namespace bytoman;
using namespace bytoman::desktop;
namespace fs = std::filesystem;

namespace {

// Puts the program's name in front as argv[0], so each case lists only what a user would type. The
// array has no null pointer after its last entry, unlike main's argv, so the count passed along is
// what bounds it. The result holds Options when the line was understood and one line of complaint
// otherwise.
std::variant<Options, std::string> parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"bytoman"};
    argv.insert(argv.end(), args);
    return parseCommandLine(int(argv.size()), argv.data());
}

}  // namespace

TEST(CommandLine, OptionsInTheGnuManner) {
    const auto none = parse({});
    ASSERT_TRUE(std::holds_alternative<Options>(none));
    const Options& o = std::get<Options>(none);
    EXPECT_FALSE(o.help || o.version || o.videoInfo || o.userSaves);
    EXPECT_FALSE(o.fullscreen || o.scale || o.saveDir) << "no options: the game's own window";

    struct Case {
        // An initializer_list does not own its elements, it only points at them. The cases are
        // therefore built in place in the array and looped over by reference, which keeps the
        // argument lists alive until the loop ends.
        std::initializer_list<const char*> args;
        std::function<void(const Options&)> check;
    };
    // clang-format off
    const Case cases[] = {
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
        {{"--scale", "3"}, [](const Options& o) { EXPECT_EQ(o.scale, 3); }},
        {{"--scale=2"}, [](const Options& o) { EXPECT_EQ(o.scale, 2); }},
        {{"--fullscreen", "--window"}, [](const Options& o) { EXPECT_EQ(o.fullscreen, false); }},
        {{"--window", "--fullscreen"}, [](const Options& o) { EXPECT_EQ(o.fullscreen, true); }},
        {{"--save-dir", "my games"}, [](const Options& o) { EXPECT_EQ(o.saveDir, "my games"); }},
        {{"--user-saves"}, [](const Options& o) { EXPECT_TRUE(o.userSaves); }},
        {{"--lang", "en"}, [](const Options& o) { EXPECT_EQ(o.language, "en"); }},
        {{"--lang=ru"}, [](const Options& o) { EXPECT_EQ(o.language, "ru"); }},
        {{"--scale", "2"}, [](const Options& o) { EXPECT_EQ(o.language, std::nullopt) << "the game's own by default"; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto r = parse(c.args);
        // The text after << is evaluated only when the assertion fails, and then the variant does
        // hold a string. On success std::get<std::string> would throw, so it must stay inside the
        // failure message.
        ASSERT_TRUE(std::holds_alternative<Options>(r)) << *c.args.begin() << ": " << std::get<std::string>(r);
        c.check(std::get<Options>(r));
    }
}

// Each case pins only the telling part of the complaint, so the words around it may change. The
// limits show in the cases: 0 and 17 are refused as scales, 2.5 is not cut down to 2, and EN does
// not pass for en. Two options that are each right alone, --save-dir and --user-saves, are refused
// together.
TEST(CommandLine, AWrongOptionIsNamedInOneLine) {
    struct Case {
        std::initializer_list<const char*> args;
        const char* says;
    };
    // clang-format off
    for (const Case& c : {Case{{"--bogus"}, "unknown option '--bogus'"}, Case{{"game.sav"}, "unknown option 'game.sav'"},
                          Case{{"--scale"}, "'--scale' needs a value"}, Case{{"--scale", "0"}, "'0' is no scale"},
                          Case{{"--scale", "2.5"}, "'2.5' is no scale"}, Case{{"--scale=17"}, "'17' is no scale"},
                          Case{{"--help=yes"}, "'--help' takes no value"}, Case{{"--save-dir="}, "needs a folder"},
                          Case{{"--save-dir", "x", "--user-saves"}, "give one"},
                          Case{{"--lang", "de"}, "'de' is no language of the game: give ru or en"},
                          Case{{"--lang=EN"}, "'EN' is no language"}, Case{{"--lang"}, "'--lang' needs a value"}}) {
        // clang-format on
        const auto r = parse(c.args);
        // This must be an ASSERT: std::get on the next line would throw if the arguments had been
        // accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << *c.args.begin();
        const std::string& line = std::get<std::string>(r);
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
        // rfind with start position 0 can match only at the very beginning, so this checks the
        // prefix without searching the rest of the line.
        EXPECT_EQ(line.rfind("bytoman: ", 0), 0u) << line;
    }
    EXPECT_EQ(usageHint(), "Try 'bytoman --help'.");
    EXPECT_NE(usage().find("--save-dir DIR"), std::string::npos);
}

// --help and the man page both list every option of the program, and only
// those: the options a player and the README rely on. (Windows has no man
// page: --help is checked alone there.)
// Started by ./play, the messages name ./play: "bytoman" is not on the
// newcomer's PATH.
TEST(CommandLine, TheMessagesNameTheCommandThatWasRun) {
#ifndef _WIN32
    ::setenv("BYTOMAN_COMMAND", "./play", 1);
    EXPECT_EQ(usageHint(), "Try './play --help'.");
    EXPECT_TRUE(usage().starts_with("Usage: ./play [OPTION]...\n")) << usage().substr(0, 40);
    ::unsetenv("BYTOMAN_COMMAND");
#endif
    EXPECT_EQ(usageHint(), "Try 'bytoman --help'.");
    EXPECT_TRUE(usage().starts_with("Usage: bytoman [OPTION]...\n"));
}

TEST(CommandLine, HelpAndTheManPageListEveryOptionAndNoOther) {
    const std::set<std::string> options{"--fullscreen", "--window",     "--scale",       "--save-dir",   "--user-saves",
                                        "--lang",       "--responsive", "--comforts",    "--record",     "--replay",
                                        "--headless",   "--screenshot", "--save-at-end", "--video-info", "--help",
                                        "--version",    "--speak",      "--speak-rate"};
    std::set<std::string> inHelp, inManPage;
    std::istringstream help(usage());
    for (std::string line; std::getline(help, line);)
        if (line.starts_with("  --")) inHelp.insert(line.substr(2, line.find(' ', 2) - 2));
    EXPECT_EQ(inHelp, options);
#ifndef _WIN32
    std::ifstream page(BYTOMAN_MAN_PAGE);
    ASSERT_TRUE(page.is_open()) << BYTOMAN_MAN_PAGE;
    for (std::string line; std::getline(page, line);) {
        if (!line.starts_with(".B \\-\\-") && !line.starts_with(".BI \\-\\-")) continue;
        std::string name = line.substr(line.find(' ') + 1);
        name = name.substr(0, name.find(' '));
        std::erase(name, '\\');
        inManPage.insert(name);
    }
    EXPECT_EQ(inManPage, options);
#endif
    EXPECT_NE(usage().find("  --scale N           a window N times 640x480"), std::string::npos) << usage();
}

// --help names the folders of the platform it runs on, and where they are.
TEST(CommandLine, TheHelpNamesThisPlatformsFoldersAsFoundHere) {
#ifdef _WIN32
    const std::string help = usage();
    const auto saves = help.find("  saved games with --user-saves: the Saved Games folder's Bytoman");
    // An ASSERT, because the position found is where the next search starts: the folder has to
    // stand after its own heading, not just anywhere in the help.
    ASSERT_NE(saves, std::string::npos) << help;
    EXPECT_NE(help.find("\\Saved Games\\Bytoman\n", saves), std::string::npos) << help;
    EXPECT_NE(help.find("  the window's choices: %APPDATA%\\Bytoman\\settings\n    here: "), std::string::npos) << help;
    EXPECT_EQ(help.find("XDG"), std::string::npos) << help;
    EXPECT_EQ(help.find("~/"), std::string::npos) << help;
#else
    // The folders are looked up when usage() is called, so the environment has to be ready before
    // it. HOME supplies the two folders whose XDG variables are removed, while the pictures folder
    // comes from its own variable rather than ~/Pictures.
    setenv("HOME", "/home/ann", 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_PICTURES_DIR", "/home/ann/Bilder", 1);
    EXPECT_NE(usage().find("Files:\n"
                           "  saved games with --user-saves: $XDG_DATA_HOME/bytoman (~/.local/share/bytoman)\n"
                           "    here: /home/ann/.local/share/bytoman\n"
                           "  the window's choices: $XDG_CONFIG_HOME/bytoman/settings (~/.config/bytoman/settings)\n"
                           "    here: /home/ann/.config/bytoman/settings\n"
                           "  screenshots (F12): $XDG_PICTURES_DIR (~/Pictures), else the data folder\n"
                           "    here: /home/ann/Bilder\n"),
              std::string::npos)
        << usage();
    // The environment belongs to the whole process, so the made-up pictures folder is taken out
    // again for tests that run after this one.
    unsetenv("XDG_PICTURES_DIR");
#endif
}

TEST(Settings, APersonsFileIsReadAndItsBrokenLinesAreToldOnceAndIgnored) {
    std::ostringstream warnings;
    const RememberedChoices c = parseSettings(
        "# my window\n"
        "fullscreen = yes\n"
        "  scale=3   # bigger\n"
        "window = 1280x960\r\n"
        "\n"
        "colour = green\n"
        "scale = huge\n"
        "fullscreen: no\n"
        "lang = en\n"
        "lang = de\n"
        "window = 200x150\n"
        "speak rate = 250\n"
        "speak rate = 1000\n",
        "settings", warnings);
    EXPECT_EQ(c.fullscreen, true);
    EXPECT_EQ(c.scale, 3) << "the broken scale line after it changes nothing";
    EXPECT_EQ(c.size, (std::pair{1280, 960})) << "no window smaller than the game's picture";
    EXPECT_EQ(c.language, "en");
    EXPECT_EQ(c.speakRate, 250) << "the voice's speed, and not ten times its own";
    EXPECT_EQ(warnings.str(),
              "bytoman: settings:6: ignored: colour = green\n"
              "bytoman: settings:7: ignored: scale = huge\n"
              "bytoman: settings:8: ignored: fullscreen: no\n"
              "bytoman: settings:10: ignored: lang = de\n"
              "bytoman: settings:11: ignored: window = 200x150\n"
              "bytoman: settings:13: ignored: speak rate = 1000\n");
    std::ostringstream none;
    EXPECT_EQ(parseSettings(settingsText(c), "settings", none), c) << "what is written reads back";
    EXPECT_EQ(none.str(), "");
}

// Linux's folders come from the environment; Windows' from Windows itself.
#ifdef _WIN32
TEST(Settings, TheFoldersAreInTheRoamingApplicationData) {
    const std::string settings = settingsPath(), saves = userDataFolder();
    ASSERT_TRUE(settings.ends_with("\\Bytoman\\settings")) << settings;
    ASSERT_TRUE(saves.ends_with("\\Bytoman\\saves")) << saves;
    EXPECT_EQ(settings.substr(0, settings.size() - 8), saves.substr(0, saves.size() - 5)) << "one folder";
    EXPECT_TRUE(fs::is_directory(fs::path(settings).parent_path().parent_path())) << settings;
    EXPECT_TRUE(fs::is_directory(picturesFolder())) << picturesFolder();
}

// Saved games go where Windows games keep theirs, unless an earlier
// version's --user-saves left games in the data folder: there they stay found.
TEST(Settings, UserSavesAreInTheSavedGamesFolderUnlessOldOnesAreFound) {
    const std::string saves = userSavesFolder();
    EXPECT_TRUE(saves.ends_with("\\Saved Games\\Bytoman")) << saves;
    const std::string data = userDataFolder();
    // Building the path from a u8string makes it read as UTF-8. From a plain string Windows would
    // take the bytes in its code page and could miss a folder with letters outside ASCII.
    const fs::path old = fs::path(std::u8string(data.begin(), data.end()));
    fs::create_directories(old / "unfinished-saves");
    EXPECT_EQ(userSavesFolder(), saves) << "the program's own folder is no saved game";
    // The unnamed stream closes at the end of this statement, so the file is on disk before
    // userSavesFolder looks again.
    std::ofstream(old / "GAME.SAV") << "8000";
    EXPECT_EQ(userSavesFolder(), userDataFolder());
    // Only what this test made: the other tests, running beside it in the
    // same Wine prefix, keep their saved games in this folder.
    fs::remove(old / "GAME.SAV");
    // remove, unlike remove_all, deletes a folder only when it is empty.
    fs::remove(old / "unfinished-saves");
}
#else
TEST(Settings, TheFoldersFollowTheXdgVariablesThenHome) {
    // The variables outlast the test when several run in one process, so each test here sets or
    // unsets the ones it depends on instead of trusting what it finds.
    setenv("HOME", "/home/ann", 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(settingsPath(), "/home/ann/.config/bytoman/settings");
    EXPECT_EQ(userDataFolder(), "/home/ann/.local/share/bytoman");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(settingsPath(), "/cfg/bytoman/settings");
    EXPECT_EQ(userDataFolder(), "/data/bytoman");
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(userDataFolder(), "/home/ann/.local/share/bytoman") << "a relative XDG folder does not count";
    setenv("XDG_PICTURES_DIR", "/pics", 1);
    EXPECT_EQ(picturesFolder(), "/pics");
}
#endif

TEST(Screenshot, F12WritesTheSurfaceAsAnIndexedPictureNamedByTheTime) {
    const fs::path dir = fs::temp_directory_path() / ("bytoman_shots_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Framebuffer frame;
    for (int y = 0; y < kScreenHeight; ++y) frame.fillSpan(y, 0, kScreenWidth - 1, y % 16);
    std::tm t{};
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 22, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 3;
    EXPECT_EQ(screenshotName(t), "bytoman-2026-12-22-09-05-03");
    std::string why;
    const auto first = writeScreenshot(frame, dir.string(), t, why),
               second = writeScreenshot(frame, dir.string(), t, why);
    ASSERT_TRUE(first && second) << why;
    EXPECT_EQ(*first, (dir / "bytoman-2026-12-22-09-05-03.png").string());
    EXPECT_EQ(*second, (dir / "bytoman-2026-12-22-09-05-03-2.png").string()) << "a second in the same second";
    const auto back = readPngIndices(*first);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, frame.pixels()) << "the exact colours";
    // A "folder" that is a file: no picture, and the system's reason why.
    EXPECT_FALSE(writeScreenshot(frame, *first, t, why));
#ifndef _WIN32
    EXPECT_EQ(why, "Not a directory");
#else
    EXPECT_FALSE(why.empty());
#endif
    fs::remove_all(dir);
}

TEST(SaveFolder, ARelativePathIsTakenFromTheSaveFolderAndAnAbsoluteOneAsItIs) {
    FakeFileSystem disk;
    attachFileSystem(&disk);
    setRelativePathBase("/home/ann/.local/share/bytoman");
    EXPECT_TRUE(writeFileSafely("game.sav", "a"));
    EXPECT_TRUE(writeFileSafely("/tmp/other.sav", "b"));
    EXPECT_EQ(disk.files["/home/ann/.local/share/bytoman/game.sav"].bytes, "a");
    EXPECT_EQ(disk.files["/tmp/other.sav"].bytes, "b");
    EXPECT_EQ(readWholeFile("game.sav", 100), "a");
    setRelativePathBase({});
    EXPECT_TRUE(writeFileSafely("here.sav", "c"));
    EXPECT_EQ(disk.files["here.sav"].bytes, "c") << "without a folder, the working directory";
    attachFileSystem(&hostFileSystem());
}

// The settings file is one a person may edit: a rewrite changes only the
// lines of the values that changed and adds new keys at the end.
TEST(Settings, ARewriteChangesOnlyTheLinesOfTheValuesThatChanged) {
    // The text mixes line endings and spacing, holds an unknown key and the same key twice, and
    // ends without a newline, so that each of these can be seen to survive a rewrite.
    const std::string mine =
        "# my own notes\r\n"
        "colour = green   # not the game's\n"
        "window=1280x960  # as I like it\r\n"
        "fullscreen   =   no\n"
        "scale = 3\n"
        "scale = 4\n"
        "lang = en";
    RememberedChoices before;
    before.size = std::pair{1280, 960};
    before.fullscreen = false;
    // 4 and not 3: when a key is repeated the last line counts, and that is also the line a
    // rewrite changes.
    before.scale = 4;
    before.language = "en";
    RememberedChoices now = before;
    now.size = std::pair{1000, 750};
    now.scale = 2;
    now.responsive = true;
    // In a changed line the part before the comment is written anew as "key = value", so "window="
    // gains its spaces while the comment and the \r\n stay. The unchanged fullscreen line keeps
    // its odd spacing. The last line gets a newline only because responsive is added after it.
    EXPECT_EQ(updatedSettingsText(mine, before, now),
              "# my own notes\r\n"
              "colour = green   # not the game's\n"
              "window = 1000x750  # as I like it\r\n"
              "fullscreen   =   no\n"
              "scale = 3\n"
              "scale = 2\n"
              "lang = en\n"
              "responsive = yes\n");
    EXPECT_EQ(updatedSettingsText(mine, before, before), mine) << "nothing changed";
    EXPECT_EQ(updatedSettingsText("", {}, now), settingsText(now)) << "a new file";
    // Lines are counted from 1, so 0 is free to mean that the key is absent. For a repeated key it
    // is the last line, here 6 and not 5.
    EXPECT_EQ(settingLine(mine, "scale"), 6);
    EXPECT_EQ(settingLine(mine, "window"), 3);
    EXPECT_EQ(settingLine(mine, "responsive"), 0);
    std::ostringstream none;
    EXPECT_EQ(parseSettings(updatedSettingsText(mine, before, now), "settings", none).size, now.size);

    // A window resized to no whole scale has scale 0, which no start takes:
    // the old line stays, and a new file has none.
    RememberedChoices unscaled = before;
    unscaled.scale = 0;
    // The scale does differ, 4 before and 0 now, yet the text comes back byte for byte.
    EXPECT_EQ(updatedSettingsText(mine, before, unscaled), mine);
    EXPECT_EQ(settingsText(unscaled).find("scale"), std::string::npos) << settingsText(unscaled);
}

namespace {

// A settings folder of the test's own, as XDG_CONFIG_HOME.
class SettingsOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        // Windows names the folder itself: there, only a fake disk is used.
        file = settingsPath();
#else
        dir = fs::temp_directory_path() / ("bytoman_settings_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "bytoman");
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        file = dir / "bytoman" / "settings";
#endif
    }
    void TearDown() override {
        attachFileSystem(&hostFileSystem());
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir, file;
};

}  // namespace

// A file where the settings should be that is no settings file: the game
// starts at once with its own window and says so in one short line. (FIFOs
// and /dev/zero are Linux's.)
#ifndef _WIN32
TEST_F(SettingsOnDisk, OnlyASmallRegularFileIsRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    // Kind and size have to be checked before reading: opening a FIFO to read waits for a writer,
    // and /dev/zero never ends. The link is judged by what it points to. The long line is 100,008
    // bytes, above the 65,536 allowed, in a file that is otherwise regular. No fake disk is
    // attached, since these have to be real.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"a 100 KB line", [](const fs::path& p) { std::ofstream(p) << "scale = " << std::string(100'000, '2'); },
         "larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        // remove_all takes away whatever the case before left, be it FIFO, link or folder. It
        // removes a link itself and not its target.
        fs::remove_all(file);
        c.make(file);
        std::ostringstream warnings;
        const desktop::SettingsFile read = loadSettings(warnings);
        const std::string told = warnings.str();
        EXPECT_EQ(read.choices, RememberedChoices{}) << c.what;
        EXPECT_NE(told.find(c.says), std::string::npos) << c.what << ": " << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << c.what;
        // The limit covers the path as well, so the 100 KB of content cannot have been quoted in
        // the message.
        EXPECT_LT(told.size(), 200u) << c.what;
    }
    fs::remove_all(file);
    std::ostringstream warnings;
    EXPECT_EQ(loadSettings(warnings).choices, RememberedChoices{});
    EXPECT_EQ(warnings.str(), "") << "a missing file is a first start";
}
#endif

TEST_F(SettingsOnDisk, AnUnreadableFileIsToldAndAFailedWriteKeepsTheOldFile) {
    FakeFileSystem disk;
    attachFileSystem(&disk);
    const std::string path = file.string();
    disk.put(path, "# mine\nscale = 3\n").readable = false;
    std::ostringstream warnings;
    EXPECT_EQ(loadSettings(warnings).choices, RememberedChoices{});
    EXPECT_EQ(warnings.str(), "bytoman: " + path + ": not read (Permission denied); the game's own window is used\n");

    // Readable again, because saving starts from the text now in the file; only the write is meant
    // to fail here.
    disk.files[path].readable = true;
    // Five bytes are fewer than the 17 the file already holds, so the new text cannot be written
    // whole. The old bytes must still be there afterwards, which means they may not be touched
    // until the new text is complete.
    disk.roomLeft = 5;
    RememberedChoices before, now;
    before.scale = 3;
    now.scale = 2;
    std::ostringstream told;
    EXPECT_FALSE(saveSettings(before, now, told));
    EXPECT_EQ(told.str(), "bytoman: the settings could not be written to " + path + ": No space left on device\n");
    EXPECT_EQ(disk.files[path].bytes, "# mine\nscale = 3\n");
    EXPECT_EQ(disk.files.size(), 1u) << "nothing left beside it";

    disk.roomLeft.reset();
    // The file changes after before was taken, as when a person edits it during a game. Only the
    // difference between before and now, the scale, is applied to the text found on disk, so the
    // new comment and the lang line stay although neither set of choices knows of them.
    disk.files[path].bytes = "# mine, edited while the game ran\nscale = 3\nlang = en\n";
    EXPECT_TRUE(saveSettings(before, now, told));
    EXPECT_EQ(disk.files[path].bytes, "# mine, edited while the game ran\nscale = 2\nlang = en\n");
}

// Only "no such file" means a first start: a settings file the system
// would not let us look at is never rewritten from nothing (the player's
// comments and lines would be lost).
TEST_F(SettingsOnDisk, ASettingsFileThatCannotBeLookedAtIsNotRewritten) {
    for (const int error : {EIO, EACCES}) {
        FakeFileSystem disk;
        attachFileSystem(&disk);
        const std::string path = file.string();
        disk.put(path, "# mine\nscale = 3\n");
        // Asking about the file fails with this error although the file is there. Neither error
        // means "no such file", so saving has to stop instead of starting a new file.
        disk.statusFails[path] = error;
        RememberedChoices before, now;
        // A real change, so that there is something to save and the refusal comes from the failed
        // look at the file.
        now.fullscreen = true;
        std::ostringstream told;
        EXPECT_FALSE(saveSettings(before, now, told)) << error;
        EXPECT_EQ(told.str(),
                  "bytoman: the settings could not be written to " + path + ": " + std::strerror(error) + "\n");
        EXPECT_EQ(disk.files[path].bytes, "# mine\nscale = 3\n") << error;
        EXPECT_EQ(disk.files.size(), 1u) << error;
        std::ostringstream warnings;
        EXPECT_EQ(loadSettings(warnings).choices, RememberedChoices{});
        EXPECT_EQ(warnings.str(),
                  "bytoman: " + path + ": not read (" + std::strerror(error) + "); the game's own window is used\n");
    }
}

// Bytes from a file reach the terminal only as text: no escape sequence,
// and no more than about a line of them.
TEST(Messages, HostileBytesAreQuotedShortAndEscaped) {
    // Plain ASCII and valid UTF-8 letters pass; control characters and broken UTF-8 become \x and
    // two hex digits per byte. The limit of 60 counts what is shown: 100 letters are cut to 60,
    // but 100 zero bytes to 15, as each takes 4 characters. The literal before "2J" is split
    // because a hex escape would otherwise take in the 2.
    struct Case {
        std::string text, shown;
    };
    // clang-format off
    const Case cases[] = {
        {"scale = huge", "scale = huge"},
        {"\x1b]0;pwned\x07\x1b[2J", "\\x1b]0;pwned\\x07\\x1b[2J"},
        {"язык = ru", "язык = ru"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},  // CSI as a C1 control
        {"\xff\xfe\xc0\xaf", "\\xff\\xfe\\xc0\\xaf"},
        {"tab\there\r", "tab\\x09here\\x0d"},
        {std::string(100, 'a'), std::string(60, 'a') + "..."},
        {std::string(100, '\0'), "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00..."},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(printable(c.text), c.shown);

    std::ostringstream warnings;
    parseSettings("\x1b[2J" + std::string(1'000'000, 'x') + "\n", "settings", warnings);
    // The same limit of 60 with an escape in front: \x1b[2J takes 7 characters as shown, which
    // leaves 53 of the million x's.
    EXPECT_EQ(warnings.str(), "bytoman: settings:1: ignored: \\x1b[2J" + std::string(53, 'x') + "...\n");
}
