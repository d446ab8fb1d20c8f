// The voyage HUD as authored content: the template the player's vessel copies, and the
// minimap rig the player object carries.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

/// Builds the HUD template: a Template-zone root "TelaJogo" with a canvas and the
/// `TelaJogo` behaviour, every field wired, every widget named after its field or role
/// (`BotãoAcelerar`, `Volante`, `ManetePotencia`, `ZoomMap`, `CamExtern`, "LigarLuz", ...),
/// plus the pause-map camera template "CameraMapa" it points to. Laid out on the 1280 × 720
/// reference canvas, controls along the borders so the water ahead and the vessel stay in
/// view from 1024 × 768 to 1920 × 1080. Returns the root (put it in Player::TelaPainel).
engine::SceneObject* MontarTelaJogo(engine::World& world);

/// Adds the minimap rig under the player object (template or live): "Minimapa" with the
/// top-down camera that draws into the minimap's texture, and "MapaReal", the pivot the HUD
/// turns toward the destination, whose first child is the anchor marker (layer 3, seen by
/// the map cameras only). Returns "MapaReal" (put it in Player::MapaReal).
engine::SceneObject* MontarMinimapa(engine::World& world, engine::SceneObject& jogador);

/// The arrow a vessel shows on the minimap and the pause map: an unlit child of `barco`
/// named `nome` on the markers' layer, 140 above it, pointing ahead, `escala` times the
/// player's size.
engine::SceneObject* SetaNoMapa(engine::World& world, engine::SceneObject& barco, const std::string& nome,
                                engine::Color cor, float escala);
