// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics surface: one 640x480 picture of 16-colour palette indices,
// drawn with bars, rectangles, lines and text in the manner of the classic
// DOS graphics interface the game was written for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bytoman {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

enum Colour : int {
    Black = 0,
    Blue = 1,
    LightGrey = 7,
    DarkGrey = 8,
    White = 15,
};

// The standard 16-colour VGA palette as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The palette index that shows the colour 0xRRGGBB; -1 for none of them.
constexpr int vgaIndexOf(std::uint32_t rgb) {
    for (int k = 0; k < 16; ++k)
        if (kVgaPalette[k] == rgb) return k;
    return -1;
}

enum class FillPattern { Empty, Solid };
enum class Font { Default, Simplex, TriplexScript };
enum class TextDirection { Horizontal };
enum class HorizJustify { Left, Centre, Right };
enum class VertJustify { Bottom, Centre, Top };

class Framebuffer {
public:
    Framebuffer();
    std::uint8_t at(int x, int y) const { return pixels_[y * kScreenWidth + x]; }
    void set(int x, int y, int colour);
    // Pixels x1..x2 of row y, all on the surface.
    void fillSpan(int y, int x1, int x2, int colour);
    // The set bits of a glyph's row, the highest bit at x, all on the surface.
    void setBits(int y, int x, std::uint8_t bits, int colour);
    void clear(int colour);
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool changed() const { return changed_; }
    void markPresented() { changed_ = false; }

private:
    std::vector<std::uint8_t> pixels_;
    bool changed_ = true;
};

struct TextSettings {
    Font font = Font::Default;
    TextDirection direction = TextDirection::Horizontal;
    int size = 1;
    HorizJustify horiz = HorizJustify::Left;
    VertJustify vert = VertJustify::Top;
};

Framebuffer& framebuffer();
bool graphicsOpen();

// Opens the surface through the backend. A failure is reported on stderr
// and leaves the surface closed: the first drawing then ends the program.
void initGraph();
void closeGraph();
int getMaxX();
int getMaxY();

void setColor(int colour);
void setFillStyle(FillPattern pattern, int colour);
void setTextJustify(HorizJustify horiz, VertJustify vert);
void setTextStyle(Font font, TextDirection direction, int size);
void moveTo(int x, int y);

void bar(int x1, int y1, int x2, int y2);
void rectangle(int x1, int y1, int x2, int y2);
void line(int x1, int y1, int x2, int y2);
void outText(std::string_view cp866);
void outTextXY(int x, int y, std::string_view cp866);

int textWidth(std::string_view cp866);

// For tests that check where things land: every bar, line and text drawn
// from now on, with the pixels a line or text set (a text's whole ink,
// also what fell past the screen's edge). Nothing is kept without a watcher.
struct Drawing {
    enum Kind { Bar, Line, Text } kind;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a bar's area, on the surface
    std::string_view text;  // a text's CP866 bytes
    std::vector<std::pair<int, int>> pixels;  // a line's or a text's
};
void watchDrawing(std::function<void(const Drawing&)> watcher);

// What a text is, as the screen that draws it says, for the reader: the
// panel's heading, a row's label or its value (the row their number), or
// a text of the screen itself.
struct TextRole {
    enum Kind { OfTheScreen, PanelHeading, Label, Value } kind = OfTheScreen;
    int row = 0;
    bool operator==(const TextRole&) const = default;
};
// The role of the next text drawn; each text after it is the screen's again.
void nextTextIs(TextRole role);

// The texts on the surface, in the order they were drawn, while a reader
// asks for them (none are kept otherwise): each one's CP866 bytes, its box
// (both corners in), colour, font and role. A text is forgotten once
// anything is drawn over its box (a bar, a line, another text), and all of
// them when the surface opens again.
struct ShownText {
    std::string cp866;
    int x1, y1, x2, y2;
    int colour;
    Font font;
    std::uint64_t drawn;  // the how-manyth text drawn since the program began
    TextRole role;
};
void keepTextsShown(bool on);
const std::vector<ShownText>& textsShown();

// Current settings, for tests and for screens that must restore them.
int getColor();
int getFillColor();
FillPattern getFillPattern();
TextSettings getTextSettings();
int getX();
int getY();
int getPixel(int x, int y);

// Presents the frame through the backend if anything was drawn since the
// last present.
void presentIfChanged();

}  // namespace bytoman
