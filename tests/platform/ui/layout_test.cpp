/*
 * Checks how RectLayout values turn into screen rectangles, and how those reach the draw list and
 * hit testing. The layouts are written in reference pixels, and the canvas scale converts them: 1
 * on a 1280x720 screen, 1.5 on 1920x1080. Anchors pick points of the parent rectangle, the pivot
 * picks the point of the object placed there, and children are placed inside their parent's
 * result. Rectangles are read straight after a change of screen size, with no step in between.
 */
#include "ui_test_support.h"

using namespace uitest;

namespace {

struct LayoutCase {
    const char* what;
    // The size is added to the distance between the anchors: it is the full size where both
    // anchors coincide, and an inset when negative on a stretched axis.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect at720, at1080;  ///< expected on 1280x720 and on 1920x1080
};

void apply(RectLayout& l, const LayoutCase& c) {
    l.anchorMin = c.anchorMin;
    l.anchorMax = c.anchorMax;
    l.pivot = c.pivot;
    l.anchoredPosition = c.position;
    l.sizeDelta = c.size;
}

}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndScaleFollowTheScreen) {
    // For the centred box at 720, x is 640 - 100 = 540 and y is 360 - 50 = 310. For the right
    // half, the anchors span 640 to 1280; a size of -40 leaves 600, centred on 960, so x is 660.
    // The 1080 rectangles are the same numbers times 1.5.
    const LayoutCase cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {540, 310, 200, 100}, {810, 465, 300, 150}},
        {"top-left corner, pivot top-left, offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
         {10, 20, 100, 50}, {15, 30, 150, 75}},
        {"bottom-right corner, pivot bottom-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
         {1170, 660, 100, 50}, {1755, 990, 150, 75}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
         {0, 0, 1280, 720}, {0, 0, 1920, 1080}},
        {"top bar: stretched across, 60 tall", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60},
         {0, 0, 1280, 60}, {0, 0, 1920, 90}},
        {"right half with 20 px inset each side", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40},
         {660, 20, 600, 680}, {990, 30, 900, 1020}},
    };
    for (const auto& c : cases) {
        SceneObject* o = world.createObject(c.what, canvas);
        apply(*o->addComponent<RectLayout>(), c);
        world.ui().setScreenSize(1280, 720);
        EXPECT_EQ(world.ui().rectOf(*o), c.at720) << c.what;
        world.ui().setScreenSize(1920, 1080);
        EXPECT_EQ(world.ui().rectOf(*o), c.at1080) << c.what;
        // Removes the object so that each row is laid out on an otherwise empty canvas.
        world.destroy(o);
    }
}

TEST_F(LayoutTest, ChildrenLayOutInsideTheirParent) {
    auto* panel = add<Panel>("panel", {100, 100, 400, 200});
    SceneObject* child = world.createObject("child", &panel->object());
    // The insets are left, top, right and bottom. Inside the 400x200 panel at (100, 100) that
    // gives x 110, y 120, width 400 - 10 - 30 = 360 and height 200 - 20 - 40 = 140.
    child->addComponent<RectLayout>()->setStretch(10, 20, 30, 40);
    EXPECT_EQ(world.ui().rectOf(*child), Rect(110, 120, 360, 140));
    world.ui().setScreenSize(1920, 1080);
    EXPECT_EQ(world.ui().rectOf(*child), Rect(165, 180, 540, 210));
    // An object without a layout fills its parent.
    SceneObject* bare = world.createObject("bare", child);
    EXPECT_EQ(world.ui().rectOf(*bare), world.ui().rectOf(*child));
    EXPECT_FLOAT_EQ(world.ui().scaleFactor(), 1.5f);
}

TEST_F(LayoutTest, CornersAreBottomLeftTopLeftTopRightBottomRight) {
    auto* img = add<Image>("wheel", {100, 200, 50, 40});
    auto corners = img->object().getComponent<RectLayout>()->screenCorners();
    // Screen y grows downwards, so the bottom corners have the larger y, 200 + 40 = 240.
    EXPECT_EQ(corners[0], Vec2(100, 240));
    EXPECT_EQ(corners[1], Vec2(100, 200));
    EXPECT_EQ(corners[2], Vec2(150, 200));
    EXPECT_EQ(corners[3], Vec2(150, 240));
}

