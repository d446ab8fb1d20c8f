// The river world's shape: signed distance to the bank on a grid over the whole world.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "world/geo/projecao_geo.h"
#include "world/geo/rota_rio.h"

class MáscaraÁgua;

/// An authored change of the shoreline: land filled in or water cut out (quays, basins, channels).
struct FormaMapa {
    enum class Efeito { Aterro, Corte };  ///< Aterro makes land, Corte makes water
    enum class Figura { Caixa, Cápsula };
    Efeito efeito = Efeito::Corte;
    Figura figura = Figura::Caixa;
    engine::Vec3 a;     ///< scene units: the box centre, or the capsule's first end (y ignored)
    engine::Vec3 b;     ///< scene units: the capsule's second end
    engine::Vec3 meio;  ///< scene units: the box's half sizes along its own x and z
    float rumo = 0;     ///< degrees, heading of the box's +z (0 = north, 90 = east)
    float raio = 0;     ///< scene units, capsule radius

    /// Signed distance from (x, z) to the figure: negative inside.
    float distância(float x, float z) const;
};

/// What shapes the world beyond the mask itself.
struct ConfigMapaRio {
    PontoGeo inícioRota{-60.024, -3.139};  ///< the route's start: the capital's waterfront
    PontoGeo fimRota{-56.45, -2.33};       ///< its end: where the river leaves the map
    float meiaLarguraCanal = 165;  ///< scene units: the navigable channel is at least twice this wide
    float inícioAlargamento = 0;   ///< scene units along the route where the widening starts (the capital's
                                   ///< own waterfront is shaped by the authored forms instead)
    double latDivisaFontes = -3.17;  ///< degrees: water entering the west edge north of it is the Rio Negro
    std::vector<FormaMapa> formas;   ///< applied in order after the channel is widened
};

/// The shore of the whole world as a signed distance field on a 5-unit grid:
/// negative over water (units to the nearest bank), positive on land. Built once
/// from the water mask; every later question about land and water asks it.
class MapaRio {
public:
    static constexpr float kCélula = 5.0f;     ///< scene units between grid nodes
    static constexpr float kXMín = -3600.0f;   ///< scene x of node column 0
    static constexpr float kZMín = -1000.0f;   ///< scene z of node row 0
    static constexpr int kColunas = 1301;      ///< nodes along x: x from -3600 to 2900
    static constexpr int kLinhas = 601;        ///< nodes along z: z from -1000 to 2000
    static constexpr float kXMáx = kXMín + kCélula * (kColunas - 1);
    static constexpr float kZMáx = kZMín + kCélula * (kLinhas - 1);

    /// Builds the field from the mask and the authored shapes. False with a reason in
    /// `erro` when the mask is empty or the route's ends are not near water.
    bool construir(const MáscaraÁgua& máscara, const ConfigMapaRio& config, std::string* erro);
    bool pronto() const { return !campo_.empty(); }

    /// Signed distance to the bank at (x, z), scene units (bilinear between nodes).
    float distânciaMargem(float x, float z) const;
    /// The field at node (column, row), clamped to the grid.
    float nó(int coluna, int linha) const;
    bool éÁgua(float x, float z) const { return distânciaMargem(x, z) < 0.0f; }
    /// How much of the Rio Negro's dark water is at (x, z): 1 pure Negro, 0 pure Solimões.
    float negritude(float x, float z) const;
    /// Unit direction of growing distance from the water (inland) at (x, z).
    engine::Vec3 paraTerra(float x, float z) const;
    /// The bank point (distance 0) nearest to `p`, found along the field's gradient.
    engine::Vec3 margemMaisPróxima(const engine::Vec3& p) const;
    /// The navigable route from the capital down the river, centred in the channel.
    const RotaRio& rota() const { return rota_; }

private:
    float amostra(const std::vector<float>& g, float x, float z) const;
    std::size_t índice(int c, int r) const { return static_cast<std::size_t>(r) * kColunas + c; }
    bool traçarRota(const ConfigMapaRio& config, std::string* erro);
    void calcularNegritude(const ConfigMapaRio& config);

    std::vector<float> campo_;      ///< signed distance per node, scene units
    std::vector<float> negritude_;  ///< 0..1 per node
    RotaRio rota_;
};
