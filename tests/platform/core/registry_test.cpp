// The world's registries: which behaviours the hooks reach, and in what order,
// while objects are enabled, disabled, destroyed, reparented and retagged
// inside the hooks themselves. A plain walk of the hierarchy is the oracle.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "test_world.h"

using namespace engine;

namespace {

// Where the probes record; set and cleared by Scene, so only one Scene may exist at a time.
std::vector<std::string>* g_trace = nullptr;

// Records its hooks; runs a test's action in update() once, in the frame asked.
struct Probe : BehaviourOf<Probe> {
    std::string id;
    std::function<void()> action;
    // Compared with the world's frame count. The action runs in that one frame and stays quiet in
    // the later steps of the same test.
    int actionFrame = -1;
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override {
        note("update");
        // Runs after note(), so an actor that destroys or disables itself still has its own update
        // in the trace.
        if (action && world().time().frameCount == actionFrame) action();
    }
    void lateUpdate() override { note("late"); }
    // Entries read "b1.update", id first, the reverse of what a prefix search would need;
    // hooksOf() therefore matches the end.
    void note(const char* hook) {
        if (g_trace) g_trace->push_back(id + "." + hook);
    }
};

// The behaviours a hook must reach, walked the slow way: persistent roots then
// scene roots, depth first, skipping inactive and doomed subtrees.
std::vector<Probe*> oracle(World& w) {
    // Reads only the flags and the tree, never live(), so a mistake in the registries cannot hide
    // in the expected values too.
    std::vector<Probe*> out;
    // A std::function because the lambda calls itself. Returning early at an inactive or doomed
    // object cuts off everything below it.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeSelf() || o.destroyRequested()) return;
        for (auto& c : o.components())
            if (auto* p = dynamic_cast<Probe*>(c.get()); p && p->enabled()) out.push_back(p);
        // Children come after the object's own components, which gives a, b, b1, b2, c for the
        // scene below.
        for (auto& ch : o.children()) walk(*ch);
    };
    for (Zone z : {Zone::Persistent, Zone::Scene})
        for (auto& r : w.roots(z)) walk(*r);
    return out;
}

// Cuts the hook and the dot before it: "b1.update" has 9 characters, less 6 and less 1 leaves
// "b1". The size check keeps the subtraction from wrapping on short entries.
std::vector<std::string> hooksOf(const std::vector<std::string>& trace, const std::string& hook) {
    std::vector<std::string> out;
    for (auto& t : trace)
        if (t.size() > hook.size() && t.compare(t.size() - hook.size(), hook.size(), hook) == 0)
            out.push_back(t.substr(0, t.size() - hook.size() - 1));
    return out;
}

// a, b (with children b1, b2), c, and a persistent p; one probe each.
struct Scene {
    enginetest::TestWorld w;
    std::map<std::string, SceneObject*> obj;
    std::map<std::string, Probe*> probe;
    std::vector<std::string> trace;
    Scene() {
        g_trace = &trace;
        add("a", nullptr);
        add("b", nullptr);
        // "b" has to be added first: operator[] on a missing key would insert null and silently
        // make b1 a root.
        add("b1", obj["b"]);
        add("b2", obj["b"]);
        add("c", nullptr);
        // Made last but expected first in each list, since persistent roots are walked before
        // scene roots.
        obj["p"] = w->createPersistent("p");
        probe["p"] = obj["p"]->addComponent<Probe>();
        probe["p"]->id = "p";
        w->step(0.02f);  // everyone started
        trace.clear();
    }
    // The destructor's body runs before the members are destroyed, so the global never points at a
    // dead vector.
    ~Scene() { g_trace = nullptr; }
    void add(const std::string& id, SceneObject* parent) {
        obj[id] = w->createObject(id, parent);
        probe[id] = obj[id]->addComponent<Probe>();
        probe[id]->id = id;
    }
    // Ids of the live probes in the oracle's order.
    std::vector<std::string> expected() {
        // A probe that the walk reaches but that has not had its start() yet is left out.
        std::vector<std::string> out;
        for (Probe* p : oracle(*w))
            if (p->started()) out.push_back(p->id);
        return out;
    }
    void expectAgreement() {
        // live() is the state the hooks go by; here it must match what the flags of the behaviour
        // and its parents say.
        for (Probe* p : w->findComponents<Probe>(true)) EXPECT_EQ(p->live(), p->isActiveAndEnabled()) << p->id;
    }
};

}  // namespace

