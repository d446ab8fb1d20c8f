// The Irrlicht copy of the world's active scene objects, rebuilt in step with them each frame.
#pragma once

#include <irrlicht.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/quality_table.h"
#include "platform/core/math.h"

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
    std::size_t partCount() const;

private:
    enum class Kind { Mesh, Light, Particles, Text };
    struct Part {
        Kind kind = Kind::Mesh;
        std::weak_ptr<engine::Component> source;
        irr::scene::ISceneNode* node = nullptr;
        irr::scene::IMesh* mesh = nullptr;       ///< mesh shown now (Mesh)
        irr::scene::IShadowVolumeSceneNode* shadow = nullptr;  ///< child of `node` while it casts (Mesh)
        bool castsShadows = false;               ///< the renderer's wish (Mesh)
        ConeEmitter* emitter = nullptr;          ///< owned by the node (Particles)
        ParticleMotion* motion = nullptr;        ///< owned by the node (Particles)
        std::string textKey;                     ///< what the baked text shows (Text)
        std::shared_ptr<void> keepAlive;         ///< baked texture (Text)
        bool enabled = true;                     ///< the component's own wish to be drawn
        float radius = 0;                        ///< world units, bounding sphere (Mesh, Text)
        engine::Vec3 centre;                     ///< world position of the bounds' centre
        std::uint64_t seen = 0;
    };
    struct Entry {
        std::weak_ptr<engine::SceneObject> object;
        MatrixNode* node = nullptr;
        int layer = 0;
        std::unordered_map<const engine::Component*, Part> parts;
        std::uint64_t seen = 0;
    };
    struct CameraView {
        engine::Camera* camera;
        engine::Mat4 world;
        std::size_t order;
    };
    struct LightView {
        engine::Light* light;
        irr::scene::ILightSceneNode* node;
        engine::Vec3 position;
        engine::Mat4 world;
    };

    void visit(engine::SceneObject& o, const engine::Mat4& parentWorld);
    Entry& entryFor(engine::SceneObject& o);
    Part& partFor(Entry& e, engine::Component& c, Kind kind);
    void removePart(Part& p);
    void removeEntry(Entry& e);
    void syncMesh(Part& p, engine::MeshRenderer& r, const engine::Mat4& world);
    void syncLight(Part& p, engine::Light& l);
    void syncParticles(Part& p, engine::ParticleEmitter& pe, const engine::Mat4& world, engine::SceneObject& o);
    void syncText(Part& p, engine::Text3D& t, const engine::Mat4& world);
    /// `cleared`: the target's depth is fresh for this camera (the first screen camera).
    void drawOne(const CameraView& view, int width, int height, bool toTexture, bool cleared);
    void chooseLights(const engine::Vec3& eye);
    void placeSunForShadows(const engine::Vec3& eye);
    void applyMaterial(irr::video::SMaterial& m, const engine::Material* src, bool vertexColours) const;

    irr::IrrlichtDevice* device_;
    irr::scene::ISceneManager* smgr_;
    irr::video::IVideoDriver* driver_;
    GpuCache& cache_;
    FontAtlas* font_;
    irr::scene::ICameraSceneNode* perspective_ = nullptr;
    irr::scene::ICameraSceneNode* ortho_ = nullptr;
    std::unordered_map<const engine::SceneObject*, Entry> entries_;
    std::vector<CameraView> cameras_;
    std::vector<LightView> lights_;
    std::shared_ptr<void> particleDot_;  ///< engine texture of the default particle
    const engine::RenderSettings* settings_ = nullptr;
    QualitySettings quality_ = qualityFor(2);
    int qualityLevel_ = 2;
    engine::Light* sun_ = nullptr;
    std::uint64_t frame_ = 0;
    bool stencil_ = false;  ///< the window has a stencil buffer (shadow volumes)
    bool offscreen_ = false;  ///< the screen cameras draw into a render target (reduced render scale)
};

}  // namespace app
