/*
 * Builds the meshes of one square chunk of the river world from the relief and the river map. The
 * ground comes first, because the coarse map mesh is picked out of its vertices and the trees
 * stand on its height samples; the water is built by a separate call that samples the river map
 * itself. Vertices are local to the chunk's corner, while heights, colours, noise and water uvs
 * are looked up at world coordinates, so neighbouring chunks agree along their shared edge.
 */
#include "world/geo/gerador_trecho.h"

#include <algorithm>
#include <cmath>

#include "world/geo/mapa_rio.h"
#include "world/geo/relevo_terreno.h"
#include "world/geo/textura_agua.h"

using engine::Color;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vec3;

namespace {

// Adds a triangle wound so that its front faces `fora` (clockwise seen from the front).
void triângulo(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& fora) {
    // The cross product of the two edges points to the side from which a, b, c appears clockwise.
    // When that is away from `fora`, swapping b and c turns the face over, so callers may pass the
    // corners in either order.
    const Vec3 n = cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    auto& t = m.subMeshes[0];
    if (dot(n, fora) >= 0) t.insert(t.end(), {a, b, c});
    else t.insert(t.end(), {a, c, b});
}

}  // namespace

Vec3 GeradorTrecho::posição(int coluna, int linha) {
    return {MapaRio::kXMín + kLado * coluna, 0, MapaRio::kZMín + kLado * linha};
}

std::shared_ptr<DadosTrecho> GeradorTrecho::construir(int coluna, int linha) const {
    auto d = std::make_shared<DadosTrecho>();
    d->coluna = coluna;
    d->linha = linha;
    const Vec3 base = posição(coluna, linha);
    const int n = kAmostras;
    d->alturas.resize(static_cast<std::size_t>(n) * n);
    // One sample ring beyond the chunk so normals at its edges match the neighbours'.
    std::vector<float> borda(static_cast<std::size_t>(n + 2) * (n + 2));
    for (int r = -1; r <= n; ++r)
        for (int c = -1; c <= n; ++c) {
            const float h = relevo_.altura(base.x + c * kCélula, base.z + r * kCélula);
            borda[static_cast<std::size_t>(r + 1) * (n + 2) + (c + 1)] = h;
            // The inner samples are also kept as the chunk's height field, so `alturas` and the
            // ground mesh hold exactly the same heights. The outer ring serves the normals alone.
            if (c >= 0 && r >= 0 && c < n && r < n) d->alturas[static_cast<std::size_t>(r) * n + c] = h;
        }
    auto hb = [&](int c, int r) { return borda[static_cast<std::size_t>(r + 1) * (n + 2) + (c + 1)]; };
    auto m = std::make_shared<Mesh>("Terreno " + std::to_string(coluna) + "_" + std::to_string(linha));
    m->vertices.reserve(d->alturas.size());
    m->normals.reserve(d->alturas.size());
    m->colors.reserve(d->alturas.size());
    // Starting from a real sample rather than 0 keeps the range right for a chunk lying wholly
    // above or wholly below zero.
    d->alturaMínima = d->alturaMáxima = d->alturas[0];
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const float h = hb(c, r);
            d->alturaMínima = std::min(d->alturaMínima, h);
            d->alturaMáxima = std::max(d->alturaMáxima, h);
            m->vertices.push_back({c * kCélula, h, r * kCélula});
            // Central differences over two cells, scaled by 2 * kCélula to avoid dividing: flat
            // ground gives (0, 2 * kCélula, 0), which normalizes to straight up. At c = 0 or c = n
            // - 1 the lookup reaches into the outer ring.
            m->normals.push_back(Vec3{hb(c - 1, r) - hb(c + 1, r), 2 * kCélula, hb(c, r - 1) - hb(c, r + 1)}.normalized());
            m->colors.push_back(relevo_.cor(base.x + c * kCélula, base.z + r * kCélula, h));
        }
    auto& t = m->subMeshes.emplace_back();
    t.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 6);
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            // Split along (c, r)-(c+1, r+1), the same diagonal as the collision height field.
            const std::uint32_t a = static_cast<std::uint32_t>(r * n + c), b = a + 1, e = a + n, f = e + 1;
            // Both triangles run clockwise seen from above, so the ground faces up. Reversing the
            // order would turn it face down.
            t.insert(t.end(), {a, e, f, a, f, b});
        }
    d->terreno = m;
    d->terrenoMapa = construirTerrenoMapa(*m, coluna, linha);
    // The trees read `alturas`, so this has to come after the height loop.
    d->vegetação = construirVegetação(coluna, linha, *d);
    return d;
}

