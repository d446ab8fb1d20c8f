// Push buttons and hold buttons.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/image.h"

namespace engine {

/// A button: an image that tints by state and calls onClick when pressed and released over it.
class Button : public ComponentOf<Button, Image> {
public:
    bool interactable = true;
    Color normalColor = Color::white();                    ///< tint while idle
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);   ///< tint while held with the pointer over it
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f); ///< tint while not interactable
    Event<> onClick;

    WidgetKind kind() const override { return WidgetKind::Button; }
    /// The text of the button's first active child label.
    std::string visibleText() const override;
    Color drawColor() const override;

    /// Held down with the pointer over it (the pressed look).
    bool isPressed() const { return held_ && over_; }
    /// Held down since a pointer down on it, wherever the pointer is now.
    bool isHeld() const { return held_; }

    bool handlesPointer() const override { return true; }
    bool acceptsInput() const override { return interactable; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerClick(const PointerEvent& e) override;
    void pointerCancel() override;

protected:
    FreshFlag held_;
    FreshFlag over_;
};

/// A button that reports the press and the release: held from pointer down until pointer up
/// (wherever the pointer is then), or until the button is hidden.
class HoldButton : public ComponentOf<HoldButton, Button> {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;

    WidgetKind kind() const override { return WidgetKind::HoldButton; }
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel() override;
};

}  // namespace engine
