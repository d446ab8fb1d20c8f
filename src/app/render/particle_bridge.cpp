/*
 * Turns an EmissionState into Irrlicht particles, then pulls them down, fades and resizes them.
 * emitt() reads the state on each call and spawns into a buffer it reuses; affect() works in place
 * on the particles it is handed. Times are milliseconds, so velocities are stored in units per
 * millisecond.
 */
#include "app/render/particle_bridge.h"

#include <algorithm>
#include <cmath>

#include "app/render/irr_convert.h"

namespace app {

using namespace irr;

// The low bit keeps the generator's state nonzero: xorshift started at zero returns zero forever.
ConeEmitter::ConeEmitter(std::uint64_t seed) : rng_(seed | 1) {}

float ConeEmitter::uniform() {
    // xorshift: the look of spray needs no better randomness, and the game's
    // own generator must not be drawn from by drawing.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
}

s32 ConeEmitter::emitt(u32 now, u32 timeSinceLastCall, scene::SParticle*& outArray) {
    out_.set_used(0);
    outArray = nullptr;
    if (state.rate <= 0 || state.lifetime <= 0) {
        pending_ = 0;
        return 0;
    }
    // A long stall (window dragged, loading) must not release a burst.
    const double dt = std::min<u32>(timeSinceLastCall, 100) / 1000.0;
    // At 30 particles/s and 16 ms calls this adds 0.48: two calls emit nothing, the third reaches
    // 1.44, emits one and carries 0.44.
    pending_ += state.rate * dt;
    const int count = static_cast<int>(std::min(pending_, 2000.0));
    pending_ -= count;
    if (count <= 0) return 0;
    sizeDim_ = core::dimension2df(state.size, state.size);
    const float cosMax = std::cos(std::clamp(state.coneAngle, 0.0f, 90.0f) * engine::kDeg2Rad);
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap of the cone.
        const float cz = 1 - uniform() * (1 - cosMax);
        const float sz = std::sqrt(std::max(0.0f, 1 - cz * cz));
        const float phi = uniform() * 2 * engine::kPi;
        const engine::Vec3 local{sz * std::cos(phi), sz * std::sin(phi), cz};
        const engine::Vec3 dir = state.rotation * local;
        scene::SParticle p;
        p.pos = toIrr(state.position);
        p.vector = toIrr(dir * (state.speed / 1000.0f));  // Irrlicht moves particles per millisecond
        p.startVector = p.vector;
        p.startTime = now;
        p.endTime = now + static_cast<u32>(state.lifetime * 1000.0f);
        p.color = state.color;
        p.startColor = state.color;
        p.size = sizeDim_;
        p.startSize = sizeDim_;
        out_.push_back(p);
    }
    // Points into out_, so it holds only until the next call refills the buffer.
    outArray = out_.pointer();
    return static_cast<s32>(out_.size());
}

void ParticleMotion::affect(u32 now, scene::SParticle* particles, u32 count) {
    const float dtMs = started_ ? static_cast<float>(now - last_) : 0.0f;
    last_ = now;
    started_ = true;
    // Gravity 9.81 over 16 ms gives 0.000157 units/ms, which is 0.157 units/s.
    const float dv = gravity * dtMs / 1.0e6f;  // units/ms gained per ms of fall
    for (u32 i = 0; i < count; ++i) {
        scene::SParticle& p = particles[i];
        p.vector.Y -= dv;
        const float life = static_cast<float>(p.endTime - p.startTime);
        const float age = static_cast<float>(now - p.startTime);
        const float t = life > 0 ? std::clamp(age / life, 0.0f, 1.0f) : 1.0f;
        // Scaled from the start alpha, since scaling the current one would compound the fade at
        // every call.
        if (fade) p.color.setAlpha(static_cast<u32>(p.startColor.getAlpha() * (1.0f - t)));
        if (growth != 0) {
            // Negative growth shrinks: -0.5 reaches zero after 2 s and is held there.
            const float k = std::max(0.0f, 1.0f + growth * age / 1000.0f);
            p.size = p.startSize * k;
        }
    }
}

}  // namespace app
