// The general arrangement of each vessel class: hull form, decks, wheelhouse, where people and cargo go.
#pragma once

#include <string>
#include <vector>

struct DadosEmbarcação;

/// How the hull ends forward.
enum class TipoProa {
    Afilada,      ///< sharp planing bow (speedboats, launches, cruise boats)
    Arredondada,  ///< full rounded bow of the regional riverboats
    Chata,        ///< flat-fronted pontoon bow (ferries, tankers, tugs' push bow)
};

/// How the sides of a superstructure level are built.
enum class LadoNível {
    Aberto,   ///< pillars and rails, open to the river (hammock decks)
    Fechado,  ///< walls with window openings and glazing
    Curral,   ///< tall slatted fences (cattle pens)
};

/// One level of superstructure standing on the main deck (level 0) or on the level below.
struct NívelArranjo {
    float z0 = 0, z1 = 0;        ///< metres from the stern
    float xCentro = 0;           ///< metres, centre across (ferries put the bridge to one side)
    float meiaLargura = 0;       ///< metres, half width
    LadoNível lado = LadoNível::Aberto;
    int piso = -1;               ///< floor it stands on; -1: its place in the list (0 main deck)
};

/// A floor area where seats, hammocks or cargo items are laid out.
struct ÁreaArranjo {
    int nível = 0;               ///< 0 main deck, k: floor of level k
    float x0 = 0, x1 = 0;        ///< metres across
    float z0 = 0, z1 = 0;        ///< metres from the stern
};

/// Everything about a vessel's shape that follows from its class and size.
struct Arranjo {
    TipoProa proa = TipoProa::Arredondada;
    float inícioProa = 0.7f;     ///< fraction of the length where the bow starts to narrow
    float bojoProa = 0.3f;       ///< half width left at the stem as a fraction (0 sharp .. 1 square)
    float subidaQuilha = 0.5f;   ///< fraction of the hull depth the forefoot rises at the stem
    float fundoChato = 0.5f;     ///< 0 deep V .. 1 flat bottom
    float tosamento = 0.3f;      ///< metres the sheer rises at the bow
    float alturaNível = 2.3f;    ///< metres between deck floors
    float linhaDÁgua = 0.5f;     ///< metres, painted waterline above the keel
    std::vector<NívelArranjo> níveis;  ///< superstructure levels, bottom first
    NívelArranjo casa;           ///< wheelhouse (enclosed, on top of the highest level below it)
    int nívelCasa = 0;           ///< level index the wheelhouse floor stands on
    bool motorPopa = false;      ///< outboard engine on the transom
    bool chaminé = true;         ///< exhaust funnel behind the wheelhouse
    bool paraBrisa = false;      ///< open cockpit with a windscreen (speedboats)
    bool empurrador = false;     ///< push knees at the bow (tugs)
    bool mastro = false;         ///< working mast with boom (fishing boats)
    bool domos = false;          ///< tank domes and pipe run on deck (tankers)
    bool frenteInclinada = false;  ///< raked glazed front on the lowest cabin (fast launches)
    std::vector<ÁreaArranjo> assentosPoltrona;  ///< where upholstered seats go
    std::vector<ÁreaArranjo> assentosCadeira;   ///< where plain chairs go
    std::vector<ÁreaArranjo> redes;             ///< where hammocks hang
    std::vector<ÁreaArranjo> carga;             ///< deck areas for goods, first one first
    float helmX = 0, helmZ = 0;  ///< metres: the commander's seat
    int helmNível = 0;           ///< floor level of the helm

    /// Floor index of level k (its own, or its place in the list).
    int pisoDe(std::size_t k) const { return níveis[k].piso >= 0 ? níveis[k].piso : static_cast<int>(k); }
    /// Floor height of level k above the keel, metres.
    float alturaPiso(float alturaCasco, int nível) const { return alturaCasco + alturaNível * static_cast<float>(nível); }
};

/// The arrangement of one catalog vessel.
Arranjo arranjoDe(const DadosEmbarcação& d);

/// Hull depth to use: the data's, or a plausible one for the class and length when it is missing.
float alturaCascoDe(const DadosEmbarcação& d);
