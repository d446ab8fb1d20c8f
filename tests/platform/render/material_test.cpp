/*
 * Checks that a material's texture offset at a given time is the authored offset plus scroll times
 * seconds, wrapped into the range from 0 up to but not including 1. A material that does not
 * scroll keeps its authored offset untouched. A table of cases drives this, and a last step
 * confirms that a copy carries the scroll along.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"

using engine::Material;
using engine::Vec2;

TEST(Material, ScrollingOffsetAdvancesWithTimeAndWrapsIntoOneRepeat) {
    struct Caso {
        const char* nome;
        Vec2 offset, scroll;
        double segundos;
        Vec2 esperado;
    };
    // Wrapping by example: 0.5 + 0.1 * 7 = 1.2 becomes 0.2, and -0.025 * 10 = -0.25 becomes 0.75.
    // After 86410 seconds the raw sum is -2160.25, which must still land on 0.75.
    const Caso casos[] = {
        {"still: the authored offset as it is, even past one repeat", {1.5f, -0.25f}, {0, 0}, 100.0, {1.5f, -0.25f}},
        {"at the start", {0.25f, 0}, {0.1f, 0}, 0.0, {0.25f, 0}},
        {"advances", {0.25f, 0}, {0.1f, 0.05f}, 2.0, {0.45f, 0.1f}},
        {"wraps past one", {0.5f, 0}, {0.1f, 0}, 7.0, {0.2f, 0}},
        {"negative scroll wraps from below", {0, 0}, {-0.025f, 0}, 10.0, {0.75f, 0}},
        {"a day of game time keeps its precision", {0, 0}, {-0.025f, 0}, 86400.0 + 10.0, {0.75f, 0}},
    };
    for (const Caso& c : casos) {
        Material m;
        m.textureOffset = c.offset;
        m.textureScroll = c.scroll;
        const Vec2 o = m.textureOffsetAt(c.segundos);
        EXPECT_NEAR(o.x, c.esperado.x, 1e-4) << c.nome;
        EXPECT_NEAR(o.y, c.esperado.y, 1e-4) << c.nome;
        // The still case is left out because its 1.5 and -0.25 lie outside the range by design.
        if (c.scroll != Vec2(0, 0)) {
            EXPECT_GE(o.x, 0.0f) << c.nome;
            EXPECT_LT(o.x, 1.0f) << c.nome;
            EXPECT_GE(o.y, 0.0f) << c.nome;
            EXPECT_LT(o.y, 1.0f) << c.nome;
        }
    }
    // The scroll is part of a material's copy, so a recoloured copy flows like its original.
    Material m;
    m.textureScroll = {0.1f, 0};
    EXPECT_EQ(m.copy()->textureScroll, Vec2(0.1f, 0));
}
