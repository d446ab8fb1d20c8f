/*
 * Turns pointer positions, fractions and plain numbers into one value within two limits. A press
 * or drag becomes a fraction of the rectangle, then a number between the limits, and ends in set,
 * which clamps, rounds and notifies. Changing a limit or the whole-number mode sends the current
 * value through set again.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::clampAndRound(float v) const {
    // The limits may be given in either order, so they are sorted before clamping.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = clampf(v, lo, hi);
    if (whole_) {
        // Halves go to the even integer (the default rounding mode); rounding
        // must not carry the value out of the range.
        v = std::nearbyint(v);
        // With a high limit of 3.5, the value 3.5 rounds to 4 and is brought back to 3.
        if (v > hi) v = std::floor(hi);
        if (v < lo) v = std::ceil(lo);
    }
    return v;
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    float nv = clampAndRound(v);
    // Comparing after clamping means a drag beyond the end raises no further events.
    if (nv == value_) return;
    value_ = nv;
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    if (std::isnan(v) || v == min_) return;
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v) || v == max_) return;
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    if (whole == whole_) return;
    whole_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as the start.
    if (max_ == min_) return 0;
    // Reversed limits work too: from 10 to 0, the value 2.5 gives 0.75.
    return clampf((value_ - min_) / (max_ - min_), 0, 1);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(lerpf(min_, max_, clampf(t, 0, 1)));
}

void Slider::setFromPointer(const Vec2& p) {
    Rect r = screenRect();
    float t = 0;
    // Screen y grows downward, so BottomToTop measures from yMax. A rectangle without extent along
    // the axis gives 0, the minimum end.
    switch (direction) {
        case Direction::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
        case Direction::RightToLeft: t = r.width > 0 ? (r.xMax() - p.x) / r.width : 0; break;
        case Direction::BottomToTop: t = r.height > 0 ? (r.yMax() - p.y) / r.height : 0; break;
        case Direction::TopToBottom: t = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
    }
    setNormalizedValue(t);
}

void Slider::pointerDown(const PointerEvent& e) {
    if (!interactable) return;
    dragging_ = true;
    setFromPointer(e.position);
}

void Slider::pointerDrag(const PointerEvent& e) {
    // The interactable flag can drop mid-drag (a lever locked by another); the
    // value then stays where it was.
    if (!dragging_ || !interactable) return;
    setFromPointer(e.position);
}

void Slider::pointerUp(const PointerEvent&, bool) { dragging_ = false; }

}  // namespace engine
