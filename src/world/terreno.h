// The voyage scene's manager: the world's shared references, the one-time scene set-up,
// the streaming of far objects and the in-game clock.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/frame_phase.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"

class Biblioteca;
class ConcorrenteTerreno;
class JogadorTerreno;
class Partida;

/// Scene manager of "Background". Its object stays inactive until ConfigurarCena, so the
/// streaming and the clock run only once the player, the chunk slots and the radius are set.
/// Each frame: competitor streaming, terrain and water, buildings, then the clock.
class Terreno : public engine::BehaviourOf<Terreno> {
public:
    /// After the vessels moved, so a minute's fuel is that of this frame's power.
    static constexpr engine::FramePhase kPhase = engine::FramePhase::World;

    bool Multijogador = false;  ///< no player vessel is created and the competitors are removed
    float Distancia = 250;      ///< streaming radius, scene units (settings' Renderização; the map changes it)
    int Hora = 0;               ///< in-game hour, 0..23
    int Minuto = 0;             ///< in-game minute, 0..59
    int Estagio = 0;            ///< current stage, index into EstagiosReference

private:
    float TempoCiclo = 0;  ///< seconds of scaled time toward the next in-game minute (8 s)
    int TerrenoNumber = 0;  ///< streaming cursor over TerrenosPrefab / TerrenosNaCena
    int EnemyNumber = 0;    ///< streaming cursor over the children of Inimigos
    int CasaNumber = 0;     ///< streaming cursor over the children of Edificios
    int AguaNumber = 0;     ///< streaming cursor over the children of Aguas

public:
    engine::Ref<engine::SceneObject> Jogador;    ///< centre of the streaming: the vessel, or the map camera while paused
    engine::Ref<engine::SceneObject> SolLight;   ///< the sun: object with a directional Light; rotation follows the clock
    engine::Ref<engine::SceneObject> Inimigos;   ///< competitor and charter vessels of this voyage
    engine::Ref<engine::SceneObject> Aguas;      ///< water tiles, each with a MeshRenderer
    engine::Ref<engine::SceneObject> Edificios;  ///< streamed buildings and the municipality's handed-over objects; layer 2 night only
    std::vector<std::string> EstagiosReference;  ///< the voyage's stage list
    std::vector<engine::Ref<engine::SceneObject>> TerrenosNaCena;  ///< live chunk per template slot; empty when not loaded
    std::vector<engine::Ref<engine::SceneObject>> TerrenosPrefab;  ///< chunk templates; a template's position is its south-west corner
    std::vector<engine::Ref<engine::SceneObject>> PortosCidade;    ///< the capital's city ports, indexed by Linhas::IndexPortoDestino
    std::vector<engine::Ref<engine::SceneObject>> BalsasReboque;   ///< barge objects in the scene (each carries its towing behaviour)

private:
    engine::Vec3 OrigemTerrenos{250, 0, 250};  ///< template position to chunk centre

public:
    /// Embarkable templates: 0 merchandise, 1 standing passenger, 2 seated figure, 3 figure in
    /// a hammock, 4 fish, 5 animal, 6 truck, 7 fuel drum.
    std::vector<engine::Ref<engine::SceneObject>> Embarcavel;
    std::vector<engine::MaterialPtr> PelesAnimais;     ///< animal hides
    std::vector<engine::MaterialPtr> PelesMaterials;   ///< skin tones of passenger figures
    std::vector<engine::MaterialPtr> BlusaMaterials;   ///< shirts of passenger figures
    std::vector<engine::MaterialPtr> ConteinerMats;    ///< container and cargo colours
    std::vector<engine::MaterialPtr> PassageirosBase;  ///< the commander figure's materials
    std::vector<engine::MaterialPtr> Desembarque;      ///< per kind (layer - 11): marks items to drop off on outbound legs

    // --- set-up ---------------------------------------------------------------------------
    /// One-time voyage set-up, after the stage's spawners ran. JogadorRef is the player's
    /// vessel, nullptr when none was created. Reparents Inimigos under this object,
    /// activates it, applies the settings (radius, shadows, competitors) and the sun.
    void ConfigurarCena(JogadorTerreno* JogadorRef, Biblioteca& biblioteca, const Partida& Viagem);

    // --- clock ----------------------------------------------------------------------------
    /// Advances the clock by this frame's scaled time; one in-game minute is 8 s.
    void HorárioPartida();
    /// "7Hrs:5Min" for 7:05.
    static std::string TextoRelogio(int Hora, int Minuto);

    // --- material pools (uniform draw over the list; nullptr when it is empty) -------------
    /// A random animal hide.
    engine::MaterialPtr Animais();
    /// A random shirt when Index is 1, else a random skin tone.
    engine::MaterialPtr Passageiro(int Index);
    /// A random container colour.
    engine::MaterialPtr Conteiner();

    // --- the embarkable templates ---------------------------------------------------------
    /// Embarcavel[Index], or nullptr (with one log line) when absent.
    engine::SceneObject* TemplateEmbarcavel(int Index) const;
    /// The disembark material of a kind (layer 11..17), or nullptr (one log line) when absent.
    engine::MaterialPtr MaterialDesembarque(int Layer) const;

    /// PortosCidade[Index], or nullptr (one log line) when absent.
    engine::SceneObject* PortoCidade(int Index) const;

    /// The player's vessel handed to ConfigurarCena, or nullptr.
    JogadorTerreno* JogadorAtual();

    // --- engine hooks ---------------------------------------------------------------------
    void update() override;

    /// Read-only views for the HUD and tests.
    float TempoCicloAtual() const { return TempoCiclo; }
    engine::Vec3 OrigemTerreno() const { return OrigemTerrenos; }
    /// The four streaming cursors.
    int CursorTerreno() const { return TerrenoNumber; }
    int CursorInimigo() const { return EnemyNumber; }
    int CursorCasa() const { return CasaNumber; }
    int CursorAgua() const { return AguaNumber; }

private:
    void OtimizaçãoInimigas();
    void OtimizaçãoTerrenos();
    void OtimizaçãoEdificios();
    /// Sun active with both intensities 1, or inactive with 0.1.
    void DefinirSol(bool ativo);
    void DefinirIntensidades(float valor);
    bool SolAtivo() const;
    void RotacaoSol();
    void AtualizarRelogio();
    ConcorrenteTerreno* ConcorrenteDe(std::size_t indice, engine::SceneObject& filho);
    engine::MaterialPtr Sortear(const std::vector<engine::MaterialPtr>& lista);

    bool configurada_ = false;  ///< ConfigurarCena ran: the frame hook may work
    bool solAtivo_ = true;      ///< the sun's state when the scene has no sun object
    engine::Ref<engine::Behaviour> jogadorRef_;  ///< the vessel's behaviour (implements JogadorTerreno)
    engine::Behaviour* jogadorVisto_ = nullptr;   ///< the behaviour jogador_ was cast from
    JogadorTerreno* jogador_ = nullptr;

    /// Competitor interface per Inimigos child, cast once per child (not per frame).
    struct ConcorrenteVisto {
        engine::Ref<engine::SceneObject> objeto;
        engine::Ref<engine::Behaviour> comportamento;
        engine::Behaviour* visto = nullptr;  ///< what concorrente was cast from
        ConcorrenteTerreno* concorrente = nullptr;
    };
    std::vector<ConcorrenteVisto> concorrentes_;
};
