/*
 * Feeds pointer events through the fixture's press, moveTo, release and click, then checks which
 * widget's callbacks fired. Each press, moveTo or release queues input and steps one frame, so
 * effects are visible as soon as the helper returns. Widgets come from add, and later siblings lie
 * over earlier ones, so creation order sets what the pointer meets first. Counters and logs live
 * in the test body and are filled by listeners that hold their address. The draw list and the find
 * functions are checked against the same rules of visibility and order.
 */
#include "ui_test_support.h"

#include <tuple>
#include <vector>

using namespace uitest;

namespace {

/// Counts the clicks of a button.
struct Clicks {
    int count = 0;
    void attach(Button* b) {
        // The listener keeps this, so the counter must not move or die while the button can still
        // fire. Here the counters are locals that stay put through the clicks.
        b->onClick.add([this] { ++count; });
    }
};

}  // namespace

class RoutingTest : public UiFixture {};

TEST_F(RoutingTest, ClickGoesToTheTopmostButtonOnly) {
    Clicks back, front;
    back.attach(add<Button>("back", {100, 100, 200, 100}));
    front.attach(add<Button>("front", {150, 120, 200, 100}));  // later sibling: drawn on top
    // back spans x 100 to 300 and y 100 to 200, front x 150 to 350 and y 120 to 220, so (200, 150)
    // lies in both.
    click({200, 150});                                           // where they overlap
    EXPECT_EQ(front.count, 1);
    EXPECT_EQ(back.count, 0);
    click({120, 150});  // only the back one is here
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(front.count, 1);
}

TEST_F(RoutingTest, InactiveDisabledAndTemplateWidgetsAreNeverHit) {
    // The three candidates come after back and cover the point too, so one wrongly hit would take
    // the click and leave back.count at 0.
    Clicks back, hidden, disabled, templ;
    back.attach(add<Button>("back", {0, 0, 400, 400}));
    auto* h = add<Button>("hidden", {0, 0, 400, 400});
    hidden.attach(h);
    h->object().setActive(false);
    auto* d = add<Button>("disabled", {0, 0, 400, 400});
    disabled.attach(d);
    // Switches off only the component; the object stays active, unlike the hidden case above.
    d->setEnabled(false);
    // A template with a full-screen button and its own canvas, sorted above everything.
    SceneObject* t = world.createTemplate("TemplateCanvas");
    t->addComponent<Canvas>()->sortOrder = 100;
    SceneObject* tb = world.createObject("tb", t);
    // Stretched over its parent and sorted at 100, this button would win the click if templates
    // took part in hit testing.
    tb->addComponent<RectLayout>()->setStretch();
    templ.attach(tb->addComponent<Button>());

    click({50, 50});
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(hidden.count, 0);
    EXPECT_EQ(disabled.count, 0);
    EXPECT_EQ(templ.count, 0);
    // The draw list leaves out the same three widgets as hit testing, so only back remains.
    EXPECT_EQ(world.ui().drawList().size(), 1u);

    // An instance of the template is live, on top, and takes the click.
    world.instantiate(*t);
    // The copied button carries the template's listener, whose captured pointer still names templ.
    // That is why the click on the instance raises templ.count.
    click({50, 50});
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(templ.count, 1);
}

TEST_F(RoutingTest, CanvasSortOrderBeatsHierarchyOrder) {
    SceneObject* high = world.createObject("HighCanvas");
    high->addComponent<Canvas>()->sortOrder = 5;
    Clicks onHigh, onLow;
    onHigh.attach(add<Button>("onHigh", {0, 0, 100, 100}, high));
    SceneObject* low = world.createObject("LowCanvas");  // created later, but sorted lower
    low->addComponent<Canvas>()->sortOrder = -1;
    onLow.attach(add<Button>("onLow", {0, 0, 100, 100}, low));
    click({50, 50});
    EXPECT_EQ(onHigh.count, 1);
    EXPECT_EQ(onLow.count, 0);
    auto list = world.ui().drawList();
    ASSERT_EQ(list.size(), 2u);
    // The list runs from back to front, so its last item is the one drawn on top and hit first.
    EXPECT_EQ(list.back().widget->object().name(), "onHigh");
}

