#include "app/render/scene_mirror.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/render/font_atlas.h"
#include "app/render/gpu_cache.h"
#include "app/render/irr_convert.h"
#include "app/render/light_glow.h"
#include "app/render/particle_bridge.h"
#include "app/render/text_bake.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/render/text3d.h"

namespace app {

using namespace irr;

/// Holds one engine object's world matrix; the nodes of its components hang
/// under it at the identity, so Irrlicht's own rotation order never applies.
class MatrixNode : public scene::ISceneNode {
public:
    MatrixNode(scene::ISceneNode* parent, scene::ISceneManager* mgr) : ISceneNode(parent, mgr) {
        setAutomaticCulling(scene::EAC_OFF);
    }
    void setWorld(const core::matrix4& m) {
        world_ = m;
        updateAbsolutePosition();
        // Children placed this frame must not wait for the next animation pass.
        for (auto* child : getChildren()) child->updateAbsolutePosition();
    }
    core::matrix4 getRelativeTransformation() const override { return world_; }
    void OnRegisterSceneNode() override {
        if (IsVisible) ISceneNode::OnRegisterSceneNode();
    }
    void render() override {}
    const core::aabbox3d<f32>& getBoundingBox() const override { return box_; }

private:
    core::matrix4 world_;
    core::aabbox3d<f32> box_{0, 0, 0, 0, 0, 0};
};

namespace {

/// Soft round dot: the default look of a particle.
std::shared_ptr<engine::Texture> makeDot() {
    const int n = 32;
    auto t = std::make_shared<engine::Texture>("particula", n, n, engine::Color(1, 1, 1, 0));
    t->wrap = engine::Texture::Wrap::Clamp;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            t->setPixel(x, y, engine::Color(1, 1, 1, a * a * (3 - 2 * a)));
        }
    return t;
}

/// A lamp's glow: a small hot core in a wide soft halo, white (the vertices carry the colour).
std::shared_ptr<engine::Texture> makeGlow() {
    const int n = 64;
    auto t = std::make_shared<engine::Texture>("brilho", n, n, engine::Color(1, 1, 1, 0));
    t->wrap = engine::Texture::Wrap::Clamp;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float halo = (1 - r) * (1 - r);
            const float a = std::clamp(std::exp(-r * r * 40.0f) + 0.55f * halo, 0.0f, 1.0f);
            t->setPixel(x, y, engine::Color(1, 1, 1, a));
        }
    return t;
}

/// A lamp's streak on rippled water: soft across (u), broken into bands along (v) that fade
/// in toward the lamp's end and out toward the eye's.
std::shared_ptr<engine::Texture> makeStreak() {
    const int w = 16, h = 64;
    auto t = std::make_shared<engine::Texture>("reflexo", w, h, engine::Color(1, 1, 1, 0));
    t->wrap = engine::Texture::Wrap::Clamp;
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h;
        const float ends = std::min(1.0f, v * 3.0f) * std::pow(1.0f - v, 1.2f);
        const float bands = 0.55f + 0.45f * std::sin(v * 61.0f + std::sin(v * 23.0f) * 2.0f);
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w * 2 - 1;
            const float across = std::exp(-u * u * 3.0f) * (1 - u * u);
            t->setPixel(x, y, engine::Color(1, 1, 1, std::clamp(ends * bands * across * 1.3f, 0.0f, 1.0f)));
        }
    }
    return t;
}

