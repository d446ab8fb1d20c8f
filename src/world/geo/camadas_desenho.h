// Layers of the river world's scenery that only some cameras draw. The vessel's views draw
// every layer but the map's own ground; the minimap's top-down camera draws only the map's
// ground, the water and the markers: seen from above at its scale the rest is a few pixels
// each, yet it was most of its draw calls and triangles.
#pragma once

#include <cstdint>

/// The forest canopy over each terrain chunk (tens of thousands of triangles a chunk).
constexpr int kCamadaCopa = 4;
/// The settlements' building blocks (one draw call each, hundreds in Manaus).
constexpr int kCamadaPrédios = 5;
/// The river's water tiles.
constexpr int kCamadaÁgua = 21;
/// A chunk's ground at a quarter of its vertices, for the minimap alone: every other camera
/// that sees chunks hides it (it lies where the full ground is).
constexpr int kCamadaChãoMapa = 22;
/// The minimap markers (the vessel's arrow, the anchor, the other vessels): only map cameras draw them.
constexpr int kCamadaMarcadores = 3;

/// What the minimap's camera draws: the map's ground, the water and the markers.
constexpr std::uint32_t kMáscaraMinimapa =
    (1u << kCamadaChãoMapa) | (1u << kCamadaÁgua) | (1u << kCamadaMarcadores);
