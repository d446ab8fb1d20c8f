// The voyage HUD on the game's own template: gauges, messages, panels by control mode,
// the pause map, the minimap, the vessel's switches and the control rules.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "voyage/botao.h"
#include "voyage/reboque.h"
#include "voyage/volante.h"
#include "tela_de_teste.h"

namespace {

using telateste::Opções;
using telateste::Tela;

// Checks the voyage HUD against the small vessel of the test header, through direct calls on the
// HUD and through clicks on its widgets. Each test builds a fresh Tela, changes some state of the
// player, terrain or vessel, and reads the result from labels, active flags, positions or
// textures. Where an effect comes with the frame, a step or Passar must run before the check; a
// direct call is mostly read at once. The pause tests depend on PausarJogo being a toggle, so
// calls to it come in pairs.
TEST(TelaJogoInstrumentos, TextosDeVelocidadePotenciaERelogio) {
    struct Caso {
        float valor;
        const char* texto;
    };
    // The reading is the value times 6, cut to hundredths without trailing zeros: 1.23456 gives
    // 7.407 and shows 7.4, and 3.3333 gives 19.9998 and shows 19.99, not 20. A tiny negative such
    // as -0.001 becomes 0 without a minus sign.
    const Caso velocidades[] = {
        {1.23456f, "7.4 nós"}, {0, "0 nós"},       {1, "6 nós"},        {0.5f, "3 nós"},
        {-0.5f, "-3 nós"},     {0.01f, "0.06 nós"}, {-0.05f, "-0.3 nós"}, {-0.001f, "0 nós"},
        {2.0f / 3, "4 nós"},   {1.6683f, "10 nós"}, {3.3333f, "19.99 nós"},
    };
    // Percentages are cut towards zero, not rounded: 0.999 shows 99%, -0.305 shows -30%, and
    // -0.009 shows 0% without a minus sign.
    const Caso potências[] = {{-0.305f, "-30%"}, {1, "100%"}, {0.999f, "99%"}, {0, "0%"}, {-0.009f, "0%"}, {0.5f, "50%"}};

    Tela t;
    for (const Caso& c : velocidades) {
        t.tela->Velocimetro(c.valor);
        EXPECT_EQ(t.tela->Velocidade->text, c.texto) << c.valor;
    }
    for (const Caso& c : potências) {
        t.tela->Wattimetro(c.valor);
        EXPECT_EQ(t.tela->Potencia->text, c.texto) << c.valor;
    }
    t.tela->Relogio("7Hrs:5Min");
    EXPECT_EQ(t.tela->RelogioDig->text, "7Hrs:5Min");
    // An empty text has to replace the last time shown, not be ignored.
    t.tela->Relogio("");
    EXPECT_EQ(t.tela->RelogioDig->text, "");
    t.tela->TextoCombustivel("123 L");
    EXPECT_EQ(t.tela->Combustivel->text, "123 L");
}

TEST(TelaJogoInstrumentos, ConfigurarZeraAVelocidadeEMostraOTanque) {
    Tela t;
    // Nothing but the constructor's ConfigurarTela has set these texts. The tank holds 87.9 and is
    // cut to 87.
    EXPECT_EQ(t.tela->Velocidade->text, "0 nós");
    EXPECT_EQ(t.tela->Combustivel->text, "87 L");
}

TEST(TelaJogoEmbarcados, UmMedidorPorGrupoComOIconeDoTipo) {
    // Layers 11 and 14 are chosen apart, so that the second meter's icon must come from the layer
    // and not from the meter's position.
    Tela t({0, 3, {{11, 3, 10}, {14, 0, 4}}});
    ASSERT_EQ(t.tela->Medidores.size(), 7u);
    // The template holds seven meters, and those beyond the number of groups are hidden by
    // switching off the label's parent, which also carries the icon.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(t.tela->Medidores[i]->object().parent()->activeSelf(), i < 2) << i;
    EXPECT_EQ(t.tela->Medidores[0]->text, "3/10");
    EXPECT_EQ(t.tela->Medidores[1]->text, "0/4");
    auto ícone = [&](int i) { return t.tela->Medidores[i]->object().parent()->getComponent<engine::Image>()->texture; };
    // The icon index is the layer less 11: layer 11 takes icon 0 and layer 14 takes icon 3.
    EXPECT_EQ(ícone(0), t.tela->Embarcavel[0]);
    EXPECT_EQ(ícone(1), t.tela->Embarcavel[3]);
    // Without this, two missing textures would compare equal and the checks above would pass on
    // nothing.
    EXPECT_NE(ícone(0), nullptr);

    t.barco->Embarcados[1]->Quantidade = 1;
    t.tela->AtualizarEmbarcados();
    EXPECT_EQ(t.tela->Medidores[1]->text, "1/4");
}

TEST(TelaJogoEmbarcados, ComBalsaAcopladaMostraOsDaBalsa) {
    Tela t;
    engine::SceneObject* b = t.w.createObject("Balsa");
    auto* balsa = b->addComponent<Reboque>();
    // Three groups, against the vessel's two, so a third meter has to appear as well as the texts
    // change.
    for (int q : {5, 2, 7}) {
        auto* e = t.w.createObject("Carga", b)->addComponent<Embarcaveis>();
        e->LayerEmbarcavel = 14;
        e->Quantidade = q;
        e->Capacidade = 8;
        balsa->Embarcados.emplace_back(e);
    }
    t.jogador->Balsa = balsa;
    t.tela->AjustarEmbarcaveis(balsa->Embarcados);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(t.tela->Medidores[i]->object().parent()->activeSelf(), i < 3) << i;
    EXPECT_EQ(t.tela->Medidores[0]->text, "5/8");
    EXPECT_EQ(t.tela->Medidores[2]->text, "7/8");
}

TEST(TelaJogoMensagem, UmaPorVezECincoSegundosDepoisDaUltima) {
    Tela t;
    engine::SceneObject* caixa = t.tela->Mensagem->object().parent();
    EXPECT_FALSE(caixa->activeSelf());
    t.tela->InformarGanho("primeira");
    EXPECT_TRUE(caixa->activeSelf());
    t.Passar(3);
    // The second message comes at 3 s. At 7.8 s the first one's time is long over and the box must
    // still be open; at 8.2 s the second has had its 5 s and the box is closed.
    t.tela->InformarGanho("segunda");
    EXPECT_EQ(t.tela->Mensagem->text, "segunda");
    t.Passar(4.8f);
    EXPECT_TRUE(caixa->activeSelf()) << "the first message's 5 s must not close the second";
    t.Passar(0.4f);
    EXPECT_FALSE(caixa->activeSelf());

    // Shown again after closing, for its own 5 seconds.
    t.tela->InformarGanho("terceira");
    EXPECT_TRUE(caixa->activeSelf());
    t.Passar(4.8f);
    EXPECT_TRUE(caixa->activeSelf());
    t.Passar(0.4f);
    EXPECT_FALSE(caixa->activeSelf());
}

TEST(TelaJogoPaineis, ControlesDeCadaModo) {
    struct Caso {
        int modo;
        bool filhos[7];  // levers, wheel, accelerate, decelerate, right, left
    };
    // Columns follow the children of the controls panel: two levers, wheel, accelerate,
    // decelerate, right, left. Mode 0 is wheel and pedals, mode 1 four buttons, mode 2 levers and
    // wheel, mode 3 the keyboard. Mode 9 stands for a value outside the known ones and shows no
    // control.
    const Caso casos[] = {
        {0, {false, false, true, true, true, false, false}},
        {1, {false, false, false, true, true, true, true}},
        {2, {true, true, true, false, false, false, false}},
        {3, {false, false, false, false, false, false, false}},
        {9, {false, false, false, false, false, false, false}},
    };
    // The levers go by two names: the panel's child is "AlavancaPotencia", while the widget found
    // through the interface is "ManetePotencia". The other five share one name, so both lists are
    // needed.
    const char* nomes[7] = {"ManetePotencia", "ManeteRedutor", "Volante", "BotãoAcelerar",
                            "BotãoDesacelerar", "BotãoDireita", "BotãoEsquerda"};
    const char* filhos[7] = {"AlavancaPotencia", "AlavancaRedutor", "Volante", "BotãoAcelerar",
                             "BotãoDesacelerar", "BotãoDireita", "BotãoEsquerda"};
    for (const Caso& c : casos) {
        Opções o;
        o.modo = c.modo;
        Tela t(o);
        engine::SceneObject* controles = t.tela->Painel[0].get();
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(controles->child(i)->name(), filhos[i]);
            EXPECT_EQ(controles->child(i)->activeSelf(), c.filhos[i]) << "mode " << c.modo << " child " << i;
            // What a script finds on screen is what the mode shows.
            EXPECT_EQ(t.w.ui().findByTextOrName(nomes[i]) != nullptr, c.filhos[i]) << c.modo << " " << nomes[i];
        }
        // The hint belongs to mode 3 alone, so mode 9 gets neither controls nor hint.
        EXPECT_EQ(controles->find("DicaTeclado")->activeSelf(), c.modo == 3) << c.modo;
    }
}