/// Clears the bound framebuffer in one call: depth and, when the buffer has one,
/// stencil always, colour on request. A packed depth-stencil buffer cleared
/// without its stencil is a masked read-modify-write in Mesa's software
/// rasteriser, several times dearer than clearing both. Irrlicht keeps its own
/// copy of the write masks, so they are put back as they were.
void clearBound(bool colour, video::SColor c) {
    GLboolean depthMask = GL_TRUE, colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLint stencilMask = ~0, stencilBits = 0;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (stencilBits > 0) {
        glStencilMask(~0u);
        glClearStencil(0);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (colour) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f, c.getAlpha() / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    glClearDepth(1.0);
    glClear(mask);
    glDepthMask(depthMask);
    glStencilMask(static_cast<GLuint>(stencilMask));
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
}

/// The pixels of a camera's viewport in a target of width × height.
core::recti viewportRect(const engine::Camera& c, int width, int height) {
    const float fx = std::clamp(c.viewport.x, 0.0f, 1.0f), fy = std::clamp(c.viewport.y, 0.0f, 1.0f);
    const float fw = std::clamp(c.viewport.width, 0.0f, 1.0f - fx), fh = std::clamp(c.viewport.height, 0.0f, 1.0f - fy);
    return core::recti(static_cast<s32>(std::lround(fx * width)), static_cast<s32>(std::lround(fy * height)),
                       static_cast<s32>(std::lround((fx + fw) * width)), static_cast<s32>(std::lround((fy + fh) * height)));
}

/// How much the sky and unlit effects darken at night: follows the ambient intensity.
float dayFactor(const engine::RenderSettings& rs) { return std::clamp(rs.ambientIntensity, 0.1f, 1.0f); }

engine::Color scaled(const engine::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float maxScale(const engine::Mat4& m) {
    const engine::Vec3 x{m.m[0], m.m[1], m.m[2]}, y{m.m[4], m.m[5], m.m[6]}, z{m.m[8], m.m[9], m.m[10]};
    return std::max({x.length(), y.length(), z.length()});
}

void setBlend(video::SMaterial& m, engine::BlendMode mode, bool textured) {
    const u32 alphaSource = textured ? (video::EAS_TEXTURE | video::EAS_VERTEX_COLOR) : video::EAS_VERTEX_COLOR;
    switch (mode) {
        case engine::BlendMode::Opaque:
            m.MaterialType = video::EMT_SOLID;
            break;
        case engine::BlendMode::Cutout:
            m.MaterialType = textured ? video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF : video::EMT_SOLID;
            break;
        case engine::BlendMode::Transparent:
            m.MaterialType = video::EMT_ONETEXTURE_BLEND;
            m.MaterialTypeParam = video::pack_textureBlendFunc(video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA,
                                                               video::EMFN_MODULATE_1X, alphaSource);
            m.ZWriteEnable = false;
            break;
        case engine::BlendMode::Additive:
            m.MaterialType = video::EMT_ONETEXTURE_BLEND;
            m.MaterialTypeParam = video::pack_textureBlendFunc(video::EBF_SRC_ALPHA, video::EBF_ONE,
                                                               video::EMFN_MODULATE_1X, alphaSource);
            m.ZWriteEnable = false;
            break;
    }
}

}  // namespace

SceneMirror::SceneMirror(IrrlichtDevice* device, GpuCache& cache, FontAtlas* font)
    : device_(device), smgr_(device->getSceneManager()), driver_(device->getVideoDriver()), cache_(cache), font_(font) {
    stencil_ = driver_->queryFeature(video::EVDF_STENCIL_BUFFER);
    smgr_->setShadowColor(video::SColor(110, 0, 0, 0));
    perspective_ = smgr_->addCameraSceneNode(nullptr);
    ortho_ = smgr_->addCameraSceneNode(nullptr);
    particleDot_ = makeDot();
    glowTexture_ = makeGlow();
    streakTexture_ = makeStreak();
}

SceneMirror::~SceneMirror() {
    for (auto& [k, e] : entries_) removeEntry(e);
    entries_.clear();
}

std::size_t SceneMirror::partCount() const {
    std::size_t n = 0;
    for (auto& [k, e] : entries_) n += e.parts.size();
    return n;
}

void SceneMirror::removePart(Part& p) {
    if (p.node) p.node->remove();  // takes its shadow volume along
    p.node = nullptr;
    p.shadow = nullptr;
    p.emitter = nullptr;
    p.motion = nullptr;
}

void SceneMirror::removeEntry(Entry& e) {
    // Particle systems hang from the root (their particles live in world space),
    // so they go one by one; the rest leave with the object's node.
    for (Part& p : e.parts)
        if (p.kind == Kind::Particles) removePart(p);
    if (e.node) e.node->remove();
    e.node = nullptr;
    e.parts.clear();
}

SceneMirror::Entry& SceneMirror::entryFor(engine::SceneObject& o) {
    Entry& e = entries_[&o];
    if (e.object.lock().get() != &o || !e.node) {  // new, or a freed address reused
        removeEntry(e);
        e = Entry{};
        e.object = o.weak_from_this();
        e.node = new MatrixNode(smgr_->getRootSceneNode(), smgr_);
        e.node->drop();  // the scene graph holds it
    }
    e.source = &o;
    return e;
}

SceneMirror::Part& SceneMirror::partFor(Entry& e, engine::Component& c, Kind kind) {
    for (Part& p : e.parts)
        if (p.component == &c) {
            if (p.source.lock().get() == &c && p.kind == kind && (p.node || kind == Kind::Mesh)) return p;
            removePart(p);  // a freed address reused by another component
            p = Part{};
            p.kind = kind;
            p.component = &c;
            p.source = c.weak_from_this();
            return p;
        }
    Part& p = e.parts.emplace_back();
    p.kind = kind;
    p.component = &c;
    p.source = c.weak_from_this();
    return p;
}

SceneMirror::Kind SceneMirror::kindOf(const engine::Component& c) {
    // One dynamic_cast per component type and mirror, not per component and frame.
    auto [it, added] = kinds_.try_emplace(&typeid(c), Kind::Other);
    if (added) {
        const engine::Component* p = &c;
        if (dynamic_cast<const engine::MeshRenderer*>(p)) it->second = Kind::Mesh;
        else if (dynamic_cast<const engine::Light*>(p)) it->second = Kind::Light;
        else if (dynamic_cast<const engine::ParticleEmitter*>(p)) it->second = Kind::Particles;
        else if (dynamic_cast<const engine::Text3D*>(p)) it->second = Kind::Text;
        else if (dynamic_cast<const engine::Camera*>(p)) it->second = Kind::Camera;
    }
    return it->second;
}

void SceneMirror::sync(engine::World& world, int qualityLevel) {
    ++frame_;
    qualityLevel_ = std::clamp(qualityLevel, 0, 5);
    quality_ = qualityFor(qualityLevel_);
    settings_ = &world.renderSettings();
    gameTime_ = world.time().time;
    realTime_ = world.time().unscaledTime;
    sun_ = settings_->sun.get();
    cameras_.clear();
    lights_.clear();
    device_->getTimer()->setSpeed(world.time().timeScale);  // particles pause with the game

    // What every material's look depends on besides the material.
    const float reflection = std::clamp(settings_->reflectionIntensity, 0.0f, 1.0f);
    std::uint32_t reflectionBits = 0;
    std::memcpy(&reflectionBits, &reflection, sizeof reflectionBits);
    const std::uint64_t key = (static_cast<std::uint64_t>(reflectionBits) << 8) |
                              (static_cast<std::uint64_t>(qualityLevel_) << 1) | (settings_->fog ? 1u : 0u);
    if (key != lookKey_) {
        lookKey_ = key;
        ++lookVersion_;
    }

    // While the structure holds, the live objects, their components and what is
    // active are as they were: no walk, only the poses and the components' data.
    if (world.structureVersion() != structureVersion_ || &world != world_) walk(world);
    refreshWatches();
    for (const CameraSource& c : cameraSources_)
        if (c.camera->enabled()) cameras_.push_back({c.camera, c.object->localToWorld(), cameras_.size()});
    // Bound by memory: the next entries' objects and parts are fetched ahead.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (i + 2 * kAhead < live_.size()) __builtin_prefetch(live_[i + 2 * kAhead]);
        if (i + kAhead < live_.size()) {
            const Entry* next = live_[i + kAhead];
            __builtin_prefetch(next->source);
            if (!next->parts.empty()) {
                __builtin_prefetch(next->parts.data());
                __builtin_prefetch(next->parts.front().component);
            }
        }
        update(*live_[i]);
    }

    if (!sun_)
        for (const LightView& l : lights_)
            if (l.light->type == engine::LightType::Directional) {
                sun_ = l.light;
                break;
            }
    smgr_->setAmbientLight(toIrrColorf(settings_->ambientColor, settings_->ambientIntensity));
    // Only the sun casts stencil shadows: one shadow pass per light is too dear.
    for (const LightView& l : lights_) l.node->enableCastShadow(l.light == sun_ && quality_.shadows && l.light->castShadows);
}

