// Panel 4 of the voyage HUD: refuelling.
#pragma once

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class TelaJogo;

/// Fills the refuelling panel `painel` of the HUD template: the `Abastecer` behaviour, the
/// litres slider "PontãoLitros", its five labels, and the buttons "ConfirmarAbastecimento"
/// and "CancelarAbastecimento" (back to the controls).
void MontarAbastecimento(engine::World& w, engine::SceneObject* painel, TelaJogo* tela);
