// A small voyage scene for the world rules: a Terreno with its groups, a sun, embarkable
// templates with three material slots, material pools, a fake vessel and fake competitors.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/core/test_world.h"
#include "catalog/biblioteca.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "records/configuracoes.h"
#include "records/partida.h"
#include "records/sistema.h"
#include "world/concorrente_terreno.h"
#include "world/jogador_terreno.h"
#include "world/terreno.h"

namespace teste {

/// The player's vessel as the clock sees it: records what the clock asks of it.
class JogadorFalso : public engine::BehaviourOf<JogadorFalso>, public JogadorTerreno {
public:
    static constexpr engine::FramePhase kPhase = engine::FramePhase::PlayerVessel;
    float Potencia = 0;
    /// When set, the power its frame hook sets each frame, as the vessel's motion step does.
    std::optional<float> PotenciaNoQuadro;
    std::int64_t quadroDoMotor = -1;  ///< frame of the last frame hook
    int minutos = 0;                  ///< fuel steps taken
    int minutosDoMesmoQuadro = 0;     ///< of which after the frame hook of the same frame
    float Combustivel = 100;
    float CbConsumido = 0;
    int atualizacoes = 0;
    std::vector<std::string> relogios;
    Terreno* terreno = nullptr;

    engine::SceneObject* ObjetoJogador() override { return &object(); }
    void DefTerreno(Terreno& t) override { terreno = &t; }
    float PotenciaAtual() const override { return Potencia; }
    void update() override {
        quadroDoMotor = world().time().frameCount;
        if (PotenciaNoQuadro) Potencia = *PotenciaNoQuadro;
    }
    void ConsumirCombustivel(float litros) override {
        ++minutos;
        minutosDoMesmoQuadro += quadroDoMotor == world().time().frameCount;
        Combustivel -= litros;
        CbConsumido += litros;
    }
    void AtualizarVariaveis() override { ++atualizacoes; }
    void Relogio(const std::string& texto) override { relogios.push_back(texto); }
};

/// A competitor: a model child "Modelo" with a light group "Luzes"; logs its set-up calls.
class ConcorrenteFalso : public engine::BehaviourOf<ConcorrenteFalso>, public ConcorrenteTerreno {
public:
    std::shared_ptr<std::vector<std::string>> chamadas = std::make_shared<std::vector<std::string>>();

    void DefCarregamento(const Partida&, int i) override {
        chamadas->push_back(object().name() + " DefCarregamento " + std::to_string(i));
    }
    void PrepararEmbarcação(Terreno&, Biblioteca&, const Configuracoes&) override {
        chamadas->push_back(object().name() + " PrepararEmbarcação");
    }
    void DefSalvamento(Partida&) override { chamadas->push_back(object().name() + " DefSalvamento"); }
    engine::SceneObject* ModeloEmbarcação() override { return object().find("Modelo"); }
    engine::SceneObject* LuzesEmbarcação() override { return object().find("Modelo/Luzes"); }
};

/// Every warning and error line written while it lives.
struct LogCapturado {
    std::shared_ptr<std::vector<std::string>> linhas = std::make_shared<std::vector<std::string>>();
    engine::log::Sink anterior;
    LogCapturado() {
        auto l = linhas;
        anterior = engine::log::setSink([l](engine::LogLevel nivel, const std::string& m) {
            if (nivel != engine::LogLevel::Info) l->push_back(m);
        });
    }
    ~LogCapturado() { engine::log::setSink(anterior); }
    std::size_t size() const { return linhas->size(); }
};

inline engine::MaterialPtr material(const std::string& nome) { return std::make_shared<engine::Material>(nome); }

/// The scene: Terreno (inactive) with Inimigos, Aguas, Edificios and the sun.
struct CenaViagem {
    enginetest::TestWorld mundo;
    LogCapturado log;
    Terreno* terreno = nullptr;
    engine::Light* sol = nullptr;
    Biblioteca* biblioteca = nullptr;
    /// The set-up calls of every competitor, in the order they came.
    std::shared_ptr<std::vector<std::string>> chamadas = std::make_shared<std::vector<std::string>>();

