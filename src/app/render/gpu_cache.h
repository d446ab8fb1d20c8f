// Irrlicht copies of the engine's meshes and textures, kept while their originals live.
#pragma once

#include <irrlicht.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace app {

/// Uploads engine textures and meshes once and again only when their revision
/// changes; drops the copies of originals that no longer exist (prune()).
class GpuCache {
public:
    explicit GpuCache(irr::video::IVideoDriver* driver) : driver_(driver) {}
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// The driver texture of `t` (uploaded now if new or changed); nullptr for nullptr.
    /// `mipmaps` for textures seen in perspective, not for widgets and glyphs.
    irr::video::ITexture* texture(const std::shared_ptr<engine::Texture>& t, bool mipmaps = true);
    /// Brings the copy of `t` up to date by uploading only the rectangle (x, y, w, h),
    /// which must hold every pixel written since its last upload. False when there
    /// is no such copy yet (texture() then uploads the whole texture).
    bool updateRegion(const std::shared_ptr<engine::Texture>& t, int x, int y, int w, int h);
    /// The Irrlicht mesh of `m`, one buffer per sub-mesh (rebuilt when changed); nullptr for
    /// nullptr or a malformed mesh (logged once).
    irr::scene::IMesh* mesh(const std::shared_ptr<engine::Mesh>& m);
    /// Whether the mesh encloses a volume (every edge shared by exactly two
    /// triangles, vertices welded by position): only such meshes cast stencil shadows.
    bool isClosed(const std::shared_ptr<engine::Mesh>& m);
    /// A render-target texture standing in for `t` (a camera's target): from now on
    /// texture(t) returns it instead of uploading t's pixels.
    irr::video::ITexture* renderTarget(const std::shared_ptr<engine::Texture>& t);
    /// Frees copies whose originals are gone. Call once per frame.
    void prune();

    std::size_t textureCount() const { return textures_.size(); }
    std::size_t meshCount() const { return meshes_.size(); }

private:
    struct TextureEntry {
        std::weak_ptr<engine::Texture> source;
        std::uint64_t revision = 0;
        irr::video::ITexture* texture = nullptr;
        bool mipmaps = true;
        unsigned glName = 0;  ///< OpenGL's name of `texture`, for partial uploads (0: unknown)
    };
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> source;
        std::uint64_t revision = 0;
        irr::scene::SMesh* mesh = nullptr;  ///< nullptr: malformed
        bool closed = false;
        bool closedKnown = false;  ///< `closed` is worked out on the first question
    };
    void release(TextureEntry& e);
    void release(MeshEntry& e);
    irr::scene::SMesh* build(const engine::Mesh& m);

    struct TargetEntry {
        std::weak_ptr<engine::Texture> source;
        irr::video::ITexture* texture = nullptr;
    };

    irr::video::IVideoDriver* driver_;
    std::unordered_map<const engine::Texture*, TargetEntry> targets_;
    std::unordered_map<const engine::Texture*, TextureEntry> textures_;
    std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
    std::uint64_t serial_ = 0;
};

/// True when every edge of the triangles (vertices welded by position) is shared by exactly two of them.
bool meshIsClosed(const engine::Mesh& m);

/// The smaller mip levels of an A8R8G8B8 image, halved (rounding down, never below
/// 1) down to 1 × 1, one after the other: what Irrlicht takes as prepared levels.
std::vector<std::uint32_t> mipChainArgb(const std::uint32_t* argb, int width, int height);

/// Copies RGBA8 pixels (row 0 at top) into Irrlicht's A8R8G8B8 layout.
void copyRgbaToArgb(const std::uint8_t* rgba, std::size_t pixelCount, void* argbOut);

}  // namespace app
