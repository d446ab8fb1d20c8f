/*
 * Builds a signed distance field of the river from a water mask, then answers shore questions from
 * it. The build order matters: raw distances are blurred, the route is found through the resulting
 * water, the channel is widened along that route, authored shapes are applied, and water colour is
 * spread last. The route search therefore sees the field before widening, while the colour step
 * needs both the finished field and the route. Queries interpolate between grid nodes, and a
 * failed build leaves the field empty.
 */
#include "world/geo/mapa_rio.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "world/geo/campo_distancia.h"
#include "world/geo/mascara_agua.h"

using engine::Vec3;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

float suave(float a, float b, float v) {
    // Equal or reversed bounds become a hard step at a, which also keeps the division below away
    // from zero.
    if (b <= a) return v < a ? 0.0f : 1.0f;
    const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Geodesic distances over water nodes (8 neighbours) from the given seeds, scene units.
std::vector<float> distânciaPelaÁgua(const std::vector<float>& campo, int colunas, int linhas,
                                     const std::vector<std::size_t>& sementes, float célula) {
    std::vector<float> d(campo.size(), kInf);
    using Item = std::pair<float, std::size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> fila;
    for (std::size_t s : sementes) {
        d[s] = 0;
        fila.push({0.0f, s});
    }
    static const int dc[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static const int dr[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    const float passo[8] = {célula, célula, célula, célula, célula * 1.41421356f, célula * 1.41421356f,
                            célula * 1.41421356f, célula * 1.41421356f};
    while (!fila.empty()) {
        auto [dist, i] = fila.top();
        fila.pop();
        // A node is pushed again each time its distance improves, so older, longer entries are
        // dropped here when they surface.
        if (dist > d[i]) continue;
        const int c = static_cast<int>(i % colunas), r = static_cast<int>(i / colunas);
        for (int k = 0; k < 8; ++k) {
            const int nc = c + dc[k], nr = r + dr[k];
            if (nc < 0 || nr < 0 || nc >= colunas || nr >= linhas) continue;
            const std::size_t j = static_cast<std::size_t>(nr) * colunas + nc;
            // Land blocks the spread, so water cut off from the seeds keeps an infinite distance.
            // Callers read that as "not reached".
            if (campo[j] >= 0) continue;
            const float nd = dist + passo[k];
            if (nd < d[j]) {
                d[j] = nd;
                fila.push({nd, j});
            }
        }
    }
    return d;
}

}  // namespace

float FormaMapa::distância(float x, float z) const {
    if (figura == Figura::Cápsula) {
        const Vec3 p{x, 0, z}, pa = p - Vec3{a.x, 0, a.z}, ba = Vec3{b.x - a.x, 0, b.z - a.z};
        const float l2 = ba.lengthSquared();
        // When both ends coincide, t stays 0 and the capsule becomes a circle around a.
        const float t = l2 > 0 ? std::clamp(dot(pa, ba) / l2, 0.0f, 1.0f) : 0.0f;
        return (pa - ba * t).length() - raio;
    }
    // Into the box's own frame: its +z is the heading, its +x the right hand.
    const float rad = rumo * engine::kDeg2Rad;
    const float s = std::sin(rad), c = std::cos(rad);
    const float dx = x - a.x, dz = z - a.z;
    // With a heading of 90, s = 1 and c = 0, so a point 10 units east of the centre gets lz = 10
    // and lx = 0: straight ahead of the box.
    const float lx = dx * c - dz * s, lz = dx * s + dz * c;
    const float qx = std::fabs(lx) - meio.x, qz = std::fabs(lz) - meio.z;
    const float fora = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qz, 0.0f) * std::max(qz, 0.0f));
    // Outside, the first term is the distance to the edge or corner and the second is 0. Inside,
    // the first is 0 and the second is minus the distance to the nearest side: half sizes 10 and 4
    // give -4 at the centre.
    return fora + std::min(std::max(qx, qz), 0.0f);
}

