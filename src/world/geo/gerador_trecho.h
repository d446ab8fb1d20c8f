// Builds the meshes and collision heights of one 500 x 500 terrain chunk, and its water tile.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/mesh.h"

class RelevoTerreno;

/// Everything one chunk draws and collides with, in the chunk's local frame
/// (origin at the chunk's south-west corner, x east, z north).
struct DadosTrecho {
    int coluna = 0, linha = 0;           ///< chunk index along x and z
    engine::MeshPtr terreno;             ///< ground, vertex-coloured, one sub-mesh
    engine::MeshPtr terrenoMapa;         ///< the same ground on every kPassoMapa-th sample, for the minimap
    engine::MeshPtr vegetação;           ///< rainforest canopy, or nullptr where there are no trees
    std::vector<float> alturas;          ///< kAmostras x kAmostras ground heights, row by row (z), scene units
    float alturaMínima = 0, alturaMáxima = 0;  ///< scene units
};

/// Chunk geometry from the relief. Chunk (c, r) covers x from kXMín + 500c and z from
/// kZMín + 500r; its template stands at that corner and its centre is 250 further on both axes.
class GeradorTrecho {
public:
    static constexpr float kLado = 500.0f;       ///< scene units, side of a chunk
    static constexpr int kAmostras = 101;        ///< height samples per side (5-unit cells)
    static constexpr float kCélula = kLado / (kAmostras - 1);
    static constexpr int kColunas = 13;          ///< chunks along x (x from -3600 to 2900)
    static constexpr int kLinhas = 6;            ///< chunks along z (z from -1000 to 2000)
    static constexpr int kLadoÁgua = 26;         ///< water tile vertices per side (20-unit cells)
    /// Samples per cell of the minimap's ground (10-unit cells, 2.2 units a minimap pixel).
    static constexpr int kPassoMapa = 2;

    explicit GeradorTrecho(const RelevoTerreno& relevo) : relevo_(relevo) {}

    /// World position of chunk (c, r)'s template: its south-west corner at height 0.
    static engine::Vec3 posição(int coluna, int linha);
    /// Ground, heights and canopy of chunk (c, r).
    std::shared_ptr<DadosTrecho> construir(int coluna, int linha) const;
    /// The water surface over chunk (c, r) at height 0, vertex-coloured; nullptr when the
    /// chunk has no water near it.
    engine::MeshPtr construirÁgua(int coluna, int linha) const;

private:
    static engine::MeshPtr construirTerrenoMapa(const engine::Mesh& terreno, int coluna, int linha);
    engine::MeshPtr construirVegetação(int coluna, int linha, const DadosTrecho& d) const;
    const RelevoTerreno& relevo_;
};
