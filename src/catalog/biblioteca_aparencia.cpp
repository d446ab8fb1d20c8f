// Dressing a vessel model from a colour list: default look, stored look, preview, and flags.
#include <array>

#include "catalog/biblioteca.h"
#include "catalog/classe_barco.h"
#include "platform/render/light.h"
#include "records/sistema.h"

namespace {

// Must cover the highest entry read below, 22, because the arrays are indexed without further
// checks.
constexpr std::size_t kEntradasCores = 23;
// Lights before this child keep their colour; with four lights or fewer the recolouring loop does
// not run.
constexpr std::size_t kPrimeiraLuzInterna = 4;

/// Entry v of a material list. An index the list lacks (a colour list from a bigger catalog,
/// or a damaged one) falls back to the first entry rather than reading past the end.
engine::MaterialPtr Material(const std::vector<engine::MaterialPtr>& lista, int v) {
    if (lista.empty()) return nullptr;
    if (v < 0 || static_cast<std::size_t>(v) >= lista.size()) return lista.front();
    return lista[static_cast<std::size_t>(v)];
}

// White stands in for a missing material, so an empty paint list still gives plates and lights a
// usable colour.
engine::Color CorDe(const engine::MaterialPtr& m) { return m ? m->color : engine::Color::white(); }

/// The renderer a group child or part shows with: on the object or, failing that, below it.
engine::MeshRenderer* Malha(engine::SceneObject* o) {
    if (!o) return nullptr;
    if (auto* r = o->getComponent<engine::MeshRenderer>()) return r;
    return o->getComponentInChildren<engine::MeshRenderer>(true);
}

/// The material arrays of one look, built before anything is assigned.
struct Visual {
    // The sizes are the slot counts of each renderer's material array. Montar writes by index, so
    // they must exist beforehand.
    std::vector<engine::MaterialPtr> casco = std::vector<engine::MaterialPtr>(7);
    std::vector<engine::MaterialPtr> portas = std::vector<engine::MaterialPtr>(3);
    std::vector<engine::MaterialPtr> pneus = std::vector<engine::MaterialPtr>(2);
    std::vector<engine::MaterialPtr> vidro = std::vector<engine::MaterialPtr>(2);
    engine::MaterialPtr forro;
    engine::MaterialPtr poltrona;
};

// Maps list entries to parts: 0 to 6 hull, 7 to 9 doors, 10 lining, 11 and 12 fenders, 13 and 14
// glazing, 17 seats. Entries 15 and 16 (plates) and 18 to 22 (accessories, lights) are applied
// elsewhere.
Visual Montar(const Biblioteca& b, const std::string& classe, const std::array<int, kEntradasCores>& c) {
    Visual v;
    for (std::size_t i = 0; i < 7; ++i) v.casco[i] = Material(b.Colorações, c[i]);
    // Entry 7 points into a different list depending on the class: a value of 2 is the third glass
    // tint for classes with a glass door and the third paint for the others.
    v.portas[0] = PortaDeVidro(classe) ? Material(b.Vidraças, c[7]) : Material(b.Colorações, c[7]);
    v.portas[1] = Material(b.Colorações, c[8]);
    v.portas[2] = Material(b.Colorações, c[9]);
    v.forro = Material(b.Forro, c[10]);
    v.pneus[0] = Material(b.Colorações, c[11]);
    v.pneus[1] = Material(b.Colorações, c[12]);
    v.vidro[0] = Material(b.Vidraças, c[13]);
    v.vidro[1] = Material(b.Colorações, c[14]);
    v.poltrona = Material(b.Poltronas, c[17]);
    return v;
}

std::array<int, kEntradasCores> Lista(const std::vector<int>& cores) {
    std::array<int, kEntradasCores> c{};  // entries a short list lacks read as 0
    // Entries beyond the 23rd are ignored, so a longer list cannot write past the array.
    for (std::size_t i = 0; i < cores.size() && i < c.size(); ++i) c[i] = cores[i];
    return c;
}

void AplicarCascoVidroForro(ConfBarco& barco, const Visual& v) {
    if (barco.VesselMalha) barco.VesselMalha->setMaterials(v.casco);
    if (barco.Vidro) barco.Vidro->setMaterials(v.vidro);
    if (barco.Forro) barco.Forro->setMaterials({v.forro});
}

void Placas(ConfBarco& barco) {
    if (barco.Bombordo) barco.Bombordo->text = barco.Nomeclatura;
    if (barco.Boreste) barco.Boreste->text = barco.Nomeclatura;
}

void AplicarPortas(ConfBarco& barco, const Visual& v) {
    if (auto* r = Malha(barco.PortaSist.get())) r->setMaterials(v.portas);
}

/// The cover goes to slot 0 of each upholstered seat or hammock; the frame slots stay.
void AplicarAssentos(ConfBarco& barco, const engine::MaterialPtr& capa) {
    if (!barco.Cadeira) return;
    for (const auto& assento : barco.Cadeira->children()) {
        if (!assento->compareTag("Poltrona") && !assento->compareTag("Rede")) continue;
        if (auto* r = Malha(assento.get())) {
            // Works on a copy of the current materials, so slots other than 0 go back unchanged.
            std::vector<engine::MaterialPtr> mats = r->materials;
            // A renderer without materials gets one slot, since the next line writes to the first.
            if (mats.empty()) mats.resize(1);
            mats[0] = capa;
            r->setMaterials(std::move(mats));
        }
    }
}

void AplicarLuzesInternas(ConfBarco& barco, const engine::Color& cor) {
    if (!barco.Iluminação) return;
    for (std::size_t i = kPrimeiraLuzInterna; i < barco.Iluminação->childCount(); ++i)
        if (auto* luz = barco.Iluminação->child(i)->getComponent<engine::Light>()) luz->color = cor;
}

void AplicarDefensas(ConfBarco& barco, const Visual& v) {
    if (!barco.Defensas) return;
    for (std::size_t i = 0; i < barco.Defensas->childCount(); ++i) {
        engine::SceneObject* defensa = barco.Defensas->child(i);
        if (auto* r = Malha(defensa->child(1))) r->setMaterials(v.pneus);
        // Shows the first TotalPneus fenders: with 3, children 0, 1 and 2 appear and the others
        // are hidden. The tyres are painted on hidden ones too, so they are ready when the count
        // rises.
        defensa->setActive(static_cast<int>(i) < barco.TotalPneus);
    }
}

void AplicarAcessorios(ConfBarco& barco, const std::array<int, kEntradasCores>& c) {
    if (!barco.Acessorio) return;
    // Four entries (18..21) switch accessories; a model's further children are left alone.
    for (std::size_t i = 0; i < barco.Acessorio->childCount() && i < 4; ++i)
        barco.Acessorio->child(i)->setActive(c[18 + i] == 1);
}

/// Steps shared by the stored look and the preview.
void Vestir(const Biblioteca& b, ConfBarco& barco, const std::array<int, kEntradasCores>& c, const Visual& v) {
    // Plates take the name here, but their gradient is left to the stored look; a preview
    // therefore does not change it.
    Placas(barco);
    AplicarCascoVidroForro(barco, v);
    AplicarPortas(barco, v);
    AplicarAssentos(barco, v.poltrona);
    AplicarDefensas(barco, v);
    AplicarAcessorios(barco, c);
    AplicarLuzesInternas(barco, CorDe(Material(b.Colorações, c[22])));
}

}  // namespace

