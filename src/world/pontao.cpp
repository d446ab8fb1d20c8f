/*
 * Gives a fuel pontoon a trigger volume derived from its solid box, then places Quantidade drums
 * in a straight row.
 */
#include "world/pontao.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/volume.h"
#include "world/item_embarcavel.h"
#include "world/terreno.h"

void Pontao::Instanciar(Terreno& terreno, int Sentido) {
    if (auto* solido = object().getComponent<engine::BoxVolume>()) {
        auto* gatilho = object().addComponent<engine::BoxVolume>();
        gatilho->setCenter(solido->center());
        // A box 10 units wide gets a trigger 11 wide, reaching 0.5 past each side, so a vessel
        // stopped by the solid can still overlap it.
        gatilho->setSize(solido->size() * 1.1f);
        gatilho->setTrigger(true);
    } else {
        engine::log::warning("Pontao " + object().name() + ": sem caixa; não oferece abastecimento");
    }
    if (Barcos.empty()) Barcos = {"Untagged"};
    engine::SceneObject* modelo = terreno.TemplateEmbarcavel(7);
    // The trigger is already in place, so a missing drum template costs only the drums.
    if (!modelo) return;
    const engine::MaterialPtr MatD = Sentido == -1 ? terreno.MaterialDesembarque(16) : nullptr;
    for (int i = 0; i < Quantidade; ++i) {
        ItemEmbarcavel item;
        item.tag = SortearTag(Barcos, object());
        item.layer = 16;
        item.posição = PosicReferenciaG + PassoReferenciaG * static_cast<float>(i);
        item.desembarque = MatD;
        ColocarEmbarcavel(object(), *modelo, item);
    }
}
