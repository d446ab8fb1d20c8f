/*
 * Probes image, camera and light settings at and beyond their limits. Image writes are clipped or
 * dropped outside the picture, sizes are forced into bounds, and layer numbers or shadow indices
 * out of range leave the old state alone. Painting also has to raise the texture's revision.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/texture.h"

using namespace engine;

TEST(Texture, FillRectClipsToTheImage) {
    Texture t("bandeira", 4, 3, Color::black());
    const auto rev = t.revision();
    // Columns -2 to 1 and rows 1 to 100 are asked for, so only columns 0 and 1 of rows 1 and 2 get
    // painted.
    t.fillRect(-2, 1, 4, 100, Color::rgb8(0, 156, 59));  // partly outside on two sides
    EXPECT_GT(t.revision(), rev);
    EXPECT_EQ(t.pixel(0, 0), Color::black());
    EXPECT_EQ(t.pixel(1, 2), Color::rgb8(0, 156, 59));
    EXPECT_EQ(t.pixel(2, 1), Color::black());
    t.fillRect(1, 1, 0x7fffffff, 0x7fffffff, Color::white());  // no overflow into a negative end
    EXPECT_EQ(t.pixel(3, 2), Color::white());
    EXPECT_EQ(t.pixel(0, 2), Color::rgb8(0, 156, 59));
}

TEST(Texture, OutsideReadsClearAndWritesNothing) {
    Texture t("x", 2, 2);
    t.setPixel(2, 0, Color::black());
    t.setPixel(-1, -1, Color::black());
    EXPECT_FALSE(t.hasTransparency());
    EXPECT_EQ(t.pixel(5, 5), Color::clear());
    t.setPixel(1, 1, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(t.hasTransparency());
    // Rows follow one another with 4 bytes per pixel, so the alpha of (1, 1) is byte 15; 0.5 * 255
    // = 127.5 is rounded up to 128.
    EXPECT_EQ(t.pixels()[(1 * 2 + 1) * 4 + 3], 128);
}

TEST(Texture, SizesAreClampedToSaneBounds) {
    Texture tiny("a", 0, -5);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    EXPECT_EQ(tiny.pixels().size(), 4u);
    Texture huge("b", 100000, 2);
    EXPECT_EQ(huge.width(), 4096);
}

TEST(Camera, CullingMaskByLayer) {
    Camera c;
    EXPECT_TRUE(c.drawsLayer(3));
    c.hideLayer(3);
    EXPECT_FALSE(c.drawsLayer(3));
    EXPECT_TRUE(c.drawsLayer(2));
    c.hideLayer(40);  // out of range: ignored
    c.showLayer(3);
    // Each layer from 0 to 31 has one bit. The full mask shows that hiding layer 40 cleared
    // nothing, for instance bit 8 through a shift that wraps at 32.
    EXPECT_EQ(c.cullingMask, 0xFFFFFFFFu);
    EXPECT_FALSE(c.drawsLayer(32));
    EXPECT_FALSE(c.drawsLayer(-1));
}

TEST(Light, ShadowResolutionFromSettingsIndex) {
    Light l;
    l.shadowResolution = ShadowResolution::High;
    // These are the nearest values outside the valid indices 0 to 3.
    for (int bad : {-1, 4}) {
        l.setShadowResolutionIndex(bad);
        EXPECT_EQ(l.shadowResolution, ShadowResolution::High) << bad;
    }
    l.setShadowResolutionIndex(0);
    EXPECT_EQ(l.shadowResolution, ShadowResolution::Low);
    l.setShadowResolutionIndex(3);
    EXPECT_EQ(l.shadowResolution, ShadowResolution::VeryHigh);
}
