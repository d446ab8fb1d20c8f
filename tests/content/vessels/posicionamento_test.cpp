/*
 * Exercises the functions that place items inside rectangular areas and that split areas between
 * groups. An area is a level followed by an x range and a z range, and a place is a point with a
 * level and a height. The tests ask for more items than fit comfortably and check that the count
 * still holds and that no place leaves its area. Division is checked on the z lengths of the
 * pieces, first with a plain number of groups and then with weights.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/vessels/posicionamento.h"

namespace {

bool dentro(const Lugar& l, const ÁreaArranjo& a) {
    // The margin of 1e-3 absorbs float rounding at the borders. Height and level are not compared
    // here.
    return l.x >= a.x0 - 1e-3f && l.x <= a.x1 + 1e-3f && l.z >= a.z0 - 1e-3f && l.z <= a.z1 + 1e-3f;
}

TEST(Posicionamento, ExactCountInsideTheAreasWhateverTheCrowding) {
    const std::vector<ÁreaArranjo> áreas = {{1, -2, 2, 5, 15}, {2, -1.5f, 1.5f, 6, 12}};
    for (int n : {0, 1, 7, 36, 130, 400}) {
        auto lugares = distribuirEmÁreas(áreas, n, 0.8f, 2.6f, false);
        ASSERT_EQ(static_cast<int>(lugares.size()), n);
        for (const Lugar& l : lugares) {
            // The level carried by each place tells which area it must lie in: 1 is the first,
            // anything else is held against the second.
            const ÁreaArranjo& a = l.nível == 1 ? áreas[0] : áreas[1];
            EXPECT_TRUE(dentro(l, a)) << n << " places: " << l.x << "," << l.z;
        }
    }
}

TEST(Posicionamento, AisleKeepsTheMiddleFree) {
    ÁreaArranjo a{0, -2, 2, 0, 10};
    // The area runs from x -2 to 2, so the aisle lies around x = 0 and at least 0.35 on either
    // side must stay empty.
    for (const Lugar& l : distribuirEmÁreas({a}, 24, 0.6f, 0.9f, true)) EXPECT_GT(std::fabs(l.x), 0.35f);
}

TEST(Posicionamento, StacksGoodsOnlyWhenTheFloorIsFull) {
    ÁreaArranjo a{0, 0, 2, 0, 2};  // room for 4 crates of 1 m
    auto poucos = empilhar(a, 3, 1, 1, 3, 0.5f);
    for (const Lugar& l : poucos) EXPECT_EQ(l.y, 0);
    auto muitos = empilhar(a, 12, 1, 1, 3, 0.5f);
    ASSERT_EQ(muitos.size(), 12u);
    // Four crates fill a layer, so twelve make three layers at heights 0, 0.5 and 1.0.
    EXPECT_FLOAT_EQ(muitos.back().y, 1.0f);
    auto demais = empilhar(a, 40, 1, 1, 3, 0.5f);
    ASSERT_EQ(demais.size(), 40u);
    for (const Lugar& l : demais) {
        EXPECT_TRUE(dentro(l, a));
        // Three full layers hold 12, yet 40 places are still returned: the surplus goes neither
        // higher than the third layer nor outside the area.
        EXPECT_LE(l.y, 1.0f);
    }
}

TEST(Posicionamento, MoreGroupsThanAreasCutTheLargest) {
    auto partes = dividirÁreas({{0, 0, 4, 0, 20}}, 3);
    ASSERT_EQ(partes.size(), 3u);
    float total = 0;
    for (auto& p : partes) {
        EXPECT_GT(p.z1, p.z0);
        total += p.z1 - p.z0;
    }
    // The three lengths must add up to the original 20, so cutting loses no room.
    EXPECT_FLOAT_EQ(total, 20);
    EXPECT_TRUE(dividirÁreas({}, 2).empty());
}

}  // namespace

namespace {

TEST(Posicionamento, CargoRoomFollowsWhatEachGroupNeeds) {
    // Two areas, three groups: the first keeps its area, the others share the second by weight.
    std::vector<ÁreaArranjo> áreas = {{0, -3, 0, 0, 10}, {0, 0, 3, 0, 30}};
    auto partes = dividirÁreas(áreas, std::vector<float>{5, 1, 2});
    ASSERT_EQ(partes.size(), 3u);
    EXPECT_FLOAT_EQ(partes[0].z1 - partes[0].z0, 10);
    // Weights 1 and 2 share the 30 of the second area as 10 and 20. The later group gets the low
    // end, 0 to 20, and the earlier one 20 to 30.
    EXPECT_NEAR(partes[1].z1 - partes[1].z0, 10, 1e-4);
    EXPECT_NEAR(partes[2].z1 - partes[2].z0, 20, 1e-4);
    EXPECT_FLOAT_EQ(partes[2].z0, 0);
    EXPECT_FLOAT_EQ(partes[1].z1, 30);
    // One group per area and to spare: each group its own area, untouched.
    auto sobra = dividirÁreas(áreas, std::vector<float>{1});
    ASSERT_EQ(sobra.size(), 1u);
    EXPECT_FLOAT_EQ(sobra[0].z1, 10);
}

}  // namespace
