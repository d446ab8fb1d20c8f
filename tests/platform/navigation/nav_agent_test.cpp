// Agents on a surface: they sail around land, stop at the bank when sent ashore,
// and follow their speed, enabled flag and stopping distance.
#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "nav_test_support.h"
#include "platform/navigation/nav_agent.h"

using namespace engine;

namespace {

// Sails agents over a river-shaped navigation mesh and checks where they end up. The fixture
// builds one surface from a grid field before each test; vessel() puts a boat on the water, and
// sail() steps the world and checks after each frame, against that same field, that the boat is
// still on water. Tests set a destination, let time run and then look at position, velocity or the
// surface's agent count.
class NavAgents : public ::testing::Test {
protected:
    enginetest::TestWorld world;
    NavGridField field = navtest::riverL();
    NavMeshSurface* surface = nullptr;

    void SetUp() override {
        SceneObject* rio = world->createObject("rio");
        surface = rio->addComponent<NavMeshSurface>();
        auto mesh = NavMesh::build(field);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use surface
        // without checking it.
        ASSERT_TRUE(mesh);
        surface->setMesh(mesh);
    }
    NavMeshAgent* vessel(const Vec3& at, float speed = 6) {
        SceneObject* o = world->createObject("barco");
        // Placed before the agent is added, so the component never sees the object anywhere else.
        o->setPosition(at);
        auto* a = o->addComponent<NavMeshAgent>();
        a->setSpeed(speed);
        a->acceleration = 3;
        return a;
    }
    // Runs `seconds` in frames of 0.1 s; false as soon as the agent leaves the water.
    bool sail(NavMeshAgent* a, float seconds) {
        // sail(a, 0.1f) is exactly one frame. Over long runs the rounding of t can add or drop a
        // frame.
        for (float t = 0; t < seconds; t += 0.1f) {
            world->step(0.1f);
            const Vec3 p = a->object().position();
            if (!navtest::inWater(field, p.x, p.z)) {
                // Marks the test as failed by itself, so callers may ignore the result;
                // ASSERT_TRUE around sail() only ends the test sooner.
                ADD_FAILURE() << "on land at " << p.x << ", " << p.z;
                return false;
            }
        }
        return true;
    }
};

float flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NavAgents, SailAroundTheBendInsteadOfOverLand) {
    // The straight line to the goal passes x = 200 at about z = 166, well beyond the bank at
    // 102.5.
    NavMeshAgent* a = vessel({20, 0, 75});
    a->setDestination({425, 0, 280});
    // Up the branch it has turned to its course, heading north (0 = +z).
    while (a->object().position().z < 200 && world->time().time < 200) ASSERT_TRUE(sail(a, 0.1f));
    const float h = a->object().eulerAngles().y;
    // Headings wrap at 360, so a course slightly west of north reads just under 360.
    EXPECT_TRUE(h < 20 || h > 340) << h;
    ASSERT_TRUE(sail(a, 60));
    EXPECT_LT(flat(a->object().position(), {425, 0, 280}), 4.0f);
    EXPECT_TRUE(a->onMesh());
}

TEST_F(NavAgents, AnAgentSentOntoLandStopsAtTheBank) {
    NavMeshAgent* a = vessel({200, 0, 75});
    a->setDestination({200, 0, 200});  // forest north of the channel
    ASSERT_TRUE(sail(a, 60));
    const Vec3 p = a->object().position();
    // The bank point nearest to the goal: the same x, with z at the channel's edge.
    EXPECT_NEAR(p.z, 102.5f, 4.0f);
    EXPECT_NEAR(p.x, 200.0f, 4.0f);
    EXPECT_LT(a->velocity().length(), 0.2f);
}

TEST_F(NavAgents, StayPutWhenNotAskedToMove) {
    struct Case {
        const char* what;
        float speed;
        bool enabled;
        bool destination;
    } cases[] = {
        {"speed 0", 0, true, true},
        {"agent switched off", 6, false, true},
        {"no destination", 6, true, false},
    };
    for (const Case& c : cases) {
        NavMeshAgent* a = vessel({100, 0, 75}, c.speed);
        a->setEnabled(c.enabled);
        if (c.destination) a->setDestination({300, 0, 75});
        sail(a, 10);
        EXPECT_LT(flat(a->object().position(), {100, 0, 75}), 0.5f) << c.what;
        // The next agent starts at the same spot, and agents keep apart, so one left here could
        // push it away.
        world->destroy(&a->object());
        world->step(0.02f);
    }
}

