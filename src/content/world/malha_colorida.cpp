/*
 * Appends flat-shaded solids to a mesh by breaking each shape down into triangles. The shape
 * methods work out corner points and hand them, with a rough outward direction, to triângulo, the
 * one place that writes vertices, normals, colours and indices. Winding and normal are settled
 * there, so callers need not list corners in a given order. Headings turn only the horizontal
 * half-extents, before the corners are formed.
 */
#include "content/world/malha_colorida.h"

#include <cmath>

using engine::Color;
using engine::Vec3;

namespace {

// A heading of 90 takes (0, 0, 1) to (1, 0, 0), apart from rounding; y passes through unchanged.
Vec3 girar(const Vec3& v, float rumo) {
    const float r = rumo * engine::kDeg2Rad, s = std::sin(r), c = std::cos(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

MalhaColorida::MalhaColorida(engine::Mesh& malha) : m_(malha) {
    // triângulo writes to subMeshes[0] without checking, so that entry must exist; sub-meshes
    // already there are kept.
    if (m_.subMeshes.empty()) m_.subMeshes.resize(1);
}

void MalhaColorida::triângulo(const Vec3& a, const Vec3& b, const Vec3& c, const Color& cor, const Vec3& fora) {
    Vec3 n = cross(b - a, c - a);
    // `fora` only needs to point to the outer side: a negative dot product flips the normal and
    // swaps b and c, which keeps winding and normal in agreement.
    const bool inverter = dot(n, fora) < 0;
    if (inverter) n = -n;
    n = n.normalized();
    const auto i = static_cast<std::uint32_t>(m_.vertices.size());
    for (const Vec3& p : {a, inverter ? c : b, inverter ? b : c}) {
        m_.vertices.push_back(p);
        m_.normals.push_back(n);
        m_.colors.push_back(cor);
    }
    m_.subMeshes[0].insert(m_.subMeshes[0].end(), {i, i + 1, i + 2});
}

void MalhaColorida::quad(const Vec3& centro, const Vec3& u, const Vec3& v, const Color& cor) {
    // The order of u and v picks the visible side: caixa gets its +z face from (ex, ey) and its -z
    // face from (ey, ex).
    const Vec3 fora = cross(u, v);
    const Vec3 a = centro - u - v, b = centro - u + v, c = centro + u + v, d = centro + u - v;
    triângulo(a, b, c, cor, fora);
    triângulo(a, c, d, cor, fora);
}

void MalhaColorida::caixa(const Vec3& base, const Vec3& t, float rumo, const Color& cor, bool comFundo) {
    const Vec3 ex = girar({t.x * 0.5f, 0, 0}, rumo), ez = girar({0, 0, t.z * 0.5f}, rumo), ey{0, t.y * 0.5f, 0};
    const Vec3 c = base + ey;
    // Sides a touch darker than the top, as the sky lights tops most.
    const Color lado{cor.r * 0.92f, cor.g * 0.92f, cor.b * 0.92f, 1};
    quad(c + ez, ex, ey, lado);
    quad(c - ez, ey, ex, lado);
    quad(c + ex, ey, ez, lado);
    quad(c - ex, ez, ey, lado);
    quad(c + ey, ez, ex, cor);
    if (comFundo) quad(c - ey, ex, ez, lado);
}

void MalhaColorida::telhado(const Vec3& base, float w, float d, float h, float rumo, const Color& cor) {
    const Vec3 ex = girar({w * 0.5f, 0, 0}, rumo), ez = girar({0, 0, d * 0.5f}, rumo), up{0, h, 0};
    const Vec3 a = base - ex - ez, b = base + ex - ez, c = base + ex + ez, e = base - ex + ez;
    const Vec3 r0 = base - ez + up, r1 = base + ez + up;
    const Color escuro{cor.r * 0.85f, cor.g * 0.85f, cor.b * 0.85f, 1};
    triângulo(a, r0, r1, cor, up - ex);
    triângulo(a, r1, e, cor, up - ex);
    triângulo(b, r1, r0, escuro, up + ex);
    triângulo(b, c, r1, escuro, up + ex);
    triângulo(a, b, r0, escuro, -ez);
    triângulo(e, r1, c, escuro, ez);
}

void MalhaColorida::cilindro(const Vec3& base, float raio, float altura, int lados, const Color& cor) {
    const Vec3 up{0, altura, 0};
    for (int i = 0; i < lados; ++i) {
        const float a0 = i * 6.2831853f / lados, a1 = (i + 1) * 6.2831853f / lados;
        const Vec3 p0 = base + Vec3{std::cos(a0) * raio, 0, std::sin(a0) * raio};
        const Vec3 p1 = base + Vec3{std::cos(a1) * raio, 0, std::sin(a1) * raio};
        const Vec3 fora = (p0 + p1) * 0.5f - base;
        triângulo(p0, p1, p1 + up, cor, fora);
        triângulo(p0, p1 + up, p0 + up, cor, fora);
        // Closes the top as a fan; the bottom stays open.
        triângulo(base + up, p0 + up, p1 + up, cor, Vec3::up());
    }
}

void MalhaColorida::cúpula(const Vec3& base, float raio, const Color& a, const Color& b) {
    const int anéis = 6, setores = 16;
    for (int r = 0; r < anéis; ++r) {
        const float t0 = r * 1.5707963f / anéis, t1 = (r + 1) * 1.5707963f / anéis;
        const Color& cor = (r % 2) ? a : b;
        for (int s = 0; s < setores; ++s) {
            const float f0 = s * 6.2831853f / setores, f1 = (s + 1) * 6.2831853f / setores;
            auto p = [&](float t, float f) {
                return base + Vec3{std::cos(t) * std::cos(f) * raio, std::sin(t) * raio, std::cos(t) * std::sin(f) * raio};
            };
            const Vec3 q00 = p(t0, f0), q01 = p(t0, f1), q10 = p(t1, f0), q11 = p(t1, f1);
            const Vec3 fora = (q00 + q11) * 0.5f - base;
            triângulo(q00, q01, q11, cor, fora);
            // In the last ring q10 and q11 meet at the pole, so a second triangle would have no
            // area and no usable normal.
            if (r + 1 < anéis) triângulo(q00, q11, q10, cor, fora);
        }
    }
}
