// Particle effects of a vessel: the water-effects template and the exhaust smoke.
#pragma once

#include <string>

namespace engine {
class World;
class SceneObject;
class ParticleEmitter;
}  // namespace engine

/// A template root with ten emitter children in the order the water rules use:
/// 0, 1 bow spray (starboard, port), 2–5 side spray, 6–8 stern wash, 9 wake.
/// Sizes follow the hull (length and beam in metres).
engine::SceneObject* criarTemplateAguas(engine::World& world, const std::string& nome, float comprimento,
                                        float largura);

/// Dresses an emitter as diesel exhaust (grey, rising); `forte` for big funnels.
void configurarFumaça(engine::ParticleEmitter& e, bool forte);
