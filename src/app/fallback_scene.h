// A stand-in boot scene for builds without the game's content.
#pragma once

namespace engine {
class World;
}

namespace app {

/// The scene every run starts in.
inline constexpr const char* kBootScene = "Iniciando";

/// Registers a minimal "Iniciando": a title on a plain background. Used only
/// when the program is built without the content library.
void registerFallbackScenes(engine::World& world);

}  // namespace app
