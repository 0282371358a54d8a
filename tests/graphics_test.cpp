// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing primitives, pixel for pixel.
#include <gtest/gtest.h>

#include <sstream>

#include "game/program.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "testkit/game_fixture.h"

using namespace bytoman;
using namespace bytoman::testkit;

// Every test on this fixture starts with an open surface, a white drawing colour and a solid dark
// grey fill. It draws with the primitives and reads single pixels or whole boxes back. The drawing
// colour serves lines, frames and texts, the fill only bars, so a test that changes one still has
// the other as set here.
class Graphics : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        openSurface();
        setColor(White);
        setFillStyle(FillPattern::Solid, DarkGrey);
    }
};

TEST_F(Graphics, BarFillsBothCornersInEitherOrderWithoutOutline) {
    // A drawing colour unlike the fill: an outline round the bar would show as light grey in the
    // checks below.
    setColor(LightGrey);
    bar(30, 20, 10, 5);  // corners reversed
    EXPECT_TRUE(allPixels({10, 5, 30, 20}, DarkGrey));
    // Four strips one pixel outside the bar, rows 4 and 21 and columns 9 and 31, catch a bar that
    // is a pixel too large on any side.
    EXPECT_TRUE(allPixels({9, 4, 31, 4}, Black));
    EXPECT_TRUE(allPixels({9, 21, 31, 21}, Black));
    EXPECT_TRUE(allPixels({9, 5, 9, 20}, Black));
    EXPECT_TRUE(allPixels({31, 5, 31, 20}, Black));
}

TEST_F(Graphics, RectangleIsAOnePixelOutlineInTheColour) {
    rectangle(173, 474, 287, 454);
    EXPECT_TRUE(outlined({173, 454, 287, 474}));
    EXPECT_TRUE(allPixels({174, 455, 286, 473}, Black));
    // The pixels just past two opposite corners show that the horizontal edges do not overrun.
    EXPECT_EQ(getPixel(172, 454), Black);
    EXPECT_EQ(getPixel(288, 474), Black);
}

TEST_F(Graphics, LinesIncludeBothEndsInEveryDirection) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // One line level, one straight up, one at 45 degrees to the left, one shallow slope, and one
    // that is a single point.
    for (Case c : {Case{10, 10, 20, 10}, Case{20, 30, 20, 15}, Case{50, 50, 40, 60}, Case{100, 100, 130, 110},
                   Case{7, 7, 7, 7}}) {
        setColor(Black);
        bar(0, 0, getMaxX(), getMaxY());
        // A bar paints with the fill and not with the drawing colour, so the fill itself must be
        // black to wipe the line of the case before.
        setFillStyle(FillPattern::Solid, Black);
        bar(0, 0, getMaxX(), getMaxY());
        setColor(White);
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(getPixel(c.x1, c.y1), White);
        EXPECT_EQ(getPixel(c.x2, c.y2), White);
        int ink = 0;
        // No case reaches past 130 either way, so 200 by 200 pixels hold all the ink.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) ink += getPixel(x, y) == White;
        // The longer of the two distances counts: (100, 100) to (130, 110) gives max(30, 10) + 1 =
        // 31 pixels, and the single point gives 1.
        EXPECT_EQ(ink, std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1) << "one pixel per step";
    }
}

TEST_F(Graphics, EverythingIsClippedToTheScreen) {
    setFillStyle(FillPattern::Solid, Blue);
    bar(-50, -50, 5, 5);
    bar(630, 470, 900, 900);
    line(-10, 240, 700, 240);
    // All four edges lie off the screen, so nothing may appear. Edges moved to the border instead
    // would put white into the blue corners checked next.
    rectangle(-5, -5, 700, 500);
    EXPECT_TRUE(allPixels({0, 0, 5, 5}, Blue));
    EXPECT_TRUE(allPixels({630, 470, 639, 479}, Blue));
    EXPECT_TRUE(allPixels({0, 240, 639, 240}, White));
    EXPECT_EQ(getMaxX(), 639);
    EXPECT_EQ(getMaxY(), 479);
}

TEST_F(Graphics, CentredTextStandsOnItsAnchorBothWays) {
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    outTextXY(319, 80, "Оk"_cp);  // 16 wide: left edge 311, top 76
    EXPECT_TRUE(textAt("Оk"_cp, 319, 80));
    EXPECT_TRUE(textAt("Оk"_cp, 311, 76, Anchor::TopLeft));
    outTextXY(81, 352, "8000$"_cp);  // odd width 40: left 81 - 20
    EXPECT_TRUE(textAt("8000$"_cp, 61, 348, Anchor::TopLeft));
}

