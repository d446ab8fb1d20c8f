#include "app/render/gpu_cache.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "app/render/irr_convert.h"
#include "platform/core/log.h"

namespace app {

using namespace irr;

void copyRgbaToArgb(const std::uint8_t* rgba, std::size_t pixelCount, void* argbOut) {
    auto* out = static_cast<u32*>(argbOut);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const std::uint8_t* p = rgba + i * 4;
        out[i] = (u32(p[3]) << 24) | (u32(p[0]) << 16) | (u32(p[1]) << 8) | u32(p[2]);
    }
}

std::vector<std::uint32_t> mipChainArgb(const std::uint32_t* argb, int width, int height) {
    std::vector<std::uint32_t> out;
    std::vector<std::uint32_t> level(argb, argb + static_cast<std::size_t>(width) * height);
    int w = width, h = height;
    while (w > 1 || h > 1) {
        const int nw = std::max(1, w >> 1), nh = std::max(1, h >> 1);
        const float sx = static_cast<float>(w) / nw, sy = static_cast<float>(h) / nh;
        std::vector<std::uint32_t> next(static_cast<std::size_t>(nw) * nh);
        for (int y = 0; y < nh; ++y) {
            // The centre of the new texel in the old level, sampled bilinearly with
            // clamped edges: for even sizes the mean of four texels.
            const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(h - 1));
            const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, h - 1);
            const float ty = fy - y0;
            for (int x = 0; x < nw; ++x) {
                const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(w - 1));
                const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, w - 1);
                const float tx = fx - x0;
                const std::uint32_t a = level[static_cast<std::size_t>(y0) * w + x0], b = level[static_cast<std::size_t>(y0) * w + x1];
                const std::uint32_t c = level[static_cast<std::size_t>(y1) * w + x0], d = level[static_cast<std::size_t>(y1) * w + x1];
                std::uint32_t texel = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    auto ch = [shift](std::uint32_t v) { return static_cast<float>((v >> shift) & 0xffu); };
                    const float top = ch(a) + (ch(b) - ch(a)) * tx, bottom = ch(c) + (ch(d) - ch(c)) * tx;
                    const float v = top + (bottom - top) * ty;
                    texel |= static_cast<std::uint32_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255)) << shift;
                }
                next[static_cast<std::size_t>(y) * nw + x] = texel;
            }
        }
        out.insert(out.end(), next.begin(), next.end());
        level.swap(next);
        w = nw;
        h = nh;
    }
    return out;
}

bool meshIsClosed(const engine::Mesh& m) {
    // Flat-shaded meshes repeat a corner once per face: weld by position first.
    std::map<std::tuple<float, float, float>, std::uint32_t> weld;
    std::vector<std::uint32_t> id(m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const auto& v = m.vertices[i];
        id[i] = weld.emplace(std::make_tuple(v.x, v.y, v.z), static_cast<std::uint32_t>(weld.size())).first->second;
    }
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    std::size_t triangles = 0;
    for (const auto& sm : m.subMeshes)
        for (std::size_t t = 0; t + 2 < sm.size(); t += 3) {
            ++triangles;
            for (int k = 0; k < 3; ++k) {
                std::uint32_t a = id[sm[t + k]], b = id[sm[t + (k + 1) % 3]];
                if (a > b) std::swap(a, b);
                ++edges[{a, b}];
            }
        }
    if (triangles == 0) return false;
    for (const auto& [e, n] : edges)
        if (n != 2) return false;
    return true;
}

GpuCache::~GpuCache() {
    for (auto& [k, e] : targets_)
        if (e.texture) driver_->removeTexture(e.texture);
    for (auto& [k, e] : textures_) release(e);
    for (auto& [k, e] : meshes_) release(e);
}

void GpuCache::release(TextureEntry& e) {
    if (e.texture) driver_->removeTexture(e.texture);
    e.texture = nullptr;
}

void GpuCache::release(MeshEntry& e) {
    if (e.mesh) {
        // The driver keeps vertex buffers keyed by buffer address; drop them
        // before the address can be reused by a new buffer.
        for (u32 i = 0; i < e.mesh->getMeshBufferCount(); ++i) driver_->removeHardwareBuffer(e.mesh->getMeshBuffer(i));
        e.mesh->drop();
    }
    e.mesh = nullptr;
}

