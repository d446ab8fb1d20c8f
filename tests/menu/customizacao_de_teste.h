// The main menu scene on a catalog of fully built test vessels, opened on the management
// screen of an owned one, for the management screen's tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../catalog/barco_de_teste.h"
#include "catalog/biblioteca.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "content/scenes.h"
#include "content/shared_state.h"
#include "menu/customizacao.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"
#include "records/sistema.h"

/// An engine or reverser of the test catalog.
struct PeçaDeTeste {
    int valor;  ///< power (engine) or reduction (reverser)
    int peso;   ///< kg
};

class CustomizaçãoDeTeste : public ::testing::Test {
protected:
    teste::DiretorioTemporario pasta;
    std::unique_ptr<engine::World> mundo;
    Sistema* sistema = nullptr;
    Biblioteca* biblioteca = nullptr;
    MenuJogo* menu = nullptr;
    Customização* tela = nullptr;
    ConfBarco* barco = nullptr;  ///< the managed catalog vessel

    /// Vessel 0 is managed; vessel 1 stays in the catalog unowned.
    std::vector<teste::Forma> formas = {Forma("LAN", 20, 5), Forma("BAR", 18, 4)};
    /// Engines: 115 hp costs 50000, 215 hp 120000, and one too heavy for any hull here.
    std::vector<PeçaDeTeste> motores = {{115, 100}, {215, 150}, {300, 900000}};
    /// Reversers: ratio 1 costs 5000, ratio 2 60000, and one too heavy.
    std::vector<PeçaDeTeste> reversores = {{1, 50}, {2, 80}, {3, 900000}};

    static teste::Forma Forma(const std::string& classe, float c, float l) {
        teste::Forma f;
        f.classe = classe;
        f.comprimento = c;
        f.largura = l;
        return f;
    }

    /// The world and its catalog, made on first use so that a test can change `formas`,
    /// `motores` or `reversores` before.
    void Preparar() {
        if (mundo) return;
        teste::LogCapturado silêncio;
        mundo = std::make_unique<engine::World>(teste::Configuracao(pasta.str()));
        registerGameScenes(*mundo, [this](engine::World& w, Biblioteca& b) { Montar(w, b); });
        SharedState s = findSharedState(*mundo);
        sistema = s.sistema;
        biblioteca = s.biblioteca;
        sistema->Moedas = 1000000;
    }

    void Montar(engine::World& w, Biblioteca& b) {
        for (const teste::Forma& f : formas) {
            ConfBarco* barco = teste::CriarBarco(w, f);
            // As in the authored models, the camera rigs are off until a view is chosen.
            for (const auto& rig : barco->Cameras->children()) rig->setActive(false);
            b.Embarcações.emplace_back(barco);
        }
        b.Colorações = teste::ListaMateriais("Cor", 21);
        b.Vidraças = teste::ListaMateriais("Vidro", 6);
        b.Poltronas = teste::ListaMateriais("Capa", 7);
        b.Bandeiras = teste::ListaMateriais("Bandeira", 4);
        b.Forro = teste::ListaMateriais("Forro", 5);
        for (const PeçaDeTeste& p : motores) {
            auto* m = w.createTemplate("Motor")->addComponent<ConfMotor>();
            m->Marca = "Jaraqui";
            m->Potencia = p.valor;
            m->PesoBruto = p.peso;
            m->Rotação = 5000;
            b.Motores.emplace_back(m);
        }
        for (const PeçaDeTeste& p : reversores) {
            auto* r = w.createTemplate("Reversor")->addComponent<ConfReves>();
            r->Marca = "Tupã";
            r->Reversão = p.valor;
            r->PesoBruto = p.peso;
            r->PotenciaMax = 400;
            b.Reversores.emplace_back(r);
        }
        b.Fretados.assign(2, nullptr);
    }

    /// Makes catalog vessel i the player's as a purchase would, keeping the coins.
    ConfBarco* Possuir(std::size_t i, const std::string& nome = "Boto") {
        Preparar();
        ConfBarco* b = biblioteca->Embarcações[i].get();
        const int moedas = sistema->Moedas;
        sistema->Moedas = b->PreçoValor() + 1;
        biblioteca->ComprarEmbarcação(*b, 0, nome, *sistema);
        sistema->Moedas = moedas;
        return b;
    }

    /// Owns vessel 0 (with `pinturas` as its colour list when given), opens the menu on the
    /// fleet and the management screen on it.
    void Abrir(const std::string& pinturas = "") {
        barco = Possuir(0);
        if (!pinturas.empty()) {
            barco->Pinturas = pinturas;
            biblioteca->CarregarCustomização(*barco);
        }
        AbrirMenu();
        menu->DefinirNovaLoja("FRT");
        ASSERT_EQ(menu->Barco.get(), barco);
        tela->IniciarCustomização();
    }

    /// The menu scene after its first frame, with the management screen's behaviour.
    void AbrirMenu() {
        Preparar();
        teste::LogCapturado silêncio;
        mundo->loadSceneNow("MenudeJogo");
        mundo->step(1.0f / 60.0f);
        auto menus = mundo->findComponents<MenuJogo>(true);
        ASSERT_EQ(menus.size(), 1u);
        menu = menus.front();
        ASSERT_FALSE(menu->Janelas.empty());
        tela = menu->Janelas[0]->getComponent<Customização>();
        ASSERT_NE(tela, nullptr);
    }

    /// Presses the action button and confirms the question on the message panel.
    void ComprarConfirmando() {
        tela->SolicitaçãodeGerencia();
        ASSERT_EQ(menu->JanelaAtiva(), 6) << Mensagem();
        ASSERT_EQ(menu->ConfirmaçãoAtual(), 0) << Mensagem();
        menu->ConfirmarMensagem();
    }

    std::string Dado(std::size_t i) const {
        return i < tela->Dados.size() && tela->Dados[i] ? tela->Dados[i]->text : std::string("<sem rótulo>");
    }
    engine::Color CorDoDado(std::size_t i) const {
        return i < tela->Dados.size() && tela->Dados[i] ? tela->Dados[i]->color : engine::Color::clear();
    }
    std::string Legenda() const { return tela->BotaoAcao ? tela->BotaoAcao->text : std::string("<sem rótulo>"); }
    std::string Mensagem() const {
        return menu->Textos.size() > 2 && menu->Textos[2] ? menu->Textos[2]->text : std::string();
    }
    std::vector<int> CoresGuardadas() const { return Sistema::StringParaVetorInt(barco->Pinturas); }
    ConfBarco* Cópia() const { return tela->BarcoPintar.get(); }
    /// The part button i's caption.
    std::string RótuloDaParte(std::size_t i) const {
        engine::SceneObject* o = tela->Botões[i]->object().child(0);
        auto* l = o ? o->getComponent<engine::Label>() : nullptr;
        return l ? l->text : std::string("<sem rótulo>");
    }
    /// Steps `n` times forward through the category's list.
    void Avançar(int n) {
        for (int i = 0; i < n; ++i) tela->Próximo();
    }
};

inline const char* const kSemDinheiro =
    "Dinheiro Insuficiente! Você não possui recursos suficientes para realizar esta ação.";
