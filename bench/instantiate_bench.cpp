// Cost of copying a vessel-sized template (200 objects with wired references).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace engine;

namespace {
// Gives the copied tree references to carry: each part below the root points at its parent, itself
// and the root. The template is built once, and each timed iteration copies it, destroys the copy
// and steps the world.
struct Wired : BehaviourOf<Wired> {
    Ref<SceneObject> parentRef;
    Ref<SceneObject> rootRef;
    std::vector<Ref<SceneObject>> extra;
};

SceneObject* buildTemplate(World& w, int count) {
    SceneObject* root = w.createTemplate("Navio");
    std::vector<SceneObject*> all{root};
    for (int i = 1; i < count; ++i) {
        // Four children per object: parts 1 to 4 hang from the root, 5 to 8 from part 1. The index
        // is below i, so the parent already exists.
        SceneObject* parent = all[static_cast<std::size_t>(i - 1) / 4];
        SceneObject* o = w.createObject("parte" + std::to_string(i), parent);
        auto* b = o->addComponent<Wired>();
        b->parentRef = parent;
        b->rootRef = root;
        b->extra = {Ref<SceneObject>(o), Ref<SceneObject>(root)};
        all.push_back(o);
    }
    return root;
}
}  // namespace

static void BM_Instantiate200(benchmark::State& state) {
    log::setEcho(false);
    WorldConfig c;
    c.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-bench").string();
    World w(c);
    SceneObject* tpl = buildTemplate(w, 200);
    for (auto _ : state) {
        SceneObject* copy = w.instantiate(*tpl);
        benchmark::DoNotOptimize(copy);
        w.destroy(copy);
        // Timed along with the copy, but with no simulated time passing.
        w.step(0.0f);
    }
}
BENCHMARK(BM_Instantiate200);
