/*
 * Builds flat-shaded meshes out of triangles and quads. The shapes, from boxes and beams to
 * cylinders and rings, break down into faces that all pass through emitir, which applies the
 * current transformation, fixes the winding and appends to the geometry. Because placement is
 * applied as each face is added, a transformation must be set before the shapes it should move and
 * does not affect earlier ones. malha then copies what has been gathered into an engine mesh.
 */
#include "content/vessels/construtor_malha.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"

using engine::Vec2;
using engine::Vec3;

std::size_t GeometriaMalha::triângulos() const {
    std::size_t n = 0;
    for (auto& s : slots) n += s.size() / 3;
    return n;
}

// At least one slot must exist, otherwise slotVálido would clamp to an upper bound of -1 and there
// would be no list to index.
ConstrutorMalha::ConstrutorMalha(int númeroSlots) { g_.slots.resize(static_cast<std::size_t>(std::max(1, númeroSlots))); }

int ConstrutorMalha::slotVálido(int slot) const {
    // A slot beyond the mesh's list lands on the last one rather than being lost.
    return std::clamp(slot, 0, númeroSlots() - 1);
}

// Takes 3 or 4 points. Normal and winding are worked out after the transformation, so a mirroring
// placement still yields faces that look outward.
void ConstrutorMalha::emitir(int slot, const Vec3* p, const Vec2* uv, int n, Vec3 fora) {
    Vec3 w[4];
    for (int i = 0; i < n; ++i) w[i] = aplicar(p[i]);
    Vec3 foraW = aplicarDireção(fora);
    Vec3 normal = cross(w[1] - w[0], w[2] - w[0]);
    // When the first two corners of a quad coincide, or the first three lie on a line, the other
    // half can still have area, so its normal is tried before giving up.
    if (n == 4 && normal.lengthSquared() < 1e-14f) normal = cross(w[2] - w[0], w[3] - w[0]);
    if (normal.lengthSquared() < 1e-14f) return;  // degenerate: nothing to see
    int ordem[4] = {0, 1, 2, 3};
    // In the left-handed frame a face whose cross(b-a, c-a) points at the viewer
    // is wound clockwise on screen, which is the renderer's front face.
    if (dot(normal, foraW) < 0) {
        // Reversing 0, 1, 2, 3 to 3, 2, 1, 0 keeps the corners in order around the edge, and
        // reading through ordem keeps each texture coordinate with its own corner.
        normal = -normal;
        std::reverse(ordem, ordem + n);
    }
    normal = normal.normalized();
    // Every face gets its own vertices, even where faces touch; sharing them would force one
    // normal on several faces and lose the flat shading.
    auto base = static_cast<std::uint32_t>(g_.posições.size());
    for (int i = 0; i < n; ++i) {
        g_.posições.push_back(w[ordem[i]]);
        g_.normais.push_back(normal);
        // Without given coordinates the texture follows the transformed position, one unit per
        // metre: the point (2, 1, 3) gets (5, 1).
        g_.uvs.push_back(uv ? uv[ordem[i]] : Vec2{w[ordem[i]].x + w[ordem[i]].z, w[ordem[i]].y});
    }
    auto& idx = g_.slots[static_cast<std::size_t>(slotVálido(slot))];
    idx.insert(idx.end(), {base, base + 1, base + 2});
    // The second triangle shares corners 0 and 2 with the first, which is why quads must be passed
    // in order around their edge.
    if (n == 4) idx.insert(idx.end(), {base, base + 2, base + 3});
}

void ConstrutorMalha::triângulo(int slot, Vec3 a, Vec3 b, Vec3 c, Vec3 fora) {
    Vec3 p[3] = {a, b, c};
    emitir(slot, p, nullptr, 3, fora);
}

void ConstrutorMalha::quad(int slot, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 fora) {
    Vec3 p[4] = {a, b, c, d};
    emitir(slot, p, nullptr, 4, fora);
}

void ConstrutorMalha::quadUV(int slot, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud,
                             Vec3 fora) {
    Vec3 p[4] = {a, b, c, d};
    Vec2 uv[4] = {ua, ub, uc, ud};
    emitir(slot, p, uv, 4, fora);
}