TEST(TelaJogoPaineis, UmPainelDeCadaVez) {
    Tela t;
    ASSERT_EQ(t.tela->Painel.size(), 5u);
    // Ends on 0 again, so that going back to an earlier panel is covered as well as going forward.
    for (int i : {0, 1, 2, 3, 4, 0}) {
        t.tela->AtivarPainel(i);
        for (int j = 0; j < 5; ++j) EXPECT_EQ(t.tela->Painel[j]->activeSelf(), i == j) << i << " " << j;
    }
    t.tela->FinalizarPartida(1, "Itacoatiara");
    EXPECT_TRUE(t.tela->Painel[3]->activeSelf());
    t.tela->VoltarControles();
    EXPECT_TRUE(t.tela->Painel[0]->activeSelf());
}

TEST(TelaJogoPaineis, FotoEscondeOsControlesMeioSegundo) {
    Tela t;
    t.tela->Fotografar();
    EXPECT_TRUE(t.tela->Painel[2]->activeSelf());
    EXPECT_FALSE(t.tela->Painel[0]->activeSelf());
    const auto pedidos = t.w.takeScreenshotRequests();
    // One call to Fotografar must ask for exactly one picture, at the moment the controls are
    // already hidden.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_NE(pedidos[0].find("/Tucunavi/Tucunavi_"), std::string::npos) << pedidos[0];
    // The controls are still hidden 0.4 s after the photo and back by 0.6 s, which brackets the
    // half second.
    t.Passar(0.4f);
    EXPECT_TRUE(t.tela->Painel[2]->activeSelf());
    t.Passar(0.2f);
    EXPECT_TRUE(t.tela->Painel[0]->activeSelf());
}

