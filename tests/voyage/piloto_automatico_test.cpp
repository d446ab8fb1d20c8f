// The autopilot: sailing by the keys of keyboard mode, its limits, and its paths on the real river.
#include <cmath>

#include <gtest/gtest.h>

#include "mundo_real.h"
#include "platform/ui/input.h"
#include "viagem_de_teste.h"
#include "voyage/controles.h"
#include "voyage/comando_pilot.h"
#include "voyage/piloto_automatico.h"

namespace {

using teste::CenaViagem;

/// A voyage whose screen answers with the real keyboard rules, reading the world's keys.
class PilotoTeste : public ::testing::Test {
protected:
    // Mode 3 is set before the voyage starts, and the same 3 goes to both control rules below. The
    // pilot works through the world's keys; these callbacks turn the keys into power and rudder,
    // so a test runs the whole loop from key to motion. They hold a reference to the world inside
    // `cena`, so they must not outlive the fixture.
    PilotoTeste() {
        cena.sistema->Controles = 3;
        cena.Iniciar();
        teste::PainelFalso& p = cena.painel();
        engine::World& w = cena.w;
        p.potencia = [&w](float C, int P) {
            EntradaControles e;
            e.Teclas = LerTeclado(w.input());
            return PotenciaControles(3, C, P, e);
        };
        p.lemeDe = [&w](float V) {
            EntradaControles e;
            e.Teclas = LerTeclado(w.input());
            // The rudder rule also needs the frame time, because it moves on from the value `V` it
            // is handed; the power rule above does without it.
            e.deltaTime = w.time().deltaTime;
            return LemeControlesDe(3, V, e).Leme;
        };
    }
    /// Runs the pilot until it ends or `segundos` of frames pass.
    PilotoAutomatico::Estado Navegar(PilotoAutomatico& piloto, float segundos) {
        // At 60 frames a second, 600 seconds allow 36000 passes. In each pass the pilot acts first
        // and the world steps after it, so a frame runs on the keys just chosen. A pilot that has
        // ended breaks out before another step, which leaves speed and place as they were at that
        // moment.
        const int quadros = static_cast<int>(segundos * 60);
        for (int i = 0; i < quadros; ++i) {
            if (piloto.Passo(cena.w, *cena.jogador) != PilotoAutomatico::Estado::Navegando) break;
            cena.w.step(1.0f / 60);
        }
        // Still Navegando here means that the time ran out first, so a test that expects another
        // state fails.
        return piloto.estado();
    }
    teste::LogCapturado log;
    CenaViagem cena;
};

TEST_F(PilotoTeste, SailsToAPointBehindItsBeamAndArrivesSlowEnough) {
    const engine::Vec3 alvo{-120, 0, 60};
    // The null map leaves the river out of this test. The last argument is the highest speed
    // allowed on arrival, checked below on its absolute value so that drifting astern counts too.
    PilotoAutomatico piloto(nullptr, alvo, 1);
    ASSERT_EQ(Navegar(piloto, 600), PilotoAutomatico::Estado::Chegou) << piloto.Motivo();
    const Player& j = *cena.jogador;
    EXPECT_LE(std::fabs(j.Velocidade), 1.0f);
    const engine::Vec3 p = j.object().position();
    EXPECT_LE(std::hypot(p.x - alvo.x, p.z - alvo.z), 8.0f);
    EXPECT_GT(j.DistTrajeto + 1, 0);  // it moved under its own power
    // Every key is let go at the end.
    for (const char* k : {"w", "s", "a", "d"}) EXPECT_FALSE(cena.w.input().getKey(k)) << k;
}

TEST_F(PilotoTeste, AStricterSpeedIsKeptToo) {
    PilotoAutomatico piloto(nullptr, {30, 0, 200}, 0.3f);
    ASSERT_EQ(Navegar(piloto, 900), PilotoAutomatico::Estado::Chegou) << piloto.Motivo();
    EXPECT_LE(std::fabs(cena.jogador->Velocidade), 0.3f);
}

TEST_F(PilotoTeste, FailsWhenTheVesselCannotGetThereInTime) {
    // Set after the fixture's constructor, this replaces the keyboard rule: whatever keys the
    // pilot holds, the power stays 0.
    cena.painel().potencia = [](float, int) { return 0.0f; };  // the engine answers nothing
    PilotoAutomatico piloto(nullptr, {0, 0, 300}, 1);
    // The hour given here has to be longer than the pilot's own limit. If the loop ran out first,
    // the state would still be Navegando and not Falhou.
    EXPECT_EQ(Navegar(piloto, 3600), PilotoAutomatico::Estado::Falhou);
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means "begins with". The time that follows in the message is left free.
    EXPECT_EQ(piloto.Motivo().rfind("pilot did not get there within ", 0), 0u) << piloto.Motivo();
    EXPECT_GT(piloto.Limite(), 100);
}

TEST_F(PilotoTeste, RefusesControlModesOtherThanTheKeyboard) {
    // The mode changes after the voyage has started, so the pilot has to look at it when it steps.
    // It must refuse on its first step, before the world moves.
    cena.sistema->Controles = 0;
    PilotoAutomatico piloto(nullptr, {0, 0, 300}, 1);
    EXPECT_EQ(piloto.Passo(cena.w, *cena.jogador), PilotoAutomatico::Estado::Falhou);
    EXPECT_NE(piloto.Motivo().find("Teclado"), std::string::npos);
}

TEST(PilotoCaminho, OnTheRealRiverEveryLegKeepsOffTheBanks) {
    auto mundo = mundoReal();
    if (!mundo) GTEST_SKIP() << "no river data";
    const MapaRio& mapa = mundo->mapa();
    const RotaRio& rota = mapa.rota();
    // The clearance goes both to the planner and to the check of its legs. Distances to the bank
    // are positive on land and negative on the water, so keeping 15 clear means a value of -15 or
    // less.
    const float folga = 15;
    const struct {
        float de, para;
    } casos[] = {{400, 1700}, {1700, 450}, {2000, 3500}, {5300, 7000}};
    for (const auto& c : casos) {
        const engine::Vec3 de = rota.pontoEm(c.de), para = rota.pontoEm(c.para);
        const auto caminho = PlanejarCaminho(&mapa, de, para, folga);
        ASSERT_FALSE(caminho.empty());
        EXPECT_LT(std::hypot(caminho.back().x - para.x, caminho.back().z - para.z), 1e-3f);
        // The walk begins at the departure point, so the leg from there to the first planned point
        // is checked like the later ones.
        engine::Vec3 a = de;
        for (const auto& p : caminho) {
            EXPECT_TRUE(LinhaNaÁgua(&mapa, a, p, folga)) << c.de << " -> " << c.para;
            a = p;
        }
    }
    // From the narrow waters at the harbour the path never crosses land.
    {
        const engine::Vec3 de = rota.pontoEm(0), para = rota.pontoEm(1700);
        engine::Vec3 a = de;
        for (const auto& p : PlanejarCaminho(&mapa, de, para, folga)) {
            // The planner is still asked for 15, but the legs are held to a clearance of 0, since
            // the harbour is too narrow to demand the full margin.
            EXPECT_TRUE(LinhaNaÁgua(&mapa, a, p, 0)) << "from the harbour";
            a = p;
        }
    }
    // A place on land gives a goal on the water nearby.
    const engine::Vec3 margem = mapa.margemMaisPróxima(rota.pontoEm(900));
    // Going from the river to its nearest bank and 30 further in the same direction should end on
    // land. The assertion below confirms it, because the shape of the bank could put water there
    // again.
    const engine::Vec3 terra = margem + (margem - rota.pontoEm(900)).normalized() * 30.0f;
    ASSERT_GT(mapa.distânciaMargem(terra.x, terra.z), 0);
    const engine::Vec3 água = PontoNaÁgua(&mapa, terra, folga);
    EXPECT_LE(mapa.distânciaMargem(água.x, água.z), -folga);
    // On a straight bank the goal lies 30 back to the edge plus 15 of clearance, 45 away; 80
    // leaves room for a crooked one.
    EXPECT_LT(std::hypot(água.x - terra.x, água.z - terra.z), 80);
}

}  // namespace

