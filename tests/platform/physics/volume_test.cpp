// Volume geometry in world space and the body a volume belongs to.
#include "physics_test_support.h"

using namespace engine;

namespace {

// Volumes have no scale of their own here: the checks show how the scale of a parent object
// reaches the size, radius and centre of a volume on its child.
TEST(Volume, WorldGeometryFollowsScaleRotationAndParents) {
    enginetest::TestWorld w;
    SceneObject* parent = w->createObject("pai");
    parent->setPosition({10, 0, 0});
    parent->setLocalScale({2, 1, 3});
    SceneObject* child = w->createObject("filho", parent);
    child->setLocalPosition({1, 0, 1});
    auto* box = child->addComponent<BoxVolume>();
    box->setSize({1, 2, -1});  // a negative size reads as its length
    box->setCenter({0, 1, 0});
    auto* ball = child->addComponent<SphereVolume>();
    ball->setRadius(0.5f);
    // The parent's scale (2, 1, 3) applies per axis to the size: 1*2, 2*1 and |-1|*3 give (2, 2,
    // 3).
    EXPECT_EQ(box->worldSize(), Vec3(2, 2, 3));
    // A sphere can't stretch along one axis, so it takes the largest scale: 0.5 * 3 = 1.5.
    EXPECT_FLOAT_EQ(ball->worldRadius(), 1.5f);
    // The child's local position is scaled before the parent's is added, giving (10 + 1*2, 0, 0 +
    // 1*3) = (12, 0, 3); the box's own centre then raises y to 1.
    Vec3 c = box->worldCenter();
    EXPECT_NEAR(c.x, 12, 1e-5f);
    EXPECT_NEAR(c.y, 1, 1e-5f);
    EXPECT_NEAR(c.z, 3, 1e-5f);
}

TEST(Volume, AttachedBodyIsTheNearestEnabledOne) {
    enginetest::TestWorld w;
    SceneObject* ship = w->createObject("navio");
    Body* outer = ship->addComponent<Body>();
    SceneObject* barge = w->createObject("balsa", ship);
    Body* inner = barge->addComponent<Body>();
    auto* v = w->createObject("casco", barge)->addComponent<BoxVolume>();
    EXPECT_EQ(v->attachedBody(), inner);
    // A disabled body is passed over and the search goes on upwards, from the barge to the ship.
    inner->setEnabled(false);
    EXPECT_EQ(v->attachedBody(), outer);
    ship->destroyComponent(outer);
    w->step(0.02f);
    // The inner body is still disabled, so with the outer one gone no candidate is left.
    EXPECT_EQ(v->attachedBody(), nullptr);
}

TEST(Volume, CopiesKeepTheirSettings) {
    enginetest::TestWorld w;
    SceneObject* tpl = w->createTemplate("modelo");
    auto* b = tpl->addComponent<BoxVolume>();
    b->setSize({3, 4, 5});
    b->setCenter({0, 0, -1});
    b->setTrigger(true);
    b->setEnabled(false);
    tpl->addComponent<Body>()->setMass(1200);
    SceneObject* copy = w->instantiate(*tpl);
    // The lookup has to find the volume although it was copied disabled.
    auto* cb = copy->getComponent<BoxVolume>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->size(), Vec3(3, 4, 5));
    EXPECT_EQ(cb->center(), Vec3(0, 0, -1));
    EXPECT_TRUE(cb->isTrigger());
    EXPECT_FALSE(cb->enabled());
    EXPECT_FLOAT_EQ(copy->getComponent<Body>()->mass(), 1200);
}

}  // namespace
