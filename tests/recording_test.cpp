// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings read from a file someone sent, and written to a disk that may
// be full: a broken one is refused whole and told in a short, safe line,
// and a recording that could not be written says so.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <vector>

#include "backends/headless/headless.h"
#include "backends/recording/recording.h"
#include "platform/platform.h"

using namespace bytoman;

namespace {

const std::string kHeader = "bytoman-recording 1 9.9\n";
// The languages the game in these tests has.
const std::vector<std::string> kLanguages = {"ru", "en"};

// The message a recording is refused with, at its start or at the line
// where the game reaches it; empty when every line is taken.
std::string refusal(std::istream& in) {
    try {
        ReplayBackend replay(in, "9.9", kLanguages);
        for (;;) {
            try {
                replay.readPointer();
            } catch (const ReplayRanOut& e) {
                if (std::string(e.what()).find("asks for a pointer reading") == std::string::npos) return {};
                replay.readKey();
            }
        }
    } catch (const BadRecording& e) {
        return e.what();
    } catch (const ProgramExit&) {
        return {};
    }
}

std::string refusal(const std::string& text) {
    std::istringstream in(text);
    return refusal(in);
}

// Some text, then zeros without end, as /dev/zero gives them.
struct Zeros : std::streambuf {
    explicit Zeros(std::string first = {}) : text(std::move(first)) {}
    int_type underflow() override {
        if (!textGiven && !text.empty())
            setg(text.data(), text.data(), text.data() + text.size());
        else
            setg(zeros, zeros, zeros + sizeof zeros);
        textGiven = true;
        return traits_type::to_int_type(*gptr());
    }
    std::string text;
    bool textGiven = false;
    char zeros[4096] = {};
};

}  // namespace

TEST(Recordings, ABrokenLineIsRefusedByItsNumberInAShortSafeLine) {
    struct Case {
        std::string lines, says;
    };
    const Case cases[] = {
        {"p -9223372036854775808 1 1 0\n", "line 2 is broken: p -9223372036854775808 1 1 0"},
        {"p 9223372036854775807 1 1 0\n", "line 2 is broken"},
        {"p 2000000000 1 1 0\n", "line 2 is broken"},  // 23 days' wait
        {"p 1000 1 1 0\np 999 1 1 0\n", "line 3 is broken: p 999 1 1 0"},  // back in time
        {"p 0 1 1 0\n" + std::string(200, '7') + "\n", "line 3 is broken: " + std::string(60, '7') + "..."},
        {"k 5 13\n\x1b]0;owned\x07\x1b[2J\n", "line 3 is broken: \\x1b]0;owned\\x07\\x1b[2J"},
        {"p 1 2 3\n", "line 2 is broken"},
    };
    for (const Case& c : cases) {
        const std::string said = refusal(kHeader + c.lines);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_LT(said.size(), 120u) << said;
    }
    EXPECT_EQ(refusal(kHeader + "p 0 1 1 0\np 604800000 1 1 0\nend 604800000\n"), "") << "a week is still a game";
    EXPECT_NE(refusal("\x1b[2J" + kHeader).find("its first line: \"\\x1b[2Jbytoman-recording"), std::string::npos);
}

TEST(Recordings, EndlessBytesAreRefusedAtTheFirstLongLine) {
    Zeros zeros;
    std::istream endless(&zeros);
    EXPECT_NE(refusal(endless).find("no recording of bytoman 9.9"), std::string::npos);
    Zeros afterTwoLines(kHeader + "p 0 1 1 0\n");
    std::istream then(&afterTwoLines);
    EXPECT_NE(refusal(then).find("line 3 is broken"), std::string::npos);
}

// A recording made on Windows, or passed through a mail program, ends its
// lines in CR LF; it gives the same readings.
TEST(Recordings, CrLfLinesGiveTheSameReadings) {
    const std::string lf = kHeader + "p 0 10 20 0\np 1000 319 106 1\nk 1500 65\nend 2000\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::istringstream a(lf), b(crlf);
    ReplayBackend fromLf(a, "9.9", kLanguages), fromCrLf(b, "9.9", kLanguages);
    for (int i = 0; i < 2; ++i) {
        const PointerReading x = fromLf.readPointer(), y = fromCrLf.readPointer();
        EXPECT_EQ(std::tuple(x.x, x.y, x.buttons), std::tuple(y.x, y.y, y.buttons));
    }
    EXPECT_EQ(fromCrLf.readKey(), 65);
    EXPECT_THROW(fromCrLf.readPointer(), ProgramExit) << "its end line was read";
}