// Keeps one vertex in every kPassoMapa along both axes, first and last included; 9 samples at step
// 2 would give k = 5. Positions, normals and colours are copied, not recomputed, so the coarse
// ground is shaded with the slopes of the full one.
MeshPtr GeradorTrecho::construirTerrenoMapa(const Mesh& terreno, int coluna, int linha) {
    // Seen from 400 up on a 256-pixel square of 560 units, the full ground's 20,000 triangles
    // a chunk are a few per pixel: the minimap's picture is its vertex colours at the bank.
    constexpr int n = kAmostras, p = kPassoMapa, k = (n - 1) / p + 1;
    static_assert((n - 1) % p == 0, "the coarse grid keeps the chunk's edges");
    auto m = std::make_shared<Mesh>("Terreno mapa " + std::to_string(coluna) + "_" + std::to_string(linha));
    m->vertices.reserve(static_cast<std::size_t>(k) * k);
    m->normals.reserve(static_cast<std::size_t>(k) * k);
    m->colors.reserve(static_cast<std::size_t>(k) * k);
    for (int r = 0; r < n; r += p)
        for (int c = 0; c < n; c += p) {
            const std::size_t i = static_cast<std::size_t>(r) * n + c;
            m->vertices.push_back(terreno.vertices[i]);
            m->normals.push_back(terreno.normals[i]);
            m->colors.push_back(terreno.colors[i]);
        }
    auto& t = m->subMeshes.emplace_back();
    t.reserve(static_cast<std::size_t>(k - 1) * (k - 1) * 6);
    for (int r = 0; r + 1 < k; ++r)
        for (int c = 0; c + 1 < k; ++c) {
            const std::uint32_t a = static_cast<std::uint32_t>(r * k + c), b = a + 1, e = a + k, f = e + 1;
            t.insert(t.end(), {a, e, f, a, f, b});
        }
    return m;
}

MeshPtr GeradorTrecho::construirVegetação(int coluna, int linha, const DadosTrecho& d) const {
    const Vec3 base = posição(coluna, linha);
    const MapaRio& mapa = relevo_.mapa();
    auto m = std::make_shared<Mesh>("Copa " + std::to_string(coluna) + "_" + std::to_string(linha));
    m->subMeshes.resize(1);
    static const Color verdes[] = {{0.11f, 0.30f, 0.08f}, {0.16f, 0.36f, 0.10f}, {0.09f, 0.24f, 0.07f},
                                   {0.20f, 0.40f, 0.12f}, {0.14f, 0.33f, 0.13f}, {0.26f, 0.38f, 0.10f}};
    constexpr float passo = 15.0f;
    // Whole 15-unit planting cells only: the division is truncated, so a remainder narrower than
    // one cell at the far edges gets no trees.
    const int k = static_cast<int>(kLado / passo);
    auto alturaLocal = [&](float lx, float lz) {
        // Rounds to the nearest height sample instead of interpolating; the clamp keeps a point at
        // or past the chunk's edge inside the array.
        const int c = std::clamp(static_cast<int>(lx / kCélula + 0.5f), 0, kAmostras - 1);
        const int r = std::clamp(static_cast<int>(lz / kCélula + 0.5f), 0, kAmostras - 1);
        return d.alturas[static_cast<std::size_t>(r) * kAmostras + c];
    };
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            const float gx = base.x + (i + 0.5f) * passo, gz = base.z + (j + 0.5f) * passo;
            // The scatter comes from noise at the planting cell's world position, not from a
            // random generator, so rebuilding the chunk puts the trees back in the same places. A
            // noise value of 1 shifts the tree by 0.5 * 15 * 0.9 = 6.75 units, less than the 7.5
            // to the cell's border.
            const float jx = RelevoTerreno::ruído(gx * 7.1f, gz * 3.3f, 1.0f) - 0.5f;
            const float jz = RelevoTerreno::ruído(gx * 2.9f + 17.0f, gz * 6.7f, 1.0f) - 0.5f;
            const float x = gx + jx * passo * 0.9f, z = gz + jz * passo * 0.9f;
            const float F = mapa.distânciaMargem(x, z);
            const float orla = 16.0f + 14.0f * RelevoTerreno::ruído(x, z, 70.0f);
            // The distance is negative in the water, so this one test drops river points as well
            // as a bare strip along the bank. With noise from 0 to 1 the strip varies between 16
            // and 30 units wide.
            if (F < orla) continue;
            if (relevo_.pesoPovoado(x, z) > 0.02f) continue;
            // The floodplain has groves and open grass; the high forest is closed canopy.
            if (F < RelevoTerreno::kInícioTerraFirme && RelevoTerreno::ruído(x, z, 110.0f) < 0.42f) continue;
            const float lx = x - base.x, lz = z - base.z;
            const float chão = alturaLocal(lx, lz);
            const float s = RelevoTerreno::ruído(x * 3.0f, z * 3.0f, 1.0f);
            const bool emergente = s > 0.93f;  // the odd sumaúma standing over the canopy
            const float raio = (emergente ? 11.0f : 5.5f) + 3.5f * s;
            const float tronco = (emergente ? 15.0f : 7.0f) + 4.0f * RelevoTerreno::ruído(x, z, 23.0f);
            // The factor just under 6 keeps s = 1 on index 5, the last of the six greens. The same
            // s also sets size and rotation, so the emergent trees, with s above 0.93, all take
            // that last green.
            const Color cor = verdes[static_cast<int>(s * 5.999f)];
            const Color topo{cor.r * 1.25f, cor.g * 1.2f, cor.b * 1.1f};
            const auto i0 = static_cast<std::uint32_t>(m->vertices.size());
            const Vec3 centro{lx, chão + tronco, lz};
            m->vertices.push_back(centro + Vec3{0, raio * 0.8f, 0});
            m->normals.push_back(Vec3::up());
            m->colors.push_back(topo);
            // The lower tip sits half a unit under the sampled ground, so the tree does not appear
            // to float where the real surface dips slightly below the nearest sample.
            m->vertices.push_back({lx, chão - 0.5f, lz});
            m->normals.push_back({0, -1, 0});
            m->colors.push_back({cor.r * 0.5f, cor.g * 0.5f, cor.b * 0.5f});
            const float giro = s * 6.283f;
            for (int a = 0; a < 6; ++a) {
                const float ang = giro + a * (6.2831853f / 6);
                const Vec3 dir{std::cos(ang), 0, std::sin(ang)};
                m->vertices.push_back(centro + dir * raio);
                m->normals.push_back((dir + Vec3{0, 0.4f, 0}).normalized());
                m->colors.push_back(cor);
            }
            for (int a = 0; a < 6; ++a) {
                // A tree is 8 vertices: i0 the top, i0 + 1 the foot, i0 + 2 to i0 + 7 the ring.
                // The modulo closes the ring, joining i0 + 7 back to i0 + 2 when a is 5.
                const std::uint32_t p = i0 + 2 + a, q = i0 + 2 + (a + 1) % 6;
                const Vec3 meio = (m->vertices[p] + m->vertices[q]) * 0.5f - centro;
                // `meio` points level from the crown's centre to the middle of the ring edge.
                // Tilting it up for the top faces and down for the bottom ones gives the outward
                // side that settles the winding.
                triângulo(*m, i0, p, q, meio + Vec3{0, raio * 0.5f, 0});
                triângulo(*m, i0 + 1, p, q, meio - Vec3{0, raio * 0.5f, 0});
            }
        }
    // A chunk without a single tree yields a null mesh, which users of `vegetação` must expect.
    if (m->vertices.empty()) return nullptr;
    return m;
}

