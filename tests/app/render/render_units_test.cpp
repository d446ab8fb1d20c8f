// The renderer's parts that need no window: text, keys, quality levels, conversions.
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cmath>
#include <memory>

#include "app/render/font_atlas.h"
#include "app/render/gpu_cache.h"
#include "app/render/irr_convert.h"
#include "app/render/key_names.h"
#include "app/render/quality_table.h"
#include "app/render/text_bake.h"
#include "app/render/text_layout.h"
#include "platform/ui/input.h"
#include "platform/ui/utf8.h"

using namespace app;

namespace {

// The tests of this suite share one atlas, so glyphs placed by one test are still there in the
// next. A test that looks at newly placed glyphs must first take the pending changes and use a
// size and letters not drawn before.
class Font : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = FontAtlas::openDefault(error).release();
        // Kept in a static because SetUp reports it again for each test, long after the local
        // string is gone.
        error_ = error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use font_
    // without checking it.
    void SetUp() override { ASSERT_NE(font_, nullptr) << error_; }
    static FontAtlas* font_;
    static std::string error_;
};
FontAtlas* Font::font_ = nullptr;
std::string Font::error_;

}  // namespace

TEST_F(Font, AccentedLettersHaveTheirOwnGlyphs) {
    // A missing glyph would come out as the font's empty box for every accent.
    const Glyph& c = font_->glyph(U'c', 32, false);
    const Glyph& cc = font_->glyph(U'ç', 32, false);
    const Glyph& a = font_->glyph(U'a', 32, false);
    const Glyph& at = font_->glyph(U'ã', 32, false);
    EXPECT_GT(cc.height, c.height) << "the cedilla hangs below the c";
    EXPECT_GT(at.bearingY, a.bearingY) << "the tilde sits above the a";
    EXPECT_GE(cc.page, 0);
    // A space has no pixels and so no atlas page, which -1 marks, but it must still move the pen,
    // as the next check asks.
    EXPECT_EQ(font_->glyph(U' ', 32, false).page, -1);
    EXPECT_GT(font_->glyph(U' ', 32, false).advance, 0);
    // Bold may be up to one percent narrower than regular: for a regular advance of 30 the bold
    // one has to exceed 29.7.
    EXPECT_GT(font_->glyph(U'W', 32, true).advance, font_->glyph(U'W', 32, false).advance * 0.99f);
}

TEST_F(Font, GlyphPixelsLandInTheAtlas) {
    const Glyph g = font_->glyph(U'Ê', 40, true);
    ASSERT_GE(g.page, 0);
    const auto& page = *font_->pages()[g.page];
    int covered = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x)
            if (page.pixel(x, y).a > 0.5f) ++covered;
    // More than a sixth of the glyph's box must be covered: a box of 24 by 36 has 864 pixels, so
    // at least 145 of them. An empty or misplaced box fails.
    EXPECT_GT(covered, g.width * g.height / 6);
}

