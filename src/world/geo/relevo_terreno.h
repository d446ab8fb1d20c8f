// Ground height and colour of the river world, from the distance to the bank.
#pragma once

#include <vector>

#include "platform/core/math.h"

class MapaRio;

/// A patch of ground levelled for a town or community, with no forest on it.
struct ÁreaPlana {
    engine::Vec3 centro;  ///< scene units (y ignored)
    float raio = 100;     ///< scene units
    float nível = 4.5f;   ///< scene units above the water
};

/// Height and colour of the ground anywhere. The height is a function of the signed
/// distance F to the bank that is exactly 0 where F is 0, so the mesh's water line is
/// the bank itself; under water it falls to the river bed, on land it climbs from mud
/// banks and beaches over the floodplain (várzea) to the higher forest land (terra firme).
class RelevoTerreno {
public:
    static constexpr float kProfundidadeLeito = 14.0f;  ///< scene units, deepest river bed below 0
    static constexpr float kNívelVárzea = 4.5f;         ///< scene units, floodplain height
    static constexpr float kInícioTerraFirme = 140.0f;  ///< scene units from the bank

    RelevoTerreno(const MapaRio& mapa, std::vector<ÁreaPlana> planas);

    /// Ground height at (x, z), scene units (negative under water).
    float altura(float x, float z) const;
    /// Height from the distance F alone, before town levelling (0 at F = 0).
    float alturaPorDistância(float F, float x, float z) const;
    /// Ground colour at (x, z) for a ground height h.
    engine::Color cor(float x, float z, float h) const;
    /// 0..1: how much a town flattens and clears (x, z).
    float pesoPovoado(float x, float z) const;
    /// Colour of the water surface at (x, z): Rio Negro black, Solimões brown, mixed below.
    engine::Color corÁgua(float x, float z) const;
    /// Smooth value noise in 0..1 (deterministic), features about `escala` units wide.
    static float ruído(float x, float z, float escala);

    const MapaRio& mapa() const { return mapa_; }

private:
    const MapaRio& mapa_;
    std::vector<ÁreaPlana> planas_;
};