TEST(TelaJogoPausa, PausarEContinuar) {
    Tela t;
    engine::SceneObject* mapa = t.tela->CameraMapa.get();
    ASSERT_NE(mapa, nullptr);
    EXPECT_FALSE(mapa->isTemplate()) << "the set-up works on its own copy of the map camera";
    EXPECT_FALSE(mapa->activeSelf());
    engine::SceneObject* minimapa = t.jogador->MapaReal->parent();
    // The vessel is moved off the origin so that the map camera's x and z can only have come from
    // it. The height of 250 does not depend on the vessel.
    t.jogador->object().setPosition({40, 0, -70});

    ASSERT_TRUE(t.Clicar("Pausar"));
    EXPECT_TRUE(t.tela->Pausado());
    EXPECT_EQ(t.w.time().timeScale, 0);
    EXPECT_TRUE(t.tela->Painel[1]->activeSelf());
    EXPECT_FALSE(t.tela->Painel[0]->activeSelf());
    // While the map is up the terrain follows the map camera in place of the player; continuing
    // must hand it back, as checked further down.
    EXPECT_EQ(t.terreno->Jogador.get(), mapa);
    EXPECT_TRUE(mapa->activeSelf());
    EXPECT_FALSE(minimapa->activeSelf());
    const engine::Vec3 p = mapa->position();
    EXPECT_FLOAT_EQ(p.x, 40);
    EXPECT_FLOAT_EQ(p.y, 250);
    EXPECT_FLOAT_EQ(p.z, -70);
    // Game time stands still while the map is up; the widgets still answer.
    const double antes = t.w.time().time;
    t.Passar(1);
    EXPECT_EQ(t.w.time().time, antes);

    // A marker value: continuing has to write the render distance of the saved settings over
    // whatever the map left here.
    t.terreno->Distancia = 999;
    ASSERT_TRUE(t.Clicar("Continuar"));
    EXPECT_FALSE(t.tela->Pausado());
    EXPECT_EQ(t.w.time().timeScale, 1);
    EXPECT_TRUE(t.tela->Painel[0]->activeSelf());
    EXPECT_EQ(t.terreno->Jogador.get(), &t.jogador->object());
    EXPECT_FLOAT_EQ(t.terreno->Distancia, Sistema::CarregarConfiguracoes().Renderização);
    EXPECT_FALSE(mapa->activeSelf());
    EXPECT_TRUE(minimapa->activeSelf());
}

