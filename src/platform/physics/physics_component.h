// Common base of the components the collision world reads (volumes, bodies, static shapes).
#pragma once

#include "platform/core/component.h"

namespace engine {

class PhysicsSystem;

/// What a physics component is, so the per-step scan needs one cast per component.
enum class PhysicsKind { Volume, Body, StaticShape };

/// A component the physics system mirrors into its collision world.
class PhysicsComponent : public Component {
public:
    PhysicsComponent() = default;
    /// A copy is a new component: it has no collision object yet.
    PhysicsComponent(const PhysicsComponent& o) : Component(o) {}
    virtual PhysicsKind physicsKind() const = 0;

protected:
    /// Shape data or flags changed: the collision world takes them at its next sync.
    void changed();

private:
    friend class PhysicsSystem;
    void* proxy_ = nullptr;  ///< the collision system's record for this component, or nullptr
    bool queued_ = false;    ///< waiting for the next sync
};

}  // namespace engine