void SceneMirror::walk(engine::World& world) {
    ++walks_;
    structureVersion_ = world.structureVersion();
    world_ = &world;
    live_.clear();
    cameraSources_.clear();
    for (engine::Zone z : {engine::Zone::Persistent, engine::Zone::Scene})
        for (const auto& root : world.roots(z)) visit(*root);
    // Entries and parts not found are gone from this frame's picture.
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.seen != frame_) {
            removeEntry(e);
            it = entries_.erase(it);
            continue;
        }
        for (auto pit = e.parts.begin(); pit != e.parts.end();) {
            if (pit->seen != frame_) {
                removePart(*pit);
                pit = e.parts.erase(pit);
            } else {
                ++pit;
            }
        }
        ++it;
    }
}

void SceneMirror::visit(engine::SceneObject& o) {
    if (!o.activeSelf() || o.destroyRequested()) return;
    Entry* entry = nullptr;
    for (const auto& comp : o.components()) {
        engine::Component& c = *comp;
        const Kind kind = kindOf(c);
        if (kind == Kind::Other) continue;
        if (kind == Kind::Camera) {
            cameraSources_.push_back({static_cast<engine::Camera*>(&c), &o});
            continue;
        }
        if (!entry) {
            entry = &entryFor(o);
            entry->seen = frame_;
            live_.push_back(entry);
        }
        partFor(*entry, c, kind).seen = frame_;
    }
    for (const auto& child : o.children()) visit(*child);
}

SceneMirror::MaterialWatch* SceneMirror::watch(const engine::MaterialPtr& m) {
    if (!m) return nullptr;
    MaterialWatch& w = watches_[m.get()];
    if (w.material != m) {
        w = MaterialWatch{};
        w.material = m;
        w.changed = frame_;
        materialChanged_ = true;
    }
    return &w;
}

void SceneMirror::refreshWatches() {
    materialChanged_ = false;
    for (auto it = watches_.begin(); it != watches_.end();) {
        MaterialWatch& w = it->second;
        // Kept while some part holds the material (parts hold it with the watch's address).
        if (w.material.use_count() <= 1) {
            it = watches_.erase(it);
            continue;
        }
        const engine::Material& m = *w.material;
        const engine::Texture* t = m.mainTexture.get();
        const bool same = m.color == w.look.color && m.mainTexture == w.look.mainTexture &&
                          m.textureScale == w.look.textureScale && m.textureOffset == w.look.textureOffset &&
                          m.textureScroll == w.look.textureScroll &&
                          m.blendMode == w.look.blendMode && m.emission == w.look.emission &&
                          m.smoothness == w.look.smoothness && m.doubleSided == w.look.doubleSided &&
                          m.unlit == w.look.unlit &&
                          (!t || (t->revision() == w.textureRevision && static_cast<int>(t->wrap) == w.textureWrap &&
                                  static_cast<int>(t->filter) == w.textureFilter));
        if (!same) {
            w.look = m;
            w.textureRevision = t ? t->revision() : 0;
            w.textureWrap = t ? static_cast<int>(t->wrap) : 0;
            w.textureFilter = t ? static_cast<int>(t->filter) : 0;
            w.changed = frame_;
            materialChanged_ = true;
        }
        ++it;
    }
}

void SceneMirror::update(Entry& e) {
    engine::SceneObject& o = *e.source;
    const bool moved = e.transformVersion == 0 || o.transformVersion() != e.transformVersion;
    if (moved) {
        e.world = o.localToWorld();  // a world read re-arms the version: read it after
        e.transformVersion = o.transformVersion();
        e.node->setWorld(toIrr(e.world));
    }
    e.layer = o.layer();
    for (Part& p : e.parts) {
        switch (p.kind) {
            case Kind::Mesh:
                syncMesh(e, p, *static_cast<engine::MeshRenderer*>(p.component), moved);
                break;
            case Kind::Light: {
                auto* li = static_cast<engine::Light*>(p.component);
                if (!p.node) p.node = smgr_->addLightSceneNode(e.node);
                syncLight(p, *li);
                if (p.enabled)
                    lights_.push_back({li, static_cast<scene::ILightSceneNode*>(p.node), e.world.translation(), e.world, o.layer()});
                break;
            }
            case Kind::Particles:
                syncParticles(p, *static_cast<engine::ParticleEmitter*>(p.component), e.world, o);
                break;
            case Kind::Text:
                syncText(e, p, *static_cast<engine::Text3D*>(p.component), moved);
                break;
            case Kind::Other:
            case Kind::Camera:
                break;
        }
    }
}

void SceneMirror::applyTextureMatrix(video::SMaterial& m, const engine::Material& s) const {
    const engine::Vec2 offset = s.textureOffsetAt(gameTime_);
    if (s.textureScale != engine::Vec2(1, 1) || offset != engine::Vec2(0, 0)) {
        core::matrix4 tm;
        tm.setTextureScale(s.textureScale.x, s.textureScale.y);
        tm.setTextureTranslate(offset.x, offset.y);
        m.TextureLayer[0].setTextureMatrix(tm);
    }
}

void SceneMirror::applyMaterial(video::SMaterial& m, const engine::Material* src, bool vertexColours) const {
    static const engine::Material neutral("neutro", engine::Color(0.62f, 0.62f, 0.62f));
    const engine::Material& s = src ? *src : neutral;
    m = video::SMaterial();
    m.Lighting = true;
    m.NormalizeNormals = true;
    m.FogEnable = settings_->fog && quality_.fog;
    m.BackfaceCulling = !s.doubleSided;
    m.AntiAliasing = quality_.antiAliasing ? video::EAAM_SIMPLE : video::EAAM_OFF;
    const video::SColor col = toIrrColor(s.color);
    if (s.unlit) {
        // Lit by nothing but itself: emissive carries the colour, the rest is black.
        m.AmbientColor = m.DiffuseColor = video::SColor(col.getAlpha(), 0, 0, 0);
        m.EmissiveColor = col;
        m.SpecularColor = video::SColor(0, 0, 0, 0);
        m.Shininess = 0;
        m.ColorMaterial = video::ECM_NONE;
    } else {
        m.AmbientColor = m.DiffuseColor = col;
        m.EmissiveColor = toIrrColor(s.emission);
        const float specular = std::clamp(s.smoothness, 0.0f, 1.0f) * std::clamp(settings_->reflectionIntensity, 0.0f, 1.0f);
        const u32 sv = static_cast<u32>(specular * 160);
        m.SpecularColor = video::SColor(255, sv, sv, sv);
        m.Shininess = specular > 0.01f ? 4.0f + 60.0f * s.smoothness : 0.0f;
        m.ColorMaterial = vertexColours ? video::ECM_DIFFUSE_AND_AMBIENT : video::ECM_NONE;
    }
    video::ITexture* tex = s.mainTexture ? cache_.texture(s.mainTexture, true) : nullptr;
    if (tex) {
        m.setTexture(0, tex);
        auto& layer = m.TextureLayer[0];
        layer.BilinearFilter = quality_.bilinearFiltering;
        layer.TrilinearFilter = quality_.bilinearFiltering;
        layer.AnisotropicFilter = quality_.anisotropic ? 8 : 0;
        const u8 wrap = s.mainTexture->wrap == engine::Texture::Wrap::Clamp ? video::ETC_CLAMP_TO_EDGE : video::ETC_REPEAT;
        layer.TextureWrapU = layer.TextureWrapV = wrap;
        if (s.mainTexture->filter == engine::Texture::Filter::Point) layer.BilinearFilter = layer.TrilinearFilter = false;
        applyTextureMatrix(m, s);
    }
    setBlend(m, s.blendMode, tex != nullptr);
    if (s.isTransparent()) {
        // Glass and decals often lie on a wall's own plane: pull them a hair toward
        // the eye so they do not flicker in stripes against it.
        m.PolygonOffsetFactor = 1;
        m.PolygonOffsetDirection = video::EPO_FRONT;
    }
}

