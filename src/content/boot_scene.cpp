/*
 * Lays out the title screen as a canvas with a background, a river band, the title image and a
 * version label, then hands the last two to the Iniciando behaviour together with the shared
 * state. The widgets are built first because the behaviour needs pointers to them.
 */
#include "content/boot_scene.h"

#include "content/shared_state.h"
#include "catalog/biblioteca.h"
#include "content/title_image.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"
#include "content/iniciando.h"
#include "records/sistema.h"

void buildBootScene(engine::World& world) {
    SharedState shared = ensureSharedState(world);

    engine::SceneObject* tela = world.createObject("Tela");
    tela->addComponent<engine::Canvas>();

    engine::SceneObject* fundo = world.createObject("Fundo", tela);
    fundo->addComponent<engine::RectLayout>()->setStretch();
    fundo->addComponent<engine::Image>()->color = engine::Color::rgb8(8, 34, 52);

    // A lighter lower band: the river under the title.
    engine::SceneObject* rio = world.createObject("Rio", tela);
    auto* rioLayout = rio->addComponent<engine::RectLayout>();
    // The band spans the full width and runs from 68% of the height to the bottom. With a zero
    // sizeDelta it adds nothing to its anchors, so it keeps that share on any screen size.
    rioLayout->anchorMin = {0, 0.68f};
    rioLayout->anchorMax = {1, 1};
    rioLayout->sizeDelta = {0, 0};
    rio->addComponent<engine::Image>()->color = engine::Color::rgb8(14, 58, 78);

    engine::SceneObject* nome = world.createObject("Nome", tela);
    nome->addComponent<engine::RectLayout>()->setFixed({0.5f, 0.42f}, {0, 0}, {700, 190});
    auto* titulo = nome->addComponent<engine::Image>();
    titulo->texture = makeTitleTexture();
    titulo->textureName = "Titulo";
    titulo->preserveAspect = true;
    // Alpha 0 makes the title start out invisible, ready to be faded in.
    titulo->color = engine::Color(1, 1, 1, 0);

    engine::SceneObject* versao = world.createObject("VersaoJogo", tela);
    // Anchor and pivot are both the lower right corner, so the offset is the margin: 24 from the
    // right and 18 from the bottom.
    versao->addComponent<engine::RectLayout>()->setFixed({1, 1}, {-24, -18}, {320, 32}, {1, 1});
    auto* rotulo = versao->addComponent<engine::Label>();
    rotulo->fontSize = 18;
    rotulo->color = engine::Color(0.85f, 0.92f, 0.95f, 1);
    rotulo->horizontal = engine::HAlign::Right;
    rotulo->vertical = engine::VAlign::Bottom;
    rotulo->wrap = false;

    auto* boot = world.createObject("Iniciando")->addComponent<Iniciando>();
    boot->sistema = shared.sistema;
    boot->biblioteca = shared.biblioteca;
    boot->VersaoJogo = rotulo;
    boot->Nome = titulo;
}
