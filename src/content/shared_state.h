// The objects that live for the whole run: the shared Sistema and the catalog.
#pragma once

#include <functional>

namespace engine {
class World;
}
class Sistema;
class Biblioteca;

/// Fills the catalog's templates and lists (vessel, engine and reverser models, paints).
using CatalogBuilder = std::function<void(engine::World&, Biblioteca&)>;

/// The run's shared state. Both objects are persistent: every scene sees the same ones.
struct SharedState {
    Sistema* sistema = nullptr;        ///< on the persistent object "Sistema"
    Biblioteca* biblioteca = nullptr;  ///< on the persistent object "Biblioteca"
};

/// The shared state of `world`, created on first use (the catalog filled once by
/// `buildCatalog` when given) and returned as it is afterwards.
SharedState ensureSharedState(engine::World& world, const CatalogBuilder& buildCatalog = {});
/// The shared state when it exists, else both pointers null.
SharedState findSharedState(const engine::World& world);
