// The hull's shape: stations from transom to stem, lofted into flat-shaded panels.
#pragma once

#include "content/vessels/arranjo_classe.h"

class ConstrutorMalha;

/// Hull slots of the vessel's main mesh (the order the customization screen numbers the parts).
enum SlotCasco {
    SlotFundo = 0,        ///< bottom, below the painted waterline
    SlotCostado = 1,      ///< topsides
    SlotFaixa = 2,        ///< sheer stripe and gunwale
    SlotConvés = 3,       ///< decks and floors
    SlotCabine = 4,       ///< superstructure walls
    SlotTeto = 5,         ///< roofs
    SlotDetalhe = 6,      ///< rails, pillars, masts, trims
};

/// The hull of one vessel, with the measurements the rest of the model is fitted to.
class FormaCasco {
public:
    FormaCasco(const Arranjo& arranjo, float comprimento, float largura, float altura);

    /// Half width of the deck at z metres from the stern (0 beyond the stem).
    float meiaLargura(float z) const;
    /// Deck height above the keel at z (the sheer rises toward the bow).
    float alturaConvés(float z) const;
    /// Keel height at z (the forefoot rises at the bow).
    float alturaQuilha(float z) const;

    /// Adds bottom, topsides, stripe, transom and deck to the main mesh.
    void construir(ConstrutorMalha& casco) const;

    float comprimento() const { return L_; }
    float largura() const { return W_; }
    float altura() const { return H_; }

private:
    const Arranjo& a_;
    float L_, W_, H_;
};
