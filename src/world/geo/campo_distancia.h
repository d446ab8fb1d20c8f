// Exact Euclidean distance transform on a grid (Felzenszwalb and Huttenlocher).
#pragma once

#include <vector>

/// Replaces `f` (row-major, `colunas` x `linhas`; 0 at seed cells, a huge value
/// elsewhere) by the squared distance, in cells, from each cell to the nearest seed.
void transformadaDistânciaQuadrada(std::vector<float>& f, int colunas, int linhas);

/// A value standing for "no seed here" in transformadaDistânciaQuadrada.
inline constexpr float kSemSemente = 1e20f;
