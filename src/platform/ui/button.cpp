#include "platform/ui/button.h"

#include "platform/ui/label.h"

namespace engine {

namespace {

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

std::string Button::visibleText() const {
    Label* l = childLabel();
    return l ? l->text : std::string();
}

Color Button::drawColor() const {
    const Color& tint = !interactable ? disabledColor : (isPressed() ? pressedColor : normalColor);
    return multiply(color, tint);
}

void Button::pointerDown(const PointerEvent&) {
    held_ = true;
    over_ = true;
}

void Button::pointerDrag(const PointerEvent& e) { over_ = screenRect().contains(e.position); }

void Button::pointerUp(const PointerEvent&, bool inside) {
    (void)inside;
    held_ = false;
    over_ = false;
}

void Button::pointerClick(const PointerEvent&) {
    if (interactable) onClick.invoke();
}

void Button::pointerCancel() {
    held_ = false;
    over_ = false;
}

void HoldButton::pointerDown(const PointerEvent& e) {
    Button::pointerDown(e);
    onPointerDown.invoke();
}

void HoldButton::pointerUp(const PointerEvent& e, bool inside) {
    bool wasHeld = held_;
    Button::pointerUp(e, inside);
    if (wasHeld) onPointerUp.invoke();
}

void HoldButton::pointerCancel() {
    bool wasHeld = held_;
    Button::pointerCancel();
    // The player never lifted the finger over it, but whoever counts on the
    // release (a throttle held down) must hear that the hold is over.
    if (wasHeld) onPointerUp.invoke();
}

}  // namespace engine