void SceneMirror::syncMesh(Entry& e, Part& p, engine::MeshRenderer& r, bool moved) {
    // The same mesh, materials, wish for shadows and level as last time: only the
    // enabled flag and, after a move, the bounds can differ.
    const std::size_t slots = r.materials.size();
    bool same = p.look == lookVersion_ && r.mesh.get() == p.meshKey && r.castShadows == p.wantsShadows &&
                slots == p.materialCount && (!r.mesh || r.mesh->revision() == p.meshRevision);
    if (same && slots > 0) same = r.materials[0].get() == p.firstMaterials[0];
    if (same && slots > 1) same = r.materials[1].get() == p.firstMaterials[1];
    for (std::size_t i = 2; same && i < slots; ++i) same = r.materials[i] == p.materials[i];
    if (same && materialChanged_)
        for (const MaterialWatch* w : p.watches) same = same && (!w || w->changed != frame_);
    if (same) {
        p.enabled = r.enabled() && p.mesh != nullptr;
        if (p.scrolls && p.node) {
            // A flowing texture moves every frame while nothing else about the part does.
            auto* node = static_cast<scene::IMeshSceneNode*>(p.node);
            for (u32 i = 0; i < node->getMaterialCount() && i < r.materials.size(); ++i)
                if (r.materials[i] && r.materials[i]->mainTexture && r.materials[i]->textureScroll != engine::Vec2(0, 0))
                    applyTextureMatrix(node->getMaterial(i), *r.materials[i]);
        }
        if (moved && p.mesh) {
            const auto b = r.mesh->bounds();
            p.centre = e.world.transformPoint(b.center());
            p.radius = b.size().length() * 0.5f * maxScale(e.world);
        }
        return;
    }
    p.meshKey = r.mesh.get();
    p.materialCount = static_cast<std::uint8_t>(std::min<std::size_t>(slots, 255));
    p.firstMaterials[0] = slots > 0 ? r.materials[0].get() : nullptr;
    p.firstMaterials[1] = slots > 1 ? r.materials[1].get() : nullptr;
    p.meshSource = r.mesh;
    p.meshRevision = r.mesh ? r.mesh->revision() : 0;
    p.materials = r.materials;
    p.watches.clear();
    for (const auto& m : r.materials) p.watches.push_back(watch(m));
    p.wantsShadows = r.castShadows;
    p.look = lookVersion_;
    p.scrolls = false;
    for (const auto& m : r.materials) p.scrolls = p.scrolls || (m && m->textureScroll != engine::Vec2(0, 0));

    scene::IMesh* mesh = cache_.mesh(r.mesh);
    p.enabled = r.enabled() && mesh != nullptr;
    if (!mesh) {
        if (p.node) p.node->setVisible(false);
        p.mesh = nullptr;
        return;
    }
    auto* node = static_cast<scene::IMeshSceneNode*>(p.node);
    if (!node) {
        node = smgr_->addMeshSceneNode(mesh, e.node);
        p.node = node;
        p.mesh = mesh;
    } else if (p.mesh != mesh) {
        node->setMesh(mesh);
        if (p.shadow) p.shadow->setShadowMesh(mesh);
        p.mesh = mesh;
    }
    p.castsShadows = r.castShadows && quality_.shadows && stencil_ && cache_.isClosed(r.mesh);
    if (p.castsShadows && !p.shadow) {
        // z-pass volumes: z-fail would be right with the camera inside a shadow, but
        // it needs far caps that a finite far clip cuts off, which darkens the whole view.
        p.shadow = node->addShadowVolumeSceneNode(mesh, -1, false, 200.0f);
    }
    if (p.shadow && !p.castsShadows) p.shadow->setVisible(false);
    const bool vc = !r.mesh->colors.empty();
    for (u32 i = 0; i < node->getMaterialCount(); ++i) {
        const engine::Material* m = i < r.materials.size() ? r.materials[i].get() : nullptr;
        applyMaterial(node->getMaterial(i), m, vc);
    }
    const auto b = r.mesh->bounds();
    p.centre = e.world.transformPoint(b.center());
    p.radius = b.size().length() * 0.5f * maxScale(e.world);
}

void SceneMirror::syncLight(Part& p, engine::Light& l) {
    auto* node = static_cast<scene::ILightSceneNode*>(p.node);
    p.enabled = l.enabled() && l.intensity > 0;
    switch (l.type) {
        case engine::LightType::Directional: node->setLightType(video::ELT_DIRECTIONAL); break;
        case engine::LightType::Point: node->setLightType(video::ELT_POINT); break;
        case engine::LightType::Spot: node->setLightType(video::ELT_SPOT); break;
    }
    node->setPosition(core::vector3df(0, 0, 0));  // the sun may have been moved for shadows last frame
    const float range = std::max(0.01f, l.range);
    node->setRadius(range);  // also resets attenuation, so it goes first
    video::SLight& d = node->getLightData();
    if (l.type == engine::LightType::Directional) {
        d.Attenuation.set(1, 0, 0);
    } else {
        // Falls to about 4% at the range: close to the usual engine look.
        d.Attenuation.set(1, 0, 25.0f / (range * range));
    }
    const float intensity = std::max(0.0f, l.intensity);
    d.DiffuseColor = toIrrColorf(l.color, intensity);
    d.SpecularColor = toIrrColorf(l.color, intensity * std::clamp(settings_->reflectionIntensity, 0.0f, 1.0f));
    d.AmbientColor = video::SColorf(0, 0, 0, 1);
    d.OuterCone = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f;
    d.InnerCone = d.OuterCone * 0.75f;
    d.Falloff = 2.0f;
    node->setVisible(p.enabled);
}

