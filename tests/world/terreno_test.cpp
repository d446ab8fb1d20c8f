// The scene set-up, the clock with its sun and fuel, the material pools and the Christmas decoration.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "cena_viagem_de_teste.h"
#include "world/natal.h"

using teste::CenaViagem;

// Set-up is what switches the manager on, so the test first proves that nothing runs before it,
// then checks what one call wires together: group parent, chunk slots, vessel link, radius and
// clock text.
TEST(ConfigurarCena, ActivatesTheManagerAndHandsItThePlayerTheRadiusAndOneSlotPerChunk) {
    CenaViagem cena;
    cena.configuracoes(0, 1, 420);
    auto* jogador = cena.criarJogador();
    cena.terreno->TerrenosPrefab = {cena.world().createTemplate("T0"), cena.world().createTemplate("T1"),
                                    cena.world().createTemplate("T2")};
    engine::SceneObject* municipio = cena.world().createObject("Municipio");
    // Moves the competitor group under another object, so the parent check further down passes
    // only if the set-up itself takes the group back under the manager.
    cena.terreno->Inimigos->setParent(municipio);

    // Inactive until set up: a frame runs neither the clock nor the streaming.
    cena.terreno->Hora = 12;
    // 500 steps of 0.25 s are 125 s, over ten times the 8 s a minute needs, so a running clock
    // could not still read 0.
    for (int i = 0; i < 500; ++i) cena.world().step(0.25f);
    EXPECT_EQ(cena.terreno->Minuto, 0);
    // Left active by mistake, it still waits for the set-up.
    cena.terreno->object().setActive(true);
    // 25 s is enough for three minutes, so being active alone does not start the clock.
    for (int i = 0; i < 100; ++i) cena.world().step(0.25f);
    EXPECT_EQ(cena.terreno->Minuto, 0);
    cena.terreno->object().setActive(false);

    cena.configurar(jogador, 7, 5);
    EXPECT_TRUE(cena.terreno->object().activeSelf());
    EXPECT_EQ(cena.terreno->Inimigos->parent(), &cena.terreno->object()) << "the group outlives the municipality copy";
    // One slot per template in TerrenosPrefab, three here. The slots start out empty; set-up
    // reserves them without filling any.
    EXPECT_EQ(cena.terreno->TerrenosNaCena.size(), 3u);
    for (auto& vaga : cena.terreno->TerrenosNaCena) EXPECT_FALSE(vaga);
    EXPECT_EQ(jogador->terreno, cena.terreno);
    EXPECT_EQ(cena.terreno->Jogador.get(), &jogador->object());
    EXPECT_FLOAT_EQ(cena.terreno->Distancia, 420);
    EXPECT_EQ(cena.terreno->OrigemTerreno(), (engine::Vec3{250, 0, 250}));
    ASSERT_FALSE(jogador->relogios.empty());
    // Hours and minutes are written without zero padding, so 7:05 reads "7Hrs:5Min".
    EXPECT_EQ(jogador->relogios.back(), "7Hrs:5Min");
    EXPECT_EQ(cena.terreno->JogadorAtual(), jogador);
}

TEST(ConfigurarCena, ShadowSettingsZeroToThreePickTheResolutionOthersLeaveItAsAuthored) {
    struct Caso {
        int sombras;
        engine::ShadowResolution esperada;
    } casos[] = {
        {0, engine::ShadowResolution::Low},        {1, engine::ShadowResolution::Medium},
        {2, engine::ShadowResolution::High},       {3, engine::ShadowResolution::VeryHigh},
        {4, engine::ShadowResolution::High},       {-1, engine::ShadowResolution::High},
    };
    for (const Caso& c : casos) {
        CenaViagem cena;
        // The authored value has to be in place before the set-up runs. Cases 4 and -1 expect it
        // back unchanged, because only 0 to 3 select a resolution.
        cena.sol->shadowResolution = engine::ShadowResolution::High;
        cena.configuracoes(c.sombras);
        cena.configurar(cena.criarJogador());
        EXPECT_EQ(cena.sol->shadowResolution, c.esperada) << "Sombras " << c.sombras;
    }
}

