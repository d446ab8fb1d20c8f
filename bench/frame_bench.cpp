// Cost of one world frame of a busy voyage: 5,000 scene objects, 3,000 trigger
// volumes (ports, items, pontoons), 50 vessels with bodies moving through them
// over terrain chunks. The frame runs one physics step (sync, push-out, contacts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/body.h"
#include "platform/physics/height_field_shape.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/volume.h"

using namespace engine;

namespace {

constexpr int kObjects = 5000;
constexpr int kTriggers = 3000;
constexpr int kMovers = 50;
constexpr float kArea = 1000.0f;  // world units, side of the square the objects spread over

// Sails in a circle, as a competitor does along the river.
struct Mover : BehaviourOf<Mover> {
    Vec3 center;
    float radius = 10, phase = 0;
    void update() override {
        phase += 0.5f * world().time().deltaTime;
        object().setPosition(center + Vec3{radius * std::cos(phase), 0.0f, radius * std::sin(phase)});
        object().setEulerAngles({0, phase * kRad2Deg, 0});
    }
};

// Counts contacts so the hooks do real work.
struct Counter : BehaviourOf<Counter> {
    int stays = 0;
    void onTriggerStay(Volume&) override { ++stays; }
};

void buildScene(World& w) {
    Random rnd(7);
    int made = 0;
    // Terrain: 16 chunks of 33 x 33 heights, slightly below the water line.
    for (int i = 0; i < 16; ++i, ++made) {
        SceneObject* chunk = w.createObject("terreno" + std::to_string(i));
        chunk->setPosition({(i % 4) * 250.0f, -3.0f, (i / 4) * 250.0f});
        std::vector<float> h(33 * 33);
        for (float& v : h) v = rnd.range(-1.0f, 0.5f);
        chunk->addComponent<HeightFieldShape>()->setHeights(33, 33, std::move(h), 250.0f / 32);
    }
    // Trigger volumes: boxes (ports, pontoons) and spheres (items), some under a parent.
    SceneObject* group = nullptr;
    for (int i = 0; i < kTriggers; ++i, ++made) {
        if (i % 10 == 0) group = w.createObject("grupo" + std::to_string(i));
        SceneObject* o = w.createObject("gatilho" + std::to_string(i), i % 3 == 0 ? group : nullptr);
        o->setPosition({rnd.range(0.0f, kArea), 0, rnd.range(0.0f, kArea)});
        o->setEulerAngles({0, rnd.range(0.0f, 360.0f), 0});
        o->addComponent<Counter>();
        if (i % 2) {
            auto* s = o->addComponent<SphereVolume>();
            s->setRadius(0.6f);
            s->setTrigger(true);
        } else {
            auto* b = o->addComponent<BoxVolume>();
            b->setSize({rnd.range(2.0f, 12.0f), 3, rnd.range(2.0f, 12.0f)});
            b->setTrigger(true);
        }
        if (i % 10 == 0) ++made;  // the group object
    }
    // Vessels: a body with a hull box, near clusters of triggers.
    for (int i = 0; i < kMovers; ++i, ++made) {
        SceneObject* o = w.createObject("barco" + std::to_string(i));
        auto* m = o->addComponent<Mover>();
        m->center = {rnd.range(50.0f, kArea - 50), 0, rnd.range(50.0f, kArea - 50)};
        m->radius = rnd.range(5.0f, 40.0f);
        o->addComponent<Body>()->setMass(12000);
        o->addComponent<BoxVolume>()->setSize({3, 2, 12});
        o->addComponent<Counter>();
    }
    // The rest: scenery without volumes.
    for (; made < kObjects; ++made) {
        SceneObject* o = w.createObject("cenario" + std::to_string(made));
        o->setPosition({rnd.range(0.0f, kArea), 2, rnd.range(0.0f, kArea)});
    }
}

}  // namespace

