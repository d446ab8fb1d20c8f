// Layers of the river world's scenery that only some cameras draw. The vessel's views draw
// every layer; the minimap's top-down camera leaves these out: seen from above at its
// scale they are a few pixels each, yet they were most of its draw calls and triangles.
#pragma once

/// The forest canopy over each terrain chunk (tens of thousands of triangles a chunk).
constexpr int kCamadaCopa = 4;
/// The settlements' building blocks (one draw call each, hundreds in Manaus).
constexpr int kCamadaPrédios = 5;
