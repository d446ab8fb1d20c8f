// Port spawner (layer 9): a row of passengers and a row of merchandise, each with one stacked on it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

class Terreno;

/// A port of a municipality.
class Portos : public engine::BehaviourOf<Portos> {
public:
    std::vector<std::string> BarcosC;  ///< boarding tags for merchandise; empty: ["Untagged"]
    std::vector<std::string> BarcosP;  ///< boarding tags for passengers; empty: ["Untagged"]
    int MaxPassageiros = 0;            ///< passengers placed
    int MaxMercadorias = 0;            ///< merchandise items placed, each with a second stacked on it
    engine::Vec3 PosicReferenciaP;     ///< local position of the first passenger
    engine::Vec3 PosicReferenciaC;     ///< local position of the first merchandise item
    engine::Vec3 PassoReferenciaP;     ///< local step between passengers
    engine::Vec3 PassoReferenciaC;     ///< local step between merchandise items

    /// Places the passengers (layer 11), then the merchandise (layer 12).
    void Instanciar(Terreno& terreno, int Sentido);

private:
    void Instanciar(Terreno& terreno, int LayerEmb, int Quantidade, int Sentido);
    void ObjetoSuperior(int i, engine::SceneObject& Instance, int Sentido, const engine::MaterialPtr& MatD,
                        int LayerEmb);
};
