/*
 * Thin lookups into the Terreno passed in, with no state kept between calls. A null Terreno is
 * accepted throughout and gives nullptr or an empty list, so callers test the result instead.
 */
#include "voyage/cena_viagem.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "voyage/reboque.h"
#include "world/terreno.h"

namespace cena_viagem {

namespace {
constexpr int kFiguraSentada = 2;  ///< index in Terreno::Embarcavel
constexpr int kFiguraRede = 3;
}  // namespace

const engine::SceneObject* FiguraSentada(const Terreno* terreno) {
    return terreno ? terreno->TemplateEmbarcavel(kFiguraSentada) : nullptr;
}

const engine::SceneObject* FiguraRede(const Terreno* terreno) {
    return terreno ? terreno->TemplateEmbarcavel(kFiguraRede) : nullptr;
}

std::vector<engine::MaterialPtr> MateriaisComandante(const Terreno* terreno) {
    // The list is returned by value, so a caller that edits it leaves terreno's own list
    // unchanged.
    return terreno ? terreno->PassageirosBase : std::vector<engine::MaterialPtr>{};
}

std::vector<engine::MaterialPtr> MateriaisConteiner(const Terreno* terreno) {
    return terreno ? terreno->ConteinerMats : std::vector<engine::MaterialPtr>{};
}

engine::MaterialPtr MaterialPassageiro(Terreno* terreno, int indice) {
    return terreno ? terreno->Passageiro(indice) : nullptr;
}

Reboque* BalsaDaLista(Terreno* terreno, int indice) {
    // With three barges, 0 to 2 pass, while -1 and 3 return before the list is read.
    if (!terreno || indice < 0 || static_cast<std::size_t>(indice) >= terreno->BalsasReboque.size()) return nullptr;
    const auto& balsa = terreno->BalsasReboque[static_cast<std::size_t>(indice)];
    // A slot within range can still be empty, so it is tested before the component lookup.
    return balsa ? balsa->getComponent<Reboque>() : nullptr;
}

}  // namespace cena_viagem
