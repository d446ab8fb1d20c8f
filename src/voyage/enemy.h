// Competitor and chartered vessels: computer-driven boats that sail the river on
// navigation agents, call at ports with their boarding tag and end at a final marker.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "world/concorrente_terreno.h"

namespace engine {
class AudioSource;
class NavMeshAgent;
class Volume;
}  // namespace engine
class ConfBarco;
class ConfMotor;
class ConfReves;
class Reboque;
class Sistema;

/// A competitor (or one of the player's vessels chartered out) on its object: the object
/// moves on its own navigation agent and carries an audio source, a trigger box and a
/// body; the vessel model (`DadosVessel`'s object) is a child. Waiting after
/// PrepararEmbarcação, sailing after AtivarConcorrente, stopped for good at `PortoFinal`.
class Enemy : public engine::BehaviourOf<Enemy>, public ConcorrenteTerreno {
public:
    /// After the player's vessel and before the world's clock and streaming; the crowd
    /// that moves the agents steps later, in the default phase, with this frame's speeds.
    static constexpr engine::FramePhase kPhase = engine::FramePhase::Competitors;

    bool Fretado = false;                  ///< a chartered fleet vessel of the player; keeps its name plates
    engine::Ref<ConfBarco> DadosVessel;    ///< the live vessel model, a child of this object
    engine::Ref<ConfMotor> MotorVessel;    ///< its engine (catalog entry)
    engine::Ref<ConfReves> RevesVessel;    ///< its reverser (catalog entry)
    int HoraDiferenca = 0;                 ///< in-game hours of delay on a fresh outbound leg
    std::string TagEmbarque;               ///< it heads for active port items with this tag
    engine::Ref<Sistema> sistema;          ///< Sentido, EmViagem and the final-marker template Localizador
    engine::Ref<Terreno> terreno;          ///< set by PrepararEmbarcação
    engine::Ref<Reboque> Balsa;            ///< optional barge; only its water effects are driven
    engine::Ref<engine::SceneObject> Comandante;   ///< the commander figure, visible
    engine::Ref<engine::SceneObject> PortoFinal;   ///< this vessel's final marker, made at preparation
    engine::Ref<engine::SceneObject> DestinoEnemy; ///< the agent's current target, or none
    engine::Vec3 Posição2;  ///< (x, heading, z): end of the outbound leg; the saved pose once restored

    // --- ConcorrenteTerreno ------------------------------------------------------------
    void DefCarregamento(const Partida& Viagem, int i) override;
    void PrepararEmbarcação(Terreno& terrenoRef, Biblioteca& biblioteca, const Configuracoes& Config) override;
    engine::SceneObject* ModeloEmbarcação() override;
    engine::SceneObject* LuzesEmbarcação() override;

    /// Makes this charter slot sail `copia` (a copy of the player's chartered fleet vessel):
    /// its engine and reverser from the catalog, and the line of competitor `indice` (mod
    /// their number) of `grupo`, a little astern of it and an hour later.
    void Fretar(ConfBarco& copia, const Biblioteca& biblioteca, engine::SceneObject* grupo, int indice);
    /// Starts the vessel (scheduled by name by PrepararEmbarcação).
    void AtivarConcorrente();
    /// Shows the load: goods on deck, passengers on their seats.
    void CarregarObjetosInternos();
    /// Appends this vessel's entries to the voyage record's competitor lists.
    void DefSalvamento(Partida& Viagem) override;

    void update() override;
    void onTriggerStay(engine::Volume& other) override;

    // --- read-only views (HUD, tests) ---------------------------------------------------
    int PotenciaAtual() const { return Potencia; }
    float PesoBrutoAtual() const { return PesoBruto; }
    /// The authored end point (x, heading, z), kept when a saved pose replaces Posição2.
    engine::Vec3 FimAutorado() const { return restaurado_ ? fimAutorado_ : Posição2; }
    bool Chegou() const { return chegou_; }
    /// The engine sound's distances: full volume within, silent from (world units).
    static constexpr float kRoncoPerto = 30.0f, kRoncoLonge = 300.0f;

private:
    int PotenciaMotor() const;
    /// A group of this layer can still take an item on (inbound) or put one ashore (outbound).
    bool PodeAtender(int camada) const;
    /// A touched object: the final marker, or a port item to take on or put ashore.
    void Atender(engine::SceneObject& tocado);
    int Redução() const;
    void RecalcularPeso();
    void Parar();
    engine::AudioSource* Ronco() const;
    engine::NavMeshAgent* Agente() const;

    engine::Ref<engine::AudioSource> RoncoMotor;
    engine::Ref<engine::NavMeshAgent> Autonomia;
    int Potencia = 0;
    int PotenciaAnt = 0;
    float PesoBruto = 0;
    bool restaurado_ = false;    ///< DefCarregamento put a saved pose into Posição2
    engine::Vec3 fimAutorado_;
    bool chegou_ = false;
    engine::Ref<engine::SceneObject> avisado_;  ///< last object a missing-group line was written for
};
