/*
 * Paints a small map of one river stretch straight into a texture's pixels. A frame is first
 * fitted around the route, then each pixel takes its ground colour from its distance to the river
 * bank. Towns, route, save bars and markers are laid over that in this order, so what comes later
 * covers what came before. Scene x runs to the right and scene z runs up the picture, which makes
 * row 0 the greatest z; Enquadramento turns scene positions into pixels, and the ground loop does
 * the reverse by hand.
 */
#include "content/voyage/ilustracao_trecho.h"

#include <algorithm>
#include <cmath>

#include "content/world/mundo_cena.h"
#include "platform/render/texture.h"
#include "world/geo/mundo_rio.h"
#include "world/geo/relevo_terreno.h"

using engine::Color;
using engine::Vec3;

namespace {

constexpr int kLargura = 512, kAltura = 288;

// Linear blend from a to b. The factor is clamped, so callers may pass one outside 0..1, and the
// result is always opaque whatever the alphas of a and b.
Color misturar(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

struct Enquadramento {
    float x0, z1, escala;  ///< scene x of pixel column 0, scene z of row 0, scene units per pixel
    int px(float x) const { return static_cast<int>(std::lround((x - x0) / escala)); }
    int py(float z) const { return static_cast<int>(std::lround((z1 - z) / escala)); }
};

void ponto(engine::Texture& t, const Enquadramento& e, const Vec3& p, int raio, const Color& cor) {
    const int cx = e.px(p.x), cy = e.py(p.z);
    for (int y = -raio - 1; y <= raio + 1; ++y)
        for (int x = -raio - 1; x <= raio + 1; ++x) {
            // Squared distances spare a root. With raio 2, offsets up to d2 = 4 take the colour, 5
            // to 9 the dark outline, and the corners of the square stay untouched.
            const int d2 = x * x + y * y;
            if (d2 <= raio * raio) t.setPixel(cx + x, cy + y, cor);
            else if (d2 <= (raio + 1) * (raio + 1)) t.setPixel(cx + x, cy + y, Color{0.08f, 0.08f, 0.08f});
        }
}

}  // namespace

std::shared_ptr<engine::Texture> IlustracaoTrecho(const GeografiaRio& geo, const DadosMunicípio& m) {
    auto tex = std::make_shared<engine::Texture>("Ilustração " + m.Nome, kLargura, kAltura);
    tex->wrap = engine::Texture::Wrap::Clamp;
    const MapaRio& mapa = geo.mundo->mapa();
    const RelevoTerreno& relevo = geo.mundo->relevo();
    const RotaRio& rota = mapa.rota();

    // Frame the route of the stretch with a margin, at the picture's aspect.
    float xmin = 1e9f, xmax = -1e9f, zmin = 1e9f, zmax = -1e9f;
    // The end can fall between two samples: from 0 to 50 only 0, 20 and 40 are taken. The margin
    // below is far wider than one step, so that end still lies inside the frame.
    for (float s = m.trechoDe; s <= m.trechoAté + 1; s += 20) {
        const Vec3 p = rota.pontoEm(std::min(s, m.trechoAté));
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), zmin = std::min(zmin, p.z), zmax = std::max(zmax, p.z);
    }
    const float margem = 220;
    xmin -= margem, xmax += margem, zmin -= margem, zmax += margem;
    // The larger ratio wins so both axes fit. An area of 2560 x 1000 gives 5 and 3.47, so the
    // scale is 5 and the picture shows 1440 units of z, the surplus shared equally above and
    // below.
    const float escala = std::max((xmax - xmin) / kLargura, (zmax - zmin) / kAltura);
    const float cx = (xmin + xmax) / 2, cz = (zmin + zmax) / 2;
    const Enquadramento e{cx - escala * kLargura / 2, cz + escala * kAltura / 2, escala};

