// A navigation mesh built from a grid of walkable cells, its cache file, and its queries.
//
// The engine knows no geography: the game hands over a grid (origin, cell size,
// one walkable flag per cell) and gets back a mesh that agents can sail or walk.
// The backing library's types stay in the .cpp files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// Walkable cells on a regular grid in the x-z plane. Cell (c, r) is centred on
/// (originX + c × cellSize, height, originZ + r × cellSize); index r × columns + c.
struct NavGridField {
    float originX = 0;
    float originZ = 0;
    float cellSize = 1;
    int columns = 0;
    int rows = 0;
    float height = 0;                     ///< the surface's y (flat)
    std::vector<std::uint8_t> walkable;   ///< non-zero: walkable; size columns × rows
};

/// How the polygons are made from the cells.
struct NavMeshBuildSettings {
    float erodeRadius = 0;      ///< world units kept off the edges beyond what the grid already leaves out
    float maxEdgeError = 1.5f;  ///< cells a polygon edge may stray from the cells' outline
    int minRegionCells = 64;    ///< walkable islands smaller than this are dropped
};

/// An immutable navigation mesh, shared by every surface that uses it.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds the mesh of `field`; nullptr (and the reason in `error`) when there is nothing walkable.
    static std::shared_ptr<NavMesh> build(const NavGridField& field, const NavMeshBuildSettings& settings = {},
                                          std::string* error = nullptr);
    /// A mesh from the bytes `bytes()` gave; nullptr when they are not a valid mesh.
    static std::shared_ptr<NavMesh> fromBytes(const std::vector<std::uint8_t>& bytes);
    /// The mesh as bytes (for a cache file).
    const std::vector<std::uint8_t>& bytes() const;

    int polygonCount() const;
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    /// The point of the mesh nearest `p` within `searchRadius` (horizontally), if any.
    std::optional<Vec3> nearestPoint(const Vec3& p, float searchRadius) const;
    /// True when `p` lies over a polygon (within `tolerance` horizontally).
    bool contains(const Vec3& p, float tolerance = 0.01f) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    NavMesh();
    std::unique_ptr<Impl> impl_;
};

/// A 64-bit content key of a field and its settings (FNV-1a): equal keys, equal meshes.
std::uint64_t navMeshKey(const NavGridField& field, const NavMeshBuildSettings& settings);

/// What loadOrBuildNavMesh did.
enum class NavCacheOutcome {
    Loaded,          ///< the cache file matched the field and was used
    Built,           ///< no cache file: built and written
    RebuiltStale,    ///< the cache file belonged to other data: rebuilt and replaced
    RebuiltDamaged,  ///< the cache file could not be read as a mesh: one log line, rebuilt and replaced
    Failed,          ///< nothing walkable (nullptr returned)
};

/// The mesh of `field` from `cacheFile` when that file holds the mesh of this very
/// field, else built and written there (atomic replace; a failed write is one log
/// line and the mesh is still returned).
std::shared_ptr<NavMesh> loadOrBuildNavMesh(const NavGridField& field, const NavMeshBuildSettings& settings,
                                            const std::string& cacheFile, NavCacheOutcome* outcome = nullptr);

/// $XDG_CACHE_HOME/<product>, else ~/.cache/<product>; no trailing slash, nothing created.
std::string userCacheDirectory(const std::string& productName);

}  // namespace engine
