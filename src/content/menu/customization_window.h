// Window 0 of the main menu: the management screen of an owned vessel.
#pragma once

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class MenuJogo;

/// Builds the management screen inside `janela0` (a window of the menu canvas, below the
/// status line): the category column, the part buttons with the list stepping, the
/// information and purchase panel, the camera and back buttons, and the `Customização`
/// behaviour on `janela0` itself, wired to every control. The centre of the window stays
/// free: the vessel's showcase copy is seen there through its own camera.
void buildCustomizationWindow(engine::World& world, engine::SceneObject* janela0, MenuJogo* menu);
