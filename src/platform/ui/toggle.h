// On/off toggles.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/widget.h"

namespace engine {

/// An on/off switch.
class Toggle : public ComponentOf<Toggle, Widget> {
public:
    // Gates pointer input only: setIsOn still changes the state and notifies while this is false.
    bool interactable = true;
    Color backgroundColor = Color::white();
    Color checkColor = Color(0.18f, 0.62f, 0.86f, 1);
    Event<bool> onValueChanged;  ///< only when the state really changes

    bool isOn() const { return on_; }
    void setIsOn(bool on);
    // Leaves onValueChanged silent even when the state differs, so code can sync the switch
    // without running its listeners.
    void setIsOnWithoutNotify(bool on) { on_ = on; }

    WidgetKind kind() const override { return WidgetKind::Toggle; }
    std::string visibleText() const override;
    bool handlesPointer() const override { return true; }
    bool acceptsInput() const override { return interactable; }
    void pointerClick(const PointerEvent& e) override;

private:
    bool on_ = false;
};

}  // namespace engine
