/*
 * Registers the game's three scenes with the world under the names used to load them, after making
 * sure the shared state exists. The shared state comes first because the catalog builder is handed
 * over with it. The voyage builder shows the preparation screen when its terrain was built, and
 * otherwise a plain page whose button leads back to the menu. The shorter overload supplies the
 * authored catalog as the default and turns a failed load into a log entry and a notice to the
 * player.
 */
#include "content/scenes.h"

#include <string>

#include "content/boot_scene.h"
#include "content/menu/menu_scene.h"
#include "content/menu/menu_ui.h"
#include "content/voyage/cena_viagem.h"
#include "content/voyage/tela_preparacao.h"
#include "content/vessels/catalogo_autorado.h"
#include "content/voyage/cameras_barco.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"
#include "records/sistema.h"

namespace {

// A titled page for when the voyage cannot be built, still driven by the automation runner.
engine::SceneObject* titledPage(engine::World& world, const std::string& title) {
    engine::SceneObject* tela = world.createObject("Tela");
    tela->addComponent<engine::Canvas>();
    engine::SceneObject* fundo = world.createObject("Fundo", tela);
    // The background is created before the title and before whatever callers add to the returned
    // canvas, so it stays behind them.
    fundo->addComponent<engine::RectLayout>()->setStretch();
    fundo->addComponent<engine::Image>()->color = engine::Color::rgb8(8, 34, 52);
    engine::SceneObject* titulo = world.createObject("Titulo", tela);
    titulo->addComponent<engine::RectLayout>()->setFixed({0.5f, 0}, {0, 60}, {900, 60}, {0.5f, 0});
    auto* l = titulo->addComponent<engine::Label>(title);
    l->fontSize = 40;
    l->bold = true;
    l->color = engine::Color(1.0f, 0.76f, 0.16f, 1);
    l->horizontal = engine::HAlign::Center;
    return tela;
}

// Without the river's data there is no voyage: say so, and give the player the way back.
void buildVoyageUnavailable(engine::World& world) {
    engine::SceneObject* tela = titledPage(world, "Viagem");
    menu_ui::TextoEm(world, tela, "Aviso", "Não foi possível carregar o rio desta viagem. Sua embarcação e seu progresso estão salvos.",
            {0.5f, 0.5f}, {0, -40}, {900, 80}, 22, menu_ui::kTexto, engine::HAlign::Center);
    engine::Button* voltar =
        menu_ui::Botao(world, tela, "VoltarAoMenu", "Voltar ao menu", {0.5f, 0.5f}, {0, 80}, {300, 56});
    voltar->onClick.add([] { Sistema::MenuPrincipal(); });
}

void buildVoyageScene(engine::World& world) {
    CenaViagem cena = MontarCenaViagem(world);
    // A null terrain is the sign that the voyage could not be built; returning here keeps the
    // preparation screen from being set up over an incomplete scene.
    if (!cena.terreno) {
        buildVoyageUnavailable(world);
        return;
    }
    MontarTelaPreparacao(world, cena, findSharedState(world));
}

}  // namespace

void registerGameScenes(engine::World& world, const CatalogBuilder& buildCatalog) {
    // Must run before the menu scene is built: that scene also calls ensureSharedState, but
    // without a catalog builder.
    ensureSharedState(world, buildCatalog);
    world.registerScene("Iniciando", buildBootScene);
    world.registerScene("MenudeJogo", buildMenuScene);
    world.registerScene("Background", buildVoyageScene);
}

void registerGameScenes(engine::World& world) {
    registerGameScenes(world, [](engine::World& w, Biblioteca& biblioteca) {
        std::string erro;
        // On success nothing more is needed. On failure erro supplies the reason for the log,
        // while the player gets a general message.
        if (MontarCatálogoAutorado(biblioteca, w, &erro, OpçõesCâmerasDeBarco())) return;
        // The game still starts (with nothing to buy) and says why, instead of stopping.
        engine::log::error("vessel catalog not loaded: " + erro);
        Sistema::AvisarJogador("Não foi possível carregar o catálogo de embarcações; a loja ficará vazia.");
    });
}