TEST(Recordings, ARecordingThatCannotBeWrittenSaysWhy) {
    HeadlessBackend inner;
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.is_open());
    RecordingBackend recorder(inner, full, "9.9", [] { return 0; });
    recorder.finish();
    EXPECT_EQ(recorder.writeError(), ENOSPC);

    std::ostringstream fine;
    RecordingBackend whole(inner, fine, "9.9", [] { return 0; });
    whole.finish();
    EXPECT_EQ(whole.writeError(), 0);
    EXPECT_EQ(fine.str(), kHeader + "end 0\n");
}

// The header says the options the game was played with, and a replay reads
// them back; a header without them (as older recordings have) still plays.
TEST(Recordings, TheHeaderCarriesTheOptionsThatChangeTheGame) {
    HeadlessBackend inner;
    struct Case {
        std::optional<std::string> language;
        bool responsive, comforts;
        std::string header;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false, false, "bytoman-recording 1 9.9\n"},
        {"en", false, false, "bytoman-recording 1 9.9 lang=en\n"},
        {"ru", true, false, "bytoman-recording 1 9.9 lang=ru responsive\n"},
        {std::nullopt, false, true, "bytoman-recording 1 9.9 comforts\n"},
    };
    for (const Case& c : cases) {
        RecordedOptions played;
        played.language = c.language;
        played.responsive = c.responsive;
        played.comforts = c.comforts;
        std::ostringstream out;
        RecordingBackend recorder(
            inner, out, "9.9", [] { return 0; }, played);
        recorder.finish();
        EXPECT_EQ(out.str(), c.header + "end 0\n");
        std::istringstream in(out.str());
        EXPECT_EQ(ReplayBackend(in, "9.9", kLanguages).played(), played) << c.header;
    }
    for (const char* header : {"bytoman-recording 1 9.9 lang=de\n", "bytoman-recording 1 9.9 lang=en lang=ru\n",
                               "bytoman-recording 1 9.9  lang=en\n", "bytoman-recording 1 9.9 responsive responsive\n",
                               "bytoman-recording 1\n", "bytoman-recording 1 \n", "bytoman-recording 9.9\n",
                               "bytoman-recording 1 9.9 fast\n", "bytoman-recording 1 9.9 comforts comforts\n"})
        EXPECT_NE(refusal(std::string(header) + "end 0\n").find("it is no recording of bytoman 9.9"), std::string::npos)
            << header;
    // A language is read by its code, any the game has: one with a third
    // language takes its recordings, which a game without it refuses.
    std::istringstream inThird("bytoman-recording 1 9.9 lang=uk\nend 0\n");
    EXPECT_EQ(ReplayBackend(inThird, "9.9", {"ru", "en", "uk"}).played().language, "uk");
    EXPECT_NE(refusal("bytoman-recording 1 9.9 lang=uk\nend 0\n").find("it is no recording"), std::string::npos);
}

// A recording outlives the release that made it: another version of the
// same format replays it; a format this one does not read is said so.
TEST(Recordings, AnotherVersionOfTheSameFormatReplays) {
    for (const char* header : {"bytoman-recording 1 9.99 lang=en\n", "bytoman-recording 1 1.1.0\n",
                               "bytoman-recording 1 2.0.0-rc1 comforts\n"}) {
        std::istringstream in(std::string(header) + "p 0 10 20 0\nend 10\n");
        ReplayBackend replay(in, "9.9", kLanguages);
        EXPECT_EQ(replay.readPointer().x, 10) << header;
    }
    EXPECT_EQ(refusal("bytoman-recording 2 9.9\nend 0\n"),
              "it was recorded by a bytoman that reads its recordings otherwise (format 2; this one replays format 1)");
}
