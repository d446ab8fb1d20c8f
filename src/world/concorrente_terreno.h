// What the scene set-up and the streaming need of a competitor; the competitor (voyage) implements it.
#pragma once

namespace engine {
class SceneObject;
}
class Biblioteca;
class Configuracoes;
class Partida;
class Terreno;

/// A competitor or chartered vessel as the scene manager sees it: a child of `Inimigos`
/// whose behaviour derives from this. A child without one is streamed as a plain object.
class ConcorrenteTerreno {
public:
    virtual ~ConcorrenteTerreno() = default;

    /// Restores position and load from entry i of the saved voyage's competitor lists.
    virtual void DefCarregamento(const Partida& Viagem, int i) = 0;
    /// Appends this competitor's entry to the saved voyage's competitor lists (position x, z,
    /// heading and the seven cargo counts, 0 for a kind it does not carry) at a save point.
    virtual void DefSalvamento(Partida& Viagem) = 0;
    /// One-time set-up for the voyage, after DefCarregamento when a voyage is continued.
    virtual void PrepararEmbarcação(Terreno& terrenoRef, Biblioteca& biblioteca, const Configuracoes& Config) = 0;
    /// The vessel model whose active flag the streaming switches (`DadosVessel`'s object); may be null.
    virtual engine::SceneObject* ModeloEmbarcação() = 0;
    /// The vessel's light group (`Iluminação`), on at night while the model is shown; may be null.
    virtual engine::SceneObject* LuzesEmbarcação() = 0;
};
