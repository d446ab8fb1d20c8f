// Cached world transforms: every way an ancestor's pose or the hierarchy can
// change must leave no stale world value behind, and the versions other
// systems poll must move with them.
#include <gtest/gtest.h>

#include <functional>

#include "test_world.h"

using namespace engine;

namespace {

// Compares the cached world transforms of a small hierarchy with values worked out afresh from the
// local ones. Chain builds the hierarchy and fills the caches, a test changes something, and
// expectFresh holds an object against chainMatrix, which uses local matrices and parent links
// alone. The version tests take a number before a change and check whether it differs afterwards.
// The tables of named changes build a new Chain for each case, so no case inherits another's
// state.
struct Plain : BehaviourOf<Plain> {};

void expectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The world pose the slow way: up the parent chain from local values only.
Mat4 chainMatrix(const SceneObject& o) {
    // Each parent goes on the left, so that a point is taken from the object's space to its
    // parent's and then on up: for leaf this gives root * mid * leaf.
    Mat4 m = o.localMatrix();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

// root -> mid -> leaf, and a second root `other`; every world value read once so the caches are warm.
struct Chain {
    // Must stay the first member: members are initialised in declaration order, and the objects
    // below are created through w, each child after its parent.
    enginetest::TestWorld w;
    SceneObject* root = w->createObject("root");
    SceneObject* mid = w->createObject("mid", root);
    SceneObject* leaf = w->createObject("leaf", mid);
    SceneObject* other = w->createObject("other");
    Chain() {
        root->setPosition({10, 0, 0});
        mid->setLocalPosition({0, 5, 0});
        mid->setLocalEulerAngles({0, 90, 0});
        // After its 90 degree turn mid's forward is +x, so leaf starts at (10 + 2, 5, 0) = (12, 5,
        // 0) in the world.
        leaf->setLocalPosition({0, 0, 2});
        other->setPosition({-4, 1, 3});
        other->setLocalScale({2, 2, 2});
        for (SceneObject* o : {root, mid, leaf, other}) (void)o->localToWorld();
    }
};

// Checks position() and forward() besides the matrix, so that a stale value in any of them shows.
// The direction from the matrix carries the scale and is normalised before comparing.
void expectFresh(const SceneObject& o) {
    Mat4 want = chainMatrix(o);
    Mat4 got = o.localToWorld();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-4f) << o.name() << " element " << i;
    expectVec(o.position(), want.transformPoint({0, 0, 0}));
    expectVec(o.forward(), want.transformVector(Vec3::forward()).normalized());
}

}  // namespace

TEST(TransformCache, EveryChangeAboveReachesTheLeaf) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"root moves", [](Chain& c) { c.root->setPosition({1, 2, 3}); }},
        {"root turns", [](Chain& c) { c.root->rotate({0, 30, 0}); }},
        {"root turns about world axes", [](Chain& c) { c.root->rotate({1, 0, 0}, 45, Space::World); }},
        {"root scales", [](Chain& c) { c.root->setLocalScale({3, 1, 2}); }},
        {"mid translates", [](Chain& c) { c.mid->translate({0, 0, 4}); }},
        {"mid looks at a point", [](Chain& c) { c.mid->lookAt({0, 0, 0}); }},
        {"mid euler", [](Chain& c) { c.mid->setEulerAngles({10, 20, 30}); }},
        {"mid under other, pose kept", [](Chain& c) { c.mid->setParent(c.other, true); }},
        {"mid under other, pose dropped", [](Chain& c) { c.mid->setParent(c.other, false); }},
        {"mid becomes a root", [](Chain& c) { c.mid->setParent(nullptr, false); }},
        {"leaf under other, then other moves",
         [](Chain& c) {
             // The read fills leaf's cache under its new parent, at (-4, 1, 7). The later move of
             // other must still reach it, giving (7, 7, 11).
             c.leaf->setParent(c.other, false);
             (void)c.leaf->position();
             c.other->setPosition({7, 7, 7});
         }},
        {"leaf read between two root moves",
         [](Chain& c) {
             // The read in between refreshes leaf at (2, 5, 1). The second move must make it out
             // of date once more, or it would stay there instead of reaching (2, 5, 9).
             c.root->setPosition({0, 0, 1});
             (void)c.leaf->position();
             c.root->setPosition({0, 0, 9});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chain c;
        k.change(c);
        for (SceneObject* o : {c.root, c.mid, c.leaf, c.other}) expectFresh(*o);
    }
}

TEST(TransformCache, KeepingThePoseWhenReparentingUsesFreshValues) {
    Chain c;
    c.root->setPosition({100, 0, 0});  // the leaf's cached world position is now stale
    // Must be (102, 5, 0), not the (12, 5, 0) cached when Chain was built. Under other, at (-4, 1,
    // 3) with scale 2, the same place is (53, 2, -1.5) in local terms.
    Vec3 before = c.leaf->position();
    c.leaf->setParent(c.other, true);
    expectVec(c.leaf->position(), before);
    // Shows that the new local pose really gives this position, and not just a world value left in
    // the cache.
    expectFresh(*c.leaf);
}

TEST(TransformCache, VersionMovesWithEveryChangeThatReachesTheObject) {
    Chain c;
    const std::uint64_t leaf0 = c.leaf->transformVersion();
    const std::uint64_t other0 = c.other->transformVersion();
    c.root->setPosition({0, 1, 0});
    EXPECT_NE(c.leaf->transformVersion(), leaf0);
    // other is not under root, so a system polling its version sees no change.
    EXPECT_EQ(c.other->transformVersion(), other0);

    // Read, so the next change is seen again.
    (void)c.leaf->position();
    std::uint64_t leaf1 = c.leaf->transformVersion();
    // Leaves leaf's own local pose alone; its version has to move because its parent's scale
    // reaches its world pose.
    c.mid->setLocalScale({2, 2, 2});
    EXPECT_NE(c.leaf->transformVersion(), leaf1);

    (void)c.leaf->position();
    leaf1 = c.leaf->transformVersion();
    c.leaf->setParent(c.other, false);
    EXPECT_NE(c.leaf->transformVersion(), leaf1);
}

TEST(TransformCache, StructureVersionMovesWithTheHierarchyNotWithPoses) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
        bool structural;
    };
    const Case cases[] = {
        {"a pose", [](Chain& c) { c.leaf->setPosition({1, 1, 1}); }, false},
        {"a new object", [](Chain& c) { c.w->createObject("new", c.mid); }, true},
        {"a reparent", [](Chain& c) { c.leaf->setParent(c.other); }, true},
        {"a sibling index", [](Chain& c) { c.other->setSiblingIndex(0); }, true},
        {"an active flag", [](Chain& c) { c.mid->setActive(false); }, true},
        {"the same active flag", [](Chain& c) { c.mid->setActive(true); }, false},
        {"a component", [](Chain& c) { c.leaf->addComponent<Plain>(); }, true},
        {"a destroy", [](Chain& c) { c.w->destroy(c.leaf); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chain c;
        // Read after Chain is built, as creating objects moves the version too.
        std::uint64_t before = c.w->structureVersion();
        k.change(c);
        // No step() runs in between, so the version has to move at once, even for a destroy.
        EXPECT_EQ(c.w->structureVersion() != before, k.structural);
    }
}
