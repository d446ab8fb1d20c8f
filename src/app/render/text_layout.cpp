/*
 * Breaks text into measured lines, then walks a pen along each line to turn characters into atlas
 * quads. Drawing goes through layoutText, which decodes the UTF-8 and repeats the layout if the
 * atlas was cleared meanwhile. Size fitting uses only the line breaking and the font metrics, so
 * it places no quads. Quads hold page coordinates, so they are valid only for the atlas generation
 * they were laid out in.
 */
#include "app/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/utf8.h"

namespace app {

namespace {

// The width is kept with the text because both alignment and the layout's total width need it.
struct Line {
    std::u32string text;
    float width = 0;
};

// A prev of 0 marks the start of a line, where there is no pair to kern.
float advanceOf(FontAtlas& font, char32_t prev, char32_t cp, int px, bool bold) {
    float a = font.advance(cp, px, bold);
    if (prev) a += font.kerning(prev, cp, px, bold);
    return a;
}

float widthOf(FontAtlas& font, const std::u32string& t, int px, bool bold) {
    float w = 0;
    char32_t prev = 0;
    for (char32_t cp : t) {
        w += advanceOf(font, prev, cp, px, bold);
        prev = cp;
    }
    return w;
}

/// Splits into lines at '\n' and, when wrapping, at spaces that would overflow `maxWidth`.
std::vector<Line> breakLines(FontAtlas& font, const std::u32string& text, const TextStyle& st, float maxWidth) {
    std::vector<Line> lines;
    std::u32string para;
    // Adds at least one line per paragraph, even an empty one, so "a\n\nb" takes three lines.
    // Without wrapping the paragraph stays whole, trailing spaces included.
    auto flushParagraph = [&](const std::u32string& p) {
        if (!st.wrap || maxWidth <= 0) {
            lines.push_back({p, widthOf(font, p, st.pixelSize, st.bold)});
            return;
        }
        std::u32string cur;
        std::size_t i = 0;
        // The test is <= so that an empty paragraph runs once; the loop ends at the break below,
        // when the last word is used up.
        while (i <= p.size()) {
            // Next word with its leading spaces.
            std::size_t j = i;
            while (j < p.size() && p[j] == U' ') ++j;
            while (j < p.size() && p[j] != U' ') ++j;
            // Spaces stay with the word after them: "ab cd" is taken as "ab" and " cd", so joining
            // the pieces restores the original spacing.
            std::u32string word = p.substr(i, j - i);
            std::u32string candidate = cur + word;
            // The first word on a line is accepted at any width; the cutting loop below deals with
            // one that is too long.
            if (cur.empty() || widthOf(font, candidate, st.pixelSize, st.bold) <= maxWidth) {
                cur = candidate;
            } else {
                lines.push_back({cur, widthOf(font, cur, st.pixelSize, st.bold)});
                std::size_t k = 0;
                while (k < word.size() && word[k] == U' ') ++k;  // spaces at a break vanish
                cur = word.substr(k);
            }
            // A single word wider than the line is cut between characters.
            while (cur.size() > 1 && widthOf(font, cur, st.pixelSize, st.bold) > maxWidth) {
                // At least one character goes on each piece, so the loop advances even if maxWidth
                // is narrower than a single glyph.
                std::size_t fit = 1;
                while (fit < cur.size() && widthOf(font, cur.substr(0, fit + 1), st.pixelSize, st.bold) <= maxWidth)
                    ++fit;
                lines.push_back({cur.substr(0, fit), widthOf(font, cur.substr(0, fit), st.pixelSize, st.bold)});
                cur = cur.substr(fit);
            }
            if (j >= p.size()) break;
            i = j;
        }
        // Trailing spaces do not count for alignment.
        while (!cur.empty() && cur.back() == U' ') cur.pop_back();
        lines.push_back({cur, widthOf(font, cur, st.pixelSize, st.bold)});
    };
    for (char32_t cp : text) {
        if (cp == U'\n') {
            flushParagraph(para);
            para.clear();
        } else if (cp != U'\r') {
            // Tabs become one space, and '\r' is dropped so that "\r\n" counts as a single break.
            para.push_back(cp == U'\t' ? U' ' : cp);
        }
    }
    // The text after the last '\n' is a paragraph too: a final '\n' adds an empty line, and empty
    // text still has one line.
    flushParagraph(para);
    return lines;
}

// Content larger than the box gives a negative offset: centring 25 pixels in 10 gives floor(-7.5)
// = -8, so it overflows on both sides.
float alignOffset(Align a, float box, float content) {
    switch (a) {
        case Align::Start: return 0;
        case Align::Center: return std::floor((box - content) * 0.5f);
        case Align::End: return box - content;
    }
    return 0;
}

// One pass with no check on the atlas: looking up a glyph may clear the pages and leave earlier
// quads stale, which layoutText detects.
TextLayout layoutOnce(FontAtlas& font, const std::u32string& text, const TextStyle& st, float x, float y, float w,
                      float h) {
    TextLayout out;
    const FontMetrics m = font.metrics(st.pixelSize, st.bold);
    out.lineHeight = m.lineHeight;
    out.ascender = m.ascender;
    const std::vector<Line> lines = breakLines(font, text, st, w);
    out.height = m.lineHeight * static_cast<float>(lines.size());
    // Centre the glyphs' own height (ascender + descender) inside each line.
    const float lead = std::round((m.lineHeight - (m.ascender + m.descender)) * 0.5f);
    const float top = y + alignOffset(st.vertical, h, out.height);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        out.lineWidths.push_back(line.width);
        out.width = std::max(out.width, line.width);
        float pen = std::round(x + alignOffset(st.horizontal, w, line.width));
        // Computed from the line index rather than by adding rounded steps, so fractional line
        // heights do not drift down a long text.
        const float baseline = std::round(top + li * m.lineHeight + lead + m.ascender);
        char32_t prev = 0;
        for (char32_t cp : line.text) {
            // Kerning belongs to the pair, so it moves the pen before this glyph is placed.
            if (prev) pen += font.kerning(prev, cp, st.pixelSize, st.bold);
            const Glyph g = font.glyph(cp, st.pixelSize, st.bold);  // a copy: the atlas may move on
            // A glyph without a page has nothing to draw but still advances the pen below.
            if (g.page >= 0) {
                GlyphQuad q;
                q.page = g.page;
                q.srcX = static_cast<float>(g.x);
                q.srcY = static_cast<float>(g.y);
                q.srcW = static_cast<float>(g.width);
                q.srcH = static_cast<float>(g.height);
                // Only the drawn position is rounded; the pen keeps its fraction, so rounding
                // errors do not add up along the line.
                q.x = std::round(pen) + g.bearingX;
                q.y = baseline - g.bearingY;
                q.w = q.srcW;
                q.h = q.srcH;
                q.line = static_cast<int>(li);
                out.quads.push_back(q);
            }
            pen += g.advance;
            prev = cp;
        }
    }
    return out;
}

}  // namespace

