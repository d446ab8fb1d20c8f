// A small voyage for the vessel's tests: a hand-built vessel, engine and reverser, a
// recording stand-in for the voyage screen, the shared state and a scene manager with
// figure templates.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "barco_de_teste.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "records/sistema.h"
#include "voyage/painel_viagem.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/terreno.h"

namespace teste {

/// Stand-in for the voyage screen: records what the vessel tells it and answers the
/// control rules with what the test says.
class PainelFalso : public engine::BehaviourOf<PainelFalso>, public PainelViagem {
public:
    std::vector<std::string> mensagens;
    std::vector<float> velocimetro, wattimetro;
    std::string relogio, combustivel;
    bool abast = false, acopl = false;
    int configurada = 0;
    int chamadasPotencia = 0;
    std::size_t gruposMostrados = 0;
    /// The power the controls give this frame; default: unchanged.
    std::function<float(float, int)> potencia;
    float leme = 0;
    /// The rudder for a target speed; default: `leme`.
    std::function<float(float)> lemeDe;
    int atualizados = 0;  ///< AtualizarEmbarcados calls
    std::vector<std::pair<int, std::string>> relatorios;  ///< FinalizarPartida calls

    void ConfigurarTela(Player& j) override {
        ++configurada;
        if (j.DadosVessel) gruposMostrados = j.DadosVessel->Embarcados.size();
    }
    void InformarGanho(const std::string& t) override { mensagens.push_back(t); }
    void Velocimetro(float v) override { velocimetro.push_back(v); }
    void Wattimetro(float w) override { wattimetro.push_back(w); }
    void Relogio(const std::string& t) override { relogio = t; }
    void TextoCombustivel(const std::string& t) override { combustivel = t; }
    void MostrarBotãoAbast(bool m) override { abast = m; }
    void MostrarBotãoAcopl(bool m) override { acopl = m; }
    void AjustarEmbarcaveis(const std::vector<engine::Ref<Embarcaveis>>& E) override { gruposMostrados = E.size(); }
    void AtualizarEmbarcados() override { ++atualizados; }
    void AtivarPainel(int) override {}
    void FinalizarPartida(int sp, const std::string& m) override { relatorios.emplace_back(sp, m); }
    float DefPotenciaPlayer(float C, int P) override {
        ++chamadasPotencia;
        return potencia ? potencia(C, P) : C;
    }
    float DefVetorDireção(float v) override { return lemeDe ? lemeDe(v) : leme; }
    std::string ultima() const { return mensagens.empty() ? std::string() : mensagens.back(); }
};

/// What differs between the vessels of the tests.
struct Viagem {
    Forma forma;
    int potenciaMotor = 300;   ///< hp
    int pesoMotor = 400;       ///< kg
    int pesoReves = 100;       ///< kg
    int reversao = 2;
    float combustivel = 100;   ///< litres
    int sentido = -1;
    bool emViagem = false;     ///< live flag: continuing a saved voyage
    engine::Vec3 posicao{0, 0, 0};
    float rumo = 0;            ///< degrees
};

/// One voyage scene with the player's object made but not yet started (call Iniciar()).
class CenaViagem {
public:
    explicit CenaViagem(const Viagem& v = {}) : w(Configuracao(dir.str())) {
        sistema = w.createPersistent("Sistema")->addComponent<Sistema>();
        sistema->Sentido = v.sentido;
        sistema->EmViagem = v.emViagem;

        barco = CriarBarco(w, v.forma);
        barco->Combustivel = v.combustivel;
        auto* motorObj = w.createTemplate("Motor");
        motor = motorObj->addComponent<ConfMotor>();
        motor->Marca = "Teste";
        motor->Potencia = v.potenciaMotor;
        motor->PesoBruto = v.pesoMotor;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "ronco de teste";
        clip->samples.assign(4410, 0.0f);
        motor->Ronco = clip;
        auto* revesObj = w.createTemplate("Reves");
        reves = revesObj->addComponent<ConfReves>();
        reves->Reversão = v.reversao;
        reves->PesoBruto = v.pesoReves;

        auto* telaObj = w.createTemplate("TelaJogo");
        telaObj->addComponent<PainelFalso>();

        terreno = w.createObject("Terreno")->addComponent<Terreno>();
        terreno->object().setActive(false);
        auto* sentada = w.createTemplate("Figura sentada");
        sentada->addComponent<engine::MeshRenderer>()->materials.resize(3);
        auto* rede = w.createTemplate("Figura na rede");
        rede->addComponent<engine::MeshRenderer>()->materials.resize(3);
        terreno->Embarcavel.resize(8);
        terreno->Embarcavel[2] = sentada;
        terreno->Embarcavel[3] = rede;
        terreno->PassageirosBase = ListaMateriais("Comandante", 3);
        terreno->BlusaMaterials = ListaMateriais("Blusa", 2);
        terreno->PelesMaterials = ListaMateriais("Pele", 2);

        destino = w.createObject("Porto final");
        destino->setPosition({0, 0, 500});
        destino->addComponent<engine::BoxVolume>()->setSize({10, 4, 20});

        jogadorObj = w.createObject("Player");
        jogadorObj->setPosition(v.posicao);
        jogadorObj->setEulerAngles({0, v.rumo, 0});
        jogadorObj->addComponent<engine::BoxVolume>();
        jogadorObj->addComponent<engine::Body>();
        auto* ronco = jogadorObj->addComponent<engine::AudioSource>();
        auto* buzina = jogadorObj->addComponent<engine::AudioSource>();
        jogador = jogadorObj->addComponent<Player>();
        jogador->DadosVessel = barco;
        jogador->MotorVessel = motor;
        jogador->RevesVessel = reves;
        jogador->sistema = sistema;
        jogador->RoncoMotor = ronco;
        jogador->Buzina = buzina;
        jogador->TelaPainel = telaObj->getComponent<PainelFalso>();
        jogador->Destino = destino;
        jogador->terreno = terreno;
    }

