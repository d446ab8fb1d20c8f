/*
 * Turns a press into onDown, onDrag and onUp events; held_ drops moves and releases that arrive
 * without a press.
 */
#include "platform/ui/pointer_area.h"

namespace engine {

void PointerArea::pointerDown(const PointerEvent& e) {
    held_ = true;
    last_ = e.position;
    onDown.invoke(e.position);
}

void PointerArea::pointerDrag(const PointerEvent& e) {
    if (!held_) return;
    last_ = e.position;
    onDrag.invoke(e.position);
}

void PointerArea::pointerUp(const PointerEvent& e, bool inside) {
    (void)inside;
    if (!held_) return;
    held_ = false;
    last_ = e.position;
    onUp.invoke(e.position);
}

void PointerArea::pointerCancel() {
    if (!held_) return;
    held_ = false;
    // A cancel carries no position, so the last reported one is used.
    onUp.invoke(last_);
}

}  // namespace engine