TEST(TelaJogoPausa, LuzDoMapaSoDeNoite) {
    // Both changes are covered on either side: the light is on up to hour 5 and from hour 18, and
    // off from 6 to 17.
    const std::pair<int, bool> horas[] = {{0, true}, {5, true}, {6, false}, {12, false}, {17, false}, {18, true}, {23, true}};
    Tela t;
    engine::Light* luz = t.tela->CameraMapa->getComponentInChildren<engine::Light>(true);
    ASSERT_NE(luz, nullptr);
    for (auto [hora, acesa] : horas) {
        t.terreno->Hora = hora;
        t.tela->PausarJogo();
        EXPECT_EQ(luz->enabled(), acesa) << hora;
        // The second call resumes the game, so the next hour is again met by a fresh pause, which
        // is when the light is set.
        t.tela->PausarJogo();
    }
}

TEST(TelaJogoPausa, ZoomEMovimentoDoMapa) {
    Tela t;
    t.tela->PausarJogo();
    engine::SceneObject* mapa = t.tela->CameraMapa.get();
    auto* cam = mapa->getComponent<engine::Camera>();
    // Going to 300 first makes the move to 500 a real change, whatever value the slider started
    // with.
    t.tela->ZoomMap->setValue(300);
    t.tela->ZoomMap->setValue(500);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 500);
    // The terrain's distance is the map's size plus 350, so 500 gives 850 and 300 gives 650.
    EXPECT_FLOAT_EQ(t.terreno->Distancia, 850);
    t.tela->ZoomMap->setValue(300);
    EXPECT_FLOAT_EQ(t.terreno->Distancia, 650);

    // The expected steps of 100 below hold for this map size, so it is set again before panning.
    t.tela->ZoomMap->setValue(500);
    struct Caso {
        int i;
        engine::Vec3 d;
    };
    // Directions 1 to 4 pan towards -z, +z, -x and +x. Numbers outside that range, negative ones
    // included, must leave the map where it is.
    const Caso casos[] = {{1, {0, 0, -100}}, {2, {0, 0, 100}}, {3, {-100, 0, 0}}, {4, {100, 0, 0}},
                          {5, {0, 0, 0}},    {0, {0, 0, 0}},   {-1, {0, 0, 0}}};
    for (const Caso& c : casos) {
        const engine::Vec3 antes = mapa->position();
        t.tela->MovimentarMapaCursor(c.i);
        const engine::Vec3 d = mapa->position() - antes;
        EXPECT_NEAR(d.x, c.d.x, 1e-3) << c.i;
        EXPECT_NEAR(d.y, c.d.y, 1e-3) << c.i;
        EXPECT_NEAR(d.z, c.d.z, 1e-3) << c.i;
    }
    // The arrows on screen pan the same way: north is up.
    const engine::Vec3 antes = mapa->position();
    ASSERT_TRUE(t.Clicar("MapaNorte"));
    EXPECT_NEAR(mapa->position().z - antes.z, 100, 1e-3);
    // The streaming radius stays wide until the game resumes.
    t.tela->ZoomMap->setValue(300);
    // This call resumes, since the game was paused at the start of the test.
    t.tela->PausarJogo();
    EXPECT_FLOAT_EQ(t.terreno->Distancia, Sistema::CarregarConfiguracoes().Renderização);
}

