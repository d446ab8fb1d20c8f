// Decks, cabins, wheelhouse, roofs, rails and windows above the hull.
#pragma once

#include "content/vessels/arranjo_classe.h"
#include "content/vessels/forma_casco.h"
#include "platform/core/math.h"

class ConstrutorMalha;

/// The meshes the superstructure adds to: the hull's slots, glazing, lining and doors.
struct MalhasSuperestrutura {
    ConstrutorMalha& casco;   ///< 7 slots (SlotCasco)
    ConstrutorMalha& vidro;   ///< 0 panes, 1 frames
    ConstrutorMalha& forro;   ///< 1 slot: ceilings and inner wall faces
    ConstrutorMalha& porta;   ///< 0 panel, 1 frame, 2 gangway and handles
};

/// Where the superstructure put the things other parts hang on.
struct PontosSuperestrutura {
    engine::Vec3 topoCasa;      ///< middle of the wheelhouse roof (searchlight, mast, radar)
    engine::Vec3 frenteCasa;    ///< front edge of the wheelhouse roof, centred
    engine::Vec3 chaminé;       ///< top of the funnel (or the outboard's exhaust)
    engine::Vec3 mastro;        ///< top of the mast
    engine::Vec3 popa;          ///< foot of the flag staff at the stern
    float alturaTopo = 0;       ///< highest roof above the keel, metres
    float frenteComando = 0;    ///< z of the wall (or windscreen) ahead of the helm
    float vergaComando = 0;     ///< top of the window ahead of the helm, above the helm's floor
};

/// Builds everything above the main deck for one vessel.
PontosSuperestrutura construirSuperestrutura(MalhasSuperestrutura m, const Arranjo& a, const FormaCasco& casco,
                                             bool portaDeVidro);

/// A wall along p0→p1 (floor level), `altura` high, with `janelas` window openings glazed in
/// `vidro`; outer face to the hull mesh's slot, inner face to the lining.
void paredeComJanelas(MalhasSuperestrutura& m, engine::Vec3 p0, engine::Vec3 p1, float altura, int janelas,
                      float peitoril, float verga, engine::Vec3 fora, int slot);
