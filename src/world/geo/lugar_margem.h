// Places on the river bank: authored as a rough point, resolved onto the bank itself.
#pragma once

#include "platform/core/math.h"
#include "world/geo/projecao_geo.h"

class MapaRio;

/// How a place is authored: a geographic point, a scene point or a distance along the route,
/// optionally on a named bank, set back from the water line.
struct EspecLugar {
    enum class Origem { Geo, Cena, Rota };
    Origem origem = Origem::Cena;
    PontoGeo geo;             ///< Origem::Geo
    engine::Vec3 cena;        ///< Origem::Cena, scene units (y ignored)
    float aoLongo = 0;        ///< Origem::Rota: scene units along the route from the capital
    int margem = 0;           ///< 1 the right bank looking downstream, -1 the left one, 0 the nearest
    float recuo = 0;          ///< scene units out over the water from the bank (negative: inland)
    bool naMargem = true;     ///< false: keep the point as authored (open-water places)
    float rumo = 0;           ///< degrees, heading kept when naMargem is false
    int rumoRota = 0;         ///< 1: heading downstream along the route, -1 upstream, 0: facing the water
};

/// Where a place ended up.
struct LugarResolvido {
    engine::Vec3 posição;  ///< scene units, y = 0
    float rumo = 0;        ///< degrees, heading looking out over the water (0 north, 90 east)
    engine::Vec3 paraÁgua; ///< unit, horizontal: from the bank out over the water
};

/// Puts an authored place on the bank of `mapa`: on the chosen bank when `margem` is set,
/// else the bank nearest to the point, then `recuo` units out over the water.
LugarResolvido resolverLugar(const MapaRio& mapa, const EspecLugar& lugar);
/// Heading in degrees (0 = +z, 90 = +x) of a horizontal direction.
float rumoDe(const engine::Vec3& direção);
/// Unit horizontal direction of a heading in degrees.
engine::Vec3 direçãoDe(float rumoGraus);
