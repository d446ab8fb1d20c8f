/*
 * Each cell ends up holding its squared distance to the nearest seed because two one-dimensional
 * passes add up. The column pass leaves the squared vertical distance in the grid, and the row
 * pass takes those values as starting heights and adds the squared horizontal offset. Both go
 * through the same envelope routine, whose work vectors are handed in and reused from line to
 * line.
 */
#include "world/geo/campo_distancia.h"

#include <algorithm>
#include <limits>

namespace {

// One dimension of the transform: lower envelope of parabolas rooted at the samples.
void umaDimensão(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    v.resize(n);
    z.resize(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    auto corte = [&](int q, int p) {
        // Position where the parabolas rooted at q and p cross. Seeds at 0 and 3 give (9 - 0) / 6
        // = 1.5, so cell 1 takes the first and cell 2 the second.
        return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
    };
    for (int q = 1; q < n; ++q) {
        float s = corte(q, v[k]);
        // The -inf in z[0] stops the popping at k = 0, provided the samples are finite.
        while (s <= z[k]) {
            --k;
            s = corte(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

}  // namespace

void transformadaDistânciaQuadrada(std::vector<float>& f, int colunas, int linhas) {
    if (colunas <= 0 || linhas <= 0 || f.size() != static_cast<std::size_t>(colunas) * linhas) return;
    std::vector<int> v;
    std::vector<float> z;
    const int n = std::max(colunas, linhas);
    std::vector<float> entrada(n), saída(n);
    for (int c = 0; c < colunas; ++c) {
        for (int r = 0; r < linhas; ++r) entrada[r] = f[static_cast<std::size_t>(r) * colunas + c];
        umaDimensão(entrada.data(), saída.data(), linhas, v, z);
        for (int r = 0; r < linhas; ++r) f[static_cast<std::size_t>(r) * colunas + c] = saída[r];
    }
    for (int r = 0; r < linhas; ++r) {
        float* linha = f.data() + static_cast<std::size_t>(r) * colunas;
        std::copy(linha, linha + colunas, entrada.begin());
        umaDimensão(entrada.data(), linha, colunas, v, z);
    }
}
