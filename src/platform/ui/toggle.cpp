/*
 * Flips a two-state widget on click; the new state is stored before listeners run, so they can
 * read it.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/label.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    onValueChanged.invoke(on_);
}

std::string Toggle::visibleText() const {
    Label* l = childLabel();
    return l ? l->text : std::string();
}

void Toggle::pointerClick(const PointerEvent&) {
    if (interactable) setIsOn(!on_);
}

}  // namespace engine
