// Push-out: a body moved into a static shape is put back on its surface.
#include <algorithm>
#include <limits>

#include "physics_test_support.h"
#include "platform/physics/height_field_shape.h"
#include "platform/physics/mesh_shape.h"

using namespace engine;

namespace {

// A bank rising along +x: y = 0.5 x over x, z in [0, 10].
class PushOut : public physicstest::PhysicsTest {
protected:
    static constexpr float kSlope = 0.5f;
    SceneObject* terrain = nullptr;

    void SetUp() override {
        terrain = world.createObject("terreno");
        std::vector<float> h;
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 11; ++c) h.push_back(kSlope * c);
        ASSERT_TRUE(terrain->addComponent<HeightFieldShape>()->setHeights(11, 11, h, 1.0f));
    }
    // Signed distance of the box's lowest corner from the slope (negative: inside).
    static float clearance(const SceneObject& o, const Vec3& half) {
        Vec3 n = Vec3{-kSlope, 1, 0}.normalized();
        float lowest = 1e9f;
        for (int i = 0; i < 8; ++i) {
            Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
            lowest = std::min(lowest, dot(n, o.transformPoint(corner)));
        }
        return lowest;
    }
};

TEST_F(PushOut, BodyInASlopeIsPushedOutAndUp) {
    SceneObject* hull = bodyBox("casco", {5, 2.5f, 5});
    ASSERT_LT(clearance(*hull, {0.5f, 0.5f, 0.5f}), -0.6f);
    step();
    Vec3 p = hull->position();
    EXPECT_GT(p.y, 2.5f + 0.5f);  // along the normal: up ...
    EXPECT_LT(p.x, 5.0f);         // ... and back down the slope
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    EXPECT_NEAR(clearance(*hull, {0.5f, 0.5f, 0.5f}), 0.0f, 0.02f);
    // Resting on the surface it stays where it is.
    step(3);
    EXPECT_NEAR(distance(hull->position(), p), 0.0f, 1e-3f);
}

TEST_F(PushOut, RotatedBodyIsPushedOut) {
    SceneObject* hull = bodyBox("casco", {5, 2.6f, 5}, {1, 1, 3});
    hull->setEulerAngles({0, 30, 0});
    step();
    EXPECT_GT(hull->position().y, 2.6f);
    hull->setEulerAngles({0, 30, 0});
    // No corner of the long box stays under the bank.
    Vec3 n = Vec3{-kSlope, 1, 0}.normalized();
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 1.5f : -1.5f};
        EXPECT_GT(dot(n, hull->transformPoint(c)), -0.02f) << "corner " << i;
    }
}

TEST_F(PushOut, BodyBuriedUnderTheSurfaceComesUp) {
    // Moved in one jump to well below the bank: it touches no triangle, yet is solid ground.
    SceneObject* hull = bodyBox("casco", {5, 2.5f - 3.0f, 5});
    step();
    EXPECT_GT(hull->position().y, -0.5f + 2.5f);  // most of the 3 it sank, the rest went sideways
    EXPECT_NEAR(clearance(*hull, {0.5f, 0.5f, 0.5f}), 0.0f, 0.02f);
}

TEST_F(PushOut, BoxClearOfTheFieldIsNotTouched) {
    // Just above the slope at several places (the lowest corner 0.04 clear).
    for (float x : {1.0f, 4.0f, 8.5f}) {
        SceneObject* hull = bodyBox("casco", {x, kSlope * x + 0.8f, 5});
        Vec3 before = hull->position();
        ASSERT_GT(clearance(*hull, {0.5f, 0.5f, 0.5f}), 0.03f);
        step(2);
        EXPECT_EQ(hull->position(), before) << "x = " << x;
        world.destroy(hull);
        step();
    }
    // Far above, and far outside the grid.
    SceneObject* high = bodyBox("alto", {5, 40, 5});
    SceneObject* outside = bodyBox("fora", {-30, 0, 5});
    step(2);
    EXPECT_EQ(high->position(), Vec3(5, 40, 5));
    EXPECT_EQ(outside->position(), Vec3(-30, 0, 5));
}

TEST_F(PushOut, OnlySolidVolumesOfABodyArePushed) {
    // A trigger on a body, and a solid box without a body, both in the bank.
    SceneObject* marker = object("marcador", {5, 2.5f, 5});
    marker->addComponent<Body>();
    box(marker, Vec3::one(), true);
    SceneObject* loose = object("solto", {6, 3, 5});
    box(loose, Vec3::one(), false);
    step(2);
    EXPECT_EQ(marker->position(), Vec3(5, 2.5f, 5));
    EXPECT_EQ(loose->position(), Vec3(6, 3, 5));
}

