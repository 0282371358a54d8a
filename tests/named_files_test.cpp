// SPDX-License-Identifier: GPL-3.0-or-later
// The files and folders the command line names, in folders with Cyrillic
// names, as a player whose user name is "Иван" has them: each reaches the
// disk as typed (on Windows, through the wide calls). The fixtures are made
// and looked at through std::filesystem's UTF-8 paths, not the program's.
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "desktop/named_files.h"
#include "desktop/screenshot.h"
#include "desktop/settings.h"
#include "platform/graphics.h"
#include "testkit/scratch_folder.h"

using namespace bytoman;
using namespace bytoman::desktop;
namespace fs = std::filesystem;

namespace {

fs::path fromUtf8(const std::string& s) { return testkit::pathFromUtf8(s); }
std::string utf8(const fs::path& p) { return testkit::utf8Of(p); }

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A scratch folder with the user's folders below it: "Иван" and "Игры".
class CyrillicFolders : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::absolute(testkit::scratchFolder("bytoman_named"));
        fs::remove_all(base);
        fs::create_directories(base / u8"Игры" / u8"Сохранения");
    }
    void TearDown() override { fs::remove_all(base); }
    std::string at(const char8_t* below) const { return utf8(base / below); }
    fs::path base;
};

}  // namespace

TEST_F(CyrillicFolders, TheSaveFolderIsFoundOrWhyNotIsSaid) {
    put(base / u8"Игры" / u8"игра.sav", "x");
    const std::string there = at(u8"Игры/Сохранения"), missing = at(u8"Игры/Нет"), file = at(u8"Игры/игра.sav");
    EXPECT_EQ(saveFolderProblem(there), std::nullopt);
    EXPECT_EQ(saveFolderProblem(missing), "'--save-dir' " + missing + ": no such folder");
    EXPECT_EQ(saveFolderProblem(file), "'--save-dir' " + file + ": not a folder");
}

TEST_F(CyrillicFolders, TheUserSavesFolderIsMadeWithEveryFolderAboveIt) {
    const std::string folder = at(u8"Иван/Saved Games/Bytoman");
    EXPECT_EQ(userSavesProblem(folder), std::nullopt);
    EXPECT_TRUE(fs::is_directory(fromUtf8(folder))) << folder;
    EXPECT_EQ(userSavesProblem(folder), std::nullopt) << "a folder already there";
    put(base / u8"Иван" / u8"файл", "x");
    EXPECT_NE(userSavesProblem(at(u8"Иван/файл")), std::nullopt) << "a file is no folder";
}

TEST_F(CyrillicFolders, ARecordingIsReadAndOnlyARecordingIsRecordedOver) {
    // Longer than a piece read at a time: the pieces join up.
    std::string recording = "bytoman-recording 1 1.1.0\r\n";
    for (int i = 0; i < 10000; ++i) recording += "p " + std::to_string(i) + " 1 2 0\r\n";
    recording += "end 10000\r\n";
    put(base / u8"Игры" / u8"запись.rec", recording);
    put(base / u8"Игры" / u8"письмо.txt", "Дорогой друг");
    FileIn file;
    ASSERT_EQ(openRecording(at(u8"Игры/запись.rec"), file), std::nullopt);
    std::istream in(&file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), recording);
    FileIn none;
    const auto folder = openRecording(at(u8"Игры/Сохранения"), none);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->line, "cannot read " + at(u8"Игры/Сохранения") + ": not a regular file");
    // No game's recording is this long: refused before a byte is read (the file has holes, not data).
    fs::resize_file(base / u8"Игры" / u8"письмо.txt", kLargestRecording + 1);
    FileIn huge;
    const auto tooLong = openRecording(at(u8"Игры/письмо.txt"), huge);
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->line, "cannot read " + at(u8"Игры/письмо.txt") + ": larger than 262144 KiB");
    fs::resize_file(base / u8"Игры" / u8"письмо.txt", std::string("Дорогой друг").size());

    EXPECT_EQ(recordOverProblem(at(u8"Игры/запись.rec")), std::nullopt) << "an old recording";
    EXPECT_EQ(recordOverProblem(at(u8"Игры/новая.rec")), std::nullopt) << "nothing there";
    EXPECT_EQ(recordOverProblem(at(u8"Игры/письмо.txt")),
              at(u8"Игры/письмо.txt") + " is there and is no recording: a recording does not replace it");
    EXPECT_EQ(bytesOf(base / u8"Игры" / u8"письмо.txt"), "Дорогой друг");
}

