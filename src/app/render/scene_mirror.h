// The Irrlicht copy of the world's active scene objects, rebuilt in step with them each frame.
#pragma once

#include <irrlicht.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/render/quality_table.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace engine {
class World;
class SceneObject;
class Component;
class Camera;
class Light;
class Material;
class RenderSettings;
class MeshRenderer;
class ParticleEmitter;
class Text3D;
class Mesh;
}  // namespace engine

namespace app {

class GpuCache;
class FontAtlas;
class MatrixNode;
class ConeEmitter;
class ParticleMotion;

/// Mirrors every active object of the scene and persistent zones that carries a
/// mesh renderer, light, particle emitter, 3D text or camera to Irrlicht nodes,
/// placed by the object's world matrix. Objects that are gone or inactive lose
/// their nodes in the same sync.
class SceneMirror {
public:
    SceneMirror(irr::IrrlichtDevice* device, GpuCache& cache, FontAtlas* font);
    ~SceneMirror();
    SceneMirror(const SceneMirror&) = delete;
    SceneMirror& operator=(const SceneMirror&) = delete;

    /// Brings the nodes in line with the world as it is now.
    void sync(engine::World& world, int qualityLevel);
    /// Draws the cameras that render into textures (minimap), then clears
    /// `target` (nullptr: the window) and draws the screen cameras into it; it is
    /// `width` × `height` pixels. Colour is cleared to `clear` only where no
    /// camera's sky covers the whole target; depth and stencil once.
    void drawCameras(irr::video::ITexture* target, int width, int height, irr::video::SColor clear);
    /// Whether some enabled camera draws to the screen (else the frame shows only the sky colour).
    bool hasScreenCamera() const;

    std::size_t objectCount() const { return entries_.size(); }
    /// Hierarchy walks so far: one per change of the world's structure.
    std::uint64_t walkCount() const { return walks_; }
    std::size_t partCount() const;

private:
    enum class Kind { Other, Mesh, Light, Particles, Text, Camera };
    /// One shared material as last seen: the parts that use it are redone only
    /// when it (or its texture's pixels) changed.
    struct MaterialWatch {
        engine::MaterialPtr material;
        engine::Material look;            ///< the fields drawing reads
        std::uint64_t textureRevision = 0;
        int textureWrap = 0, textureFilter = 0;
        std::uint64_t changed = 0;        ///< the sync that found it changed
        std::uint64_t seen = 0;
    };
    struct TextLook {
        std::string text;
        float size = 0;
        engine::Color top, bottom;
        int align = 0;
        bool bold = false;
        bool operator==(const TextLook& o) const {
            return size == o.size && top == o.top && bottom == o.bottom && align == o.align && bold == o.bold &&
                   text == o.text;
        }
    };
    struct Part {
        // Read every frame (kept together: the unchanged frame is bound by memory).
        Kind kind = Kind::Mesh;
        bool enabled = true;                     ///< the component's own wish to be drawn
        bool wantsShadows = false;               ///< MeshRenderer::castShadows when built (Mesh)
        bool scrolls = false;                    ///< some material's texture scrolls: its matrix moves each frame (Mesh)
        std::uint8_t materialCount = 0;          ///< slots when built (Mesh)
        engine::Component* component = nullptr;  ///< valid while the world's structure is as seen
        irr::scene::IMesh* mesh = nullptr;       ///< mesh shown now (Mesh)
        const engine::Mesh* meshKey = nullptr;   ///< the engine mesh it was built from (Mesh)
        std::uint64_t meshRevision = 0;
        std::uint64_t look = 0;                  ///< lookVersion_ its materials were applied at
        const engine::Material* firstMaterials[2] = {nullptr, nullptr};  ///< slots 0 and 1 when built
        irr::scene::ISceneNode* node = nullptr;
        irr::scene::IShadowVolumeSceneNode* shadow = nullptr;  ///< child of `node` while it casts (Mesh)
        bool castsShadows = false;               ///< the renderer's wish (Mesh)
        float radius = 0;                        ///< world units, bounding sphere (Mesh, Text)
        engine::Vec3 centre;                     ///< world position of the bounds' centre
        std::uint64_t seen = 0;
        // Read when something changed.
        std::weak_ptr<engine::Component> source;
        std::shared_ptr<engine::Mesh> meshSource;  ///< held, so its address is not reused meanwhile
        std::vector<engine::MaterialPtr> materials;
        std::vector<MaterialWatch*> watches;
        ConeEmitter* emitter = nullptr;          ///< owned by the node (Particles)
        ParticleMotion* motion = nullptr;        ///< owned by the node (Particles)
        TextLook text;                           ///< what the baked text shows (Text)
        std::shared_ptr<void> keepAlive;         ///< baked texture (Text)
    };
    struct Entry {
        engine::SceneObject* source = nullptr;   ///< valid while the world's structure is as seen
        std::uint64_t transformVersion = 0;      ///< the object's, when `world` was read (0: never)
        std::vector<Part> parts;
        int layer = 0;
        MatrixNode* node = nullptr;
        engine::Mat4 world;
        std::weak_ptr<engine::SceneObject> object;
        std::uint64_t seen = 0;
    };
    struct CameraView {
        engine::Camera* camera;
        engine::Mat4 world;
        std::size_t order;
    };
    struct CameraSource {
        engine::Camera* camera;
        engine::SceneObject* object;
    };
    struct LightView {
        engine::Light* light;
        irr::scene::ILightSceneNode* node;
        engine::Vec3 position;
        engine::Mat4 world;
        int layer;
    };

