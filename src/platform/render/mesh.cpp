/*
 * Edits and checks a mesh's vertex arrays and its triangle lists, which index into them.
 * Rebuilding normals and appending another mesh finish by bumping the revision; adding a sub-mesh
 * does not, so a caller extending a mesh already drawn calls markChanged() itself. Bounds,
 * validation and triangle count are worked out from the arrays at each call.
 */
#include "platform/render/mesh.h"

#include <algorithm>

namespace engine {

std::size_t Mesh::addSubMesh(std::vector<std::uint32_t> triangles) {
    subMeshes.push_back(std::move(triangles));
    return subMeshes.size() - 1;
}

void Mesh::recalculateNormals() {
    // Sums start from zero, so old normals never leak into the new ones.
    normals.assign(vertices.size(), Vec3{});
    const std::size_t n = vertices.size();
    for (const auto& sm : subMeshes) {
        // Written as t + 2 < size so that one or two leftover indices are ignored and a short list
        // cannot underflow the unsigned size.
        for (std::size_t t = 0; t + 2 < sm.size(); t += 3) {
            const std::uint32_t a = sm[t], b = sm[t + 1], c = sm[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            // Clockwise front faces in a left-handed frame: (b-a) x (c-a) points out.
            // The length is twice the area, which weights large faces more.
            const Vec3 fn = cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += fn;
            normals[b] += fn;
            normals[c] += fn;
        }
    }
    // A vertex used by no valid triangle, or whose face normals cancel out, has no direction to
    // normalize and gets straight up instead.
    for (auto& v : normals) {
        Vec3 u = v.normalized();
        v = (u.lengthSquared() > 0) ? u : Vec3::up();
    }
    markChanged();
}

Mesh::Bounds Mesh::bounds() const {
    Bounds b;
    if (vertices.empty()) return b;
    // Seeded from a real vertex, not zero: x values from 5 to 8 must give a minimum of 5, not 0.
    b.min = b.max = vertices[0];
    for (const auto& v : vertices) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

// Reports only the first problem found. Empty attribute arrays pass, since each attribute is
// optional.
std::string Mesh::validate() const {
    const std::size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n)
        return "mesh '" + name + "': " + std::to_string(normals.size()) + " normals for " + std::to_string(n) +
               " vertices";
    if (!uvs.empty() && uvs.size() != n)
        return "mesh '" + name + "': " + std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " vertices";
    if (!colors.empty() && colors.size() != n)
        return "mesh '" + name + "': " + std::to_string(colors.size()) + " colours for " + std::to_string(n) +
               " vertices";
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        const auto& sm = subMeshes[s];
        if (sm.size() % 3 != 0)
            return "mesh '" + name + "': sub-mesh " + std::to_string(s) + " has " + std::to_string(sm.size()) +
                   " indices, not a multiple of 3";
        for (std::uint32_t i : sm)
            if (i >= n)
                return "mesh '" + name + "': sub-mesh " + std::to_string(s) + " uses vertex " + std::to_string(i) +
                       " of " + std::to_string(n);
    }
    return {};
}

std::size_t Mesh::triangleCount() const {
    std::size_t t = 0;
    // Dividing per list drops leftovers in each sub-mesh: 7 indices count as 2 triangles.
    for (const auto& sm : subMeshes) t += sm.size() / 3;
    return t;
}

void Mesh::append(const Mesh& other, const Mat4& m) {
    // Taken before any vertex is added: it is both the number of old vertices to pad and the
    // offset for the new indices.
    const std::size_t base = vertices.size();
    const bool hadNormals = !normals.empty() || base == 0;
    const bool hadUvs = !uvs.empty() || base == 0;
    const bool hadColors = !colors.empty() || base == 0;
    // Keep attribute arrays either complete or empty, so validate() stays true.
    if (!other.normals.empty() && !hadNormals) normals.assign(base, Vec3::up());
    if (!other.uvs.empty() && !hadUvs) uvs.assign(base, Vec2{});
    if (!other.colors.empty() && !hadColors) colors.assign(base, Color::white());
    for (const auto& v : other.vertices) vertices.push_back(m.transformPoint(v));
    // If either mesh has the attribute, each appended vertex gets an entry, with a default where
    // `other` has none.
    if (!normals.empty() || !other.normals.empty()) {
        for (std::size_t i = 0; i < other.vertices.size(); ++i)
            normals.push_back(i < other.normals.size() ? m.transformVector(other.normals[i]).normalized() : Vec3::up());
    }
    if (!uvs.empty() || !other.uvs.empty())
        for (std::size_t i = 0; i < other.vertices.size(); ++i)
            uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
    if (!colors.empty() || !other.colors.empty())
        for (std::size_t i = 0; i < other.vertices.size(); ++i)
            colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white());
    // Only grows, so slots that `other` lacks keep their triangles. With base 4, its index 2
    // becomes 6.
    if (subMeshes.size() < other.subMeshes.size()) subMeshes.resize(other.subMeshes.size());
    for (std::size_t s = 0; s < other.subMeshes.size(); ++s)
        for (std::uint32_t i : other.subMeshes[s]) subMeshes[s].push_back(static_cast<std::uint32_t>(base + i));
    markChanged();
}

}  // namespace engine