void ConstrutorMalha::quadDuplo(int slot, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // The facing comes from a, b and c, so these three must not lie on one line. Each side gets
    // separate vertices with opposite normals.
    Vec3 n = cross(b - a, c - a);
    quad(slot, a, b, c, d, n);
    quad(slot, a, b, c, d, -n);
}

void ConstrutorMalha::caixa(int slot, Vec3 c, Vec3 t) { tronco(slot, c, t, 0, 0); }

void ConstrutorMalha::tronco(int slot, Vec3 c, Vec3 t, float rx, float rz) {
    float x0 = c.x - t.x / 2, x1 = c.x + t.x / 2;
    float y0 = c.y - t.y / 2, y1 = c.y + t.y / 2;
    float z0 = c.z - t.z / 2, z1 = c.z + t.z / 2;
    // The inset applies to each side, so a width of 2 with rx 0.3 leaves a top 1.4 wide. In the
    // corner names the first digit is the x end and the second the z end.
    float tx0 = x0 + rx, tx1 = x1 - rx, tz0 = z0 + rz, tz1 = z1 - rz;
    Vec3 b00{x0, y0, z0}, b10{x1, y0, z0}, b11{x1, y0, z1}, b01{x0, y0, z1};
    Vec3 t00{tx0, y1, tz0}, t10{tx1, y1, tz0}, t11{tx1, y1, tz1}, t01{tx0, y1, tz1};
    quad(slot, b00, b10, b11, b01, {0, -1, 0});
    quad(slot, t00, t10, t11, t01, {0, 1, 0});
    quad(slot, b00, b10, t10, t00, {0, 0, -1});
    quad(slot, b01, b11, t11, t01, {0, 0, 1});
    // The sides may slope, yet a horizontal outward direction is enough, since emitir uses only
    // the sign of its dot product with the normal.
    quad(slot, b00, b01, t01, t00, {-1, 0, 0});
    quad(slot, b10, b11, t11, t10, {1, 0, 0});
}

void ConstrutorMalha::viga(int slot, Vec3 a, Vec3 b, float e) {
    Vec3 d = b - a;
    float comp = d.length();
    // Avoids dividing by a zero length; beams under a tenth of a millimetre are dropped.
    if (comp < 1e-4f) return;
    Vec3 f = d / comp;
    // A nearly vertical beam would be almost parallel to the y axis and give a vanishing cross
    // product, so x is the reference there.
    Vec3 ref = std::fabs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = cross(ref, f).normalized() * (e / 2);
    Vec3 v = cross(f, u).normalized() * (e / 2);
    // u and v are half the thickness long, so neighbouring corners are e apart. The order goes
    // around the section, and the midpoint of two neighbours points out of the side between them.
    Vec3 c[4] = {u + v, u - v, -u - v, -u + v};
    Vec3 meio = (a + b) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        Vec3 p0 = c[i], p1 = c[(i + 1) % 4];
        quad(slot, a + p0, a + p1, b + p1, b + p0, (p0 + p1) * 0.5f);
    }
    quad(slot, a + c[0], a + c[1], a + c[2], a + c[3], a - meio);
    quad(slot, b + c[0], b + c[1], b + c[2], b + c[3], b - meio);
}

namespace {
// Points of a circle in the plane spanned by u and v.
Vec3 noCírculo(Vec3 centro, Vec3 u, Vec3 v, float r, int i, int lados) {
    // Callers also pass i equal to lados, a full turn that closes the shape on its first point, up
    // to rounding.
    float a = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(lados);
    return centro + u * (std::cos(a) * r) + v * (std::sin(a) * r);
}
}  // namespace