TEST(TelaJogoMinimapa, UmQuartoDaAlturaDaTelaComAImagemDaCamera) {
    // The side depends on the height alone and the map is square: 192 px at 768, 180 at 720 and
    // 270 at 1080, whatever the width.
    const std::pair<int, int> telas[] = {{1024, 768}, {1280, 720}, {1920, 1080}};
    for (auto [l, a] : telas) {
        Opções o;
        o.largura = l;
        o.altura = a;
        Tela t(o);
        const engine::Rect r = t.w.ui().rectOf(*t.tela->MapaJogador);
        EXPECT_NEAR(r.width, 0.25f * a, 0.5f) << l << "x" << a;
        EXPECT_NEAR(r.height, 0.25f * a, 0.5f) << l << "x" << a;
        EXPECT_LE(r.x + r.width, l);
        auto* cam = t.jogador->MapaReal->parent()->getComponentInChildren<engine::Camera>(true);
        ASSERT_NE(cam, nullptr);
        ASSERT_NE(cam->targetTexture, nullptr);
        // Both must hold the same texture object: the camera draws into it and the HUD shows it.
        EXPECT_EQ(t.tela->MapaJogador->getComponent<engine::Image>()->texture, cam->targetTexture);
    }
}

TEST(TelaJogoMinimapa, AncoraRumoAoDestinoOuSobreOPorto) {
    Tela t;
    engine::SceneObject* rig = t.jogador->MapaReal.get();
    engine::SceneObject* âncora = rig->child(0);

    // Far: the rig faces the destination and the anchor waits ahead of the vessel.
    t.destino->setPosition({600, 0, 0});
    // Put at the rig's origin first, so that the position read below must have been set by the
    // frame.
    âncora->setLocalPosition({0, 0, 0});
    t.w.step(0.02f);
    EXPECT_NEAR(rig->forward().x, 1, 1e-3);
    const engine::Vec3 l = âncora->localPosition();
    // These are local to the rig, which has turned towards the port, so the anchor stands 250
    // ahead in that direction and 150 up.
    EXPECT_NEAR(l.y, 150, 1e-3);
    EXPECT_NEAR(l.z, 250, 1e-3);

    // Exactly 225 away counts as arrived: the anchor hangs over the port.
    t.destino->setPosition({0, 0, 225});
    t.w.step(0.02f);
    // Read in world space this time: on arrival the anchor is at the port's own x and z, 140 up,
    // and no longer relative to the rig's heading.
    const engine::Vec3 p = âncora->position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 140, 1e-3);
    EXPECT_NEAR(p.z, 225, 1e-3);

    // A hidden minimap is left alone.
    t.tela->MapaAtivarDesativar();
    // The port jumps far behind the vessel, which would move the anchor if the hidden minimap were
    // still updated.
    t.destino->setPosition({0, 0, -900});
    t.w.step(0.02f);
    EXPECT_NEAR(âncora->position().z, 225, 1e-3);
    t.tela->MapaAtivarDesativar();
    EXPECT_TRUE(t.tela->MapaJogador->activeSelf());
}

TEST(TelaJogoBordo, InterruptoresDaEmbarcacao) {
    Tela t;
    struct Caso {
        const char* botão;
        engine::SceneObject* alvo;
    };
    const Caso casos[] = {{"LigarLuz", t.barco->Iluminação.get()},
                          {"Holofote", t.barco->Holofote.get()},
                          {"Porta", t.barco->PortaSist.get()}};
    for (const Caso& c : casos) {
        // The starting state is read, not assumed, because the doors begin switched off while the
        // lights and the spotlight begin on. The second click has to bring it back.
        const bool antes = c.alvo->activeSelf();
        ASSERT_TRUE(t.Clicar(c.botão)) << c.botão;
        EXPECT_EQ(c.alvo->activeSelf(), !antes) << c.botão;
        ASSERT_TRUE(t.Clicar(c.botão));
        EXPECT_EQ(c.alvo->activeSelf(), antes) << c.botão;
    }
    auto som = std::make_shared<engine::AudioClip>();
    // The samples are silent; only the clip's length matters. No frame passes between the two
    // calls, so the first sounding cannot have ended.
    som->samples.assign(44100, 0.0f);
    t.jogador->Buzina->clip = som;
    t.tela->BuzinarEmbarcação();
    t.tela->BuzinarEmbarcação();
    EXPECT_EQ(t.jogador->Buzina->playCount(), 1u) << "the horn is not restarted while it sounds";

    t.tela->MostrarBotãoAbast(true);
    t.tela->MostrarBotãoAcopl(true);
    EXPECT_TRUE(t.tela->BotãoAbast->activeSelf());
    EXPECT_TRUE(t.tela->BotãoAcopl->activeSelf());
    // Doubles as proof that the button is reachable once shown, because Clicar finds nothing by
    // that name otherwise.
    ASSERT_TRUE(t.Clicar("BotãoAbast"));
    EXPECT_TRUE(t.tela->Painel[4]->activeSelf());
    t.tela->MostrarBotãoAbast(false);
    EXPECT_FALSE(t.tela->BotãoAbast->activeSelf());
}

