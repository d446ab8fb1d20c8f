// The player's vessel during a voyage: set-up, controls and motion; its contacts with
// ports and triggers and its towing live in files of their own (player_*.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "world/jogador_terreno.h"

class ConfBarco;
class ConfMotor;
class ConfReves;
class Sistema;
class Terreno;
class Pontao;
class Reboque;
class PainelViagem;
namespace engine {
class Volume;
}

/// The player's vessel behaviour, on the player object (which also carries a box volume
/// and a body). The preparation screen fills the vessel, engine, reverser, fare point,
/// destination and start pose; the scene manager sets `terreno`. At creation it builds the
/// live copy of the vessel under itself and brings up the voyage screen; each frame, while
/// the engine runs (the behaviour is enabled), it reads the controls and moves.
class Player : public engine::BehaviourOf<Player>, public JogadorTerreno {
public:
    engine::Ref<ConfBarco> DadosVessel;  ///< the catalog vessel (template); after set-up its live copy under this object
    engine::Ref<ConfMotor> MotorVessel;  ///< the installed engine (catalog entry)
    engine::Ref<ConfReves> RevesVessel;  ///< the installed reverser (catalog entry)

    float Velocidade = 0;   ///< target speed, units/s: Potencia × 55 / PesoBruto; negative astern
    float Potencia = 0;     ///< power setting, engine power units: −0.3 × engine power … engine power
    float PesoBruto = 0;    ///< kg: reverser + engine + vessel with load (+ coupled barge with load)
    float PotenciaAnt = 0;  ///< the Potencia the derived values were last computed for
    int ValorGanho = 0;     ///< coins earned on this leg
    int GemasGanho = 0;     ///< gems earned on this leg
    int ExperGanho = 0;     ///< experience earned on this leg
    int EmbAluguel = 0;     ///< charter earnings shown in the report
    float CbConsumido = 0;  ///< litres of fuel used on this leg
    float DistTrajeto = 0;  ///< scene units travelled on this leg (report: × 0.02 km)

    engine::Ref<engine::SceneObject> Destino;     ///< the destination port; reaching it ends the voyage
    engine::Ref<engine::SceneObject> Comandante;  ///< the commander figure on seat 0, hidden
    engine::Ref<engine::SceneObject> Manete;      ///< the throttle lever model in the dashboard
    engine::Ref<engine::SceneObject> MapaReal;    ///< the minimap rig turned toward the destination; editor-set
    engine::Ref<Terreno> terreno;                 ///< the voyage scene manager
    engine::Ref<Sistema> sistema;                 ///< the shared live counters; editor-set
    engine::Ref<engine::AudioSource> RoncoMotor;  ///< engine sound; editor-set
    engine::Ref<engine::AudioSource> Buzina;      ///< horn; editor-set
    engine::Ref<engine::Behaviour> TelaPainel;    ///< the voyage screen (a PainelViagem): the template, then its live copy
    engine::Ref<Reboque> Balsa;                   ///< the coupled barge, or none
    engine::Ref<Pontao> PontaoRef;                ///< the fuel pontoon last touched

    engine::Vec3 PreçoBase;  ///< fare reference point: the city port this class docks at

    // --- set-up (player_preparacao.cpp) ---------------------------------------------
    /// Time scale 1, then PrepararEmbarcação() and PrepararMonitor().
    void start() override;
    /// Builds and equips the live vessel: copy, sound, collision, shift astern, barge, load, weight.
    void PrepararEmbarcação();
    /// Makes the live voyage screen and shows the opening message.
    void PrepararMonitor();
    /// Load counts from the stored keys (capped by capacity), or, with a barge, the barge full.
    void CarregarDadosJogador();
    /// Makes the load visible: goods models, passengers on their seats (or the barge's goods).
    void CarregarObjetosInternos();
    /// Clears the stored voyage keys (a new voyage on another municipality or line).
    static void ResetarViagem();

    // --- motion (player_movimento.cpp) ----------------------------------------------
    /// The motion step of this frame (only while the engine runs).
    void update() override;
    /// The motion step for a frame of `deltaTime` seconds: grounding, fuel, controls, turn,
    /// advance, derived values, smoothing.
    void PassoMovimento(float deltaTime);
    /// The engine switch: starts a stopped engine; stops a running one when slow enough.
    void MotorIgnição();
    /// Stops the engine: behaviour off, sound off, vessel stopped dead, gauges at 0.
    void DesligarMotor();
    /// Each in-game minute and at coupling: distance, last safe point, fuel text.
    void AtualizarVariaveis() override;

    // --- contacts (player_contatos.cpp) ---------------------------------------------
    /// Each physics step while the vessel overlaps a trigger: the destination, save points,
    /// fuel pontoons, barge triggers and uncoupling points, and port items one at a time.
    void onTriggerStay(engine::Volume& other) override;
    /// Leaving a fuel pontoon hides the refuel button; leaving a barge trigger or an
    /// uncoupling point hides the uncouple button.
    void onTriggerExit(engine::Volume& other) override;
    /// The contact handler for one touched object (the hook's body; tests call it directly).
    void Contato(engine::SceneObject& tocado);

