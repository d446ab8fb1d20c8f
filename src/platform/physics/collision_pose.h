// How a world matrix becomes the rigid pose and scale of a collision shape.
// Shared by the volumes (world sizes) and the collision world, so both agree.
#pragma once

#include <cmath>

#include "platform/core/math.h"

namespace engine {

/// Rigid frame (orthonormal axes) and the per-axis scale of a world matrix.
struct CollisionPose {
    Vec3 axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};  ///< unit, orthogonal
    Vec3 scale = Vec3::one();                             ///< lengths of the matrix columns, >= 0
};

/// Splits `m` into axes and scale. Skew (a rotated child under a non-uniformly
/// scaled parent) is removed by orthogonalising; a mirror turns into a rotation,
/// which is the same for boxes and spheres since they are symmetric.
inline CollisionPose collisionPose(const Mat4& m) {
    CollisionPose p;
    Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
    p.scale = {c0.length(), c1.length(), c2.length()};
    Vec3 x = c0.normalized();
    if (x.lengthSquared() < 0.5f) x = {1, 0, 0};
    Vec3 y = (c1 - x * dot(c1, x)).normalized();
    if (y.lengthSquared() < 0.5f) {
        // Degenerate second axis: any unit vector orthogonal to x.
        Vec3 helper = std::fabs(x.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
        y = (helper - x * dot(helper, x)).normalized();
    }
    p.axisX = x;
    p.axisY = y;
    p.axisZ = cross(x, y);
    return p;
}

/// Smallest extent given to a shape, so a zero size never reaches the collision code.
constexpr float kMinimumExtent = 1e-4f;  ///< world units

}  // namespace engine