video::ITexture* GpuCache::renderTarget(const std::shared_ptr<engine::Texture>& t) {
    if (!t) return nullptr;
    TargetEntry& e = targets_[t.get()];
    const core::dimension2du size(static_cast<u32>(t->width()), static_cast<u32>(t->height()));
    if (e.source.lock() != t || (e.texture && e.texture->getSize() != size)) {
        if (e.texture) driver_->removeTexture(e.texture);
        e = TargetEntry{};
        e.source = t;
    }
    if (!e.texture && driver_->queryFeature(video::EVDF_RENDER_TO_TARGET)) {
        const std::string name = "engine-rtt-" + std::to_string(++serial_) + "-" + t->name();
        e.texture = driver_->addRenderTargetTexture(size, name.c_str(), video::ECF_A8R8G8B8);
    }
    return e.texture;
}

video::ITexture* GpuCache::texture(const std::shared_ptr<engine::Texture>& t, bool mipmaps) {
    if (!t) return nullptr;
    if (auto rt = targets_.find(t.get()); rt != targets_.end() && rt->second.texture && rt->second.source.lock() == t)
        return rt->second.texture;
    TextureEntry& e = textures_[t.get()];
    if (e.source.lock() != t) {  // new, or an old address reused by another texture
        release(e);
        e = TextureEntry{};
        e.source = t;
    }
    // A copy with mip-maps serves widgets too: a flag shown on a mast and in a
    // shop card must not be uploaded twice a frame.
    if (e.texture && e.mipmaps) mipmaps = true;
    if (e.texture && e.revision == t->revision() && e.mipmaps == mipmaps) return e.texture;

    const core::dimension2du size(static_cast<u32>(t->width()), static_cast<u32>(t->height()));
    if (e.texture && e.mipmaps == mipmaps && e.texture->getSize() == size) {
        if (void* dst = e.texture->lock(video::ETLM_WRITE_ONLY)) {
            copyRgbaToArgb(t->pixels().data(), static_cast<std::size_t>(t->width()) * t->height(), dst);
            std::vector<std::uint32_t> mips;
            if (mipmaps) mips = mipChainArgb(static_cast<const std::uint32_t*>(dst), t->width(), t->height());
            e.texture->unlock();
            if (mipmaps) e.texture->regenerateMipMapLevels(mips.empty() ? nullptr : mips.data());
            e.revision = t->revision();
            return e.texture;
        }
    }
    release(e);
    video::IImage* img = driver_->createImage(video::ECF_A8R8G8B8, size);
    if (!img) return nullptr;
    copyRgbaToArgb(t->pixels().data(), static_cast<std::size_t>(t->width()) * t->height(), img->lock());
    // The smaller levels are made here: Mesa's software rasteriser would make them
    // with a blit whose shader it compiles first, some 50 ms on the frame that
    // shows the first mip-mapped texture.
    // Only when Irrlicht keeps the size: a texture it rescales needs levels of that size.
    auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    const core::dimension2du maxSize = driver_->getMaxTextureSize();
    const bool keepsSize = (driver_->queryFeature(video::EVDF_TEXTURE_NPOT) || (pow2(t->width()) && pow2(t->height()))) &&
                           size.Width <= maxSize.Width && size.Height <= maxSize.Height;
    std::vector<std::uint32_t> mips;
    if (mipmaps && keepsSize) mips = mipChainArgb(static_cast<const std::uint32_t*>(img->lock()), t->width(), t->height());
    img->unlock();
    const bool oldMip = driver_->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS);
    driver_->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipmaps);
    // Irrlicht caches textures by name: a serial number keeps two engine textures
    // of the same name (one flag per vessel) apart.
    const std::string name = "engine-tex-" + std::to_string(++serial_) + "-" + t->name();
    e.texture = driver_->addTexture(name.c_str(), img, mips.empty() ? nullptr : mips.data());
    driver_->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, oldMip);
    // Irrlicht leaves a texture it has just uploaded bound; its name is kept for
    // partial uploads, which Irrlicht 1.8 cannot do itself.
    e.glName = 0;
    if (e.texture && !mipmaps) {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        if (bound > 0 && glIsTexture(static_cast<GLuint>(bound))) e.glName = static_cast<unsigned>(bound);
    }
    img->drop();
    e.revision = t->revision();
    e.mipmaps = mipmaps;
    return e.texture;
}

