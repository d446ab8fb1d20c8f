// A reverser (gearbox) model of the catalog.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

/// Reverser data on a reverser template; every field is authored.
class ConfReves : public engine::BehaviourOf<ConfReves> {
public:
    std::string Marca;    ///< brand and model name
    int Reversão = 1;     ///< reduction ratio N to 1, 1..6
    int PesoBruto = 0;    ///< kg
    int PotenciaMax = 0;  ///< maximum engine power in hp, shown in the shop only

    /// Reverser code: Marca + "-" + Reversão ("Tupã R2-2").
    std::string Código() const;
    /// Price in coins: Reversão x 55000 - 50000; the one reverser price of the game.
    int PegarValorPreço() const;
};
