/*
 * Assembles the player template, with its collision parts, sounds and behaviour, and ties it to
 * the HUD and the minimap.
 */
#include "content/voyage/objeto_player.h"

#include "content/voyage/tela_jogo_layout.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "records/sistema.h"
#include "screen/tela_jogo.h"
#include "voyage/player.h"

engine::SceneObject* ConstruirObjetoPlayer(engine::World& w, Sistema* sistema) {
    engine::SceneObject* t = w.createTemplate("Player");
    t->addComponent<engine::BoxVolume>();  // sized from the hull at the set-up
    t->addComponent<engine::Body>()->setMass(1000);
    engine::SceneObject* ronco = w.createObject("Ronco do motor", t);
    engine::SceneObject* buzina = w.createObject("Buzina", t);
    auto* p = t->addComponent<Player>();
    p->RoncoMotor = ronco->addComponent<engine::AudioSource>();
    p->Buzina = buzina->addComponent<engine::AudioSource>();
    p->sistema = sistema;
    // The HUD is a template of its own, not a child of the player, and only its TelaJogo is kept
    // here. The minimap differs: its rig is built under the player and so moves with it.
    if (engine::SceneObject* tela = MontarTelaJogo(w)) p->TelaPainel = tela->getComponent<TelaJogo>();
    p->MapaReal = MontarMinimapa(w, *t);
    return t;
}