bool MapaRio::construir(const MáscaraÁgua& máscara, const ConfigMapaRio& config, std::string* erro) {
    // Old results go first, so a build that fails does not leave an earlier world looking ready.
    campo_.clear();
    negritude_.clear();
    rota_ = RotaRio{};
    if (máscara.vazia()) {
        if (erro) *erro = "the water mask is empty";
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(kColunas) * kLinhas;
    // 1. Water or land per node, from the mask pixels around it.
    std::vector<char> água(n);
    for (int r = 0; r < kLinhas; ++r) {
        const int linha = static_cast<int>(std::lround(ProjeçãoGeo::linhaMáscara(kZMín + r * kCélula)));
        for (int c = 0; c < kColunas; ++c) {
            const int coluna = static_cast<int>(std::lround(ProjeçãoGeo::colunaMáscara(kXMín + c * kCélula)));
            // Radius 2 reads 5 x 5 pixels, so a node is water when at least 13 of the 25 are.
            água[índice(c, r)] = máscara.cobertura(coluna, linha, 2) >= 0.5f;
        }
    }
    // 2. Signed distance: to the water from land nodes, to the land from water nodes.
    std::vector<float> paraÁgua(n), paraTerra(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Seeds are 0 and other nodes start at kSemSemente. After the transform each value is a
        // squared distance in cells, hence the square roots and the scaling by kCélula below.
        paraÁgua[i] = água[i] ? 0.0f : kSemSemente;
        paraTerra[i] = água[i] ? kSemSemente : 0.0f;
    }
    transformadaDistânciaQuadrada(paraÁgua, kColunas, kLinhas);
    transformadaDistânciaQuadrada(paraTerra, kColunas, kLinhas);
    std::vector<float> bruto(n);
    // The bank lies halfway between neighbouring water and land nodes, so half a cell comes off:
    // such a pair gets -2.5 and +2.5 units instead of a jump from -5 to +5.
    for (std::size_t i = 0; i < n; ++i)
        bruto[i] = água[i] ? -(std::sqrt(paraTerra[i]) - 0.5f) * kCélula : (std::sqrt(paraÁgua[i]) - 0.5f) * kCélula;
    // One box blur takes the grid's staircase out of the banks.
    campo_.assign(n, 0.0f);
    for (int r = 0; r < kLinhas; ++r)
        for (int c = 0; c < kColunas; ++c) {
            // Clamped indices repeat the border nodes at the grid's edge, so the sum has nine
            // terms there too.
            float soma = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    soma += bruto[índice(std::clamp(c + dc, 0, kColunas - 1), std::clamp(r + dr, 0, kLinhas - 1))];
            campo_[índice(c, r)] = soma / 9.0f;
        }
    // 3. The route along the real channel, then the channel widened around it.
    if (!traçarRota(config, erro)) {
        campo_.clear();
        return false;
    }
    std::vector<float> paraRota(n, kSemSemente);
    // Half-cell steps keep neighbouring seeds from skipping a node along the route.
    for (float s = config.inícioAlargamento; s <= rota_.comprimento(); s += kCélula * 0.5f) {
        const Vec3 p = rota_.pontoEm(s);
        const int c = static_cast<int>(std::lround((p.x - kXMín) / kCélula));
        const int r = static_cast<int>(std::lround((p.z - kZMín) / kCélula));
        if (c >= 0 && r >= 0 && c < kColunas && r < kLinhas) paraRota[índice(c, r)] = 0;
    }
    // The widened channel is -meiaLarguraCanal on the route and reaches 0 at that distance from
    // it. Taking the minimum can only add water, so places already wider keep their banks.
    transformadaDistânciaQuadrada(paraRota, kColunas, kLinhas);
    for (std::size_t i = 0; i < n; ++i)
        campo_[i] = std::min(campo_[i], std::sqrt(paraRota[i]) * kCélula - config.meiaLarguraCanal);
    // 4. Authored quays, basins and channels.
    for (const FormaMapa& f : config.formas)
        for (int r = 0; r < kLinhas; ++r)
            for (int c = 0; c < kColunas; ++c) {
                float& v = campo_[índice(c, r)];
                const float d = f.distância(kXMín + c * kCélula, kZMín + r * kCélula);
                // The minimum joins the figure to the water; the maximum with -d joins it to the
                // land. At 8 units inside a fill, d = -8 raises the node to at least +8. Later
                // forms act on the result of earlier ones, so their order counts where they
                // overlap.
                v = f.efeito == FormaMapa::Efeito::Corte ? std::min(v, d) : std::max(v, -d);
            }
    calcularNegritude(config);
    return true;
}

bool MapaRio::traçarRota(const ConfigMapaRio& config, std::string* erro) {
    // The nearest node at least 20 units from any bank, so the route starts in open water.
    auto nóNaÁgua = [&](const PontoGeo& g, std::size_t& saída) {
        const Vec3 p = ProjeçãoGeo::paraCena(g);
        const int c0 = static_cast<int>(std::lround((p.x - kXMín) / kCélula));
        const int r0 = static_cast<int>(std::lround((p.z - kZMín) / kCélula));
        float melhor = kInf;
        // The search covers 200 nodes, 1000 units, each way around the given point, cut to the
        // grid. If no node there is deep enough, the lambda returns false and saída is left
        // untouched.
        for (int r = std::max(0, r0 - 200); r <= std::min(kLinhas - 1, r0 + 200); ++r)
            for (int c = std::max(0, c0 - 200); c <= std::min(kColunas - 1, c0 + 200); ++c) {
                if (campo_[índice(c, r)] > -20.0f) continue;
                const float d = static_cast<float>((c - c0) * (c - c0) + (r - r0) * (r - r0));
                if (d < melhor) {
                    melhor = d;
                    saída = índice(c, r);
                }
            }
        return melhor < kInf;
    };
    std::size_t início = 0, fim = 0;
    if (!nóNaÁgua(config.inícioRota, início) || !nóNaÁgua(config.fimRota, fim)) {
        if (erro) *erro = "the river route's ends are not near water in the mask";
        return false;
    }
    // Cheapest path where a step near the bank costs far more than one mid-channel.
    const std::size_t n = campo_.size();
    std::vector<float> custo(n, kInf);
    std::vector<std::uint32_t> anterior(n, std::numeric_limits<std::uint32_t>::max());
    using Item = std::pair<float, std::size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> fila;
    custo[início] = 0;
    fila.push({0.0f, início});
    static const int dc[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static const int dr[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!fila.empty()) {
        auto [k, i] = fila.top();
        fila.pop();
        // Step costs are positive, so once the end is taken from the queue its cost is final.
        if (i == fim) break;
        if (k > custo[i]) continue;
        const int c = static_cast<int>(i % kColunas), r = static_cast<int>(i / kColunas);
        for (int d = 0; d < 8; ++d) {
            const int nc = c + dc[d], nr = r + dr[d];
            if (nc < 0 || nr < 0 || nc >= kColunas || nr >= kLinhas) continue;
            const std::size_t j = índice(nc, nr);
            const float prof = -campo_[j];
            if (prof <= 0) continue;
            // The factor is close to 31 at the bank and falls with depth: 145 units out it is 1 +
            // 30 / (1 + 29) = 2. The path therefore accepts a longer way to stay in mid-channel.
            const float passo = (d < 4 ? 1.0f : 1.41421356f) * (1.0f + 30.0f / (1.0f + prof / kCélula));
            if (k + passo < custo[j]) {
                custo[j] = k + passo;
                anterior[j] = static_cast<std::uint32_t>(i);
                fila.push({custo[j], j});
            }
        }
    }
    if (custo[fim] == kInf) {
        if (erro) *erro = "the water mask has no channel from the capital to the lower river";
        return false;
    }
    std::vector<Vec3> caminho;
    // Predecessors lead from the end back to the start, so the list is reversed afterwards. The
    // loop must stop at the start, which has no predecessor.
    for (std::size_t i = fim;; i = anterior[i]) {
        caminho.push_back({kXMín + static_cast<float>(i % kColunas) * kCélula, 0,
                           kZMín + static_cast<float>(i / kColunas) * kCélula});
        if (i == início) break;
    }
    std::reverse(caminho.begin(), caminho.end());
    // Smooth the grid's zigzag twice with a moving average; the ends stay put.
    for (int passada = 0; passada < 2; ++passada) {
        std::vector<Vec3> liso = caminho;
        const int m = static_cast<int>(caminho.size()), janela = 12;
        for (int i = 1; i + 1 < m; ++i) {
            const int a = std::max(0, i - janela), b = std::min(m - 1, i + janela);
            // The window shrinks equally on both sides near an end, so the average is not pulled
            // inwards: node 3 averages nodes 0 to 6, while one far from both ends averages 25.
            const int w = std::min(i - a, b - i);
            Vec3 soma;
            for (int k = i - w; k <= i + w; ++k) soma += caminho[k];
            liso[i] = soma / static_cast<float>(2 * w + 1);
        }
        caminho = std::move(liso);
    }
    RotaRio bruta;
    bruta.definir(std::move(caminho));
    std::vector<Vec3> pontos;
    // Resampling gives even 10-unit spacing. The strict comparison leaves the exact end to the
    // line below, so it is added once.
    for (float s = 0; s < bruta.comprimento(); s += 10.0f) pontos.push_back(bruta.pontoEm(s));
    pontos.push_back(bruta.pontoEm(bruta.comprimento()));
    rota_.definir(std::move(pontos));
    return true;
}

// Spreads the two source waters from the west edge and stores their mix per node. It relies on the
// final shoreline, since shapes can open or close a passage.
void MapaRio::calcularNegritude(const ConfigMapaRio& config) {
    std::vector<std::size_t> negro, solimões;
    for (int r = 0; r < kLinhas; ++r) {
        const std::size_t i = índice(0, r);
        if (campo_[i] >= 0) continue;
        const double lat = ProjeçãoGeo::kLatOrigem + (kZMín + r * kCélula) / ProjeçãoGeo::kUnidadesPorGrau;
        (lat > config.latDivisaFontes ? negro : solimões).push_back(i);
    }
    const std::vector<float> dN = distânciaPelaÁgua(campo_, kColunas, kLinhas, negro, kCélula);
    const std::vector<float> dS = distânciaPelaÁgua(campo_, kColunas, kLinhas, solimões, kCélula);
    // The meeting point: where the two waters first reach the same place.
    float encontro = kInf;
    std::size_t nóEncontro = 0;
    // The smallest larger distance wins: a node at 360 and 380 beats one at 300 and 420, because
    // both waters have arrived there sooner.
    for (std::size_t i = 0; i < campo_.size(); ++i)
        if (dN[i] < kInf && dS[i] < kInf && std::max(dN[i], dS[i]) < encontro) {
            encontro = std::max(dN[i], dS[i]);
            nóEncontro = i;
        }
    float sEncontro = 0;
    if (encontro < kInf && !rota_.vazia())
        sEncontro = rota_.projetar(kXMín + static_cast<float>(nóEncontro % kColunas) * kCélula,
                                   kZMín + static_cast<float>(nóEncontro / kColunas) * kCélula).aoLongo;
    negritude_.assign(campo_.size(), 0.0f);
    for (std::size_t i = 0; i < campo_.size(); ++i) {
        const bool temN = dN[i] < kInf, temS = dS[i] < kInf;
        if (!temN && !temS) {
            negritude_[i] = 0.55f;  // lakes and side channels: tea-coloured
            continue;
        }
        if (!temS) {
            negritude_[i] = 1;
            continue;
        }
        // Nodes reached only by the Solimões keep the 0 they were assigned above.
        if (!temN || encontro == kInf) continue;
        // Which water reaches a place first says its colour near the meeting.
        const float além = std::max(0.0f, std::min(dN[i], dS[i]) - encontro);
        // Equal distances give 0.5; a lead of 15 units or more for either water gives its pure
        // colour.
        float n = suave(-15.0f, 15.0f, dS[i] - dN[i]);
        if (além < 1800.0f && !rota_.vazia()) {
            // Below the meeting the two run side by side for kilometres without mixing:
            // the black Negro along the left (north) bank, the brown Solimões along the right,
            // their border swirling and blurring downstream until all is brown.
            const float x = kXMín + static_cast<float>(i % kColunas) * kCélula;
            const float z = kZMín + static_cast<float>(i / kColunas) * kCélula;
            const PosiçãoNaRota p = rota_.projetar(x, z);
            const float depois = p.aoLongo - sEncontro;
            if (depois > -50.0f) {
                const Vec3 d = rota_.direçãoEm(p.aoLongo);
                // Positive on the left bank: for d = (1, 0, 0) the second vector is (0, 0, 1),
                // north.
                const float lado = dot(Vec3{x, 0, z} - p.ponto, Vec3{-d.z, 0, d.x});
                const float t = std::max(0.0f, depois);
                // The swing grows to its full 30 units over the first 250, so the border starts
                // without a kink.
                const float onda = 30.0f * std::sin(t / 85.0f) * std::min(1.0f, t / 250.0f);
                const float largura = 6.0f + 0.06f * t;
                const float lateral = suave(-largura, largura, lado - onda);
                // Eases from the distance-based mix to the side-based one, from 50 units before
                // the meeting to 150 after it.
                n += (lateral - n) * suave(-50.0f, 150.0f, depois);
                // Dark water fades between 500 and 1600 units downstream; at 1050 half of it is
                // left.
                n *= 1.0f - suave(500.0f, 1600.0f, t);
            }
        } else {
            n = 0;
        }
        negritude_[i] = n;
    }
}

float MapaRio::amostra(const std::vector<float>& g, float x, float z) const {
    if (g.empty()) return 0;
    const float fc = std::clamp((x - kXMín) / kCélula, 0.0f, static_cast<float>(kColunas - 1));
    const float fr = std::clamp((z - kZMín) / kCélula, 0.0f, static_cast<float>(kLinhas - 1));
    // The cell index stops one short of the last node so that c + 1 and r + 1 exist. At the east
    // edge fc = 1300 gives c = 1299 and tx = 1, which reads the last column exactly.
    const int c = std::min(static_cast<int>(fc), kColunas - 2), r = std::min(static_cast<int>(fr), kLinhas - 2);
    const float tx = fc - c, tz = fr - r;
    const float a = g[índice(c, r)], b = g[índice(c + 1, r)], d = g[índice(c, r + 1)], e = g[índice(c + 1, r + 1)];
    return (a * (1 - tx) + b * tx) * (1 - tz) + (d * (1 - tx) + e * tx) * tz;
}

// Before a build every point counts as land, one unit from the water.
float MapaRio::distânciaMargem(float x, float z) const { return campo_.empty() ? 1.0f : amostra(campo_, x, z); }

float MapaRio::nó(int coluna, int linha) const {
    if (campo_.empty()) return 1.0f;
    return campo_[índice(std::clamp(coluna, 0, kColunas - 1), std::clamp(linha, 0, kLinhas - 1))];
}

float MapaRio::negritude(float x, float z) const { return amostra(negritude_, x, z); }

Vec3 MapaRio::paraTerra(float x, float z) const {
    const float h = kCélula;
    Vec3 g{distânciaMargem(x + h, z) - distânciaMargem(x - h, z), 0, distânciaMargem(x, z + h) - distânciaMargem(x, z - h)};
    // Where the field is flat there is no direction to normalise, so a fixed unit vector is
    // returned instead.
    return g.lengthSquared() > 1e-12f ? g.normalized() : Vec3::forward();
}

Vec3 MapaRio::margemMaisPróxima(const Vec3& p) const {
    Vec3 q{p.x, 0, p.z};
    for (int i = 0; i < 12; ++i) {
        const float d = distânciaMargem(q.x, q.z);
        if (std::fabs(d) < 0.01f) break;
        // Over water d is negative, so the step goes inland; on land it goes towards the water.
        // Blurring and shapes make the field only roughly a distance, hence the repeats.
        q -= paraTerra(q.x, q.z) * d;
    }
    // Finish by bisection across the bank so the point sits on the zero line itself.
    const Vec3 n = paraTerra(q.x, q.z);
    // Brackets the bank 3 units each way. If the signs do not differ, the bisection is skipped and
    // the midpoint returned is q itself.
    Vec3 água = q - n * 3.0f, terra = q + n * 3.0f;
    if (distânciaMargem(água.x, água.z) < 0 && distânciaMargem(terra.x, terra.z) > 0)
        for (int i = 0; i < 30; ++i) {
            const Vec3 m = (água + terra) * 0.5f;
            (distânciaMargem(m.x, m.z) < 0 ? água : terra) = m;
        }
    return (água + terra) * 0.5f;
}