TEST(TelaJogoBordo, HolofoteSegueACameraAtiva) {
    Tela t;
    // An uneven pitch and yaw, so the match cannot come from both rotations being at rest.
    t.Rig(0)->setLocalEulerAngles({12, 30, 0});
    t.w.step(0.02f);
    EXPECT_LT(engine::angleBetween(t.barco->Holofote->localRotation(), t.Rig(0)->localRotation()), 0.01f);
    t.barco->Holofote->setActive(false);
    // The rig turns 70 degrees in yaw while the light is off. The light must keep its old
    // rotation, so the two now differ.
    t.Rig(0)->setLocalEulerAngles({0, -40, 0});
    t.w.step(0.02f);
    EXPECT_GT(engine::angleBetween(t.barco->Holofote->localRotation(), t.Rig(0)->localRotation()), 1.0f);
}

TEST(TelaJogoControles, RegrasComOsWidgetsDaTela) {
    {
        Tela t({0});
        t.tela->BotãoAcelerar->Pressionando = true;
        // One call raises the power from 0 to 2 when the second argument is 200.
        EXPECT_FLOAT_EQ(t.tela->DefPotenciaPlayer(0, 200), 2);
        t.tela->BotãoDesacelerar->Pressionando = true;
        // With both buttons held they cancel out, and the power of 10 comes back unchanged.
        EXPECT_FLOAT_EQ(t.tela->DefPotenciaPlayer(10, 200), 10);
        t.tela->volante->wheelAngle = 100;
        EXPECT_FLOAT_EQ(t.tela->DefVetorDireção(2), 4);
        // DefVetorDireção also turns the wheel on the vessel's panel, to the same 100 degrees as
        // the wheel on screen.
        EXPECT_NEAR(t.barco->Painel->child(0)->localEulerAngles().y, 100, 1e-3);
        // The wheel is still at 100 here, yet an argument of 0 gives no steering.
        EXPECT_FLOAT_EQ(t.tela->DefVetorDireção(0), 0);
    }
    {
        Tela t({2});
        t.tela->ManeteRedutor->setValue(1);
        t.tela->ManetePotencia->setValue(0.5f);
        EXPECT_FLOAT_EQ(t.tela->DefPotenciaPlayer(0, 100), 1);
        // The reducer is locked while the power lever is raised, and DefPotenciaPlayer is what
        // sets the lock.
        EXPECT_FALSE(t.tela->ManeteRedutor->interactable);
        t.tela->ManetePotencia->setValue(0.05f);
        // Called only for its effect on the reducer, which is released once the lever is down to
        // 0.05; the returned power is not of interest.
        t.tela->DefPotenciaPlayer(0, 100);
        EXPECT_TRUE(t.tela->ManeteRedutor->interactable);
        t.tela->ManeteRedutor->setValue(0);
        // With the reducer at 0 the power drops from 40 straight to 0, not step by step.
        EXPECT_FLOAT_EQ(t.tela->DefPotenciaPlayer(40, 100), 0);
    }
    {
        Tela t({1});
        t.tela->BotãoDireita->Pressionando = true;
        EXPECT_FLOAT_EQ(t.tela->DefVetorDireção(1.5f), 15);
        t.tela->BotãoEsquerda->Pressionando = true;
        // Right alone gives 15 for an argument of 1.5, and holding both sides gives 0.
        EXPECT_FLOAT_EQ(t.tela->DefVetorDireção(1.5f), 0);
    }
}

