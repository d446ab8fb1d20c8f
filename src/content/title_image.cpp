/*
 * Paints the title texture cell by cell, entirely in code. makeTitleTexture sizes the image from
 * the letter count and the constants below, looks each letter up through glyph, and fills one
 * square per '#' cell, first for the shadow and then for the gold. Two sine waves go in last, in
 * the strip left free below the lettering.
 */
#include "content/title_image.h"

#include <cmath>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace {

// 5 x 7 block glyphs of the title's letters; '#' is a filled cell.
const char* glyph(char c) {
    // Each string holds 35 characters, seven rows of five from the top, read as g[row * 5 + col].
    // A letter added to the title needs its own case here, because nullptr makes the caller leave
    // its place blank.
    switch (c) {
        case 'T': return "#####..#....#....#....#....#....#..";
        case 'U': return "#...##...##...##...##...##...#.###.";
        case 'C': return ".#####....#....#....#....#.....####";
        case 'N': return "#...###..##.#.##.#.##..###...##...#";
        case 'A': return ".###.#...##...#######...##...##...#";
        case 'V': return "#...##...##...##...##...#.#.#...#..";
        case 'I': return "#####..#....#....#....#....#..#####";
        default: return nullptr;
    }
}

constexpr int kCell = 14;     // pixels per glyph cell
constexpr int kGap = 14;      // pixels between letters
constexpr int kMargin = 20;   // pixels around the lettering
constexpr int kShadow = 5;    // pixels the shadow is offset down and right

}  // namespace

std::shared_ptr<engine::Texture> makeTitleTexture() {
    const std::string title = "TUCUNAVI";
    const int letters = static_cast<int>(title.size());
    // For eight letters this is 40 + 560 + 98 + 5 = 703 pixels; the gap count is one less than the
    // letters, and kShadow keeps the last letter's shadow out of the right margin.
    const int width = kMargin * 2 + letters * 5 * kCell + (letters - 1) * kGap + kShadow;
    const int textHeight = 7 * kCell;
    // The extra 50 rows hold the waves: 40 + 98 + 5 + 50 = 193.
    const int height = kMargin * 2 + textHeight + kShadow + 50;
    auto tex = std::make_shared<engine::Texture>("Titulo", width, height, engine::Color::clear());
    tex->wrap = engine::Texture::Wrap::Clamp;

    const engine::Color shadow(0.01f, 0.05f, 0.08f, 0.85f);
    const engine::Color gold(1.0f, 0.76f, 0.16f, 1.0f);
    const engine::Color goldLight(1.0f, 0.88f, 0.45f, 1.0f);

    // Shadow first, then the letters over it; each cell lighter in its upper part gives
    // the lettering a little relief.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < letters; ++i) {
            const char* g = glyph(title[static_cast<std::size_t>(i)]);
            if (!g) continue;
            // Letters advance by 84 pixels, five cells plus a gap, so the eighth starts at 20 + 7
            // * 84 = 608.
            const int x0 = kMargin + i * (5 * kCell + kGap) + (pass == 0 ? kShadow : 0);
            const int y0 = kMargin + (pass == 0 ? kShadow : 0);
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col) {
                    if (g[row * 5 + col] != '#') continue;
                    const int x = x0 + col * kCell, y = y0 + row * kCell;
                    if (pass == 0) {
                        tex->fillRect(x, y, kCell, kCell, shadow);
                    } else {
                        tex->fillRect(x, y, kCell, kCell, gold);
                        tex->fillRect(x + 2, y + 2, kCell - 4, kCell / 3, goldLight);
                    }
                }
        }
    }

    // Two river waves under the name.
    const engine::Color waves[2] = {engine::Color(0.35f, 0.75f, 0.85f, 1.0f), engine::Color(0.15f, 0.55f, 0.45f, 1.0f)};
    for (int w = 0; w < 2; ++w) {
        // The centre lines fall at 141 and 155; with a swing of 5 and a thickness of 4 the lower
        // wave ends near row 163, inside the 193.
        const float baseY = static_cast<float>(kMargin + textHeight + kShadow + 18 + w * 14);
        for (int x = kMargin; x < width - kMargin; ++x) {
            const float phase = static_cast<float>(x) * 0.035f + static_cast<float>(w) * 1.7f;
            const int y = static_cast<int>(baseY + 5.0f * std::sin(phase));
            tex->fillRect(x, y, 1, 4, waves[w]);
        }
    }
    return tex;
}