TEST_F(Font, LayoutAlignsAndWrapsInsideTheBox) {
    TextStyle st;
    st.pixelSize = 20;
    st.wrap = true;
    const std::string text = "Vá embarcando cargas e passageiros pelo caminho";
    // Wrapping is on, but 10000 pixels leave no reason to break, so this gives the full width of
    // the text on one line.
    const TextLayout one = layoutText(*font_, text, st, 0, 0, 10000, 100);
    ASSERT_EQ(one.lineWidths.size(), 1u);
    const float full = one.width;
    // Two lines of 45 percent hold only about 90 percent of the text, so at least a third line is
    // needed.
    const TextLayout wrapped = layoutText(*font_, text, st, 0, 0, full * 0.45f, 200);
    EXPECT_GE(wrapped.lineWidths.size(), 3u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, full * 0.45f + 0.5f);
    // The slack is larger than for the line widths because a glyph's box may reach past its
    // advance.
    for (const auto& q : wrapped.quads) EXPECT_LE(q.x + q.w, full * 0.45f + 4);

    st.wrap = false;
    struct Case {
        Align h, v;
        float left, top;  // expected offset of the text block in a 400 × 100 box at (50, 20)
    };
    // The expected offsets come from the measured size of the word. With w = 70 and lh = 24 the
    // centred block starts at x = 50 + 165 = 215 and y = 20 + 38 = 58, and the end-aligned one at
    // 380 and 96.
    const float w = measureLine(*font_, engine::utf8::decode("Manaus"), 20, false);
    const float lh = font_->metrics(20, false).lineHeight;
    const Case cases[] = {
        {Align::Start, Align::Start, 50, 20},
        {Align::Center, Align::Center, 50 + std::floor((400 - w) / 2), 20 + std::floor((100 - lh) / 2)},
        {Align::End, Align::End, 450 - w, 120 - lh},
    };
    for (const auto& c : cases) {
        st.horizontal = c.h;
        st.vertical = c.v;
        const TextLayout l = layoutText(*font_, "Manaus", st, 50, 20, 400, 100);
        ASSERT_FALSE(l.quads.empty());
        // The first glyph's box starts within its bearing of the pen; lines stay inside their slot.
        EXPECT_NEAR(l.quads.front().x, c.left, 3) << static_cast<int>(c.h);
        for (const auto& q : l.quads) {
            EXPECT_GE(q.y, c.top - 1);
            EXPECT_LE(q.y + q.h, c.top + lh + 1);
        }
    }
}

TEST_F(Font, NewlinesBreakAndLongWordsAreCut) {
    TextStyle st;
    st.pixelSize = 16;
    st.wrap = true;
    // The empty line between the two newlines counts as a line of its own, which makes three.
    EXPECT_EQ(layoutText(*font_, "BOA VIAGEM!\n\nViagem", st, 0, 0, 1000, 100).lineWidths.size(), 3u);
    // The word has no space to break at, so it must be cut between letters to stay within 80
    // pixels.
    const TextLayout cut = layoutText(*font_, "Pneumoultramicroscopicossilicovulcanoconiótico", st, 0, 0, 80, 400);
    EXPECT_GT(cut.lineWidths.size(), 3u);
    for (float w : cut.lineWidths) EXPECT_LE(w, 80.5f);
}

TEST_F(Font, BestFitShrinksUntilTheTextFits) {
    TextStyle st;
    st.wrap = false;
    const std::string text = "Muito Alto";
    const int size = fitPixelSize(*font_, text, st, 60, 40, 6, 40);
    EXPECT_LT(size, 40);
    EXPECT_LE(measureLine(*font_, engine::utf8::decode(text), size, false), 60);
    // One size up must already be too wide, which proves that the result is the largest size that
    // fits and not just one that does. Width is the limit here, not the height of 40.
    EXPECT_GT(measureLine(*font_, engine::utf8::decode(text), size + 1, false), 60);
    EXPECT_EQ(fitPixelSize(*font_, text, st, 2, 2, 6, 40), 6) << "nothing fits: the minimum";
}

TEST_F(Font, BakedTextCarriesTheVerticalGradient) {
    const engine::Color top(1, 0, 0), bottom(0, 0, 1);
    const BakedText b = bakeText(*font_, "HHH", 2.0f, top, bottom, Align::Center, true, 64);
    ASSERT_TRUE(b.texture);
    // The height argument is the height of one line, so the whole picture scales with it. The
    // check takes the line height at pixel size 53 as the unit: a texture 1.5 line heights tall
    // would give 2.0 * 1.5 = 3.0.
    EXPECT_NEAR(b.height, 2.0f * b.texture->height() / font_->metrics(53, true).lineHeight, 1e-3);
    // Centred text straddles the origin: a width of 3 puts the left edge at -1.5.
    EXPECT_NEAR(b.left, -b.width / 2, 1e-4);
    // Opaque glyph pixels near the top are red, near the bottom blue.
    const auto& t = *b.texture;
    float topRed = 0, bottomBlue = 0;
    int topN = 0, bottomN = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const engine::Color c = t.pixel(x, y);
            // Half-covered edge pixels are left out, so that only the solid part of the letters is
            // judged.
            if (c.a < 0.9f) continue;
            // The middle of the gradient is a mix and is not counted: in a texture 100 rows high,
            // rows 0 to 34 are the top and rows from 61 on the bottom.
            if (y < t.height() * 0.35f) {
                // Red minus blue is 1 for pure red, 0 for an even mix and negative for blue, so a
                // mean above 0.2 shows a clear lean to red.
                topRed += c.r - c.b;
                ++topN;
            } else if (y > t.height() * 0.6f) {
                bottomBlue += c.b - c.r;
                ++bottomN;
            }
        }
    ASSERT_GT(topN, 0);
    ASSERT_GT(bottomN, 0);
    EXPECT_GT(topRed / topN, 0.2f);
    EXPECT_GT(bottomBlue / bottomN, 0.2f);
    EXPECT_FALSE(bakeText(*font_, "", 1, top, bottom, Align::Start, false).texture);
}