TEST(ConfigurarCena, CompetitorsOffOrMultiplayerLeaveAnEmptyGroupNamedInimigosVazio) {
    // A setting of 2 gives the same empty group as 0, and multiplayer does so even when the
    // setting is 1.
    struct Caso {
        int inimigo;
        bool multijogador;
    } casos[] = {{0, false}, {2, false}, {1, true}};
    for (const Caso& c : casos) {
        CenaViagem cena;
        cena.configuracoes(0, c.inimigo);
        cena.terreno->Multijogador = c.multijogador;
        cena.criarConcorrente("Concorrente");
        engine::SceneObject* fretado = cena.world().createObject("Frete 0", cena.terreno->Inimigos.get());
        // Keeps a handle on the old group, which tests false once that object is gone. Comparing
        // names alone would not show that the group was replaced rather than emptied and renamed.
        engine::Ref<engine::SceneObject> antigo = cena.terreno->Inimigos;
        cena.configurar(c.multijogador ? nullptr : cena.criarJogador());
        cena.world().step(0.02f);
        EXPECT_FALSE(antigo) << "charters go with the group";
        (void)fretado;
        ASSERT_TRUE(cena.terreno->Inimigos);
        EXPECT_EQ(cena.terreno->Inimigos->name(), "Inimigos Vazio");
        EXPECT_EQ(cena.terreno->Inimigos->childCount(), 0u);
        EXPECT_TRUE(cena.chamadas->empty()) << "no competitor is prepared";
    }
}

TEST(ConfigurarCena, EachCompetitorIsRestoredOnAContinuedVoyageThenPreparedInChildOrder) {
    for (bool emViagem : {false, true}) {
        CenaViagem cena;
        cena.configuracoes();
        cena.criarConcorrente("A");
        cena.world().createObject("Boia", cena.terreno->Inimigos.get());  // a plain child is skipped
        cena.criarConcorrente("B");
        // The same saved lists are supplied in both passes and only EmViagem differs, so that flag
        // alone decides whether they are read.
        Partida viagem;
        viagem.EmViagem = emViagem;
        // One saved entry per child of the group, with the plain "Boia" counted too, since the
        // lists are indexed by child position.
        for (int i = 0; i < 3; ++i) {
            viagem.ConPosX.push_back(1); viagem.ConPosZ.push_back(2); viagem.ConRotY.push_back(3);
            for (auto* l : {&viagem.Passageiros, &viagem.Mercadorias, &viagem.Pescados, &viagem.Carretas,
                            &viagem.Animais, &viagem.Galoes, &viagem.Veiculos})
                l->push_back(0);
        }
        cena.configurar(cena.criarJogador(), 12, 0, viagem);
        // The number after DefCarregamento is the child index. B is the second competitor but the
        // third child, so it restores from entry 2, not 1. Restoring comes before preparing for
        // each vessel, and A is finished before B starts.
        std::vector<std::string> esperado =
            emViagem ? std::vector<std::string>{"A DefCarregamento 0", "A PrepararEmbarcação", "B DefCarregamento 2",
                                                "B PrepararEmbarcação"}
                     : std::vector<std::string>{"A PrepararEmbarcação", "B PrepararEmbarcação"};
        EXPECT_EQ(*cena.chamadas, esperado) << "EmViagem " << emViagem;
    }
}

TEST(ConfigurarCena, ACompetitorMissingFromTheSavedListsIsPreparedFreshWithOneLogLine) {
    CenaViagem cena;
    cena.configuracoes();
    cena.criarConcorrente("A");
    cena.criarConcorrente("B");
    Partida viagem;
    viagem.EmViagem = true;
    // Only entry 0 exists. A is child 0 and is restored; B is child 1, past the end of the lists,
    // so it skips the restore and is only prepared.
    viagem.ConPosX = {1}; viagem.ConPosZ = {2}; viagem.ConRotY = {3};
    for (auto* l : {&viagem.Passageiros, &viagem.Mercadorias, &viagem.Pescados, &viagem.Carretas, &viagem.Animais,
                    &viagem.Galoes, &viagem.Veiculos})
        l->push_back(0);
    // Counted just before the set-up, so that lines logged while building the scene do not enter
    // the comparison.
    const std::size_t antes = cena.log.size();
    cena.configurar(cena.criarJogador(), 12, 0, viagem);
    EXPECT_EQ(*cena.chamadas, (std::vector<std::string>{"A DefCarregamento 0", "A PrepararEmbarcação",
                                                        "B PrepararEmbarcação"}));
    EXPECT_EQ(cena.log.size(), antes + 1);
}

