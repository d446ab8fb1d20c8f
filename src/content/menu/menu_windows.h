// The windows of the main menu scene, each built by its own function.
#pragma once

#include <vector>

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class MenuJogo;
class Interface;
class Biblioteca;

/// What the window builders share while the menu scene is being made.
struct CenaMenu {
    engine::World& w;
    MenuJogo* menu = nullptr;
    Interface* tema = nullptr;           ///< collects the themed images
    Biblioteca* biblioteca = nullptr;
    engine::SceneObject* tela = nullptr;  ///< the canvas
    std::vector<engine::SceneObject*> janelas;  ///< windows 0..8, children of `tela`
};

/// Window 1: class column, details panel, stepping and the shop's actions.
void ConstruirJanelaLoja(CenaMenu& c);
/// Window 7: name, port of registry and flag of a vessel being bought.
void ConstruirJanelaCompra(CenaMenu& c);
/// Window 6: the message panel.
void ConstruirJanelaMensagem(CenaMenu& c);
/// Window 2: the options.
void ConstruirJanelaOpcoes(CenaMenu& c);
/// Window 3 (saved voyage) and window 5 (level rise).
void ConstruirJanelasCarreira(CenaMenu& c);
/// Window 4: adverts and the coin exchange; and the advert panel over everything.
void ConstruirJanelaMoedas(CenaMenu& c);
/// Window 8: the tutorial.
void ConstruirJanelaTutorial(CenaMenu& c);
/// The status line along the top of the screen, over every window.
void ConstruirBarraStatus(CenaMenu& c);
