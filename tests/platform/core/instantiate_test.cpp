// Copying templates: the remapping of references is what the whole game's
// wiring relies on, so it is tested on every kind of reference.
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "test_world.h"

using namespace engine;

namespace {

struct Target : ComponentOf<Target> {
    int value = 0;
};

// One field for each kind of reference that copying must handle, plus a counter that shows which
// instance an event reached.
struct Wiring : BehaviourOf<Wiring> {
    Ref<SceneObject> child;              // inside the template
    Ref<SceneObject> outside;            // outside the template
    Ref<Target> sibling;                 // component on the same template
    std::vector<Ref<SceneObject>> list;  // list of references
    Event<> onPress;
    int pressed = 0;
    void press() { ++pressed; }
};

}  // namespace

// The template is a chain, Barco > Volante > Ponteiro, with the Target on the innermost object, so
// remapping must work below the first level too.
TEST(Instantiate, ReferencesInsideTheTemplatePointToTheCopy) {
    enginetest::TestWorld w;
    SceneObject* outside = w->createObject("Fora");
    SceneObject* tpl = w->createTemplate("Barco");
    SceneObject* wheel = w->createObject("Volante", tpl);
    SceneObject* needle = w->createObject("Ponteiro", wheel);
    auto* target = needle->addComponent<Target>();
    target->value = 7;
    auto* wiring = tpl->addComponent<Wiring>();
    wiring->child = wheel;
    wiring->outside = outside;
    wiring->sibling = target;
    // Mixes an inner object, an outer one and the template's root, so each element has to be
    // remapped by itself, and the root counts as inside.
    wiring->list = {Ref<SceneObject>(needle), Ref<SceneObject>(outside), Ref<SceneObject>(tpl)};
    wiring->onPress.add(wiring, &Wiring::press);

    SceneObject* copy = w->instantiate(*tpl);
    auto* cw = copy->getComponent<Wiring>();
    ASSERT_NE(cw, nullptr);
    ASSERT_NE(copy, tpl);
    // The copy keeps the child order, so child(0) is the new Volante and child(0)->child(0) the
    // new Ponteiro.
    EXPECT_EQ(cw->child.get(), copy->child(0));
    EXPECT_EQ(cw->outside.get(), outside);
    ASSERT_NE(cw->sibling.get(), nullptr);
    EXPECT_EQ(cw->sibling.get(), copy->child(0)->child(0)->getComponent<Target>());
    // The 7 was set on the template's Target, so plain data must travel with the copy as well.
    EXPECT_EQ(cw->sibling->value, 7);
    ASSERT_EQ(cw->list.size(), 3u);
    EXPECT_EQ(cw->list[0].get(), copy->child(0)->child(0));
    EXPECT_EQ(cw->list[1].get(), outside);
    EXPECT_EQ(cw->list[2].get(), copy);

    // The copied listener calls the copy's behaviour, not the template's.
    cw->onPress.invoke();
    EXPECT_EQ(cw->pressed, 1);
    EXPECT_EQ(wiring->pressed, 0);

    // The template itself is untouched.
    EXPECT_EQ(wiring->child.get(), wheel);
    EXPECT_EQ(wiring->sibling.get(), target);
}

// A behaviour may also implement an interface listed before it (a listener of
// some service), which puts its Component part away from the object's start.
struct Interface {
    virtual ~Interface() = default;
    virtual int answer() const { return 42; }
};
// Interface has virtual functions and comes first, so converting MixedIn* to Component* changes
// the address. The compiler's casts make that shift; reusing the raw address under another type
// would point at the wrong part.
struct MixedIn : Interface, BehaviourOf<MixedIn> {
    Ref<MixedIn> self;
    Event<> onPress;
    int pressed = 0;
    void press() { ++pressed; }
};

TEST(Instantiate, ReferencesToAComponentThatIsNotTheFirstBaseStayExact) {
    enginetest::TestWorld w;
    SceneObject* tpl = w->createTemplate("Painel");
    auto* m = tpl->addComponent<MixedIn>();
    // A reference to itself must end up at the copy, with the same base offset applied again.
    m->self = m;
    m->onPress.add(m, &MixedIn::press);
    Ref<Component> asComponent(m);
    EXPECT_EQ(asComponent.get(), static_cast<Component*>(m));
    EXPECT_EQ(m->self.get(), m);

    auto* copy = w->instantiate(*tpl)->getComponent<MixedIn>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->self.get(), copy);
    // The listener is a member function, so it needs the exact address of the copied MixedIn: a
    // wrong offset would count in the wrong memory.
    copy->onPress.invoke();
    EXPECT_EQ(copy->pressed, 1);
    EXPECT_EQ(m->pressed, 0);
}

TEST(Instantiate, CopiesPoseNamesTagsLayersAndActiveFlags) {
    enginetest::TestWorld w;
    SceneObject* tpl = w->createTemplate("Lancha");
    tpl->setTag("Embarcacao");
    tpl->setLayer(9);
    tpl->setLocalPosition({1, 2, 3});
    SceneObject* off = w->createObject("Luz", tpl);
    off->setActive(false);
    SceneObject* copy = w->instantiate(*tpl);
    EXPECT_EQ(copy->name(), "Lancha");
    EXPECT_EQ(copy->tag(), "Embarcacao");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(copy->localPosition(), Vec3(1, 2, 3));
    // A copy joins the scene zone, and so do its children, though the source was made as a
    // template.
    EXPECT_EQ(copy->zone(), Zone::Scene);
    EXPECT_FALSE(copy->child(0)->activeSelf());
    EXPECT_EQ(copy->child(0)->zone(), Zone::Scene);

    // This overload sets the pose and so replaces the template's (1, 2, 3). The copy is a root, so
    // its world position is the one given; the angle gets a wider tolerance for its trip through a
    // quaternion.
    SceneObject* placed = w->instantiate(*tpl, Vec3(10, 0, -5), Quat::euler(0, 90, 0));
    EXPECT_NEAR(placed->position().x, 10, 1e-5);
    EXPECT_NEAR(placed->eulerAngles().y, 90, 1e-3);
}

TEST(Instantiate, ComponentOverloadReturnsTheCopysComponent) {
    enginetest::TestWorld w;
    SceneObject* tpl = w->createTemplate("T");
    // The child holds a Target too, made first and left at 0. The value 3 below proves that the
    // overload finds the matching component and not merely one of the same type.
    w->createObject("a", tpl)->addComponent<Target>();
    auto* t = tpl->addComponent<Target>();
    t->value = 3;
    Target* c = w->instantiate(*t);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, t);
    EXPECT_EQ(c->value, 3);
    // Copying by component still copies the whole object, child included.
    EXPECT_EQ(c->objectPtr()->childCount(), 1u);
}

TEST(Instantiate, TemplatesReceiveNoHooks) {
    enginetest::TestWorld w;
    struct Counter : BehaviourOf<Counter> {
        int starts = 0, updates = 0;
        void start() override { ++starts; }
        void update() override { ++updates; }
    };
    SceneObject* tpl = w->createTemplate("T");
    auto* tc = tpl->addComponent<Counter>();
    // Steps once before any copy exists, so that a hook reaching the template would show in its
    // own counters.
    w->step(0.02f);
    EXPECT_EQ(tc->starts, 0);
    EXPECT_EQ(tc->updates, 0);
    auto* cc = w->instantiate(*tpl)->getComponent<Counter>();
    // The copy was made between frames, so a single step both starts and updates it.
    w->step(0.02f);
    EXPECT_EQ(cc->starts, 1);
    EXPECT_EQ(cc->updates, 1);
    EXPECT_EQ(tc->starts, 0);
}
