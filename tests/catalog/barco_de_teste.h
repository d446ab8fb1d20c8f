// A small world and hand-built vessel templates for the catalog tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/text3d.h"

namespace teste {

/// A temporary data directory, removed at the end.
class DiretorioTemporario {
public:
    // The process id keeps parallel test programs apart, and the counter keeps fixtures within one
    // program apart: process 400 gets names ending in 400-0, then 400-1. A directory that cannot
    // be created throws, so the test fails at once.
    DiretorioTemporario() {
        static int n = 0;
        caminho_ = std::filesystem::temp_directory_path() /
                   ("tucunavi-catalog-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(caminho_);
    }
    // Uses the overload with an error code, because an exception leaving a destructor would end
    // the whole test program. A failed removal is ignored.
    ~DiretorioTemporario() {
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    std::string str() const { return caminho_.string(); }

private:
    std::filesystem::path caminho_;
};

// Pictures go below the data directory, so removing that one tree clears both. The fixed seed
// makes runs repeatable. This function creates no directory itself; the caller must pass one that
// exists.
inline engine::WorldConfig Configuracao(const std::string& dir) {
    engine::WorldConfig c;
    c.dataDirectory = dir;
    c.picturesDirectory = dir + "/pictures";
    c.seed = 1234;
    return c;
}

/// What a hand-built test vessel has.
struct Forma {
    std::string classe = "LAN";
    // Also becomes the z size of the hull box, as largura becomes its x size, so the length and
    // the box agree unless caixa is false.
    float comprimento = 12;
    float largura = 3;
    int passageiros = 4;           ///< seats after the commander's
    std::string tagAssento = "Poltrona";
    std::vector<std::pair<int, int>> carga = {{11, 0}, {12, 10}};  ///< (layer, capacity) in Embarcados order
    int itensPorGrupo = 5;         ///< item children of each goods group
    int defensas = 4;
    int acessorios = 4;
    // Only accessory 0 gets children. The resale test counts them, so a new default changes the
    // expected 150 there.
    int filhosAcessorio0 = 3;
    int luzes = 6;
    int cameras = 3;
    // Distance of the fenders from the centre line; the builder alternates the sign.
    float xDefensa = 1.4f;
    bool caixa = true;             ///< the hull's box volume
};

/// A recognisable material per list entry: name "<list> <i>", colour (i/32, 0.5, 1 - i/32).
inline std::vector<engine::MaterialPtr> ListaMateriais(const std::string& nome, int n) {
    std::vector<engine::MaterialPtr> out;
    // Colours are stepped by 1/32 because that fraction is exact in binary, so tests can compare
    // colours with plain equality. Entry 16 is (0.5, 0.5, 0.5). Up to 32 the channels stay between
    // 0 and 1; the longest list here has 21 entries.
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<engine::Material>(nome + " " + std::to_string(i),
                                                         engine::Color(i / 32.0f, 0.5f, 1.0f - i / 32.0f)));
    return out;
}

// Tests reach parts by child index, so the order of these calls decides what child(i) means.
// Insert a new child after the existing ones or the indexes shift.
inline engine::SceneObject* Filho(engine::World& w, engine::SceneObject* pai, const std::string& nome) {
    return w.createObject(nome, pai);
}

/// Builds a vessel template with every part the catalog code touches.
inline ConfBarco* CriarBarco(engine::World& w, const Forma& f) {
    engine::SceneObject* raiz = w.createTemplate("Barco " + f.classe);
    auto* b = raiz->addComponent<ConfBarco>();
    b->Classe = f.classe;
    b->Comprimento = f.comprimento;
    b->Largura = f.largura;
    // These values are the same for each vessel and cannot be varied through Forma.
    b->Empuxo = 0.5f;
    b->AngleCfc = 0.5f;
    b->AguaRefer = 3.0f;
    b->AguaAjust = 0.2f;
    b->AguaComps = 0.6f;
    b->AguaDelta = 2.0f;
    b->AguaPopaR = -5.0f;
    b->AguaPopaC = 0.4f;
    if (f.caixa) raiz->addComponent<engine::BoxVolume>()->setSize({f.largura, 2.0f, f.comprimento});

    auto* cams = Filho(w, raiz, "Cameras");
    for (int i = 0; i < f.cameras; ++i) Filho(w, cams, "Rig " + std::to_string(i));
    b->Cameras = cams;

    auto* cad = Filho(w, raiz, "Cadeira");
    // The commander's seat must be added first: the tests treat child 0 as his and start
    // passengers at child 1. It is given no tag, unlike the seats that follow.
    auto* comando = Filho(w, cad, "Comando");
    comando->setLocalPosition({0, 1, 2});
    // Two null slots let a test see exactly which one a look filled and which it left alone.
    comando->addComponent<engine::MeshRenderer>()->materials = {nullptr, nullptr};
    for (int i = 0; i < f.passageiros; ++i) {
        auto* s = Filho(w, cad, "Assento " + std::to_string(i + 1));
        s->setTag(f.tagAssento);
        s->setLocalPosition({0.5f * static_cast<float>(i), 1, 0});
        s->addComponent<engine::MeshRenderer>()->materials = {nullptr, nullptr};
    }
    b->Cadeira = cad;

    auto* painel = Filho(w, raiz, "Painel");
    for (int i = 0; i < 4; ++i) {
        auto* p = Filho(w, painel, "Painel " + std::to_string(i));
        Filho(w, p, "a");
        Filho(w, p, "b");
    }
    b->Painel = painel;

    auto* def = Filho(w, raiz, "Defensas");
    for (int i = 0; i < f.defensas; ++i) {
        auto* d = Filho(w, def, "Pneu " + std::to_string(i));
        // Even fenders sit at +xDefensa and odd ones at -xDefensa, so with the default fender 0 is
        // at 1.4 and fender 1 at -1.4.
        d->setLocalPosition({(i % 2 ? -1.0f : 1.0f) * f.xDefensa, 0.5f, 0});
        // The rope goes in before the rubber so that the rubber is child 1, where the tests look
        // for its renderer.
        Filho(w, d, "corda");
        Filho(w, d, "borracha")->addComponent<engine::MeshRenderer>()->materials.resize(2);
    }
    b->Defensas = def;

    auto* luz = Filho(w, raiz, "Iluminação");
    for (int i = 0; i < f.luzes; ++i) {
        auto* l = Filho(w, luz, "Luz " + std::to_string(i))->addComponent<engine::Light>();
        // Known start values for range, intensity and colour; tests recognise an untouched light
        // by them.
        l->range = 7;
        l->intensity = 0.7f;
        l->color = engine::Color(0.1f, 0.2f, 0.3f);
    }
    b->Iluminação = luz;

    auto* acs = Filho(w, raiz, "Acessorio");
    for (int i = 0; i < f.acessorios; ++i) {
        auto* a = Filho(w, acs, "Acessorio " + std::to_string(i));
        if (i == 0)
            for (int k = 0; k < f.filhosAcessorio0; ++k) Filho(w, a, "boia");
    }
    b->Acessorio = acs;

    // Adds a child with a renderer that has the given number of empty slots. The slot counts are
    // part of the contract: the hull tests expect seven materials, the glazing tests two.
    auto malha = [&](const char* nome, int slots) {
        auto* r = Filho(w, raiz, nome)->addComponent<engine::MeshRenderer>();
        r->materials.resize(static_cast<std::size_t>(slots));
        return r;
    };
    b->VesselMalha = malha("Casco", 7);
    b->Vidro = malha("Vidro", 2);
    b->Bandeira = malha("Bandeira", 1);
    b->Forro = malha("Forro", 1);
    b->Bombordo = Filho(w, raiz, "Bombordo")->addComponent<engine::Text3D>();
    b->Boreste = Filho(w, raiz, "Boreste")->addComponent<engine::Text3D>();
    auto* holo = Filho(w, raiz, "Holofote");
    holo->addComponent<engine::Light>()->type = engine::LightType::Spot;
    b->Holofote = holo;
    auto* porta = Filho(w, raiz, "PortaSist");
    porta->addComponent<engine::MeshRenderer>()->materials.resize(3);
    b->PortaSist = porta;
    b->Fumaça = Filho(w, raiz, "Fumaça")->addComponent<engine::ParticleEmitter>();

    // Groups are added in the order of carga, which fixes their index in Embarcados. A vessel with
    // {17, 8} first has its passengers, layer 11, at index 1.
    for (auto [layer, cap] : f.carga) {
        auto* g = Filho(w, raiz, "Carga " + std::to_string(layer));
        auto* e = g->addComponent<Embarcaveis>();
        e->LayerEmbarcavel = layer;
        e->Capacidade = cap;
        // The passenger group, layer 11, gets no item children; other groups get itensPorGrupo of
        // them, each with two empty material slots and switched off.
        if (layer != 11)
            for (int i = 0; i < f.itensPorGrupo; ++i) {
                auto* item = Filho(w, g, "Item " + std::to_string(i));
                item->addComponent<engine::MeshRenderer>()->materials.resize(2);
                item->setActive(false);
            }
        b->Embarcados.emplace_back(e);
    }

    // The water effects are a template of their own, outside the vessel.
    auto* aguas = w.createTemplate("Aguas " + f.classe);
    for (int i = 0; i < 10; ++i) Filho(w, aguas, "Agua " + std::to_string(i))->addComponent<engine::ParticleEmitter>();
    b->AguasObj = aguas;
    return b;
}

/// A catalog on a persistent object with recognisable material lists.
inline Biblioteca* CriarBiblioteca(engine::World& w) {
    auto* b = w.createPersistent("Biblioteca")->addComponent<Biblioteca>();
    // The list lengths set the valid indexes, such as 0 to 20 for colours and 0 to 5 for glass.
    // Tests that pass 99 or 55 depend on these lists staying shorter. Vessels, engines and
    // reversers are left for the test to add.
    b->Colorações = ListaMateriais("Cor", 21);
    b->Vidraças = ListaMateriais("Vidro", 6);
    b->Poltronas = ListaMateriais("Capa", 7);
    b->Bandeiras = ListaMateriais("Bandeira", 4);
    b->Forro = ListaMateriais("Forro", 6);
    return b;
}

/// Keeps the engine's log quiet during a test and collects its lines.
class LogCapturado {
public:
    // The sink captures this object's address, so the object must stay where it is while
    // installed. The previous sink is kept for the destructor.
    LogCapturado() {
        engine::log::setEcho(false);
        anterior_ = engine::log::setSink([this](engine::LogLevel, const std::string& s) { linhas.push_back(s); });
    }
    // Puts the previous sink back before the lines are destroyed; otherwise a later message would
    // write into a dead list.
    ~LogCapturado() {
        engine::log::setSink(anterior_);
        engine::log::setEcho(true);
    }
    // Message texts in order of arrival; the level is dropped.
    std::vector<std::string> linhas;

private:
    engine::log::Sink anterior_;
};

}  // namespace teste
