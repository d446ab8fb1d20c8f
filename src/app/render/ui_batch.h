// Screen-space triangles for the widget layer, batched by texture.
#pragma once

#include <irrlicht.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace app {

class GpuCache;

/// Collects coloured, textured quads in screen pixels (origin top-left, y down)
/// and draws them in order, one draw call per run of the same texture.
class UiBatch {
public:
    UiBatch(irr::video::IVideoDriver* driver, GpuCache& cache);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    /// Starts a frame for a screen of w × h pixels.
    void begin(int width, int height);
    /// Draws what is left and restores the driver's 3D state.
    void end();

    /// While muted, shapes are dropped: a pass that only prepares what a frame will draw.
    void setMuted(bool muted) { muted_ = muted; }

    /// Clip rectangle for the next quads (axis-aligned quads only); nullptr removes it.
    void setClip(const engine::Rect* clip);
    struct ClipState {
        bool on = false;
        engine::Rect rect;
    };
    ClipState clipState() const { return {clipped_, clip_}; }
    void restoreClip(const ClipState& s) {
        clipped_ = s.on;
        clip_ = s.rect;
    }
    /// Narrows the clip to its overlap with `r` (or sets it to `r` when none).
    void intersectClip(const engine::Rect& r) {
        clip_ = clipped_ ? engine::Rect::intersect(clip_, r) : r;
        clipped_ = true;
    }
    /// Rotation of the next quads: degrees counter-clockwise on screen about `pivot`.
    void setRotation(float degrees, const engine::Vec2& pivot);

    /// A quad with uv (u0, v0) at the top-left and (u1, v1) at the bottom-right, colour
    /// `top` along its upper edge and `bottom` along its lower one. `texture` may be null.
    void quad(irr::video::ITexture* texture, const engine::Rect& r, float u0, float v0, float u1, float v1,
              const engine::Color& top, const engine::Color& bottom);
    void quad(irr::video::ITexture* texture, const engine::Rect& r, const engine::Color& c) {
        quad(texture, r, 0, 0, 1, 1, c, c);
    }
    /// A plain rectangle.
    void fill(const engine::Rect& r, const engine::Color& c) { quad(nullptr, r, 0, 0, 1, 1, c, c); }
    /// A rectangle with rounded corners of `radius` pixels (clamped to half the short side).
    void roundRect(const engine::Rect& r, float radius, const engine::Color& c);
    /// A filled circle.
    void circle(const engine::Vec2& centre, float radius, const engine::Color& c);
    /// A pie slice from 12 o'clock clockwise over `fraction` of the turn, textured by `texture` over `r`.
    void radial(irr::video::ITexture* texture, const engine::Rect& r, float fraction, const engine::Color& c);
    /// A triangle in screen pixels, untextured.
    void triangle(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c, const engine::Color& col);

private:
    void flush();
    void use(irr::video::ITexture* texture, std::size_t vertices);
    engine::Vec2 xform(float x, float y) const;
    void pushVertex(float x, float y, float u, float v, const irr::video::SColor& c);

    irr::video::IVideoDriver* driver_;
    GpuCache& cache_;
    irr::video::ITexture* texture_ = nullptr;
    bool muted_ = false;
    irr::video::ITexture* roundMask_ = nullptr;
    std::shared_ptr<void> roundMaskSource_;
    std::vector<irr::video::S3DVertex> vertices_;
    std::vector<irr::u16> indices_;
    bool clipped_ = false;
    engine::Rect clip_;
    float rotation_ = 0;
    float cos_ = 1, sin_ = 0;
    engine::Vec2 pivot_;
    int width_ = 1, height_ = 1;
    irr::core::matrix4 savedProjection_, savedView_, savedWorld_;
};

}  // namespace app