TEST_F(RoutingTest, ClickOnAButtonsLabelReachesTheButton) {
    Clicks c;
    auto* b = add<Button>("buy", {100, 100, 200, 60});
    c.attach(b);
    // A child's position is relative to its parent: the label starts at (100, 100) on screen and
    // covers the whole button, so the pointer meets the label first.
    auto* label = add<Label>("text", {0, 0, 200, 60}, &b->object());
    label->text = "Comprar";
    label->raycastTarget = true;  // even a label that takes hits hands them to its button
    click({150, 120});
    EXPECT_EQ(c.count, 1);
}

// A click needs press and release on the same button: a is pressed but left, and b is released on
// but was never pressed.
TEST_F(RoutingTest, ReleaseAwayFromTheButtonDoesNotClick) {
    Clicks a, b;
    a.attach(add<Button>("a", {0, 0, 100, 100}));
    b.attach(add<Button>("b", {200, 0, 100, 100}));
    press({50, 50});
    EXPECT_TRUE(world.ui().find<Button>("a")->isPressed());
    moveTo({250, 50});
    EXPECT_FALSE(world.ui().find<Button>("a")->isPressed());  // pressed look only while over it
    release({250, 50});
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(b.count, 0);
}

TEST_F(RoutingTest, NonTargetsLetThePointerThroughAndNonInteractableButtonsSwallowIt) {
    Clicks back, locked;
    back.attach(add<Button>("back", {0, 0, 300, 300}));
    auto* overlay = add<Image>("overlay", {0, 0, 300, 300});
    overlay->raycastTarget = false;
    click({10, 10});
    EXPECT_EQ(back.count, 1);

    auto* l = add<Button>("locked", {0, 0, 100, 100});
    locked.attach(l);
    // Unlike setEnabled(false), this keeps the button in hit testing: it takes the pointer and
    // drops the click.
    l->interactable = false;
    click({10, 10});
    EXPECT_EQ(locked.count, 0);
    EXPECT_EQ(back.count, 1);  // a greyed-out button still covers what lies behind it
    l->interactable = true;
    click({10, 10});
    EXPECT_EQ(locked.count, 1);
}

TEST_F(RoutingTest, HoldButtonReportsPressAndReleaseAndAHideEndsTheHold) {
    auto* hb = add<HoldButton>("acelerar", {0, 0, 100, 100});
    std::vector<std::string> log;
    hb->onPointerDown.add([&] { log.push_back("down"); });
    hb->onPointerUp.add([&] { log.push_back("up"); });
    press({50, 50});
    EXPECT_TRUE(hb->isHeld());
    // A hold button stays held wherever the pointer goes, whereas a plain button stops being
    // pressed once the pointer leaves it.
    moveTo({500, 500});  // sliding off keeps the hold
    EXPECT_TRUE(hb->isHeld());
    release({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));

    press({50, 50});
    hb->object().setActive(false);  // the panel changes under the finger
    // The checks wait for a frame, so they hold whether the up is reported by setActive itself or
    // by the next step.
    step();
    EXPECT_FALSE(hb->isHeld());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "down", "up"}));
    // The real release arrives after the hold has already ended; a second "up" here would
    // unbalance handlers that pair it with a "down".
    release({50, 50});
    EXPECT_EQ(log.size(), 4u);  // no second release
}

TEST_F(RoutingTest, PointerAreaGetsDownDragAndUpWithScreenPositions) {
    auto* area = add<PointerArea>("volante", {100, 100, 200, 200});
    std::vector<std::pair<std::string, Vec2>> log;
    area->onDown.add([&](Vec2 p) { log.push_back({"down", p}); });
    area->onDrag.add([&](Vec2 p) { log.push_back({"drag", p}); });
    area->onUp.add([&](Vec2 p) { log.push_back({"up", p}); });
    press({150, 150});
    moveTo({180, 120});
    moveTo({400, 50});  // drags continue outside the area
    release({410, 40});
    // Four calls give five entries: the release comes at a new position, so a last drag to (410,
    // 40) is reported before the up.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], std::make_pair(std::string("down"), Vec2(150, 150)));
    EXPECT_EQ(log[1], std::make_pair(std::string("drag"), Vec2(180, 120)));
    EXPECT_EQ(log[2], std::make_pair(std::string("drag"), Vec2(400, 50)));
    EXPECT_EQ(log[3], std::make_pair(std::string("drag"), Vec2(410, 40)));
    EXPECT_EQ(log[4], std::make_pair(std::string("up"), Vec2(410, 40)));
}

