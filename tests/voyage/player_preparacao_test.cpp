// The vessel's set-up: live copy, sound, collision, shift astern, seats, barge, continued voyage.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"
#include "viagem_de_teste.h"

namespace {

using teste::CenaViagem;
using teste::Viagem;

TEST(PreparaçãoPlayer, BuildsTheLiveVesselWithSoundCollisionTriggerWeightAndGreeting) {
    teste::LogCapturado log;
    CenaViagem cena;
    cena.Iniciar();
    Player& j = *cena.jogador;

    ASSERT_TRUE(j.DadosVessel);
    ConfBarco& b = *j.DadosVessel;
    // The voyage runs on a copy. Tests that need a special vessel change cena.barco before Iniciar
    // and read the result from DadosVessel.
    EXPECT_NE(&b, cena.barco);
    EXPECT_EQ(b.object().parent(), cena.jogadorObj);
    EXPECT_FALSE(b.PortaSist->activeSelf());
    ASSERT_TRUE(j.Comandante);
    EXPECT_FALSE(j.Comandante->activeSelf());
    // The lever is found by its place among the panel's children, so reordering that layout would
    // hand the player another object.
    EXPECT_EQ(j.Manete.get(), b.Painel->child(3)->child(1));
    EXPECT_TRUE(b.Cameras->child(0)->activeSelf());

    EXPECT_EQ(j.RoncoMotor->clip, cena.motor->Ronco);
    EXPECT_FLOAT_EQ(j.RoncoMotor->pitch, 0.4f);
    EXPECT_TRUE(j.RoncoMotor->loop);
    EXPECT_TRUE(j.RoncoMotor->isPlaying());
    // No settings were stored, so both sounds take the default volume.
    EXPECT_FLOAT_EQ(j.RoncoMotor->volume, Configuracoes{}.Volume);
    EXPECT_FLOAT_EQ(j.Buzina->volume, Configuracoes{}.Volume);
    EXPECT_TRUE(j.MotorLigado());

    auto* caixa = cena.jogadorObj->getComponent<engine::BoxVolume>();
    auto* caixaCasco = b.object().getComponent<engine::BoxVolume>();
    EXPECT_EQ(caixa->size(), caixaCasco->size());
    // The hull hangs at -AguaRefer under the player object, so the copied box has to be shifted by
    // the same amount to lie over it.
    EXPECT_FLOAT_EQ(caixa->center().z, caixaCasco->center().z - b.AguaRefer);
    // The hull's own box is switched off so that the player's box alone stands for the vessel in
    // collisions.
    EXPECT_FALSE(caixaCasco->enabled());

    auto caixasDestino = cena.destino->getComponents<engine::BoxVolume>();
    ASSERT_EQ(caixasDestino.size(), 2u);
    EXPECT_TRUE(caixasDestino[1]->isTrigger());
    // The destination keeps its solid box and gains a trigger 1% longer, 20.2 against 20, so the
    // trigger reaches slightly past the solid ends.
    EXPECT_FLOAT_EQ(caixasDestino[1]->size().z, 20 * 1.01f);

    // The gross weight takes the load with argument 2, while the draught below takes it with the
    // default argument; the two figures are not interchangeable.
    const int pesoEsperado = 100 + 400 + b.PesoAtual(2);
    EXPECT_FLOAT_EQ(j.PesoBruto, static_cast<float>(pesoEsperado));
    // The hull sinks by the loaded share of the maximum weight times Empuxo. Both weights are
    // converted first because an integer division would give 0 for anything below full.
    const float calado = -b.Empuxo * static_cast<float>(b.PesoAtual()) / static_cast<float>(b.PesoMaxCache());
    EXPECT_NEAR(b.object().localPosition().y, calado, 1e-5f);
    EXPECT_FLOAT_EQ(b.object().localPosition().z, -b.AguaRefer);

    teste::PainelFalso& p = cena.painel();
    EXPECT_EQ(p.configurada, 1);
    // Exactly one message is expected, so set-up steps must not post anything of their own on a
    // normal start.
    ASSERT_EQ(p.mensagens.size(), 1u);
    EXPECT_EQ(p.mensagens[0],
              "BOA VIAGEM!\n\nViagem para o interior. Prossiga deixando cargas e passageiros pelo caminho! A âncora no "
              "mapa mostra o porto final!");
}

TEST(PreparaçãoPlayer, OpeningMessageFollowsTheDirectionOrTheEarnings) {
    {
        teste::LogCapturado log;
        Viagem v;
        v.sentido = 1;
        CenaViagem cena(v);
        cena.Iniciar();
        EXPECT_EQ(cena.painel().ultima(),
                  "BOA VIAGEM!\n\nViagem retornando do interior. Vá embarcando cargas e passageiros pelo caminho! A "
                  "âncora no mapa mostra o porto final!");
    }
    {
        teste::LogCapturado log;
        CenaViagem cena;
        // Set before the start because the message is chosen there; earnings above zero replace
        // the greeting, whatever the direction.
        cena.jogador->ValorGanho = 250;
        cena.Iniciar();
        EXPECT_EQ(cena.painel().ultima(), "Rendimento contabilizado:\nR$ 250");
    }
}

// rumo is in degrees, and dx and dz are the expected move of the player object away from the place
// the voyage asked for.
struct CasoRecuo {
    const char* nome;
    float rumo;
    bool rampa, rampaAtiva;
    float dx, dz;
};

// Astern means against the heading: at 90° the bow points along +x, so the 9 come off x. At 180°
// the bow points along -z, and the 13 with the ramp are added to z.
TEST(PreparaçãoPlayer, StartIsShiftedAsternByTheHullAndAnActiveRamp) {
    // Hull box 12 long, AguaRefer 3: 9 astern; a ramp 4 long adds 4.
    const CasoRecuo casos[] = {
        {"no ramp, heading north", 0, false, false, 0, -9},
        {"no ramp, heading east", 90, false, false, -9, 0},
        {"active ramp", 0, true, true, 0, -13},
        {"ramp put away", 0, true, false, 0, -9},
        {"active ramp heading south", 180, true, true, 0, 13},
    };
    for (const auto& c : casos) {
        teste::LogCapturado log;
        Viagem v;
        v.posicao = {100, 0, 200};
        v.rumo = c.rumo;
        CenaViagem cena(v);
        if (c.rampa) {
            // The ramp is prepared on the catalog vessel before the start, since the live copy is
            // made from it.
            engine::SceneObject* rampa = cena.barco->Acessorio->child(1);
            // The tag marks the object as a ramp and its box length of 4 gives the extra shift;
            // while the object is inactive neither counts.
            rampa->setTag("Rampa");
            rampa->addComponent<engine::BoxVolume>()->setSize({3, 1, 4});
            rampa->setActive(c.rampaAtiva);
        }
        cena.Iniciar();
        const engine::Vec3 p = cena.jogadorObj->position();
        EXPECT_NEAR(p.x, 100 + c.dx, 1e-3f) << c.nome;
        EXPECT_NEAR(p.z, 200 + c.dz, 1e-3f) << c.nome;
        // The first safe point is the shifted place. Taken before the shift, it would send a
        // grounded vessel back to where its bow overlaps the berth.
        EXPECT_EQ(cena.jogador->PosiçãoSegura(), p) << c.nome;
    }
}

struct CasoAssentos {
    const char* nome;
    const char* tag;
    int passageiros;
    int figuras;             // figures seated
    int assentosVisiveis;    // of the 4 passenger seats
};

// Figures stop at the number of seats, so 9 passengers fill 4. Empty chairs and hammocks are
// hidden while armchairs stay, which is why two rows with nobody aboard expect 0 and one expects
// 4.
TEST(PreparaçãoPlayer, PassengersTakeSeatsInOrderAndEmptyChairsAndHammocksArePutAway) {
    const CasoAssentos casos[] = {
        {"nobody on chairs", "Cadeira", 0, 0, 0},
        {"nobody on hammocks", "Rede", 0, 0, 0},
        {"nobody in armchairs: they stay", "Poltrona", 0, 0, 4},
        {"two on hammocks", "Rede", 2, 2, 2},
        {"more passengers than seats", "Cadeira", 9, 4, 4},
    };
    for (const auto& c : casos) {
        teste::LogCapturado log;
        Viagem v;
        v.forma.tagAssento = c.tag;
        v.forma.carga = {{11, 4}, {12, 10}};
        CenaViagem cena(v);
        // Set straight on the group, past its capacity of 4 in the last row, to show that seating
        // is limited by the seats found and not by the number aboard.
        cena.barco->Embarcados[0]->Quantidade = c.passageiros;
        cena.Iniciar();
        ConfBarco& b = *cena.jogador->DadosVessel;
        EXPECT_EQ(static_cast<int>(b.Embarcados[0]->object().childCount()), c.figuras) << c.nome;
        int visiveis = 0;
        // Counting begins at 1 because child 0 is not a passenger seat; it stays visible in each
        // row, as checked below.
        for (std::size_t i = 1; i < b.Cadeira->childCount(); ++i) visiveis += b.Cadeira->child(i)->activeSelf();
        EXPECT_EQ(visiveis, c.assentosVisiveis) << c.nome;
        EXPECT_TRUE(b.Cadeira->child(0)->activeSelf()) << c.nome;
    }
}

TEST(PreparaçãoPlayer, AContinuedVoyageGetsBackTheSavedLoadCappedAndStartsEarningFromZero) {
    teste::LogCapturado log;
    Viagem v;
    v.emViagem = true;
    // The second number of each pair is the group's capacity, which caps what the saved voyage can
    // put back: 50 saved goods become 10.
    v.forma.carga = {{11, 4}, {12, 10}, {13, 6}};
    CenaViagem cena(v);
    Partida salvo;
    salvo.EmViagem = true;
    salvo.JogPassageiros = 3;
    salvo.JogMercadorias = 50;
    salvo.JogPescados = 0;
    // The saved earnings differ from zero so that the later check can tell a fresh count from a
    // restored one.
    salvo.ValorGanho = 900;
    ASSERT_TRUE(Sistema::SalvarViagem(salvo));
    // A saved 0 has to overwrite this 6; treating zero as nothing saved would leave fish aboard
    // that the voyage did not carry.
    cena.barco->Embarcados[2]->Quantidade = 6;  // what the catalog vessel happens to hold
    cena.Iniciar();
    ConfBarco& b = *cena.jogador->DadosVessel;
    EXPECT_EQ(b.Embarcados[0]->Quantidade, 3);
    EXPECT_EQ(b.Embarcados[1]->Quantidade, 10);
    EXPECT_EQ(b.Embarcados[2]->Quantidade, 0);
    EXPECT_EQ(cena.jogador->ValorGanho, 0);
    // Three figures for three restored passengers mean the load is put back before the seats are
    // filled. The weight below depends on the same order.
    EXPECT_EQ(b.Embarcados[0]->object().childCount(), 3u);
    EXPECT_EQ(cena.jogador->PesoBruto, static_cast<float>(100 + 400 + b.PesoAtual(2)));
}

TEST(PreparaçãoPlayer, ANewVoyageLeavesTheLoadThePreparationGaveAndCargoKeysAreOnlyReadOnRequest) {
    teste::LogCapturado log;
    CenaViagem cena;
    // The stored 4 differs from the prepared 10, so a start that read the keys would show at once.
    cena.w.preferences().setInt(Chave::Mercadorias, 4);
    cena.barco->Embarcados[1]->Quantidade = 10;
    cena.Iniciar();
    ConfBarco& b = *cena.jogador->DadosVessel;
    EXPECT_EQ(b.Embarcados[1]->Quantidade, 10);
    cena.jogador->CarregarDadosJogador();
    // The request overwrites each group it reads, so a missing key empties the group instead of
    // leaving it alone.
    EXPECT_EQ(b.Embarcados[0]->Quantidade, 0) << "no key: 0";
    EXPECT_EQ(b.Embarcados[1]->Quantidade, 4);
    cena.w.preferences().setInt(Chave::Mercadorias, 40);
    cena.jogador->CarregarDadosJogador();
    EXPECT_EQ(b.Embarcados[1]->Quantidade, 10) << "capped by capacity";
}

TEST(PreparaçãoPlayer, ATugSavedWithItsBargeContinuesWithTheBargeCoupledAndFull) {
    teste::LogCapturado log;
    Viagem v;
    v.forma.classe = "RBC";
    v.emViagem = true;
    v.posicao = {10, 0, 10};
    CenaViagem cena(v);
    // Created before the start because the saved IndexBalsa is looked up in the scene's list of
    // barges at that moment.
    Reboque* balsa = cena.CriarBalsa();
    Partida salvo;
    salvo.EmViagem = true;
    salvo.Acoplado = true;
    salvo.IndexBalsa = 0;
    salvo.BalPosX = 40;
    salvo.BalPosZ = 60;
    salvo.BalRotY = 90;
    ASSERT_TRUE(Sistema::SalvarViagem(salvo));
    cena.Iniciar();
    Player& j = *cena.jogador;
    ASSERT_EQ(j.Balsa.get(), balsa);
    EXPECT_EQ(balsa->object().parent(), cena.jogadorObj);
    // Coupled, the barge hangs at minus its own AguaRefer under the player, so the saved position
    // and heading no longer show in its local place.
    EXPECT_EQ(balsa->object().localPosition(), engine::Vec3(0, 0, -6));
    // The last child is the coupling trigger; it is put away because the barge is already taken.
    EXPECT_FALSE(balsa->object().child(balsa->object().childCount() - 1)->activeSelf());
    // The saved voyage holds no quantity for the barge, so it comes back full at its capacity of
    // 8.
    EXPECT_EQ(balsa->Embarcados[0]->Quantidade, 8);
    EXPECT_EQ(cena.painel().gruposMostrados, 1u);
    // The barge's own weight and load join the tug's, which lowers the target speed for the same
    // power.
    const int peso = 100 + 400 + j.DadosVessel->PesoAtual(2) + balsa->PesoAtual(2);
    EXPECT_FLOAT_EQ(j.PesoBruto, static_cast<float>(peso));
    // The tug sits astern of the barge: hull box length + the barge's AguaRefer.
    EXPECT_FLOAT_EQ(j.DadosVessel->object().localPosition().z, -(12 + 6));
}

TEST(PreparaçãoPlayer, ASavedBargeMissingFromTheSceneLeavesTheTugAloneWithALogLine) {
    teste::LogCapturado log;
    Viagem v;
    v.forma.classe = "RBC";
    v.emViagem = true;
    CenaViagem cena(v);
    Partida salvo;
    salvo.EmViagem = true;
    salvo.Acoplado = true;
    // No barge was created, so index 3 points past the list. The voyage must still start, with an
    // empty Balsa and a line in the log.
    salvo.IndexBalsa = 3;
    ASSERT_TRUE(Sistema::SalvarViagem(salvo));
    cena.Iniciar();
    EXPECT_FALSE(cena.jogador->Balsa);
    EXPECT_FALSE(log.linhas.empty());
}

// indice is the place in the scene's barge list, with -1 for none left; linhasLog is the exact
// number of lines the start may write.
struct CasoBalsaParada {
    const char* nome;
    const char* classe;
    int sentido;
    int indice;       ///< stored under "Balsa_Acoplada"
    bool recolocada;
    std::size_t linhasLog;
};

TEST(PreparaçãoPlayer, OnTheReturnLegATugFindsItsBargeWhereItLeftIt) {
    // Three conditions must hold together: a tug, the return leg and an index that exists. The
    // value -1 is a normal state and stays silent, while 7 points at nothing in a list of two and
    // is logged.
    const CasoBalsaParada casos[] = {
        {"tug on the return leg", "RBC", 1, 1, true, 0},
        {"tug outbound", "RBC", -1, 1, false, 0},
        {"riverboat on the return leg", "BAR", 1, 1, false, 0},
        {"tug on the return leg, no barge left outbound", "RBC", 1, -1, false, 0},
        {"tug on the return leg, index not in the scene", "RBC", 1, 7, false, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::LogCapturado log;
        Viagem v;
        v.forma.classe = c.classe;
        v.sentido = c.sentido;
        CenaViagem cena(v);
        Reboque* outra = cena.CriarBalsa({-5, 0, -5});
        // Created second, so it has index 1, the one the rows refer to.
        Reboque* balsa = cena.CriarBalsa({5, 0, 5});
        engine::Preferences& prefs = cena.w.preferences();
        prefs.setInt(Chave::Balsa_Acoplada, c.indice);
        prefs.setFloat(Chave::BalsaDesacopladaX, 70);
        // The key ending in Y holds the heading in degrees, not a height: 45 comes back as the
        // barge's angle while its position keeps y at 0.
        prefs.setFloat(Chave::BalsaDesacopladaY, 45);
        prefs.setFloat(Chave::BalsaDesacopladaZ, 80);
        cena.Iniciar();
        const engine::SceneObject& o = balsa->object();
        const engine::SceneObject* gatilho = o.child(o.childCount() - 1);
        if (c.recolocada) {
            EXPECT_EQ(o.position(), engine::Vec3(70, 0, 80));
            EXPECT_NEAR(o.eulerAngles().y, 45, 1e-3f);
            // The trigger is switched on along with the move, since without it the tug could not
            // couple the barge again.
            EXPECT_TRUE(gatilho->activeSelf());
        } else {
            EXPECT_EQ(o.position(), engine::Vec3(5, 0, 5));
            EXPECT_FALSE(gatilho->activeSelf());
        }
        EXPECT_EQ(outra->object().position(), engine::Vec3(-5, 0, -5)) << "only the barge left is moved";
        EXPECT_FALSE(cena.jogador->Balsa);
        EXPECT_EQ(log.linhas.size(), c.linhasLog);
        // A fresh outbound leg marks that no barge was left yet; a return leg keeps the key.
        EXPECT_EQ(prefs.getInt(Chave::Balsa_Acoplada), c.sentido == -1 ? -1 : c.indice);
    }
}

TEST(PreparaçãoPlayer, ResetClearsTheStoredVoyageKeys) {
    teste::LogCapturado log;
    CenaViagem cena;
    engine::Preferences& prefs = cena.w.preferences();
    prefs.setInt(Chave::EmViagem, 1);
    prefs.setInt(Chave::Sentido, 1);
    prefs.setInt(Chave::Acoplado, 1);
    // Each key first gets a value other than its reset value, so a reset that skipped one would be
    // seen.
    for (const char* k : Chave::CargaPorCamada) prefs.setInt(k, 7);
    Player::ResetarViagem();
    EXPECT_EQ(prefs.getInt(Chave::EmViagem), 0);
    // The direction goes back to -1, which is outbound; 0 would be neither leg.
    EXPECT_EQ(prefs.getInt(Chave::Sentido), -1);
    EXPECT_EQ(prefs.getInt(Chave::Acoplado), 0);
    for (const char* k : Chave::CargaPorCamada) EXPECT_EQ(prefs.getInt(k), 0) << k;
}

}  // namespace
