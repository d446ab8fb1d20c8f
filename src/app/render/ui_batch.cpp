/*
 * Collects 2D shapes as vertices in pixels and draws them in as few calls as their textures allow.
 * Drawing belongs between begin, which swaps in a pixel projection, and end, which draws what is
 * left and restores the saved transforms. Shapes are queued in order and sent when the texture
 * changes or the vertex limit nears, so later shapes cover earlier ones. Clipping and rotation are
 * worked out on the CPU as a shape is queued, so changing them costs no draw call.
 */
#include "app/render/ui_batch.h"

#include <algorithm>
#include <cmath>

#include "app/render/gpu_cache.h"
#include "app/render/irr_convert.h"
#include "platform/render/texture.h"

namespace app {

using namespace irr;

namespace {

constexpr int kMaskSize = 64;  ///< pixels of the round-corner mask (a disc)

// White everywhere with only alpha varying, so the vertex colour tints it and filtering brings in
// no dark fringe. With a radius of 32, the corner pixel lies about 44.5 from the centre and gets
// alpha 0.
std::shared_ptr<engine::Texture> makeDisc() {
    auto t = std::make_shared<engine::Texture>("disco", kMaskSize, kMaskSize, engine::Color(1, 1, 1, 0));
    t->wrap = engine::Texture::Wrap::Clamp;
    const float r = kMaskSize * 0.5f;
    for (int y = 0; y < kMaskSize; ++y)
        for (int x = 0; x < kMaskSize; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // One pixel of soft edge: smooth at every scale after filtering.
            const float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            t->setPixel(x, y, engine::Color(1, 1, 1, a));
        }
    return t;
}

}  // namespace

// Only the pixels are made here; begin asks the cache for the driver texture.
UiBatch::UiBatch(video::IVideoDriver* driver, GpuCache& cache) : driver_(driver), cache_(cache) {
    auto disc = makeDisc();
    roundMaskSource_ = disc;
}

UiBatch::~UiBatch() = default;

void UiBatch::begin(int width, int height) {
    // At least 1, because the projection divides by both.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // This may be null: roundRect then falls back to a plain rectangle and circle draws nothing.
    roundMask_ = cache_.texture(std::static_pointer_cast<engine::Texture>(roundMaskSource_), false);
    savedProjection_ = driver_->getTransform(video::ETS_PROJECTION);
    savedView_ = driver_->getTransform(video::ETS_VIEW);
    savedWorld_ = driver_->getTransform(video::ETS_WORLD);
    // Pixels to clip space: x 0..w -> -1..1, y 0..h -> 1..-1.
    core::matrix4 proj;
    proj.makeIdentity();
    // At a width of 800, x = 400 becomes 400 * 2 / 800 - 1 = 0, the middle of clip space.
    proj[0] = 2.0f / width_;
    proj[5] = -2.0f / height_;
    proj[10] = 1.0f;
    proj[12] = -1.0f;
    proj[13] = 1.0f;
    driver_->setTransform(video::ETS_PROJECTION, proj);
    driver_->setTransform(video::ETS_VIEW, core::IdentityMatrix);
    driver_->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    // Clip and rotation outlast a frame, so each begin resets them.
    setClip(nullptr);
    setRotation(0, {});
}

void UiBatch::end() {
    // Must come before the transforms are restored, since the queued vertices are in pixels.
    flush();
    driver_->setTransform(video::ETS_PROJECTION, savedProjection_);
    driver_->setTransform(video::ETS_VIEW, savedView_);
    driver_->setTransform(video::ETS_WORLD, savedWorld_);
}

// Copies the rectangle, so the caller's need not outlive the call; nullptr turns clipping off.
void UiBatch::setClip(const engine::Rect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void UiBatch::setRotation(float degrees, const engine::Vec2& pivot) {
    rotation_ = degrees;
    // Counter-clockwise on a y-down screen is a negative angle in its coordinates.
    const float a = -degrees * engine::kDeg2Rad;
    // For 90 degrees the sine is -1, so a point 1 pixel right of the pivot moves to 1 pixel above
    // it.
    cos_ = std::cos(a);
    sin_ = std::sin(a);
    pivot_ = pivot;
}

engine::Vec2 UiBatch::xform(float x, float y) const {
    if (rotation_ == 0) return {x, y};
    const float dx = x - pivot_.x, dy = y - pivot_.y;
    return {pivot_.x + dx * cos_ - dy * sin_, pivot_.y + dx * sin_ + dy * cos_};
}

// Sends the queue as one draw call under a single material. The texture stays selected, so
// following shapes can go on with it.
void UiBatch::flush() {
    if (indices_.empty()) return;
    video::SMaterial m;
    m.Lighting = false;
    m.ZBuffer = video::ECFN_NEVER;  // widgets ignore depth
    m.ZWriteEnable = false;
    m.BackfaceCulling = false;
    m.FogEnable = false;
    m.AntiAliasing = video::EAAM_OFF;
    m.setTexture(0, texture_);
    m.TextureLayer[0].BilinearFilter = true;
    m.TextureLayer[0].TextureWrapU = m.TextureLayer[0].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
    m.MaterialType = video::EMT_ONETEXTURE_BLEND;
    // Alpha is the texture's times the vertex colour's; without a texture, the vertex colour's
    // alone.
    m.MaterialTypeParam = video::pack_textureBlendFunc(
        video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA, video::EMFN_MODULATE_1X,
        texture_ ? (video::EAS_TEXTURE | video::EAS_VERTEX_COLOR) : video::EAS_VERTEX_COLOR);
    driver_->setMaterial(m);
    driver_->drawIndexedTriangleList(vertices_.data(), static_cast<u32>(vertices_.size()), indices_.data(),
                                     static_cast<u32>(indices_.size() / 3));
    vertices_.clear();
    indices_.clear();
}

// Call this before reading vertices_.size() for a base index, because it may empty the queue. The
// limit keeps indices within 16 bits: 64998 queued vertices plus 4 exceed 65000, so the queue is
// drawn first.
void UiBatch::use(video::ITexture* texture, std::size_t vertices) {
    if (texture != texture_ || vertices_.size() + vertices > 65000) {
        flush();
        texture_ = texture;
    }
}

void UiBatch::pushVertex(float x, float y, float u, float v, const video::SColor& c) {
    const engine::Vec2 p = xform(x, y);
    vertices_.emplace_back(p.x, p.y, 0.0f, 0.0f, 0.0f, -1.0f, c, u, v);
}

void UiBatch::quad(video::ITexture* texture, const engine::Rect& r0, float u0, float v0, float u1, float v1,
                   const engine::Color& top, const engine::Color& bottom) {
    if (muted_) return;
    engine::Rect r = r0;
    if (r.width <= 0 || r.height <= 0) return;
    engine::Color ct = top, cb = bottom;
    // The intersection is between upright rectangles, so it is made only while nothing is rotated.
    if (clipped_ && rotation_ == 0) {
        const engine::Rect c = engine::Rect::intersect(r, clip_);
        if (c.width <= 0 || c.height <= 0) return;
        // Cut the texture coordinates and the gradient in proportion.
        const float du = (u1 - u0) / r.width, dv = (v1 - v0) / r.height;
        // Fractions of the original height left after the cut: losing the top 25 of 100 pixels
        // gives t0 = 0.25 and t1 = 1, so the new top colour lies a quarter of the way down the
        // gradient.
        const float t0 = (c.y - r.y) / r.height, t1 = (c.yMax() - r.y) / r.height;
        const engine::Color a = top, b = bottom;
        ct = {engine::lerpf(a.r, b.r, t0), engine::lerpf(a.g, b.g, t0), engine::lerpf(a.b, b.b, t0), engine::lerpf(a.a, b.a, t0)};
        cb = {engine::lerpf(a.r, b.r, t1), engine::lerpf(a.g, b.g, t1), engine::lerpf(a.b, b.b, t1), engine::lerpf(a.a, b.a, t1)};
        const float nu0 = u0 + (c.x - r.x) * du, nu1 = u0 + (c.xMax() - r.x) * du;
        const float nv0 = v0 + (c.y - r.y) * dv, nv1 = v0 + (c.yMax() - r.y) * dv;
        u0 = nu0;
        u1 = nu1;
        v0 = nv0;
        v1 = nv1;
        r = c;
    }
    use(texture, 4);
    const auto base = static_cast<u16>(vertices_.size());
    const video::SColor t = toIrrColor(ct), b = toIrrColor(cb);
    pushVertex(r.x, r.y, u0, v0, t);
    pushVertex(r.xMax(), r.y, u1, v0, t);
    pushVertex(r.xMax(), r.yMax(), u1, v1, b);
    pushVertex(r.x, r.yMax(), u0, v1, b);
    // Two triangles sharing the diagonal from the top left to the bottom right corner.
    for (u16 i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<u16>(base + i));
}

void UiBatch::roundRect(const engine::Rect& r, float radius, const engine::Color& c) {
    if (muted_) return;
    // Limited to half the shorter side and cut to whole pixels: a 100 × 20 rectangle with radius
    // 15 gets 10. The middle band then has no height, and quad skips it.
    const float rad = std::floor(std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f));
    if (rad < 1 || !roundMask_) {
        fill(r, c);
        return;
    }
    // Nine pieces: the corners from the disc's quadrants, the rest solid.
    const float x0 = r.x, x1 = r.x + rad, x2 = r.xMax() - rad, x3 = r.xMax();
    const float y0 = r.y, y1 = r.y + rad, y2 = r.yMax() - rad;
    quad(roundMask_, {x0, y0, rad, rad}, 0, 0, 0.5f, 0.5f, c, c);
    quad(roundMask_, {x2, y0, rad, rad}, 0.5f, 0, 1, 0.5f, c, c);
    quad(roundMask_, {x0, y2, rad, rad}, 0, 0.5f, 0.5f, 1, c, c);
    quad(roundMask_, {x2, y2, rad, rad}, 0.5f, 0.5f, 1, 1, c, c);
    // The solid parts use the disc's opaque centre so they stay in one batch.
    const float m0 = 0.5f, m1 = 0.5f;
    // The top and bottom strips stretch the disc's middle column from rim to centre, so their
    // outer edges are as soft as the corners'.
    quad(roundMask_, {x1, y0, x2 - x1, rad}, m0, 0, m1, 0.5f, c, c);
    quad(roundMask_, {x1, y2, x2 - x1, rad}, m0, 0.5f, m1, 1, c, c);
    quad(roundMask_, {x0, y1, x3 - x0, y2 - y1}, m0, m0, m1, m1, c, c);
}

void UiBatch::circle(const engine::Vec2& centre, float radius, const engine::Color& c) {
    if (muted_) return;
    if (!roundMask_) return;
    // The square around the circle shows the whole mask, whose alpha cuts out the round shape.
    quad(roundMask_, {centre.x - radius, centre.y - radius, radius * 2, radius * 2}, c);
}

void UiBatch::triangle(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c, const engine::Color& col) {
    if (muted_) return;
    // Solid colour needs no texture, so a textured batch in progress is drawn first.
    use(nullptr, 3);
    const auto base = static_cast<u16>(vertices_.size());
    const video::SColor k = toIrrColor(col);
    pushVertex(a.x, a.y, 0, 0, k);
    pushVertex(b.x, b.y, 0, 0, k);
    pushVertex(c.x, c.y, 0, 0, k);
    for (u16 i : {0, 1, 2}) indices_.push_back(static_cast<u16>(base + i));
}

void UiBatch::radial(video::ITexture* texture, const engine::Rect& r, float fraction, const engine::Color& c) {
    if (muted_) return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0) return;
    // A full turn is just the whole rectangle, which quad draws with 4 vertices.
    if (fraction >= 1) {
        quad(texture, r, c);
        return;
    }
    // A full turn would take 64 steps, so a quarter takes 16 of 5.625 degrees each. The fan needs
    // the centre plus one more rim point than steps, hence the + 2 below.
    const int segments = std::max(2, static_cast<int>(std::ceil(64 * fraction)));
    use(texture, static_cast<std::size_t>(segments) + 2);
    const auto base = static_cast<u16>(vertices_.size());
    const video::SColor k = toIrrColor(c);
    const engine::Vec2 ctr = r.center();
    pushVertex(ctr.x, ctr.y, 0.5f, 0.5f, k);
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * engine::kPi * fraction * i / segments;
        // Direction from the centre, clockwise from 12 o'clock, stretched to the rectangle's edge.
        const float dx = std::sin(a), dy = -std::cos(a);
        // Scales the direction until its longer component is 0.5, which puts the point on the
        // edge: at 45 degrees, u = 1 and v = 0, the top right corner.
        const float s = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        const float u = 0.5f + dx * s, v = 0.5f + dy * s;
        pushVertex(r.x + u * r.width, r.y + v * r.height, u, v, k);
    }
    // Each triangle joins the centre to two neighbouring rim points.
    for (int i = 0; i < segments; ++i) {
        indices_.push_back(base);
        indices_.push_back(static_cast<u16>(base + 1 + i));
        indices_.push_back(static_cast<u16>(base + 2 + i));
    }
}

}  // namespace app
