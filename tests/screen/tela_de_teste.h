// A voyage HUD copied from the game's template, linked to a small vessel made here: a
// disabled Player (its set-up and motion never run) with the parts the HUD reaches.
#pragma once

#include <string>
#include <vector>

#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "content/voyage/tela_jogo_layout.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_system.h"
#include "records/sistema.h"
#include "screen/camera.h"
#include "screen/tela_jogo.h"
#include "voyage/player.h"
#include "world/terreno.h"
#include "../platform/core/test_world.h"

namespace telateste {

// Builds a voyage HUD from the game's template around a vessel put together by hand, for tests
// that need both. Tela's constructor makes the settings object, the terrain, the player and the
// vessel, wires them to each other, and only then instantiates the HUD, configures it with the
// player and runs one frame. The options choose the control mode, the camera rigs, the cargo
// groups and the screen size. Afterwards a test reaches the parts through the public pointers,
// lets time pass with Passar, or presses widgets with Clicar.
struct Grupo {
    int layer;
    int quantidade;
    int capacidade;
};

// Tests fill this by position, as in {0, 3, {{11, 3, 10}}}, so the order of the fields is part of
// its use.
struct Opções {
    int modo = 0;
    int rigs = 3;
    std::vector<Grupo> grupos{{11, 3, 10}, {12, 0, 4}};
    int largura = 1280;
    int altura = 720;
};

/// The vessel's camera rigs as the models make them: cameras on the rigs, the last one's
/// on its first child, pulled back.
inline engine::SceneObject* MontarRigs(engine::World& w, engine::SceneObject* pai, int n) {
    engine::SceneObject* grupo = w.createObject("Cameras", pai);
    grupo->setLocalPosition({0, 3, 0});
    for (int i = 0; i < n; ++i) {
        // A single rig is not external: with n = 1 the camera sits on the rig itself, while with n
        // = 3 only index 2 gets the child camera.
        const bool externa = i == n - 1 && n > 1;
        engine::SceneObject* rig = w.createObject(externa ? "Camera Externa" : "Camera " + std::to_string(i), grupo);
        engine::SceneObject* lente = rig;
        if (externa) {
            lente = w.createObject("Camera", rig);
            lente->setLocalPosition({0, 0.8f, -2.4f});
        }
        lente->addComponent<engine::Camera>()->fieldOfView = 65;
        rig->addComponent<Câmera>();
        // Only rig 0 starts active, so the first camera change leads to rig 1.
        rig->setActive(i == 0);
    }
    return grupo;
}

struct Tela {
    // Has to stay above w: members are initialised in declaration order, and w is bound to the
    // world held here.
    enginetest::TestWorld tw;
    engine::World& w;
    Sistema* sistema = nullptr;
    Terreno* terreno = nullptr;
    Player* jogador = nullptr;
    ConfBarco* barco = nullptr;
    TelaJogo* tela = nullptr;
    engine::SceneObject* destino = nullptr;

    explicit Tela(const Opções& o = {}) : w(*tw) {
        w.ui().setScreenSize(o.largura, o.altura);
        engine::SceneObject* s = w.createPersistent("Sistema");
        sistema = s->addComponent<Sistema>();
        sistema->Controles = o.modo;

        engine::SceneObject* t = w.createObject("Terreno");
        terreno = t->addComponent<Terreno>();
        t->setActive(false);

        engine::SceneObject* p = w.createObject("Player");
        jogador = p->addComponent<Player>();
        // With its set-up not running, the player fills in none of its references, so the lines
        // below assign them by hand before the HUD reads them.
        jogador->setEnabled(false);
        jogador->sistema = sistema;
        jogador->terreno = terreno;
        jogador->Buzina = p->addComponent<engine::AudioSource>();
        terreno->Jogador = p;

        engine::SceneObject* b = w.createObject("Barco", p);
        barco = b->addComponent<ConfBarco>();
        barco->Comprimento = 12;
        barco->Largura = 3;
        // Not a whole number on purpose: the HUD shows 87.9 as "87 L".
        barco->Combustivel = 87.9f;
        barco->Cameras = MontarRigs(w, b, o.rigs);
        barco->Painel = w.createObject("Painel", b);
        // Must be the panel's first child, since that is the one the steering turns.
        w.createObject("Roda", barco->Painel.get());
        barco->Holofote = w.createObject("Holofote", b);
        barco->Holofote->addComponent<engine::Light>()->type = engine::LightType::Spot;
        barco->Iluminação = w.createObject("Luzes", b);
        barco->PortaSist = w.createObject("Portas", b);
        barco->PortaSist->setActive(false);
        for (const Grupo& g : o.grupos) {
            auto* e = w.createObject("Carga", b)->addComponent<Embarcaveis>();
            e->LayerEmbarcavel = g.layer;
            e->Quantidade = g.quantidade;
            e->Capacidade = g.capacidade;
            // The order of the groups decides the order of the HUD's meters, the first group going
            // to meter 0.
            barco->Embarcados.emplace_back(e);
        }
        jogador->DadosVessel = barco;
        jogador->Comandante = w.createObject("Comandante", b);
        jogador->Comandante->setActive(false);
        jogador->MapaReal = MontarMinimapa(w, *p);
        destino = w.createObject("PortoFinal");
        // A distance of 1000 is well beyond the 225 at which the minimap counts the port as
        // reached.
        destino->setPosition({0, 0, 1000});
        jogador->Destino = destino;

        engine::SceneObject* hud = w.instantiate(*MontarTelaJogo(w));
        tela = hud->getComponent<TelaJogo>();
        jogador->DefinirTelaPainel(tela);
        tela->ConfigurarTela(*jogador);
        w.step(0.02f);
    }

    /// The live copy of a scene object by name.
    engine::SceneObject* Objeto(const std::string& nome) const { return w.findObject(nome); }
    engine::SceneObject* Rig(int i) const { return barco->Cameras->child(static_cast<std::size_t>(i)); }
    void Passar(float segundos, float passo = 0.1f) {
        // The small slack absorbs rounding in the running sum, so 0.4 s in steps of 0.1 takes four
        // steps and not five. A part step is rounded up: 0.25 s takes three.
        for (float t = 0; t < segundos - 1e-4f; t += passo) w.step(passo);
    }
    /// A click at the centre of a reachable widget, through the input like a player's.
    bool Clicar(const std::string& nome) {
        // The result only tells whether the widget was found, not whether it reacted, so callers
        // check the effect themselves.
        engine::Widget* alvo = w.ui().findByTextOrName(nome);
        if (!alvo) return false;
        const engine::Rect r = w.ui().rectOf(*alvo);
        w.input().pointerMove(r.x + r.width / 2, r.y + r.height / 2);
        // Press and release both come before the step, so nothing can observe the button held. A
        // test of holding has to drive the input itself.
        w.input().pointerButton(true);
        w.input().pointerButton(false);
        w.step(0.02f);
        return true;
    }
};

}  // namespace telateste
