// The towing content of the voyage scene: the barges of the placement data, the moorings of
// the uncoupling points and the return marker, all built by code.
#pragma once

#include "content/world/dados_mundo.h"

namespace engine {
class World;
class SceneObject;
}
struct LugarResolvido;

/// A barge as towing reads it, named after its data name. Its origin is the stern at the
/// waterline (the data place is its middle), +z toward the bow; a box volume over the hull;
/// child 0 the hull model "Casco" carrying the cargo groups (so the load sinks with it), the
/// last child the coupling trigger on layer 19 just astern of the stern. It waits loaded.
engine::SceneObject* MontarBalsa(engine::World& w, const DadosBalsa& b, const LugarResolvido& lugar);

/// Turns the structure object `ponto` (at the data place, +z out over the water) into an
/// uncoupling point: layer 20, a trigger of the data's size, a mooring with a sign.
void MontarDesacoplamento(engine::World& w, engine::SceneObject& ponto, const DadosDesacoplamento& d);

/// The return-marker template (Sistema::Acoplamento): a mooring buoy with a sign, and an
/// uncoupling volume (layer 20) so that the barge can be left where it was first taken.
engine::SceneObject* MontarMarcaAcoplamento(engine::World& w);
