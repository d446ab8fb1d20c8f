/*
 * Puts up a one-canvas title screen as the boot scene, a coloured panel stretched behind a centred
 * label. Registering only hands the world a builder function; the objects are made when the scene
 * is loaded.
 */
#include "app/fallback_scene.h"

#include "platform/core/world.h"
#include "platform/ui/widgets.h"

namespace app {

void registerFallbackScenes(engine::World& world) {
    world.registerScene(kBootScene, [](engine::World& w) {
        engine::SceneObject* canvas = w.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        engine::SceneObject* back = w.createObject("Fundo", canvas);
        back->addComponent<engine::RectLayout>()->setStretch();
        back->addComponent<engine::Panel>()->color = engine::Color::rgb8(18, 74, 96);
        engine::SceneObject* title = w.createObject("Titulo", canvas);
        // The label's own centring places the text inside this 800 by 120 box.
        title->addComponent<engine::RectLayout>()->setFixed({0.5f, 0.5f}, {0, 0}, {800, 120});
        auto* label = title->addComponent<engine::Label>("Tucunavi");
        label->fontSize = 72;
        label->bold = true;
        label->color = engine::Color::white();
        label->horizontal = engine::HAlign::Center;
        label->vertical = engine::VAlign::Middle;
    });
}

}  // namespace app