void SceneMirror::syncParticles(Part& p, engine::ParticleEmitter& pe, const engine::Mat4& world, engine::SceneObject& o) {
    if (!p.node) {
        auto* ps = smgr_->addParticleSystemSceneNode(false, smgr_->getRootSceneNode());
        ps->setParticlesAreGlobal(true);
        ps->setAutomaticCulling(scene::EAC_OFF);
        auto* em = new ConeEmitter(reinterpret_cast<std::uintptr_t>(&pe) ^ frame_);
        ps->setEmitter(em);
        em->drop();
        auto* mo = new ParticleMotion();
        ps->addAffector(mo);
        mo->drop();
        p.node = ps;
        p.emitter = em;
        p.motion = mo;
    }
    auto* ps = static_cast<scene::IParticleSystemSceneNode*>(p.node);
    video::SMaterial& m = ps->getMaterial(0);
    m.Lighting = false;
    m.ZWriteEnable = false;
    m.FogEnable = settings_->fog && quality_.fog;
    video::ITexture* tex = cache_.texture(pe.texture ? pe.texture : std::static_pointer_cast<engine::Texture>(particleDot_), true);
    m.setTexture(0, tex);
    m.MaterialType = video::EMT_ONETEXTURE_BLEND;
    m.MaterialTypeParam = video::pack_textureBlendFunc(video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA,
                                                       video::EMFN_MODULATE_1X, video::EAS_TEXTURE | video::EAS_VERTEX_COLOR);
    EmissionState& s = p.emitter->state;
    s.position = world.translation();
    s.rotation = o.rotation();
    s.speed = pe.startSpeed;
    s.size = std::max(0.0f, pe.startSize);
    // Unlit particles would glow at night; they take the scene's light level instead.
    s.color = toIrrColor(scaled(pe.startColor, dayFactor(*settings_)));
    s.lifetime = std::max(0.01f, pe.lifetime);
    s.coneAngle = pe.coneAngle;
    float rate = (pe.enabled() && pe.emitting) ? std::max(0.0f, pe.emissionRate) * quality_.particleDensity : 0.0f;
    const float cap = std::max(0, pe.maxParticles) * quality_.particleDensity;
    rate = std::min(rate, cap / s.lifetime);  // live particles ≈ rate × lifetime
    s.rate = rate;
    p.motion->gravity = pe.gravityModifier * 9.81f;
    p.motion->fade = pe.fadeOut;
    p.motion->growth = pe.sizeGrowth;
    p.enabled = true;
    p.radius = 0;
}

void SceneMirror::syncText(Entry& e, Part& p, engine::Text3D& t, bool moved) {
    p.enabled = t.enabled() && !t.text.empty() && font_ != nullptr;
    if (!font_) return;
    const Align align = t.alignment == engine::TextAlignment::Left    ? Align::Start
                        : t.alignment == engine::TextAlignment::Right ? Align::End
                                                                      : Align::Center;
    const bool same = p.node && t.text == p.text.text && t.characterSize == p.text.size && t.topColor == p.text.top &&
                      t.bottomColor == p.text.bottom && static_cast<int>(align) == p.text.align && t.bold == p.text.bold;
    if (!same) {
        p.text = TextLook{t.text, t.characterSize, t.topColor, t.bottomColor, static_cast<int>(align), t.bold};
        BakedText baked = bakeText(*font_, t.text, t.characterSize, t.topColor, t.bottomColor, align, t.bold);
        auto* mesh = new scene::SMesh();
        auto* buf = new scene::SMeshBuffer();
        if (baked.texture) {
            const float l = baked.left, r = baked.left + baked.width, hh = baked.height * 0.5f;
            const core::vector3df n(0, 0, -1);
            const video::SColor white(255, 255, 255, 255);
            buf->Vertices.push_back(video::S3DVertex(core::vector3df(l, -hh, 0), n, white, core::vector2df(0, 1)));
            buf->Vertices.push_back(video::S3DVertex(core::vector3df(l, hh, 0), n, white, core::vector2df(0, 0)));
            buf->Vertices.push_back(video::S3DVertex(core::vector3df(r, hh, 0), n, white, core::vector2df(1, 0)));
            buf->Vertices.push_back(video::S3DVertex(core::vector3df(r, -hh, 0), n, white, core::vector2df(1, 1)));
            for (u16 i : {0, 1, 2, 0, 2, 3}) buf->Indices.push_back(i);
            buf->recalculateBoundingBox();
            video::SMaterial& m = buf->Material;
            m.Lighting = false;
            m.ZWriteEnable = false;
            m.setTexture(0, cache_.texture(baked.texture, true));
            m.TextureLayer[0].TextureWrapU = m.TextureLayer[0].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
            m.TextureLayer[0].TrilinearFilter = true;
            m.MaterialType = video::EMT_ONETEXTURE_BLEND;
            m.MaterialTypeParam = video::pack_textureBlendFunc(video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA,
                                                               video::EMFN_MODULATE_1X,
                                                               video::EAS_TEXTURE | video::EAS_VERTEX_COLOR);
        }
        mesh->addMeshBuffer(buf);
        buf->drop();
        mesh->recalculateBoundingBox();
        if (!p.node) {
            p.node = smgr_->addMeshSceneNode(mesh, e.node);
        } else {
            static_cast<scene::IMeshSceneNode*>(p.node)->setMesh(mesh);
        }
        mesh->drop();
        p.keepAlive = baked.texture;
        p.radius = std::max(baked.width, baked.height) * 0.5f * maxScale(e.world);
        moved = true;
    }
    auto* node = static_cast<scene::IMeshSceneNode*>(p.node);
    node->setReadOnlyMaterials(true);  // the baked material is the look
    if (p.keepAlive)
        node->getMesh()->getMeshBuffer(0)->getMaterial().FogEnable = settings_->fog && quality_.fog;
    if (moved) p.centre = e.world.translation();
}

