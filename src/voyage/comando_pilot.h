// The script command `pilot TARGET [SPEED]`: the autopilot sails the player's vessel to a
// scene object (by name) or to a point `x z`, ending there at a target speed of at most
// SPEED (default 1, the speed at which ports take items). A tug sent to a parked barge
// lines up behind it and comes on along its heading until the barge is coupled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "voyage/piloto_automatico.h"

namespace engine {
class World;
}
class MapaRio;
class Player;
namespace engine {
class SceneObject;
}

/// What a `pilot` line asks for.
struct PedidoPilot {
    std::string nome;          ///< target object's name; empty when a point was given
    engine::Vec3 ponto;        ///< target point when `nome` is empty (x, 0, z)
    float velocidade = 1;      ///< arrival target speed limit, units/s, > 0
};

/// Reads the words after `pilot`: NAME [SPEED], or X Z [SPEED]. False with a reason.
bool LerPedidoPilot(const std::vector<std::string>& argumentos, PedidoPilot& pedido, std::string& motivo);

/// The object a sailing command names: the first active one of that name, else one of the
/// streamed objects of the voyage (`Edificios` of the vessel's `Terreno`: the stretch's
/// ports, piers, pontoons and save points), which the streaming switches off beyond its
/// radius although the player sees them on the map. nullptr when there is none.
engine::SceneObject* AlvoDaViagem(engine::World& world, const Player& jogador, const std::string& nome);

/// One `pilot` command while it runs. Call Passo once per frame before the world's step.
class ComandoPilot {
public:
    enum class Resultado { Continua, Pronto, Falhou };

    /// `mapa` gives the river's map of the running game (nullptr: steer straight for the target).
    ComandoPilot(PedidoPilot pedido, std::function<const MapaRio*()> mapa);

    Resultado Passo(engine::World& world);
    /// The reason of a failure, for "line N: reason".
    const std::string& Motivo() const { return motivo_; }

private:
    PedidoPilot pedido_;
    std::function<const MapaRio*()> mapa_;
    engine::Ref<Player> jogador_;  ///< the player's vessel, once found
    std::unique_ptr<PilotoAutomatico> piloto_;
    std::unique_ptr<AproximaçãoAlinhada> aproximação_;  ///< a parked barge: lined up behind it until it couples
    std::string motivo_;
};
