// Placing glyphs of UTF-8 text into lines and boxes.
#pragma once

#include <string>
#include <vector>

#include "app/render/font_atlas.h"

namespace app {

enum class Align { Start, Center, End };  ///< left/top, centre, right/bottom

struct TextStyle {
    int pixelSize = 16;            ///< pixels per em
    bool bold = false;
    Align horizontal = Align::Start;
    Align vertical = Align::Start;
    bool wrap = false;             ///< break lines at the box width (at spaces, or inside over-long words)
};

/// One glyph to draw: a rectangle of an atlas page onto the screen.
struct GlyphQuad {
    int page = 0;
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;  ///< atlas pixels
    float x = 0, y = 0, w = 0, h = 0;              ///< destination pixels, y down
    int line = 0;                                  ///< line index, from 0
};

/// Glyphs of a text laid out in a box.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<float> lineWidths;  ///< pixels, one per line
    float width = 0;                ///< pixels, the widest line
    float height = 0;               ///< pixels, lines × line height
    float lineHeight = 0;           ///< pixels
    float ascender = 0;             ///< pixels
};

/// Width in pixels of one line of text (no wrapping; stops at '\n').
float measureLine(FontAtlas& font, const std::u32string& text, int pixelSize, bool bold);
/// Lays `text` out in the box (x, y, w, h) by `style`. Lines overflowing the box are kept.
TextLayout layoutText(FontAtlas& font, const std::string& text, const TextStyle& style, float x, float y, float w,
                      float h);
/// The largest pixel size in [minSize, maxSize] at which the text fits the box (minSize if none does).
int fitPixelSize(FontAtlas& font, const std::string& text, TextStyle style, float w, float h, int minSize, int maxSize);

}  // namespace app
