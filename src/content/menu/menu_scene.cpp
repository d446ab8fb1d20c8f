#include "content/menu/menu_scene.h"

#include "catalog/biblioteca.h"
#include "catalog/catalogo_dados.h"
#include "catalog/data_path.h"
#include "content/menu/menu_ui.h"
#include "content/menu/menu_windows.h"
#include "content/shared_state.h"
#include "menu/interface.h"
#include "menu/menu_jogo.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synthesizer.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_settings.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"

#include "content/menu/customization_window.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

engine::MaterialPtr Material(const char* nome, Color cor, float brilho = 0.2f) {
    auto m = std::make_shared<engine::Material>(nome, cor);
    m->smoothness = brilho;
    return m;
}

void Bloco(engine::World& w, SceneObject* pai, const char* nome, Vec3 posição, Vec3 tamanho, const engine::MaterialPtr& m) {
    SceneObject* o = w.createObject(nome, pai);
    o->setPosition(posição);
    o->addComponent<engine::MeshRenderer>(engine::makeBox(tamanho), std::vector<engine::MaterialPtr>{m});
}

/// A late-afternoon river: wide brown-green water, forest banks on both sides, a warm sun.
void ConstruirCenario(engine::World& w) {
    engine::RenderSettings& rs = w.renderSettings();
    rs.ambientIntensity = 1.0f;
    rs.ambientColor = Color{0.5f, 0.53f, 0.58f};
    rs.skyColor = Color{0.6f, 0.76f, 0.9f};
    rs.fog = true;
    rs.fogColor = Color{0.74f, 0.82f, 0.88f};
    rs.fogStart = 0.3f;
    rs.water = false;

    SceneObject* sol = w.createObject("Sol");
    sol->setEulerAngles({42, -40, 0});
    auto* luz = sol->addComponent<engine::Light>();
    luz->type = engine::LightType::Directional;
    luz->intensity = 1.15f;
    luz->color = Color{1.0f, 0.95f, 0.86f};
    rs.sun = luz;

    SceneObject* cenario = w.createObject("Cenario");
    SceneObject* rio = w.createObject("Rio", cenario);
    // Muddy white water, as the Amazon is below the meeting of the waters.
    auto agua = Material("Água", Color{0.34f, 0.31f, 0.23f}, 0.8f);
    rio->addComponent<engine::MeshRenderer>(engine::makePlane(1600, 1600, 4), std::vector<engine::MaterialPtr>{agua});
    auto mata = Material("Mata", Color{0.13f, 0.27f, 0.12f});
    auto mataClara = Material("Mata clara", Color{0.2f, 0.36f, 0.16f});
    auto praia = Material("Praia", Color{0.74f, 0.64f, 0.47f});
    // The far bank ahead of the camera: a low forest wall, uneven crowns and a beach.
    Bloco(w, cenario, "Margem", {-120, 5, -330}, {1400, 10, 60}, mata);
    Bloco(w, cenario, "Praia", {-120, 0.3f, -297}, {1400, 0.8f, 10}, praia);
    Bloco(w, cenario, "Margem oposta", {-430, 5, 200}, {60, 10, 1400}, mata);
    unsigned semente = 12345;
    auto sorteio = [&semente](float a, float b) {
        semente = semente * 1103515245u + 12345u;
        return a + (b - a) * static_cast<float>((semente >> 8) & 0xFFFF) / 65535.0f;
    };
    for (float x = -800; x < 580; x += sorteio(18, 40)) {
        const float altura = sorteio(6, 16), largura = sorteio(16, 38);
        Bloco(w, cenario, "Copa", {x, 10 + altura * 0.5f, -330 + sorteio(-20, 20)}, {largura, altura, sorteio(20, 40)},
              sorteio(0, 1) < 0.5f ? mata : mataClara);
    }
    for (float z = -300; z < 900; z += sorteio(18, 40)) {
        const float altura = sorteio(6, 16), largura = sorteio(16, 38);
        Bloco(w, cenario, "Copa", {-430 + sorteio(-20, 20), 10 + altura * 0.5f, z}, {sorteio(20, 40), altura, largura},
              sorteio(0, 1) < 0.5f ? mata : mataClara);
    }
}

}  // namespace

void buildMenuScene(engine::World& world) {
    SharedState shared = ensureSharedState(world);
    ConstruirCenario(world);

    // The menu camera rig: MenuJogo frames the vessel on show with it.
    SceneObject* camMenu = world.createObject("CamMenu");
    auto* cam = camMenu->addComponent<engine::Camera>();
    cam->fieldOfView = 32;
    cam->nearClip = 0.2f;
    cam->farClip = 1500;
    // Until a vessel is framed (a level rise or a charter offer comes first), a view over
    // the river to the far bank rather than down at the water.
    camMenu->setPosition({14, 6, 14});
    camMenu->lookAt({0, 3.5f, 0});

    SceneObject* vazio = world.createTemplate("Vitrine");

    // The theme first: the windows register their themed images with it as they are made.
    SceneObject* temaObj = world.createObject("Interface");
    auto* tema = temaObj->addComponent<Interface>();
    tema->Transparencia = 0.62f;
    tema->sistema = shared.sistema;

    SceneObject* menuObj = world.createObject("MenuJogo");
    auto* som = menuObj->addComponent<engine::AudioSource>();
    som->clip = engine::ClipSynthesizer::menuTune();
    som->loop = true;
    auto* menu = menuObj->addComponent<MenuJogo>();
    menu->sistema = shared.sistema;
    menu->biblioteca = shared.biblioteca;
    menu->CamMenu = camMenu;
    menu->ObjtoVazio = vazio;
    // The catalog's models carry their code as their name; the descriptive names are in the data.
    LeituraCatalogo dados = LerCatalogo(dataPath("catalog"));
    if (dados.ok)
        for (const DadosEmbarcação& d : dados.dados.Embarcações)
            if (!d.Modelo.empty()) menu->NomesModelos[d.Classe + TextoDeFloat(d.Comprimento) + "-" + TextoDeFloat(d.Largura)] = d.Modelo;

    SceneObject* tela = world.createObject("Tela");
    tela->addComponent<engine::Canvas>();

    CenaMenu c{world, nullptr, nullptr, nullptr, nullptr, {}};
    c.menu = menu;
    c.tema = tema;
    c.biblioteca = shared.biblioteca;
    c.tela = tela;
    for (int i = 0; i <= 8; ++i) {
        SceneObject* j = world.createObject("Janela " + std::to_string(i), tela);
        j->addComponent<engine::RectLayout>()->setStretch(0, 64, 0, 0);
        c.janelas.push_back(j);
        menu->Janelas.emplace_back(j);
    }
    // Window 7's first child is the flag preview: made before anything else in it.
    ConstruirJanelaLoja(c);
    ConstruirJanelaCompra(c);
    ConstruirJanelaMensagem(c);
    ConstruirJanelaOpcoes(c);
    ConstruirJanelasCarreira(c);
    ConstruirJanelaMoedas(c);
    ConstruirJanelaTutorial(c);
    buildCustomizationWindow(world, c.janelas[0], menu);
    ConstruirBarraStatus(c);
    for (SceneObject* j : c.janelas) j->setActive(false);
    c.janelas[1]->setActive(true);
}
