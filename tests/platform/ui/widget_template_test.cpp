/*
 * Checks what instantiating a template copies. One test builds a template holding several kinds of
 * widget and compares the copy's children with it by index. The other binds buttons to a behaviour
 * on the template and clicks the instance, whose own behaviour must answer. Templates are not hit
 * themselves, so the pointer calls reach only the copy.
 */
#include "ui_test_support.h"

#include "platform/core/behaviour.h"

using namespace uitest;

namespace {

/// Stands for a game screen behaviour wired to its own widgets.
class Screen : public BehaviourOf<Screen> {
public:
    // State that belongs to one object: comparing it on template and instance shows which of the
    // two a callback reached.
    int clicks = 0;
    bool holding = false;
    void Click() { ++clicks; }
    void Down() { holding = true; }
    void Up() { holding = false; }
};

}  // namespace

class WidgetTemplateTest : public UiFixture {};

TEST_F(WidgetTemplateTest, CopiesKeepTheirKindAndFieldsAndStartReleased) {
    SceneObject* t = world.createTemplate("T");
    t->addComponent<Canvas>();
    struct Kind {
        Widget* w;
        WidgetKind kind;
    };
    // Appends a child to the template. The order of these calls decides the child indexes used on
    // the copy below.
    auto make = [&](const char* name) { return world.createObject(name, t); };
    auto* hb = make("hold")->addComponent<HoldButton>();
    auto* sl = make("slider")->addComponent<Slider>();
    // The minimum goes first: with the default of 0, setting -0.5 would be clamped to 0.
    sl->setMinValue(-1);
    sl->setValue(-0.5f);
    auto* dd = make("dd")->addComponent<Dropdown>();
    dd->addOptions({"a", "b"});
    dd->setValue(1);
    // Opens the list on the template so that the copy has an open state it must not inherit.
    dd->show();
    auto* in = make("in")->addComponent<InputField>();
    in->setText("Boto");
    in->characterLimit = 8;
    // Braced initialisers are evaluated left to right, so label to scroll become children 4 to 8
    // and each entry's index equals its child's index.
    const Kind kinds[] = {{hb, WidgetKind::HoldButton},
                          {sl, WidgetKind::Slider},
                          {dd, WidgetKind::Dropdown},
                          {in, WidgetKind::InputField},
                          {make("label")->addComponent<Label>("Olá"), WidgetKind::Label},
                          {make("panel")->addComponent<Panel>(), WidgetKind::Panel},
                          {make("area")->addComponent<PointerArea>(), WidgetKind::PointerArea},
                          {make("toggle")->addComponent<Toggle>(), WidgetKind::Toggle},
                          {make("scroll")->addComponent<ScrollView>(), WidgetKind::ScrollView}};

    SceneObject* copy = world.instantiate(*t);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        // The widget is the only component added to each child, so it is expected at the front.
        auto* w = dynamic_cast<Widget*>(copy->child(i)->components().front().get());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->kind(), kinds[i].kind) << copy->child(i)->name();
    }
    auto* csl = copy->child(1)->getComponent<Slider>();
    EXPECT_FLOAT_EQ(csl->minValue(), -1);
    EXPECT_FLOAT_EQ(csl->value(), -0.5f);
    auto* cdd = copy->child(2)->getComponent<Dropdown>();
    EXPECT_EQ(cdd->captionText(), "b");
    EXPECT_FALSE(cdd->isOpen());  // interaction state is not copied
    EXPECT_EQ(copy->child(3)->getComponent<InputField>()->text(), "Boto");
    EXPECT_EQ(copy->child(4)->getComponent<Label>()->text, "Olá");
}

TEST_F(WidgetTemplateTest, AnInstanceCallsItsOwnBehaviour) {
    SceneObject* t = world.createTemplate("Hud");
    t->addComponent<Canvas>();
    auto* screen = t->addComponent<Screen>();
    SceneObject* b = world.createObject("Buzina", t);
    b->addComponent<RectLayout>()->setFixed({0, 0}, {0, 0}, {100, 100}, {0, 0});
    // Bound to an object and a member function instead of a lambda. On instantiation the target
    // screen has to be replaced by the copy's own Screen; a pointer captured in a lambda would
    // keep its old target.
    b->addComponent<Button>()->onClick.add(screen, &Screen::Click);
    SceneObject* h = world.createObject("Acelerar", t);
    // Spans x 200 to 300, clear of the first button, so (50, 50) and (250, 50) each reach one
    // widget.
    h->addComponent<RectLayout>()->setFixed({0, 0}, {200, 0}, {100, 100}, {0, 0});
    auto* hold = h->addComponent<HoldButton>();
    hold->onPointerDown.add(screen, &Screen::Down);
    hold->onPointerUp.add(screen, &Screen::Up);

    SceneObject* hud = world.instantiate(*t);
    Screen* live = hud->getComponent<Screen>();
    click({50, 50});
    EXPECT_EQ(live->clicks, 1);
    // The template's behaviour must stay untouched, or several instances would share one state.
    EXPECT_EQ(screen->clicks, 0);
    press({250, 50});
    EXPECT_TRUE(live->holding);
    release({250, 50});
    EXPECT_FALSE(live->holding);
}
