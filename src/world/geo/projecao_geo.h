// Longitude and latitude to scene units and back, and the water mask's pixel grid.
#pragma once

#include "platform/core/math.h"

/// A point on the Earth, degrees (west and south negative).
struct PontoGeo {
    double lon = 0;  ///< degrees, -180..180
    double lat = 0;  ///< degrees, -90..90
};

/// Plate carrée projection of the river world: scene +x is east, +z is north, y up.
/// One degree is kUnidadesPorGrau scene units on both axes (the river is near the
/// equator, so east-west distances are true within 0.2 %); the origin is at
/// (kLonOrigem, kLatOrigem). See docs/world.md for why this scale.
struct ProjeçãoGeo {
    static constexpr double kUnidadesPorGrau = 1600.0;  ///< scene units per degree
    static constexpr double kLonOrigem = -58.15;        ///< degrees, longitude of scene x = 0
    static constexpr double kLatOrigem = -3.09;         ///< degrees, latitude of scene z = 0

    // The water mask: gridline-registered, 8001 x 3201 nodes, 0.0005 degree apart.
    static constexpr int kColunasMáscara = 8001;
    static constexpr int kLinhasMáscara = 3201;
    static constexpr double kLonMáscara = -60.40;  ///< degrees, column 0
    static constexpr double kLatMáscara = -2.10;   ///< degrees, row 0 (north edge)
    static constexpr double kPassoMáscara = 0.0005;  ///< degrees between nodes
    /// Scene units between two mask nodes (0.8).
    static constexpr double kUnidadesPorPixel = kPassoMáscara * kUnidadesPorGrau;

    /// Scene position (x east, 0, z north) of a geographic point.
    static engine::Vec3 paraCena(const PontoGeo& p) {
        return {static_cast<float>((p.lon - kLonOrigem) * kUnidadesPorGrau), 0.0f,
                static_cast<float>((p.lat - kLatOrigem) * kUnidadesPorGrau)};
    }
    static engine::Vec3 paraCena(double lon, double lat) { return paraCena(PontoGeo{lon, lat}); }
    /// Geographic point of a scene position (y ignored).
    static PontoGeo paraGeo(const engine::Vec3& v) {
        return {kLonOrigem + v.x / kUnidadesPorGrau, kLatOrigem + v.z / kUnidadesPorGrau};
    }
    /// Mask column (fractional) under scene x.
    static double colunaMáscara(double x) { return (x / kUnidadesPorGrau + kLonOrigem - kLonMáscara) / kPassoMáscara; }
    /// Mask row (fractional) under scene z; rows grow southward.
    static double linhaMáscara(double z) { return (kLatMáscara - (z / kUnidadesPorGrau + kLatOrigem)) / kPassoMáscara; }
    /// Scene x of a mask column.
    static double xDaColuna(double c) { return (kLonMáscara + c * kPassoMáscara - kLonOrigem) * kUnidadesPorGrau; }
    /// Scene z of a mask row.
    static double zDaLinha(double r) { return (kLatMáscara - r * kPassoMáscara - kLatOrigem) * kUnidadesPorGrau; }
};