    auto& px = tex->editPixels();
    const Color praia{0.86f, 0.78f, 0.58f}, várzea{0.42f, 0.6f, 0.25f}, mata{0.12f, 0.32f, 0.1f};
    for (int y = 0; y < kAltura; ++y)
        for (int x = 0; x < kLargura; ++x) {
            const float wx = e.x0 + (x + 0.5f) * escala, wz = e.z1 - (y + 0.5f) * escala;
            // Negative over water, positive on land, in scene units, so the limits below are
            // widths on the ground and not pixels.
            const float F = mapa.distânciaMargem(wx, wz);
            Color c;
            if (F < 0) {
                c = relevo.corÁgua(wx, wz);
                c = misturar(c, Color{0.92f, 0.9f, 0.8f}, F > -escala ? 0.35f : 0.0f);  // a light bank line
            } else if (F < 10) {
                c = praia;
            } else if (F < 140) {
                // The blend is 0 at 10, one half at 75 and 1 at 140, so it runs into the plain
                // forest colour without a visible step.
                c = misturar(várzea, mata, (F - 10) / 130);
            } else {
                c = mata;
            }
            // A little relief shading from the field's slope, light from the north-west.
            const float dx = mapa.distânciaMargem(wx + escala, wz) - F, dz = mapa.distânciaMargem(wx, wz + escala) - F;
            if (F > 0) c = misturar(c, Color{0, 0, 0}, std::clamp(0.12f + (dx - dz) * 0.08f, 0.0f, 0.35f));
            // Four bytes per pixel, row after row: row 1 starts at byte 2048.
            const std::size_t i = (static_cast<std::size_t>(y) * kLargura + x) * 4;
            px[i] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            px[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            px[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            px[i + 3] = 255;
        }

    // The towns as built-up patches.
    for (const PovoadoPosto& p : geo.povoados) {
        // The patch has 80% of the town's radius but never less than 2 pixels. At 5 units per
        // pixel a radius of 100 gives 16, while a radius of 10 would give 1 and is raised to 2.
        const int r = std::max(2, static_cast<int>(p.área.raio / escala * 0.8f));
        const Color cor = p.dados && p.dados->tipo != DadosPovoado::Tipo::Comunidade ? Color{0.78f, 0.42f, 0.32f}
                                                                                     : Color{0.72f, 0.6f, 0.45f};
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const float wx = p.área.centro.x + x * escala, wz = p.área.centro.z + y * escala;
                // Skipping water cuts the patch off at the bank, so a riverside town does not
                // spill into the river.
                if (x * x + y * y > r * r || mapa.distânciaMargem(wx, wz) <= 0) continue;
                const int ix = e.px(wx), iy = e.py(wz);
                tex->setPixel(ix, iy, misturar(tex->pixel(ix, iy), cor, 0.55f));
            }
    }
    // The route, dashed.
    for (float s = m.trechoDe; s < m.trechoAté; s += escala) {
        // Each step is one pixel long, six drawn and six skipped. At scale 5 the route shows from
        // 0 to 30 and is blank from 30 to 60.
        if (static_cast<int>((s - m.trechoDe) / (escala * 6)) % 2) continue;
        const Vec3 p = rota.pontoEm(s);
        tex->setPixel(e.px(p.x), e.py(p.z), Color{0.98f, 0.98f, 0.95f});
    }
    for (const DadosPontoSalvamento& s : m.PontosSalvamento) {
        const Vec3 c = rota.pontoEm(s.aoLongo), d = rota.direçãoEm(s.aoLongo);
        // The route direction turned a quarter on the ground: (0, 0, 1) becomes (1, 0, 0). The bar
        // therefore lies across the river.
        const Vec3 lado{d.z, 0, -d.x};
        // Half-pixel steps keep a slanted bar free of holes; w makes it three pixels thick.
        for (float k = -s.Caixa.x / 2; k <= s.Caixa.x / 2; k += escala * 0.5f)
            for (float w = -1; w <= 1; ++w) {
                const Vec3 q = c + lado * k + d * (w * escala);
                tex->setPixel(e.px(q.x), e.py(q.z), Color{1.0f, 0.5f, 0.05f});
            }
    }
    for (const DadosFlutuante& f : m.Flutuantes) ponto(*tex, e, resolverLugar(mapa, f.lugar).posição, 2, Color{0.96f, 0.96f, 0.96f});
    for (const DadosPontão& p : m.Pontoes) ponto(*tex, e, resolverLugar(mapa, p.lugar).posição, 3, Color{0.9f, 0.15f, 0.12f});
    for (const DadosPorto& p : m.Portos) ponto(*tex, e, resolverLugar(mapa, p.lugar).posição, 4, Color{1.0f, 0.82f, 0.1f});
    return tex;
}
