#include "voyage/volante.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr float kZonaMorta = 20;  ///< pixels around the centre where dragging does not turn the wheel

/// The engine's approximate float equality: equal within a millionth of the larger.
bool Aproximado(float a, float b) {
    const float escala = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * escala, 1.1e-44f);
}

}  // namespace

float Volante::PointerAngle(const engine::Vec2& p) const {
    // Screen pixels run y down; the angle is measured from screen up.
    const float vx = p.x - centerPoint.x;
    const float vy = centerPoint.y - p.y;
    const float comprimento = std::sqrt(vx * vx + vy * vy);
    if (comprimento < 1e-15f) return 0;
    float cosseno = vy / comprimento;
    if (cosseno > 1) cosseno = 1;
    if (cosseno < -1) cosseno = -1;
    return std::acos(cosseno) * 57.29578f;
}

void Volante::TomarCentro() {
    if (!rect) return;
    centerPoint = world().ui().rectOf(*rect).center();
}

void Volante::PointerDown(engine::Vec2 p) {
    // The window may have been resized since the wheel was made; the centre is the
    // one on screen now.
    TomarCentro();
    wheelBeingHeld = true;
    wheelPrevAngle = PointerAngle(p);
}

void Volante::Drag(engine::Vec2 p) {
    const float a = PointerAngle(p);
    if ((p - centerPoint).length() > kZonaMorta) {
        // The angle is unsigned: on the left half a clockwise turn makes it smaller.
        const float d = a - wheelPrevAngle;
        if (p.x > centerPoint.x)
            wheelAngle += d;
        else
            wheelAngle -= d;
    }
    wheelAngle = engine::clampf(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = a;
}

void Volante::PointerUp(engine::Vec2 p) {
    Drag(p);
    wheelBeingHeld = false;
}

void Volante::start() {
    rect = &object();
    TomarCentro();
    if (auto* area = object().getComponent<engine::PointerArea>()) {
        area->onDown.add(this, &Volante::PointerDown);
        area->onDrag.add(this, &Volante::Drag);
        area->onUp.add(this, &Volante::PointerUp);
    }
}

void Volante::update() {
    if (!wheelBeingHeld && !Aproximado(wheelAngle, 0)) {
        const float passo = wheelReleasedSpeed * world().time().deltaTime;
        if (std::fabs(passo) > std::fabs(wheelAngle))
            wheelAngle = 0;
        else
            wheelAngle -= wheelAngle > 0 ? passo : -passo;
    }
    object().setLocalEulerAngles({0, 0, -wheelAngle});
}