    /// Walks the live hierarchy after a change of structure: finds the objects that
    /// carry something to draw and the cameras, adds and drops nodes.
    void walk(engine::World& world);
    void visit(engine::SceneObject& o);
    Kind kindOf(const engine::Component& c);
    void update(Entry& e);
    void refreshWatches();
    MaterialWatch* watch(const engine::MaterialPtr& m);
    Entry& entryFor(engine::SceneObject& o);
    Part& partFor(Entry& e, engine::Component& c, Kind kind);
    void removePart(Part& p);
    void removeEntry(Entry& e);
    void syncMesh(Entry& e, Part& p, engine::MeshRenderer& r, bool moved);
    void syncLight(Part& p, engine::Light& l);
    void syncParticles(Part& p, engine::ParticleEmitter& pe, const engine::Mat4& world, engine::SceneObject& o);
    void syncText(Entry& e, Part& p, engine::Text3D& t, bool moved);
    /// `cleared`: the target's depth is fresh for this camera (the first screen camera).
    void drawOne(const CameraView& view, int width, int height, bool toTexture, bool cleared);
    void chooseLights(const engine::Vec3& eye);
    /// The lamps' glows, their streaks on the water and the spots' pools on it, over the
    /// picture the camera just drew (its view and projection still set).
    void drawGlows(const engine::Camera& c, const engine::Mat4& view, int viewHeight, float farClip);
    void placeSunForShadows(const engine::Vec3& eye);
    void applyMaterial(irr::video::SMaterial& m, const engine::Material* src, bool vertexColours) const;
    /// The main texture's scale and offset at this sync's game time (scrolling textures move).
    void applyTextureMatrix(irr::video::SMaterial& m, const engine::Material& s) const;

    irr::IrrlichtDevice* device_;
    irr::scene::ISceneManager* smgr_;
    irr::video::IVideoDriver* driver_;
    GpuCache& cache_;
    FontAtlas* font_;
    irr::scene::ICameraSceneNode* perspective_ = nullptr;
    irr::scene::ICameraSceneNode* ortho_ = nullptr;
    std::unordered_map<const engine::SceneObject*, Entry> entries_;
    std::vector<Entry*> live_;                  ///< entries_ in hierarchy order
    std::vector<CameraSource> cameraSources_;   ///< hierarchy order
    std::unordered_map<const std::type_info*, Kind> kinds_;  ///< by a component's dynamic type
    std::unordered_map<const engine::Material*, MaterialWatch> watches_;
    std::uint64_t structureVersion_ = 0;        ///< the world's, at the last walk (0: never walked)
    const engine::World* world_ = nullptr;      ///< the world of the last walk
    std::uint64_t lookVersion_ = 1;             ///< grows when the level, fog or reflections change
    bool materialChanged_ = false;              ///< some watched material changed in this sync
    std::uint64_t lookKey_ = 0;
    std::vector<CameraView> cameras_;
    std::vector<LightView> lights_;
    std::shared_ptr<void> particleDot_;  ///< engine texture of the default particle
    std::shared_ptr<engine::Texture> glowTexture_, streakTexture_;
    std::vector<irr::video::S3DVertex> glowVertices_, waterVertices_, poolVertices_;
    std::vector<irr::u16> glowIndices_, waterIndices_, poolIndices_;
    const engine::RenderSettings* settings_ = nullptr;
    QualitySettings quality_ = qualityFor(2);
    int qualityLevel_ = 2;
    engine::Light* sun_ = nullptr;
    std::uint64_t frame_ = 0;
    std::uint64_t walks_ = 0;
    double gameTime_ = 0;  ///< scaled seconds at this sync: scrolling textures follow it
    double realTime_ = 0;  ///< unscaled seconds at this sync: texture cameras' refresh follows it
    /// The last picture of each camera's target texture: the render target it went into
    /// (a new one must be drawn at once) and when.
    struct Picture {
        std::weak_ptr<engine::Texture> source;
        irr::video::ITexture* target = nullptr;
        double at = 0;
    };
    std::unordered_map<const engine::Texture*, Picture> pictures_;
    bool stencil_ = false;  ///< the window has a stencil buffer (shadow volumes)
    bool offscreen_ = false;  ///< the screen cameras draw into a render target (reduced render scale)
};

}  // namespace app
