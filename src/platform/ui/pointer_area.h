// Pointer areas: raw pointer down, drag and up with positions.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/image.h"

namespace engine {

/// An image that reports pointer down, drag and up with screen positions (steering wheel).
class PointerArea : public ComponentOf<PointerArea, Image> {
public:
    bool interactable = true;
    Event<Vec2> onDown;  ///< screen pixels, y down
    Event<Vec2> onDrag;  ///< every pointer move while held
    Event<Vec2> onUp;    ///< at the release position (also when cancelled: the last position)

    WidgetKind kind() const override { return WidgetKind::PointerArea; }
    bool isHeld() const { return held_; }

    bool handlesPointer() const override { return true; }
    bool handlesDrag() const override { return true; }
    bool acceptsInput() const override { return interactable; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel() override;

private:
    FreshFlag held_;
    Vec2 last_;
};

}  // namespace engine
