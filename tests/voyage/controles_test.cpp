// The power and rudder rules of the four control modes.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "voyage/botao.h"
#include "voyage/controles.h"
#include "voyage/volante.h"

namespace {

constexpr int P = 200;  // engine power: a step is 2

struct Botoes {
    Botão acelerar, desacelerar, direita, esquerda;
    Botoes() {
        acelerar.Acelerar = true;
        desacelerar.Frear = true;
        direita.Direita = true;
        esquerda.Esquerda = true;
    }
    // The result points at this struct's own buttons and does not copy them, so the Botoes must
    // outlive it. Tests choose which are held through Pressionando.
    EntradaControles entrada() const {
        EntradaControles e;
        e.BotãoAcelerar = &acelerar;
        e.BotãoDesacelerar = &desacelerar;
        e.BotãoDireita = &direita;
        e.BotãoEsquerda = &esquerda;
        // The frame time counts in the wheel turn: 10 * 5 * 0.02 is 1 for one frame of a held
        // button.
        e.deltaTime = 0.02f;
        return e;
    }
};

/// Power after `frames` frames from `inicio` with the same controls.
float Depois(int modo, float inicio, int frames, const EntradaControles& e) {
    float c = inicio;
    for (int i = 0; i < frames; ++i) c = PotenciaControles(modo, c, P, e);
    return c;
}

struct CasoBotoes {
    const char* nome;
    int modo;
    bool acelerar, desacelerar;
    float inicio;
    int frames;
    float esperado;
    float alem = 0;  // how far past the limit it may end: at most one step
};

// The limit is tested before the step is added, so the end value depends on where the climb began:
// 199 is still below 200, so it goes to 201 and then holds, and -59 goes to -61. From 0 astern the
// allowance of 2 accepts either -60 or -62.
TEST(Controles, HoldButtonsStepOnePercentAndStopAtTheirLimits) {
    const CasoBotoes casos[] = {
        {"one frame of accelerate", 0, true, false, 0, 1, 2},
        {"accelerate reaches full power and holds", 0, true, false, 0, 300, 200},
        {"accelerate from just below the limit passes it by less than a step", 1, true, false, 199, 5, 201},
        {"decelerate holds at about 30 % astern", 0, false, true, 0, 300, -60, 2},
        {"decelerate from just above the limit takes one step beyond", 1, false, true, -59, 5, -61},
        {"both held change nothing", 0, true, true, 50, 10, 50},
        {"nothing held changes nothing", 1, false, false, 37, 10, 37},
    };
    for (const auto& c : casos) {
        Botoes b;
        b.acelerar.Pressionando = c.acelerar;
        b.desacelerar.Pressionando = c.desacelerar;
        const float r = Depois(c.modo, c.inicio, c.frames, b.entrada());
        EXPECT_LE(std::fabs(r - c.esperado), c.alem + 1e-4f) << c.nome << ": " << r;
        // Held longer, it stays where it stopped.
        if (c.frames > 1) {
            // One-frame cases are left out, since they have not reached a limit and would move on
            // from 2.
            EXPECT_FLOAT_EQ(Depois(c.modo, r, 20, b.entrada()), r) << c.nome;
        }
    }
}

struct CasoManete {
    const char* nome;
    float throttle, redutor, inicio;
    int frames;
    float esperado;
};

// The throttle sets the target and the redutor the direction: ahead 0.5 * 200 = 100, astern 0.5 *
// 30 % * 200 = -30. Power climbs by 2 a frame, so ten frames give 20, but a lower target ahead, or
// neutral, applies at once.
TEST(Controles, LeversClimbToTheThrottleCutAtOnceAndGoAsternToThirtyPercent) {
    const CasoManete casos[] = {
        {"throttle 0.5 ahead climbs a step a frame", 0.5f, 1, 0, 10, 20},
        {"throttle 0.5 ahead stops at half power", 0.5f, 1, 0, 200, 100},
        {"throttle lowered to 0.2 cuts power in one frame", 0.2f, 1, 100, 1, 40},
        {"neutral gives 0 at once", 1, 0, 150, 1, 0},
        {"astern with full throttle climbs down to 30 %", 1, -1, 0, 200, -60},
        {"astern with throttle 0.5 holds at 15 %", 0.5f, -1, 0, 200, -30},
    };
    for (const auto& c : casos) {
        EntradaControles e;
        e.ManetePotencia = c.throttle;
        e.ManeteRedutor = c.redutor;
        EXPECT_FLOAT_EQ(Depois(2, c.inicio, c.frames, e), c.esperado) << c.nome;
    }
    // The boundary itself still releases: 0.1 passes and 0.11 does not.
    EXPECT_TRUE(RedutorLiberado(0.1f));
    EXPECT_FALSE(RedutorLiberado(0.11f));
}

// One input object is changed from check to check, so the order of the lines matters: each check
// sees the keys left by those before it.
TEST(Controles, KeysStepPowerAndUnknownModesLeaveItAlone) {
    EntradaControles e;
    e.Teclas.Acelerar = true;
    EXPECT_FLOAT_EQ(Depois(3, 0, 300, e), 200);
    e.Teclas.Desacelerar = true;
    EXPECT_FLOAT_EQ(Depois(3, 80, 10, e), 80) << "w and s together inside the limits";
    e.Teclas.Acelerar = false;
    EXPECT_NEAR(Depois(3, 0, 300, e), -61, 1.0f) << "30 % astern, at most one step beyond";
    e.Teclas.Acelerar = true;
    // Modes 4 and -1 lie just outside the range 0 to 3, and the power comes back unchanged.
    EXPECT_FLOAT_EQ(Depois(4, 80, 10, e), 80);
    EXPECT_FLOAT_EQ(Depois(-1, 80, 10, e), 80);
}

// The two direction flags feed both the buttons and the keys, and the mode decides which are read.
// rodaGraus is the wheel's angle when absoluta is true, and the turn for one frame when it is
// false.
struct CasoLeme {
    const char* nome;
    int modo;
    float velocidade;
    float roda;          // wheel angle
    bool direita, esquerda;
    float horizontal;
    float leme;
    bool absoluta;
    float rodaGraus;
};

// Wheel: |speed| * angle / 50, so 2 * 100 / 50 = 4, and an angle of 300 reaches 20 at speed 3.33.
// Buttons: 10 per unit of speed, clamped to 20. Keys: that clamped value times the axis, so speed
// 3 at half axis gives 20 * 0.5 = 10, not 30 * 0.5 = 15.
TEST(Controles, RudderGrowsWithSpeedSaturatesAtTwentyAndTurnsTheWheelModel) {
    const CasoLeme casos[] = {
        {"wheel at rest speed", 0, 0, 300, false, false, 0, 0, true, 300},
        {"wheel 100 at speed 2", 0, 2, 100, false, false, 0, 4, true, 100},
        {"full wheel saturates from 3.33", 2, 3.34f, 300, false, false, 0, 20, true, 300},
        {"wheel to port astern", 2, -2, -100, false, false, 0, -4, true, -100},
        {"right button", 1, 1.5f, 0, true, false, 0, 15, false, 10 * 5 * 0.02f},
        {"both buttons cancel", 1, 3, 0, true, true, 0, 0, false, 0},
        {"left button saturates", 1, 5, 0, false, true, 0, -20, false, -10 * 5 * 0.02f},
        {"buttons at rest speed", 1, 0, 0, true, false, 0, 0, false, 1},
        {"d with the axis at half", 3, 3, 0, true, false, 0.5f, 10, false, 60 * 0.5f * 0.02f},
        {"a with the axis at full", 3, 1, 0, false, true, -1, -10, false, -60 * 0.02f},
        {"d wins over a", 3, 1, 0, true, true, 1, 10, false, 60 * 0.02f},
        {"keys at rest speed", 3, 0, 0, true, false, 1, 0, false, 60 * 0.02f},
        {"no key", 3, 3, 0, false, false, 1, 0, false, 0},
        {"unknown mode", 7, 3, 300, true, false, 1, 0, false, 0},
    };
    for (const auto& c : casos) {
        Botoes b;
        b.direita.Pressionando = c.direita;
        b.esquerda.Pressionando = c.esquerda;
        Volante v;
        v.wheelAngle = c.roda;
        EntradaControles e = b.entrada();
        e.volante = &v;
        e.Teclas.Direita = c.direita;
        e.Teclas.Esquerda = c.esquerda;
        e.Teclas.Horizontal = c.horizontal;
        const LemeControles r = LemeControlesDe(c.modo, c.velocidade, e);
        EXPECT_NEAR(r.Leme, c.leme, 1e-4f) << c.nome;
        EXPECT_EQ(r.RodaAbsoluta, c.absoluta) << c.nome;
        EXPECT_NEAR(r.RodaGraus, c.rodaGraus, 1e-5f) << c.nome;
    }
}

TEST(Controles, ArrowKeysDriveLikeWasd) {
    auto ler = [](const char* acelerar, const char* direita) {
        engine::Input in;
        in.keyDown(acelerar);
        in.keyDown(direita);
        // The axis ramps up over time, so ten updates, 0.2 s, let it pass 0.5 before it is read.
        for (int i = 0; i < 10; ++i) in.update(0.02f);
        return LerTeclado(in);
    };
    const TecladoControles letras = ler("w", "d");
    const TecladoControles setas = ler("up", "right");
    EXPECT_TRUE(setas.Acelerar);
    EXPECT_TRUE(setas.Direita);
    EXPECT_FALSE(setas.Desacelerar);
    EXPECT_FALSE(setas.Esquerda);
    EXPECT_FLOAT_EQ(setas.Horizontal, letras.Horizontal);
    EXPECT_GT(setas.Horizontal, 0.5f);

    const TecladoControles re = ler("down", "left");
    EXPECT_TRUE(re.Desacelerar);
    EXPECT_TRUE(re.Esquerda);
    EXPECT_LT(re.Horizontal, -0.5f);
}

}  // namespace
