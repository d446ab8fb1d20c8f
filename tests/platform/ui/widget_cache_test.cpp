// The cached widget tree: whatever changes between two frames must show in the
// next draw list and hit test, whether it moves the world's structure or only
// a layout field.
#include <functional>

#include "ui_test_support.h"

using namespace uitest;

namespace {

// Two buttons, a and b, on a canvas; the tree cached by one draw.
struct WidgetCache {
    // Members are initialised in this order: world refers into tw, and canvas is created through
    // world, so moving a line up would use something not yet built.
    enginetest::TestWorld tw;
    World& world = *tw;
    SceneObject* canvas = world.createObject("Canvas");
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    WidgetCache() {
        world.ui().setScreenSize(1280, 720);
        canvas->addComponent<Canvas>();
        a = add("a", {50, 50, 100, 100});
        b = add("b", {300, 50, 100, 100});
        // The first frame runs with both buttons in place, so later changes meet a tree that has
        // already been through a step.
        world.step(1.0f / 60.0f);
    }
    SceneObject* add(const std::string& name, Rect r) {
        SceneObject* o = world.createObject(name, canvas);
        o->addComponent<RectLayout>()->setFixed({0, 0}, {r.x, r.y}, {r.width, r.height}, {0, 0});
        o->addComponent<Button>();
        return o;
    }
};

// Gives the widget names in draw order, back to front, so a test can check presence and stacking
// with one comparison.
std::vector<std::string> drawn(World& w) {
    std::vector<std::string> out;
    for (const DrawItem& d : w.ui().drawList()) out.push_back(d.widget->object().name());
    return out;
}

}  // namespace

TEST(WidgetCache, ChangesBetweenFramesShowInTheNextDrawList) {
    struct Case {
        const char* what;
        // Receives the fixture and its objects a and b, and makes one change between two frames.
        std::function<void(WidgetCache&, SceneObject*, SceneObject*)> change;
        std::vector<std::string> names;
        // Only a covers (60, 60) at the start, since b begins at x 300. The expected name
        // therefore changes when a goes away or something is laid over it.
        const char* atPoint;  // hit at (60, 60), or nullptr
    };
    const Case cases[] = {
        {"nothing", [](WidgetCache&, SceneObject*, SceneObject*) {}, {"a", "b"}, "a"},
        {"a widget disabled", [](WidgetCache&, SceneObject* a, SceneObject*) { a->getComponent<Button>()->setEnabled(false); },
         {"b"}, nullptr},
        {"an object deactivated", [](WidgetCache&, SceneObject*, SceneObject* b) { b->setActive(false); }, {"a"}, "a"},
        {"moved under an inactive parent and back",
         [](WidgetCache& f, SceneObject* a, SceneObject*) {
             SceneObject* off = f.world.createObject("off", f.canvas);
             off->setActive(false);
             a->setParent(off, false);
             // a ends under the parent it started with but as its last child, so b is now drawn
             // first. Comparing parents alone would miss this change.
             a->setParent(f.canvas, false);
         },
         {"b", "a"}, "a"},
        {"destroyed", [](WidgetCache& f, SceneObject* a, SceneObject*) { f.world.destroy(a); }, {"b"}, nullptr},
        {"a layout field moved", [](WidgetCache&, SceneObject* a, SceneObject*) {
             // A plain field write, with no call that could announce the change; a now spans 500
             // to 600 and leaves (60, 60) empty.
             a->getComponent<RectLayout>()->anchoredPosition = {500, 500};
         },
         {"a", "b"}, nullptr},
        {"a widget added", [](WidgetCache& f, SceneObject*, SceneObject*) { f.add("c", {40, 40, 50, 50}); },
         {"a", "b", "c"}, "c"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new world per case, so no change leaks into the next one.
        WidgetCache f;
        World& world = f.world;
        (void)drawn(world);  // the tree is cached
        // Must follow the draw above: without a tree already cached, a stale one could not show up
        // here.
        k.change(f, f.a, f.b);
        world.step(1.0f / 60.0f);
        EXPECT_EQ(drawn(world), k.names);
        // Hit testing is checked apart from drawing, because both have to reflect the change.
        Widget* hit = world.ui().hitTest({60, 60});
        if (k.atPoint) {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->object().name(), k.atPoint);
        } else {
            EXPECT_EQ(hit, nullptr);
        }
    }
}