MeshPtr GeradorTrecho::construirÁgua(int coluna, int linha) const {
    const Vec3 base = posição(coluna, linha);
    const MapaRio& mapa = relevo_.mapa();
    const int n = kLadoÁgua;
    const float passo = kLado / (n - 1);
    std::vector<float> F(static_cast<std::size_t>(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) F[static_cast<std::size_t>(r) * n + c] = mapa.distânciaMargem(base.x + c * passo, base.z + r * passo);
    auto m = std::make_shared<Mesh>("Água " + std::to_string(coluna) + "_" + std::to_string(linha));
    auto& t = m->subMeshes.emplace_back();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            m->vertices.push_back({c * passo, 0, r * passo});
            m->normals.push_back(Vec3::up());
            const float x = base.x + c * passo, z = base.z + r * passo;
            // World-anchored uvs: the current's texture runs on across tiles without a seam.
            m->uvs.push_back({x / kPeríodoCorrenteza, z / kPeríodoCorrenteza});
            Color cor = relevo_.corÁgua(x, z);
            // Shallows: the last 30 units before the bank take on the mud of the bank, so
            // the water line is a gradient instead of a cut (the Negro turns tea-coloured).
            const float raso = std::clamp((F[static_cast<std::size_t>(r) * n + c] + 30.0f) / 30.0f, 0.0f, 1.0f);
            // Smoothstep capped at 0.6, so the river's own colour never disappears entirely. At F
            // = -15, `raso` is 0.5 and the blend is 0.25 * 2 * 0.6 = 0.3; at the bank it reaches
            // 0.6, and 30 units out it is 0.
            const float t = raso * raso * (3 - 2 * raso) * 0.6f;
            static const Color margem{0.48f, 0.38f, 0.26f};
            cor = {cor.r + (margem.r - cor.r) * t, cor.g + (margem.g - cor.g) * t, cor.b + (margem.b - cor.b) * t, 1.0f};
            m->colors.push_back(cor);
        }
    // A cell far inland on all four corners is under the ground anyway: leave it out.
    const float limite = passo + 10.0f;
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            const std::uint32_t a = static_cast<std::uint32_t>(r * n + c), b = a + 1, e = a + n, f = e + 1;
            // Taking the minimum means one corner near the bank or in the water is enough to keep
            // the cell, so the water still runs in under the shore. Only triangles are skipped:
            // the vertices stay, and the r * n + c indexing depends on that.
            if (std::min({F[a], F[b], F[e], F[f]}) > limite) continue;
            t.insert(t.end(), {a, e, f, a, f, b});
        }
    // With every cell left out, the chunk has no water and the result is null.
    if (t.empty()) return nullptr;
    return m;
}