TEST(KeyNames, EveryMappedKeyIsOneTheInputKnows) {
    int mapped = 0;
    for (int code = 0; code < irr::KEY_KEY_CODES_COUNT; ++code) {
        const std::string name = keyName(code);
        // An empty name stands for a key without a mapping, which is allowed; only named keys have
        // to be known to the input.
        if (name.empty()) continue;
        ++mapped;
        EXPECT_TRUE(engine::Input::isKnownKey(name)) << code << " -> '" << name << "'";
    }
    // Without this count the loop above would also pass if keyName returned an empty name for
    // every code.
    EXPECT_GT(mapped, 60);
    EXPECT_EQ(keyName(irr::KEY_KEY_W), "w");
    EXPECT_EQ(keyName(irr::KEY_KEY_D), "d");
    EXPECT_EQ(keyName(irr::KEY_LEFT), "left");
    EXPECT_EQ(keyName(irr::KEY_RETURN), "return");
    EXPECT_EQ(keyName(irr::KEY_SPACE), "space");
    EXPECT_EQ(keyName(irr::KEY_LSHIFT), "left shift");
    EXPECT_EQ(keyName(irr::KEY_F12), "f12");
    EXPECT_EQ(keyName(irr::KEY_BACK), "backspace");
}

TEST(Quality, LevelsClimbAndClamp) {
    const char* names[] = {"Muito Baixo", "Baixo", "Médio", "Alto", "Muito Alto", "Ultra"};
    for (int l = 0; l <= 5; ++l) EXPECT_STREQ(qualityFor(l).name, names[l]);
    for (int l = 1; l <= 5; ++l) {
        SCOPED_TRACE(l);
        const QualitySettings &a = qualityFor(l - 1), &b = qualityFor(l);
        // Nothing gets worse one level up.
        EXPECT_GE(b.renderScale, a.renderScale);
        EXPECT_GE(b.particleDensity, a.particleDensity);
        EXPECT_GE(b.shadowDistance, a.shadowDistance);
        EXPECT_GE(b.maxLights, a.maxLights);
        EXPECT_GE(b.detailDistance, a.detailDistance);
        // Going up a level may switch shadows on but never off again, since false compares as 0
        // and true as 1.
        EXPECT_GE(b.shadows, a.shadows);
        EXPECT_GE(b.antiAliasing, a.antiAliasing);
    }
    // Levels outside 0 to 5 take the nearest end instead of reading past the table.
    EXPECT_STREQ(qualityFor(-3).name, "Muito Baixo");
    EXPECT_STREQ(qualityFor(99).name, "Ultra");
    EXPECT_LT(qualityFor(0).renderScale, 1.0f);
    EXPECT_FALSE(qualityFor(0).shadows);
    EXPECT_TRUE(qualityFor(5).shadows);
}

TEST(Quality, ShadowResolutionWidensTheShadowReach) {
    using engine::ShadowResolution;
    EXPECT_EQ(shadowReach(0, ShadowResolution::VeryHigh), 0.0f) << "no shadows at the lowest level";
    const ShadowResolution r[] = {ShadowResolution::Low, ShadowResolution::Medium, ShadowResolution::High,
                                  ShadowResolution::VeryHigh};
    // The growth is strict: two neighbouring resolutions with the same reach would fail.
    for (int i = 1; i < 4; ++i) EXPECT_GT(shadowReach(3, r[i]), shadowReach(3, r[i - 1]));
}

