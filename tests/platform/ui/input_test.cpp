/*
 * Feeds raw key, pointer, scroll and text events into Input and checks what a behaviour sees of
 * them frame by frame. Events are sent between steps; world.step() then runs the Probe, which
 * stores a snapshot of the input, and last() returns the newest one. The tests cover flags that
 * last a single frame, keys that stay held, and axes that move gradually with the step's time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../core/test_world.h"
#include "platform/core/behaviour.h"
#include "platform/ui/input.h"

using namespace engine;

namespace {

/// Records what the game sees of the input in each frame hook.
class Probe : public BehaviourOf<Probe> {
public:
    // Filled by position in update(), so the order of these fields must match the order of the
    // values there.
    struct Seen {
        bool held, down, up, pointerDown, pointerUp, pointerHeld;
        float horizontal, vertical, mouseX, mouseY, scroll;
        std::string text;
    };
    std::string key = "space";
    std::vector<Seen> frames;
    // Samples inside the frame, where game code would read the input, instead of after the step
    // has finished.
    void update() override {
        Input& in = world().input();
        frames.push_back({in.getKey(key), in.getKeyDown(key), in.getKeyUp(key), in.pointerDownThisFrame(),
                          in.pointerUpThisFrame(), in.pointerHeld(), in.getAxis("Horizontal"),
                          in.getAxis("Vertical"), in.getAxis("Mouse X"), in.getAxis("Mouse Y"),
                          in.getAxis("Mouse ScrollWheel"), in.textThisFrame()});
    }
};

class InputTest : public ::testing::Test {
protected:
    // The members below are initialised from this one in order of declaration, so it has to stay
    // first.
    enginetest::TestWorld tw;
    World& world = *tw;
    Probe* probe = world.createObject("probe")->addComponent<Probe>();
    Input& in = world.input();
    void step(float dt = 0.1f) { world.step(dt); }
    // Needs at least one step() beforehand, because back() on an empty vector is undefined.
    const Probe::Seen& last() { return probe->frames.back(); }
};

}  // namespace

TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
    step();
    in.keyDown("space");
    step();
    EXPECT_TRUE(last().held);
    EXPECT_TRUE(last().down);
    EXPECT_FALSE(last().up);
    step();
    EXPECT_TRUE(last().held);
    EXPECT_FALSE(last().down);
    in.keyUp("space");
    step();
    EXPECT_FALSE(last().held);
    EXPECT_TRUE(last().up);
    step();
    EXPECT_FALSE(last().up);
}

// A tap shorter than a frame must not be lost: both flags are raised in the next frame, although
// the key is no longer held.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillCountsAsBoth) {
    in.keyDown("space");
    in.keyUp("space");
    step();
    EXPECT_TRUE(last().down);
    EXPECT_TRUE(last().up);
    EXPECT_FALSE(last().held);
}

TEST_F(InputTest, RepeatedDownIsNotANewPress) {
    in.keyDown("space");
    step();
    in.keyDown("space");  // keyboard auto-repeat
    step();
    EXPECT_TRUE(last().held);
    EXPECT_FALSE(last().down);
}

TEST_F(InputTest, UnknownKeyNamesAreRefusedAndReadFalse) {
    // keyDown() returns whether the name is known, so a misspelt key shows up at the call and not
    // as a silent miss.
    EXPECT_FALSE(in.keyDown("hyperspace"));
    EXPECT_FALSE(in.getKey("hyperspace"));
    EXPECT_TRUE(in.keyDown("left shift"));
    // Held state changes as soon as the event arrives, with no step needed.
    EXPECT_TRUE(in.getKey("left shift"));
    for (const char* k : {"w", "a", "s", "d", "space", "escape", "return", "backspace", "tab", "delete", "home",
                          "end", "up", "down", "left", "right", "0", "9", "z", "f1", "f12"})
        EXPECT_TRUE(Input::isKnownKey(k)) << k;
}

TEST_F(InputTest, HorizontalAxisMovesAtThreeUnitsPerSecondAndSnapsOnReversal) {
    in.keyDown("right");
    // Three units per second over 0.1 s gives 0.3. Three more steps would reach 1.2, which is held
    // at 1.
    step(0.1f);
    EXPECT_NEAR(last().horizontal, 0.3f, 1e-5f);
    step(0.1f);
    step(0.1f);
    step(0.1f);
    EXPECT_FLOAT_EQ(last().horizontal, 1.0f);  // never past full
    in.keyUp("right");
    step(0.1f);
    EXPECT_NEAR(last().horizontal, 0.7f, 1e-5f);  // released: back toward 0
    in.keyDown("a");
    // The reversal drops the remaining 0.7 to 0 first and then moves 0.3 to the left; without the
    // snap the result would be 0.4.
    step(0.1f);
    EXPECT_NEAR(last().horizontal, -0.3f, 1e-5f);  // reversed: from 0 at once, not from 0.7
    in.keyDown("d");
    // The axis climbs from -0.3 back to 0 in this step, while the raw axis shows the target itself
    // without any smoothing.
    step(0.1f);
    EXPECT_NEAR(last().horizontal, 0.0f, 1e-5f);  // both held: target 0
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputTest, VerticalAxisFollowsUpDownAndWS) {
    in.keyDown("w");
    step(0.2f);
    EXPECT_NEAR(last().vertical, 0.6f, 1e-5f);
    // Release and opposite press fall between the same two frames, so the value goes from 0.6
    // through 0 to -0.3.
    in.keyUp("w");
    in.keyDown("down");
    step(0.1f);
    EXPECT_NEAR(last().vertical, -0.3f, 1e-5f);
}

TEST_F(InputTest, PointerMovementAxesAreTenthsOfPixelsWithYUp) {
    in.pointerMove(100, 100);
    step();
    EXPECT_EQ(last().mouseX, 0.0f);  // the first report is a position, not a jump from (0, 0)
    in.pointerMove(110, 80);
    // Both moves count towards the same frame: 20 pixels right gives 2.0, and 40 pixels up gives
    // 4.0. The pointer position itself stays in pixels with y growing downwards.
    in.pointerMove(120, 60);
    step();
    EXPECT_NEAR(last().mouseX, 2.0f, 1e-5f);
    EXPECT_NEAR(last().mouseY, 4.0f, 1e-5f);  // moved up the screen: positive
    EXPECT_EQ(in.pointerPosition(), Vec2(120, 60));
    step();
    EXPECT_EQ(last().mouseX, 0.0f);
}

TEST_F(InputTest, PointerButtonFlagsAndScrollAndTextLastOneFrame) {
    in.pointerButton(true);
    in.scroll(1.5f);
    // The newline is a control character and is dropped from the text, while the accented letters
    // pass through.
    in.text("ção\n");
    step();
    EXPECT_TRUE(last().pointerDown);
    EXPECT_TRUE(last().pointerHeld);
    EXPECT_FLOAT_EQ(last().scroll, 1.5f);
    EXPECT_EQ(last().text, "ção");
    in.pointerButton(false);
    step();
    EXPECT_FALSE(last().pointerDown);
    EXPECT_TRUE(last().pointerUp);
    EXPECT_FALSE(last().pointerHeld);
    EXPECT_EQ(last().scroll, 0.0f);
    EXPECT_EQ(last().text, "");
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    in.keyDown("w");
    in.pointerButton(true);
    step();
    // Letting go of everything still produces a pointer-up in the next frame, so code waiting for
    // a release is not left hanging.
    in.releaseAll();
    step();
    EXPECT_FALSE(in.getKey("w"));
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(last().pointerUp);
}
