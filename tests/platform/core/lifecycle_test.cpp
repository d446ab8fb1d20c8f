// Creation and frame hooks, deferred destruction, weak handles, scenes.
#include <gtest/gtest.h>

#include "test_world.h"

using namespace engine;

namespace {

std::vector<std::string>* g_trace = nullptr;

struct Tracer : BehaviourOf<Tracer> {
    std::string id;
    int starts = 0, updates = 0;
    // Called last in update(), after the counter has risen, so a callback sees updates == 1 in its
    // first frame.
    std::function<void(Tracer&)> onUpdate;
    void start() override {
        ++starts;
        if (g_trace) g_trace->push_back(id + ".start");
    }
    void update() override {
        // Sits in the hook itself, so each test that steps a Tracer also checks that start() ran
        // exactly once before it.
        EXPECT_EQ(starts, 1) << id << ": frame hook before creation hook";
        ++updates;
        if (g_trace) g_trace->push_back(id + ".update");
        if (onUpdate) onUpdate(*this);
    }
};

}  // namespace

TEST(Lifecycle, CreationHookRunsOnceBeforeFirstFrameHookAlsoForObjectsMadeMidFrame) {
    enginetest::TestWorld w;
    std::vector<std::string> trace;
    g_trace = &trace;
    auto* a = w->createObject("a")->addComponent<Tracer>();
    a->id = "a";
    Tracer* b = nullptr;
    a->onUpdate = [&](Tracer& self) {
        // The callback runs in each of a's frames; the test on b limits it to one creation, in
        // frame 1.
        if (!b) {
            b = self.world().createObject("b")->addComponent<Tracer>();
            b->id = "b";
        }
    };
    w->step(0.02f);
    w->step(0.02f);
    w->step(0.02f);
    g_trace = nullptr;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(b->starts, 1);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 2);  // made during frame 1, first frame hook in frame 2
    // b.start comes before the second a.update although a is earlier in the hierarchy: pending
    // starts run as a pass of their own before the frame's updates.
    std::vector<std::string> expected{"a.start", "a.update", "b.start", "a.update", "b.update", "a.update", "b.update"};
    EXPECT_EQ(trace, expected);
}

// Hooks depend on the whole chain of parents, so the child gets none while its own flag stays
// true.
TEST(Lifecycle, HooksSkipDisabledBehavioursAndInactiveObjects) {
    enginetest::TestWorld w;
    SceneObject* parent = w->createObject("pai");
    auto* child = w->createObject("filho", parent)->addComponent<Tracer>();
    auto* disabled = w->createObject("x")->addComponent<Tracer>();
    disabled->setEnabled(false);
    parent->setActive(false);
    w->step(0.02f);
    EXPECT_EQ(child->starts, 0);
    EXPECT_EQ(disabled->starts, 0);
    EXPECT_FALSE(child->objectPtr()->activeInHierarchy());
    EXPECT_TRUE(child->objectPtr()->activeSelf());
    // The missed start() is postponed, not lost: it runs in the first frame in which the behaviour
    // is active, and update() follows in that same frame.
    parent->setActive(true);
    w->step(0.02f);
    EXPECT_EQ(child->starts, 1);
    EXPECT_EQ(child->updates, 1);
    disabled->setEnabled(true);
    w->step(0.02f);
    EXPECT_EQ(disabled->starts, 1);
    EXPECT_EQ(disabled->updates, 1);
}

TEST(Lifecycle, DestroyInsideAHookTakesEffectAtTheEndOfTheFrame) {
    enginetest::TestWorld w;
    SceneObject* victim = w->createObject("alvo");
    // Only the parent is destroyed below; the handles to this child and to the component check
    // that both go with it.
    SceneObject* victimChild = w->createObject("filho", victim);
    Ref<SceneObject> h(victim), hc(victimChild);
    auto* v = victim->addComponent<Tracer>();
    Ref<Tracer> hv(v);
    auto* killer = w->createObject("k")->addComponent<Tracer>();
    bool stillThereDuringFrame = false;
    killer->onUpdate = [&](Tracer& self) {
        // Limited to the first frame, because h is empty from the second one on.
        if (self.updates == 1) {
            self.world().destroy(h.get());
            self.world().destroy(h.get());  // harmless second destroy
            // Read inside the hook, since after step() the handles are already empty.
            stillThereDuringFrame = h.get() != nullptr && hv.get() != nullptr;
        }
    };
    w->step(0.02f);
    EXPECT_TRUE(stillThereDuringFrame);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(hc.get(), nullptr);
    EXPECT_EQ(hv.get(), nullptr);
    EXPECT_FALSE(h);
    w->destroy(h.get());  // destroying an empty handle is harmless
    w->step(0.02f);
    // Only the killer's object remains as a root.
    EXPECT_TRUE(w->roots(Zone::Scene).size() == 1u);
}