    // --- towing (player_reboque.cpp) ------------------------------------------------
    /// Couples the barge whose coupling trigger is `Colisor`: the barge goes ahead of the
    /// tug, full; the HUD shows its load; outbound the place is stored for the return
    /// marker, inbound the marker is put there; the trigger goes.
    void AcoplarRebocador(engine::SceneObject& Colisor);
    /// Leaves the coupled barge at the uncoupling point being touched and stores where,
    /// for the return leg. Without a barge at such a point it does nothing.
    void DesacoplarRebocador();
    /// Index of `balsa`'s object in the scene's barge list, or -1.
    int IndiceBalsa(const Reboque& balsa) const;
    /// The leg has ended (a save point or the destination opened the report): no contact
    /// is handled any more, so the report shows what will be credited.
    bool PernaEncerrada() const { return pernaEncerrada_; }
    /// The vessel is inside a fuel pontoon's volume.
    bool DentroDePontao() const { return dentroPontao_; }

    // --- for the scene manager (JogadorTerreno) -------------------------------------
    engine::SceneObject* ObjetoJogador() override { return &object(); }
    void DefTerreno(Terreno& t) override;
    float PotenciaAtual() const override { return Potencia; }
    /// The vessel's Combustivel -= litros, CbConsumido += litros.
    void ConsumirCombustivel(float litros) override;
    /// Passes the clock text to the voyage screen.
    void Relogio(const std::string& texto) override;

    // --- for the screen, the world and tests --------------------------------------
    /// The voyage screen's interface, or nullptr (none set, or it is gone).
    PainelViagem* Painel() const;
    /// Sets TelaPainel, looking its PainelViagem up once.
    void DefinirTelaPainel(engine::Behaviour* tela);
    /// The engine runs (the behaviour is enabled).
    bool MotorLigado() const { return enabled(); }
    /// The actual speed, units/s, following Velocidade by 1 % of the gap per frame.
    float VelocidadeAtual() const { return VelocidadeAnt; }
    const engine::Vec3& PosiçãoSegura() const { return UltimaPos; }
    const engine::Vec3& RotaçãoSegura() const { return UltimaRot; }
    /// Where this leg set out from: the pivot's place after the set-up's shift astern.
    const engine::Vec3& PosiçãoPartida() const { return partida_; }
    /// Times the vessel ran aground on this leg and was put back at its last safe point.
    int Encalhes() const { return encalhes_; }
    /// The engine's power, engine power units (0 without an engine).
    int PotenciaMotor() const;
    /// Degrees a second the vessel turns for rudder `leme` (positive to starboard): the
    /// longer its layout (the model's offset astern of the pivot; with a barge, the hull's
    /// length and the barge's AguaRefer) the slower. 0 without a model offset.
    float GiroPorSegundo(float leme) const;
    /// Recomputes the hull's draught for its load, with the barge when one is coupled.
    void RecalcularEmpuxo();
    /// Shows a message through the screen, when there is one.
    void Informar(const std::string& texto);
    /// Shows a refusal of `tocado` once while the contact with it lasts (until its exit hook).
    void Recusar(const engine::SceneObject& tocado, const std::string& texto);

private:
    float VelocidadeAnt = 0;  ///< actual speed, units/s
    engine::Vec3 UltimaRot;   ///< Euler angles (degrees) at the last safe point
    engine::Vec3 UltimaPos;   ///< position at the last safe point; grounding puts the vessel back here

    /// Older safe points, oldest first (at most kPontosSegurosAnteriores): a safe point the
    /// minute took while the hull was already sliding onto a bank is itself aground, and a
    /// vessel put back there would be put back again every frame for good.
    struct PontoSeguro {
        engine::Vec3 posição, rotação;
    };
    static constexpr std::size_t kPontosSegurosAnteriores = 8;
    std::vector<PontoSeguro> anteriores_;
    double repostoEm_ = -1;   ///< game time of the last put-back at UltimaPos; -1 after a new safe point
    engine::Vec3 partida_;    ///< the pivot's place when the leg set out
    int encalhes_ = 0;        ///< groundings on this leg
    bool pernaEncerrada_ = false;  ///< a save point or the destination opened the report
    std::vector<engine::Ref<engine::SceneObject>> recusados_;  ///< touched objects whose refusal is on show
    bool dentroPontao_ = false;    ///< between a pontoon's stay and exit

    /// PainelViagem of TelaPainel, looked up when TelaPainel was set; checked against it on use.
    mutable PainelViagem* painel_ = nullptr;
    mutable const engine::Behaviour* painelDe_ = nullptr;
};