TEST_F(LayoutTest, AWindowNarrowerThan16By9ShrinksTheLayoutToItsWidth) {
    // A bar across the reference width, and a button in its bottom-right corner.
    auto* bar = add<Image>("bar", {0, 0, 1280, 60});
    SceneObject* corner = world.createObject("corner", canvas);
    corner->addComponent<RectLayout>()->setFixed({1, 1}, {-10, -10}, {200, 50}, {1, 1});
    // The scale is the smaller of 1024 / 1280 = 0.8 and 768 / 720, so the bar still fits the
    // width. The corner button follows the real bottom edge: 768 - 8 - 40 = 720.
    world.ui().setScreenSize(1024, 768);
    EXPECT_FLOAT_EQ(world.ui().scaleFactor(), 0.8f);
    EXPECT_FLOAT_EQ(world.ui().scaleOf(bar->object()), 0.8f);
    EXPECT_EQ(world.ui().rectOf(*bar), Rect(0, 0, 1024, 48));
    EXPECT_EQ(world.ui().rectOf(*corner), Rect(856, 720, 160, 40));
    // Wider than 16:9 keeps the height's scale.
    world.ui().setScreenSize(2560, 1080);
    EXPECT_FLOAT_EQ(world.ui().scaleFactor(), 1.5f);
}

TEST_F(LayoutTest, CanvasReferenceSizeSetsTheScale) {
    SceneObject* other = world.createObject("HalfCanvas");
    // Half the usual reference size on the same 1280x720 screen doubles the scale, for positions
    // as well as sizes.
    other->addComponent<Canvas>()->referenceSize = {640, 360};
    auto* o = world.createObject("box", other);
    o->addComponent<RectLayout>()->setFixed({0, 0}, {10, 10}, {100, 100}, {0, 0});
    EXPECT_EQ(world.ui().rectOf(*o), Rect(20, 20, 200, 200));
    EXPECT_FLOAT_EQ(world.ui().scaleOf(*o), 2.0f);
}

TEST_F(LayoutTest, DrawListFollowsTheNewScreenSizeAtOnce) {
    auto* img = add<Image>("img", {0, 0, 100, 100});
    world.ui().setScreenSize(2560, 1440);
    auto list = world.ui().drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].widget, img);
    EXPECT_EQ(list[0].rect, Rect(0, 0, 200, 200));
    EXPECT_FLOAT_EQ(list[0].scale, 2.0f);
}

TEST_F(LayoutTest, RotationOfTheObjectReachesTheDrawList) {
    auto* img = add<Image>("wheel", {100, 100, 200, 200});
    img->object().setLocalEulerAngles({0, 0, -90});
    auto list = world.ui().drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list[0].rotation, -90.0f, 1e-3f);
    EXPECT_EQ(list[0].pivot, Vec2(100, 100));  // pivot (0,0) of the fixture's layout
}

TEST_F(LayoutTest, ScrollViewMovesAndClipsItsContent) {
    auto* view = add<ScrollView>("view", {100, 100, 200, 100});
    auto* row0 = add<Label>("row0", {0, 0, 200, 50}, &view->object());
    auto* row5 = add<Label>("row5", {0, 250, 200, 50}, &view->object());
    (void)row0;
    // Content reaches down to 250 + 50 = 300, and the view shows 100 of it, so at most 200 can be
    // scrolled away.
    EXPECT_FLOAT_EQ(view->maxOffset().y, 200.0f);  // content 300 tall in a view 100 tall
    // Asking for 500 is clamped to 200. The last row then lies at 100 + 250 - 200 = 150, in the
    // lower half of the view.
    view->setContentOffset({0, 500});
    EXPECT_FLOAT_EQ(view->contentOffset.y, 200.0f);
    EXPECT_EQ(row5->screenRect(), Rect(100, 150, 200, 50));
    for (auto& d : world.ui().drawList())
        if (d.widget == row5) {
            EXPECT_TRUE(d.clipped);
            EXPECT_EQ(d.clip, Rect(100, 100, 200, 100));
        }
}

TEST_F(LayoutTest, ACanvasHeldByASceneObjectStillSpansTheScreenInItsOwnOrder) {
    SceneObject* vessel = world.createObject("Barco");
    vessel->setLocalEulerAngles({0, 90, 12});  // heading and roll must not reach the screen
    SceneObject* hud = world.createObject("TelaJogo", vessel);
    // Sort order outranks creation order, so this canvas is drawn after the fixture's even though
    // the menu image is created later.
    hud->addComponent<Canvas>()->sortOrder = 3;
    hud->addComponent<RectLayout>()->setFixed({0, 0}, {500, 500}, {10, 10});  // ignored: a canvas is the screen
    auto* gauge = add<Image>("gauge", {10, 10, 100, 50}, hud);
    auto* menu = add<Image>("menu", {10, 10, 100, 50});  // on the fixture's canvas, order 0, created later
    (void)menu;
    EXPECT_EQ(gauge->screenRect(), Rect(10, 10, 100, 50));
    auto list = world.ui().drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().widget, gauge);
    EXPECT_EQ(list.back().rect, Rect(10, 10, 100, 50));
    EXPECT_EQ(list.back().rotation, 0.0f);
    // The two images overlap exactly, and the hit goes to the one drawn last, so a press lands on
    // what the player sees on top.
    EXPECT_EQ(world.ui().hitTest({20, 20}), gauge);
}
