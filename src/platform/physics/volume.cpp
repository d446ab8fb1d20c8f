/*
 * Derives a volume's world-space values from its object's current transform at each call and looks
 * up the Body it belongs to; nothing is cached here.
 */
#include "platform/physics/volume.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/body.h"
#include "platform/physics/collision_pose.h"

namespace engine {

Vec3 Volume::worldCenter() const { return object().transformPoint(center_); }

// A disabled Body is passed over and the climb goes on, so the closest enabled one wins.
Body* Volume::attachedBody() const {
    for (SceneObject* o = objectPtr(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Body*>(c.get()); b && b->enabled()) return b;
    return nullptr;
}

Vec3 BoxVolume::worldSize() const {
    Vec3 s = collisionPose(object().localToWorld()).scale;
    return {std::fabs(size().x) * s.x, std::fabs(size().y) * s.y, std::fabs(size().z) * s.z};
}

float SphereVolume::worldRadius() const {
    Vec3 s = collisionPose(object().localToWorld()).scale;
    return std::fabs(radius()) * std::max({s.x, s.y, s.z});
}

}  // namespace engine