float measureLine(FontAtlas& font, const std::u32string& text, int pixelSize, bool bold) {
    const auto end = std::find(text.begin(), text.end(), U'\n');
    return widthOf(font, std::u32string(text.begin(), end), pixelSize, bold);
}

TextLayout layoutText(FontAtlas& font, const std::string& text, const TextStyle& style, float x, float y, float w,
                      float h) {
    const std::u32string cps = engine::utf8::decode(text);
    // Must be read before the layout, since the glyph lookups in it are what can change the
    // generation.
    const std::uint64_t gen = font.generation();
    TextLayout out = layoutOnce(font, cps, style, x, y, w, h);
    // The atlas was cleared half-way: the first quads point at wiped pixels, so
    // lay out once more now that every glyph of this text is in the new pages.
    if (font.generation() != gen) out = layoutOnce(font, cps, style, x, y, w, h);
    return out;
}

int fitPixelSize(FontAtlas& font, const std::string& text, TextStyle style, float w, float h, int minSize,
                 int maxSize) {
    const std::u32string cps = engine::utf8::decode(text);
    // The limits are put in order first: sizes below 4 are raised, so a range of 2 to 3 becomes 4
    // to 4.
    minSize = std::max(4, minSize);
    maxSize = std::max(minSize, maxSize);
    // Binary search: the height of laid-out text grows with its size.
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        style.pixelSize = mid;
        const auto lines = breakLines(font, cps, style, w);
        float widest = 0;
        for (auto& l : lines) widest = std::max(widest, l.width);
        const float height = font.metrics(mid, style.bold).lineHeight * static_cast<float>(lines.size());
        // Width is tested even when wrapping, because a single character can be wider than the
        // box.
        if (height <= h && widest <= w) {
            // Keeps this size and tries larger ones. From 8 to 40 with 20 the largest that fits,
            // the sizes tried are 24, 15, 19, 21 and 20.
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace app