TEST(ConfigurarCena, TheSunShinesFromSixToSeventeenAndItsAngleFollowsTheClock) {
    struct Caso {
        int hora, minuto;
        bool ativo;
        float intensidade;
    } casos[] = {{5, 59, false, 0.1f}, {6, 0, true, 1}, {12, 30, true, 1}, {17, 59, true, 1}, {18, 0, false, 0.1f},
                 {0, 0, false, 0.1f}};
    for (const Caso& c : casos) {
        CenaViagem cena;
        cena.configuracoes();
        cena.configurar(cena.criarJogador(), c.hora, c.minuto);
        EXPECT_EQ(cena.terreno->SolLight->activeSelf(), c.ativo) << c.hora << ":" << c.minuto;
        EXPECT_FLOAT_EQ(cena.ambiente(), c.intensidade);
        EXPECT_FLOAT_EQ(cena.reflexo(), c.intensidade);
        // Both sides pass through a quaternion and back, because one rotation can be written as
        // several Euler triples. At 12:30 the pitch is 30 * 0.25 + 12 * 15 - 90 = 97.5, beyond 90
        // degrees, where the angles read back may differ from those put in.
        const engine::Vec3 e = engine::Quat::euler(cena.terreno->SolLight->localEulerAngles()).eulerAngles();
        const engine::Vec3 esperado =
            engine::Quat::euler({c.minuto * 0.25f + c.hora * 15.0f - 90, -105, 0}).eulerAngles();
        EXPECT_NEAR(e.x, esperado.x, 1e-3f);
        EXPECT_NEAR(e.y, esperado.y, 1e-3f);
        EXPECT_NEAR(e.z, esperado.z, 1e-3f);
    }
}

TEST(ConfigurarCena, ASceneWithoutSunOrVesselStillRunsTheClock) {
    CenaViagem cena;
    cena.configuracoes();
    cena.world().destroy(cena.terreno->SolLight.get());
    // Steps once between destroying the sun and the set-up, so the set-up meets a scene where the
    // object is already missing.
    cena.world().step(0.02f);
    cena.configurar(nullptr, 17, 59);
    cena.minutos(2);
    EXPECT_EQ(cena.terreno->Hora, 18);
    EXPECT_EQ(cena.terreno->Minuto, 1);
    // At 18:01 the curve gives (60 - 1) / 60 * 0.9 + 0.1 = 0.985. Ambient light must follow the
    // clock even with no sun object to switch.
    EXPECT_NEAR(cena.ambiente(), 59 / 60.0f * 0.9f + 0.1f, 1e-5f) << "the dusk curve without a sun object";
}

TEST(Relogio, AMinuteIsMoreThanEightSecondsAndALongFrameAddsOnlyOne) {
    CenaViagem cena;
    cena.configuracoes();
    auto* jogador = cena.criarJogador();
    cena.configurar(jogador, 7, 5);
    // 4 + 4 is exact in floating point, so this lands precisely on the limit and shows that the
    // comparison is strict.
    cena.relogio(4);
    cena.relogio(4);
    EXPECT_EQ(cena.terreno->Minuto, 5) << "exactly 8 s is not yet a minute";
    cena.relogio(0.001f);
    EXPECT_EQ(cena.terreno->Minuto, 6);
    EXPECT_FLOAT_EQ(cena.terreno->TempoCicloAtual(), 0);
    // 20 s would hold two whole minutes, yet one frame advances the clock by one at most and the
    // timer restarts from zero.
    cena.relogio(20);
    EXPECT_EQ(cena.terreno->Minuto, 7) << "the excess is dropped";
    EXPECT_EQ(jogador->relogios.back(), "7Hrs:7Min");
    EXPECT_EQ(jogador->atualizacoes, 2);
}

TEST(Relogio, PausedGameStopsTheClock) {
    CenaViagem cena;
    cena.configuracoes();
    cena.configurar(cena.criarJogador(), 9);
    cena.world().setTimeScale(0);
    for (int i = 0; i < 100; ++i) cena.world().step(0.25f);
    EXPECT_EQ(cena.terreno->Minuto, 0);
    cena.world().setTimeScale(1);
    // 40 steps are 10 s: the minute turns at 8.25 s and the remaining 1.75 s is too short for a
    // second one. Time spent paused must not have been saved up.
    for (int i = 0; i < 40; ++i) cena.world().step(0.25f);
    EXPECT_EQ(cena.terreno->Minuto, 1);
}

