// The on-screen steering wheel of the voyage controls.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class SceneObject;
}

/// The steering wheel widget: turned by dragging the pointer around its centre, back to 0
/// when let go. Sits on an object with an engine::PointerArea, whose events it listens to.
class Volante : public engine::BehaviourOf<Volante> {
public:
    engine::Vec2 centerPoint;          ///< centre of the wheel, screen pixels (y down); taken at creation
    bool wheelBeingHeld = false;       ///< the pointer is down on the wheel
    float wheelPrevAngle = 0;          ///< degrees, pointer angle at the previous pointer event
    float wheelAngle = 0;              ///< degrees, −maximumSteeringAngle … +; positive = clockwise = to starboard
    float maximumSteeringAngle = 300;  ///< degrees, editor-set
    float wheelReleasedSpeed = 250;    ///< degrees per second back to 0 once let go, editor-set

    /// Unsigned angle in degrees (0 … 180) between screen up and `p` − centerPoint; pixels, y down.
    float PointerAngle(const engine::Vec2& p) const;

    /// Pointer down on the wheel at screen point `p`.
    void PointerDown(engine::Vec2 p);
    /// Pointer moved to `p` while held; inside 20 px of the centre it does not turn the wheel.
    void Drag(engine::Vec2 p);
    /// Pointer released at `p`: a last drag there, then let go.
    void PointerUp(engine::Vec2 p);

    /// Takes the widget's centre and listens to the pointer area on the same object.
    void start() override;
    /// A released wheel goes back toward 0; the picture turns with the angle.
    void update() override;

private:
    /// centerPoint := the centre of the widget's rectangle on screen now.
    void TomarCentro();

    engine::Ref<engine::SceneObject> rect;  ///< the widget's own rectangle node
};