bool SceneMirror::hasScreenCamera() const {
    for (const auto& c : cameras_)
        if (!c.camera->targetTexture) return true;
    return false;
}

void SceneMirror::chooseLights(const engine::Vec3& eye) {
    // Fixed-function GL lights only a handful at once: the sun, then the point and spot
    // lights that light most of the view. Nearest reach first would give every slot to
    // the small lamps around the camera aboard, and a passing vessel's floodlights none.
    std::vector<std::pair<float, const LightView*>> local;
    int budget = std::max(1, quality_.maxLights);
    for (const LightView& l : lights_) {
        if (l.light->type == engine::LightType::Directional) {
            const bool on = budget > 0;
            l.node->setVisible(on);
            if (on) --budget;
        } else {
            local.emplace_back(lightShare(engine::distance(l.position, eye), l.light->range, l.light->intensity), &l);
        }
    }
    std::stable_sort(local.begin(), local.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [share, l] : local) {
        const bool on = budget > 0 && share > 0;
        l->node->setVisible(on);
        if (on) --budget;
    }
}

constexpr float kPoolMaxSpotAngle = 45.0f;

void SceneMirror::drawGlows(const engine::Camera& c, const engine::Mat4& view, int viewHeight, float farClip) {
    const engine::RenderSettings& rs = *settings_;
    const float night = glowNightFactor(rs.ambientIntensity);
    const engine::Vec3 eye = view.translation();
    const engine::Vec3 fwd = view.transformVector(engine::Vec3::forward()).normalized();
    const engine::Vec3 right = view.transformVector(engine::Vec3::right()).normalized();
    const engine::Vec3 up = view.transformVector(engine::Vec3::up()).normalized();
    const float height = static_cast<float>(std::max(1, viewHeight));
    const float pixelsPerUnit = height * 0.5f / std::tan(std::clamp(c.fieldOfView, 1.0f, 179.0f) * 0.5f * engine::kDeg2Rad);
    glowVertices_.clear();
    glowIndices_.clear();
    waterVertices_.clear();
    waterIndices_.clear();
    poolVertices_.clear();
    poolIndices_.clear();
    auto colourOf = [](const engine::Color& c, float k) {
        // A little whiter than the light itself: a lamp's core is hotter than what it lights.
        const engine::Color w{c.r * 0.8f + 0.2f, c.g * 0.8f + 0.2f, c.b * 0.8f + 0.2f, 1};
        return video::SColor(255, toByte(w.r * k), toByte(w.g * k), toByte(w.b * k));
    };
    auto strip = [&](const WaterStrip& s, const engine::Color& colour, std::vector<video::S3DVertex>& verts,
                     std::vector<u16>& idx) {
        if (!s.shown() || verts.size() + 2 * s.rows > 65535) return;
        const u16 base = static_cast<u16>(verts.size());
        const core::vector3df n(0, 1, 0);
        for (int i = 0; i < s.rows; ++i) {
            const video::SColor vc = colourOf(colour, s.brightness[i]);
            verts.emplace_back(toIrr(s.left[i]), n, vc, core::vector2df(0, s.v[i]));
            verts.emplace_back(toIrr(s.right[i]), n, vc, core::vector2df(1, s.v[i]));
        }
        for (int i = 0; i + 1 < s.rows; ++i) {
            const u16 a = static_cast<u16>(base + 2 * i);
            for (u16 k : {a, static_cast<u16>(a + 1), static_cast<u16>(a + 3), a, static_cast<u16>(a + 3),
                          static_cast<u16>(a + 2)})
                idx.push_back(k);
        }
    };
    // A pool can cover a good part of the view: no texture to look up, its soft sides and ends
    // in the vertex colours (black at the edges, the row's brightness down the middle).
    auto poolStrip = [&](const WaterStrip& s, const engine::Color& colour) {
        if (!s.shown() || poolVertices_.size() + 3 * s.rows > 65535) return;
        const u16 base = static_cast<u16>(poolVertices_.size());
        const core::vector3df n(0, 1, 0);
        const video::SColor black(255, 0, 0, 0);
        for (int i = 0; i < s.rows; ++i) {
            const bool end = i == 0 || i == s.rows - 1;
            const video::SColor vc = end ? black : colourOf(colour, s.brightness[i]);
            poolVertices_.emplace_back(toIrr(s.left[i]), n, black, core::vector2df(0, 0));
            poolVertices_.emplace_back(toIrr((s.left[i] + s.right[i]) * 0.5f), n, vc, core::vector2df(0, 0));
            poolVertices_.emplace_back(toIrr(s.right[i]), n, black, core::vector2df(0, 0));
        }
        for (int i = 0; i + 1 < s.rows; ++i)
            for (int k = 0; k < 2; ++k) {
                const u16 a = static_cast<u16>(base + 3 * i + k);
                for (u16 v : {a, static_cast<u16>(a + 1), static_cast<u16>(a + 4), a, static_cast<u16>(a + 4),
                              static_cast<u16>(a + 3)})
                    poolIndices_.push_back(v);
            }
    };
    for (const LightView& l : lights_) {
        const engine::Light& li = *l.light;
        if (li.type == engine::LightType::Directional || !(li.glow > 0) || !c.drawsLayer(l.layer)) continue;
        const engine::Vec3 toEye = eye - l.position;
        const float d = toEye.length();
        if (d > farClip) continue;
        const engine::Vec3 axis = l.world.transformVector(engine::Vec3::forward());
        const GlowSprite g = glowSprite(li.glow, li.intensity, d, pixelsPerUnit, height);
        const float fade = std::clamp((farClip - d) / (0.3f * farClip), 0.0f, 1.0f);
        const float b = g.brightness * glowSector(axis, toEye, li.glowArc) * night * fade;
        if (b > 0.01f && engine::dot(l.position - eye, fwd) > -g.radius && glowVertices_.size() + 4 <= 65535) {
            // Pulled toward the eye by its own radius, so the lamp's fitting and the wall it
            // hangs on do not cut the glow in half; shrunk by as much, so it looks as large.
            const float pull = std::min(g.radius, d * 0.5f);
            const engine::Vec3 centre = l.position + toEye * (d > 0 ? pull / d : 0.0f);
            const float r = d > 0 ? g.radius * (d - pull) / d : g.radius;
            const video::SColor vc = colourOf(li.color, b);
            const u16 base = static_cast<u16>(glowVertices_.size());
            const core::vector3df n = toIrr(-fwd);
            const engine::Vec3 rr = right * r, uu = up * r;
            glowVertices_.emplace_back(toIrr(centre - rr - uu), n, vc, core::vector2df(0, 1));
            glowVertices_.emplace_back(toIrr(centre - rr + uu), n, vc, core::vector2df(0, 0));
            glowVertices_.emplace_back(toIrr(centre + rr + uu), n, vc, core::vector2df(1, 0));
            glowVertices_.emplace_back(toIrr(centre + rr - uu), n, vc, core::vector2df(1, 1));
            for (int k : {0, 1, 2, 0, 2, 3}) glowIndices_.push_back(static_cast<u16>(base + k));
        }
        if (!li.overWater || !rs.water) continue;
        if (b > 0.01f) strip(waterStreak(l.position, eye, rs.waterLevel, g.radius, b), li.color, waterVertices_, waterIndices_);
        // A beam lays a pool; a floodlight's wide cone lights its own deck, and its pool
        // round the hull would cost more pixels than anything else of the lamps.
        if (li.type == engine::LightType::Spot && li.spotAngle <= kPoolMaxSpotAngle) {
            const float pool = std::clamp(li.intensity / 3.0f, 0.0f, 1.0f) * 0.6f * night * fade;
            poolStrip(beamPool(l.position, axis, li.spotAngle, li.range, pool, rs.waterLevel), li.color);
        }
    }
    if (glowIndices_.empty() && waterIndices_.empty() && poolIndices_.empty()) return;
    video::SMaterial m;
    m.Lighting = false;
    m.ZWriteEnable = false;
    m.BackfaceCulling = false;
    m.FogEnable = false;
    m.AntiAliasing = video::EAAM_OFF;
    m.MaterialType = video::EMT_ONETEXTURE_BLEND;
    m.MaterialTypeParam = video::pack_textureBlendFunc(video::EBF_SRC_ALPHA, video::EBF_ONE, video::EMFN_MODULATE_1X,
                                                       video::EAS_TEXTURE | video::EAS_VERTEX_COLOR);
    m.TextureLayer[0].TextureWrapU = m.TextureLayer[0].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
    m.TextureLayer[0].BilinearFilter = true;
    m.TextureLayer[0].TrilinearFilter = false;
    driver_->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    auto draw = [&](const std::shared_ptr<engine::Texture>& tex, const std::vector<video::S3DVertex>& verts,
                    const std::vector<u16>& idx, bool onWater) {
        if (idx.empty()) return;
        m.setTexture(0, cache_.texture(tex, false));
        // On the water's own plane but a hair over it: pulled toward the eye like glass.
        m.PolygonOffsetFactor = onWater ? 1 : 0;
        m.PolygonOffsetDirection = video::EPO_FRONT;
        driver_->setMaterial(m);
        driver_->drawIndexedTriangleList(verts.data(), static_cast<u32>(verts.size()), idx.data(),
                                         static_cast<u32>(idx.size() / 3));
    };
    if (!poolIndices_.empty()) {
        video::SMaterial pm = m;
        pm.setTexture(0, nullptr);
        pm.MaterialTypeParam = video::pack_textureBlendFunc(video::EBF_ONE, video::EBF_ONE, video::EMFN_MODULATE_1X,
                                                            video::EAS_VERTEX_COLOR);
        pm.PolygonOffsetFactor = 1;
        pm.PolygonOffsetDirection = video::EPO_FRONT;
        driver_->setMaterial(pm);
        driver_->drawIndexedTriangleList(poolVertices_.data(), static_cast<u32>(poolVertices_.size()),
                                         poolIndices_.data(), static_cast<u32>(poolIndices_.size() / 3));
    }
    draw(streakTexture_, waterVertices_, waterIndices_, true);
    draw(glowTexture_, glowVertices_, glowIndices_, false);
}