// The few lights drawn at once go to those that light most of the view: at night a
// passing riverboat's deck floodlight 45 units off wins over the one-unit lamps aboard
// around the camera, and a lamp turned down to nothing takes no slot.
TEST(Quality, LightsThatLightMoreOfTheViewComeFirst) {
    struct Case {
        const char* light;
        float distance, range, intensity;
    } cases[] = {
        {"own deck floodlight around the eye", 10, 25, 2.5f},
        {"passing vessel's floodlight", 45, 50, 2.5f},
        {"own lamp at the eye", 3, 1, 2},
        {"passing vessel's lamp", 45, 3, 3},
    };
    // Starts far above the shares expected here, so the first case has nothing to lose against.
    // After that each share must be strictly below the one before, which makes the order of the
    // table the expected ranking.
    float previous = 1e9f;
    for (const Case& c : cases) {
        const float share = lightShare(c.distance, c.range, c.intensity);
        EXPECT_GT(share, 0) << c.light;
        EXPECT_LT(share, previous) << c.light << " comes after the one before";
        previous = share;
    }
    EXPECT_EQ(lightShare(45, 3, 0), 0) << "turned down to nothing";
    EXPECT_EQ(lightShare(5, 0, 2), 0) << "no range";
    // NaN compares false with everything and would upset any ordering by share, so it has to come
    // out as a plain 0.
    EXPECT_EQ(lightShare(5, 10, std::nanf("")), 0);
    // At distance 0 the result must still be usable: a NaN from dividing by the distance would
    // fail this comparison.
    EXPECT_GT(lightShare(0, 1, 1), 1) << "a light at the eye";
}

TEST(Convert, WorldMatricesCarryOverToIrrlichtUnchanged) {
    // Euler z, x, y order with a non-uniform scale: Irrlicht's own setRotation would differ,
    // so the renderer hands the engine's matrix over as it is.
    const engine::Mat4 m = engine::Mat4::trs({3, -2, 7}, engine::Quat::euler(30, 120, -45), {1, 2, 0.5f});
    const irr::core::matrix4 im = toIrr(m);
    // The origin shows the translation alone, the three unit points add one axis each, and the
    // last point mixes all of them with a negative and a fractional part.
    const engine::Vec3 pts[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2.5f, 4, 0.25f}};
    for (const auto& p : pts) {
        irr::core::vector3df v(p.x, p.y, p.z);
        // transformVect overwrites its argument, so each point is copied into v first and p stays
        // as it was for the engine's own result.
        im.transformVect(v);
        const engine::Vec3 e = m.transformPoint(p);
        EXPECT_NEAR(v.X, e.x, 1e-5);
        EXPECT_NEAR(v.Y, e.y, 1e-5);
        EXPECT_NEAR(v.Z, e.z, 1e-5);
    }
    const irr::video::SColor c = toIrrColor(engine::Color(1, 0.5f, 0, 0.25f));
    // Channels are rounded, not cut off: 0.25 * 255 = 63.75 gives 64, and 0.5 * 255 = 127.5 gives
    // 128 for green.
    EXPECT_EQ(c.getAlpha(), 64u);
    EXPECT_EQ(c.getRed(), 255u);
    EXPECT_EQ(c.getGreen(), 128u);
    EXPECT_EQ(c.getBlue(), 0u);
    EXPECT_EQ(toIrrColor(engine::Color(2, -1, 0.5f)).getRed(), 255u) << "out-of-range colours clamp";
}

TEST(Convert, TexturePixelsBecomeArgbWords) {
    const std::uint8_t rgba[] = {0x11, 0x22, 0x33, 0x44, 0xFF, 0x00, 0x80, 0xFF};
    irr::u32 out[2] = {0, 0};
    // The 2 counts pixels, not bytes: eight bytes go in and two words come out. The bytes 11 22 33
    // 44 are red, green, blue and alpha, and alpha moves to the top of the word: 0x44112233.
    copyRgbaToArgb(rgba, 2, out);
    EXPECT_EQ(out[0], 0x44112233u);
    EXPECT_EQ(out[1], 0xFFFF0080u);
}

