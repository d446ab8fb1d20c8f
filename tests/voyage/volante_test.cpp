// The steering wheel and the hold buttons, driven through the engine's pointer routing.
#include <cmath>

#include <gtest/gtest.h>

#include "barco_de_teste.h"
#include "platform/core/world.h"
#include "platform/ui/input.h"
#include "platform/ui/widgets.h"
#include "voyage/botao.h"
#include "voyage/volante.h"

namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265f;

class VolanteTeste : public ::testing::Test {
protected:
    VolanteTeste() : w(teste::Configuracao(dir.str())) {
        auto* canvas = w.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto* roda = w.createObject("Volante", canvas);
        roda->addComponent<engine::RectLayout>()->setFixed({0, 0}, {440, 160}, {200, 200}, {0, 0});
        roda->addComponent<engine::PointerArea>();
        volante = roda->addComponent<Volante>();
        auto* b = w.createObject("BotãoAcelerar", canvas);
        b->addComponent<engine::RectLayout>()->setFixed({0, 0}, {40, 500}, {100, 100}, {0, 0});
        b->addComponent<engine::HoldButton>();
        botao = b->addComponent<Botão>();
        botao->Acelerar = true;
        w.step(0.02f);
    }
    /// A point on the circle of radius r about the wheel's centre, `graus` clockwise from the top.
    Vec2 Ponto(float graus, float r = 100) const {
        const float a = graus * kPi / 180;
        return {540 + r * std::sin(a), 260 - r * std::cos(a)};
    }
    void Mover(Vec2 p) {
        w.input().pointerMove(p.x, p.y);
        w.step(0.02f);
    }
    void Pressionar(Vec2 p) {
        w.input().pointerMove(p.x, p.y);
        w.input().pointerButton(true);
        w.step(0.02f);
    }
    void Soltar() {
        w.input().pointerButton(false);
        w.step(0.02f);
    }
    /// Drags around the circle from `de` to `ate` degrees in 10-degree steps.
    void Girar(float de, float ate, float r = 100) {
        const float passo = ate > de ? 10.0f : -10.0f;
        for (float g = de + passo; passo > 0 ? g <= ate + 0.01f : g >= ate - 0.01f; g += passo) Mover(Ponto(g, r));
    }

    teste::DiretorioTemporario dir;
    engine::World w;
    Volante* volante = nullptr;
    Botão* botao = nullptr;
};

TEST_F(VolanteTeste, CentreIsTheWidgetsMiddleAndTheAngleIsMeasuredFromScreenUp) {
    EXPECT_FLOAT_EQ(volante->centerPoint.x, 540);
    EXPECT_FLOAT_EQ(volante->centerPoint.y, 260);
    EXPECT_NEAR(volante->PointerAngle(Ponto(0)), 0, 1e-3f);
    EXPECT_NEAR(volante->PointerAngle(Ponto(90)), 90, 1e-3f);
    EXPECT_NEAR(volante->PointerAngle(Ponto(-90)), 90, 1e-3f);
    EXPECT_NEAR(volante->PointerAngle(Ponto(180)), 180, 1e-3f);
    EXPECT_FLOAT_EQ(volante->PointerAngle({540, 260}), 0);
}

TEST_F(VolanteTeste, DraggingInsideTwentyPixelsOfTheCentreNeverTurnsIt) {
    Pressionar(Ponto(5, 15));
    Girar(5, 165, 15);
    EXPECT_FLOAT_EQ(volante->wheelAngle, 0);
    // Out of the dead zone the turn counts from the last angle seen inside it.
    Mover(Ponto(175, 100));
    EXPECT_NEAR(volante->wheelAngle, 10, 1e-3f);
}

TEST_F(VolanteTeste, ClockwiseDragTurnsToStarboardThroughTheBottomAndStopsAtTheLimit) {
    // The path keeps off the exact top and bottom, where the side test sees neither side.
    Pressionar(Ponto(5));
    EXPECT_TRUE(volante->wheelBeingHeld);
    Girar(5, 95);
    EXPECT_NEAR(volante->wheelAngle, 90, 1e-2f);
    // Across the bottom of the wheel it keeps turning clockwise; the one move that
    // crosses from 175° to 185° changes the unsigned angle by nothing, so it adds nothing.
    Girar(95, 275);
    EXPECT_NEAR(volante->wheelAngle, 260, 1e-2f);
    Girar(275, 405);
    EXPECT_FLOAT_EQ(volante->wheelAngle, 300);
    EXPECT_NEAR(volante->object().localEulerAngles().z, engine::wrapDegrees360(-300), 1e-2f);

    // Back anticlockwise past the top to port.
    Girar(405, 5);
    EXPECT_LT(volante->wheelAngle, 0);
    Girar(5, -715);
    EXPECT_FLOAT_EQ(volante->wheelAngle, -300);
}

TEST_F(VolanteTeste, LetGoAtTheLimitItIsBackAtZeroAfterOnePointTwoSeconds) {
    Pressionar(Ponto(5));
    Girar(5, 405);
    ASSERT_FLOAT_EQ(volante->wheelAngle, 300);
    Soltar();  // the release frame already returns one step
    EXPECT_FALSE(volante->wheelBeingHeld);
    for (int i = 1; i < 59; ++i) w.step(0.02f);
    EXPECT_GT(volante->wheelAngle, 0);
    w.step(0.02f);
    EXPECT_FLOAT_EQ(volante->wheelAngle, 0);
    EXPECT_NEAR(volante->object().localEulerAngles().z, 0, 1e-4f);
}

TEST_F(VolanteTeste, HoldButtonIsPressedFromDownToUpWhereverThePointerGoes) {
    Pressionar({90, 550});
    EXPECT_TRUE(botao->Pressionando);
    EXPECT_FLOAT_EQ(botao->BotãoMarcha(100, 0), 1);
    Mover({600, 600});
    EXPECT_TRUE(botao->Pressionando);
    Soltar();
    EXPECT_FALSE(botao->Pressionando);
    EXPECT_FLOAT_EQ(botao->BotãoMarcha(100, 0), 0);
}

}  // namespace
