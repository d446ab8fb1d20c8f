// Trigger contacts: when they exist, the hooks each step, and how they end.
#include "physics_test_support.h"

using namespace engine;
using physicstest::HookCall;

namespace {

class TriggerContact : public physicstest::PhysicsTest {};

TEST_F(TriggerContact, StayOncePerStepOnBothSidesThenOneExitOnSeparation) {
    SceneObject* hull = bodyBox("casco", {0, 0, 0});
    SceneObject* port = object("porto", {0.8f, 0, 0});
    box(port, Vec3::one(), true);

    step(3);
    EXPECT_EQ(count("stay", "casco", "porto"), 3);
    EXPECT_EQ(count("stay", "porto", "casco"), 3);
    EXPECT_EQ(count("exit"), 0);
    EXPECT_EQ(world.physics().contactCount(), 1u);

    hull->setPosition({5, 0, 0});
    step(3);
    EXPECT_EQ(count("stay", "casco", "porto"), 3);
    EXPECT_EQ(count("exit", "casco", "porto"), 1);
    EXPECT_EQ(count("exit", "porto", "casco"), 1);
    EXPECT_EQ(world.physics().contactCount(), 0u);

    // Coming back starts a new contact.
    hull->setPosition({0, 0, 0});
    step();
    EXPECT_EQ(count("stay", "casco", "porto"), 4);
}

TEST_F(TriggerContact, NoStepsNoHooksAtTimeScaleZero) {
    bodyBox("casco", {0, 0, 0});
    box(object("porto", {0.5f, 0, 0}), Vec3::one(), true);
    world.setTimeScale(0);
    step(5);
    EXPECT_TRUE(log->empty());
}

// Shapes whose bounding boxes overlap in every case, so only the exact test decides.
struct GeometryCase {
    const char* name;
    bool sphere;       // else a box of edge 1
    Vec3 position;     // of the trigger; the body's unit box sits at the origin
    float headingDeg;  // of the trigger
    float scale;       // uniform scale of the trigger's object
    bool overlaps;
};

class TriggerGeometry : public physicstest::PhysicsTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(TriggerGeometry, ContactOnlyOnRealOverlap) {
    const GeometryCase& c = GetParam();
    bodyBox("casco", {0, 0, 0});
    SceneObject* t = object("gatilho", c.position);
    t->setEulerAngles({0, c.headingDeg, 0});
    t->setLocalScale(Vec3::one() * c.scale);
    if (c.sphere)
        sphere(t, 0.5f, true);
    else
        box(t, Vec3::one(), true);
    step(2);
    EXPECT_EQ(count("stay", "casco", "gatilho"), c.overlaps ? 2 : 0) << c.name;
    EXPECT_EQ(count("stay", "gatilho", "casco"), c.overlaps ? 2 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerGeometry,
    ::testing::Values(
        // A box turned 45 degrees, on the diagonal: its face is 0.5 from its centre,
        // the body's corner 0.707 (clear) or 0.424 (inside).
        GeometryCase{"rotated box clear of the corner", false, {1.0f, 0, 1.0f}, 45, 1, false},
        GeometryCase{"rotated box over the corner", false, {0.8f, 0, 0.8f}, 45, 1, true},
        // Unrotated, that box would reach the corner.
        GeometryCase{"axis-aligned box over the corner", false, {0.9f, 0, 0.9f}, 0, 1, true},
        GeometryCase{"rotated box, corner into the face", false, {1.15f, 0, 0}, 45, 1, true},
        GeometryCase{"rotated box, corner short of the face", false, {1.25f, 0, 0}, 45, 1, false},
        // Sphere of radius 0.5: the body's corner is 0.566 (clear) or 0.424 (inside) away.
        GeometryCase{"sphere clear of the corner", true, {0.9f, 0, 0.9f}, 0, 1, false},
        GeometryCase{"sphere over the corner", true, {0.8f, 0, 0.8f}, 0, 1, true},
        GeometryCase{"sphere into the face", true, {0.95f, 0, 0}, 0, 1, true},
        // Scale counts: radius 0.5 x 2 reaches a face 1.4 away, x 1 does not.
        GeometryCase{"scaled sphere reaches", true, {1.4f, 0, 0}, 0, 2, true},
        GeometryCase{"unscaled sphere does not", true, {1.4f, 0, 0}, 0, 1, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(TriggerContact, NeedsATriggerAndABodyOnOneSide) {
    // Pairs that overlap but must not make a contact.
    SceneObject* a = object("solido_sem_corpo", {0, 0, 0});
    box(a, Vec3::one(), false);
    box(object("gatilho_sem_corpo", {0.3f, 0, 0}), Vec3::one(), true);
    box(object("gatilho_sem_corpo2", {0.3f, 0.3f, 0}), Vec3::one(), true);
    // Two bodies with solid boxes: no trigger.
    bodyBox("corpo1", {10, 0, 0});
    bodyBox("corpo2", {10.3f, 0, 0});
    // One body, a solid and a trigger volume on it and its child: they belong together.
    SceneObject* b = bodyBox("corpo3", {20, 0, 0});
    box(object("filho", {20.2f, 0, 0}, b), Vec3::one(), true);
    step(3);
    EXPECT_TRUE(log->empty()) << (*log)[0];
    EXPECT_EQ(world.physics().contactCount(), 0u);
}

TEST_F(TriggerContact, TriggerOnTheBodySideAndTwoTriggersCount) {
    // The moving side may carry the trigger (a marker a competitor sails into) ...
    SceneObject* boat = object("barco", {0, 0, 0});
    boat->addComponent<Body>();
    sphere(boat, 0.5f, true);
    box(object("cais", {0.5f, 0, 0}), Vec3::one(), false);
    // ... and two triggers meet when one has a body.
    box(object("boia", {-0.5f, 0, 0}), Vec3::one(), true);
    step();
    EXPECT_EQ(count("stay", "barco", "cais"), 1);
    EXPECT_EQ(count("stay", "cais", "barco"), 1);
    EXPECT_EQ(count("stay", "barco", "boia"), 1);
    EXPECT_EQ(count("stay", "boia", "barco"), 1);
}

TEST_F(TriggerContact, BodyOnAnAncestorHearsTooAndStaysComeInCreationOrder) {
    SceneObject* player = object("jogador", {0, 0, 0});
    player->addComponent<Body>();
    SceneObject* hull = object("casco", {0, 0, 0}, player);
    box(hull, {1, 1, 4}, false);
    for (const char* name : {"t1", "t2", "t3"}) box(object(name, {0.6f, 0, 0}), Vec3::one(), true);
    step();
    std::vector<HookCall> expected;
    for (const char* t : {"t1", "t2", "t3"}) {
        expected.push_back({"stay", "casco", t});
        expected.push_back({"stay", "jogador", t});
        expected.push_back({"stay", t, "casco"});
    }
    EXPECT_EQ(*log, expected);

    log->clear();
    player->setPosition({0, 50, 0});
    step();
    EXPECT_EQ(count("exit", "casco", "t2"), 1);
    EXPECT_EQ(count("exit", "jogador", "t2"), 1);
    EXPECT_EQ(count("exit", "t2", "casco"), 1);
    EXPECT_EQ(count("exit"), 9);
}

TEST_F(TriggerContact, ExitOnceWhenAVolumeIsDisabledOrItsObjectDeactivated) {
    bodyBox("casco", {0, 0, 0});
    SceneObject* pontoon = object("pontao", {0.5f, 0, 0});
    BoxVolume* trigger = box(pontoon, Vec3::one(), true);
    SceneObject* pier = object("pier", {-0.5f, 0, 0});
    box(pier, Vec3::one(), true);
    step();

    trigger->setEnabled(false);
    step(3);
    EXPECT_EQ(count("exit", "casco", "pontao"), 1);
    EXPECT_EQ(count("exit", "pontao", "casco"), 1);
    EXPECT_EQ(count("stay", "casco", "pontao"), 1);

    pier->setActive(false);
    step(3);
    // The inactive object's own behaviours are not called; the other side is.
    EXPECT_EQ(count("exit", "casco", "pier"), 1);
    EXPECT_EQ(count("exit", "pier", "casco"), 0);

    trigger->setEnabled(true);
    step();
    EXPECT_EQ(count("stay", "casco", "pontao"), 2);
}

struct DestroyCase {
    const char* name;
    bool destroyBodySide;  // else the trigger's object
    bool componentOnly;    // destroy just the volume
};

class TriggerDestroy : public physicstest::PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(TriggerDestroy, ExitOnceForWhatRemains) {
    const DestroyCase& c = GetParam();
    SceneObject* hull = bodyBox("casco", {0, 0, 0});
    SceneObject* port = object("porto", {0.5f, 0, 0});
    BoxVolume* trigger = box(port, Vec3::one(), true);
    step();
    const char* survivor = c.destroyBodySide ? "porto" : "casco";
    const char* gone = c.destroyBodySide ? "casco" : "porto";
    if (c.componentOnly)
        world.destroy(c.destroyBodySide ? static_cast<Component*>(hull->getComponent<BoxVolume>()) : trigger);
    else
        world.destroy(c.destroyBodySide ? hull : port);
    step();  // this step's stays come before the end-of-frame destruction
    EXPECT_EQ(count("stay", survivor, gone), 2);
    EXPECT_EQ(count("exit", survivor, gone), 1);
    // An object waiting for destruction hears no more hooks; losing only a volume, it does.
    EXPECT_EQ(count("exit", gone, survivor), c.componentOnly ? 1 : 0);
    step(2);
    EXPECT_EQ(count("exit"), c.componentOnly ? 2 : 1);
    EXPECT_EQ(count("stay", survivor, gone), 2);
    EXPECT_EQ(world.physics().contactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, TriggerDestroy,
                         ::testing::Values(DestroyCase{"trigger_object", false, false},
                                           DestroyCase{"body_object", true, false},
                                           DestroyCase{"trigger_volume", false, true},
                                           DestroyCase{"body_volume", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContact, SceneChangeEndsContactsWithExits) {
    world.registerScene("vazia", [](World&) {});
    SceneObject* shared = world.createPersistent("jogador");
    shared->addComponent<physicstest::Recorder>()->log = log;
    shared->addComponent<Body>();
    box(shared, Vec3::one(), false);
    box(object("porto", {0.5f, 0, 0}), Vec3::one(), true);
    step();
    world.loadScene("vazia");
    step();
    EXPECT_EQ(count("exit", "jogador", "porto"), 1);
    EXPECT_EQ(count("exit"), 1);
    step();
    EXPECT_EQ(world.physics().contactCount(), 0u);
}

// What an exit hook run by the scene change destroys goes in that same frame,
// like any destroy asked for in a hook.
TEST_F(TriggerContact, ADestroyAskedByAnExitOfASceneChangeHappensThatFrame) {
    struct DropCargoOnExit : BehaviourOf<DropCargoOnExit> {
        Ref<SceneObject> cargo;
        void onTriggerExit(Volume&) override { world().destroy(cargo.get()); }
    };
    world.registerScene("vazia", [](World&) {});
    SceneObject* shared = world.createPersistent("jogador");
    shared->addComponent<Body>();
    box(shared, Vec3::one(), false);
    Ref<SceneObject> cargo(world.createObject("carga", shared));
    shared->addComponent<DropCargoOnExit>()->cargo = cargo;
    box(object("porto", {0.5f, 0, 0}), Vec3::one(), true);
    step();
    world.loadScene("vazia");
    step();
    EXPECT_EQ(cargo.get(), nullptr);
    EXPECT_EQ(shared->childCount(), 0u);
}

TEST_F(TriggerContact, TemplatesNeverCollideButTheirCopiesDo) {
    SceneObject* tpl = world.createTemplate("modelo");
    tpl->addComponent<physicstest::Recorder>()->log = log;
    tpl->addComponent<Body>();
    box(tpl, Vec3::one(), false);
    box(object("porto", {0, 0, 0}), Vec3::one(), true);
    step(2);
    EXPECT_TRUE(log->empty());

    SceneObject* copy = world.instantiate(*tpl);
    copy->setName("copia");
    step();
    EXPECT_EQ(count("stay", "copia", "porto"), 1);
    EXPECT_EQ(count("stay", "porto", "copia"), 1);
    EXPECT_EQ(count("stay", "modelo", "porto"), 0);
}

TEST_F(TriggerContact, BodyAddedOrRemovedAtRunTime) {
    SceneObject* hull = object("casco", {0, 0, 0});
    box(hull, Vec3::one(), false);
    box(object("porto", {0.5f, 0, 0}), Vec3::one(), true);
    step();
    EXPECT_TRUE(log->empty());
    Body* body = hull->addComponent<Body>();
    step();
    EXPECT_EQ(count("stay", "casco", "porto"), 1);
    world.destroy(body);
    step(2);  // removed at the end of the first frame; the second step sees no body
    EXPECT_EQ(count("exit", "casco", "porto"), 1);
    EXPECT_EQ(count("exit", "porto", "casco"), 1);
}

TEST_F(TriggerContact, HookThatDestroysAndDisablesDuringStayIsSafe) {
    // A handler that removes what it touches (an item embarks and its object goes).
    struct Eater : BehaviourOf<Eater> {
        void onTriggerStay(Volume& other) override { world().destroy(&other.object()); }
    };
    SceneObject* hull = bodyBox("casco", {0, 0, 0});
    hull->addComponent<Eater>();
    for (int i = 0; i < 5; ++i) sphere(object("item" + std::to_string(i), {0.15f * i, 0, 0}), 0.3f, true);
    step();
    // The hull's hooks run first (it was made first); a doomed item hears nothing more.
    EXPECT_EQ(count("stay"), 5);
    EXPECT_EQ(count("stay", "casco", "item4"), 1);
    EXPECT_EQ(count("exit"), 5);
    EXPECT_EQ(count("exit", "casco", "item4"), 1);
    step(2);
    EXPECT_EQ(count("stay"), 5);
    EXPECT_EQ(world.physics().contactCount(), 0u);
}

}  // namespace
