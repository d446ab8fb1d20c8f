/*
 * Places copies of a template in a spawner's local frame, then releases them into the world. A
 * copy starts as the spawner's child so that its local pose is measured from the spawner, and is
 * detached once posed. Materials are edited in a separate list and handed back to the renderer at
 * the end. Tags are drawn separately by the caller and passed in.
 */
#include "world/item_embarcavel.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace {

// The object's own renderer wins over a child's. The result is null when neither exists, so
// callers test it before touching materials.
engine::MeshRenderer* malhaDe(engine::SceneObject& o) {
    if (auto* m = o.getComponent<engine::MeshRenderer>()) return m;
    return o.getComponentInChildren<engine::MeshRenderer>(true);
}

engine::SceneObject* copiarSob(engine::SceneObject& gerador, const engine::SceneObject& modelo, const std::string& tag,
                               int layer, const engine::Vec3& posição) {
    engine::SceneObject* o = gerador.world().instantiate(modelo, &gerador);
    o->setTag(tag);
    o->setLayer(layer);
    o->setLocalPosition(posição);
    return o;
}

}  // namespace

engine::SceneObject* ColocarEmbarcavel(engine::SceneObject& gerador, const engine::SceneObject& modelo,
                                       const ItemEmbarcavel& item) {
    engine::SceneObject* o = gerador.world().instantiate(modelo, &gerador);
    engine::MeshRenderer* malha = malhaDe(*o);
    std::vector<engine::MaterialPtr> materiais;
    // Without a renderer the list stays empty; vestir still runs and can change the object, but
    // its materials are dropped.
    if (malha) materiais = malha->materials;
    o->setTag(item.tag);
    o->setLayer(item.layer);
    o->setLocalPosition(item.posição);
    o->setLocalEulerAngles(item.rotação);
    if (item.vestir) item.vestir(materiais, *o);
    // Comes after vestir so that slots it added are marked too: a passenger list grown to three
    // gets the mark in all three. An empty list stays empty.
    if (item.desembarque)
        for (auto& m : materiais) m = item.desembarque;
    if (item.antesDeSoltar) item.antesDeSoltar();
    // The pose must be set before this point, since without a parent the same numbers would be
    // read as world coordinates.
    o->setParent(nullptr, true);
    if (malha) malha->setMaterials(std::move(materiais));
    return o;
}

engine::SceneObject* ColocarEmbarcavelSuperior(engine::SceneObject& gerador, const engine::SceneObject& modelo,
                                               const std::string& tag, int layer, const engine::Vec3& posição,
                                               const engine::MaterialPtr& desembarque) {
    // The stacked copy is parented to the spawner, not to the item below, so its height is
    // measured from the spawner and the two move independently once detached.
    engine::SceneObject* o = copiarSob(gerador, modelo, tag, layer, posição);
    o->setParent(nullptr, true);
    if (desembarque)
        if (engine::MeshRenderer* malha = malhaDe(*o)) {
            auto materiais = malha->materials;
            // Guarantees a slot 0 to write the mark into; the other slots keep the template's
            // look.
            if (materiais.empty()) materiais.resize(1);
            materiais[0] = desembarque;
            malha->setMaterials(std::move(materiais));
        }
    return o;
}

std::string SortearTag(const std::vector<std::string>& tags, const engine::SceneObject& gerador) {
    if (tags.empty()) return "Untagged";
    // The result is used as an index unchecked, so the upper bound must be exclusive: three tags
    // need 0, 1 or 2.
    const int i = gerador.world().random().range(0, static_cast<int>(tags.size()));
    const std::string& tag = tags[static_cast<std::size_t>(i)];
    if (tag.empty()) {
        // No competitor may seek an item by an empty name: it waits for the player only.
        engine::log::warning("Gerador " + gerador.name() + ": etiqueta vazia na posição " + std::to_string(i));
        return "Untagged";
    }
    return tag;
}
