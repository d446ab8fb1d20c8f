// Panel 3 of the voyage HUD: the trip report, its double-the-earnings advert and photo.
#pragma once

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class TelaJogo;

/// Fills the report panel `painel` of the HUD template: the `TelaFinal` behaviour with its
/// ten lines, "Concluir", "Dobrar ganhos" (a rewarded advert through the voyage's own
/// `Monetização`, with the advert panel over the report) and "Fotografar". Controls are
/// named for scripts: "Concluir", "DobrarGanhos", "FotografarRelatorio".
void MontarRelatorio(engine::World& w, engine::SceneObject* painel, TelaJogo* tela);