// What a game that crashed recorded is never cut: a new recording goes
// into a new file.
TEST_F(CyrillicFolders, ARecordingIsWrittenAsItGoesIntoANewFileAndNeverOverOne) {
    const fs::path part = base / u8"Игры" / u8"запись.rec.part";
    put(part, std::string(100, 'o'));
    FileOut file;
    errno = 0;
    EXPECT_FALSE(file.open(utf8(part)));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(bytesOf(part), std::string(100, 'o')) << "the crash's recording is kept whole";
    const fs::path fresh = base / u8"Игры" / u8"запись.rec.2.part";
    ASSERT_TRUE(file.open(utf8(fresh)));
    std::ostream out(&file);
    out << "bytoman-recording 1 1.1.0\n" << std::flush;
    EXPECT_EQ(bytesOf(fresh), "bytoman-recording 1 1.1.0\n") << "a flushed line is on the disk";
    out << "end 5\n";
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(bytesOf(fresh), "bytoman-recording 1 1.1.0\nend 5\n");
    EXPECT_FALSE(file.open(at(u8"Нет/запись.rec.part"))) << "no such folder";
}

TEST(RecordingPart, ANameLeftByACrashIsPassedOverForTheNextFree) {
    const auto partWith = [](std::set<std::string> taken) {
        return recordingPartFor("game.rec", [&](const std::string& p) { return taken.contains(p); });
    };
    EXPECT_EQ(partWith({}), "game.rec.part");
    EXPECT_EQ(partWith({"game.rec.part"}), "game.rec.2.part");
    EXPECT_EQ(partWith({"game.rec.part", "game.rec.2.part", "game.rec.4.part"}), "game.rec.3.part");
}

TEST_F(CyrillicFolders, AScreenshotGoesIntoThePicturesFolderMadeAsNeeded) {
    Framebuffer frame;
    frame.fillSpan(7, 0, 9, White);
    std::tm t{};
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 25, t.tm_hour = 18;
    std::string why;
    const auto path = writeScreenshot(frame, at(u8"Иван/Pictures"), t, why);
    ASSERT_TRUE(path.has_value()) << why;
    const fs::path expected = base / u8"Иван" / u8"Pictures" / u8"bytoman-2026-12-25-18-00-00.png";
    EXPECT_EQ(fromUtf8(*path), expected);
    EXPECT_TRUE(fs::is_regular_file(expected)) << *path;
    EXPECT_TRUE(bytesOf(expected).starts_with("\x89PNG"));
}

// On Linux the settings folder comes from XDG_CONFIG_HOME; on Windows from
// Windows itself, which tests/windows/run points at a Cyrillic folder.
#ifndef _WIN32
TEST_F(CyrillicFolders, TheSettingsAreWrittenIntoAFolderMadeForThem) {
    setenv("XDG_CONFIG_HOME", at(u8"Иван/.config").c_str(), 1);
    RememberedChoices now;
    now.scale = 2;
    std::ostringstream warnings;
    EXPECT_TRUE(saveSettings({}, now, warnings)) << warnings.str();
    EXPECT_EQ(bytesOf(base / u8"Иван" / u8".config" / u8"bytoman" / u8"settings"), settingsText(now));
    unsetenv("XDG_CONFIG_HOME");
}
#endif
