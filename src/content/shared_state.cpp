#include "content/shared_state.h"

#include "catalog/biblioteca.h"
#include "platform/core/world.h"
#include "records/sistema.h"

namespace {

template <class T>
T* persistentComponent(const engine::World& world) {
    for (auto& root : world.roots(engine::Zone::Persistent))
        if (T* t = root->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace

SharedState findSharedState(const engine::World& world) {
    return SharedState{persistentComponent<Sistema>(world), persistentComponent<Biblioteca>(world)};
}

SharedState ensureSharedState(engine::World& world, const CatalogBuilder& buildCatalog) {
    SharedState s = findSharedState(world);
    // Persistent objects outlive scene changes, so a second boot (erase-all, saved
    // options) finds them here and keeps the very same instances.
    if (!s.sistema) s.sistema = world.createPersistent("Sistema")->addComponent<Sistema>();
    if (!s.biblioteca) {
        s.biblioteca = world.createPersistent("Biblioteca")->addComponent<Biblioteca>();
        if (buildCatalog) buildCatalog(world, *s.biblioteca);
    }
    return s;
}
