/*
 * Places a port's passengers and merchandise in two straight rows. The public Instanciar calls the
 * private overload for each kind whose quantity is at least 1; that overload fills an
 * ItemEmbarcavel per position and passes it to ColocarEmbarcavel. Merchandise items carry a
 * callback that places a second item above them through ObjetoSuperior.
 */
#include "world/portos.h"

#include "platform/core/scene_object.h"
#include "world/item_embarcavel.h"
#include "world/municipio.h"
#include "world/terreno.h"

void Portos::Instanciar(Terreno& terreno, int Sentido) {
    if (MaxPassageiros >= 1) Instanciar(terreno, 11, MaxPassageiros, Sentido);
    if (MaxMercadorias >= 1) Instanciar(terreno, 12, MaxMercadorias, Sentido);
}

void Portos::Instanciar(Terreno& terreno, int LayerEmb, int Quantidade, int Sentido) {
    engine::SceneObject* modelo = terreno.TemplateEmbarcavel(Municipio::IndexEmbarcaveisInstaciar(LayerEmb));
    if (!modelo) return;
    const engine::MaterialPtr MatD = Sentido == -1 ? terreno.MaterialDesembarque(LayerEmb) : nullptr;
    if (BarcosC.empty()) BarcosC = {"Untagged"};
    if (BarcosP.empty()) BarcosP = {"Untagged"};
    for (int i = 0; i < Quantidade; ++i) {
        const float fi = static_cast<float>(i);
        ItemEmbarcavel item;
        item.layer = LayerEmb;
        item.desembarque = MatD;
        if (LayerEmb == 12) {
            item.tag = SortearTag(BarcosC, object());
            item.posição = PosicReferenciaC + PassoReferenciaC * fi;
            // i and the modelo pointer are captured by value, as i changes on the next pass; the
            // port itself is held by pointer.
            item.antesDeSoltar = [this, i, modelo, Sentido, MatD, LayerEmb] {
                ObjetoSuperior(i, *modelo, Sentido, MatD, LayerEmb);
            };
        } else {
            item.tag = SortearTag(BarcosP, object());
            item.posição = PosicReferenciaP + PassoReferenciaP * fi;
            item.vestir = [&terreno](std::vector<engine::MaterialPtr>& m, engine::SceneObject&) {
                // Slots 1 and 2 are written below, so the list must hold three entries; an
                // existing slot 0 keeps its material.
                if (m.size() < 3) m.resize(3);
                m[1] = terreno.Passageiro(1);
                m[2] = terreno.Passageiro(2);
            };
        }
        ColocarEmbarcavel(object(), *modelo, item);
    }
}

void Portos::ObjetoSuperior(int i, engine::SceneObject& Instance, int Sentido, const engine::MaterialPtr& MatD,
                            int LayerEmb) {
    // Same row position as item i, raised by 0.157: with a step of (2, 0, 0), item 3 lies 6 along
    // x from the first.
    const engine::Vec3 pos = PosicReferenciaC + PassoReferenciaC * static_cast<float>(i) + engine::Vec3{0, 0.157f, 0};
    ColocarEmbarcavelSuperior(object(), Instance, SortearTag(BarcosC, object()), LayerEmb, pos,
                              Sentido == -1 ? MatD : nullptr);
}
