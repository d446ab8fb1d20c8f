#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

Vec2 ScrollView::maxOffset() const {
    if (!objectPtr()) return {};
    const UiSystem& ui = object().world().ui();
    Rect view = screenRect();
    float scale = scaleFactor();
    if (scale <= 0) return {};
    // Children are laid out already moved by the offset; undo it to find how
    // far the content reaches past the view's bottom-right edges.
    float right = view.xMax(), bottom = view.yMax();
    for (auto& ch : object().children()) {
        if (!ch->activeSelf()) continue;
        Rect r = ui.rectOf(*ch);
        right = std::max(right, r.xMax() + contentOffset.x * scale);
        bottom = std::max(bottom, r.yMax() + contentOffset.y * scale);
    }
    return {horizontal ? (right - view.xMax()) / scale : 0, vertical ? (bottom - view.yMax()) / scale : 0};
}

void ScrollView::setContentOffset(const Vec2& offset) {
    Vec2 m = maxOffset();
    contentOffset = {clampf(offset.x, 0, m.x), clampf(offset.y, 0, m.y)};
}

void ScrollView::pointerDrag(const PointerEvent& e) {
    float scale = scaleFactor();
    if (scale <= 0) return;
    // Content follows the finger: dragging up shows what lies further down.
    setContentOffset({contentOffset.x - e.delta.x / scale, contentOffset.y - e.delta.y / scale});
}

void ScrollView::scrolled(float notches) {
    // A wheel turned away from the user scrolls toward the top.
    float step = notches * scrollSensitivity;
    if (vertical)
        setContentOffset({contentOffset.x, contentOffset.y - step});
    else
        setContentOffset({contentOffset.x - step, contentOffset.y});
}

}  // namespace engine