TEST(Registry, HooksFollowTheHierarchyAsItChangesInsideHooks) {
    // The frame's hooks go by the picture taken when they began; each one is
    // skipped if its behaviour stopped being live before its turn.
    using Ids = std::vector<std::string>;
    struct Case {
        const char* what;
        const char* actor;  // whose update() acts
        std::function<void(Scene&)> act;
        // Two lists because an action can come too late for one pass only: when c disables a, a
        // has already updated but still loses its lateUpdate.
        Ids updates, lates;  // in the frame of the action
    };
    const Ids all{"p", "a", "b", "b1", "b2", "c"};
    const Case cases[] = {
        {"an earlier one disables a later one", "a", [](Scene& s) { s.probe["c"]->setEnabled(false); },
         {"p", "a", "b", "b1", "b2"}, {"p", "a", "b", "b1", "b2"}},
        {"a later one disables an earlier one: it already ran", "c",
         [](Scene& s) { s.probe["a"]->setEnabled(false); }, all, {"p", "b", "b1", "b2", "c"}},
        {"deactivating a parent stops its children", "a", [](Scene& s) { s.obj["b"]->setActive(false); },
         {"p", "a", "c"}, {"p", "a", "c"}},
        {"destroying itself stops its children this frame", "b", [](Scene& s) { s.w->destroy(s.obj["b"]); },
         {"p", "a", "b", "c"}, {"p", "a", "c"}},
        {"destroying a later one", "a", [](Scene& s) { s.w->destroy(s.obj["b1"]); },
         {"p", "a", "b", "b2", "c"}, {"p", "a", "b", "b2", "c"}},
        {"moving a child under an inactive parent and back", "a",
         [](Scene& s) {
             // b1 goes inactive with c and is active again under a before its turn. It keeps its
             // old place in this frame's picture, hence "all"; the frames after it must show p, a,
             // b1, b, b2, c.
             s.obj["c"]->setActive(false);
             s.obj["b1"]->setParent(s.obj["c"]);
             s.obj["b1"]->setParent(s.obj["a"]);
             s.obj["c"]->setActive(true);
         },
         all, all},
        {"moving a child under an inactive parent", "a",
         [](Scene& s) {
             // b1 stays under the inactive c, so both drop out, while b and b2 go on.
             s.obj["c"]->setActive(false);
             s.obj["b1"]->setParent(s.obj["c"]);
         },
         {"p", "a", "b", "b2"}, {"p", "a", "b", "b2"}},
        {"a sibling index change", "p", [](Scene& s) { s.obj["c"]->setSiblingIndex(0); }, all, all},
        {"disabled and enabled again before its turn", "a",
         [](Scene& s) {
             // c was live when the frame's picture was taken and is live again at its turn, so the
             // gap between goes unnoticed.
             s.probe["c"]->setEnabled(false);
             s.probe["c"]->setEnabled(true);
         },
         all, all},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new world for each case, so no change carries over into the next one.
        Scene s;
        Probe* actor = s.probe[k.actor];
        // The count read between frames is the one update() will see in the coming step, so the
        // action fires in exactly that step.
        actor->actionFrame = static_cast<int>(s.w->time().frameCount);
        // Captures k and s by reference, which is fine because both outlive the steps of this
        // iteration.
        actor->action = [&] { k.act(s); };
        s.w->step(0.02f);
        EXPECT_EQ(hooksOf(s.trace, "update"), k.updates);
        EXPECT_EQ(hooksOf(s.trace, "late"), k.lates);
        s.expectAgreement();
        // The next frames: exactly what the hierarchy says, in every hook.
        for (int f = 0; f < 2; ++f) {
            s.trace.clear();
            s.w->step(0.02f);
            // expected() is worked out after the step, from the tree as the action left it,
            // including new parents and sibling order.
            EXPECT_EQ(hooksOf(s.trace, "update"), s.expected());
            EXPECT_EQ(hooksOf(s.trace, "late"), s.expected());
            EXPECT_EQ(hooksOf(s.trace, "fixed"), s.expected());
            s.expectAgreement();
        }
    }
}

