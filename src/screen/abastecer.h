// Refuelling: panel 4 of the voyage screen, opened by the refuel button.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

class TelaJogo;
class Player;
class Biblioteca;

/// The refuelling panel behaviour: the litres to buy on a slider, the price per litre of the
/// pontoon touched (or the emergency price), and the payment in coins.
class Abastecer : public engine::BehaviourOf<Abastecer> {
public:
    engine::Ref<TelaJogo> Tela;                ///< the voyage screen, through which the vessel is reached
    engine::Ref<engine::Slider> PontãoLitros;  ///< litres to buy, 0 … free tank volume
    float PreçoLitro = 0;                      ///< R$ per litre, set when the panel opens
    engine::Ref<engine::Label> Embarcação;     ///< vessel code and tank capacity
    engine::Ref<engine::Label> Combustivel;    ///< fuel on board
    engine::Ref<engine::Label> Abastecimento;  ///< litres chosen
    engine::Ref<engine::Label> PreçoPontão;    ///< price per litre
    engine::Ref<engine::Label> PreçoTotal;     ///< total price
    engine::Ref<Biblioteca> biblioteca;        ///< the shared catalog: the menu's copy of the vessel gets the fuel

    /// Price per litre of emergency fuel, delivered wherever the vessel is.
    static constexpr float PreçoEmergencia = 15;

    /// The refuel button: with the engine stopped, opens panel 4 and fills it.
    void ConfigurarAbastecimento();
    /// Refreshes the labels from the slider (also bound to the slider's changes).
    void AtualizarPainel();
    /// The confirm button: fills the tank, takes the coins (they may go below zero), writes
    /// both to the progress record, back to the controls. The refuel button hides unless
    /// the vessel is still inside a pontoon.
    void AbastecerEmbarcação();

    /// The price per litre for this vessel now: the emergency price with an empty tank or
    /// away from a pontoon, else the pontoon's.
    static float PreçoPara(const Player& Jogador);

private:
    Player* Jogador() const;
};