TEST_F(Graphics, LeftAlignedOutTextAdvancesTheCurrentPosition) {
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    moveTo(186, 62);
    outText("C:"_cp);
    // Two characters of 8 pixels: 186 + 16 = 202. The backslash then adds 8 more, which makes 210.
    EXPECT_EQ(getX(), 202);
    EXPECT_EQ(getY(), 62);
    outText("\\"_cp);
    EXPECT_TRUE(textAt("C:\\"_cp, 186, 62, Anchor::TopLeft));
    EXPECT_EQ(getX(), 210);

    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    outText("X"_cp);
    EXPECT_EQ(getX(), 210) << "centred text does not move the position";
}

TEST_F(Graphics, TextOnlyColoursItsGlyphs) {
    setFillStyle(FillPattern::Solid, Blue);
    bar(0, 0, 100, 20);
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    outTextXY(4, 4, "Байтоман"_cp);
    EXPECT_TRUE(textAt("Байтоман"_cp, 4, 4, Anchor::TopLeft));
    EXPECT_EQ(getPixel(4, 4 + 7), Blue) << "the glyph's empty bottom row keeps the background";
}

TEST(GraphicsNotOpen, DrawingEndsTheProgramWithCode1AndTheLibrarysMessage) {
    HeadlessBackend script;
    script.setSurfaceFails("no display");
    std::ostringstream out;
    setConsole(&out);
    testing::internal::CaptureStderr();
    const int code = runProgram(script);
    const std::string err = testing::internal::GetCapturedStderr();
    // The stream is a local of this test, so the console must let go of it before the test ends.
    setConsole(nullptr);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(), "BGI Error: Graphics not initialized (use InitGraph)\n");
    EXPECT_NE(err.find("no display"), std::string::npos) << "the reason is told on stderr: " << err;
    attachBackend(nullptr);
}

// What the surface remembers of its texts, for a reader: each text drawn
// with its box, until something is drawn over it.
TEST_F(Graphics, TheTextsShownAreThoseNotDrawnOverSince) {
    struct Case {
        const char* what;
        void (*draw)();
        std::vector<std::string> left;  // the texts remembered after, in order
    };
    // "ABC" centred on (319, 30) in the 8x8 font: its box is x 307 to 330, y 26 to 33.
    const auto abc = [] {
        // The cases that draw a text rely on this centring too, as they set none themselves.
        setTextJustify(HorizJustify::Centre, VertJustify::Centre);
        outTextXY(319, 30, "ABC");
    };
    const Case cases[] = {
        {"a text", [] { outTextXY(319, 30, "ABC"); }, {"ABC"}},
        {"another beside it", [] { outTextXY(319, 50, "DEF"); }, {"ABC", "DEF"}},
        {"a text over it", [] { outTextXY(320, 31, "XYZ"); }, {"XYZ"}},
        {"a bar over its last pixel", [] { bar(330, 33, 340, 40); }, {}},
        {"a bar beside it", [] { bar(331, 26, 340, 33); }, {"ABC"}},
        {"a frame round it", [] { rectangle(306, 25, 331, 34); }, {"ABC"}},
        {"a line through it", [] { line(300, 30, 340, 30); }, {}},
        {"the surface opened again",
         [] {
             closeGraph();
             initGraph();
         },
         {}},
    };
    // Switched on once, before the first text is drawn, and left on for all cases.
    keepTextsShown(true);
    for (const Case& c : cases) {
        abc();
        c.draw();
        std::vector<std::string> left;
        for (const ShownText& t : textsShown()) left.push_back(t.cp866);
        EXPECT_EQ(left, c.left) << c.what;
        // This bar covers every remembered box, so by the rule under test it also empties the
        // list. Otherwise "ABC" would still be there in the next case.
        bar(0, 0, 639, 479);  // a clean surface for the next
    }
    // The last case opened the surface anew, so this text also shows that texts are still kept
    // after that and that the colour is white again without being set.
    abc();
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(textsShown().size(), 1u);
    const ShownText& t = textsShown().front();
    EXPECT_EQ(std::tuple(t.x1, t.y1, t.x2, t.y2, t.colour, t.font),
              std::tuple(307, 26, 330, 33, int(White), Font::Default));
}
