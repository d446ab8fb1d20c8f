// Fuel pontoon spawner (layer 8): fuel drums and the trigger volume that offers refuelling.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class Terreno;

/// A fuel pontoon: its price, its drums and its refuelling trigger.
class Pontao : public engine::BehaviourOf<Pontao> {
public:
    std::vector<std::string> Barcos;  ///< boarding tags for the drums; empty: ["Untagged"]
    int Quantidade = 0;               ///< fuel drums placed
    float Preco = 0;                  ///< coins per litre at this pontoon
    engine::Vec3 PosicReferenciaG;    ///< local position of the first drum
    engine::Vec3 PassoReferenciaG;    ///< local step from one drum to the next

    /// Adds the refuelling trigger (1.1 x the solid box, same centre) and places the drums.
    void Instanciar(Terreno& terreno, int Sentido);
};