TEST(Relogio, HourBoundariesSwitchTheSunAndTheDuskAndDawnCurvesFollowTheMinutes) {
    // Start at h:59, tick one minute (to h+1:00), then `depois` more minutes.
    struct Caso {
        int hora;
        int depois;
        bool ativo;
        float intensidade;
    } casos[] = {
        {4, 0, false, 0.1f},                         // 5:00, dawn starts from the night value
        {4, 30, false, 30 / 60.0f * 0.9f + 0.1f},    // 5:30
        {4, 59, false, 59 / 60.0f * 0.9f + 0.1f},    // 5:59
        {5, 0, true, 1},                             // 6:00
        {16, 0, true, 1},                            // 17:00
        {17, 0, false, 1},                           // 18:00: inactive, still bright
        {17, 1, false, 59 / 60.0f * 0.9f + 0.1f},    // 18:01: dusk
        {17, 59, false, 1 / 60.0f * 0.9f + 0.1f},    // 18:59
        {18, 1, false, 0.1f},                        // 19:01: night
    };
    // Starting at minute 59 makes the first tick cross the hour, so the running clock, not the
    // set-up, does the switching. For {4, 30} that is 31 ticks, ending at 5:30 with 0.5 * 0.9 +
    // 0.1 = 0.55.
    for (const Caso& c : casos) {
        CenaViagem cena;
        cena.configuracoes();
        cena.configurar(cena.criarJogador(), c.hora, 59);
        cena.minutos(1 + c.depois);
        EXPECT_EQ(cena.terreno->SolLight->activeSelf(), c.ativo) << c.hora << ":59 + " << 1 + c.depois;
        EXPECT_NEAR(cena.ambiente(), c.intensidade, 1e-5f) << c.hora << ":59 + " << 1 + c.depois;
        EXPECT_NEAR(cena.reflexo(), c.intensidade, 1e-5f);
    }
}

// Set-up chooses the light from the hour alone, so 18:00 starts at 0.1, whereas a clock that runs
// into 18:00 still holds 1. From 18:01 on both follow the same dusk curve.
TEST(Relogio, SetUpAtEighteenGivesTheNightValueAndTheNextMinuteTheDuskCurve) {
    CenaViagem cena;
    cena.configuracoes();
    cena.configurar(cena.criarJogador(), 18, 0);
    EXPECT_FLOAT_EQ(cena.ambiente(), 0.1f);
    cena.minutos(1);
    EXPECT_NEAR(cena.ambiente(), 59 / 60.0f * 0.9f + 0.1f, 1e-5f);
}

TEST(Relogio, MidnightRollsOverToZeroAndTheTextIsRebuiltAtOnce) {
    CenaViagem cena;
    cena.configuracoes();
    auto* jogador = cena.criarJogador();
    cena.configurar(jogador, 23, 59);
    // Discards the text written by the set-up, leaving just what the midnight tick produces.
    jogador->relogios.clear();
    cena.minutos(1);
    EXPECT_EQ(cena.terreno->Hora, 0);
    EXPECT_EQ(cena.terreno->Minuto, 0);
    // One tick carries in stages: minute 60 becomes an hour, then hour 24 becomes 0. The text is
    // rebuilt at each stage, and the last one is what the vessel keeps.
    EXPECT_EQ(jogador->relogios, (std::vector<std::string>{"23Hrs:60Min", "24Hrs:0Min", "0Hrs:0Min"}));
}

// Litres per minute are the absolute power over 600, cut down to whole hundredths: 599 / 600 =
// 0.998 gives 0.99, and 5 / 600 = 0.008 gives nothing. Negative power burns as much as positive.
TEST(Relogio, EachMinuteTakesFuelByPowerInStepsOfAHundredth) {
    struct Caso {
        float potencia;
        float litros;
    } casos[] = {{600, 1}, {-300, 0.5f}, {5, 0}, {6, 0.01f}, {599, 0.99f}, {-180, 0.3f}, {0, 0}, {1200, 2}};
    for (const Caso& c : casos) {
        CenaViagem cena;
        cena.configuracoes();
        auto* jogador = cena.criarJogador();
        jogador->Potencia = c.potencia;
        cena.configurar(jogador, 10);
        // 7.9 s stays short of the minute and the next 0.2 s crosses it, which pins the
        // consumption to the tick itself.
        cena.relogio(7.9f);
        EXPECT_FLOAT_EQ(jogador->CbConsumido, 0) << "no fuel between minutes";
        cena.relogio(0.2f);
        EXPECT_NEAR(jogador->CbConsumido, c.litros, 1e-6f) << "Potencia " << c.potencia;
        EXPECT_NEAR(jogador->Combustivel, 100 - c.litros, 1e-5f);
    }
}