void SceneMirror::placeSunForShadows(const engine::Vec3& eye) {
    // Irrlicht's shadow volumes are sound only for lights with a position. While
    // the sun casts shadows it becomes a point light without falloff far up its
    // beam from the eye: near the eye its rays are parallel to a few degrees.
    constexpr float kSunDistance = 2000.0f;
    for (const LightView& l : lights_) {
        if (l.light != sun_ || l.light->type != engine::LightType::Directional) continue;
        if (!(quality_.shadows && l.light->castShadows && stencil_)) continue;
        const engine::Vec3 dir = l.world.transformVector(engine::Vec3::forward()).normalized();
        const engine::Vec3 local = l.world.inverse().transformPoint(eye - dir * kSunDistance);
        l.node->setLightType(video::ELT_POINT);
        l.node->setPosition(toIrr(local));
        l.node->updateAbsolutePosition();
        l.node->setRadius(kSunDistance);  // the shadow pass skips lights whose radius does not reach
        l.node->getLightData().Attenuation.set(1, 0, 0);
    }
}

void SceneMirror::drawCameras(video::ITexture* target, int width, int height, video::SColor clear) {
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const CameraView& a, const CameraView& b) {
        return a.camera->depth < b.camera->depth;
    });
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->second.source.expired() ? pictures_.erase(it) : std::next(it);
    // Textures first, so that screen cameras and widgets show this frame's picture.
    for (const CameraView& v : cameras_)
        if (v.camera->targetTexture) {
            video::ITexture* rt = cache_.renderTarget(v.camera->targetTexture);
            if (!rt) continue;
            // A texture kept between pictures keeps the last one: no draw, no clear.
            Picture& last = pictures_[v.camera->targetTexture.get()];
            const bool same = last.source.lock() == v.camera->targetTexture && last.target == rt;
            if (same && v.camera->refreshInterval > 0 && realTime_ - last.at < v.camera->refreshInterval &&
                realTime_ >= last.at)
                continue;
            last = Picture{v.camera->targetTexture, rt, realTime_};
            const auto size = rt->getSize();
            drawOne(v, static_cast<int>(size.Width), static_cast<int>(size.Height), true, true);
        }
    driver_->setRenderTarget(target, false, false);
    offscreen_ = target != nullptr;
    // One clear per buffer: the first screen camera's sky (or solid colour) paints
    // every pixel when it fills the target, so colour is cleared only when it does not.
    const CameraView* first = nullptr;
    for (const CameraView& v : cameras_)
        if (!v.camera->targetTexture) {
            first = &v;
            break;
        }
    const bool painted = first && first->camera->clear != engine::Camera::Clear::DepthOnly &&
                         viewportRect(*first->camera, width, height) == core::recti(0, 0, width, height);
    clearBound(!painted, clear);
    for (const CameraView& v : cameras_)
        if (!v.camera->targetTexture) drawOne(v, width, height, false, &v == first);
}

