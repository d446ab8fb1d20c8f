// Scrolling viewports for lists longer than their window.
#pragma once

#include "platform/ui/image.h"

namespace engine {

/// A viewport over its children: they are moved up by contentOffset and clipped to the view.
/// Dragging (also a drag that starts on a button inside) and the wheel scroll it.
class ScrollView : public ComponentOf<ScrollView, Image> {
public:
    ScrollView() { color = Color::clear(); }

    Vec2 contentOffset{0, 0};       ///< reference pixels the content is moved up/left, >= 0
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;   ///< reference pixels per wheel notch

    /// The largest offset that still shows content: children's extent beyond the view.
    Vec2 maxOffset() const;
    /// Sets the offset, limited to 0..maxOffset().
    void setContentOffset(const Vec2& offset);

    WidgetKind kind() const override { return WidgetKind::ScrollView; }
    bool handlesPointer() const override { return true; }
    bool handlesDrag() const override { return true; }
    bool handlesScroll() const override { return true; }
    void pointerDrag(const PointerEvent& e) override;
    void scrolled(float notches) override;
};

}  // namespace engine