static void BM_FrameWithPhysics(benchmark::State& state) {
    log::setEcho(false);
    WorldConfig c;
    c.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-bench").string();
    c.picturesDirectory = c.dataDirectory + "/pictures";
    World w(c);
    buildScene(w);
    for (int i = 0; i < 5; ++i) w.step(0.02f);  // creation hooks, first sync
    for (auto _ : state) w.step(0.02f);
    state.counters["contacts"] = static_cast<double>(w.physics().contactCount());
}
BENCHMARK(BM_FrameWithPhysics)->Unit(benchmark::kMicrosecond);

// The physics share of that frame: one step (sync, push-out, contacts, hooks),
// the vessels moved between steps as the frame hooks would.
static void BM_PhysicsStep(benchmark::State& state) {
    log::setEcho(false);
    WorldConfig c;
    c.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-bench").string();
    c.picturesDirectory = c.dataDirectory + "/pictures";
    World w(c);
    buildScene(w);
    for (int i = 0; i < 5; ++i) w.step(0.02f);
    auto movers = w.findComponents<Mover>();
    for (auto _ : state) {
        state.PauseTiming();
        for (Mover* m : movers) m->update();
        state.ResumeTiming();
        w.physics().fixedStep();
    }
    state.counters["contacts"] = static_cast<double>(w.physics().contactCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

namespace {

// 50 vessels moving among `idle` objects that do nothing this frame: scenery,
// item triggers (one in five) and switched-off groups with their behaviours
// (one in ten), spread at the same density whatever their number.
void buildIdleScene(World& w, int idle) {
    Random rnd(11);
    const float area = kArea * std::sqrt(idle / 5000.0f);
    for (int i = 0; i < idle; ++i) {
        SceneObject* o = w.createObject("parado" + std::to_string(i));
        o->setPosition({rnd.range(0.0f, area), 0, rnd.range(0.0f, area)});
        if (i % 5 == 0) {
            auto* s = o->addComponent<SphereVolume>();
            s->setRadius(0.6f);
            s->setTrigger(true);
        } else if (i % 10 == 1) {
            o->addComponent<Counter>();
            o->addComponent<Mover>();
            o->setActive(false);  // out of streaming range
        }
    }
    for (int i = 0; i < kMovers; ++i) {
        SceneObject* o = w.createObject("barco" + std::to_string(i));
        auto* m = o->addComponent<Mover>();
        m->center = {rnd.range(50.0f, area - 50), 0, rnd.range(50.0f, area - 50)};
        m->radius = rnd.range(5.0f, 40.0f);
        o->addComponent<Body>()->setMass(12000);
        o->addComponent<BoxVolume>()->setSize({3, 2, 12});
        o->addComponent<Counter>();
    }
}

WorldConfig benchConfig() {
    WorldConfig c;
    c.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-bench").string();
    c.picturesDirectory = c.dataDirectory + "/pictures";
    return c;
}

}  // namespace

// A whole frame (hooks, one physics step) as the number of idle objects grows:
// it should follow the 50 that move, not the scene's size.
static void BM_FrameIdle(benchmark::State& state) {
    log::setEcho(false);
    World w(benchConfig());
    buildIdleScene(w, static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) w.step(0.02f);
    for (auto _ : state) w.step(0.02f);
    state.counters["contacts"] = static_cast<double>(w.physics().contactCount());
}
BENCHMARK(BM_FrameIdle)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// findWithTag among 50,000 objects when one has the tag.
static void BM_FindWithTag(benchmark::State& state) {
    log::setEcho(false);
    World w(benchConfig());
    Random rnd(3);
    for (int i = 0; i < 50000; ++i) {
        SceneObject* o = w.createObject("objeto" + std::to_string(i));
        o->setTag(i % 7 == 0 ? "Cenario" : "Untagged");
    }
    w.createObject("jogador")->setTag("Player");
    w.step(0.02f);
    std::size_t found = 0;
    for (auto _ : state) {
        auto v = w.findWithTag("Player");
        found += v.size();
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindWithTag)->Unit(benchmark::kNanosecond);
