// The cache file of a navigation mesh: a small header with the field's content
// key and a checksum, then the mesh's bytes.
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/storage/crc32.h"
#include "platform/storage/storage.h"

namespace engine {

namespace {

// Saves a built navigation mesh on disk so that a later run can skip the build.
// loadOrBuildNavMesh() hashes the field and settings into a key, readCache() compares it with the
// one in the file, and any result but Ok leads to a fresh build and a rewrite. The order of the
// put() calls must match the offsets readCache() uses: magic at 0, format at 4, key at 8, size at
// 16, checksum at 20, mesh bytes from 24.
constexpr char kMagic[4] = {'T', 'N', 'A', 'V'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeader = 4 + 4 + 8 + 4 + 4;

// Running 64-bit FNV-1a hash. The result depends on the order of the calls, and value() hashes raw
// bytes, so pass single fields rather than structs with padding.
struct Fnv {
    std::uint64_t h = 1469598103934665603ULL;
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const std::uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
    template <class T>
    void value(T v) { bytes(&v, sizeof v); }
};

template <class T>
void put(std::vector<std::uint8_t>& out, T v) {
    std::uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.insert(out.end(), b, b + sizeof v);
}

// Copies instead of casting because the offset need not be aligned for T. The caller must have
// checked that the bytes are there.
template <class T>
T get(const std::vector<std::uint8_t>& in, std::size_t at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}

// Missing and Stale lead to a quiet rebuild; Damaged is also logged with its reason.
enum class Read { Ok, Missing, Stale, Damaged };

Read readCache(const std::string& path, std::uint64_t key, std::shared_ptr<NavMesh>& mesh, std::string& why) {
    std::vector<std::uint8_t> file;
    const FileReadStatus st = readFileBytes(path, file, &why);
    if (st == FileReadStatus::Missing) return Read::Missing;
    if (st != FileReadStatus::Ok) return Read::Damaged;
    // The size test comes first: it makes the magic comparison and the header reads below stay
    // inside the buffer.
    if (file.size() < kHeader || std::memcmp(file.data(), kMagic, 4) != 0) {
        why = "not a navigation mesh file";
        return Read::Damaged;
    }
    // Tested before the checksum, so an outdated file counts as stale whatever the state of its
    // body.
    if (get<std::uint32_t>(file, 4) != kFormat || get<std::uint64_t>(file, 8) != key) return Read::Stale;
    const std::uint32_t size = get<std::uint32_t>(file, 16), crc = get<std::uint32_t>(file, 20);
    // The length must match exactly: a stored size of 100 needs a file of 124 bytes. Only then is
    // the checksum taken over those bytes.
    if (file.size() != kHeader + size || crc32(file.data() + kHeader, size) != crc) {
        why = "truncated or corrupted";
        return Read::Damaged;
    }
    mesh = NavMesh::fromBytes(std::vector<std::uint8_t>(file.begin() + kHeader, file.end()));
    if (!mesh) {
        why = "the mesh inside was refused";
        return Read::Damaged;
    }
    return Read::Ok;
}

}  // namespace

// Whatever shapes the mesh has to be hashed here, or a changed input would load an old mesh.
// Columns and rows go in as well as the cells, so a 2x3 and a 3x2 field with equal bytes get
// different keys.
std::uint64_t navMeshKey(const NavGridField& field, const NavMeshBuildSettings& settings) {
    Fnv f;
    f.value(kFormat);
    f.value(field.originX);
    f.value(field.originZ);
    f.value(field.cellSize);
    f.value(field.columns);
    f.value(field.rows);
    f.value(field.height);
    f.bytes(field.walkable.data(), field.walkable.size());
    f.value(settings.erodeRadius);
    f.value(settings.maxEdgeError);
    f.value(settings.minRegionCells);
    return f.h;
}

std::shared_ptr<NavMesh> loadOrBuildNavMesh(const NavGridField& field, const NavMeshBuildSettings& settings,
                                            const std::string& cacheFile, NavCacheOutcome* outcome) {
    const std::uint64_t key = navMeshKey(field, settings);
    std::shared_ptr<NavMesh> mesh;
    std::string why;
    const Read r = readCache(cacheFile, key, mesh, why);
    if (r == Read::Ok) {
        if (outcome) *outcome = NavCacheOutcome::Loaded;
        return mesh;
    }
    if (r == Read::Damaged) log::warning("navigation: cache " + cacheFile + " is damaged (" + why + "), rebuilding it");
    std::string error;
    mesh = NavMesh::build(field, settings, &error);
    if (!mesh) {
        log::error("navigation: no mesh for " + cacheFile + ": " + error);
        if (outcome) *outcome = NavCacheOutcome::Failed;
        return nullptr;
    }
    if (outcome)
        *outcome = r == Read::Missing ? NavCacheOutcome::Built
                   : r == Read::Stale ? NavCacheOutcome::RebuiltStale
                                      : NavCacheOutcome::RebuiltDamaged;
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    const auto& bytes = mesh->bytes();
    put(out, kFormat);
    put(out, key);
    put(out, static_cast<std::uint32_t>(bytes.size()));
    put(out, crc32(bytes.data(), bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
    std::string werr;
    // A failed write costs only the cache: the mesh is still returned and the outcome set above
    // stands.
    if (!writeFileAtomic(cacheFile, out, &werr))
        log::warning("navigation: could not write the cache " + cacheFile + ": " + werr);
    return mesh;
}

std::string userCacheDirectory(const std::string& productName) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // An unset, empty or relative value falls through to the home directory.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + productName;
    return homeDirectory() + "/.cache/" + productName;
}

}  // namespace engine
