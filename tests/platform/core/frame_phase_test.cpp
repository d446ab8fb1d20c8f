// Frame phases: a behaviour type's declared phase decides when its hooks run,
// whatever the scene hierarchy's order; Default keeps the hierarchy's order.
#include <gtest/gtest.h>

#include "test_world.h"

using namespace engine;

namespace {

// Null means that nothing is recorded. A test points it at a local vector and must reset it before
// that vector goes out of scope.
std::vector<std::string>* g_trace = nullptr;

// Self is handed on to BehaviourOf, so each struct below is a behaviour type of its own while
// sharing the recording hooks.
template <class Self>
struct Traced : BehaviourOf<Self> {
    std::string id;
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    // Entries read "update:hud", hook first, which is the form that only() takes apart.
    void note(const char* hook) {
        if (g_trace) g_trace->push_back(std::string(hook) + ":" + id);
    }
};

struct Hud : Traced<Hud> {
    static constexpr FramePhase kPhase = FramePhase::InputAndHud;
};
struct Vessel : Traced<Vessel> {
    static constexpr FramePhase kPhase = FramePhase::PlayerVessel;
};
struct Rival : Traced<Rival> {
    static constexpr FramePhase kPhase = FramePhase::Competitors;
};
struct Clock : Traced<Clock> {
    static constexpr FramePhase kPhase = FramePhase::World;
};
// Declares no phase and so stands for Default, the one phase whose order comes from the hierarchy.
struct Plain : Traced<Plain> {};
struct Camera : Traced<Camera> {
    static constexpr FramePhase kPhase = FramePhase::Cameras;
};
struct Report : Traced<Report> {
    FramePhase framePhase() const override { return FramePhase::Screens; }  // the other way to declare it
};

// rfind with position 0 matches only at the start, so this is a prefix test. For "update", the
// entry "update:hud" loses seven characters and leaves "hud"; the recorded order is kept.
std::vector<std::string> only(const std::vector<std::string>& trace, const std::string& hook) {
    std::vector<std::string> out;
    for (auto& t : trace)
        if (t.rfind(hook + ":", 0) == 0) out.push_back(t.substr(hook.size() + 1));
    return out;
}

}  // namespace

TEST(FramePhases, EveryHookRunsPhaseByPhaseWhateverTheHierarchy) {
    enginetest::TestWorld w;
    std::vector<std::string> trace;
    g_trace = &trace;
    // Made in reverse of the phase order, the later phases high in the hierarchy.
    SceneObject* top = w->createObject("top");
    // The id is set after the component is attached but before the first step, in time for start()
    // to record it.
    auto add = [&](auto* b, const char* id) { b->id = id; };
    add(top->addComponent<Report>(), "report");
    add(w->createObject("cam", top)->addComponent<Camera>(), "camera");
    add(w->createObject("plain2")->addComponent<Plain>(), "plain2");
    add(w->createObject("clock")->addComponent<Clock>(), "clock");
    SceneObject* rivals = w->createObject("rivals");
    add(w->createObject("r2", rivals)->addComponent<Rival>(), "rival2");
    add(w->createObject("r1", rivals)->addComponent<Rival>(), "rival1");
    add(w->createObject("vessel")->addComponent<Vessel>(), "vessel");
    add(w->createPersistent("hud")->addComponent<Hud>(), "hud");
    // Made after plain2 but placed under top, the first root. Attach order would put it second, so
    // its place ahead of plain2 shows that the hierarchy decides.
    add(w->createObject("plain1", top)->addComponent<Plain>(), "plain1");
    w->step(0.02f);
    w->step(0.02f);
    g_trace = nullptr;
    // Within a phase: attach order (rival2 before rival1); Default: hierarchy (plain1 is under top).
    const std::vector<std::string> order{"hud",    "vessel", "rival2", "rival1", "clock",
                                         "plain1", "plain2", "camera", "report"};
    // Two steps give each frame hook two full rounds but start() just one. The fixed list also
    // relies on one fixedUpdate per step of 0.02 s.
    std::vector<std::string> twice = order;
    twice.insert(twice.end(), order.begin(), order.end());
    EXPECT_EQ(only(trace, "start"), order);
    EXPECT_EQ(only(trace, "fixed"), twice);
    EXPECT_EQ(only(trace, "update"), twice);
    EXPECT_EQ(only(trace, "late"), twice);
}

TEST(FramePhases, ReenabledKeepsItsPlaceAndCopiesFollowTheirOwnAttachOrder) {
    enginetest::TestWorld w;
    std::vector<std::string> trace;
    auto* r1 = w->createObject("r1")->addComponent<Rival>();
    r1->id = "r1";
    auto* r2 = w->createObject("r2")->addComponent<Rival>();
    r2->id = "r2";
    SceneObject* tpl = w->createTemplate("modelo");
    tpl->addComponent<Rival>()->id = "copy";
    w->step(0.02f);
    // A whole frame passes while r1 is disabled, so it really drops out. Were it put at the end on
    // its return, the result would be r2, r1, copy.
    r1->setEnabled(false);
    w->step(0.02f);
    r1->setEnabled(true);
    w->instantiate(*tpl);
    // The new copy goes through its first frame unrecorded, which leaves exactly one settled frame
    // in the trace.
    w->step(0.02f);
    g_trace = &trace;
    w->step(0.02f);
    g_trace = nullptr;
    EXPECT_EQ(only(trace, "update"), (std::vector<std::string>{"r1", "r2", "copy"}));
}

TEST(FramePhases, NamesForLogs) {
    EXPECT_STREQ(framePhaseName(FramePhase::InputAndHud), "input and HUD");
    EXPECT_STREQ(framePhaseName(FramePhase::Screens), "screens");
}
