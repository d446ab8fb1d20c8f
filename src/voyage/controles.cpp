/*
 * Computes engine power and rudder from the control state of one frame, without keeping state
 * between calls. Power builds on the value passed in, so the caller has to feed each result back
 * the next frame, while the rudder is worked out afresh from the speed.
 */
#include "voyage/controles.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/ui/input.h"
#include "voyage/botao.h"
#include "voyage/volante.h"

namespace {

constexpr float kPasso = 0.01f;   ///< fraction of the engine's power per frame
constexpr float kRé = 0.3f;       ///< astern power, fraction of ahead
constexpr float kLemeMax = 20;    ///< rudder limit either side

float Limitar(float x) { return engine::clampf(x, -kLemeMax, kLemeMax); }

// A missing button adds nothing, so callers can sum the buttons without testing them.
float Marcha(const Botão* b, int P, float C) { return b ? b->BotãoMarcha(P, C) : 0.0f; }
float Angulo(const Botão* b) { return b ? b->BotãoAngulo() : 0.0f; }

}  // namespace

TecladoControles LerTeclado(const engine::Input& input) {
    TecladoControles t;
    t.Acelerar = input.getKey("w") || input.getKey("up");
    t.Desacelerar = input.getKey("s") || input.getKey("down");
    t.Direita = input.getKey("d") || input.getKey("right");
    t.Esquerda = input.getKey("a") || input.getKey("left");
    t.Horizontal = input.getAxis("Horizontal");  // the arrows move it as "a" and "d" do
    return t;
}

float PotenciaControles(int modo, float PotenciaIdl, int MotorPotencia, const EntradaControles& e) {
    const float C = PotenciaIdl;
    const float P = static_cast<float>(MotorPotencia);
    switch (static_cast<ModoControle>(modo)) {
    case ModoControle::Básico:
    case ModoControle::Botões:
        // Both steps from the same C: holding both buttons changes nothing.
        return C + Marcha(e.BotãoAcelerar, MotorPotencia, C) + Marcha(e.BotãoDesacelerar, MotorPotencia, C);
    case ModoControle::Manete: {
        const float T = e.ManetePotencia;
        // With P = 200 and T = 0.5 the target is 100: from 50 the power rises by 2 a frame, from
        // 150 it falls to 100 in one frame. Astern, the same lever gives a target of -30.
        if (e.ManeteRedutor > 0) return C < T * P ? C + kPasso * P : T * P;  // a lower throttle cuts at once
        if (e.ManeteRedutor < 0) return C > -kRé * T * P ? C - kPasso * P : -kRé * T * P;
        // Neutral drops the power to zero at once, without a ramp.
        return 0;
    }
    case ModoControle::Teclado: {
        float v = C;
        // The limit is tested before the step, not after it. Below full power, both keys together
        // cancel out.
        if (e.Teclas.Acelerar && v < P) v += kPasso * P;
        if (e.Teclas.Desacelerar && v > -kRé * P) v -= kPasso * P;
        return v;
    }
    }
    return C;
}

LemeControles LemeControlesDe(int modo, float Velocidade, const EntradaControles& e) {
    // The rudder uses the size of the speed only, so going astern does not reverse its sign.
    const float V = std::fabs(Velocidade);
    LemeControles r;
    switch (static_cast<ModoControle>(modo)) {
    case ModoControle::Básico:
    case ModoControle::Manete: {
        const float roda = e.volante ? e.volante->wheelAngle : 0.0f;
        r.RodaAbsoluta = true;
        r.RodaGraus = roda;
        // At speed 5 a wheel at 90 degrees gives 5 * 90 * 0.02 = 9; at speed 20 it would give 36
        // and is held at 20.
        r.Leme = Limitar(V * roda * 0.02f);
        return r;
    }
    case ModoControle::Botões: {
        const float S = Angulo(e.BotãoDireita) + Angulo(e.BotãoEsquerda);
        r.RodaGraus = S * 5 * e.deltaTime;
        r.Leme = Limitar(V * S);
        return r;
    }
    case ModoControle::Teclado: {
        const float h = std::fabs(e.Teclas.Horizontal);
        // Right wins when both keys are held. With neither held the rudder is 0 at once, even if
        // the smoothed axis has not yet returned to the centre.
        if (e.Teclas.Direita) {
            r.RodaGraus = 60 * h * e.deltaTime;
            // The limit applies before the axis scales it: at speed 5 and h = 0.5, 50 is cut to 20
            // and the rudder is 10.
            r.Leme = h * Limitar(10 * V);
        } else if (e.Teclas.Esquerda) {
            r.RodaGraus = -60 * h * e.deltaTime;
            r.Leme = h * Limitar(-10 * V);
        }
        return r;
    }
    }
    return r;
}
