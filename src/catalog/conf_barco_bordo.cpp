// What the settings set on a vessel, and the people seated on it.
#include <string>

#include "catalog/camera_de_barco.h"
#include "catalog/conf_barco.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/light.h"
#include "records/sistema.h"

namespace {

// Looks on the object itself before its children, so a light on the root wins over one nested
// deeper. Null in gives null out, which lets callers pass an unset reference.
engine::Light* LuzDe(engine::SceneObject* o) {
    if (!o) return nullptr;
    if (auto* l = o->getComponent<engine::Light>()) return l;
    return o->getComponentInChildren<engine::Light>(true);
}

/// A figure made on a seat, then moved under `grupo` with its world pose kept.
engine::SceneObject* Sentar(engine::SceneObject& assento, const engine::SceneObject& figura, engine::SceneObject* grupo,
                            const std::string& nome, const std::vector<engine::MaterialPtr>& materiais) {
    // The figure starts as a child of the seat, and zeroing its local pose puts it exactly at the
    // seat's position and rotation. This has to come before the move to `grupo`, because
    // afterwards the local pose would be relative to the group. With a null `grupo` the figure
    // stays under the seat.
    engine::SceneObject* f = assento.world().instantiate(figura, &assento);
    f->setLocalRotation(engine::Quat::identity());
    f->setLocalPosition(engine::Vec3::zero());
    if (grupo) f->setParent(grupo, true);
    f->setName(nome);
    if (auto* malha = f->getComponentInChildren<engine::MeshRenderer>(true)) malha->setMaterials(materiais);
    return f;
}

}  // namespace

// Reads the settings afresh on each call and pushes them to the cameras and lights. Every part is
// optional: a vessel without cameras, spotlight or lighting group skips that step.
void ConfBarco::ConfigurarAcessorios() {
    const Configuracoes config = Sistema::CarregarConfiguracoes();

    // The count check also protects the index below: childCount() - 1 on an empty group would wrap
    // around.
    if (Cameras && Cameras->childCount() > 0) {
        float meioZ = Comprimento * 0.5f;  // a model without a box volume: half its length
        if (auto* caixa = object().getComponent<engine::BoxVolume>()) meioZ = caixa->size().z * 0.5f;
        // Only the last camera is moved, to half the hull's depth along z. A box 24 deep puts it
        // at z = 12, whatever Comprimento says.
        Cameras->child(Cameras->childCount() - 1)->setLocalPosition({0.1f, 0.0f, meioZ});
    }

    if (auto* luz = LuzDe(Holofote.get())) {
        // The setting widens the spotlight from a floor of 100: LuzJogd 20 gives 20 x 15 + 100 =
        // 400.
        luz->range = static_cast<float>(config.LuzJogd) * 15.0f + 100.0f;
        luz->intensity = config.Holofote;
    }

    if (Cameras)
        for (const auto& rig : Cameras->children())
            if (auto* cam = rig->getComponent<CameraDeBarco>())
                cam->ConfCamera(config.Renderização, config.Sensibilidade, Comprimento * 0.2f);

    if (Iluminação)
        for (std::size_t i = 0; i < Iluminação->childCount(); ++i) {
            if (i == 2 || i == 3) continue;  // navigation lights keep their authored range and intensity
            if (auto* luz = Iluminação->child(i)->getComponent<engine::Light>()) {
                luz->range = static_cast<float>(config.LuzJogd);
                luz->intensity = 2.0f;
            }
        }
}

// The commander takes child 0 of Cadeira, the same seat CarregarPassageiro uses for Nmb 0. Returns
// null when there are no seats.
engine::SceneObject* ConfBarco::CarregarComandante(const engine::SceneObject& figuraSentada,
                                                   const std::vector<engine::MaterialPtr>& PassageirosBase,
                                                   engine::SceneObject* Passag) {
    engine::SceneObject* assento = Cadeira ? Cadeira->child(0) : nullptr;
    if (!assento) return nullptr;
    return Sentar(*assento, figuraSentada, Passag, "Comandante", PassageirosBase);
}

engine::SceneObject* ConfBarco::CarregarPassageiro(int Nmb, const std::vector<engine::MaterialPtr>& Mat,
                                                   const engine::SceneObject& figuraSentada,
                                                   const engine::SceneObject& figuraRede, engine::SceneObject* Passag) {
    // A negative number must be refused before the cast to size_t, which would turn it into a huge
    // index.
    if (!Cadeira || Nmb < 0) return nullptr;
    engine::SceneObject* assento = Cadeira->child(static_cast<std::size_t>(Nmb));
    if (!assento) return nullptr;
    // The seat's tag, not the caller, decides which of the two figures is used.
    const engine::SceneObject& figura = assento->compareTag("Rede") ? figuraRede : figuraSentada;
    return Sentar(*assento, figura, Passag, "Passageiro " + std::to_string(Nmb), Mat);
}
