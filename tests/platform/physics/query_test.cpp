// Queries: overlap of a sphere or box with volumes, rays and heights against static shapes.
#include <cmath>

#include "physics_test_support.h"
#include "platform/physics/height_field_shape.h"
#include "platform/physics/mesh_shape.h"

using namespace engine;

namespace {

// Builds small scenes through the shared fixture and asks the physics system about them directly,
// without a call to step(). Overlap queries are checked against box and sphere volumes, and
// heights and rays against height fields and meshes. Expected values come from the placed
// geometry, or for heights from the field's own local answer carried into world space.
class Query : public physicstest::PhysicsTest {};

TEST_F(Query, OverlapSphereAndBoxReturnTouchedVolumesInCreationOrder) {
    BoxVolume* far = box(object("longe", {10, 0, 0}), Vec3::one(), false);
    BoxVolume* trigger = box(object("gatilho", {1.2f, 0, 0}), Vec3::one(), true);
    SphereVolume* ball = sphere(object("bola", {-1.2f, 0, 0}), 0.5f, false);
    (void)far;

    // The trigger's near face is at 1.2 - 0.5 = 0.7 and the ball's surface is equally far on the
    // other side, so radius 0.75 reaches both and 0.6 reaches neither.
    auto all = world.physics().overlapSphere({0, 0, 0}, 0.75f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], trigger);
    EXPECT_EQ(all[1], ball);
    auto solid = world.physics().overlapSphere({0, 0, 0}, 0.75f, QueryTriggers::Ignore);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0], ball);
    EXPECT_TRUE(world.physics().overlapSphere({0, 0, 0}, 0.6f).empty());

    // A thin box along z misses both; turned 90 degrees it spans x and meets both.
    EXPECT_TRUE(world.physics().overlapBox({0, 0, 0}, {0.2f, 0.2f, 3}).empty());
    auto turned = world.physics().overlapBox({0, 0, 0}, {0.2f, 0.2f, 3}, Quat::euler(0, 90, 0));
    EXPECT_EQ(turned.size(), 2u);
}

TEST_F(Query, OverlapSeesChangesMadeSinceTheLastStep) {
    SceneObject* o = object("movel", {50, 0, 0});
    BoxVolume* b = box(o, Vec3::one(), false);
    EXPECT_TRUE(world.physics().overlapSphere({0, 0, 0}, 0.1f).empty());
    // No step runs between the move and the query, so the result must come from the current
    // transform; the same holds for the disabled volume below.
    o->setPosition({0, 0, 0});
    auto hit = world.physics().overlapSphere({0, 0, 0}, 0.1f);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0], b);
    b->setEnabled(false);
    EXPECT_TRUE(world.physics().overlapSphere({0, 0, 0}, 0.1f).empty());
}

TEST_F(Query, HeightBelowFollowsAPlacedAndScaledHeightField) {
    SceneObject* chunk = world.createObject("terreno");
    chunk->setPosition({100, -2, 50});
    chunk->setLocalScale({2, 1, 2});
    auto* hf = chunk->addComponent<HeightFieldShape>();
    // A saddle, so both triangles of a cell matter.
    std::vector<float> h;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) h.push_back(0.3f * c * r - 0.5f * r + (c == 2 && r == 2 ? 1.0f : 0.0f));
    ASSERT_TRUE(hf->setHeights(5, 5, h, 2.5f));
    // Four cells of 2.5 from this origin cover local x -3 to 7 and z -4 to 6, which the chunk's
    // scale and position turn into world x 94 to 114 and z 42 to 62.
    hf->setOrigin({-3, 0.5f, -4});
    // The first point is the grid's corner node, so the border counts as inside; the last is 0.1
    // short of the opposite corner.
    for (Vec3 local : {Vec3{-3, 0, -4}, Vec3{1.1f, 0, 0.3f}, Vec3{2.9f, 0, 2.0f}, Vec3{0.2f, 0, 1.9f},
                       Vec3{6.9f, 0, 5.9f}}) {
        float expected;
        ASSERT_TRUE(hf->heightAtLocal(local.x, local.z, expected));
        Vec3 world_ = chunk->transformPoint({local.x, expected, local.z});
        auto y = world.physics().heightBelow({world_.x, 30, world_.z});
        ASSERT_TRUE(y.has_value()) << local.x << "," << local.z;
        EXPECT_NEAR(*y, world_.y, 1e-3f) << local.x << "," << local.z;
    }
    // Outside the grid, and above a point under the surface: nothing below.
    EXPECT_FALSE(world.physics().heightBelow({0, 30, 0}).has_value());
    // This is local (1.5, 1), well inside the grid, but the lowest sample is -2 and the surface
    // never goes below -2 + 0.5 - 2 = -3.5, so a start at -20 is under it.
    EXPECT_FALSE(world.physics().heightBelow({103, -20, 52}).has_value());
    float unused;
    EXPECT_FALSE(hf->heightAtLocal(-3.1f, 0, unused));
}

TEST_F(Query, RaycastHitsTheNearestStaticShapeOnly) {
    SceneObject* wall = world.createObject("muro");
    auto* mesh = wall->addComponent<MeshShape>();
    ASSERT_TRUE(mesh->setTriangles({{5, -5, -5}, {5, 5, -5}, {5, 5, 5}, {5, -5, 5}}, {0, 1, 2, 0, 2, 3}));
    SceneObject* far = world.createObject("muro2");
    far->setPosition({3, 0, 0});  // the same wall, 3 further
    far->addComponent<MeshShape>()->setTriangles(mesh->triangles()->vertices, mesh->triangles()->indices);
    box(object("caixa", {2, 0, 0}), Vec3::one(), false);  // volumes are not static shapes

    // The direction has length 2, yet the distance must come back as 5 in world units, not 2.5
    // direction lengths. The normal faces back towards the ray's start.
    auto hit = world.physics().raycastStatic({0, 0, 0}, {2, 0, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 5.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit->shape, mesh);
    // The limit ends 0.1 before the wall at x = 5.
    EXPECT_FALSE(world.physics().raycastStatic({0, 0, 0}, {1, 0, 0}, 4.9f).has_value());
    EXPECT_FALSE(world.physics().raycastStatic({0, 0, 0}, {-1, 0, 0}, 100).has_value());
}

TEST_F(Query, BadArgumentsGiveEmptyResults) {
    // The box sits on the query centre, so the empty overlaps below come from the bad arguments
    // and not from a lack of volumes.
    box(object("caixa", {0, 0, 0}), Vec3::one(), false);
    float nan = std::nanf("");
    auto& p = world.physics();
    EXPECT_TRUE(p.overlapSphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(p.overlapSphere({nan, 0, 0}, 1).empty());
    EXPECT_TRUE(p.overlapBox({0, 0, 0}, {1, -1, 1}).empty());
    EXPECT_FALSE(p.raycastStatic({0, 0, 0}, {0, 0, 0}, 10).has_value());
    EXPECT_FALSE(p.raycastStatic({0, 0, 0}, {0, -1, 0}, nan).has_value());
    // A zero radius still finds the box the point lies in.
    EXPECT_EQ(p.overlapSphere({0, 0, 0}, 0).size(), 1u);
}

}  // namespace
