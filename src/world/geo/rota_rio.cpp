/*
 * Stores a flattened polyline beside a running length for each point, and the two vectors must
 * stay the same size and order. Queries by distance search the running lengths, while projection
 * walks the segments and turns the nearest spot back into a distance.
 */
#include "world/geo/rota_rio.h"

#include <algorithm>
#include <limits>

using engine::Vec3;

void RotaRio::definir(std::vector<Vec3> pontos) {
    pontos_.clear();
    acumulado_.clear();
    for (Vec3 p : pontos) {
        p.y = 0;
        // Compared with the last point kept, after y is zeroed, so points differing only in height
        // collapse into one and no segment has near-zero length.
        if (!pontos_.empty() && distance(pontos_.back(), p) < 1e-4f) continue;
        acumulado_.push_back(pontos_.empty() ? 0.0f : acumulado_.back() + distance(pontos_.back(), p));
        pontos_.push_back(p);
    }
}

Vec3 RotaRio::pontoEm(float s) const {
    if (pontos_.empty()) return {};
    if (pontos_.size() == 1 || s <= 0) return pontos_.front();
    if (s >= comprimento()) return pontos_.back();
    // The early returns leave s strictly between 0 and the total, so the first greater entry
    // always has a predecessor. With lengths 0, 10, 30 and s = 15, i is 2 and t is 5 / 20 = 0.25.
    auto it = std::upper_bound(acumulado_.begin(), acumulado_.end(), s);
    const std::size_t i = static_cast<std::size_t>(it - acumulado_.begin());  // 1..n-1
    const float t = (s - acumulado_[i - 1]) / std::max(1e-6f, acumulado_[i] - acumulado_[i - 1]);
    return lerp(pontos_[i - 1], pontos_[i], t);
}

Vec3 RotaRio::direçãoEm(float s) const {
    if (pontos_.size() < 2) return Vec3::forward();
    // Over a stretch rather than one segment, so the heading does not jitter.
    const Vec3 a = pontoEm(s - 15.0f), b = pontoEm(s + 15.0f);
    // Near an end pontoEm clamps one sample, so the chord shortens: at s = 0 it runs from 0 to 15.
    Vec3 d = b - a;
    d.y = 0;
    return d.lengthSquared() > 1e-8f ? d.normalized() : Vec3::forward();
}

PosiçãoNaRota RotaRio::projetar(float x, float z) const {
    PosiçãoNaRota melhor;
    if (pontos_.empty()) return melhor;
    float menor = std::numeric_limits<float>::max();
    const Vec3 p{x, 0, z};
    for (std::size_t i = 0; i + 1 < pontos_.size(); ++i) {
        const Vec3 a = pontos_[i], ab = pontos_[i + 1] - a;
        const float l2 = ab.lengthSquared();
        const float t = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
        const Vec3 q = a + ab * t;
        const float d = (p - q).lengthSquared();
        // The strict comparison keeps the earlier segment on a tie, such as at a shared corner.
        if (d < menor) {
            menor = d;
            melhor.ponto = q;
            melhor.aoLongo = acumulado_[i] + t * std::sqrt(l2);
        }
    }
    // A single point has no segments, so the loop never ran; aoLongo stays 0.
    if (pontos_.size() == 1) {
        melhor.ponto = pontos_[0];
        menor = (p - pontos_[0]).lengthSquared();
    }
    melhor.lateral = std::sqrt(menor);
    return melhor;
}
