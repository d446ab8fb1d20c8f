// The boot scene "Iniciando": the title screen shown while the fleet imports.
#pragma once

namespace engine {
class World;
}

/// Builds the boot scene into the current (empty) scene of `world`: a dark river-blue
/// screen, the title image fading in, the version label, and the Iniciando behaviour
/// wired to the shared state (created if missing).
void buildBootScene(engine::World& world);
