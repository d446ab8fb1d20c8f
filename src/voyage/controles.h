// The power and rudder rules of the four control modes, as plain functions, so the
// voyage screen (TelaJogo::DefPotenciaPlayer / DefVetorDireção) and the tests call
// the same code.
#pragma once

namespace engine {
class Input;
}
class Botão;
class Volante;

/// Control modes, as stored in the settings (`Controles`) and chosen in the options.
enum class ModoControle : int {
    Básico = 0,   ///< "Básico": accelerate / decelerate buttons, steering wheel
    Botões = 1,   ///< "Botões": accelerate / decelerate buttons, right / left buttons
    Manete = 2,   ///< "Manete": throttle and reverser levers, steering wheel
    Teclado = 3,  ///< "Teclado": keys "w" / "s" and "d" / "a" (arrow keys alike)
};

/// The keys of keyboard mode for one frame.
struct TecladoControles {
    bool Acelerar = false;   ///< "w" or the up arrow held
    bool Desacelerar = false;  ///< "s" or the down arrow held
    bool Direita = false;    ///< "d" or the right arrow held
    bool Esquerda = false;   ///< "a" or the left arrow held
    float Horizontal = 0;    ///< the engine's smoothed horizontal axis, −1 … 1
};

/// Reads keyboard mode's keys: "w", "s", "d", "a", with the arrow keys doing the same.
TecladoControles LerTeclado(const engine::Input& input);

/// What the controls show this frame. Missing widgets count as not held / centred.
struct EntradaControles {
    const Botão* BotãoAcelerar = nullptr;
    const Botão* BotãoDesacelerar = nullptr;
    const Botão* BotãoDireita = nullptr;
    const Botão* BotãoEsquerda = nullptr;
    const Volante* volante = nullptr;
    float ManetePotencia = 0;  ///< throttle lever, 0 … 1 of the engine's power
    float ManeteRedutor = 0;   ///< reverser lever: only its sign counts (+ ahead, 0 neutral, − astern)
    TecladoControles Teclas;
    float deltaTime = 0;       ///< seconds, this frame (scaled)
};

/// New power setting, engine power units, from the current one `PotenciaIdl` and the
/// engine's power. Steps are 1 % of the engine's power per frame; full power ahead,
/// 30 % astern (of the throttle in lever mode). An unknown mode leaves it unchanged.
float PotenciaControles(int modo, float PotenciaIdl, int MotorPotencia, const EntradaControles& e);

/// The rudder of one frame and what it does to the dashboard's wheel model.
struct LemeControles {
    float Leme = 0;             ///< −20 … 20, positive to starboard
    bool RodaAbsoluta = false;  ///< true: the wheel model's local Euler y := RodaGraus; false: += RodaGraus
    float RodaGraus = 0;        ///< degrees
};

/// Rudder for target speed `Velocidade` (units/s; 0 gives 0 in every mode).
LemeControles LemeControlesDe(int modo, float Velocidade, const EntradaControles& e);

/// The reverser lever takes input only while the throttle is at most 0.1.
inline bool RedutorLiberado(float ManetePotencia) { return ManetePotencia <= 0.1f; }
