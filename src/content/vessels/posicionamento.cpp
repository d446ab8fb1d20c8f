/*
 * Turns a count of seats or cargo items into positions on deck areas. Seats are shared out among
 * areas by size, then each share is laid out in a grid that tightens until it fits. For cargo,
 * areas can first be split among groups, by count or by weight, and items then stacked within one
 * area. Grids fill from the z1 end towards z0.
 */
#include "content/vessels/posicionamento.h"

#include <algorithm>
#include <cmath>

namespace {

// The 0.1 m floor keeps later divisions by width, length or total area away from zero.
float larguraDe(const ÁreaArranjo& a) { return std::max(0.1f, a.x1 - a.x0); }
float comprimentoDe(const ÁreaArranjo& a) { return std::max(0.1f, a.z1 - a.z0); }

// A grid of `n` places filling the area from the front: columns by the pitch, rows squeezed to fit.
std::vector<Lugar> grade(const ÁreaArranjo& a, int n, float px, float pz, bool corredor) {
    std::vector<Lugar> out;
    if (n <= 0) return out;
    float w = larguraDe(a), c = comprimentoDe(a);
    const float vão = corredor && w > 2.6f ? 0.8f : 0.0f;
    int cols = std::max(1, static_cast<int>((w - vão) / px));
    int rows = (n + cols - 1) / cols;
    float passoZ = std::min(pz, c / static_cast<float>(rows));
    // Rows may close up to half the pitch. In an area 3 wide and 4 long, 40 places at 0.75 by 1
    // give 4 columns and 10 rows, 0.4 apart; 8 rows fit at 0.5, so 5 columns are used.
    if (rows > 1 && passoZ < pz * 0.5f) {
        // Too crowded for the pitch: use more columns rather than piling rows on each other.
        cols = std::max(cols, static_cast<int>(std::ceil(static_cast<float>(n) / std::max(1.0f, c / (pz * 0.5f)))));
        rows = (n + cols - 1) / cols;
        passoZ = c / static_cast<float>(rows);
    }
    float passoX = (w - vão) / static_cast<float>(cols);
    for (int i = 0; i < n; ++i) {
        int r = i / cols, k = i % cols;
        float x = a.x0 + passoX * (static_cast<float>(k) + 0.5f);
        // An odd column count puts the extra one before the aisle: 5 split as 3 and 2.
        if (vão > 0 && k >= (cols + 1) / 2) x += vão;
        float z = a.z1 - passoZ * (static_cast<float>(r) + 0.5f);
        out.push_back({a.nível, x, 0, z});
    }
    return out;
}

}  // namespace

std::vector<Lugar> distribuirEmÁreas(const std::vector<ÁreaArranjo>& áreas, int quantos, float px, float pz,
                                     bool corredor) {
    std::vector<Lugar> out;
    if (quantos <= 0 || áreas.empty()) return out;
    float total = 0;
    for (auto& a : áreas) total += larguraDe(a) * comprimentoDe(a);
    int restantes = quantos;
    for (std::size_t i = 0; i < áreas.size(); ++i) {
        // Rounded shares may not add up, so the last area takes what is left: ten places over
        // three equal areas become 3, 3 and 4.
        int aqui = i + 1 == áreas.size()
                       ? restantes
                       : std::min(restantes, static_cast<int>(std::lround(static_cast<float>(quantos) * larguraDe(áreas[i]) *
                                                                           comprimentoDe(áreas[i]) / total)));
        auto g = grade(áreas[i], aqui, px, pz, corredor);
        out.insert(out.end(), g.begin(), g.end());
        restantes -= aqui;
    }
    return out;
}

std::vector<ÁreaArranjo> dividirÁreas(const std::vector<ÁreaArranjo>& áreas, int partes) {
    if (partes <= 0) return {};
    if (áreas.empty()) return {};
    std::vector<ÁreaArranjo> out(áreas.begin(), áreas.begin() + std::min<std::ptrdiff_t>(partes, static_cast<std::ptrdiff_t>(áreas.size())));
    // More groups than areas: cut the largest area along its length.
    while (static_cast<int>(out.size()) < partes) {
        auto maior = std::max_element(out.begin(), out.end(), [](const ÁreaArranjo& x, const ÁreaArranjo& y) {
            return comprimentoDe(x) * larguraDe(x) < comprimentoDe(y) * larguraDe(y);
        });
        ÁreaArranjo b = *maior;
        float meio = (maior->z0 + maior->z1) / 2;
        // Finish both halves before push_back, which may reallocate and invalidate maior.
        maior->z1 = meio;
        b.z0 = meio;
        out.push_back(b);
    }
    return out;
}

std::vector<Lugar> empilhar(const ÁreaArranjo& a, int quantos, float px, float pz, int pilha, float altura) {
    std::vector<Lugar> out;
    if (quantos <= 0) return out;
    float w = larguraDe(a), c = comprimentoDe(a);
    int cols = std::max(1, static_cast<int>(w / px));
    int rows = std::max(1, static_cast<int>(c / pz));
    int porCamada = cols * rows;
    // Uses no more layers than the count needs; precisa is what one layer must then hold.
    int camadas = std::min(std::max(1, pilha), (quantos + porCamada - 1) / porCamada);
    int precisa = (quantos + camadas - 1) / camadas;
    if (precisa > porCamada) {
        // More than fits even stacked: squeeze the grid (goods packed tight).
        float f = std::sqrt(static_cast<float>(porCamada) / static_cast<float>(precisa));
        // With a 4 by 4 grid, 128 items stacked two high need 64 per layer: f is 0.5 and the grid
        // becomes 8 by 8.
        cols = std::max(1, static_cast<int>(std::ceil(static_cast<float>(cols) / f)));
        rows = (precisa + cols - 1) / cols;
        porCamada = cols * rows;
    }
    float sx = w / static_cast<float>(cols), sz = c / static_cast<float>(rows);
    for (int i = 0; i < quantos; ++i) {
        int camada = i / porCamada, j = i % porCamada;
        int r = j / cols, k = j % cols;
        out.push_back({a.nível, a.x0 + sx * (static_cast<float>(k) + 0.5f), altura * static_cast<float>(camada),
                       a.z1 - sz * (static_cast<float>(r) + 0.5f)});
    }
    return out;
}

std::vector<ÁreaArranjo> dividirÁreas(const std::vector<ÁreaArranjo>& áreas, const std::vector<float>& pesos) {
    std::vector<ÁreaArranjo> out;
    if (áreas.empty() || pesos.empty()) return out;
    // Neither list is empty here, so the unsigned subtractions can't wrap. Groups with an area of
    // their own don't have their weight read.
    std::size_t próprias = std::min(áreas.size() - 1, pesos.size() - 1);
    for (std::size_t i = 0; i < próprias; ++i) out.push_back(áreas[i]);
    // The remaining groups share the next area, each taking a share of its length.
    const ÁreaArranjo& resto = áreas[próprias];
    float total = 0;
    for (std::size_t i = próprias; i < pesos.size(); ++i) total += std::max(0.01f, pesos[i]);
    float z = resto.z1;
    for (std::size_t i = próprias; i < pesos.size(); ++i) {
        ÁreaArranjo a = resto;
        a.z1 = z;
        // Cutting runs from z1 down: over z 2 to 10, weights 1 and 3 get 8 to 10 and 2 to 8. The
        // last strip ends exactly on resto.z0, whatever the rounding.
        z -= comprimentoDe(resto) * std::max(0.01f, pesos[i]) / total;
        a.z0 = i + 1 == pesos.size() ? resto.z0 : z;
        out.push_back(a);
    }
    return out;
}
