// What the player's vessel, its contacts and towing ask of the voyage screen.
//
// The screen sits above the vessel's folder: the vessel holds a weak handle to
// the screen's behaviour and reaches it through this interface, found with one
// cast when the handle is set (Player::DefinirTelaPainel).
#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"

class Player;
class Embarcaveis;

/// The voyage HUD as the vessel sees it. Implemented by the screen's TelaJogo.
class PainelViagem {
public:
    virtual ~PainelViagem() = default;

    /// One-time set-up right after the vessel made the screen: links `Jogador`, lays out
    /// the cargo gauges for the vessel's groups, zeroes the speed gauge, shows the controls
    /// of the control mode.
    virtual void ConfigurarTela(Player& Jogador) = 0;
    /// Shows a message in the message box; a new one replaces the shown one and restarts
    /// its 5 seconds.
    virtual void InformarGanho(const std::string& texto) = 0;
    /// Speed gauge; `VelocidadeAtual` is the smoothed speed, units/s (shown × 6 as knots).
    virtual void Velocimetro(float VelocidadeAtual) = 0;
    /// Power gauge; `PotenciaPercentual` is power / engine power, signed (−0.3 … 1).
    virtual void Wattimetro(float PotenciaPercentual) = 0;
    /// Clock text, shown unchanged.
    virtual void Relogio(const std::string& Horario) = 0;
    /// Fuel gauge text ("123 L").
    virtual void TextoCombustivel(const std::string& texto) = 0;
    /// Shows or hides the refuel button (`BotãoAbast`).
    virtual void MostrarBotãoAbast(bool mostrar) = 0;
    /// Shows or hides the uncouple button (`BotãoAcopl`).
    virtual void MostrarBotãoAcopl(bool mostrar) = 0;
    /// Lays out the embarked-count gauges for these cargo groups (the vessel's, or the
    /// coupled barge's), then refreshes the counts.
    virtual void AjustarEmbarcaveis(const std::vector<engine::Ref<Embarcaveis>>& E) = 0;
    /// Refreshes the embarked counts (after an item embarked or disembarked).
    virtual void AtualizarEmbarcados() = 0;
    /// Shows exactly one panel: 0 controls, 1 pause map, 2 photo, 3 trip report, 4 refuelling.
    virtual void AtivarPainel(int PainelIndex) = 0;
    /// Opens the trip report; `savePoint` 1 at a save point (then `Municipio` the next
    /// stage), 0 at the destination.
    virtual void FinalizarPartida(int savePoint, const std::string& Municipio) = 0;
    /// The power setting after this frame's controls (voyage/controles.h), engine power units.
    virtual float DefPotenciaPlayer(float PotenciaIdl, int MotorPotencia) = 0;
    /// This frame's rudder value (−20 … 20, positive to starboard) for target speed
    /// `Velocidade`; also turns the dashboard's wheel model.
    virtual float DefVetorDireção(float Velocidade) = 0;
};