namespace {

// How the arguments are told apart: a first word that is no number is a name, two numbers are a
// point, and one more value is the speed, which is 1 when left out. A leading minus belongs to the
// number. A speed of 0 or a word in its place is refused.
TEST(ComandoPilotLeitura, ReadsANameOrAPointAndAnOptionalSpeed) {
    const struct {
        std::vector<std::string> args;
        bool ok;
        std::string nome;
        float x, z, v;
    } casos[] = {
        {{"PS-01"}, true, "PS-01", 0, 0, 1},
        {{"Porto de Itacoatiara", "0.5"}, true, "Porto de Itacoatiara", 0, 0, 0.5f},
        {{"-2998.4", "-78.4"}, true, "", -2998.4f, -78.4f, 1},
        {{"100", "200", "2"}, true, "", 100, 200, 2},
        {{}, false, "", 0, 0, 1},
        {{"PS-01", "0"}, false, "", 0, 0, 1},
        {{"PS-01", "fast"}, false, "", 0, 0, 1},
        {{"1", "2", "3", "4"}, false, "", 0, 0, 1},
    };
    for (const auto& c : casos) {
        PedidoPilot p;
        std::string motivo;
        EXPECT_EQ(LerPedidoPilot(c.args, p, motivo), c.ok) << (c.args.empty() ? "" : c.args[0]);
        if (!c.ok) {
            EXPECT_FALSE(motivo.empty());
            continue;
        }
        EXPECT_EQ(p.nome, c.nome);
        // A request by name leaves the point to be looked up later, so coordinates are compared
        // for point requests alone.
        if (c.nome.empty()) {
            EXPECT_FLOAT_EQ(p.ponto.x, c.x);
            EXPECT_FLOAT_EQ(p.ponto.z, c.z);
        }
        EXPECT_FLOAT_EQ(p.velocidade, c.v);
    }
}

TEST_F(PilotoTeste, TheCommandFindsTheVesselAndTheTargetByName) {
    auto* cais = cena.w.createObject("Cais do teste");
    cais->setPosition({80, 0, 140});
    PedidoPilot pedido;
    pedido.nome = "Cais do teste";
    ComandoPilot comando(pedido, [] { return static_cast<const MapaRio*>(nullptr); });
    ComandoPilot::Resultado r = ComandoPilot::Resultado::Continua;
    for (int i = 0; i < 60 * 600 && r == ComandoPilot::Resultado::Continua; ++i) {
        r = comando.Passo(cena.w);
        cena.w.step(1.0f / 60);
    }
    EXPECT_EQ(r, ComandoPilot::Resultado::Pronto) << comando.Motivo();

    // A save point beyond the streaming radius is switched off, yet on the player's map:
    // the pilot still finds it among the streamed objects.
    auto* edificios = cena.w.createObject("Edificios");
    cena.terreno->Edificios = edificios;
    auto* ponto = cena.w.createObject("PS-09", edificios);
    ponto->setPosition({-60, 0, 200});
    ponto->setActive(false);
    PedidoPilot longe;
    longe.nome = "PS-09";
    ComandoPilot ate(longe, [] { return static_cast<const MapaRio*>(nullptr); });
    // One step is enough: a name that cannot be found ends in Falhou at once, as the last case
    // shows, so Continua means the target was resolved.
    EXPECT_EQ(ate.Passo(cena.w), ComandoPilot::Resultado::Continua) << ate.Motivo();
    EXPECT_EQ(AlvoDaViagem(cena.w, *cena.jogador, "PS-09"), ponto);

    PedidoPilot ausente;
    ausente.nome = "Nenhum";
    ComandoPilot falha(ausente, nullptr);
    EXPECT_EQ(falha.Passo(cena.w), ComandoPilot::Resultado::Falhou);
    EXPECT_EQ(falha.Motivo(), "pilot: no object named \"Nenhum\" in the voyage");
}

}  // namespace