void ConstrutorMalha::cilindro(int slot, Vec3 base, float raio, float altura, int lados) {
    lados = std::clamp(lados, 3, 32);
    Vec3 topo = base + Vec3{0, altura, 0};
    for (int i = 0; i < lados; ++i) {
        Vec3 a = noCírculo(base, {1, 0, 0}, {0, 0, 1}, raio, i, lados);
        Vec3 b = noCírculo(base, {1, 0, 0}, {0, 0, 1}, raio, i + 1, lados);
        Vec3 meio = (a + b) * 0.5f - base;
        // Each side adds one wall quad and two cap triangles, so an eight-sided cylinder has 32
        // triangles.
        quad(slot, a, b, b + Vec3{0, altura, 0}, a + Vec3{0, altura, 0}, meio);
        triângulo(slot, base, a, b, {0, -1, 0});
        triângulo(slot, topo, a + Vec3{0, altura, 0}, b + Vec3{0, altura, 0}, {0, 1, 0});
    }
}

void ConstrutorMalha::cilindroZ(int slot, Vec3 c, float raio, float comp, int lados) {
    lados = std::clamp(lados, 3, 32);
    // The shape extends half its length either way from c, unlike cilindro, which grows upward
    // from its base.
    Vec3 h{0, 0, comp / 2};
    for (int i = 0; i < lados; ++i) {
        Vec3 a = noCírculo(c, {1, 0, 0}, {0, 1, 0}, raio, i, lados);
        Vec3 b = noCírculo(c, {1, 0, 0}, {0, 1, 0}, raio, i + 1, lados);
        quad(slot, a - h, b - h, b + h, a + h, (a + b) * 0.5f - c);
        triângulo(slot, c - h, a - h, b - h, {0, 0, -1});
        triângulo(slot, c + h, a + h, b + h, {0, 0, 1});
    }
}

void ConstrutorMalha::cilindroX(int slot, Vec3 c, float raio, float comp, int lados) {
    lados = std::clamp(lados, 3, 32);
    Vec3 h{comp / 2, 0, 0};
    for (int i = 0; i < lados; ++i) {
        Vec3 a = noCírculo(c, {0, 1, 0}, {0, 0, 1}, raio, i, lados);
        Vec3 b = noCírculo(c, {0, 1, 0}, {0, 0, 1}, raio, i + 1, lados);
        quad(slot, a - h, b - h, b + h, a + h, (a + b) * 0.5f - c);
        triângulo(slot, c - h, a - h, b - h, {-1, 0, 0});
        triângulo(slot, c + h, a + h, b + h, {1, 0, 0});
    }
}

void ConstrutorMalha::anel(int slot, Vec3 c, float R, float r, int lados, bool vertical) {
    lados = std::clamp(lados, 3, 32);
    // The tube itself has six sides whatever lados is, so a ring of 8 segments takes 8 * 6 * 2 =
    // 96 triangles and reaches R + r from its centre.
    const int tubo = 6;
    // The ring lies in the xz plane, or stands in the zy plane (a tyre hung on a hull side).
    Vec3 u = vertical ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    Vec3 v = vertical ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    Vec3 eixo = vertical ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    auto ponto = [&](int i, int j) {
        float a = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(lados);
        float b = 2.0f * engine::kPi * static_cast<float>(j) / static_cast<float>(tubo);
        Vec3 radial = u * std::cos(a) + v * std::sin(a);
        return c + radial * (R + r * std::cos(b)) + eixo * (r * std::sin(b));
    };
    for (int i = 0; i < lados; ++i)
        for (int j = 0; j < tubo; ++j) {
            Vec3 p00 = ponto(i, j), p10 = ponto(i + 1, j), p11 = ponto(i + 1, j + 1), p01 = ponto(i, j + 1);
            float a = 2.0f * engine::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(lados);
            // Outward is measured from the middle of the tube, not of the ring, because the inner
            // faces must look towards the hole.
            Vec3 centroTubo = c + (u * std::cos(a) + v * std::sin(a)) * R;
            quad(slot, p00, p10, p11, p01, (p00 + p11) * 0.5f - centroTubo);
        }
}

// Copies the gathered data and leaves the builder unchanged, so more faces can be added and
// another mesh made afterwards.
std::shared_ptr<engine::Mesh> ConstrutorMalha::malha(const std::string& nome) const {
    auto m = std::make_shared<engine::Mesh>(nome);
    m->vertices = g_.posições;
    m->normals = g_.normais;
    m->uvs = g_.uvs;
    m->subMeshes = g_.slots;
    return m;
}