TEST_F(NavAgents, SpeedAndStoppingDistanceAreKept) {
    NavMeshAgent* a = vessel({20, 0, 75}, 4);
    a->stoppingDistance = 30;
    a->setDestination({300, 0, 75});
    sail(a, 20);
    // About 80 of the 280 units are behind it, so it is still at full speed.
    EXPECT_NEAR(a->velocity().length(), 4.0f, 0.3f);
    sail(a, 100);
    const float left = flat(a->object().position(), {300, 0, 75});
    // Stopping 30 short means sailing 250 units, some 63 s at speed 4, so by now it has come to
    // rest.
    EXPECT_GT(left, 22.0f);
    EXPECT_LT(left, 32.0f);
    EXPECT_LT(a->velocity().length(), 0.2f);
}

TEST_F(NavAgents, AnAgentMovedWhileOffGoesOnFromWhereItWasPut) {
    NavMeshAgent* a = vessel({20, 0, 75});
    a->setDestination({425, 0, 280});
    sail(a, 5);
    a->setEnabled(false);
    a->object().setPosition({425, 0, 200});
    world->step(0.1f);
    a->setEnabled(true);
    sail(a, 2);
    // Two seconds at speed 6 are at most 12 units from the new place. The destination is not set
    // again; the agent keeps it while switched off.
    EXPECT_LT(flat(a->object().position(), {425, 0, 200}), 15.0f);
    sail(a, 40);
    EXPECT_LT(flat(a->object().position(), {425, 0, 280}), 4.0f);
}

TEST_F(NavAgents, CopiesSailOnTheirOwnAndTheGoneAreDropped) {
    SceneObject* t = world->createTemplate("modelo");
    auto* ta = t->addComponent<NavMeshAgent>();
    ta->setSpeed(6);
    // Set on the template: its copies take over speed and destination, while the template itself
    // is not counted as an active agent.
    ta->setDestination({300, 0, 75});
    SceneObject* c1 = world->instantiate(*t, Vec3{20, 0, 70}, Quat::identity());
    SceneObject* c2 = world->instantiate(*t, Vec3{20, 0, 85}, Quat::identity());
    world->step(0.1f);
    world->step(0.1f);
    EXPECT_EQ(surface->activeAgentCount(), 2);
    // 70 s, for about 280 units that take some 47 s at speed 6.
    for (int i = 0; i < 700; ++i) world->step(0.1f);
    EXPECT_LT(flat(c1->position(), {300, 0, 75}), 15.0f);
    EXPECT_LT(flat(c2->position(), {300, 0, 75}), 15.0f);
    EXPECT_GT(flat(c1->position(), c2->position()), 4.0f) << "they keep apart";
    world->destroy(c1);
    world->step(0.1f);
    world->step(0.1f);
    EXPECT_EQ(surface->activeAgentCount(), 1);
    world->destroy(&surface->object());
    world->step(0.1f);
    world->step(0.1f);
    // c2 outlives its surface and must notice the loss. surface must not be used from here on.
    EXPECT_FALSE(c2->getComponent<NavMeshAgent>()->onMesh());
}

TEST_F(NavAgents, ALazySurfaceLoadsItsMeshOnceItsFirstAgentSails) {
    int calls = 0;
    SceneObject* t = world->createTemplate("trecho");
    auto* s = t->addComponent<NavMeshSurface>();
    // calls is captured by reference, so loads by either live copy add to the same count.
    s->setMeshSource([&] {
        ++calls;
        return NavMesh::build(navtest::riverL());
    });
    EXPECT_EQ(calls, 0);
    SceneObject* live = world->instantiate(*t);
    world->instantiate(*t);  // a copy nobody sails on
    world->step(0.1f);
    world->step(0.1f);
    EXPECT_EQ(calls, 0);
    NavMeshAgent* a = vessel({20, 0, 75});
    // The fixture's surface covers the same water, so the agent is tied to the lazy one by hand.
    a->surface = live->getComponent<NavMeshSurface>();
    a->setDestination({100, 0, 75});
    sail(a, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(a->onMesh());
    sail(a, 1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