TEST(TelaJogoControles, BotoesSeguradosPelaTela) {
    Tela t({1});
    engine::Widget* b = t.w.ui().findByTextOrName("BotãoAcelerar");
    ASSERT_NE(b, nullptr);
    const engine::Rect r = t.w.ui().rectOf(*b);
    t.w.input().pointerMove(r.x + 10, r.y + 10);
    t.w.input().pointerButton(true);
    // A frame runs between press and release, so the held state can be seen. Clicar would do both
    // before the step.
    t.w.step(0.02f);
    EXPECT_TRUE(t.tela->BotãoAcelerar->Pressionando);
    EXPECT_FALSE(t.tela->BotãoDesacelerar->Pressionando);
    t.w.input().pointerButton(false);
    t.w.step(0.02f);
    EXPECT_FALSE(t.tela->BotãoAcelerar->Pressionando);
}

TEST(TelaJogoCameras, CicloComTresRigs) {
    Tela t({0, 3});
    engine::SceneObject* dist = &t.tela->CamExtern->object();
    EXPECT_FALSE(dist->activeSelf());
    struct Passo {
        int câmera;
        bool deslizador;
        bool comandante;
    };
    // The vessel starts on rig 0, so the first click leads to 1 and the third wraps round. The
    // distance slider shows only on the external rig, and the commander is hidden only on rig 0.
    const Passo passos[] = {{1, false, true}, {2, true, true}, {0, false, false}, {1, false, true}};
    for (const Passo& p : passos) {
        ASSERT_TRUE(t.Clicar("MudarCamera"));
        EXPECT_EQ(t.tela->CameraNum, p.câmera);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Rig(i)->activeSelf(), i == p.câmera) << p.câmera << " " << i;
        EXPECT_EQ(dist->activeSelf(), p.deslizador) << p.câmera;
        EXPECT_EQ(t.jogador->Comandante->activeSelf(), p.comandante) << p.câmera;
    }
}

TEST(TelaJogoCameras, UmRigSo) {
    Tela t({0, 1});
    // With one rig the cycle has nowhere to go. Three calls make sure the number stays 0 and rig 0
    // is not switched off on the way.
    for (int i = 0; i < 3; ++i) {
        t.tela->MudançaDeCamera();
        EXPECT_EQ(t.tela->CameraNum, 0);
        EXPECT_TRUE(t.Rig(0)->activeSelf());
        EXPECT_FALSE(t.tela->CamExtern->object().activeSelf());
        EXPECT_FALSE(t.jogador->Comandante->activeSelf());
    }
}

TEST(TelaJogoCameras, DistanciaExternaEmComprimentosEVisaoDoComando) {
    Tela t({0, 3});
    // Two changes from rig 0 reach rig 2, the external one, whose camera is on its first child.
    t.tela->MudançaDeCamera();
    t.tela->MudançaDeCamera();
    engine::SceneObject* lente = t.Rig(2)->child(0);
    // Shown with the slider's distance at once.
    EXPECT_NEAR(lente->localPosition().z, -t.tela->CamExtern->value() * 12, 1e-3);
    t.tela->CamExtern->setValue(2);
    const engine::Vec3 l = lente->localPosition();
    EXPECT_NEAR(l.x, 0, 1e-4);
    // The height is now 0.5, so the distance setting also replaces the 0.8 the rig was built with.
    EXPECT_NEAR(l.y, 0.5f, 1e-4);
    EXPECT_NEAR(l.z, -24, 1e-3);

    t.Rig(0)->setLocalEulerAngles({-20, 70, 0});
    // Called while the external rig is the active one: it is rig 0, switched off here, that goes
    // back to a view 10 degrees down and straight ahead.
    t.tela->VisãoComando();
    const engine::Vec3 e = t.Rig(0)->localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(engine::wrapDegrees180(e.y), 0, 1e-3);
    auto* c = t.Rig(0)->getComponent<Câmera>();
    // The angles held by the component have to agree with the new rotation, pitch with its sign
    // turned, so that both describe the same view.
    EXPECT_NEAR(c->RotaçãoXAtual(), 0, 1e-4);
    EXPECT_NEAR(c->RotaçãoYAtual(), -10, 1e-4);
}

}  // namespace
