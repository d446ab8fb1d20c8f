// Floating pier spawner (layer 7): passengers, merchandise, fish or animals on one side of it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

class Terreno;

/// Fills a floating pier with MaximoEmbarcaveisFlutuante(LayerEmb) items of its kind.
class Geradores : public engine::BehaviourOf<Geradores> {
public:
    std::vector<std::string> Barcos;  ///< boarding tags drawn per item; empty disables the pier
    int Lateral = 0;                  ///< side of the pier, -1 or 1 (multiplies local x); 0 disables it
    int LayerEmb = 0;                 ///< the kind offered, layer 11..17

    /// Places this leg's items; outbound (-1) they wear the kind's disembark material.
    void Instanciar(Terreno& terreno, int Sentido);

private:
    /// The item stacked on base item i (merchandise, fish).
    void ObjetoSuperior(int i, engine::SceneObject& Instance, int Sentido, const engine::MaterialPtr& MatD);
    std::string TagSorteada();
};
