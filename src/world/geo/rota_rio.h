// The navigable route down the river: a smooth polyline from the capital to the lower river.
#pragma once

#include <vector>

#include "platform/core/math.h"

/// Where a point lies relative to the route.
struct PosiçãoNaRota {
    float aoLongo = 0;   ///< scene units from the route's start, 0..comprimento()
    float lateral = 0;   ///< scene units from the route line, >= 0
    engine::Vec3 ponto;  ///< nearest point of the route (y = 0)
};

/// A polyline in the x-z plane with distances measured along it.
class RotaRio {
public:
    /// Replaces the points (y ignored); consecutive duplicates are dropped.
    void definir(std::vector<engine::Vec3> pontos);
    const std::vector<engine::Vec3>& pontos() const { return pontos_; }
    bool vazia() const { return pontos_.size() < 2; }
    /// Total length, scene units.
    float comprimento() const { return acumulado_.empty() ? 0.0f : acumulado_.back(); }
    /// Point at `s` units along (clamped to the ends).
    engine::Vec3 pontoEm(float s) const;
    /// Unit direction of travel at `s` (downstream).
    engine::Vec3 direçãoEm(float s) const;
    /// Nearest point of the route to (x, z).
    PosiçãoNaRota projetar(float x, float z) const;

private:
    std::vector<engine::Vec3> pontos_;
    std::vector<float> acumulado_;  ///< scene units from the start to each point
};
