// Euler angles, directions and re-parenting.
#include <gtest/gtest.h>

#include "test_world.h"

using namespace engine;

namespace {
void expectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Euler, SetAndReadBackInTheUsualRanges) {
    const Vec3 cases[] = {{0, 0, 0},    {0, 90, 0},    {0, 270, 0},   {10, 20, 30}, {80, 359, 1},
                          {350, 45, 0}, {0, 180, 180}, {30, 200, 300}, {0, 0.5f, 0}, {5, 0, 355}};
    for (const Vec3& e : cases) {
        Vec3 back = Quat::euler(e).eulerAngles();
        // Same rotation, and for these (x outside the gimbal) the same numbers.
        EXPECT_LT(angleBetween(Quat::euler(back), Quat::euler(e)), 1e-2f);
        expectVec(back, e, 2e-3f);
    }
    // Negative and large inputs read back normalised into [0, 360).
    Vec3 back = Quat::euler(Vec3{0, -90, 0}).eulerAngles();
    EXPECT_NEAR(back.y, 270, 1e-3);
    back = Quat::euler(Vec3{0, 450, 0}).eulerAngles();
    EXPECT_NEAR(back.y, 90, 1e-3);
}

TEST(Euler, ZThenXThenYOrder) {
    // Euler (x, y, z) is the product heading · pitch · roll: z turns a vector first, then x, then y.
    Quat q = Quat::euler(20, 30, 40);
    Quat manual = Quat::angleAxis(30, {0, 1, 0}) * Quat::angleAxis(20, {1, 0, 0}) * Quat::angleAxis(40, {0, 0, 1});
    EXPECT_LT(angleBetween(q, manual), 1e-3f);
}

TEST(Euler, ForwardOfHeading90IsPlusX) {
    enginetest::TestWorld w;
    SceneObject* o = w->createObject("barco");
    o->setEulerAngles({0, 90, 0});
    expectVec(o->forward(), {1, 0, 0});
    expectVec(o->right(), {0, 0, -1});
    o->setEulerAngles({0, 0, 0});
    expectVec(o->forward(), {0, 0, 1});
    o->translate({0, 0, 2});
    expectVec(o->position(), {0, 0, 2});
    o->lookAt({10, 0, 2});
    EXPECT_NEAR(o->eulerAngles().y, 90, 1e-3);
    o->rotate(Vec3{0, 90, 0});
    EXPECT_NEAR(o->eulerAngles().y, 180, 1e-3);
}

TEST(Reparent, KeepingAndDroppingTheWorldPose) {
    enginetest::TestWorld w;
    SceneObject* parent = w->createObject("pai");
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    SceneObject* a = w->createObject("a");
    a->setPosition({10, 0, 4});
    a->setEulerAngles({0, 90, 0});

    a->setParent(parent, true);
    expectVec(a->position(), {10, 0, 4});
    EXPECT_NEAR(a->eulerAngles().y, 90, 1e-3);
    expectVec(a->lossyScale(), {1, 1, 1});
    expectVec(a->localPosition(), {-2, 0, 0});  // 4 units along -right of the parent, halved by its scale
    EXPECT_EQ(parent->child(0), a);

    SceneObject* b = w->createObject("b");
    b->setPosition({1, 0, 0});
    b->setParent(parent, false);
    expectVec(b->localPosition(), {1, 0, 0});
    expectVec(b->position(), {10, 0, -2});  // parent's right is -z, scaled by 2

    a->setParent(nullptr, true);
    expectVec(a->position(), {10, 0, 4});
    EXPECT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(a->zone(), Zone::Scene);

    // Moving under a persistent object takes the object to the persistent zone.
    SceneObject* keep = w->createPersistent("Sistema");
    a->setParent(keep);
    EXPECT_EQ(a->zone(), Zone::Persistent);
}

TEST(Matrix, InverseUndoesTransform) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 3, 4});
    Vec3 p{5, -6, 7};
    expectVec(m.inverse().transformPoint(m.transformPoint(p)), p);
}