TEST(Registry, EnabledInsideAHookGetsNoLateUpdateThatFrame) {
    // What was not live when the frame hooks began waits for the next frame, in both passes.
    Scene s;
    s.probe["c"]->setEnabled(false);
    // A whole frame without c makes sure that it is out of the hooks before the frame under test.
    s.w->step(0.02f);
    s.trace.clear();
    s.probe["a"]->actionFrame = static_cast<int>(s.w->time().frameCount);
    // c's turn would still be ahead at this point, yet it must not run. That differs from
    // disabling and enabling it within one frame, where it was live at the start.
    s.probe["a"]->action = [&] { s.probe["c"]->setEnabled(true); };
    s.w->step(0.02f);
    EXPECT_EQ(hooksOf(s.trace, "update"), (std::vector<std::string>{"p", "a", "b", "b1", "b2"}));
    EXPECT_EQ(hooksOf(s.trace, "late"), (std::vector<std::string>{"p", "a", "b", "b1", "b2"}));
}

TEST(Registry, InstancesJoinTemplatesNeverDoAndASceneChangeEmptiesTheScene) {
    Scene s;
    s.w->registerScene("outra", [](World&) {});
    SceneObject* tpl = s.w->createTemplate("modelo");
    auto* tp = tpl->addComponent<Probe>();
    tp->id = "modelo";
    SceneObject* child = s.w->createObject("filho", tpl);
    child->addComponent<Probe>()->id = "modelo.filho";
    // The copy goes under a and takes the ids along, so its probes record the same names as the
    // template's.
    SceneObject* copy = s.w->instantiate(*tpl, s.obj["a"]);
    s.w->step(0.02f);
    // Two starts, not four: the template's pair would show up as duplicates.
    EXPECT_EQ(hooksOf(s.trace, "start"), (std::vector<std::string>{"modelo", "modelo.filho"}));
    // Ids cannot tell template from copy, so the probes themselves are asked.
    EXPECT_FALSE(tp->live());
    EXPECT_FALSE(tp->started());
    EXPECT_TRUE(copy->getComponent<Probe>()->live());
    s.trace.clear();
    s.w->step(0.02f);
    EXPECT_EQ(hooksOf(s.trace, "update"),
              (std::vector<std::string>{"p", "a", "modelo", "modelo.filho", "b", "b1", "b2", "c"}));

    // A template object moved into the scene joins; moved back, it leaves.
    child->setParent(s.obj["c"]);
    s.trace.clear();
    s.w->step(0.02f);
    EXPECT_EQ(hooksOf(s.trace, "start"), (std::vector<std::string>{"modelo.filho"}));
    // Back under the template it is out of the oracle's walk as well, so the two lists agree only
    // if the registry dropped it.
    child->setParent(tpl);
    s.trace.clear();
    s.w->step(0.02f);
    EXPECT_EQ(hooksOf(s.trace, "update"), s.expected());

    s.w->loadScene("outra");
    // The scene changes at the end of this step, so its trace still holds the old objects and is
    // cleared before the step that counts.
    s.w->step(0.02f);
    s.trace.clear();
    s.w->step(0.02f);
    EXPECT_EQ(hooksOf(s.trace, "update"), (std::vector<std::string>{"p"}));
}

