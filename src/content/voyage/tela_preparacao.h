// The preparation screen's widgets on the voyage scene, wired to its Preparação behaviour.
#pragma once

namespace engine {
class World;
}
struct CenaViagem;
struct SharedState;
class Preparação;

/// Builds the screen "Preparacao" (status line, picture, the four dropdowns named after their
/// fields, "Iniciar viagem"), the player object template and one charter slot per
/// Biblioteca::Fretados entry. The scene's camera becomes part of the screen, so it goes when
/// the voyage starts and the vessel's own view takes over.
Preparação* MontarTelaPreparacao(engine::World& world, const CenaViagem& cena, const SharedState& partilhado);