engine::MaterialPtr Biblioteca::BandeiraDe(const std::string& registro) const {
    // Stays -1 for a registry not listed below, which ends as no flag. The numbers are positions
    // in Bandeiras, so that list must keep its order.
    int indice = -1;
    if (registro == "Manaus" || registro == "Itacoatiara")
        indice = 0;
    else if (registro == "Macapá")
        indice = 1;
    else if (registro == "Santarém" || registro == "Belém")
        indice = 2;
    else if (registro == "PortoVelho")
        indice = 3;
    if (indice < 0 || static_cast<std::size_t>(indice) >= Bandeiras.size()) return nullptr;
    return Bandeiras[static_cast<std::size_t>(indice)];
}

void Biblioteca::CustomizaçãoPadrão(ConfBarco& Barco) {
    // An empty list becomes 23 zeros, which picks the first entry of every material list.
    const Visual v = Montar(*this, Barco.Classe, Lista({}));
    AplicarCascoVidroForro(Barco, v);
    Placas(Barco);
    AplicarPortas(Barco, v);
    AplicarAssentos(Barco, v.poltrona);
    // Fender and accessory visibility and the plate gradient are not part of this look; they stay
    // as the caller left them.
    AplicarLuzesInternas(Barco, CorDe(Material(Colorações, 0)));
}

void Biblioteca::CarregarCustomização(ConfBarco& Barco) {
    // Written back to the vessel, not just used here, so from now on its colour list is non-empty
    // and counts for the resale value.
    if (Barco.Pinturas.empty()) Barco.Pinturas = Sistema::VetorIntParaString(std::vector<int>(kEntradasCores, 0));
    const auto c = Lista(Sistema::StringParaVetorInt(Barco.Pinturas));
    const Visual v = Montar(*this, Barco.Classe, c);

    Vestir(*this, Barco, c, v);
    // Entry 15 colours the top of the plate lettering and entry 16 the bottom, the same on both
    // sides.
    const engine::Color cima = CorDe(Material(Colorações, c[15]));
    const engine::Color baixo = CorDe(Material(Colorações, c[16]));
    if (Barco.Boreste) Barco.Boreste->setGradient(cima, baixo);
    if (Barco.Bombordo) Barco.Bombordo->setGradient(cima, baixo);
    // Glazing is shown only when a tint other than entry 0 was chosen, even though the import
    // switched it on for an owned vessel.
    if (Barco.Vidro) Barco.Vidro->setEnabled(c[13] > 0);
    // A registry without a flag keeps whatever material the flag already has.
    if (Barco.Bandeira)
        if (engine::MaterialPtr bandeira = BandeiraDe(Barco.Registro)) Barco.Bandeira->setMaterials({bandeira});
}

// Takes the colours from Cor, but the name and fender count still come from the vessel. Since
// Pinturas is not written, calling the overload without a list brings the stored look back.
void Biblioteca::CarregarCustomização(ConfBarco& Barco, const std::vector<int>& Cor) {
    const auto c = Lista(Cor);
    Vestir(*this, Barco, c, Montar(*this, Barco.Classe, c));
}
