// Irrlicht particle emitter and affector driven by an engine ParticleEmitter.
#pragma once

#include <irrlicht.h>

#include <cstdint>

#include "platform/core/math.h"

namespace app {

/// What one emitter emits this frame, in world space.
struct EmissionState {
    engine::Vec3 position;               ///< world units
    engine::Quat rotation;               ///< cone axis = rotation * +z
    float speed = 0;                     ///< units/s
    float size = 1;                      ///< units
    irr::video::SColor color;
    float rate = 0;                      ///< particles/s, 0 stops emission
    float lifetime = 1;                  ///< seconds
    float coneAngle = 25;                ///< degrees, half opening
};

/// Emits in a cone from a world position. The particle node sits at the
/// identity transform, so the world values here are drawn as they are.
class ConeEmitter : public irr::scene::IParticleEmitter {
public:
    explicit ConeEmitter(std::uint64_t seed);
    EmissionState state;

    irr::s32 emitt(irr::u32 now, irr::u32 timeSinceLastCall, irr::scene::SParticle*& outArray) override;

    // The node never calls these; they keep Irrlicht's interface whole.
    void setDirection(const irr::core::vector3df& d) override { direction_ = d; }
    void setMinParticlesPerSecond(irr::u32) override {}
    void setMaxParticlesPerSecond(irr::u32) override {}
    void setMinStartColor(const irr::video::SColor&) override {}
    void setMaxStartColor(const irr::video::SColor&) override {}
    void setMaxStartSize(const irr::core::dimension2df&) override {}
    void setMinStartSize(const irr::core::dimension2df&) override {}
    void setMinLifeTime(irr::u32) override {}
    void setMaxLifeTime(irr::u32) override {}
    void setMaxAngleDegrees(irr::s32) override {}
    const irr::core::vector3df& getDirection() const override { return direction_; }
    irr::u32 getMinParticlesPerSecond() const override { return 0; }
    irr::u32 getMaxParticlesPerSecond() const override { return 0; }
    const irr::video::SColor& getMinStartColor() const override { return state.color; }
    const irr::video::SColor& getMaxStartColor() const override { return state.color; }
    const irr::core::dimension2df& getMaxStartSize() const override { return sizeDim_; }
    const irr::core::dimension2df& getMinStartSize() const override { return sizeDim_; }
    irr::u32 getMinLifeTime() const override { return 0; }
    irr::u32 getMaxLifeTime() const override { return 0; }
    irr::s32 getMaxAngleDegrees() const override { return 0; }
    irr::scene::E_PARTICLE_EMITTER_TYPE getType() const override { return irr::scene::EPET_COUNT; }

private:
    float uniform();
    irr::core::array<irr::scene::SParticle> out_;
    irr::core::vector3df direction_;
    irr::core::dimension2df sizeDim_;
    double pending_ = 0;  ///< fraction of a particle carried to the next frame
    std::uint64_t rng_;
};

/// Gravity, fading and growth of live particles.
class ParticleMotion : public irr::scene::IParticleAffector {
public:
    float gravity = 0;      ///< units/s² downward
    bool fade = true;
    float growth = 0;       ///< fraction of start size per second

    void affect(irr::u32 now, irr::scene::SParticle* particles, irr::u32 count) override;
    irr::scene::E_PARTICLE_AFFECTOR_TYPE getType() const override { return irr::scene::EPAT_NONE; }

private:
    irr::u32 last_ = 0;
    bool started_ = false;
};

}  // namespace app