TEST_F(Font, MeasuringAddsNoGlyphsAndAgreesWithDrawing) {
    // Best fit measures at many sizes: only the size it settles on should be rasterised.
    const std::u32string text = U"Ação rápida";
    const std::uint64_t generation = font_->generation();
    const int size = 53;  // a size no other case draws
    const float measured = measureLine(*font_, text, size, true);
    font_->takeChanged(0);
    float drawn = 0;
    // Zero means that there is no letter before this one, so the first letter gets no kerning.
    char32_t prev = 0;
    for (char32_t cp : text) {
        if (prev) drawn += font_->kerning(prev, cp, size, true);
        drawn += font_->glyph(cp, size, true).advance;
        prev = cp;
    }
    // Allows only a few units in the last place, so measuring has to add up the same kerning and
    // advances as drawing does.
    EXPECT_FLOAT_EQ(measured, drawn);
    EXPECT_EQ(font_->generation(), generation);
}

TEST_F(Font, ChangedRegionCoversEveryNewGlyphOnce) {
    // Takes whatever earlier tests left pending on each page, so that the region read below comes
    // only from the two glyphs placed next.
    for (std::size_t p = 0; p < font_->pages().size(); ++p) font_->takeChanged(static_cast<int>(p));
    const Glyph a = font_->glyph(U'Ž', 61, false), b = font_->glyph(U'Ŵ', 61, true);
    ASSERT_GE(a.page, 0);
    // Only one page's region is read below, so both glyphs have to be on that page.
    ASSERT_EQ(a.page, b.page);
    const FontAtlas::Region r = font_->takeChanged(a.page);
    // The region has to enclose both boxes: with one glyph at x = 10, 20 wide, and the other at x
    // = 40, 25 wide, it must start at 10 or less and end at 65 or more.
    for (const Glyph& g : {a, b}) {
        EXPECT_LE(r.x, g.x);
        EXPECT_LE(r.y, g.y);
        EXPECT_GE(r.x + r.width, g.x + g.width);
        EXPECT_GE(r.y + r.height, g.y + g.height);
    }
    EXPECT_EQ(font_->takeChanged(a.page).width, 0) << "taken regions are not uploaded again";
    font_->glyph(U'Ž', 61, false);
    EXPECT_EQ(font_->takeChanged(a.page).width, 0) << "a glyph already placed changes no pixels";
    // A page number past the last page gives an empty region, not an error.
    EXPECT_EQ(font_->takeChanged(99).width, 0);
}

TEST(MipChain, LevelsHalveDownToOnePixelAndAverage) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> levels;
    };
    // The levels leave out the picture itself. Sides are halved rounding down but never below 1: 5
    // by 3 gives 2 by 1 and then 1 by 1, and a 1 by 1 picture has no further levels.
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {200, 140, {{100, 70}, {50, 35}, {25, 17}, {12, 8}, {6, 4}, {3, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        // The four bytes differ, so a mix-up between channels would change the flat colour.
        std::vector<std::uint32_t> img(static_cast<std::size_t>(c.w) * c.h, 0x80402010u);
        std::size_t total = 0;
        // All levels come back to back in one vector, so its size is the sum of their areas: for
        // 200 by 140 that is 7000 + 1750 + 425 + 96 + 24 + 6 + 1 = 9302.
        for (auto [w, h] : c.levels) total += static_cast<std::size_t>(w) * h;
        const std::vector<std::uint32_t> mips = mipChainArgb(img.data(), c.w, c.h);
        EXPECT_EQ(mips.size(), total) << c.w << "x" << c.h;
        for (std::uint32_t t : mips) ASSERT_EQ(t, 0x80402010u) << "a flat picture stays flat";
    }
    // Even sizes: each texel of the next level is the mean of its four.
    const std::uint32_t quad[4] = {0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    const std::vector<std::uint32_t> one = mipChainArgb(quad, 2, 2);
    ASSERT_EQ(one.size(), 1u);
    // Each channel is 255 in one texel and 0 in three: 255 / 4 = 63.75, which rounds to 64, or
    // 0x40. Cutting off would give 0x3F.
    EXPECT_EQ(one[0], 0x40404040u);
}
