// The moving side of collision: a body marks its object's volumes (and those
// of its descendants that have no body of their own) as belonging to one
// moving thing. There are no dynamics: game code moves the object, the
// physics step only pushes it out of static shapes and reports trigger
// contacts.
#pragma once

#include "platform/physics/physics_component.h"

namespace engine {

/// A moving body: mass for the game's own motion model. A disabled body counts as absent.
class Body : public ComponentOf<Body, PhysicsComponent> {
public:
    PhysicsKind physicsKind() const final { return PhysicsKind::Body; }
    float mass() const { return mass_; }  ///< kg
    void setMass(float kg) { mass_ = kg; }

private:
    float mass_ = 1.0f;  ///< kg, >= 0
};

}  // namespace engine
