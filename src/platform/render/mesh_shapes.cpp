/*
 * Builds simple meshes centred on the origin, each with a single sub-mesh. Boxes and quads are
 * assembled from separate rectangles whose winding follows from their normal and up vectors.
 * Planes, cylinders and spheres lay out vertices first, then index them through a helper that
 * picks the winding from an outward direction, so vertices must be in place before their
 * triangles. Segment, side, ring and sector counts below the minimum are raised to it.
 */
#include "platform/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Adds a rectangle centred on `c` facing `n`, `u` its up; returns nothing, appends to sub-mesh 0.
void addFace(Mesh& m, const Vec3& c, const Vec3& n, const Vec3& u, float halfW, float halfH) {
    // Seen from the front the viewer looks along -n; in a left-handed frame
    // the screen's right is up x view direction.
    const Vec3 r = cross(u, -n);
    // Read before the insert, so it is the index of this face's first corner.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 bl = c - r * halfW - u * halfH, tl = c - r * halfW + u * halfH;
    const Vec3 tr = c + r * halfW + u * halfH, br = c + r * halfW - u * halfH;
    // Each face owns its four corners, because a vertex holds one normal and flat edges need a
    // different one per face.
    m.vertices.insert(m.vertices.end(), {bl, tl, tr, br});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    // v runs downward, so the bottom corners get 1 and the top ones 0.
    m.uvs.insert(m.uvs.end(), {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}});
    // bl, tl, tr is clockwise on screen: the front face.
    m.subMeshes[0].insert(m.subMeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// Appends triangle (a, b, c), swapping to make it face `outward`.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
    // The cross product points to the side from which a, b, c looks clockwise; if that is against
    // `outward`, swapping two corners reverses it.
    const Vec3 fn = cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (dot(fn, outward) < 0) std::swap(b, c);
    m.subMeshes[0].insert(m.subMeshes[0].end(), {a, b, c});
}

}  // namespace

MeshPtr makeBox(const Vec3& size) {
    auto m = std::make_shared<Mesh>("Box");
    m->subMeshes.resize(1);
    const Vec3 h = size * 0.5f;
    addFace(*m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    addFace(*m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
    // On the x faces the width runs along z, hence h.z as the half width.
    addFace(*m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
    addFace(*m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
    // Up cannot be y here: it would be parallel to the normal and the cross product in addFace
    // would vanish.
    addFace(*m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
    addFace(*m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
    return m;
}

MeshPtr makePlane(float width, float depth, int segments) {
    auto m = std::make_shared<Mesh>("Plane");
    m->subMeshes.resize(1);
    const int s = std::max(1, segments);
    // Vertices per row, one more than the quads: 2 segments give 3 per row and 9 in all.
    const auto row = static_cast<std::uint32_t>(s + 1);
    for (int j = 0; j <= s; ++j)
        for (int i = 0; i <= s; ++i) {
            const float fx = static_cast<float>(i) / s, fz = static_cast<float>(j) / s;
            m->vertices.push_back({(fx - 0.5f) * width, 0, (fz - 0.5f) * depth});
            m->normals.push_back(Vec3::up());
            m->uvs.push_back({fx, 1 - fz});
        }
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
            // Corners of the quad: a and b on this row, c and d on the next. With 2 segments, i =
            // 1 and j = 1 give 4, 5, 7 and 8.
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            addTriangle(*m, a, c, d, Vec3::up());
            addTriangle(*m, a, d, b, Vec3::up());
        }
    return m;
}

MeshPtr makeQuad(float width, float height) {
    auto m = std::make_shared<Mesh>("Quad");
    m->subMeshes.resize(1);
    addFace(*m, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, width * 0.5f, height * 0.5f);
    return m;
}

MeshPtr makeCylinder(float radius, float height, int sides) {
    auto m = std::make_shared<Mesh>("Cylinder");
    m->subMeshes.resize(1);
    const int n = std::max(3, sides);
    const float h = height * 0.5f;
    // Runs to n inclusive: the last column repeats the first position but has u = 1, so the
    // texture closes without running backwards across the final side.
    for (int i = 0; i <= n; ++i) {
        const float a = 2 * kPi * i / n;
        const Vec3 dir{std::sin(a), 0, std::cos(a)};
        const float u = static_cast<float>(i) / n;
        m->vertices.push_back(dir * radius + Vec3{0, -h, 0});
        m->vertices.push_back(dir * radius + Vec3{0, h, 0});
        m->normals.insert(m->normals.end(), {dir, dir});
        m->uvs.insert(m->uvs.end(), {Vec2{u, 1}, Vec2{u, 0}});
    }
    for (int i = 0; i < n; ++i) {
        // Columns are stored as bottom, top pairs: b and b + 1 are this column, b + 2 and b + 3
        // the next.
        const auto b = static_cast<std::uint32_t>(i * 2);
        // The half step aims at the middle of the side, a direction that suits both of its
        // triangles.
        const float a = 2 * kPi * (i + 0.5f) / n;
        const Vec3 out{std::sin(a), 0, std::cos(a)};
        addTriangle(*m, b, b + 1, b + 3, out);
        addTriangle(*m, b, b + 3, b + 2, out);
    }
    // Caps get their own rim vertices, since their normals point along y while those of the wall
    // point outwards.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? h : -h;
        const Vec3 nrm{0, cap ? 1.0f : -1.0f, 0};
        const auto centre = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.push_back({0, y, 0});
        m->normals.push_back(nrm);
        m->uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i <= n; ++i) {
            const float a = 2 * kPi * i / n;
            m->vertices.push_back({std::sin(a) * radius, y, std::cos(a) * radius});
            m->normals.push_back(nrm);
            // Maps the rim onto a circle of radius 0.5 around the texture's middle; the +z point
            // (a = 0) lands at v = 0.
            m->uvs.push_back({0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * std::cos(a)});
        }
        for (int i = 0; i < n; ++i)
            addTriangle(*m, centre, centre + 1 + i, centre + 2 + i, nrm);
    }
    return m;
}

MeshPtr makeSphere(float radius, int rings, int sectors) {
    auto m = std::make_shared<Mesh>("Sphere");
    m->subMeshes.resize(1);
    const int nr = std::max(2, rings), ns = std::max(3, sectors);
    // Rows go from the top pole (phi = 0) to the bottom one. Each row, poles included, has ns + 1
    // vertices, the last repeating the first position with u = 1.
    for (int r = 0; r <= nr; ++r) {
        const float phi = kPi * r / nr;
        for (int s = 0; s <= ns; ++s) {
            const float th = 2 * kPi * s / ns;
            const Vec3 d{std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th)};
            m->vertices.push_back(d * radius);
            m->normals.push_back(d);
            m->uvs.push_back({static_cast<float>(s) / ns, static_cast<float>(r) / nr});
        }
    }
    const auto row = static_cast<std::uint32_t>(ns + 1);
    for (int r = 0; r < nr; ++r)
        for (int s = 0; s < ns; ++s) {
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // The sphere is centred on the origin, so the sum of the corners points outwards
            // through the quad.
            const Vec3 out = (m->vertices[a] + m->vertices[b] + m->vertices[c] + m->vertices[d]).normalized();
            // Skip the degenerate triangles at the poles.
            if (r != 0) addTriangle(*m, a, b, d, out);
            // In the first row a and b meet at the top pole, in the last c and d meet at the
            // bottom one, so each of those rows keeps one triangle per sector. The defaults, 8
            // rings and 16 sectors, give 16 * 14 = 224 triangles.
            if (r != nr - 1) addTriangle(*m, a, d, c, out);
        }
    return m;
}

}  // namespace engine
