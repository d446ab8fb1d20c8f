// An engine model of the catalog.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

/// Engine data on an engine template; every field is authored.
class ConfMotor : public engine::BehaviourOf<ConfMotor> {
public:
    std::string Marca;  ///< brand and model name
    int Potencia = 0;   ///< horsepower ("hp"), > 0
    int PesoBruto = 0;  ///< kg
    int Rotação = 0;    ///< revolutions per minute, shown in the shop only
    engine::AudioClipPtr Ronco;  ///< engine sound played during voyages (shared, synthesized)

    /// Engine code: Marca + "-" + Potencia ("Jaraqui 90-90").
    std::string Código() const;
    /// Price in coins: trunc(Potencia x 0.7 - 30) x 1000; the one engine price of the game.
    int PegarValorPreço() const;
};
