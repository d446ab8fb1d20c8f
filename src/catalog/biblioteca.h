// The catalog: every vessel, engine and reverser model, the paint lists and the player's fleet.
#pragma once

#include <string>
#include <vector>

#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

class DadosGerais;
class Sistema;

/// The one shared catalog (on a persistent object). A vessel template is at once the catalog
/// entry and, once bought, the owned vessel; the fleet and the chosen vessel point into it.
/// Array order matters: indices into Motores, Reversores and the material lists are stored.
class Biblioteca : public engine::BehaviourOf<Biblioteca> {
public:
    int Index = 0;                                   ///< import position: next entry ImportarDados handles
    engine::Ref<ConfBarco> BarcoDef;                 ///< the vessel chosen to sail; empty: none
    std::vector<engine::Ref<ConfBarco>> Frota;       ///< owned vessels: catalog order after import, purchases appended
    std::vector<engine::Ref<ConfBarco>> Embarcações;  ///< every vessel template, in catalog order; codes unique
    std::vector<engine::Ref<ConfBarco>> Fretados;    ///< charter slots: slot k holds the vessel chartered into it, or empty
    std::vector<engine::Ref<ConfMotor>> Motores;     ///< engine templates; IndexMotor = 1 + index
    std::vector<engine::Ref<ConfReves>> Reversores;  ///< reverser templates; IndexReves = 1 + index
    std::vector<engine::MaterialPtr> Colorações;     ///< paints
    std::vector<engine::MaterialPtr> Poltronas;      ///< seat covers
    std::vector<engine::MaterialPtr> Vidraças;       ///< glass tints
    std::vector<engine::MaterialPtr> Bandeiras;      ///< registry flags: 0 Amazonas, 1 Amapá, 2 Pará, 3 Rondônia
    std::vector<engine::MaterialPtr> Forro;          ///< linings
    std::vector<std::string> Codigos;                ///< older vessel codes, one per row (ConversãoDados only)
    std::vector<float> Comprimentos;                 ///< length per row, metres
    std::vector<float> Larguras;                     ///< width per row, metres
    std::vector<int> Cadeiras;                       ///< seat count per row
    std::vector<int> Defensas;                       ///< fender count per row
    std::vector<int> Preços;                         ///< purchase price per row, coins

    // --- import (boot) -----------------------------------------------------------------
    /// No vessel chosen, fleet emptied, import position 0.
    void InicializarBiblioteca();
    /// Imports catalog entry Embarcações[Index] from the progress record and returns the
    /// fraction of entries handled (1 once done; also 1 for an empty catalog).
    float ImportarDados(const DadosGerais& Dados);

    // --- buying and selling --------------------------------------------------------------
    /// Makes Barco the player's: name, registry by port index (0 Manaus .. 5 PortoVelho; other
    /// values keep it), full tank, fresh colours; takes the price from sistema.Moedas and saves progress.
    void ComprarEmbarcação(ConfBarco& Barco, int Porto, const std::string& Nome, Sistema& sistema);
    /// Gives Barco back to the catalog: owner's state cleared (colours and fuel kept), default look.
    void VenderEmbarcação(ConfBarco& Barco);

    // --- values -------------------------------------------------------------------------
    /// Resale value in coins: price + what the colour list added + fitted equipment; 0 when never painted.
    int PreçoVendaEmbarcação(const ConfBarco& Barco) const;
    /// Charter income per voyage: freight of the first cargo group's load + engine hp + 100 x reverser ratio.
    /// Parts not fitted (or a vessel without cargo groups) add nothing.
    int ValorFretDeEmbarcação(const ConfBarco& Barco) const;
    /// Weight the vessel can still carry with its fitted engine and reverser, kg; negative: too heavy.
    int SuporteEmbarcação(const ConfBarco& Barco) const;
    /// As above, counting the engine only when Motor and the reverser only when Reves.
    int SuporteEmbarcação(const ConfBarco& Barco, bool Motor, bool Reves) const;
    /// The fitted engine, or nullptr (none fitted, or an index outside Motores).
    ConfMotor* MotorDe(const ConfBarco& Barco) const;
    /// The fitted reverser, or nullptr.
    ConfReves* RevesDe(const ConfBarco& Barco) const;

    // --- listing --------------------------------------------------------------------------
    /// "FRT": the fleet in order; any other text: the catalog entries of that class, in catalog order.
    std::vector<ConfBarco*> SolicitarListaEmbarcação(const std::string& Classe) const;

    // --- older purchases ------------------------------------------------------------------------
    /// Coin value of the purchases recorded under the older stored-preference keys.
    int ConversãoDados() const;

    // --- appearance -----------------------------------------------------------------------------
    /// Default look of a vessel not owned (first entry of every list).
    void CustomizaçãoPadrão(ConfBarco& Barco);
    /// Stored look from Barco.Pinturas (23 zeros when empty), with fenders, accessories, glazing and flag.
    void CarregarCustomização(ConfBarco& Barco);
    /// Preview of the working colour list Cor; leaves plates' colours, glazing, flag and Pinturas alone.
    void CarregarCustomização(ConfBarco& Barco, const std::vector<int>& Cor);
    /// The flag material for a port of registry, or nullptr when the registry has no flag.
    engine::MaterialPtr BandeiraDe(const std::string& registro) const;
};
