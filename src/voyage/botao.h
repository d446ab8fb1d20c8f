// The on-screen hold buttons of the voyage controls.
#pragma once

#include "platform/core/behaviour.h"

/// A hold button of the driving controls (accelerate, decelerate, right, left). Sits on an
/// object with an engine::HoldButton, whose press and release it listens to.
class Botão : public engine::BehaviourOf<Botão> {
public:
    bool Pressionando = false;  ///< held: from pointer down on the button until pointer up
    bool Acelerar = false;      ///< editor-set: the button raises power
    bool Frear = false;         ///< editor-set: marks the decelerate button (any held non-Acelerar button lowers power)
    bool Esquerda = false;      ///< editor-set: the button steers to port
    bool Direita = false;       ///< editor-set: the button steers to starboard

    /// The power step this button gives this frame, engine power units: ±1 % of
    /// `PotenciaMax` while held and inside its limit (full power ahead, 30 % astern), else 0.
    float BotãoMarcha(int PotenciaMax, float PotenciaIdl) const;
    /// The steering this button gives this frame: +10 starboard, −10 port, 0 when not held.
    float BotãoAngulo() const;

    /// Pointer down on the button.
    void AoPressionar() { Pressionando = true; }
    /// Pointer up (wherever it is), or the button hidden while held.
    void AoSoltar() { Pressionando = false; }

    /// Listens to the hold button on the same object.
    void start() override;
};
