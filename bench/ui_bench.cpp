// The widget pass of a frame that changed nothing: 5,000 scene objects, a HUD
// of 100 widgets on a canvas; the renderer asks for the draw list, the input
// routing for the widget under the pointer.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

using namespace engine;

static void BM_WidgetPassUnchanged(benchmark::State& state) {
    log::setEcho(false);
    WorldConfig c;
    c.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-bench").string();
    c.picturesDirectory = c.dataDirectory + "/pictures";
    World w(c);
    Random rnd(5);
    for (int i = 0; i < 4900; ++i) {
        SceneObject* o = w.createObject("cenario" + std::to_string(i));
        o->setPosition({rnd.range(0.0f, 1000.0f), 0, rnd.range(0.0f, 1000.0f)});
    }
    SceneObject* hud = w.createObject("HUD");
    hud->addComponent<Canvas>();
    for (int i = 0; i < 50; ++i) {
        SceneObject* b = w.createObject("Botao" + std::to_string(i), hud);
        b->addComponent<RectLayout>()->setFixed({0, 0}, {20.0f + (i % 10) * 110, 20.0f + (i / 10) * 60}, {100, 50});
        b->addComponent<Button>();
        SceneObject* t = w.createObject("Texto", b);
        t->addComponent<RectLayout>();
        t->addComponent<Label>()->text = "Botão " + std::to_string(i);
    }
    w.step(0.02f);
    std::size_t items = 0;
    for (auto _ : state) {
        auto list = w.ui().drawList();
        items += list.size();
        benchmark::DoNotOptimize(w.ui().hitTest({640, 360}));
    }
    state.counters["items"] = static_cast<double>(items) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WidgetPassUnchanged)->Unit(benchmark::kMicrosecond);