bool GpuCache::updateRegion(const std::shared_ptr<engine::Texture>& t, int x, int y, int w, int h) {
    if (!t) return false;
    auto it = textures_.find(t.get());
    if (it == textures_.end()) return false;
    TextureEntry& e = it->second;
    const core::dimension2du size(static_cast<u32>(t->width()), static_cast<u32>(t->height()));
    if (!e.texture || e.mipmaps || !e.glName || e.source.lock() != t || e.texture->getSize() != size) return false;
    if (e.revision == t->revision()) return true;
    x = std::clamp(x, 0, t->width());
    y = std::clamp(y, 0, t->height());
    w = std::clamp(w, 0, t->width() - x);
    h = std::clamp(h, 0, t->height() - y);
    if (w > 0 && h > 0) {
        std::vector<u32> argb(static_cast<std::size_t>(w) * h);
        for (int row = 0; row < h; ++row)
            copyRgbaToArgb(t->pixels().data() + (static_cast<std::size_t>(y + row) * t->width() + x) * 4,
                           static_cast<std::size_t>(w), argb.data() + static_cast<std::size_t>(row) * w);
        while (glGetError() != GL_NO_ERROR) {
        }
        // Behind Irrlicht's back: the binding and unpack state it believes in are put back.
        GLint bound = 0, alignment = 4, rowLength = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
        glBindTexture(GL_TEXTURE_2D, e.glName);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // The layout Irrlicht uploads A8R8G8B8 in, so the texels are the same.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        if (glGetError() != GL_NO_ERROR) {
            e.glName = 0;  // never again: the next texture() call uploads it whole
            return false;
        }
    }
    e.revision = t->revision();
    return true;
}

scene::SMesh* GpuCache::build(const engine::Mesh& m) {
    auto* out = new scene::SMesh();
    // A chunk's ground arrives on the frame it comes into view: a table per vertex, not a
    // hash map per index, keeps that frame short (bench/render_bench.cpp).
    constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
    std::vector<std::uint32_t> remap(m.vertices.size(), kUnused);
    for (const auto& tris : m.subMeshes) {
        // Each sub-mesh gets the vertices it uses; most fit 16-bit indices.
        std::size_t used = 0;
        for (std::uint32_t i : tris)
            if (remap[i] == kUnused) remap[i] = static_cast<std::uint32_t>(used++);
        auto* buf = new scene::CDynamicMeshBuffer(video::EVT_STANDARD, used > 65535 ? video::EIT_32BIT : video::EIT_16BIT);
        buf->getVertexBuffer().reallocate(static_cast<u32>(used));
        buf->getIndexBuffer().reallocate(static_cast<u32>(tris.size()));
        std::uint32_t next = 0;
        for (std::uint32_t src : tris) {
            // The first pass numbered the vertices in order of first use; this one adds them in that order.
            if (remap[src] == next) {
                video::S3DVertex v;
                v.Pos = toIrr(m.vertices[src]);
                v.Normal = m.normals.empty() ? core::vector3df(0, 1, 0) : toIrr(m.normals[src]);
                v.TCoords = m.uvs.empty() ? core::vector2df(0, 0) : core::vector2df(m.uvs[src].x, m.uvs[src].y);
                v.Color = m.colors.empty() ? video::SColor(255, 255, 255, 255) : toIrrColor(m.colors[src]);
                buf->getVertexBuffer().push_back(v);
                ++next;
            }
            buf->getIndexBuffer().push_back(remap[src]);
        }
        for (std::uint32_t i : tris) remap[i] = kUnused;
        buf->recalculateBoundingBox();
        buf->setHardwareMappingHint(scene::EHM_STATIC);
        out->addMeshBuffer(buf);
        buf->drop();
    }
    out->recalculateBoundingBox();
    return out;
}

scene::IMesh* GpuCache::mesh(const std::shared_ptr<engine::Mesh>& m) {
    if (!m) return nullptr;
    MeshEntry& e = meshes_[m.get()];
    if (e.source.lock() != m) {
        release(e);
        e = MeshEntry{};
        e.source = m;
        e.revision = 0;
    }
    if (e.revision == m->revision()) return e.mesh;
    release(e);
    e.revision = m->revision();
    const std::string fault = m->validate();
    if (!fault.empty()) {
        engine::log::warning("renderer: " + fault + "; not drawn");
        return nullptr;
    }
    e.mesh = build(*m);
    e.closedKnown = false;
    return e.mesh;
}

bool GpuCache::isClosed(const std::shared_ptr<engine::Mesh>& m) {
    if (!mesh(m)) return false;
    // Asked only for casters: the ground, canopy and water never pay for the edge count.
    MeshEntry& e = meshes_[m.get()];
    if (!e.closedKnown) {
        e.closed = meshIsClosed(*m);
        e.closedKnown = true;
    }
    return e.closed;
}

namespace {

// Removes the entries whose engine original is gone, after `release` has freed
// their GPU copies.
template <class Map, class Release>
void dropOrphans(Map& entries, Release release) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.source.expired()) {
            release(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void GpuCache::prune() {
    dropOrphans(targets_, [this](TargetEntry& e) {
        if (e.texture) driver_->removeTexture(e.texture);
    });
    dropOrphans(textures_, [this](TextureEntry& e) { release(e); });
    dropOrphans(meshes_, [this](MeshEntry& e) { release(e); });
}

}  // namespace app
