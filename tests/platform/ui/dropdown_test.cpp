/*
 * Drives a Dropdown through code, pointer and keyboard, and compares its value, caption and list
 * with the notifications it sends. The fixture records each notified value in changes, so a test
 * can check both what was reported and what was not. Clicks at (150, 120) hit the fixture's
 * dropdown, which spans 100 to 300 across and 100 to 140 down.
 */
#include "ui_test_support.h"

#include <vector>

using namespace uitest;

class DropdownTest : public UiFixture {
protected:
    Dropdown* dd = nullptr;
    std::vector<int> changes;
    void SetUp() override {
        UiFixture::SetUp();
        dd = add<Dropdown>("Controles", {100, 100, 200, 40});
        // Connected before the options are added, so the tests also rely on addOptions() sending
        // no notification.
        dd->onValueChanged.add([this](int v) { changes.push_back(v); });
        dd->addOptions({"Básico", "Botões", "Manete", "Teclado"});
    }
};

// The calls with 2, 99 and -4 notify 2, 3 and 0, since values outside the four options clamp to
// the nearest end. Repeats and setValueWithoutNotify() add nothing.
TEST_F(DropdownTest, ChangeCallbackOnlyForADifferentValue) {
    EXPECT_EQ(dd->captionText(), "Básico");
    dd->setValue(2);
    dd->setValue(2);
    dd->setValue(99);  // clamps to the last option
    dd->setValue(3);   // the same again
    dd->setValue(-4);
    dd->setValueWithoutNotify(1);
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(dd->captionText(), "Botões");
}

// The caption is a stored copy of the option text, so writing to options directly needs
// refreshShownValue() afterwards.
TEST_F(DropdownTest, RewrittenOptionTextsShowOnlyAfterARefresh) {
    dd->setValue(1);
    dd->options[1] = "Dois botões";
    EXPECT_EQ(dd->captionText(), "Botões");
    dd->refreshShownValue();
    EXPECT_EQ(dd->captionText(), "Dois botões");
    EXPECT_EQ(world.ui().findByTextOrName("Dois botões"), dd);
}

TEST_F(DropdownTest, EmptyDropdownHasValueZeroAndNoCaption) {
    dd->setValue(3);
    // Clearing resets the value from 3 to 0, and with no options left, later values stay at 0 and
    // the list refuses to open.
    dd->clearOptions();
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(dd->captionText(), "");
    dd->setValue(5);
    EXPECT_EQ(dd->value(), 0);
    dd->show();
    EXPECT_FALSE(dd->isOpen());
}

TEST_F(DropdownTest, ClickOpensTheListAndARowChooses) {
    click({150, 120});
    ASSERT_TRUE(dd->isOpen());
    // The list starts at the dropdown's lower edge, 140, so row 2 begins at 140 + 2 * 40 = 220.
    Rect row2 = dd->optionRect(2);
    EXPECT_EQ(row2, Rect(100, 220, 200, 40));  // rows below the dropdown, as tall as it
    auto list = world.ui().drawList();
    EXPECT_EQ(list.back().part, DrawItem::Part::DropdownList);
    click(row2.center());
    EXPECT_FALSE(dd->isOpen());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    click({150, 120});
    click(dd->optionRect(2).center());  // the same row again: no change, no callback
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(DropdownTest, APressOutsideTheOpenListOnlyClosesIt) {
    int clicks = 0;
    add<Button>("under", {100, 140, 200, 200})->onClick.add([&] { ++clicks; });  // drawn above the dropdown
    click({150, 120});
    ASSERT_TRUE(dd->isOpen());
    click({150, 190});  // on row 1, which covers the button
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(clicks, 0);
    click({150, 120});
    click({900, 600});  // elsewhere
    EXPECT_FALSE(dd->isOpen());
    // The same button now receives the press, because the closed list no longer covers it.
    click({150, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DropdownTest, EscapeClosesTheOpenListWithoutChoosing) {
    click({150, 120});
    ASSERT_TRUE(dd->isOpen());
    tap("escape");
    EXPECT_FALSE(dd->isOpen());
    EXPECT_EQ(dd->value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, LongListsFitTheScreenAndScroll) {
    std::vector<std::string> hours;
    for (int h = 0; h < 24; ++h) hours.push_back(std::to_string(h) + ":00");
    // All 24 rows would need 960 pixels, more than the 720 high screen, so the list has to show
    // fewer and scroll.
    auto* hour = add<Dropdown>("Embarque", {100, 500, 200, 40});
    hour->addOptions(hours);
    hour->setValue(20);
    click({150, 520});
    ASSERT_TRUE(hour->isOpen());
    int rows = hour->visibleOptionCount();
    EXPECT_LT(rows, 24);
    Rect list = hour->listRect();
    EXPECT_GE(list.y, 0.0f);
    EXPECT_LE(list.yMax(), 720.0f);
    EXPECT_GT(hour->optionRect(20).width, 0.0f);  // opens with the chosen hour in view
    // The pointer is moved onto the list first so that the wheel events go to it.
    input().pointerMove(list.center().x, list.center().y);
    for (int i = 0; i < 30; ++i) input().scroll(-1);
    step();
    EXPECT_EQ(hour->firstVisibleOption() + rows, 24);  // stops at the last row
}

TEST_F(DropdownTest, HidingTheScreenClosesItsOpenList) {
    click({150, 120});
    ASSERT_TRUE(dd->isOpen());
    canvas->setActive(false);
    step();
    // Shown again before the check, so the list must really have closed and not merely been hidden
    // with its canvas.
    canvas->setActive(true);
    step();
    EXPECT_FALSE(dd->isOpen());
}