    /// Runs the creation hooks: the vessel's set-up.
    void Iniciar() { w.step(0.02f); }
    /// The live screen stand-in (after Iniciar).
    PainelFalso& painel() { return *dynamic_cast<PainelFalso*>(jogador->Painel()); }
    /// A barge in the scene's barge list, with one full-capacity group and a coupling trigger.
    Reboque* CriarBalsa(engine::Vec3 pos = {50, 0, 50}) {
        auto* obj = w.createObject("Balsa");
        obj->setPosition(pos);
        obj->addComponent<engine::BoxVolume>()->setSize({6, 2, 20});
        w.createObject("Casco balsa", obj);
        auto* grupo = w.createObject("Carga balsa", obj);
        auto* g = grupo->addComponent<Embarcaveis>();
        g->LayerEmbarcavel = 12;
        g->Capacidade = 8;
        auto* gatilho = w.createObject("Acoplamento", obj);
        gatilho->setLayer(19);
        gatilho->setActive(false);
        auto* b = obj->addComponent<Reboque>();
        b->Embarcados.emplace_back(g);
        b->Comprimento = 20;
        b->Largura = 6;
        b->AguaRefer = 6;
        b->Empuxo = 1;
        terreno->BalsasReboque.emplace_back(obj);
        return b;
    }

    DiretorioTemporario dir;
    engine::World w;
    Sistema* sistema = nullptr;
    ConfBarco* barco = nullptr;  ///< the catalog template
    ConfMotor* motor = nullptr;
    ConfReves* reves = nullptr;
    Terreno* terreno = nullptr;
    engine::SceneObject* destino = nullptr;
    engine::SceneObject* jogadorObj = nullptr;
    Player* jogador = nullptr;
};

}  // namespace teste