TEST(Terreno, MaterialPoolsDrawFromTheirOwnListsAndAnEmptyPoolGivesNothing) {
    CenaViagem cena;
    // Reduces a material name to the word before its first space, which tells the pools apart. A
    // null material gives an empty string, so it fails the comparison instead of crashing.
    auto prefixo = [](const engine::MaterialPtr& m) { return m ? m->name.substr(0, m->name.find(' ')) : ""; };
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(prefixo(cena.terreno->Passageiro(1)), "Blusa");
        EXPECT_EQ(prefixo(cena.terreno->Passageiro(0)), "Pele");
        EXPECT_EQ(prefixo(cena.terreno->Passageiro(2)), "Pele");
        EXPECT_EQ(prefixo(cena.terreno->Animais()), "Couro");
        EXPECT_EQ(prefixo(cena.terreno->Conteiner()), "Conteiner");
    }
    std::set<std::string> vistos;
    // Draws are random. With three equally likely entries, the chance that 60 draws miss one is
    // about 1 in 10 billion, so the check is stable in practice.
    for (int i = 0; i < 60; ++i) vistos.insert(cena.terreno->Passageiro(1)->name);
    EXPECT_EQ(vistos.size(), 3u) << "every entry can come up";
    cena.terreno->PelesAnimais.clear();
    EXPECT_EQ(cena.terreno->Animais(), nullptr);
}

// Night here runs from 19 through 5. Hour 18 still counts as day for the decoration, although the
// sun object is already off by then.
TEST(Natal, LitAndTurningOnlyAtNight) {
    struct Caso {
        int hora;
        bool noite;
    } casos[] = {{0, true}, {5, true}, {6, false}, {12, false}, {18, false}, {19, true}, {23, true}};
    for (const Caso& c : casos) {
        CenaViagem cena;
        engine::SceneObject* o = cena.world().createObject("Natal");
        auto* natal = o->addComponent<Natal>();
        natal->terreno = cena.terreno;
        natal->Bolas = cena.world().createObject("Bolas", o);
        natal->a = cena.world().createObject("a", o);
        natal->b = cena.world().createObject("b", o);
        natal->c = cena.world().createObject("c", o);
        natal->d = cena.world().createObject("d", o);
        // Puts one light in the opposite state first, so the component has to switch it in both
        // directions to pass.
        natal->a->setActive(!c.noite);
        cena.terreno->Hora = c.hora;
        cena.world().step(0.1f);
        for (auto* luz : {&natal->a, &natal->b, &natal->c, &natal->d})
            EXPECT_EQ((*luz)->activeSelf(), c.noite) << "hora " << c.hora;
        // 15 degrees per second over a 0.1 s step is 1.5 degrees; by day the object must not turn
        // at all.
        const float giro = c.noite ? 15 * 0.1f : 0;
        EXPECT_NEAR(o->localEulerAngles().y, giro, 1e-3f) << "hora " << c.hora;
        // Bolas turns -2 x velocity on its own axis: -1.5 degrees relative to its parent.
        const float bolas = natal->Bolas->localEulerAngles().y;
        // The local angle expected at night is -2 * 1.5 = -3 degrees, which may be read back as
        // 357, so values above 180 are folded to negative. Added to the parent's 1.5, the net turn
        // is -1.5.
        EXPECT_NEAR(bolas > 180 ? bolas - 360 : bolas, -2 * giro, 1e-3f) << "hora " << c.hora;
    }
}

TEST(Relogio, TheMinutesFuelIsTakenAfterTheVesselMovedInThatFrame) {
    CenaViagem cena;
    cena.configuracoes();
    // The vessel comes after the manager in the hierarchy: the phases, not the order, decide.
    auto* jogador = cena.criarJogador();
    jogador->PotenciaNoQuadro = 600;
    cena.configurar(jogador, 10);
    // 1205 steps of 0.02 s are 24.1 s. As a minute needs more than 8 s, each can take 401 steps,
    // 1203 for three; the spare steps cover that without reaching a fourth.
    for (int i = 0; i < 3 * 8 * 50 + 5; ++i) cena.world().step(0.02f);
    EXPECT_EQ(jogador->minutos, 3);
    EXPECT_EQ(jogador->minutosDoMesmoQuadro, 3);
    // 600 burns one litre a minute, so three minutes must take exactly 3. Reading the power before
    // the vessel had set it would lower the total.
    EXPECT_NEAR(jogador->CbConsumido, 3, 1e-5f) << "full power from the first frame on";
}
