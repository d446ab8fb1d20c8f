// The player object template the preparation screen instantiates for each voyage.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class Sistema;

/// Template "Player": the Player behaviour with its collision box and body, the engine's
/// and the horn's sound sources, the shared Sistema, the voyage HUD template and the
/// minimap rig. The vessel's own model is put under it by the Player at its set-up.
engine::SceneObject* ConstruirObjetoPlayer(engine::World& world, Sistema* sistema);