TEST(Lifecycle, DestroyedComponentGoesAtEndOfFrame) {
    enginetest::TestWorld w;
    SceneObject* o = w->createObject("o");
    auto* t = o->addComponent<Tracer>();
    Ref<Tracer> h(t);
    // Called between frames, yet the component stays until the next step ends; its object outlives
    // it.
    w->destroy(t);
    EXPECT_TRUE(h);
    w->step(0.02f);
    EXPECT_FALSE(h);
    EXPECT_EQ(o->getComponent<Tracer>(), nullptr);
}

TEST(Scenes, PersistentObjectsSurviveAndSceneObjectsAreReplacedAtEndOfFrame) {
    enginetest::TestWorld w;
    int builtMenu = 0;
    w->registerScene("Iniciando", [](World& wd) { wd.createObject("boot"); });
    w->registerScene("MenudeJogo", [&](World& wd) {
        ++builtMenu;
        wd.createObject("menu");
    });
    SceneObject* shared = w->createPersistent("Sistema");
    auto* sharedB = shared->addComponent<Tracer>();
    // Builds the scene at once, so "boot" can be found without a step, unlike with loadScene()
    // below.
    w->loadSceneNow("Iniciando");
    Ref<SceneObject> boot(w->findObject("boot"));
    ASSERT_TRUE(boot);
    w->loadScene("MenudeJogo");
    EXPECT_EQ(w->sceneName(), "Iniciando");  // not before the end of the frame
    EXPECT_TRUE(boot);
    w->step(0.02f);
    EXPECT_EQ(w->sceneName(), "MenudeJogo");
    EXPECT_FALSE(boot);
    EXPECT_EQ(builtMenu, 1);
    EXPECT_NE(w->findObject("menu"), nullptr);
    EXPECT_EQ(w->findObject("Sistema"), shared);
    w->step(0.02f);
    // The persistent object misses no update in the frame that changes scenes, and the check in
    // Tracer shows that it is not started again.
    EXPECT_EQ(sharedB->updates, 2);

    w->loadScene("NaoExiste");  // logged and ignored
    w->step(0.02f);
    EXPECT_EQ(w->sceneName(), "MenudeJogo");
}

TEST(Hierarchy, ChildrenByIndexFindAndTags) {
    enginetest::TestWorld w;
    SceneObject* root = w->createObject("raiz");
    SceneObject* a = w->createObject("a", root);
    SceneObject* b = w->createObject("b", root);
    SceneObject* c = w->createObject("c", b);
    c->setTag("Cadeira");
    EXPECT_EQ(root->child(0), a);
    EXPECT_EQ(root->child(1), b);
    // An index past the last child gives null.
    EXPECT_EQ(root->child(2), nullptr);
    // A bare name is searched at any depth, while a path with slashes is followed step by step
    // from root, so "a/c" fails because c is under b.
    EXPECT_EQ(root->find("c"), c);
    EXPECT_EQ(root->find("b/c"), c);
    EXPECT_EQ(root->find("a/c"), nullptr);
    EXPECT_EQ(w->findWithTag("Cadeira").size(), 1u);
    b->setActive(false);
    // c is still active itself, but an inactive parent hides it from the tag search.
    EXPECT_TRUE(w->findWithTag("Cadeira").empty());
    b->setSiblingIndex(0);
    EXPECT_EQ(root->child(0), b);
    // A cycle is refused.
    root->setParent(c);
    // c is a descendant of root, so the call changes nothing and root stays without a parent.
    EXPECT_EQ(root->parent(), nullptr);
}
