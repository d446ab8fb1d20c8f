// The vessel's motion step: power to speed, smoothing, turn, grounding, fuel, engine switch, tug limit.
#include <cmath>

#include <gtest/gtest.h>

#include "viagem_de_teste.h"

namespace {

using teste::CenaViagem;
using teste::Viagem;

float Constante(float v) { return v; }

// The base constructor builds the scene and starts it, so a test body finds the vessel already set
// up with its engine running. Anything that must differ at start-up has to come in through the
// Viagem argument; changing it in the test body is too late.
class Movimento : public ::testing::Test {
protected:
    explicit Movimento(Viagem v = {}) : cena(v) { cena.Iniciar(); }
    Player& j() { return *cena.jogador; }
    teste::PainelFalso& painel() { return cena.painel(); }
    void Potencia(float p) {
        // The stub ignores both arguments and keeps returning p until it is replaced, so later
        // frames go on asking for the same power even after the vessel has been stopped.
        painel().potencia = [p](float, int) { return Constante(p); };
    }
    void Frames(int n) {
        // A step is 0.02 s, so 50 frames make one second; the expected turns and distances below
        // rest on this.
        for (int i = 0; i < n; ++i) cena.w.step(0.02f);
    }
    // Declared before cena so that it exists while the scene is built and started, and is
    // destroyed after it.
    teste::LogCapturado log;
    CenaViagem cena;
};

TEST_F(Movimento, PowerGivesTargetSpeedAndTheActualSpeedClosesOnePercentOfTheGapAFrame) {
    const float peso = j().PesoBruto;
    ASSERT_GT(peso, 0);
    Potencia(150);
    Frames(1);
    // The weight divides the power, so the same lever setting gives a heavier vessel a lower
    // target.
    const float alvo = 150 * 55 / peso;
    EXPECT_FLOAT_EQ(j().Velocidade, alvo);
    EXPECT_FLOAT_EQ(j().VelocidadeAtual(), alvo / 100);
    Frames(99);
    // Closing 1% of the gap leaves 0.99 of it each frame; after 100 frames about 0.366 remains, so
    // the vessel runs at about 63% of its target.
    EXPECT_NEAR(j().VelocidadeAtual(), alvo * (1 - std::pow(0.99f, 100.0f)), alvo * 1e-4f);
    // The gauge follows the smoothed speed; the needle jumps to the target.
    EXPECT_FLOAT_EQ(painel().velocimetro.back(), j().VelocidadeAtual());
    const engine::SceneObject* agulha = j().DadosVessel->Painel->child(1)->child(1);
    // The needle rests at -90° and gains 9° per unit of speed, so a target of 10 would put it at
    // 0°.
    EXPECT_NEAR(engine::wrapDegrees180(agulha->localEulerAngles().y), alvo / 10 * 90 - 90, 1e-3f);
    // Derived values only on a power change: one each.
    EXPECT_EQ(painel().wattimetro.size(), 1u);
    EXPECT_FLOAT_EQ(painel().wattimetro.back(), 0.5f);
    // The pitch runs on the same 0.5 that the power gauge shows: 0.5 * 1.5 + 0.4 = 1.15. With no
    // power it falls back to the idle 0.4.
    EXPECT_FLOAT_EQ(j().RoncoMotor->pitch, 0.5f * 1.5f + 0.4f);
    EXPECT_NEAR(engine::wrapDegrees180(j().Manete->localEulerAngles().x), 0, 1e-3f);
    EXPECT_TRUE(j().DadosVessel->Fumaça->object().activeSelf());
    EXPECT_NEAR(j().DadosVessel->Fumaça->startColor.a, 150.0f / 20 / 255, 1e-6f);
}

TEST_F(Movimento, TheVesselAdvancesAlongItsHeadingByTheLastFramesSpeed) {
    Potencia(150);
    Frames(50);
    const engine::Vec3 antes = j().object().position();
    // The speed is read before the frame because the step moves the hull with the speed it already
    // has and smooths it afterwards.
    const float v = j().VelocidadeAtual();
    Frames(1);
    EXPECT_NEAR(j().object().position().z - antes.z, v * 0.02f, 1e-5f);
    EXPECT_NEAR(j().object().position().x, antes.x, 1e-5f);
}

TEST_F(Movimento, RudderTurnsBySixteenOverFourTimesTheLayoutLengthPerSecond) {
    ASSERT_FLOAT_EQ(j().DadosVessel->object().localPosition().z, -3);  // −AguaRefer
    painel().leme = 10;
    Frames(50);
    // One second at rudder 10 with a length of 3 gives 160 / 12, about 13.3°.
    EXPECT_NEAR(j().object().eulerAngles().y, 10 * 16 / 12.0f, 1e-2f);
    painel().leme = -10;
    Frames(100);
    // Two seconds the other way take off 26.7° from 13.3°, which leaves -13.3°; the wrap is needed
    // because Euler angles may come back as 346.7°.
    EXPECT_NEAR(engine::wrapDegrees180(j().object().eulerAngles().y), -10 * 16 / 12.0f, 2e-2f);
}

TEST_F(Movimento, AListedVesselTurnsAboutTheVerticalAndStaysOnTheWater) {
    // The outbound start leans the vessel 1°; turning and sailing must keep it level with
    // the water and its list about its own length.
    j().object().setEulerAngles({0, 0, -1});
    Potencia(300);
    painel().leme = 15;
    // Thirty seconds at 15 * 16 / 12 = 20° per second make 600°, which wraps to about 240°. A turn
    // about the leaned axis would build up pitch and height over that time, and a hull above the
    // water counts as aground.
    Frames(1500);
    const engine::Vec3 e = j().object().eulerAngles();
    EXPECT_GT(engine::wrapDegrees360(e.y), 60) << "it turned";
    EXPECT_NEAR(j().object().position().y, 0, 1e-3f);
    EXPECT_NEAR(engine::wrapDegrees180(e.x), 0, 1e-2f);
    EXPECT_NEAR(engine::wrapDegrees180(e.z), -1, 1e-2f);
}

TEST_F(Movimento, PausedTheVesselHoldsStill) {
    Potencia(150);
    Frames(10);
    // The count of power readings shows whether the step got as far as the controls, which an
    // unchanged speed alone would not prove.
    const int chamadas = painel().chamadasPotencia;
    const float v = j().VelocidadeAtual();
    const engine::Vec3 p = j().object().position();
    cena.w.setTimeScale(0);
    Frames(10);
    EXPECT_EQ(painel().chamadasPotencia, chamadas);
    EXPECT_FLOAT_EQ(j().VelocidadeAtual(), v);
    EXPECT_EQ(j().object().position(), p);
}

TEST_F(Movimento, LiftedOntoLandItIsPutBackAtTheLastSafePointStopped) {
    const engine::Vec3 seguro = j().PosiçãoSegura();
    Potencia(150);
    painel().leme = 5;
    Frames(60);
    engine::Vec3 p = j().object().position();
    // A height just above 0 is enough to count as aground.
    p.y = 0.01f;
    j().object().setPosition(p);
    Frames(1);
    EXPECT_EQ(j().object().position(), seguro);
    EXPECT_NEAR(engine::wrapDegrees180(j().object().eulerAngles().y), 0, 1e-4f);
    // The panel still asks for 150 here, so a zero shows that the frame ends with the put-back and
    // does not go on to read the lever.
    EXPECT_EQ(j().Potencia, 0);
    // The previous power is cleared too, so a lever left at 0 is no change afterwards. The gauges
    // therefore have to be zeroed by the put-back itself.
    EXPECT_EQ(j().PotenciaAnt, 0);
    EXPECT_EQ(j().Velocidade, 0);
    EXPECT_EQ(j().VelocidadeAtual(), 0);
    EXPECT_FLOAT_EQ(j().RoncoMotor->pitch, 0.4f);
    EXPECT_EQ(painel().ultima(), "Atenção!\nA sua embarcação encalhou, reposicionamos sua embarcação.");
    EXPECT_TRUE(j().MotorLigado());
    // Stopped, the gauges say so, and keep saying so while the power stays at 0.
    ASSERT_FALSE(painel().velocimetro.empty());
    EXPECT_EQ(painel().velocimetro.back(), 0);
    EXPECT_EQ(painel().wattimetro.back(), 0);
    Potencia(0);
    Frames(10);
    EXPECT_EQ(painel().velocimetro.back(), 0);
    EXPECT_EQ(painel().wattimetro.back(), 0);
}

// The minute can take its safe point on the very frame the hull slides onto a bank: put
// back there, the vessel is lifted again at once. It goes back to the safe point before,
// instead of being put back on the bank every frame for good.
TEST_F(Movimento, ASafePointOnTheBankGivesWayToTheOneBefore) {
    const engine::Vec3 partida = j().PosiçãoSegura();
    // Lifts the hull where it stands, keeping x and z, and runs the one frame that notices it.
    auto Encalhar = [&] {
        engine::Vec3 p = j().object().position();
        p.y = 0.02f;
        j().object().setPosition(p);
        Frames(1);
    };
    const engine::Vec3 aFlutuar = partida + engine::Vec3(0, 0, 30);
    j().object().setPosition(aFlutuar);
    // Each call records the present position as the newest safe point, so the history now runs
    // from the start through 30 to 60 ahead.
    j().AtualizarVariaveis();
    const engine::Vec3 naMargem = partida + engine::Vec3(0, 0, 60);
    j().object().setPosition(naMargem);
    j().AtualizarVariaveis();

    Encalhar();
    EXPECT_EQ(j().object().position(), naMargem) << "first put back at the last safe point";
    Encalhar();
    EXPECT_EQ(j().object().position(), aFlutuar) << "aground there at once: the one before";
    Encalhar();
    EXPECT_EQ(j().object().position(), partida);
    Encalhar();
    EXPECT_EQ(j().object().position(), partida) << "the leg's start is the last resort";
    // Each put-back counts, including the one that had no earlier point to fall back on.
    EXPECT_EQ(j().Encalhes(), 4);

    // Aground again later, after sailing off: the same safe point, no step back.
    j().AtualizarVariaveis();
    Frames(30);
    Encalhar();
    EXPECT_EQ(j().object().position(), partida);
}

TEST_F(Movimento, RunningDryStopsTheEngineAtOnceWithoutReadingTheControlsAgain) {
    Potencia(150);
    Frames(30);
    const int chamadas = painel().chamadasPotencia;
    // A tank below zero stands for a last draw larger than what was left; the stop brings it back
    // to exactly 0.
    j().DadosVessel->Combustivel = -0.2f;
    Frames(1);
    EXPECT_FALSE(j().MotorLigado());
    // The fuel test comes before the controls are read, so the 150 still on the panel cannot
    // restart the motion within this frame.
    EXPECT_EQ(painel().chamadasPotencia, chamadas);
    EXPECT_EQ(j().DadosVessel->Combustivel, 0);
    EXPECT_EQ(j().Potencia, 0);
    EXPECT_EQ(j().Velocidade, 0);
    // The smoothed speed is cut as well; left to the 1% rule the vessel would glide on for a long
    // time with a dead engine.
    EXPECT_EQ(j().VelocidadeAtual(), 0);
    EXPECT_TRUE(painel().abast);
    EXPECT_EQ(painel().ultima(),
              "Atenção!\nAcabou o seu combustível! Use o botão de abastecer para receber combustível de emergência.");
    EXPECT_EQ(painel().velocimetro.back(), 0);
    EXPECT_EQ(painel().wattimetro.back(), 0);
    EXPECT_FALSE(j().RoncoMotor->isPlaying());
    const engine::Vec3 parado = j().object().position();
    Frames(10);
    EXPECT_EQ(j().object().position(), parado);
}

// ligado is the engine's state before the switch is pressed and ligadoDepois the state after it;
// velocidade is the target speed and is negative when going astern.
struct CasoIgnicao {
    const char* nome;
    bool ligado;
    float velocidade;
    float combustivel;
    bool ligadoDepois;
    const char* mensagem;  // nullptr: none
};

TEST_F(Movimento, EngineSwitchStopsOnlyWhenSlowOrDryAndStartsWithoutCheckingFuel) {
    const CasoIgnicao casos[] = {
        {"slow: stops", true, 0.49f, 10, false, nullptr},
        {"astern slowly: stops", true, -0.3f, 10, false, nullptr},
        {"at 0.5 with fuel: keeps running", true, 0.5f, 10, true,
         "Atenção!\nDiminua a velocidade da sua embarcação para desligar o motor."},
        {"fast and dry: stops", true, 2, 0, false,
         "Atenção!\nAcabou o seu combustível! Use o botão de abastecer para receber combustível de emergência."},
        {"stopped: starts", false, 0, 10, true, nullptr},
        {"stopped and dry: starts anyway", false, 0, 0, true, nullptr},
    };
    for (const auto& c : casos) {
        // Brings the engine to the row's starting state through the switch itself. That works
        // because the previous row leaves either a stopped engine, which starts without
        // conditions, or a state that already fits or can be stopped at speed 0.
        if (c.ligado != j().MotorLigado()) j().MotorIgnição();
        ASSERT_EQ(j().MotorLigado(), c.ligado) << c.nome;
        j().Velocidade = c.velocidade;
        j().DadosVessel->Combustivel = c.combustivel;
        // Cleared after the state is prepared, so that only the press under test can leave a
        // message.
        painel().mensagens.clear();
        j().MotorIgnição();
        EXPECT_EQ(j().MotorLigado(), c.ligadoDepois) << c.nome;
        EXPECT_EQ(j().RoncoMotor->isPlaying(), c.ligadoDepois) << c.nome;
        if (c.mensagem) {
            EXPECT_EQ(painel().ultima(), c.mensagem) << c.nome;
        } else {
            EXPECT_TRUE(painel().mensagens.empty()) << c.nome;
        }
        if (!c.ligadoDepois) {
            EXPECT_EQ(j().Velocidade, 0) << c.nome;
        }
    }
}

TEST_F(Movimento, MinuteBookkeepingAddsTheDistanceAndShowsTheFuel) {
    // Offsets of 30 and 40 make a straight line of 50 from the last safe point, which the call
    // then moves to the present position.
    j().object().setPosition(j().PosiçãoSegura() + engine::Vec3(30, 0, 40));
    j().DadosVessel->Combustivel = 99.7f;
    j().AtualizarVariaveis();
    EXPECT_FLOAT_EQ(j().DistTrajeto, 50);
    EXPECT_EQ(j().PosiçãoSegura(), j().object().position());
    // The litres are cut down, not rounded: 99.7 shows as 99.
    EXPECT_EQ(painel().combustivel, "99 L");
    j().ConsumirCombustivel(0.5f);
    EXPECT_FLOAT_EQ(j().DadosVessel->Combustivel, 99.2f);
    EXPECT_FLOAT_EQ(j().CbConsumido, 0.5f);
    j().Relogio("7Hrs:5Min");
    EXPECT_EQ(painel().relogio, "7Hrs:5Min");
}

Viagem Rebocador() {
    Viagem v;
    v.forma.classe = "RBC";
    v.potenciaMotor = 300;
    return v;
}

class MovimentoRebocador : public Movimento {
protected:
    MovimentoRebocador() : Movimento(Rebocador()) {}
};

// With an engine of 300 the cut brings 45% down to 120. A request of 122 is 40.7%, over the 40% it
// would be cut to but under the 41% that triggers the cut, so it passes without a message.
TEST_F(MovimentoRebocador, ATugAloneIsCutToFortyPercentAboveFortyOne) {
    Potencia(135);  // 45 %
    Frames(1);
    EXPECT_FLOAT_EQ(j().Potencia, 120);
    EXPECT_EQ(painel().ultima(), "Atenção!\nRebocador desacoplado apenas permite no máximo 40% da potencia do motor.");
    painel().mensagens.clear();
    Potencia(122);
    Frames(1);
    EXPECT_FLOAT_EQ(j().Potencia, 122);
    EXPECT_TRUE(painel().mensagens.empty());
}

}  // namespace
