/*
 * Passes enabled changes and named delayed calls from a component to its world, which holds the
 * pending calls. The scheduling methods reach the world through the object without a check, so the
 * behaviour must be attached first; setEnabled() and isActiveAndEnabled() also work on a detached
 * one.
 */
#include "platform/core/behaviour.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace engine {

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (object_) {
        object_->world().noteStructureChanged();
        object_->world().componentEnabledChanged(*this);
    }
    // Comes last, so the hook sees the new flag; it runs for detached components too.
    onEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const {
    const SceneObject* o = objectPtr();
    if (!enabled() || !o || o->isTemplate()) return false;
    // Starts at the object itself and climbs to the root: one inactive or destroy-requested
    // ancestor is enough for false.
    for (const SceneObject* p = o; p; p = p->parent())
        if (!p->activeSelf() || p->destroyRequested()) return false;
    return true;
}

void Behaviour::schedule(const std::string& name, float delaySeconds, std::function<void()> fn) {
    world().schedule(*this, name, delaySeconds, -1.0, std::move(fn));
}

void Behaviour::scheduleRepeating(const std::string& name, float delaySeconds, float intervalSeconds,
                                  std::function<void()> fn) {
    // A zero, negative or NaN interval becomes the -1 that schedule() passes for a single call.
    world().schedule(*this, name, delaySeconds, intervalSeconds > 0 ? intervalSeconds : -1.0, std::move(fn));
}

void Behaviour::cancelScheduled(const std::string& name) { world().cancelScheduled(*this, &name); }
// A null name matches pending calls of every name.
void Behaviour::cancelAllScheduled() { world().cancelScheduled(*this, nullptr); }
bool Behaviour::isScheduled(const std::string& name) const { return world().isScheduled(*this, &name); }
bool Behaviour::isScheduled() const { return world().isScheduled(*this, nullptr); }

}  // namespace engine

namespace engine {

const char* framePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::InputAndHud: return "input and HUD";
        case FramePhase::PlayerVessel: return "player's vessel";
        case FramePhase::Competitors: return "competitors";
        case FramePhase::World: return "world";
        case FramePhase::Default: return "default";
        case FramePhase::Cameras: return "cameras";
        case FramePhase::Screens: return "screens";
    }
    // Reached only by a value outside the cases above.
    return "default";
}

}  // namespace engine
