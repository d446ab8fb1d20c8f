// Input state: keys by name, smoothed axes, the pointer, scroll and typed text.
//
// The window bridge and the automation runner feed events between frames
// (keyDown, pointerMove, ...). The world's frame then reads them: update()
// advances the smoothed axes, widgets consume the ordered event list, hooks
// query the state, and endFrame() clears everything that lasts one frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// One fed event, kept in arrival order so widgets see presses, moves and typing as they happened.
struct InputEvent {
    enum class Type { KeyDown, KeyRepeat, KeyUp, PointerMove, PointerDown, PointerUp, Scroll, Text };
    Type type = Type::KeyDown;
    std::string key;   ///< key name (KeyDown, KeyRepeat, KeyUp)
    std::string text;  ///< UTF-8 (Text)
    Vec2 position;     ///< pointer position after the event, screen pixels (pointer events)
    float scroll = 0;  ///< wheel notches, positive away from the user (Scroll)
};

/// Keyboard and pointer state of the current frame.
///
/// Key names are lower case: letters "a".."z", digits "0".."9", "space", "return", "escape",
/// "backspace", "tab", "delete", "insert", "home", "end", "page up", "page down", "up", "down",
/// "left", "right", "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
/// "right alt", "f1".."f12", and the punctuation keys "-", "=", "[", "]", ";", "'", ",", ".",
/// "/", "\\", "`".
/// Axes: "Horizontal" (left/right arrows, a/d) and "Vertical" (down/up arrows, s/w), each
/// -1..1, moving toward the pressed direction at 3 units/s, back to 0 at 3 units/s when
/// released, and snapping to 0 first when the opposite direction is pressed. "Mouse X" and
/// "Mouse Y" are this frame's pointer movement in pixels × 0.1 (y up positive);
/// "Mouse ScrollWheel" is this frame's scroll.
class Input {
public:
    /// Start of a frame, before widgets: advances smoothed axes by the real frame time (seconds).
    void update(float unscaledDeltaTime);
    /// End of a frame: clears the "this frame" flags (down/up/movement/text/events).
    void endFrame();

    // --- queries ----------------------------------------------------------
    /// The key is held now. An unknown name reads false (and is logged once).
    bool getKey(const std::string& name) const;
    /// The key went down this frame.
    bool getKeyDown(const std::string& name) const;
    /// The key went up this frame.
    bool getKeyUp(const std::string& name) const;
    /// Smoothed axis value; an unknown axis reads 0 (and is logged once).
    float getAxis(const std::string& name) const;
    /// Unsmoothed axis: -1, 0 or 1 for the key axes; the same as getAxis for the pointer axes.
    float getAxisRaw(const std::string& name) const;
    /// Every key held now, by name.
    const std::set<std::string>& heldKeys() const { return held_; }

    /// Pointer position in screen pixels, origin top-left, y down.
    Vec2 pointerPosition() const { return pointer_; }
    /// Pointer movement this frame in pixels (y down).
    Vec2 pointerDelta() const { return pointerDelta_; }
    /// The primary pointer button is held now.
    bool pointerHeld() const { return pointerHeld_; }
    /// The primary pointer button went down this frame.
    bool pointerDownThisFrame() const { return pointerDown_; }
    /// The primary pointer button went up this frame.
    bool pointerUpThisFrame() const { return pointerUp_; }
    /// Scroll this frame, wheel notches, positive away from the user.
    float scrollDelta() const { return scroll_; }
    /// UTF-8 text typed this frame (control characters removed).
    const std::string& textThisFrame() const { return text_; }
    /// Every event fed since the last endFrame(), in order.
    const std::vector<InputEvent>& events() const { return events_; }

    // --- feed (window bridge, automation) ---------------------------------
    /// A key went down; a second down while held counts as a repeat (text editing only).
    /// Returns false, ignoring it, for an unknown name.
    bool keyDown(const std::string& name);
    /// A key went up; false for an unknown name. Up without a down is ignored.
    bool keyUp(const std::string& name);
    /// The pointer moved to (x, y) screen pixels.
    void pointerMove(float x, float y);
    /// The primary button went down (true) or up (false) at the current position.
    void pointerButton(bool down);
    /// The wheel turned by `dy` notches, positive away from the user.
    void scroll(float dy);
    /// Text typed (UTF-8); invalid bytes and control characters are dropped.
    void text(const std::string& utf8);
    /// Releases every key and the pointer button (focus loss of the window).
    void releaseAll();

    /// True for a name this class knows.
    static bool isKnownKey(const std::string& name);
    /// Every known key name.
    static const std::vector<std::string>& knownKeys();

    static constexpr float kAxisSpeed = 3.0f;        ///< units per second toward the target
    static constexpr float kPointerAxisScale = 0.1f; ///< "Mouse X/Y" per pixel

private:
    struct Axis {
        float value = 0;  ///< -1..1
    };
    float rawKeyAxis(const char* negA, const char* negB, const char* posA, const char* posB) const;
    static void advance(Axis& axis, float target, float dt);
    void warnOnce(const std::string& what) const;

    std::set<std::string> held_;
    std::set<std::string> downThisFrame_;
    std::set<std::string> upThisFrame_;
    Axis horizontal_, vertical_;
    Vec2 pointer_;
    Vec2 pointerDelta_;
    bool pointerKnown_ = false;  ///< a position has been reported
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    float scroll_ = 0;
    std::string text_;
    std::vector<InputEvent> events_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
