// What the scene manager needs of the player's vessel; the vessel (voyage folder) implements it.
#pragma once

#include <string>

namespace engine {
class SceneObject;
}
class Terreno;

/// The player's vessel as the clock and the streaming see it. The vessel's behaviour
/// derives from this; Terreno reaches it through one cast when the vessel is handed over.
class JogadorTerreno {
public:
    virtual ~JogadorTerreno() = default;

    /// The vessel's scene object: the centre of the streaming.
    virtual engine::SceneObject* ObjetoJogador() = 0;
    /// The vessel keeps its scene manager (`terreno`).
    virtual void DefTerreno(Terreno& terreno) = 0;
    /// Current power setting `Potencia`, engine units, signed (negative astern).
    virtual float PotenciaAtual() const = 0;
    /// One in-game minute's fuel: the vessel's `Combustivel` -= litros, `CbConsumido` += litros.
    virtual void ConsumirCombustivel(float litros) = 0;
    /// Refreshes the vessel's derived figures after a minute (`AtualizarVariaveis`).
    virtual void AtualizarVariaveis() = 0;
    /// Passes the clock text ("7Hrs:5Min") to the voyage HUD.
    virtual void Relogio(const std::string& texto) = 0;
};
