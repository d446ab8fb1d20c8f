#include "world/geo/textura_agua.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Value noise on a periodic lattice, so the picture repeats without a seam.
struct RuídoPeriódico {
    int pu, pv;
    std::vector<float> valores;
    RuídoPeriódico(int pu_, int pv_, std::uint32_t semente) : pu(pu_), pv(pv_), valores(static_cast<std::size_t>(pu_) * pv_) {
        std::uint32_t s = semente;
        for (float& v : valores) {
            s = s * 1664525u + 1013904223u;
            v = static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
        }
    }
    float em(int i, int j) const { return valores[static_cast<std::size_t>(((j % pv) + pv) % pv) * pu + ((i % pu) + pu) % pu]; }
    // u, v in [0, 1): the whole lattice spans one repeat.
    float operator()(float u, float v) const {
        const float x = u * pu, y = v * pv;
        const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
        float fx = x - i, fy = y - j;
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        const float a = em(i, j) + (em(i + 1, j) - em(i, j)) * fx;
        const float b = em(i, j + 1) + (em(i + 1, j + 1) - em(i, j + 1)) * fx;
        return a + (b - a) * fy;
    }
};

}  // namespace

std::shared_ptr<engine::Texture> TexturaCorrenteza(int lado) {
    lado = std::clamp(lado, 16, 512);
    int p = 16;
    while (p * 2 <= lado) p *= 2;
    lado = p;
    auto t = std::make_shared<engine::Texture>("Correnteza", lado, lado);
    // Few cells along the flow, many across it: ripples drawn out by the current.
    const RuídoPeriódico longas(2, 16, 17u), médias(4, 28, 29u), grão(16, 48, 43u);
    auto& px = t->editPixels();
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            const float u = static_cast<float>(x) / lado, v = static_cast<float>(y) / lado;
            // Ridges where the noise crosses its middle: thin bright crests, wide troughs.
            const float l = 1.0f - std::abs(longas(u, v) * 2 - 1);
            const float m = 1.0f - std::abs(médias(u, v) * 2 - 1);
            const float crista = std::pow(l, 6.0f) * 0.6f + std::pow(m, 8.0f) * 0.4f;
            const float valor = std::clamp(0.84f + 0.12f * crista + 0.08f * (grão(u, v) - 0.5f), 0.74f, 1.0f);
            const auto g = static_cast<std::uint8_t>(std::lround(valor * 255));
            std::uint8_t* q = &px[(static_cast<std::size_t>(y) * lado + x) * 4];
            q[0] = q[1] = q[2] = g;
            q[3] = 255;
        }
    return t;
}
