// A barge that a tug couples, pushes and leaves.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_emitter.h"

class Embarcaveis;
class Player;

/// The barge behaviour. Child 0 of its object is the hull model (raised and lowered for
/// draught); its last child is the coupling trigger (layer 19); its object carries a box
/// volume whose length (size z) is the barge's length on the water.
class Reboque : public engine::BehaviourOf<Reboque> {
public:
    std::vector<engine::Ref<Embarcaveis>> Embarcados;  ///< cargo groups; no passengers
    float Comprimento = 0;  ///< metres, for the weights and the barge key
    float Largura = 0;      ///< metres, same
    float AguaRefer = 0;    ///< metres: coupled, the barge sits this far astern of the tug's pivot
    float AguaAjust = 0;    ///< water-effect tuning, metres (as on ConfBarco)
    float AguaComps = 0;
    float AguaPosiX = 0;    ///< metres, half-width of the side effects
    float AguaDelta = 0;
    float AguaPopaR = 0;
    float AguaPopaC = 0;
    float Empuxo = 0;       ///< metres the hull model sinks at full load
    engine::Ref<engine::SceneObject> DesAcopl;  ///< the uncoupling point being touched (contacts)
    engine::Ref<engine::SceneObject> AguasObj;  ///< water-effects template; its live copy while coupled

    /// The barge's own weight, kg: trunc(Largura + Comprimento + Comprimento × Largura) × 31.
    int PesoBruto() const;
    /// PesoBruto + every group full at unit weight, kg.
    int PesoMaximo() const;
    /// PesoBruto + the load on board lightened by a reverser of ratio Rev, kg.
    int PesoAtual(int Rev) const;
    /// Sinks the hull model (child 0) for the load: 0 empty, −Empuxo full, in proportion to the
    /// load's weight (PesoAtual(0) − PesoBruto) against a full load's (PesoMaximo − PesoBruto).
    void EmpuxoEmbarcação();
    /// Makes the live water effects from AguasObj and fills the emitter slots.
    void ConfigurarEmbarcação();
    /// Water effects at the pushing tug's target speed, units/s.
    void AguaReboque(float Velocidade);
    /// Coupling geometry: the barge goes under the tug's object, ahead of the tug.
    void Acoplamento(Player& Reb);
    /// Uncoupling geometry: the barge stays where it is, the tug's object goes back to the tug alone.
    void Descoplamento(Player& Reb);
    /// The live water effects' emitter in slot i (nullptr when empty or not coupled).
    engine::ParticleEmitter* Agua(std::size_t i) const { return i < Aguas.size() ? Aguas[i].get() : nullptr; }

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> Aguas;  ///< the emitters of the live water effects, 10 slots
    /// The water-effects template as authored: AguasObj holds the live copy while coupled
    /// and nothing once it is destroyed, and a barge coupled again needs its effects back.
    engine::Ref<engine::SceneObject> modeloAguas_;
};
