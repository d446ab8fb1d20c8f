#include "world/geo/relevo_terreno.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "world/geo/mapa_rio.h"

using engine::Color;

namespace {

float suave(float a, float b, float v) {
    const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float hash(int x, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

Color mistura(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

RelevoTerreno::RelevoTerreno(const MapaRio& mapa, std::vector<ÁreaPlana> planas)
    : mapa_(mapa), planas_(std::move(planas)) {}

float RelevoTerreno::ruído(float x, float z, float escala) {
    const float fx = x / escala, fz = z / escala;
    const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
    float tx = fx - ix, tz = fz - iz;
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const float a = hash(ix, iz), b = hash(ix + 1, iz), c = hash(ix, iz + 1), d = hash(ix + 1, iz + 1);
    return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

float RelevoTerreno::alturaPorDistância(float F, float x, float z) const {
    if (F <= 0) {
        // Steep under water near the bank, so a hull that strays onto it is lifted out.
        return std::max(-kProfundidadeLeito, 0.9f * F);
    }
    // Banks rise quickly to the floodplain; the noise fades in away from the water line.
    float h = kNívelVárzea * (1.0f - std::exp(-F / 5.0f));  // slope 0.9 at the water line, as below it
    const float n1 = ruído(x, z, 420.0f), n2 = ruído(x + 91.0f, z - 37.0f, 60.0f);
    h += (n2 - 0.5f) * 1.6f * std::min(1.0f, F / 40.0f);
    const float firme = std::max(0.0f, F - kInícioTerraFirme * (0.6f + 0.8f * n1));
    h += std::min(22.0f, firme * 0.07f) * (0.5f + n1);
    return h;
}

float RelevoTerreno::pesoPovoado(float x, float z) const {
    float p = 0;
    for (const ÁreaPlana& a : planas_) {
        const float dx = x - a.centro.x, dz = z - a.centro.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d < a.raio * 1.3f) p = std::max(p, 1.0f - suave(a.raio * 0.85f, a.raio * 1.3f, d));
    }
    return p;
}

float RelevoTerreno::altura(float x, float z) const {
    const float F = mapa_.distânciaMargem(x, z);
    const float h = alturaPorDistância(F, x, z);
    if (F <= 0 || planas_.empty()) return h;
    float melhor = 0, nível = kNívelVárzea;
    for (const ÁreaPlana& a : planas_) {
        const float dx = x - a.centro.x, dz = z - a.centro.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        const float p = 1.0f - suave(a.raio * 0.85f, a.raio * 1.3f, d);
        if (p > melhor) {
            melhor = p;
            nível = a.nível;
        }
    }
    if (melhor <= 0) return h;
    // A town's ground: a short bank up from the water, then level streets.
    const float plano = nível * (1.0f - std::exp(-F / 4.0f));
    return h + (plano - h) * melhor;
}

Color RelevoTerreno::cor(float x, float z, float h) const {
    static const Color leito{0.32f, 0.26f, 0.18f}, lama{0.45f, 0.36f, 0.25f}, areia{0.86f, 0.77f, 0.58f},
        capim{0.45f, 0.58f, 0.24f}, várzea{0.30f, 0.46f, 0.16f}, mata{0.12f, 0.28f, 0.09f},
        chão{0.52f, 0.47f, 0.40f};
    const float F = mapa_.distânciaMargem(x, z);
    const float n1 = ruído(x - 300.0f, z + 120.0f, 260.0f), n2 = ruído(x, z, 35.0f);
    // Just under the water line the bed keeps the bank's colour, so the triangles that
    // cross the water line show no dark teeth along the shore.
    if (h <= 0.05f) return F < -12.0f ? leito : (n1 > 0.52f ? areia : lama);
    // White sand where the noise says beach, brown mud elsewhere.
    const float faixa = 5.0f + 9.0f * n1;
    Color c;
    if (F < faixa) c = n1 > 0.52f ? areia : lama;
    else if (F < faixa + 60.0f) c = mistura(n1 > 0.52f ? areia : lama, capim, suave(faixa, faixa + 18.0f, F));
    else c = mistura(capim, várzea, suave(faixa + 60.0f, faixa + 140.0f, F));
    c = mistura(c, mata, suave(8.0f, 16.0f, h));
    const float v = 0.9f + 0.2f * n2;
    c = {c.r * v, c.g * v, c.b * v, 1.0f};
    const float p = pesoPovoado(x, z);
    if (p > 0 && F > 3.0f) c = mistura(c, chão, p * 0.55f);
    return c;
}

Color RelevoTerreno::corÁgua(float x, float z) const {
    // The Solimões is the lighter café-au-lait of its silt: the current's texture takes a
    // sixth off whatever it lies on.
    static const Color negro{0.06f, 0.045f, 0.03f}, solimões{0.58f, 0.48f, 0.33f};
    const float n = mapa_.negritude(x, z);
    const float r = ruído(x, z, 90.0f);
    Color c = mistura(solimões, negro, n);
    const float v = 0.95f + 0.1f * r;
    return {c.r * v, c.g * v, c.b * v, 1.0f};
}