TEST_F(PushOut, DisabledShapeOrTemplateTerrainPushesNothing) {
    terrain->getComponent<HeightFieldShape>()->setEnabled(false);
    SceneObject* hull = bodyBox("casco", {5, 2.5f, 5});
    step();
    EXPECT_EQ(hull->position(), Vec3(5, 2.5f, 5));

    SceneObject* tpl = world.createTemplate("chunk");
    std::vector<float> flat(4, 10.0f);
    ASSERT_TRUE(tpl->addComponent<HeightFieldShape>()->setHeights(2, 2, flat, 100.0f));
    step();
    EXPECT_EQ(hull->position(), Vec3(5, 2.5f, 5));
}

// A river bed that is level off a quay's end and then drops steeply: a long hull over the
// drop lies well clear of the ground everywhere, though the plane of the triangle under its
// centre, carried out to its stern, rises above its keel.
TEST(PushOutBentField, LongBoxOverABendInTheBedIsNotLifted) {
    enginetest::TestWorld w;
    std::vector<float> h;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 21; ++c) h.push_back(c < 5 ? -2.0f : -2.0f - 2.0f * static_cast<float>(c - 5));
    ASSERT_TRUE(w->createObject("leito")->addComponent<HeightFieldShape>()->setHeights(21, 11, h, 1.0f));
    SceneObject* hull = w->createObject("casco");
    hull->setPosition({10, 1, 5});  // keel at 0, the bed 2 below it at the stern, 12 at the centre
    hull->addComponent<Body>();
    hull->addComponent<BoxVolume>()->setSize({16, 2, 2});
    w->step(0.02f);
    EXPECT_EQ(hull->position(), Vec3(10, 1, 5));
}

TEST(PushOutMesh, BodyOnAParentIsLiftedOutOfAMeshFloor) {
    enginetest::TestWorld w;
    SceneObject* floor = w->createObject("piso");
    ASSERT_TRUE(floor->addComponent<MeshShape>()->setTriangles(
        {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 1, 2, 0, 2, 3}));
    SceneObject* player = w->createObject("jogador");
    player->setPosition({1, 0.3f, 2});
    player->addComponent<Body>();
    SceneObject* hull = w->createObject("casco", player);
    hull->addComponent<BoxVolume>();
    w->step(0.02f);
    EXPECT_NEAR(player->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(player->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(player->position().z, 2.0f, 1e-3f);
    EXPECT_EQ(hull->localPosition(), Vec3(0, 0, 0));
}

struct BadGrid {
    const char* name;
    int columns, rows;
    std::size_t count;
    float cell;
    bool nan;
};

class HeightFieldData : public ::testing::TestWithParam<BadGrid> {};

TEST_P(HeightFieldData, BadGridIsRefusedAndTheOldOneKept) {
    const BadGrid& c = GetParam();
    enginetest::TestWorld w;
    auto* hf = w->createObject("t")->addComponent<HeightFieldShape>();
    ASSERT_TRUE(hf->setHeights(2, 2, {0, 1, 2, 3}, 1.0f));
    auto old = hf->grid();
    std::vector<float> h(c.count, 1.0f);
    if (c.nan && !h.empty()) h[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(hf->setHeights(c.columns, c.rows, h, c.cell));
    EXPECT_EQ(hf->grid(), old);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeightFieldData,
                         ::testing::Values(BadGrid{"one_column", 1, 4, 4, 1, false},
                                           BadGrid{"count_mismatch", 3, 3, 8, 1, false},
                                           BadGrid{"zero_cell", 2, 2, 4, 0, false},
                                           BadGrid{"nan_cell", 2, 2, 4, std::numeric_limits<float>::quiet_NaN(), false},
                                           BadGrid{"nan_height", 2, 2, 4, 1, true},
                                           BadGrid{"negative_size", -2, -2, 4, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshShapeData, BadTrianglesAreRefused) {
    enginetest::TestWorld w;
    auto* m = w->createObject("m")->addComponent<MeshShape>();
    std::vector<Vec3> v{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_FALSE(m->setTriangles(v, {}));
    EXPECT_FALSE(m->setTriangles(v, {0, 1}));
    EXPECT_FALSE(m->setTriangles(v, {0, 1, 3}));
    EXPECT_FALSE(m->setTriangles({{0, 0, 0}, {1, std::numeric_limits<float>::infinity(), 0}, {0, 0, 1}}, {0, 1, 2}));
    EXPECT_FALSE(m->hasData());
    EXPECT_TRUE(m->setTriangles(v, {0, 1, 2}));
    // A body over a shape that later failed to change still meets the old triangles.
    EXPECT_FALSE(m->setTriangles(v, {7, 7, 7}));
    EXPECT_TRUE(m->hasData());
}

}  // namespace
