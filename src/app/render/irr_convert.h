// Conversions between engine values and Irrlicht's.
#pragma once

#include <irrlicht.h>

#include <algorithm>
#include <cstring>

#include "platform/core/math.h"

namespace app {

/// Both frames are left-handed with y up, and both matrices store columns of
/// basis vectors with the translation in elements 12..14, so the numbers carry over as they are.
inline irr::core::matrix4 toIrr(const engine::Mat4& m) {
    irr::core::matrix4 out(irr::core::matrix4::EM4CONST_NOTHING);
    std::memcpy(out.pointer(), m.m, sizeof m.m);
    return out;
}

inline irr::core::vector3df toIrr(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

inline irr::u32 toByte(float v) { return static_cast<irr::u32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline irr::video::SColor toIrrColor(const engine::Color& c) {
    return irr::video::SColor(toByte(c.a), toByte(c.r), toByte(c.g), toByte(c.b));
}

/// Floating colour scaled by `k` (light intensity); alpha kept.
inline irr::video::SColorf toIrrColorf(const engine::Color& c, float k = 1.0f) {
    return irr::video::SColorf(c.r * k, c.g * k, c.b * k, c.a);
}

}  // namespace app
