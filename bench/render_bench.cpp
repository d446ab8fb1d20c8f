// Cost of the renderer's scene mirror (SceneMirror::sync) on Irrlicht's null
// driver: 5,000 live objects in groups, each drawn with a shared mesh and one of
// a few shared materials, some lights, a camera. An unchanged frame should cost
// what changed (nothing), not the size of the scene.
#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cmath>
#include <filesystem>

#include "app/render/gpu_cache.h"
#include "app/render/scene_mirror.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"

using namespace engine;

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 49;  // with the groups: 5,000 objects

struct Scene {
    std::vector<SceneObject*> drawn;
};

Scene buildScene(World& w) {
    Scene s;
    MeshPtr box = makeBox({1, 1, 1});
    std::vector<MaterialPtr> materials;
    for (int i = 0; i < 8; ++i) materials.push_back(std::make_shared<Material>("m" + std::to_string(i), Color(0.1f * i, 0.5f, 0.3f)));
    for (int g = 0; g < kGroups; ++g) {
        SceneObject* group = w.createObject("grupo" + std::to_string(g));
        group->setPosition({static_cast<float>(g % 10) * 50.0f, 0, static_cast<float>(g / 10) * 50.0f});
        for (int i = 0; i < kPerGroup; ++i) {
            SceneObject* o = w.createObject("item" + std::to_string(i), group);
            o->setLocalPosition({static_cast<float>(i % 7) * 4.0f, 0, static_cast<float>(i / 7) * 4.0f});
            o->addComponent<MeshRenderer>(box, std::vector<MaterialPtr>{materials[(g + i) % materials.size()]});
            s.drawn.push_back(o);
        }
    }
    SceneObject* sun = w.createObject("sol");
    sun->setEulerAngles({50, 30, 0});
    sun->addComponent<Light>()->type = LightType::Directional;
    for (int i = 0; i < 4; ++i) {
        SceneObject* lamp = w.createObject("lampada" + std::to_string(i));
        lamp->setPosition({i * 100.0f, 5, 0});
        lamp->addComponent<Light>()->type = LightType::Point;
    }
    w.createObject("camera")->addComponent<Camera>();
    return s;
}

struct Fixture {
    Fixture() {
        log::setEcho(false);
        WorldConfig c;
        c.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-bench").string();
        world = std::make_unique<World>(c);
        scene = buildScene(*world);
        device = irr::createDevice(irr::video::EDT_NULL);
        cache = std::make_unique<app::GpuCache>(device->getVideoDriver());
        mirror = std::make_unique<app::SceneMirror>(device, *cache, nullptr);
        mirror->sync(*world, 2);
    }
    ~Fixture() {
        mirror.reset();
        cache.reset();
        device->drop();
    }
    std::unique_ptr<World> world;
    Scene scene;
    irr::IrrlichtDevice* device = nullptr;
    std::unique_ptr<app::GpuCache> cache;
    std::unique_ptr<app::SceneMirror> mirror;
};

// Nothing changed since the last frame.
void BM_MirrorUnchanged(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.mirror->sync(*f.world, 2);
    state.counters["objects"] = static_cast<double>(f.mirror->objectCount());
    state.counters["walks"] = static_cast<double>(f.mirror->walkCount());
}
BENCHMARK(BM_MirrorUnchanged)->Unit(benchmark::kMicrosecond);

// 50 of them move each frame, as competitors do.
void BM_MirrorFiftyMoving(benchmark::State& state) {
    Fixture f;
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (int i = 0; i < 50; ++i) f.scene.drawn[static_cast<std::size_t>(i) * 97]->setLocalPosition({t, 0, t});
        f.mirror->sync(*f.world, 2);
    }
}
BENCHMARK(BM_MirrorFiftyMoving)->Unit(benchmark::kMicrosecond);

// One object is switched off and on again each frame: the hierarchy is walked.
void BM_MirrorStructureChanged(benchmark::State& state) {
    Fixture f;
    bool on = true;
    for (auto _ : state) {
        on = !on;
        f.scene.drawn[123]->setActive(on);
        f.mirror->sync(*f.world, 2);
    }
}
BENCHMARK(BM_MirrorStructureChanged)->Unit(benchmark::kMicrosecond);

// A terrain chunk's ground arriving in view: 101 x 101 vertex-coloured vertices, 20,000
// triangles, copied into the GPU cache's buffers (and, for a caster, checked for closure).
void BM_MalhaDeTrechoNoCache(benchmark::State& state) {
    log::setEcho(false);
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    auto cache = std::make_unique<app::GpuCache>(device->getVideoDriver());
    constexpr int n = 101;
    auto chão = std::make_shared<Mesh>("chão");
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            chão->vertices.push_back({c * 5.0f, std::sin(c * 0.3f) * std::cos(r * 0.2f) * 4, r * 5.0f});
            chão->normals.push_back({0, 1, 0});
            chão->colors.push_back(Color(0.3f, 0.5f, 0.2f));
        }
    auto& t = chão->subMeshes.emplace_back();
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            const std::uint32_t a = static_cast<std::uint32_t>(r * n + c), b = a + 1, e = a + n, f = e + 1;
            t.insert(t.end(), {a, e, f, a, f, b});
        }
    for (auto _ : state) {
        chão->markChanged();
        benchmark::DoNotOptimize(cache->mesh(chão));
        if (state.range(0)) benchmark::DoNotOptimize(cache->isClosed(chão));
    }
    cache.reset();
    device->drop();
}
BENCHMARK(BM_MalhaDeTrechoNoCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
