/*
 * Turns a string into one RGBA picture and the world size of the quad that shows it. Glyphs are
 * laid out twice, once to learn the picture's size and once to place them in it. Their coverage is
 * then copied from the font atlas pages, tinted by each line's gradient. A last pass colours the
 * uncovered pixels, and the pixel sizes are scaled to world units.
 */
#include "app/render/text_bake.h"

#include <algorithm>
#include <cmath>

namespace app {

BakedText bakeText(FontAtlas& font, const std::string& text, float characterSize, const engine::Color& top,
                   const engine::Color& bottom, Align alignment, bool bold, int pixelsPerLine) {
    BakedText out;
    if (text.empty() || characterSize <= 0) return out;
    TextStyle st;
    // A line is taken as 1.2 em high, so 64 pixels per line give round(53.33) = 53 pixels per em;
    // tiny requests stop at 4.
    st.pixelSize = std::max(4, static_cast<int>(std::lround(pixelsPerLine / 1.2f)));
    st.bold = bold;
    st.horizontal = alignment;
    const int pad = 2;
    // First pass measures, second places the lines inside the picture.
    const TextLayout probe = layoutText(font, text, st, 0, 0, 0, 0);
    const int w = std::min(4096, static_cast<int>(std::ceil(probe.width)) + 2 * pad);
    const int h = std::min(4096, static_cast<int>(std::ceil(probe.height)) + 2 * pad);
    // The box is now as wide as the widest line, so centred and right-aligned lines land inside
    // the padding. The probe's zero-wide box served only for width and height.
    const TextLayout lay = layoutText(font, text, st, pad, pad, static_cast<float>(w - 2 * pad), 0);
    // Text of line breaks alone stops here. Spaces have width, so they still give a transparent
    // picture.
    if (lay.quads.empty() && probe.width <= 0) return out;

    auto tex = std::make_shared<engine::Texture>("texto-3d", w, h, engine::Color(top.r, top.g, top.b, 0));
    tex->wrap = engine::Texture::Wrap::Clamp;
    auto& dst = tex->editPixels();
    // Fetched after the final layout, because the quads' page numbers refer to the atlas as that
    // layout left it.
    const auto& pages = font.pages();
    for (const GlyphQuad& q : lay.quads) {
        if (q.page < 0 || q.page >= static_cast<int>(pages.size())) continue;
        const auto& src = pages[q.page]->pixels();
        const float lineTop = pad + q.line * lay.lineHeight;
        for (int row = 0; row < static_cast<int>(q.h); ++row) {
            const int ty = static_cast<int>(q.y) + row;
            if (ty < 0 || ty >= h) continue;
            const float t = std::clamp((ty + 0.5f - lineTop) / lay.lineHeight, 0.0f, 1.0f);
            const engine::Color c{engine::lerpf(top.r, bottom.r, t), engine::lerpf(top.g, bottom.g, t),
                                  engine::lerpf(top.b, bottom.b, t), engine::lerpf(top.a, bottom.a, t)};
            for (int col = 0; col < static_cast<int>(q.w); ++col) {
                const int tx = static_cast<int>(q.x) + col;
                if (tx < 0 || tx >= w) continue;
                const std::size_t si =
                    ((static_cast<std::size_t>(q.srcY) + row) * FontAtlas::kPageSize + static_cast<std::size_t>(q.srcX) + col) * 4 + 3;
                const float cover = src[si] / 255.0f;
                std::uint8_t* p = &dst[(static_cast<std::size_t>(ty) * w + tx) * 4];
                // Glyph boxes can overlap by a pixel; keep the stronger coverage.
                const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(cover * c.a, 0.0f, 1.0f) * 255));
                if (a < p[3]) continue;
                p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
                p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
                p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
                p[3] = a;
            }
        }
    }
    // Transparent pixels take the colour of their row, so bilinear filtering at
    // glyph edges blends toward the text colour rather than toward black.
    for (int y = 0; y < h; ++y) {
        // Finds the line from the row alone, as no glyph is at hand: row 98 with 64-pixel lines
        // gives 2 + floor(96 / 64) * 64 = 66, the same top as in the glyph loop.
        const float lineTop = pad + std::floor((y - pad) / lay.lineHeight) * lay.lineHeight;
        const float t = std::clamp((y + 0.5f - lineTop) / lay.lineHeight, 0.0f, 1.0f);
        const engine::Color c{engine::lerpf(top.r, bottom.r, t), engine::lerpf(top.g, bottom.g, t),
                              engine::lerpf(top.b, bottom.b, t), 1};
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &dst[(static_cast<std::size_t>(y) * w + x) * 4];
            if (p[3] != 0) continue;
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        }
    }
    // One line height maps to characterSize. The padding is scaled too, so the quad is slightly
    // larger than the text.
    const float unitsPerPixel = characterSize / lay.lineHeight;
    out.texture = tex;
    out.width = w * unitsPerPixel;
    out.height = h * unitsPerPixel;
    // The offset places the object's origin at the picture's left edge, middle or right edge: a
    // centred quad 3 units wide starts at -1.5.
    switch (alignment) {
        case Align::Start: out.left = 0; break;
        case Align::Center: out.left = -out.width * 0.5f; break;
        case Align::End: out.left = -out.width; break;
    }
    return out;
}

}  // namespace app