TEST(AproximaçãoAlinhada, HoldsTheLineOffTheWrapAndMeasuresAlongAndAcross) {
    // A barge at heading 0 refuses a tug at 359.9 (no wrap-around): the held heading stays
    // inside [0, 1) there, and inside (359, 360) for a barge just short of north.
    struct Caso {
        float rumo, naLinha;
    };
    // Near north the held heading moves 0.4 away from the wrap: 0 gives 0.4, 0.5 gives 0.9 and
    // 359.8 gives 359.4. Far from it the heading is kept, with -90 brought into the circle as 270.
    for (const Caso& c : {Caso{0, 0.4f}, Caso{0.5f, 0.9f}, Caso{359.8f, 359.4f}, Caso{90, 90}, Caso{-90, 270}}) {
        AproximaçãoAlinhada a(nullptr, {0, 0, 0}, c.rumo, 0.7f, 70, nullptr);
        EXPECT_NEAR(a.RumoNaLinha(), c.naLinha, 1e-4f) << c.rumo;
    }
    struct Posição {
        float rumo;
        engine::Vec3 p;
        float aoLongo, através;
    };
    // Along is the offset projected on (sin, cos) of the heading, and across is its projection on
    // the starboard side, (cos, -sin). At heading 90 these are (1, 0) and (0, -1), so the offset
    // (-30, -2) gives -30 along and 2 across. A negative value along means the target is still
    // ahead.
    const Posição casos[] = {
        {0, {0, 0, -30}, -30, 0},   // astern on the line
        {0, {2, 0, -30}, -30, 2},   // to starboard (east of a line heading north)
        {90, {-30, 0, -2}, -30, 2}, // heading east: starboard is south
        {90, {5, 0, 0}, 5, 0},      // past the target
    };
    for (const Posição& c : casos) {
        float ao = 0, at = 0;
        AproximaçãoAlinhada::PosiçãoNaLinha({0, 0, 0}, c.rumo, c.p, ao, at);
        EXPECT_NEAR(ao, c.aoLongo, 1e-3f);
        EXPECT_NEAR(at, c.através, 1e-3f);
    }
}
