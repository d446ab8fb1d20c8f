/*
 * Switches the lights by terreno's hour each frame and, at night only, turns Bolas and the
 * decoration by angles scaled with deltaTime.
 */
#include "world/natal.h"

#include "platform/core/world.h"
#include "world/terreno.h"

void Natal::update() {
    if (!terreno) return;
    const bool noite = terreno->Hora < 6 || terreno->Hora > 18;
    for (auto* luz : {&a, &b, &c, &d})
        if (*luz) (*luz)->setActive(noite);
    if (!noite) return;
    const float dt = world().time().deltaTime;
    if (Bolas) Bolas->rotate(engine::Vec3{0, -2 * velocity * dt, 0});
    object().rotate(engine::Vec3{0, velocity * dt, 0});
}
