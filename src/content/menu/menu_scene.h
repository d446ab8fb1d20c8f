// The main menu scene "MenudeJogo".
#pragma once

namespace engine {
class World;
}

/// Builds the main menu scene into the current (empty) scene of `world`: the river and
/// sky behind the showcase, the menu camera, the status line, windows 0 to 8 and the
/// MenuJogo behaviour wired to the shared state (created if missing).
void buildMenuScene(engine::World& world);