void SceneMirror::drawOne(const CameraView& view, int width, int height, bool toTexture, bool cleared) {
    const engine::Camera& c = *view.camera;
    const core::recti rect = viewportRect(c, width, height);
    if (rect.getWidth() <= 0 || rect.getHeight() <= 0) return;

    const engine::Vec3 eye = view.world.translation();
    engine::Vec3 fwd = view.world.transformVector(engine::Vec3::forward()).normalized();
    engine::Vec3 up = view.world.transformVector(engine::Vec3::up()).normalized();
    if (fwd.lengthSquared() == 0) fwd = engine::Vec3::forward();
    if (up.lengthSquared() == 0) up = engine::Vec3::up();
    const float nearZ = std::max(0.01f, c.nearClip);
    const float farZ = std::max(nearZ + 0.01f, c.farClip);
    const float aspect = static_cast<float>(rect.getWidth()) / static_cast<float>(rect.getHeight());

    scene::ICameraSceneNode* cam = c.orthographic ? ortho_ : perspective_;
    cam->setPosition(toIrr(eye));
    cam->setTarget(toIrr(eye + fwd));
    cam->setUpVector(toIrr(up));
    cam->updateAbsolutePosition();
    if (c.orthographic) {
        const float h = 2 * std::max(0.001f, c.orthographicSize);
        core::matrix4 proj;
        proj.buildProjectionMatrixOrthoLH(h * aspect, h, nearZ, farZ);
        cam->setProjectionMatrix(proj, true);
    } else {
        cam->setNearValue(nearZ);
        cam->setFarValue(farZ);
        cam->setAspectRatio(aspect);
        cam->setFOV(std::clamp(c.fieldOfView, 1.0f, 179.0f) * engine::kDeg2Rad);
    }
    smgr_->setActiveCamera(cam);
    // The sun's glint needs the eye where the camera is; looking straight down at a map, an
    // orthographic camera would put a blinding spot under its eye point instead: it lights
    // as from an eye infinitely far away.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, c.orthographic ? GL_FALSE : GL_TRUE);

    // Layer mask, then the detail distance of the quality level for small things.
    const float detail = quality_.detailDistance * farZ;
    // Without a casting sun a visible volume would still cost a whole stencil pass.
    bool sunCasts = false;
    if (sun_ && sun_->castShadows && quality_.shadows && stencil_ && !toTexture && !offscreen_)
        for (const LightView& l : lights_) sunCasts = sunCasts || l.light == sun_;
    const float reach = sunCasts ? shadowReach(qualityLevel_, sun_->shadowResolution) : 0.0f;
    for (Entry* entry : live_) {
        Entry& e = *entry;
        const bool layerOn = c.drawsLayer(e.layer);
        for (Part& p : e.parts) {
            if (!p.node || p.kind == Kind::Light) continue;
            bool on = p.enabled && layerOn;
            if (on && p.kind != Kind::Particles && quality_.detailDistance < 1.0f && p.radius < 2.0f)
                on = engine::distance(p.centre, eye) - p.radius < detail;
            p.node->setVisible(on);
            if (p.shadow) {
                // Only whole objects inside the reach cast: a terrain chunk's volume would cost
                // more than the rest of the frame. Render targets have no stencil buffer:
                // there the shadow pass would darken the whole picture.
                p.shadow->setVisible(on && sunCasts && p.castsShadows && engine::distance(p.centre, eye) + p.radius <= reach);
            }
        }
    }
    chooseLights(eye);
    placeSunForShadows(eye);

    const engine::RenderSettings& rs = *settings_;
    const engine::Color sky = scaled(rs.skyColor, dayFactor(rs));
    const engine::Color fog = scaled(rs.fogColor, dayFactor(rs));
    driver_->setFog(toIrrColor(fog), video::EFT_FOG_LINEAR, farZ * std::clamp(rs.fogStart, 0.0f, 0.99f), farZ, 0.0f,
                    true, false);

    const engine::Color clearColour = c.clear == engine::Camera::Clear::SolidColor ? c.background : sky;
    if (toTexture) {
        driver_->setRenderTarget(cache_.renderTarget(c.targetTexture), false, false);
        clearBound(c.clear != engine::Camera::Clear::DepthOnly, toIrrColor(clearColour));
    } else {
        driver_->setViewPort(core::recti(0, 0, width, height));
        if (c.clear == engine::Camera::Clear::Sky) {
            // A sky that pales toward the horizon, where it meets the fog.
            engine::Color zenith = scaled(sky, 0.82f), horizon = sky;
            horizon = {engine::lerpf(sky.r, fog.r, 0.6f), engine::lerpf(sky.g, fog.g, 0.6f), engine::lerpf(sky.b, fog.b, 0.6f), 1};
            zenith.a = 1;
            const video::SColor top = toIrrColor(zenith), bottom = toIrrColor(horizon);
            driver_->draw2DRectangle(rect, top, top, bottom, bottom);
        } else if (c.clear == engine::Camera::Clear::SolidColor) {
            video::SColor cc = toIrrColor(clearColour);
            cc.setAlpha(255);
            driver_->draw2DRectangle(cc, rect);
        }
        // 2D rectangles leave depth alone: the first camera's depth was cleared with the
        // target, a later one starts from a clear depth of its own.
        if (!cleared) clearBound(false, video::SColor(0, 0, 0, 0));
    }
    driver_->setViewPort(rect);
    smgr_->drawAll();
    // Glows are drawn for the player's eyes only: a map or a picture in a texture shows none.
    if (!toTexture && !c.orthographic) drawGlows(c, view.world, rect.getHeight(), farZ);
    driver_->setViewPort(core::recti(0, 0, width, height));
}

}  // namespace app