    explicit CenaViagem(std::uint64_t seed = 7) : mundo(seed) {
        engine::World& w = *mundo;
        engine::SceneObject* objeto = w.createObject("Terreno");
        objeto->setActive(false);
        terreno = objeto->addComponent<Terreno>();
        engine::SceneObject* s = w.createObject("Sol", objeto);
        sol = s->addComponent<engine::Light>();
        sol->type = engine::LightType::Directional;
        sol->shadowResolution = engine::ShadowResolution::High;
        terreno->SolLight = s;
        terreno->Aguas = w.createObject("Aguas");
        terreno->Edificios = w.createObject("Edificios");
        terreno->Inimigos = w.createObject("Inimigos");
        const char* nomes[] = {"Mercadoria", "Passageiro", "Sentado", "Rede", "Peixe", "Animal", "Carreta", "Galao"};
        for (const char* n : nomes) {
            engine::SceneObject* t = w.createTemplate(n);
            t->addComponent<engine::MeshRenderer>(
                nullptr, std::vector<engine::MaterialPtr>{material(std::string(n) + " 0"), material(std::string(n) + " 1"),
                                                          material(std::string(n) + " 2")});
            terreno->Embarcavel.push_back(t);
        }
        for (int i = 0; i < 3; ++i) {
            terreno->BlusaMaterials.push_back(material("Blusa " + std::to_string(i)));
            terreno->PelesMaterials.push_back(material("Pele " + std::to_string(i)));
            terreno->PelesAnimais.push_back(material("Couro " + std::to_string(i)));
            terreno->ConteinerMats.push_back(material("Conteiner " + std::to_string(i)));
        }
        for (int layer = 11; layer <= 17; ++layer) terreno->Desembarque.push_back(material("Desembarque " + std::to_string(layer)));
        biblioteca = w.createObject("Biblioteca")->addComponent<Biblioteca>();
    }

    engine::World& world() { return *mundo; }

    /// The player's vessel at `pos`.
    JogadorFalso* criarJogador(engine::Vec3 pos = {}) {
        engine::SceneObject* o = world().createObject("Player");
        o->setPosition(pos);
        return o->addComponent<JogadorFalso>();
    }

    /// A competitor under Inimigos at `pos`, its model shown.
    ConcorrenteFalso* criarConcorrente(const std::string& nome, engine::Vec3 pos = {}) {
        engine::SceneObject* o = world().createObject(nome, terreno->Inimigos.get());
        o->setPosition(pos);
        engine::SceneObject* modelo = world().createObject("Modelo", o);
        world().createObject("Luzes", modelo);
        auto* c = o->addComponent<ConcorrenteFalso>();
        c->chamadas = chamadas;
        return c;
    }

    /// Writes the settings ConfigurarCena reads.
    void configuracoes(int sombras = 0, int inimigo = 1, float renderizacao = 250) {
        Configuracoes c;
        c.Sombras = sombras;
        c.Inimigo = inimigo;
        c.Renderização = renderizacao;
        Sistema::SalvarConfiguracoes(c);
    }

    /// Set-up at an hour with the given vessel (may be null).
    void configurar(JogadorTerreno* jogador, int hora = 12, int minuto = 0, const Partida& viagem = Partida{}) {
        terreno->Hora = hora;
        terreno->Minuto = minuto;
        terreno->ConfigurarCena(jogador, *biblioteca, viagem);
    }

    /// Runs the clock alone for one frame of `segundos` of scaled time.
    void relogio(float segundos) {
        world().time().deltaTime = segundos;
        terreno->HorárioPartida();
    }
    /// Runs the clock through n in-game minutes (frames of just over 8 s).
    void minutos(int n) {
        for (int i = 0; i < n; ++i) relogio(8.01f);
    }

    float ambiente() { return world().renderSettings().ambientIntensity; }
    float reflexo() { return world().renderSettings().reflectionIntensity; }
};

/// Names of the material slots of an object's mesh renderer.
inline std::vector<std::string> materiais(const engine::SceneObject& o) {
    std::vector<std::string> out;
    if (auto* m = o.getComponent<engine::MeshRenderer>())
        for (auto& mat : m->materials) out.push_back(mat ? mat->name : "");
    return out;
}

}  // namespace teste
