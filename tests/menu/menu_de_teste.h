// A main menu on a small catalog and a temporary data directory, for the menu tests.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "catalog/embarcaveis.h"
#include "content/scenes.h"
#include "content/shared_state.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"
#include "records/sistema.h"

/// A unique temporary directory, deleted with its contents on destruction.
class PastaDeTeste {
public:
    PastaDeTeste() {
        std::string modelo = (std::filesystem::temp_directory_path() / "tucunavi-menu-XXXXXX").string();
        std::vector<char> buf(modelo.begin(), modelo.end());
        buf.push_back('\0');
        if (char* p = mkdtemp(buf.data())) caminho_ = p;
    }
    ~PastaDeTeste() {
        std::error_code ec;
        if (!caminho_.empty()) std::filesystem::remove_all(caminho_, ec);
    }
    const std::string& caminho() const { return caminho_; }
    bool existe(const char* arquivo) const { return std::filesystem::exists(caminho_ + arquivo); }

private:
    std::string caminho_;
};

/// One vessel model of the small catalog.
struct ModeloDeTeste {
    std::string classe;
    float comprimento;
    float largura;
    std::vector<std::pair<int, int>> cargas;  ///< (layer, capacity) per cargo group, in order
};

/// The small catalog: three speedboats, one fast launch, one tug ("RBC"), one riverboat
/// with 40 seats; a light and a very heavy engine; a light reverser; three charter slots.
inline std::vector<ModeloDeTeste> CatalogoPadrao() {
    return {
        {"LAN", 10, 2, {{11, 6}, {12, 4}}},
        {"LAN", 11, 2, {{11, 8}}},
        {"LAN", 12, 2.5f, {{12, 3}, {12, 9}}},
        {"AJT", 20, 4, {{11, 60}}},
        {"RBC", 15, 5, {{12, 2}}},
        {"BAR", 22, 5, {{11, 40}, {12, 30}}},
    };
}

/// A world with the game's scenes registered on the small catalog, and helpers to reach the menu.
class MenuDeTeste : public ::testing::Test {
public:
    PastaDeTeste pasta;
    std::unique_ptr<engine::World> mundo;
    Sistema* sistema = nullptr;
    Biblioteca* biblioteca = nullptr;
    std::vector<ModeloDeTeste> modelos = CatalogoPadrao();

    void SetUp() override {
        engine::WorldConfig cfg;
        cfg.dataDirectory = pasta.caminho();
        cfg.picturesDirectory = pasta.caminho() + "/imagens";
        mundo = std::make_unique<engine::World>(cfg);
        registerGameScenes(*mundo, [this](engine::World& w, Biblioteca& b) { Montar(w, b); });
        SharedState s = findSharedState(*mundo);
        sistema = s.sistema;
        biblioteca = s.biblioteca;
        // A fresh player, as the boot would leave one on an empty data directory.
        sistema->Moedas = 1000000;
    }

    void Montar(engine::World& w, Biblioteca& b) {
        for (const ModeloDeTeste& m : modelos) {
            engine::SceneObject* t = w.createTemplate(m.classe);
            auto* barco = t->addComponent<ConfBarco>();
            barco->Classe = m.classe;
            barco->Comprimento = m.comprimento;
            barco->Largura = m.largura;
            for (auto [layer, cap] : m.cargas) {
                auto* g = w.createObject("Carga", t)->addComponent<Embarcaveis>();
                g->LayerEmbarcavel = layer;
                g->Capacidade = cap;
                barco->Embarcados.emplace_back(g);
            }
            b.Embarcações.emplace_back(barco);
        }
        auto motor = [&](int hp, int peso) {
            auto* m = w.createTemplate("Motor")->addComponent<ConfMotor>();
            m->Marca = "Teste";
            m->Potencia = hp;
            m->PesoBruto = peso;
            b.Motores.emplace_back(m);
        };
        motor(90, 100);
        motor(900, 1000000);
        auto* r = w.createTemplate("Reversor")->addComponent<ConfReves>();
        r->Marca = "Teste";
        r->Reversão = 2;
        r->PesoBruto = 50;
        b.Reversores.emplace_back(r);
        b.Fretados.assign(3, nullptr);
        for (const char* cor : {"Branco", "Vermelho", "Azul"}) b.Colorações.push_back(std::make_shared<engine::Material>(cor));
    }

    /// The catalog vessel i of the small catalog.
    ConfBarco* Modelo(std::size_t i) const { return biblioteca->Embarcações[i].get(); }

    /// Makes vessel i the player's, as a purchase would, without touching the coins.
    ConfBarco* Possuir(std::size_t i, const std::string& nome = "Boto", int motor = 0, int reves = 0) {
        ConfBarco* b = Modelo(i);
        const int moedas = sistema->Moedas;
        sistema->Moedas = b->PreçoValor() + 1;
        biblioteca->ComprarEmbarcação(*b, 0, nome, *sistema);
        sistema->Moedas = moedas;
        b->IndexMotor = motor;
        b->IndexReves = reves;
        return b;
    }

    /// Loads the menu scene and runs its first frame (its creation).
    MenuJogo& AbrirMenu() {
        mundo->loadSceneNow("MenudeJogo");
        Passo();
        auto menus = mundo->findComponents<MenuJogo>(true);
        EXPECT_EQ(menus.size(), 1u);
        return *menus.front();
    }
    void Passo(int quadros = 1) {
        for (int i = 0; i < quadros; ++i) mundo->step(1.0f / 60.0f);
    }

    static std::string Texto(const MenuJogo& m, std::size_t i) {
        return i < m.Textos.size() && m.Textos[i] ? m.Textos[i]->text : std::string("<sem rótulo>");
    }
    static std::string Dado(const MenuJogo& m, std::size_t i) {
        return i < m.Dados.size() && m.Dados[i] ? m.Dados[i]->text : std::string("<sem rótulo>");
    }
    static std::string Mensagem(const MenuJogo& m) { return Texto(m, 2); }
    static bool ComConfirmação(const MenuJogo& m) { return m.CnBotão && m.CnBotão->activeSelf(); }
    /// Number of fleet vessels in the saved progress file.
    std::size_t FrotaSalva() const { return Sistema::CarregarDados().Codigos.size(); }
};
