/*
 * Answers what a kind of cargo is called, weighs and costs, and shows or hides the item models of
 * one group. The class-level methods all look the layer up in one constant table and fall back to
 * an empty name or 0 when it has no row. The group methods work from Quantidade, which the caller
 * must have updated before calling them, and treat the object's children as items in boarding
 * order.
 */
#include "catalog/embarcaveis.h"

#include <algorithm>

#include "catalog/truncar.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace {

/// One row of the kinds table.
struct Tipo {
    int camada;
    const char* singular;
    const char* plural;
    int peso;         ///< kg
    int reducao;      ///< kg less per unit of reverser ratio
    float base;       ///< coins
    float porMetro;   ///< coins per metre
    int frete;        ///< coins per item chartered
};

// The frete column equals the fare at distance 100, so it has to change along with base and
// porMetro: for passengers 100 x 0.07 + 10 = 17.
constexpr Tipo kTipos[] = {
    {11, "PASSAGEIRO", "Passageiros", 70, 10, 10.0f, 0.07f, 17},
    {12, "MERCADORIA", "Mercadorias", 35, 5, 20.0f, 0.06f, 26},
    {13, "PEIXE", "Pescados", 45, 6, 15.0f, 0.05f, 20},
    {14, "CARRETA", "Carretas", 750, 107, 75.0f, 0.2f, 95},
    {15, "ANIMAL", "Animais", 150, 21, 30.0f, 0.09f, 39},
    {16, "GALÃO", "Galões", 30, 4, 12.0f, 0.08f, 20},
    {17, "VEÍCULO", "Veículos", 300, 28, 50.0f, 0.1f, 60},
};

const Tipo* TipoDe(int camada) {
    for (const auto& t : kTipos)
        if (t.camada == camada) return &t;
    return nullptr;
}

// Must stay equal to the truck row of kTipos, since the colour draw compares layers directly.
constexpr int kCamadaCarreta = 14;

}  // namespace

std::string Embarcaveis::NomeEmbarcando(int Layer) {
    const Tipo* t = TipoDe(Layer);
    return t ? t->singular : "";
}

std::string Embarcaveis::NomeEmbarcavel(int Layer) {
    const Tipo* t = TipoDe(Layer);
    return t ? t->plural : "";
}

int Embarcaveis::PesoEmbarcaveis(int Layer, int Redutor) {
    const Tipo* t = TipoDe(Layer);
    // A truck with ratio 2 counts as 750 - 2 x 107 = 536 kg.
    return t ? t->peso - Redutor * t->reducao : 0;
}

int Embarcaveis::TaxaFrete(int Layer) {
    const Tipo* t = TipoDe(Layer);
    return t ? t->frete : 0;
}

int Embarcaveis::Passagem(int Layer, float Dist) {
    const Tipo* t = TipoDe(Layer);
    // A passenger over 250 metres pays 250 x 0.07 + 10 = 27.5, truncated to 27.
    return t ? Truncar(Dist * t->porMetro + t->base) : 0;
}

int Embarcaveis::PassEmbarcaveis(float Dist) const { return Passagem(LayerEmbarcavel, Dist); }

void Embarcaveis::CarregarEmbarcavel(const std::vector<engine::MaterialPtr>& ConteinerMats) {
    if (Quantidade < 1) return;
    engine::Random& sorte = world().random();
    // Capped by the number of children, so a load larger than the models on deck shows them all
    // and stops there.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(Quantidade), object().childCount());
    for (std::size_t i = 0; i < n; ++i) {
        engine::SceneObject* item = object().child(i);
        item->setActive(true);
        if (LayerEmbarcavel != kCamadaCarreta || ConteinerMats.empty()) continue;
        // Every truck draws its own container colour.
        const int k = sorte.range(0, static_cast<int>(ConteinerMats.size()));
        if (auto* malha = item->getComponentInChildren<engine::MeshRenderer>(true)) {
            // Works on a copy of the list so that only slot 0 changes and the other materials are
            // kept. A mesh with no materials gets one slot first, otherwise mats[0] would be out
            // of range.
            std::vector<engine::MaterialPtr> mats = malha->materials;
            if (mats.empty()) mats.resize(1);
            mats[0] = ConteinerMats[static_cast<std::size_t>(k)];
            malha->setMaterials(std::move(mats));
        }
    }
}

void Embarcaveis::CarregarEmbarcavel(bool Def) {
    // Quantidade already holds the new count. Going from 4 to 5 shows child 4, and going back from
    // 5 to 4 hides child 4 again.
    const int indice = Def ? Quantidade - 1 : Quantidade;
    if (indice < 0) return;
    if (engine::SceneObject* item = object().child(static_cast<std::size_t>(indice))) item->setActive(Def);
}
