// Window events reaching the engine's input as a player's keys, pointer and typing.
#include <gtest/gtest.h>
#include <irrlicht.h>

#include "app/render/input_bridge.h"
#include "platform/ui/input.h"

using namespace irr;

namespace {

// Builds Irrlicht events by hand, passes them to feedEvent and asks engine::Input what a player
// would have done, with no window open. Each test keeps one Input and never starts a new frame, so
// presses, releases and text gather in the order the events are fed.
SEvent key(EKEY_CODE code, bool down, wchar_t ch = 0, bool control = false) {
    SEvent e;
    e.EventType = EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = code;
    e.KeyInput.PressedDown = down;
    e.KeyInput.Char = ch;
    e.KeyInput.Shift = false;
    e.KeyInput.Control = control;
    return e;
}

// The event's data is a union: only the mouse part is filled in, and EventType says which part to
// read.
SEvent mouse(EMOUSE_INPUT_EVENT type, int x, int y, float wheel = 0) {
    SEvent e;
    e.EventType = EET_MOUSE_INPUT_EVENT;
    e.MouseInput.Event = type;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    e.MouseInput.Wheel = wheel;
    e.MouseInput.ButtonStates = 0;
    e.MouseInput.Shift = e.MouseInput.Control = false;
    return e;
}

}  // namespace

TEST(InputBridge, KeysArriveByNameAndTypedCharactersAsText) {
    engine::Input in;
    app::feedEvent(in, key(KEY_KEY_W, true, L'w'));
    app::feedEvent(in, key(KEY_LEFT, true));
    EXPECT_TRUE(in.getKey("w"));
    EXPECT_TRUE(in.getKeyDown("left"));
    // Accented letters typed on a Brazilian keyboard come as characters with no key code.
    app::feedEvent(in, key(KEY_KEY_CODES_COUNT, true, L'ç'));
    app::feedEvent(in, key(KEY_KEY_C, true, L'c', true));  // ctrl+c is no text
    // The left arrow carried character 0 and adds nothing, so of the four presses only two leave
    // text.
    EXPECT_EQ(in.textThisFrame(), "wç");
    app::feedEvent(in, key(KEY_KEY_W, false));
    EXPECT_FALSE(in.getKey("w"));
    EXPECT_TRUE(in.getKeyUp("w"));
}

TEST(InputBridge, PressesCountWhereTheyHappen) {
    engine::Input in;
    app::feedEvent(in, mouse(EMIE_MOUSE_MOVED, 10, 20));
    app::feedEvent(in, mouse(EMIE_LMOUSE_PRESSED_DOWN, 300, 200));
    EXPECT_TRUE(in.pointerDownThisFrame());
    EXPECT_TRUE(in.pointerHeld());
    // The press brings its own position, which must replace the 10, 20 of the last move.
    EXPECT_EQ(in.pointerPosition(), engine::Vec2(300, 200));
    app::feedEvent(in, mouse(EMIE_MOUSE_WHEEL, 300, 200, -1));
    EXPECT_FLOAT_EQ(in.scrollDelta(), -1);
    app::feedEvent(in, mouse(EMIE_RMOUSE_PRESSED_DOWN, 5, 5));  // only the primary button counts
    EXPECT_EQ(in.pointerPosition(), engine::Vec2(300, 200));
    app::feedEvent(in, mouse(EMIE_LMOUSE_LEFT_UP, 310, 205));
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.pointerUpThisFrame());
    // A release moves the pointer as well, so a drag ends where the button came up.
    EXPECT_EQ(in.pointerPosition(), engine::Vec2(310, 205));
}
