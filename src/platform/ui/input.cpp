/*
 * Turns key, pointer, scroll and text reports into state that can be polled and an ordered list of
 * events. Held keys, the pointer position and the button state last across frames, while press and
 * release edges, movement, scroll, text and events gather until endFrame empties them, so a
 * frame's queries belong between its reports and endFrame. update eases the two keyboard axes
 * towards what the held keys ask for and should follow the reports, or getAxis lags a frame
 * behind. Key names outside a fixed list are refused with a warning.
 */
#include "platform/ui/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/utf8.h"

namespace engine {

namespace {

// Lookup is by exact text, so these lower-case spellings are the accepted ones: "a" is known and
// "A" is not.
std::vector<std::string> buildKeyNames() {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
    for (int i = 1; i <= 12; ++i) names.push_back("f" + std::to_string(i));
    for (const char* n : {"space", "return", "escape", "backspace", "tab", "delete", "insert", "home", "end",
                          "page up", "page down", "up", "down", "left", "right", "left shift", "right shift",
                          "left ctrl", "right ctrl", "left alt", "right alt", "-", "=", "[", "]", ";", "'", ",",
                          ".", "/", "\\", "`"})
        names.emplace_back(n);
    return names;
}

// A sorted copy of knownKeys for fast lookup, built on first use so that it does not depend on the
// order in which static objects are initialised.
const std::set<std::string>& keySet() {
    static const std::set<std::string> keys = [] {
        auto v = Input::knownKeys();
        return std::set<std::string>(v.begin(), v.end());
    }();
    return keys;
}

}  // namespace

const std::vector<std::string>& Input::knownKeys() {
    static const std::vector<std::string> names = buildKeyNames();
    return names;
}

bool Input::isKnownKey(const std::string& name) { return keySet().count(name) != 0; }

void Input::warnOnce(const std::string& what) const {
    // insert tells whether the text is new, so a query repeated every frame logs once. Each
    // distinct message counts separately: the same bad name can be reported once by a query and
    // once by the feed.
    if (warned_.insert(what).second) log::warning("input: " + what);
}

// --- frame -------------------------------------------------------------------

void Input::advance(Axis& axis, float target, float dt) {
    // Pressing the opposite way starts from rest at once, as players expect of
    // digital axes: no slow swing back through the centre.
    if (target != 0 && axis.value != 0 && (target > 0) != (axis.value > 0)) axis.value = 0;
    // min and max stop the step at the target. At a speed of 3 and a dt of 0.1, a value of 0.8
    // heading for 1 lands on 1, not 1.1; a value of 0.6 with target -1 was first reset to 0 and
    // ends this call at -0.3.
    float step = kAxisSpeed * dt;
    if (axis.value < target)
        axis.value = std::min(target, axis.value + step);
    else if (axis.value > target)
        axis.value = std::max(target, axis.value - step);
}

void Input::update(float unscaledDeltaTime) {
    // A negative time would push an axis away from its target and an infinite one would jump it
    // there at once; both count as 0, as does NaN, and the axis then takes no step.
    float dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
    advance(horizontal_, rawKeyAxis("left", "a", "right", "d"), dt);
    advance(vertical_, rawKeyAxis("down", "s", "up", "w"), dt);
}

// Held keys, the held button, the pointer position and the axis values are left alone, so a key
// kept down still reads as held next frame without a new report.
void Input::endFrame() {
    downThisFrame_.clear();
    upThisFrame_.clear();
    pointerDelta_ = {};
    pointerDown_ = false;
    pointerUp_ = false;
    scroll_ = 0;
    text_.clear();
    events_.clear();
}

// --- queries -----------------------------------------------------------------

bool Input::getKey(const std::string& name) const {
    if (!isKnownKey(name)) {
        warnOnce("unknown key name \"" + name + "\"");
        return false;
    }
    return held_.count(name) != 0;
}

bool Input::getKeyDown(const std::string& name) const {
    if (!isKnownKey(name)) {
        warnOnce("unknown key name \"" + name + "\"");
        return false;
    }
    // Edges are stored apart from held_, so a key pressed and released within one frame is still
    // seen by getKeyDown and getKeyUp although getKey says false.
    return downThisFrame_.count(name) != 0;
}

bool Input::getKeyUp(const std::string& name) const {
    if (!isKnownKey(name)) {
        warnOnce("unknown key name \"" + name + "\"");
        return false;
    }
    return upThisFrame_.count(name) != 0;
}

// Two keys for the same direction count once and opposite directions cancel: "right" with "d"
// gives 1, "left" with "d" gives 0.
float Input::rawKeyAxis(const char* negA, const char* negB, const char* posA, const char* posB) const {
    float v = 0;
    if (held_.count(posA) || held_.count(posB)) v += 1;
    if (held_.count(negA) || held_.count(negB)) v -= 1;
    return v;
}

float Input::getAxis(const std::string& name) const {
    if (name == "Horizontal") return horizontal_.value;
    if (name == "Vertical") return vertical_.value;
    // The other axes have no smoothing, and an unknown name gets its warning there.
    return getAxisRaw(name);
}

float Input::getAxisRaw(const std::string& name) const {
    if (name == "Horizontal") return rawKeyAxis("left", "a", "right", "d");
    if (name == "Vertical") return rawKeyAxis("down", "s", "up", "w");
    if (name == "Mouse X") return pointerDelta_.x * kPointerAxisScale;
    // The sign is flipped so that a move towards smaller y reads as positive.
    if (name == "Mouse Y") return -pointerDelta_.y * kPointerAxisScale;
    if (name == "Mouse ScrollWheel") return scroll_;
    warnOnce("unknown axis \"" + name + "\"");
    return 0;
}

// --- feed --------------------------------------------------------------------

bool Input::keyDown(const std::string& name) {
    if (!isKnownKey(name)) {
        warnOnce("ignored unknown key \"" + name + "\"");
        return false;
    }
    InputEvent e;
    e.key = name;
    e.position = pointer_;
    // insert succeeds only for a key not yet held. A second report without a release between
    // becomes KeyRepeat and does not set the press edge again.
    if (held_.insert(name).second) {
        downThisFrame_.insert(name);
        e.type = InputEvent::Type::KeyDown;
    } else {
        e.type = InputEvent::Type::KeyRepeat;
    }
    events_.push_back(std::move(e));
    return true;
}

bool Input::keyUp(const std::string& name) {
    if (!isKnownKey(name)) {
        warnOnce("ignored unknown key \"" + name + "\"");
        return false;
    }
    // A release without a recorded press leaves no edge and no event; the result is still true
    // because it only says that the name is known.
    if (held_.erase(name) == 0) return true;
    upThisFrame_.insert(name);
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = name;
    e.position = pointer_;
    events_.push_back(std::move(e));
    return true;
}

void Input::pointerMove(float x, float y) {
    // A NaN or infinite coordinate would spoil the movement summed for the whole frame.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    Vec2 p{x, y};
    // pointerKnown_ is tested too, so that a first report equal to the initial position still
    // counts as the first report.
    if (pointerKnown_ && p == pointer_) return;
    // The first report only says where the pointer is: it is not a movement
    // from (0, 0), which would jerk a camera that follows "Mouse X".
    if (pointerKnown_) pointerDelta_ = pointerDelta_ + (p - pointer_);
    pointerKnown_ = true;
    pointer_ = p;
    InputEvent e;
    e.type = InputEvent::Type::PointerMove;
    e.position = p;
    events_.push_back(std::move(e));
}

void Input::pointerButton(bool down) {
    if (down == pointerHeld_) return;  // a repeated report changes nothing
    pointerHeld_ = down;
    if (down)
        pointerDown_ = true;
    else
        pointerUp_ = true;
    InputEvent e;
    e.type = down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
    e.position = pointer_;
    events_.push_back(std::move(e));
}

void Input::scroll(float dy) {
    if (!std::isfinite(dy) || dy == 0) return;
    // Several reports in one frame add up here, while each event keeps its own amount.
    scroll_ += dy;
    InputEvent e;
    e.type = InputEvent::Type::Scroll;
    e.scroll = dy;
    e.position = pointer_;
    events_.push_back(std::move(e));
}

void Input::text(const std::string& utf8) {
    std::string clean = utf8::sanitize(utf8);
    if (clean.empty()) return;
    // The append must come before clean is moved into the event below.
    text_ += clean;
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(clean);
    e.position = pointer_;
    events_.push_back(std::move(e));
}

void Input::releaseAll() {
    // keyUp erases from held_, so the loop walks a copy. Using the ordinary feed calls gives
    // forced releases the same edges and events as real ones, and pointerButton does nothing if
    // the button was not held.
    std::set<std::string> held = held_;
    for (const auto& k : held) keyUp(k);
    pointerButton(false);
}

}  // namespace engine
