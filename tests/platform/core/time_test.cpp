// Time scale, fixed steps and scheduled calls.
#include <gtest/gtest.h>

#include "test_world.h"

using namespace engine;

namespace {
// Checks how a world turns frame lengths into fixed steps, scaled and unscaled time, and due
// calls. Each test puts one or two Steppers in a new world, drives it with step() and then looks
// at what was counted or recorded. Calls are scheduled before the frames that should run them,
// with delays picked against the frame lengths.
struct Stepper : BehaviourOf<Stepper> {
    int fixed = 0;
    std::vector<std::string> calls;
    void fixedUpdate() override { ++fixed; }
};
}  // namespace

TEST(Time, FixedStepsFollowScaledTime) {
    enginetest::TestWorld w;
    auto* s = w->createObject("s")->addComponent<Stepper>();
    w->step(0.1f);  // creation frame also steps physics
    // A fixed step is 0.02 s, so a frame of 0.1 s holds five.
    EXPECT_EQ(s->fixed, 5);
    w->setTimeScale(0.5f);
    w->step(0.1f);
    EXPECT_EQ(s->fixed, 7);  // 0.05 s of scaled time: two steps and a half
    w->step(0.1f);
    // The half step left over is carried on: 0.05 s more makes 0.2 s of scaled time in all, and
    // 0.2 / 0.02 = 10.
    EXPECT_EQ(s->fixed, 10);
}

TEST(Time, TimeScaleZeroStopsScaledTimePhysicsAndScheduledCallsButNotUnscaledTime) {
    enginetest::TestWorld w;
    auto* s = w->createObject("s")->addComponent<Stepper>();
    w->step(0.02f);
    // No delay, so only the stopped clock holds this call back during the ten frames below.
    s->schedule("Tick", 0.0f, [s] { s->calls.push_back("Tick"); });
    w->setTimeScale(0);
    double t0 = w->time().time, u0 = w->time().unscaledTime;
    int f0 = s->fixed;
    for (int i = 0; i < 10; ++i) w->step(0.1f);
    EXPECT_EQ(w->time().time, t0);
    EXPECT_NEAR(w->time().unscaledTime - u0, 1.0, 1e-5);
    EXPECT_EQ(w->time().deltaTime, 0.0f);
    EXPECT_EQ(s->fixed, f0);
    EXPECT_TRUE(s->calls.empty());
    w->setTimeScale(1);
    w->step(0.02f);
    EXPECT_EQ(s->calls.size(), 1u);
}

TEST(Time, LongFramesAreClamped) {
    enginetest::TestWorld w;
    auto* s = w->createObject("s")->addComponent<Stepper>();
    w->step(5.0f);
    // Unclamped, 5 s would be 250 fixed steps. Unscaled time still gains the full 5 s.
    EXPECT_LE(s->fixed, 13);
    EXPECT_NEAR(w->time().unscaledTime, 5.0, 1e-6);
}

TEST(Scheduler, CallsRunWhenDueInOrder) {
    enginetest::TestWorld w;
    auto* s = w->createObject("s")->addComponent<Stepper>();
    s->schedule("B", 0.05f, [s] { s->calls.push_back("B"); });
    s->schedule("A", 0.03f, [s] { s->calls.push_back("A"); });
    s->scheduleRepeating("R", 0.02f, 0.04f, [s] { s->calls.push_back("R"); });
    w->step(0.02f);
    EXPECT_EQ(s->calls, (std::vector<std::string>{"R"}));
    w->step(0.02f);
    EXPECT_EQ(s->calls, (std::vector<std::string>{"R", "A"}));
    w->step(0.02f);
    // B was due at 0.05 and the repeat of R at 0.02 + 0.04 = 0.06, so B goes first.
    EXPECT_EQ(s->calls, (std::vector<std::string>{"R", "A", "B", "R"}));
    EXPECT_TRUE(s->isScheduled("R"));
    EXPECT_FALSE(s->isScheduled("A"));
}

TEST(Scheduler, CancelByNameRemovesEveryCallOfThatNameOnThatBehaviourOnly) {
    enginetest::TestWorld w;
    auto* a = w->createObject("a")->addComponent<Stepper>();
    auto* b = w->createObject("b")->addComponent<Stepper>();
    for (int i = 0; i < 3; ++i) a->schedule("Msg", 0.01f * i, [a] { a->calls.push_back("Msg"); });
    a->schedule("Outro", 0.0f, [a] { a->calls.push_back("Outro"); });
    b->schedule("Msg", 0.0f, [b] { b->calls.push_back("Msg"); });
    a->cancelScheduled("Msg");
    EXPECT_FALSE(a->isScheduled("Msg"));
    EXPECT_TRUE(b->isScheduled("Msg"));
    // Long enough to reach all three delays, so a Msg left behind would show.
    w->step(0.1f);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Outro"}));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"Msg"}));
}

TEST(Scheduler, ACallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
    enginetest::TestWorld w;
    auto* a = w->createObject("a")->addComponent<Stepper>();
    a->schedule("Primeiro", 0.0f, [a] { a->cancelScheduled("Segundo"); });
    // Due at the same moment as Primeiro but scheduled after it, so it is still pending when
    // Primeiro cancels it.
    a->schedule("Segundo", 0.0f, [a] { a->calls.push_back("Segundo"); });
    w->step(0.02f);
    EXPECT_TRUE(a->calls.empty());
}

TEST(Scheduler, CallsOfADestroyedBehaviourNeverRun) {
    enginetest::TestWorld w;
    SceneObject* o = w->createObject("a");
    auto* a = o->addComponent<Stepper>();
    bool ran = false;
    // Writes to a local flag, since the Stepper must not be read once its object is destroyed.
    a->schedule("X", 0.05f, [&] { ran = true; });
    w->destroy(o);
    for (int i = 0; i < 5; ++i) w->step(0.02f);
    EXPECT_FALSE(ran);
}
