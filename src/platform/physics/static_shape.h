// Base of the static collision shapes (terrain height fields and meshes).
#pragma once

#include "platform/physics/physics_component.h"

namespace engine {

/// A shape that never moves by itself and never triggers: bodies are pushed out of it.
/// Its pose is its object's localToWorld, lossy scale included.
class StaticShape : public PhysicsComponent {
public:
    PhysicsKind physicsKind() const final { return PhysicsKind::StaticShape; }
    /// Holds usable data (a failed set leaves the shape out of collision).
    virtual bool hasData() const = 0;
};

}  // namespace engine
