/*
 * Turns the authored catalog data into live templates, materials and parallel arrays inside the
 * shared catalog. Engines, reversers, materials and the older-code rows are filled first and
 * cannot fail; the vessels come last, because they depend on a supplied builder that may return
 * null. Each list is emptied or reassigned before it is filled, so a second call replaces the
 * entries instead of appending to them.
 */
#include "catalog/montar_biblioteca.h"

#include "platform/audio/clip_synthesizer.h"

namespace {

// Keeps the order of the data, so an index into the authored list is also valid in the result.
std::vector<engine::MaterialPtr> Materiais(const std::vector<DadosMaterial>& lista) {
    std::vector<engine::MaterialPtr> out;
    out.reserve(lista.size());
    for (const auto& m : lista) out.push_back(CriarMaterial(m));
    return out;
}

/// Flag colours when no flag painter is supplied (headless tools): the state's main colour.
engine::Color CorDoEstado(std::size_t indice) {
    // The index is the flag's position in the data, so reordering the flags there changes these
    // colours. Any index past 2 takes the last one.
    switch (indice) {
        case 0: return engine::Color::rgb8(0, 122, 61);    // Amazonas: green
        case 1: return engine::Color::rgb8(0, 102, 179);   // Amapá: blue
        case 2: return engine::Color::rgb8(200, 16, 46);   // Pará: red
        default: return engine::Color::rgb8(0, 84, 166);   // Rondônia: blue
    }
}

}  // namespace

engine::MaterialPtr CriarMaterial(const DadosMaterial& dados) {
    auto m = std::make_shared<engine::Material>(dados.Nome, dados.Cor);
    m->smoothness = dados.Brilho;
    // Only an alpha below 1 switches to blending; opaque materials keep the default mode.
    if (dados.Cor.a < 1.0f) m->blendMode = engine::BlendMode::Transparent;
    return m;
}

bool MontarBiblioteca(Biblioteca& b, engine::World& world, const CatalogoDados& dados, const ConstrutorBarco& construir,
                      const ConstrutorBandeira& bandeira, std::string* erro) {
    b.Embarcações.clear();
    // Creates VagasFrete empty references, so each charter slot can be addressed by index before
    // any vessel is chartered.
    b.Fretados.assign(static_cast<std::size_t>(dados.VagasFrete), engine::Ref<ConfBarco>());
    b.Motores.clear();
    b.Reversores.clear();

    for (const auto& m : dados.Motores) {
        // The component lives on a template object made by the world; the catalog list only holds
        // a reference to it.
        engine::SceneObject* t = world.createTemplate("Motor " + m.Marca);
        auto* c = t->addComponent<ConfMotor>();
        c->Marca = m.Marca;
        c->Potencia = m.Potencia;
        c->PesoBruto = m.PesoBruto;
        c->Rotação = m.Rotação;
        // Outboards whine, inboard diesels drone.
        c->Ronco = m.Ronco == "popa" ? engine::ClipSynthesizer::outboardWhine() : engine::ClipSynthesizer::dieselDrone();
        b.Motores.emplace_back(c);
    }
    for (const auto& r : dados.Reversores) {
        engine::SceneObject* t = world.createTemplate("Reversor " + r.Marca);
        auto* c = t->addComponent<ConfReves>();
        c->Marca = r.Marca;
        c->Reversão = r.Reversão;
        c->PesoBruto = r.PesoBruto;
        c->PotenciaMax = r.PotenciaMax;
        b.Reversores.emplace_back(c);
    }

    b.Colorações = Materiais(dados.Colorações);
    b.Vidraças = Materiais(dados.Vidraças);
    b.Poltronas = Materiais(dados.Poltronas);
    b.Forro = Materiais(dados.Forros);
    b.Bandeiras.clear();
    for (std::size_t i = 0; i < dados.Bandeiras.size(); ++i) {
        // Both an unset painter and a painter that returns null lead to the plain coloured
        // material, so Bandeiras gets one entry per authored flag.
        engine::MaterialPtr m = bandeira ? bandeira(dados.Bandeiras[i], i) : nullptr;
        if (!m) m = std::make_shared<engine::Material>("Bandeira " + dados.Bandeiras[i].Estado, CorDoEstado(i));
        b.Bandeiras.push_back(m);
    }

    // These six arrays are parallel: entry i of each describes the same older code. They must be
    // cleared and filled together, or the rows would no longer line up.
    b.Codigos.clear();
    b.Comprimentos.clear();
    b.Larguras.clear();
    b.Cadeiras.clear();
    b.Defensas.clear();
    b.Preços.clear();
    for (const auto& a : dados.CodigosAntigos) {
        b.Codigos.push_back(a.Codigo);
        b.Comprimentos.push_back(a.Comprimento);
        b.Larguras.push_back(a.Largura);
        b.Cadeiras.push_back(a.Cadeiras);
        b.Defensas.push_back(a.Defensas);
        b.Preços.push_back(a.Preço);
    }

    for (const auto& e : dados.Embarcações) {
        // An unset builder counts as a failed build, so the function succeeds without one only
        // when the data lists no vessels.
        ConfBarco* barco = construir ? construir(world, e) : nullptr;
        if (!barco) {
            if (erro) *erro = "the model of vessel \"" + e.Modelo + "\" (" + e.Classe + ") could not be built";
            // Drops the vessels already added, so a failure does not leave a partial list of them.
            b.Embarcações.clear();
            return false;
        }
        b.Embarcações.emplace_back(barco);
    }
    return true;
}
