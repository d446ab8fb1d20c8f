// Particle effects: spray, wash, smoke.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace engine {

/// Emits particles in a cone along its object's +z while it is enabled,
/// `emitting`, and its object active in the hierarchy; particles already
/// out keep flying until their lifetime ends, unless the object is deactivated.
/// Particles live in world space: once emitted they stay behind a moving object (wakes).
class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    float startSpeed = 5.0f;       ///< world units/s along the cone; negative sends them backward
    float startSize = 1.0f;        ///< world units, particle width
    Color startColor = Color::white();  ///< a = opacity at birth
    float gravityModifier = 0.0f;  ///< multiples of 9.81 units/s² pulling down (world -y)
    float emissionRate = 10.0f;    ///< particles per second, >= 0
    float lifetime = 2.0f;         ///< seconds a particle lives, > 0
    float coneAngle = 25.0f;       ///< degrees, half opening of the emission cone, 0..90
    float sizeGrowth = 0.0f;       ///< fraction of startSize added per second of life
    bool fadeOut = true;           ///< particles fade to transparent as they age
    int maxParticles = 500;        ///< cap on live particles (lowered further by graphics quality)
    bool emitting = true;          ///< emits new particles
    std::shared_ptr<Texture> texture;  ///< nullptr: a soft round dot

    void play() { emitting = true; }
    void stop() { emitting = false; }
};

}  // namespace engine
