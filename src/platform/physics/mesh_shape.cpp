/*
 * Checks a triangle list and publishes it as a new shared block, or logs the reason and leaves the
 * current one untouched.
 */
#include "platform/physics/mesh_shape.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace engine {

bool MeshShape::setTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    auto refuse = [](const std::string& why) {
        log::error("MeshShape: " + why + "; the previous triangles are kept");
        return false;
    };
    // Tested apart because 0 % 3 is 0, so an empty list would pass the next check.
    if (indices.empty()) return refuse("no triangles");
    if (indices.size() % 3 != 0)
        return refuse(std::to_string(indices.size()) + " indices is not a whole number of triangles");
    // Bullet reads the indices as signed 32-bit integers.
    if (vertices.size() > 0x7fffffffu) return refuse("too many vertices");
    // Bullet later reads the vertices through a raw pointer, so an index past the end would read
    // foreign memory.
    for (std::uint32_t i : indices)
        if (i >= vertices.size())
            return refuse("index " + std::to_string(i) + " out of range (" + std::to_string(vertices.size()) +
                          " vertices)");
    for (const Vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return refuse("a vertex is not finite");
    auto data = std::make_shared<Triangles>();
    data->vertices = std::move(vertices);
    data->indices = std::move(indices);
    // Replaced, not edited: a collision shape built earlier holds the old block until the next
    // sync.
    data_ = std::move(data);
    changed();
    return true;
}

}  // namespace engine
