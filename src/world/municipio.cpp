/*
 * Resolves stage names to template indices, runs a municipality's spawners and answers fixed
 * lookups by layer and vessel class. Both stage methods go through IndexMunicipio, so a bad stage
 * ends at index 0 with a warning instead of stopping the voyage. CarregarEmbarcaveisMuncipio walks
 * the children of Geradores in the order set by GeradorReferencia, lets those on layers 7, 8 and 9
 * place their items, then moves the children to terreno.Edificios.
 */
#include "world/municipio.h"

#include <cstddef>

#include "platform/core/log.h"
#include "records/sistema.h"
#include "world/geradores.h"
#include "world/pontao.h"
#include "world/portos.h"
#include "world/terreno.h"

int Municipio::IndexMunicipio(const std::string& Nome) {
    if (Nome == "Manaus" || Nome == "Careiro da Várzea") return 0;
    if (Nome == "Itacoatiara") return 1;
    if (Nome == "Urucurituba") return 2;
    if (Nome == "Parintins") return 3;
    // A stage name with no template of its own loads the capital's: the voyage still runs.
    engine::log::warning("Municipio: \"" + Nome + "\" não tem modelo; usa Manaus");
    return 0;
}

int Municipio::EstagioIncial(int Sentido) const {
    if (Estagios.empty()) {
        engine::log::warning("Municipio " + object().name() + ": lista de estágios vazia; usa Manaus");
        return 0;
    }
    // With stages Parintins, Urucurituba, Manaus, Sentido -1 starts from Manaus, template 0, and
    // another value from Parintins, template 3.
    return IndexMunicipio(Sentido == -1 ? Estagios.back() : Estagios.front());
}

int Municipio::EstagioInterm(int Estagio) const {
    if (Estagio < 0 || static_cast<std::size_t>(Estagio) >= Estagios.size()) {
        engine::log::warning("Municipio " + object().name() + ": estágio " + std::to_string(Estagio) +
                             " fora da lista; usa Manaus");
        return 0;
    }
    return IndexMunicipio(Estagios[static_cast<std::size_t>(Estagio)]);
}

int Municipio::GeradorReferencia(int Sentido, int Index) const {
    const int total = Geradores ? static_cast<int>(Geradores->childCount()) : 0;
    // With 5 children, outbound Index 0 maps to child 4 and Index 4 to child 0. Index is not
    // range-checked, and without Geradores total is 0, so outbound results are then negative for
    // an Index of 0 or more.
    return Sentido == -1 ? total - 1 - Index : Index;
}

void Municipio::CarregarEmbarcaveisMuncipio(const Sistema& sistema, Terreno& terreno) {
    if (!Geradores) return;
    std::vector<engine::SceneObject*> recolhidos;
    // Spawners add nothing under Geradores (their items are detached), so the count holds.
    for (int Index = 0; Index < static_cast<int>(Geradores->childCount()); ++Index) {
        engine::SceneObject* filho = Geradores->child(static_cast<std::size_t>(GeradorReferencia(sistema.Sentido, Index)));
        if (!filho) continue;
        // Children on other layers are collected too, since they are handed over without spawning
        // anything.
        recolhidos.push_back(filho);
        const int layer = filho->layer();
        if (layer == 7) {
            // The leading :: is needed because the member Geradores hides the class of the same
            // name here.
            if (auto* g = filho->getComponent<::Geradores>()) g->Instanciar(terreno, sistema.Sentido);
            else engine::log::warning("Municipio: " + filho->name() + " na camada 7 sem Geradores");
        } else if (layer == 8) {
            if (auto* p = filho->getComponent<Pontao>()) p->Instanciar(terreno, sistema.Sentido);
            else engine::log::warning("Municipio: " + filho->name() + " na camada 8 sem Pontao");
        } else if (layer == 9) {
            if (auto* p = filho->getComponent<Portos>()) p->Instanciar(terreno, sistema.Sentido);
            else engine::log::warning("Municipio: " + filho->name() + " na camada 9 sem Portos");
        }
    }
    if (!terreno.Edificios) {
        // Left in place they go with the municipality copy; the voyage runs without them.
        engine::log::warning("Municipio " + object().name() + ": Terreno sem Edificios; geradores ficam no município");
        return;
    }
    // Reparenting waits for the loop to end, since taking a child out earlier would change
    // childCount and the indices still to be visited.
    for (engine::SceneObject* o : recolhidos) o->setParent(terreno.Edificios.get(), true);
}

int Municipio::MaximoEmbarcaveisFlutuante(int Layer) {
    switch (Layer) {
    case 11: return 2;
    case 12: return 12;
    case 13: return 12;
    case 15: return 50;
    default: return 0;
    }
}

int Municipio::IndexEmbarcaveisInstaciar(int Layer) {
    switch (Layer) {
    case 11: return 1;
    case 12: return 0;
    case 13: return 4;
    case 14: return 6;
    case 15: return 5;
    case 16: return 7;
    default: return 0;
    }
}

engine::Vec3 Municipio::PosiçãoInicialPolo(const std::string& Mun, const std::string& Cls) {
    struct Inicio {
        const char* classe;
        engine::Vec3 pos;  // x, heading, z
    };
    static const Inicio manaus[] = {
        {"LAN", {-3042.7f, -90, -90.5f}}, {"AJT", {-3042.7f, -90, -95}},    {"EXP", {-3045.3f, 90, -90.5f}},
        {"PSC", {-2792, 90, -90}},        {"NAV", {-3072, 180, -128.2f}},   {"CLS", {-3072, 180, -128.2f}},
        {"BAR", {-3063, 180, -128.2f}},   {"FRY", {-3107, 0, -135.9f}},     {"RBC", {-2714, 0, -88.8f}},
        {"BOI", {-2436.8f, 180, 753.8f}}, {"TNQ", {-2436, 180, 57}},
    };
    // Matching is exact and case-sensitive; NAV and CLS share one start. The middle component is
    // an angle, so the result must not be used as a plain position.
    if (Mun == "Manaus")
        for (const Inicio& i : manaus)
            if (Cls == i.classe) return i.pos;
    engine::log::warning("Municipio: sem posição inicial para \"" + Cls + "\" em \"" + Mun + "\"; parte de (0, 0, 0)");
    return engine::Vec3::zero();
}
