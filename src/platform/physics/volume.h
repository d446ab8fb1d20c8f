// Collision volumes: boxes and spheres attached to scene objects.
//
// A volume takes part in collision while it is enabled, its object is active
// in the hierarchy and the object lives in the scene or the persistent zone
// (template objects never collide). Its world pose is the object's
// localToWorld, lossy scale included.
#pragma once

#include "platform/core/math.h"
#include "platform/physics/physics_component.h"

namespace engine {

class Body;

/// Base of box and sphere volumes: trigger flag and local centre.
class Volume : public PhysicsComponent {
public:
    enum class Shape { Box, Sphere };
    PhysicsKind physicsKind() const final { return PhysicsKind::Volume; }
    /// Which subclass this is (BoxVolume or SphereVolume).
    virtual Shape shape() const = 0;
    /// A trigger volume reports contacts and never pushes anything.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool t) {
        trigger_ = t;
        changed();
    }
    /// Centre in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c) {
        center_ = c;
        changed();
    }
    /// Centre in world space.
    Vec3 worldCenter() const;
    /// The Body on this object or the nearest ancestor that has one, or nullptr.
    Body* attachedBody() const;

private:
    bool trigger_ = false;
    Vec3 center_;  ///< local units
};

/// An oriented box; follows the object's rotation and scale.
class BoxVolume : public ComponentOf<BoxVolume, Volume> {
public:
    Shape shape() const override { return Shape::Box; }
    /// Full edge lengths in local units (not half extents).
    Vec3 size() const { return size_; }
    void setSize(const Vec3& s) {
        size_ = s;
        changed();
    }
    /// Edge lengths in world units (size times the lossy scale, made positive).
    Vec3 worldSize() const;

private:
    Vec3 size_ = Vec3::one();  ///< local units, each >= 0
};

/// A sphere; its world radius is the radius times the largest axis of the lossy scale.
class SphereVolume : public ComponentOf<SphereVolume, Volume> {
public:
    Shape shape() const override { return Shape::Sphere; }
    float radius() const { return radius_; }  ///< local units
    void setRadius(float r) {
        radius_ = r;
        changed();
    }
    /// Radius in world units.
    float worldRadius() const;

private:
    float radius_ = 0.5f;  ///< local units, >= 0
};

}  // namespace engine
