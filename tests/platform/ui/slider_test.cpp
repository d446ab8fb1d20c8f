/*
 * Checks how a slider turns set values and pointer positions into its value, and when it tells its
 * listeners. SetUp places a horizontal slider 200 px wide at x 100 and logs each notification in
 * changes, which the tests compare with the calls they made. Pointer tests go through the
 * fixture's press, moveTo and release, one frame per call. The last test applies the same
 * notification rule to a toggle.
 */
#include "ui_test_support.h"

#include <cmath>
#include <vector>

using namespace uitest;

class SliderTest : public UiFixture {
protected:
    Slider* slider = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        // Must come first: it creates the canvas that add uses as parent.
        UiFixture::SetUp();
        slider = add<Slider>("slider", {100, 100, 200, 20});
        slider->onValueChanged.add([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, SetValueClampsAndRoundsWholeNumbers) {
    // Whole numbers round a half to the even neighbour: 2.5 gives 2 and 3.5 gives 4. With limits
    // that are not whole, the result still lies inside them: 3.4 in 0.5..3.5 gives 3.
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 2, 1},         {0, 1, false, -3, 0},
        {-1, 1, false, -0.5f, -0.5f}, {0, 10, true, 3.4f, 3},     {0, 10, true, 3.6f, 4},
        {0, 10, true, 2.5f, 2},       {0, 10, true, 3.5f, 4},      {0, 10, true, 12, 10},
        {0.5f, 3.5f, true, 3.4f, 3},  {0.5f, 3.5f, true, 0.6f, 1}, {1, 5, true, -7, 1},
    };
    for (const auto& c : cases) {
        Slider s;
        s.setMaxValue(c.max);
        s.setMinValue(c.min);
        s.setWholeNumbers(c.whole);
        // Set last, once limits and rounding are in place, so the result shows what setValue does
        // with them.
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expect) << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set;
    }
}

TEST_F(SliderTest, CallbackOnlyWhenTheValueChanges) {
    slider->setValue(0.5f);
    slider->setValue(0.5f);
    slider->setValue(7);  // clamps to 1
    slider->setValue(9);  // still 1: no change
    // NaN differs from every number, itself included, so a plain inequality test would count it as
    // a change; the log must show none.
    slider->setValue(std::nanf(""));
    slider->setValueWithoutNotify(0.2f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}

TEST_F(SliderTest, ShrinkingTheRangeClampsTheValueAndNotifies) {
    slider->setMaxValue(100);
    slider->setValue(80);
    // Drops the notification for 80, leaving only what the shrinking range causes.
    changes.clear();
    slider->setMaxValue(33.5f);
    EXPECT_FLOAT_EQ(slider->value(), 33.5f);
    EXPECT_EQ(changes, (std::vector<float>{33.5f}));
    slider->setWholeNumbers(true);
    // Rounding applies at once to the current value. 34 would lie above the maximum of 33.5, so
    // 33.5 becomes 33.
    EXPECT_FLOAT_EQ(slider->value(), 33);
}

TEST_F(SliderTest, PressAndDragAlongTheTrackSetTheValue) {
    press({150, 110});  // a quarter along a 200 px track starting at 100
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    moveTo({250, 300});  // off the track vertically still follows x
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // (900 - 100) / 200 = 4, clamped to the end of the track.
    moveTo({900, 110});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    release({900, 110});
    moveTo({100, 110});  // no longer held
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, VerticalSliderGrowsUpward) {
    auto* lever = add<Slider>("lever", {500, 100, 40, 200});
    lever->direction = Slider::Direction::BottomToTop;
    lever->setMinValue(-1);
    // The bottom edge is at y 300, so (300 - 250) / 200 = 0.25, and -1 + 0.25 * 2 = -0.5.
    press({520, 250});  // a quarter up from the bottom
    EXPECT_FLOAT_EQ(lever->value(), -0.5f);
    release({520, 250});
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    slider->interactable = false;
    press({250, 110});
    moveTo({280, 110});
    release({280, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
    // Locked mid-drag: the value stays where it was.
    slider->interactable = true;
    press({150, 110});
    slider->interactable = false;
    moveTo({280, 110});
    release({280, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(SliderTest, ToggleFlipsOnClickAndNotifiesOnChangeOnly) {
    auto* t = add<Toggle>("toggle", {0, 400, 40, 40});
    std::vector<bool> seen;
    t->onValueChanged.add([&](bool on) { seen.push_back(on); });
    click({20, 420});
    t->setIsOn(true);
    t->setIsOnWithoutNotify(false);
    click({20, 420});
    // Only the two clicks report, both turning it on: setIsOn(true) changes nothing, and the
    // silent reset to false lets the second click turn it on again.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}
