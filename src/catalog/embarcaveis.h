// Cargo groups: the seven kinds of embarkable cargo and one vessel's load of one kind.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

/// One cargo group of a vessel or barge: how many items of one kind are on board and how
/// many fit. The kind is a scene layer 11..17. For goods (12..17) the object's children are
/// the item models on deck, the first Quantidade shown; for passengers (11) the children are
/// the figures on board, in boarding order.
class Embarcaveis : public engine::BehaviourOf<Embarcaveis> {
public:
    int LayerEmbarcavel = 0;  ///< the kind, as its layer 11..17; any other value: no kind
    int Quantidade = 0;       ///< items on board now, 0..Capacidade
    int Capacidade = 0;       ///< items that fit; for a catalog vessel's passengers: its passenger seats

    // --- the seven kinds (class-level) ----------------------------------------------------
    /// Singular name for messages ("PASSAGEIRO", "MERCADORIA", ...); empty for no kind.
    static std::string NomeEmbarcando(int Layer);
    /// Plural name, also the stored-preference key of the on-board count ("Passageiros", ...); empty for no kind.
    static std::string NomeEmbarcavel(int Layer);
    /// Weight of one item in kg with a reverser of ratio Redutor: unit weight - Redutor x reduction.
    /// Not clamped: a large ratio gives a negative weight. 0 for no kind.
    static int PesoEmbarcaveis(int Layer, int Redutor);
    /// Coins per item of the kind on a charter voyage (the fare at distance 100); 0 for no kind.
    static int TaxaFrete(int Layer);
    /// Fare of one item of the kind over Dist metres: trunc(Dist x per-metre + base); 0 for no kind.
    static int Passagem(int Layer, float Dist);

    // --- on a group ----------------------------------------------------------------------
    /// Fare of one item of this group's kind carried over Dist metres.
    int PassEmbarcaveis(float Dist) const;
    /// Shows the current load when the vessel enters a voyage: the first Quantidade children
    /// (hides nothing). Each truck shown gets a random container material from ConteinerMats
    /// in its first slot (none when the list is empty).
    void CarregarEmbarcavel(const std::vector<engine::MaterialPtr>& ConteinerMats);
    /// After Quantidade changed by one: Def true shows child Quantidade - 1, false hides child Quantidade.
    void CarregarEmbarcavel(bool Def);
};