TEST(Registry, ComponentsRemovedOrAddedMidFrame) {
    Scene s;
    s.probe["a"]->actionFrame = static_cast<int>(s.w->time().frameCount);
    s.probe["a"]->action = [&] {
        s.w->destroy(s.probe["b"]);                      // runs until the frame ends
        s.obj["b1"]->addComponent<Probe>()->id = "b1+";  // starts next frame
    };
    s.w->step(0.02f);
    EXPECT_EQ(hooksOf(s.trace, "update"), (std::vector<std::string>{"p", "a", "b", "b1", "b2", "c"}));
    // The probe was deleted when the frame ended, so its pointer must leave the map. Object b
    // itself remains, which is why b1 and b2 keep running.
    s.probe.erase("b");
    s.trace.clear();
    s.w->step(0.02f);
    EXPECT_EQ(hooksOf(s.trace, "start"), (std::vector<std::string>{"b1+"}));
    // b1+ follows b1 because it was added later to the same object, and both come before the
    // sibling b2.
    EXPECT_EQ(hooksOf(s.trace, "update"), (std::vector<std::string>{"p", "a", "b1", "b1+", "b2", "c"}));
}

TEST(TagIndex, FollowsTagsActivityDestroyAndHierarchyOrder) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::vector<std::string> found;  // names with tag "Porto", in order
    };
    // Returns nothing, so the cases can chain calls with the comma operator, which runs them from
    // left to right.
    auto tag = [](Scene& s, const char* id) { s.obj[id]->setTag("Porto"); };
    const Case cases[] = {
        {"tags set in any order come back in hierarchy order",
         [&](Scene& s) { tag(s, "c"), tag(s, "b2"), tag(s, "p"), tag(s, "a"); }, {"p", "a", "b2", "c"}},
        {"a tag changed away", [&](Scene& s) { tag(s, "a"), tag(s, "c"), s.obj["a"]->setTag("Pier"); }, {"c"}},
        {"an inactive parent hides it",
         [&](Scene& s) { tag(s, "b1"), tag(s, "c"), s.obj["b"]->setActive(false); }, {"c"}},
        {"under an inactive parent and back",
         [&](Scene& s) {
             // b1 vanishes under the inactive a and must return when a does; it then precedes c
             // because a is an earlier root.
             tag(s, "b1"), tag(s, "c");
             s.obj["a"]->setActive(false);
             s.obj["b1"]->setParent(s.obj["a"]);
             s.obj["a"]->setActive(true);
         },
         {"b1", "c"}},
        {"a destroy hides it at once", [&](Scene& s) { tag(s, "b1"), tag(s, "c"), s.w->destroy(s.obj["b"]); }, {"c"}},
        {"reordered", [&](Scene& s) { tag(s, "a"), tag(s, "c"), s.obj["c"]->setSiblingIndex(0); }, {"c", "a"}},
        {"a new object and a template",
         [&](Scene& s) {
             // novo is tagged after c but sits under a, so it is listed first. The template has
             // the tag too and must never be found.
             tag(s, "c");
             s.w->createObject("novo", s.obj["a"])->setTag("Porto");
             s.w->createTemplate("modelo")->setTag("Porto");
         },
         {"novo", "c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Scene s;
        k.change(s);
        std::vector<std::string> names;
        // Asked with no step in between, so the index has to be right as soon as the change is
        // made.
        for (SceneObject* o : s.w->findWithTag("Porto")) names.push_back(o->name());
        EXPECT_EQ(names, k.found);
        s.w->step(0.02f);  // the destroyed ones go; the answer stays
        names.clear();
        for (SceneObject* o : s.w->findWithTag("Porto")) names.push_back(o->name());
        EXPECT_EQ(names, k.found);
    }
}