// No step separates the three events. Looking only at the button's state once per frame would find
// it up and miss the click, so the queued events have to be handled in turn.
TEST_F(RoutingTest, PressAndReleaseFedBetweenTwoFramesIsAClick) {
    Clicks c;
    c.attach(add<Button>("b", {0, 0, 100, 100}));
    input().pointerMove(10, 10);
    input().pointerButton(true);
    input().pointerButton(false);
    step();
    EXPECT_EQ(c.count, 1);
}

TEST_F(RoutingTest, LongDragInAScrollViewScrollsInsteadOfClicking) {
    auto* view = add<ScrollView>("list", {0, 0, 200, 100});
    Clicks c;
    c.attach(add<Button>("item", {0, 0, 200, 90}, &view->object()));
    // Ends at y 300 in a view 100 high, so there is content left to show at both offsets checked
    // below.
    add<Button>("far item", {0, 250, 200, 50}, &view->object());
    press({100, 80});
    moveTo({100, 30});
    release({100, 30});
    // The button spans y 0 to 90 and, scrolled up by 50, still lies under the pointer at y 30.
    // Only the drag distance keeps this release from being a click.
    EXPECT_EQ(c.count, 0);
    // The content follows the finger: 80 - 30 = 50.
    EXPECT_FLOAT_EQ(view->contentOffset.y, 50.0f);
    input().pointerMove(100, 50);
    input().scroll(-1);  // toward the user: further down the list
    step();
    // One wheel step adds 40 to the offset left by the drag: 50 + 40 = 90.
    EXPECT_FLOAT_EQ(view->contentOffset.y, 90.0f);
}

TEST_F(RoutingTest, FindByTextOrNameGivesTheTopmostLiveWidget) {
    auto* b = add<Button>("BtComprar", {0, 0, 100, 40});
    add<Label>("caption", {0, 0, 100, 40}, &b->object())->text = "Comprar";
    auto* hidden = add<Label>("old", {0, 0, 100, 40});
    hidden->text = "Vender";
    hidden->object().setActive(false);
    auto* field = add<InputField>("Nome", {0, 100, 200, 40});
    field->setText("Iara");

    EXPECT_EQ(world.ui().findByTextOrName("Comprar"), b);  // the label's text gives its button
    EXPECT_EQ(world.ui().findByTextOrName("BtComprar"), b);
    EXPECT_EQ(world.ui().findByTextOrName("Vender"), nullptr);
    EXPECT_EQ(world.ui().findByTextOrName("Iara"), field);
    EXPECT_EQ(world.ui().find<InputField>("Nome"), field);
    // The name matches but the type does not; both are required.
    EXPECT_EQ(world.ui().find<Slider>("Nome"), nullptr);
    // The hidden "Vender" is left out, and an input field contributes the text typed into it.
    EXPECT_EQ(world.ui().allVisibleTexts(), (std::vector<std::string>{"Comprar", "Iara"}));
    EXPECT_EQ(world.ui().rectOf(*b), Rect(0, 0, 100, 40));
}

TEST_F(RoutingTest, DownDragAndUpReachOnlyTheTopmostActiveArea) {
    struct Log {
        int down = 0, drag = 0, up = 0;
        void attach(PointerArea* a) {
            a->onDown.add([this](Vec2) { ++down; });
            a->onDrag.add([this](Vec2) { ++drag; });
            a->onUp.add([this](Vec2) { ++up; });
        }
    } back, front;
    auto* b = add<PointerArea>("back", {0, 0, 300, 300});
    auto* f = add<PointerArea>("front", {0, 0, 300, 300});
    back.attach(b);
    front.attach(f);
    press({100, 100});
    moveTo({120, 100});
    // Released where the last move ended, so no extra drag is reported and the drag count stays at
    // 1.
    release({120, 100});
    EXPECT_EQ(std::make_tuple(front.down, front.drag, front.up), std::make_tuple(1, 1, 1));
    EXPECT_EQ(std::make_tuple(back.down, back.drag, back.up), std::make_tuple(0, 0, 0));

    f->object().setActive(false);
    press({100, 100});
    moveTo({120, 100});
    release({120, 100});
    // The counts carry over from the first gesture: front must stay at 1 each while back, now
    // uncovered, gets the whole second gesture.
    EXPECT_EQ(std::make_tuple(front.down, front.drag, front.up), std::make_tuple(1, 1, 1));
    EXPECT_EQ(std::make_tuple(back.down, back.drag, back.up), std::make_tuple(1, 1, 1));
}
