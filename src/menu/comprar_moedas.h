// The gem-for-coin exchange of menu window 4.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class MenuJogo;

/// Exchanges gems for coins in fixed packages: each package button sets the price and the
/// coins, then asks on the message panel (confirmation code 4).
class ComprarMoedas : public engine::BehaviourOf<ComprarMoedas> {
public:
    engine::Ref<MenuJogo> Gerenciador;  ///< the menu and its message panel

private:
    int PreçoGema = 0;    ///< gems asked, >= 0
    int ValorMoedas = 0;  ///< coins given, >= 0

public:
    /// Package button: gems asked.
    void DefinirPreços(int preço);
    /// Package button: coins given.
    void DefinirMoedas(int moedas);
    /// Package button: asks whether to exchange.
    void SolicitarCompras();
    /// Confirmation code 4: exchanges when the gems suffice; saves the progress in any case.
    void ConcluirCompra();

    int PreçoAtual() const { return PreçoGema; }
    int MoedasAtuais() const { return ValorMoedas; }
};
