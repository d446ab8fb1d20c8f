// Base of every on-screen widget component.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace engine {

class Label;

/// Interaction state that a copy does not inherit: a widget instantiated from a live one
/// starts released, closed and unfocused, whatever its original was doing.
class FreshFlag {
public:
    FreshFlag() = default;
    FreshFlag(bool v) : v_(v) {}
    FreshFlag(const FreshFlag&) {}
    FreshFlag& operator=(const FreshFlag&) = delete;
    FreshFlag& operator=(bool v) {
        v_ = v;
        return *this;
    }
    operator bool() const { return v_; }

private:
    bool v_ = false;
};

/// What a widget is, for the renderer's drawing switch.
enum class WidgetKind { Label, Image, Panel, Button, HoldButton, PointerArea, Slider, Dropdown, InputField, Toggle, ScrollView };

/// A pointer event as a widget receives it.
struct PointerEvent {
    Vec2 position;       ///< screen pixels, origin top-left, y down
    Vec2 pressPosition;  ///< where the button went down
    Vec2 delta;          ///< movement since the previous event of this press, pixels
};

/// A widget: a component drawn in its object's rectangle and, when it is a raycast target,
/// hit by the pointer. Pointer events go to the topmost hit widget, or the nearest ancestor
/// widget that handles them (a click on a button's label reaches the button).
class Widget : public Component {
public:
    bool raycastTarget = true;  ///< takes part in pointer hit tests (and blocks what lies behind)

    virtual WidgetKind kind() const = 0;
    /// The text this widget shows (for automation and tests); empty when it shows none.
    virtual std::string visibleText() const { return {}; }

    /// Enabled, on an object active in the hierarchy, outside templates, not being destroyed.
    bool isReachable() const;
    /// This widget's rectangle in screen pixels (computed now).
    Rect screenRect() const;
    /// Screen pixels per reference pixel for this widget.
    float scaleFactor() const;

    // --- routing, called by UiSystem ----------------------------------
    /// Takes pointer down/up/click when hit (or when a child is hit).
    virtual bool handlesPointer() const { return false; }
    /// Takes drags of a press that started on it or on a child.
    virtual bool handlesDrag() const { return false; }
    /// Takes wheel scroll when under the pointer.
    virtual bool handlesScroll() const { return false; }
    /// Accepts input now; a hit on a non-interactable widget is swallowed.
    virtual bool acceptsInput() const { return true; }
    virtual void pointerDown(const PointerEvent& e) { (void)e; }
    virtual void pointerDrag(const PointerEvent& e) { (void)e; }
    /// `inside`: the pointer is still over the widget (a click follows when true).
    virtual void pointerUp(const PointerEvent& e, bool inside) { (void)e; (void)inside; }
    virtual void pointerClick(const PointerEvent& e) { (void)e; }
    /// The press was taken away (object hidden, drag handed to a scroll view): drop pressed state.
    virtual void pointerCancel() {}
    virtual void scrolled(float notches) { (void)notches; }

protected:
    /// The first enabled Label on this object or its active descendants (depth first), or nullptr.
    Label* childLabel() const;
};

}  // namespace engine
