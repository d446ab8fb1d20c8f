// The game's three scenes, registered by name.
#pragma once

#include "content/shared_state.h"

namespace engine {
class World;
}

/// Creates the shared state (Sistema and the catalog, filled by `buildCatalog` when
/// given) and registers "Iniciando", "MenudeJogo" and "Background". Start the game
/// with Sistema::Inicializar() (or loadSceneNow("Iniciando") outside a frame).
void registerGameScenes(engine::World& world, const CatalogBuilder& buildCatalog);
/// As above with the authored catalog (data/catalog, vessel models built by code).
void registerGameScenes(engine::World& world);
