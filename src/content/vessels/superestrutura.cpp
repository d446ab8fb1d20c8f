/*
 * Builds what stands above the hull: deck levels, wheelhouse, windscreen, doors, funnel, masts and
 * gear, chosen by the flags and sizes of the arrangement. Helpers add walls, slabs, rails and
 * posts to the hull, lining and glass meshes, while the main function works upwards and collects
 * anchor points in p for the caller. Order matters: later steps read the roof height and
 * wheelhouse top left by earlier ones, and some overwrite points set before them. Heights are
 * measured from the deck height H, and z grows from stern to bow.
 */
#include "content/vessels/superestrutura.h"

#include <algorithm>
#include <cmath>

#include "content/vessels/construtor_malha.h"

using engine::Vec3;

// Builds the wall between floor points p0 and p1 as solid bands below the sill and above the
// header, with pillars and panes alternating between them. Sill and header heights are measured
// from the wall's foot. A wall with no windows, or with a header not above the sill, becomes one
// solid face.
void paredeComJanelas(MalhasSuperestrutura& m, Vec3 p0, Vec3 p1, float h, int janelas, float peitoril, float verga,
                      Vec3 fora, int slot) {
    Vec3 ao = p1 - p0;
    float comp = ao.length();
    // Returning here also keeps a zero length out of the division below.
    if (comp < 0.05f || h < 0.05f) return;
    Vec3 d = ao / comp;
    Vec3 up{0, 1, 0};
    // Each solid piece is laid twice on the same plane: hull colour facing fora and lining facing
    // the other way, so the wall shows a different material inside and out.
    auto faces = [&](Vec3 a, Vec3 b, float y0, float y1) {
        Vec3 q0 = a + up * y0, q1 = b + up * y0, q2 = b + up * y1, q3 = a + up * y1;
        m.casco.quad(slot, q0, q1, q2, q3, fora);
        m.forro.quad(0, q0, q1, q2, q3, -fora);
    };
    janelas = std::max(0, janelas);
    if (janelas == 0 || verga <= peitoril) {
        faces(p0, p1, 0, h);
        return;
    }
    // At least 5 cm of wall stays above the windows. The wheelhouse code repeats this limit when
    // it reports the header height, so change the two together.
    verga = std::min(verga, h - 0.05f);
    faces(p0, p1, 0, peitoril);
    faces(p0, p1, verga, h);
    // There is one more pillar than windows, and the pillars share a quarter of the wall unless
    // that makes them thinner than 12 cm. A 6 m wall with 4 windows gets 5 pillars of 0.3 m and
    // panes of 1.125 m.
    float pilar = std::max(0.12f, comp * 0.25f / static_cast<float>(janelas + 1));
    float vão = (comp - pilar * static_cast<float>(janelas + 1)) / static_cast<float>(janelas);
    // Panes narrower than 20 cm aren't worth cutting, so the band is closed. This also catches a
    // negative width, when the minimum pillars alone exceed the wall.
    if (vão < 0.2f) {
        faces(p0, p1, peitoril, verga);
        return;
    }
    float s = 0;
    Vec3 f = fora.normalized() * 0.02f;
    for (int i = 0; i <= janelas; ++i) {
        faces(p0 + d * s, p0 + d * (s + pilar), peitoril, verga);
        s += pilar;
        // The wall ends on a pillar, so the last pass adds no pane.
        if (i == janelas) break;
        Vec3 a = p0 + d * s, b = p0 + d * (s + vão);
        // Pane set a little in from the outer face, seen from both sides.
        Vec3 recuo = -f;
        m.vidro.quadDuplo(0, a + up * peitoril + recuo, b + up * peitoril + recuo, b + up * verga + recuo,
                          a + up * verga + recuo);
        float e = 0.05f;
        // Four 5 cm strips frame the pane. They sit 2 cm outside the wall plane while the glass
        // sits 2 cm inside it, which keeps them from sharing a plane with the wall faces.
        m.vidro.quad(1, a + up * (verga - e) + f, b + up * (verga - e) + f, b + up * verga + f, a + up * verga + f, fora);
        m.vidro.quad(1, a + up * peitoril + f, b + up * peitoril + f, b + up * (peitoril + e) + f,
                     a + up * (peitoril + e) + f, fora);
        m.vidro.quad(1, a + up * peitoril + f, a + d * e + up * peitoril + f, a + d * e + up * verga + f,
                     a + up * verga + f, fora);
        m.vidro.quad(1, b - d * e + up * peitoril + f, b + up * peitoril + f, b + up * verga + f,
                     b - d * e + up * verga + f, fora);
        s += vão;
    }
}

namespace {

constexpr float kLaje = 0.14f;  // deck slab thickness, metres

// A deck slab or roof: top face in `slotTopo`, ceiling in the lining, edges in the stripe colour.
void laje(MalhasSuperestrutura& m, float x0, float x1, float z0, float z1, float y, int slotTopo) {
    Vec3 c{(x0 + x1) / 2, y - kLaje / 2, (z0 + z1) / 2};
    Vec3 t{x1 - x0, kLaje, z1 - z0};
    // y is the top surface and the thickness hangs below it. Walls and posts are therefore built h
    // - kLaje tall, so that they meet the underside of the slab above.
    float yb = y - kLaje;
    m.casco.quad(slotTopo, {x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, {0, 1, 0});
    m.forro.quad(0, {x0, yb, z0}, {x1, yb, z0}, {x1, yb, z1}, {x0, yb, z1}, {0, -1, 0});
    m.casco.quad(SlotFaixa, {x0, yb, z0}, {x1, yb, z0}, {x1, y, z0}, {x0, y, z0}, {0, 0, -1});
    m.casco.quad(SlotFaixa, {x0, yb, z1}, {x1, yb, z1}, {x1, y, z1}, {x0, y, z1}, {0, 0, 1});
    m.casco.quad(SlotFaixa, {x0, yb, z0}, {x0, yb, z1}, {x0, y, z1}, {x0, y, z0}, {-1, 0, 0});
    m.casco.quad(SlotFaixa, {x1, yb, z0}, {x1, yb, z1}, {x1, y, z1}, {x1, y, z0}, {1, 0, 0});
    (void)c;
    (void)t;
}

// Rail along a line at floor height y: posts and two bars.
void guardaCorpo(ConstrutorMalha& c, Vec3 a, Vec3 b, float altura) {
    Vec3 ab = b - a;
    float comp = ab.length();
    if (comp < 0.1f) return;
    // Truncating keeps the gaps at 1.2 m or more once there are several: a 5 m rail gets 4 gaps of
    // 1.25 m and 5 posts.
    int postes = std::max(1, static_cast<int>(comp / 1.2f));
    for (int i = 0; i <= postes; ++i) {
        Vec3 p = a + ab * (static_cast<float>(i) / static_cast<float>(postes));
        c.caixa(SlotDetalhe, p + Vec3{0, altura / 2, 0}, {0.05f, altura, 0.05f});
    }
    Vec3 meio = (a + b) * 0.5f;
    // The bars are boxes sized by the x and z extents of the line, so the rail must run along one
    // axis; a diagonal would give a wide plate instead of a bar.
    Vec3 tam{std::fabs(ab.x) + 0.05f, 0.05f, std::fabs(ab.z) + 0.05f};
    c.caixa(SlotDetalhe, meio + Vec3{0, altura, 0}, tam);
    c.caixa(SlotDetalhe, meio + Vec3{0, altura * 0.5f, 0}, {tam.x, 0.03f, tam.z});
}

void pilares(ConstrutorMalha& c, float x0, float x1, float z0, float z1, float y, float h) {
    // Posts stand in pairs at both ends and at equal steps between: 10 m gives 3 steps, so 4 pairs
    // 3.33 m apart.
    int n = std::max(1, static_cast<int>((z1 - z0) / 2.6f));
    for (int i = 0; i <= n; ++i) {
        float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(n);
        for (float x : {x0, x1}) c.caixa(SlotDetalhe, {x, y + h / 2, z}, {0.12f, h, 0.12f});
    }
}

// Cattle pen: tall slatted fence.
void curral(ConstrutorMalha& c, Vec3 a, Vec3 b, float altura) {
    Vec3 ab = b - a;
    float comp = ab.length();
    int ripas = std::max(1, static_cast<int>(comp / 0.45f));
    for (int i = 0; i <= ripas; ++i) {
        Vec3 p = a + ab * (static_cast<float>(i) / static_cast<float>(ripas));
        c.caixa(SlotDetalhe, p + Vec3{0, altura / 2, 0}, {0.07f, altura, 0.07f});
    }
    // As with the guard rail, the horizontal boards take their size from the line's extents, so a
    // fence side must follow x or z. The top board is centred on altura.
    Vec3 meio = (a + b) * 0.5f;
    for (float y : {0.35f, 0.8f, 1.25f, altura})
        c.caixa(SlotDetalhe, meio + Vec3{0, y, 0}, {std::fabs(ab.x) + 0.07f, 0.08f, std::fabs(ab.z) + 0.07f});
}

// Four walls of a box-shaped space, windows on each side by its length.
void caixaFechada(MalhasSuperestrutura& m, const NívelArranjo& n, float y, float h, float peitoril, float verga,
                  float passoJanela, bool comFrente = true) {
    float x0 = n.xCentro - n.meiaLargura, x1 = n.xCentro + n.meiaLargura;
    int jl = std::max(1, static_cast<int>((n.z1 - n.z0) / passoJanela));
    // An odd count across keeps a window, not a pillar, in front of the helm.
    int jt = std::max(1, static_cast<int>((x1 - x0) / passoJanela));
    // A 4 m front at a 1.5 m pitch would get 2 windows with a pillar in the centre; it gets 3
    // instead. The back wall uses the same count.
    if (jt % 2 == 0) ++jt;
    paredeComJanelas(m, {x1, y, n.z0}, {x1, y, n.z1}, h, jl, peitoril, verga, {1, 0, 0}, SlotCabine);
    paredeComJanelas(m, {x0, y, n.z0}, {x0, y, n.z1}, h, jl, peitoril, verga, {-1, 0, 0}, SlotCabine);
    // Without its front the box stays open at z1, where the raked nose closes it.
    if (comFrente) paredeComJanelas(m, {x0, y, n.z1}, {x1, y, n.z1}, h, jt, peitoril, verga, {0, 0, 1}, SlotCabine);
    paredeComJanelas(m, {x0, y, n.z0}, {x1, y, n.z0}, h, jt, peitoril, verga, {0, 0, -1}, SlotCabine);
}

}  // namespace

PontosSuperestrutura construirSuperestrutura(MalhasSuperestrutura m, const Arranjo& a, const FormaCasco& casco,
                                             bool portaDeVidro) {
    PontosSuperestrutura p;
    const float L = casco.comprimento(), W = casco.largura(), H = casco.altura();
    const float h = a.alturaNível;
    // Default ensign point near the stern, kept by boats with a windscreen or without deck levels.
    p.popa = {0, casco.alturaConvés(0.3f), 0.3f};
    if (!a.níveis.empty() && !a.paraBrisa) {
        // Over the decks the ensign flies from the top roof's after edge, where it is seen.
        float topo = H, z = 0.3f;
        for (std::size_t k = 0; k < a.níveis.size(); ++k) {
            // The floor height one storey up is this level's roof. The strict comparison keeps the
            // first level found when two roofs are equally high.
            float yk = a.alturaPiso(H, a.pisoDe(k) + 1);
            if (yk > topo) {
                topo = yk;
                z = a.níveis[k].z0 + 0.1f;
            }
        }
        p.popa = {0, topo, z};
    }
    p.alturaTopo = H;

    for (std::size_t k = 0; k < a.níveis.size(); ++k) {
        const NívelArranjo& n = a.níveis[k];
        const int piso = a.pisoDe(k);
        float y = a.alturaPiso(H, piso);
        float x0 = n.xCentro - n.meiaLargura, x1 = n.xCentro + n.meiaLargura;
        // Floor 0 gets no slab here, since it lies at the hull's own deck height.
        if (piso > 0) laje(m, x0, x1, n.z0, n.z1, y, SlotConvés);
        switch (n.lado) {
            case LadoNível::Fechado:
            {
                // The cabin the helm is in gets taller windows; a raked glazed nose is its front.
                const bool comando = a.nívelCasa < 0 && static_cast<int>(k) == std::max(0, a.helmNível);
                const bool nariz = k == 0 && a.frenteInclinada;
                caixaFechada(m, n, y, h - kLaje, std::min(1.0f, h * 0.4f), comando ? h - kLaje - 0.2f : h - 0.55f, 1.5f,
                             !nariz);
                break;
            }
            case LadoNível::Aberto:
                pilares(m.casco, x0 + 0.06f, x1 - 0.06f, n.z0 + 0.06f, n.z1 - 0.06f, y, h - kLaje);
                // Rails go up on raised decks along both sides and the after edge; the forward
                // edge gets none.
                if (piso > 0) {
                    guardaCorpo(m.casco, {x0, y, n.z0}, {x0, y, n.z1}, 1.0f);
                    guardaCorpo(m.casco, {x1, y, n.z0}, {x1, y, n.z1}, 1.0f);
                    guardaCorpo(m.casco, {x0, y, n.z0}, {x1, y, n.z0}, 1.0f);
                }
                break;
            case LadoNível::Curral:
                pilares(m.casco, x0 + 0.06f, x1 - 0.06f, n.z0 + 0.06f, n.z1 - 0.06f, y, h - kLaje);
                curral(m.casco, {x0, y, n.z0}, {x0, y, n.z1}, 1.6f);
                curral(m.casco, {x1, y, n.z0}, {x1, y, n.z1}, 1.6f);
                curral(m.casco, {x0, y, n.z1}, {x1, y, n.z1}, 1.6f);
                curral(m.casco, {x0, y, n.z0}, {x1, y, n.z0}, 1.6f);
                break;
        }
        // Roof over this level where nothing stands on it; the next level's floor covers the rest.
        float yTeto = y + h;
        const NívelArranjo* acimaP = nullptr;
        // Looks for a level one floor up that overlaps this one in z; touching ends don't count.
        // If several overlap, the last in the list is kept.
        for (std::size_t j = 0; j < a.níveis.size(); ++j)
            if (a.pisoDe(j) == piso + 1 && a.níveis[j].z0 < n.z1 && a.níveis[j].z1 > n.z0) acimaP = &a.níveis[j];
        if (!acimaP) {
            float beiral = 0.3f;
            laje(m, x0 - beiral, x1 + beiral, n.z0 - beiral, n.z1 + beiral, yTeto, SlotTeto);
            // Covered levels needn't raise alturaTopo, because the level above them lies higher.
            p.alturaTopo = std::max(p.alturaTopo, yTeto);
        } else {
            // A level from z 2 to 20 under one from 6 to 15 gets roof pieces over 2 to 6 and 15 to
            // 20. Ledges of 20 cm or less are left out.
            const NívelArranjo& acima = *acimaP;
            // Parts of this roof that stick out beyond the level above get their own slab.
            if (acima.z0 > n.z0 + 0.2f) laje(m, x0, x1, n.z0, acima.z0, yTeto, SlotTeto);
            if (acima.z1 < n.z1 - 0.2f) laje(m, x0, x1, acima.z1, n.z1, yTeto, SlotTeto);
        }
    }

    // Fast launches: a raked, glazed nose ahead of the lowest cabin.
    if (a.frenteInclinada && !a.níveis.empty()) {
        // The nose is built up from H, so it expects the first level in the list to stand on floor
        // 0. That level's front wall was left out in the loop above.
        const NívelArranjo& n = a.níveis[0];
        float x0 = n.xCentro - n.meiaLargura, x1 = n.xCentro + n.meiaLargura;
        float y0 = H, yBaixo = H + std::min(0.7f, h * 0.3f), yAlto = H + h - kLaje;
        float z0 = n.z1, z1 = n.z1 + std::min(1.6f, L * 0.07f);
        // Swapping the slope's rise and run gives the direction square to it, pointing up and
        // forward.
        Vec3 inclinada = Vec3{0, z1 - z0, yAlto - yBaixo}.normalized();
        m.casco.quad(SlotCabine, {x0, y0, z1}, {x1, y0, z1}, {x1, yBaixo, z1}, {x0, yBaixo, z1}, {0, 0, 1});
        // The slope is open where the glazing band is, so the helm behind it sees out.
        auto naRampa = [&](float x, float t) { return Vec3{x, yBaixo + (yAlto - yBaixo) * t, z1 + (z0 - z1) * t}; };
        auto faixa = [&](float xa, float xb, float ta, float tb) {
            m.casco.quad(SlotCabine, naRampa(xa, ta), naRampa(xb, ta), naRampa(xb, tb), naRampa(xa, tb), inclinada);
            m.forro.quad(0, naRampa(xa, ta), naRampa(xb, ta), naRampa(xb, tb), naRampa(xa, tb), -inclinada);
        };
        // These four strips frame an opening from t 0.25 to 0.85, inset 12 cm at the sides. The
        // glazing below repeats those numbers, so move them together.
        faixa(x0, x1, 0, 0.25f);
        faixa(x0, x1, 0.85f, 1);
        faixa(x0, x0 + 0.12f, 0.25f, 0.85f);
        faixa(x1 - 0.12f, x1, 0.25f, 0.85f);
        for (float x : {x0, x1}) {
            Vec3 lado{x < n.xCentro ? -1.0f : 1.0f, 0, 0};
            // The cheeks close the triangle-like gap between the slope, the deck and the cabin's
            // side wall.
            m.casco.quad(SlotCabine, {x, y0, z0}, {x, y0, z1}, {x, yBaixo, z1}, {x, yAlto, z0}, lado);
        }
        // The glazing band across the slope, a hand's breadth proud of it.
        Vec3 f = inclinada * 0.02f;
        auto ponto = [&](float x, float t) { return Vec3{x, yBaixo + (yAlto - yBaixo) * t, z1 + (z0 - z1) * t} + f; };
        m.vidro.quadDuplo(0, ponto(x0 + 0.12f, 0.25f), ponto(x1 - 0.12f, 0.25f), ponto(x1 - 0.12f, 0.85f), ponto(x0 + 0.12f, 0.85f));
        m.vidro.viga(1, ponto(x0 + 0.1f, 0.85f), ponto(x1 - 0.1f, 0.85f), 0.05f);
        m.vidro.viga(1, ponto(x0 + 0.1f, 0.25f), ponto(x1 - 0.1f, 0.25f), 0.05f);
        // Mullions at the thirds: the middle of the nose stays clear ahead of the helm.
        for (float f : {1.0f / 3, 2.0f / 3}) {
            // This f is the fraction across the nose and hides the offset vector f; ponto captured
            // the vector, so the bars still stand proud of the slope.
            float x = x0 + (x1 - x0) * f;
            m.vidro.viga(1, ponto(x, 0.25f), ponto(x, 0.85f), 0.05f);
        }
        // The helm looks out through this nose, so its header is the top of the glazing, measured
        // from the deck. With h at 2.4, that is 0.7 + 1.56 × 0.85, about 2.03 m.
        if (a.nívelCasa < 0) {
            p.frenteComando = z0;
            p.vergaComando = yBaixo + (yAlto - yBaixo) * 0.85f - H;
        }
        // Covers the joint between slope and cabin roof; its underside is level with the top of
        // the slope.
        laje(m, x0, x1, z0 - 0.05f, z0 + 0.3f, yAlto + kLaje, SlotTeto);
    }

    // Wheelhouse.
    const bool temCasa = a.nívelCasa >= 0 && a.casa.z1 > a.casa.z0;
    float yCasa = temCasa ? a.alturaPiso(H, a.nívelCasa) : H;
    // True when no deck level shares the wheelhouse's floor, so that it stands alone on a roof.
    // The funnel step needs this later.
    bool casaSobreTeto = temCasa;
    for (std::size_t j = 0; j < a.níveis.size(); ++j)
        if (a.pisoDe(j) == a.nívelCasa) casaSobreTeto = false;
    if (temCasa) {
        const NívelArranjo& c = a.casa;
        // A wheelhouse on a roof has its own height, at most 2.3 m. One sharing a floor with a
        // deck level fits under that level's roof instead.
        float hc = std::min(h, 2.3f);
        bool sobreTeto = true;
        for (std::size_t j = 0; j < a.níveis.size(); ++j)
            if (a.pisoDe(j) == a.nívelCasa) sobreTeto = false;
        // Tall windows: a standing helmsman looks out under the header, not at it.
        const float vergaCasa = sobreTeto ? hc - 0.25f : h - kLaje - 0.2f;
        caixaFechada(m, c, yCasa, sobreTeto ? hc : h - kLaje, 0.95f, vergaCasa, 1.1f);
        p.frenteComando = c.z1;
        // Applies the same limit as paredeComJanelas, so the reported header matches the window
        // that was built.
        p.vergaComando = std::min(vergaCasa, (sobreTeto ? hc : h - kLaje) - 0.05f);
        float yTeto = yCasa + (sobreTeto ? hc : h);
        if (sobreTeto) {
            // The slab's underside rests on the walls, so its top, and the mast base with it, is
            // kLaje higher. A wheelhouse within a deck level adds no roof of its own.
            laje(m, c.xCentro - c.meiaLargura - 0.25f, c.xCentro + c.meiaLargura + 0.25f, c.z0 - 0.1f, c.z1 + 0.35f,
                 yTeto + kLaje, SlotTeto);
            yTeto += kLaje;
        }
        p.topoCasa = {c.xCentro, yTeto, (c.z0 + c.z1) / 2};
        p.frenteCasa = {c.xCentro, yTeto, c.z1};
        p.alturaTopo = std::max(p.alturaTopo, yTeto);
    } else if (!a.níveis.empty()) {
        // Steered from inside a cabin: the cabin's own front wall is ahead of the helm.
        const NívelArranjo& frente = a.níveis[static_cast<std::size_t>(std::clamp<int>(a.helmNível, 0, static_cast<int>(a.níveis.size()) - 1))];
        // A positive value means the raked nose has already set the view, and it must not be
        // replaced by the wall behind.
        if (p.frenteComando <= 0) {
            p.frenteComando = frente.z1;
            p.vergaComando = h - kLaje - 0.2f;
        }
        // The last level in the list stands for the top one here, so the mast and front points
        // depend on the list's order.
        const NívelArranjo& t = a.níveis.back();
        float yTeto = a.alturaPiso(H, a.pisoDe(a.níveis.size() - 1) + 1);
        p.topoCasa = {t.xCentro, yTeto, (t.z0 + t.z1) / 2};
        p.frenteCasa = {t.xCentro, yTeto, t.z1};
    } else {
        // With no cabin at all, the anchor floats above and a little ahead of the helm.
        p.topoCasa = {a.helmX, H + 1.4f, a.helmZ + 0.6f};
        p.frenteCasa = p.topoCasa;
    }

    // Speedboat cockpit: console and a raked windscreen across the boat.
    if (a.paraBrisa) {
        float zc = a.helmZ + 0.55f;
        float hwz = casco.meiaLargura(zc) - 0.15f;
        m.casco.caixa(SlotCabine, {a.helmX, H + 0.45f, zc}, {0.8f, 0.9f, 0.6f});
        // The screen's foot is 30 cm further forward than its top edge, which gives the rake.
        Vec3 b0{-hwz, H + 0.2f, zc + 0.35f}, b1{hwz, H + 0.2f, zc + 0.35f};
        Vec3 t0{-hwz + 0.1f, H + 1.05f, zc + 0.05f}, t1{hwz - 0.1f, H + 1.05f, zc + 0.05f};
        // The middle third of the windscreen is the walk-through door.
        Vec3 m0 = b0 + (b1 - b0) * 0.36f, m1 = b0 + (b1 - b0) * 0.64f;
        Vec3 n0 = t0 + (t1 - t0) * 0.36f, n1 = t0 + (t1 - t0) * 0.64f;
        m.vidro.quadDuplo(0, b0, m0, n0, t0);
        m.vidro.quadDuplo(0, m1, b1, t1, n1);
        m.vidro.caixa(1, (t0 + t1) * 0.5f, {(t1 - t0).length(), 0.05f, 0.05f});
        m.porta.quadDuplo(portaDeVidro ? 0 : 0, m0, m1, n1, n0);
        m.porta.caixa(1, (n0 + n1) * 0.5f, {(n1 - n0).length(), 0.04f, 0.04f});
        // The midpoint of two opposite corners is the door's centre; the small box is set 15 cm to
        // one side of it.
        m.porta.caixa(2, (m0 + n1) * 0.5f + Vec3{0.15f, 0, -0.03f}, {0.04f, 0.12f, 0.04f});
        p.topoCasa = {a.helmX, H + 1.1f, zc};
        p.frenteCasa = p.topoCasa;
        // The helm sees over the screen's top edge, so that edge gives both the position and the
        // 1.05 m height. These replace whatever the earlier steps reported.
        p.frenteComando = zc + 0.05f;
        p.vergaComando = 1.05f;
    }

    // Doors: a gangway door in each side of the lowest deck (a cabin door on the launches).
    if (!a.paraBrisa && !a.níveis.empty()) {
        // The door aims for 42% of the hull length but stays 1 m inside the level's ends: with L
        // at 20 and a level from 10 to 18, 8.4 becomes 11. std::clamp needs ordered bounds, so the
        // level must be at least 2 m long.
        float zp = a.níveis.empty() ? L * 0.4f : std::clamp(L * 0.42f, a.níveis[0].z0 + 1.0f, a.níveis[0].z1 - 1.0f);
        float xp = a.níveis.empty() ? W / 2 : a.níveis[0].xCentro + a.níveis[0].meiaLargura;
        float xq = a.níveis.empty() ? -W / 2 : a.níveis[0].xCentro - a.níveis[0].meiaLargura;
        float alt = std::min(1.9f, a.alturaNível - 0.3f);
        // The leaf stands 3 cm off the wall, just ahead of the window frames at 2 cm, so it covers
        // them where they overlap.
        for (float x : {xp + 0.03f, xq - 0.03f}) {
            float s = x > a.níveis[0].xCentro ? 1.0f : -1.0f;
            m.porta.quad(0, {x, H, zp - 0.45f}, {x, H, zp + 0.45f}, {x, H + alt, zp + 0.45f}, {x, H + alt, zp - 0.45f}, {s, 0, 0});
            m.porta.caixa(1, {x, H + alt + 0.04f, zp}, {0.06f, 0.08f, 1.0f});
            m.porta.caixa(1, {x, H + alt / 2, zp - 0.49f}, {0.06f, alt, 0.08f});
            m.porta.caixa(1, {x, H + alt / 2, zp + 0.49f}, {0.06f, alt, 0.08f});
            m.porta.caixa(2, {x + s * 0.03f, H + 1.0f, zp + 0.3f}, {0.04f, 0.04f, 0.12f});
        }
        // Gangplank stowed on the foredeck.
        if (!portaDeVidro) m.porta.caixa(2, {0, casco.alturaConvés(L * 0.9f) + 0.06f, L * 0.88f}, {0.6f, 0.06f, std::min(3.0f, L * 0.08f)});
    }

    // Funnel behind the wheelhouse.
    if (a.chaminé && !a.motorPopa) {
        // Behind a wheelhouse the funnel stands 0.5 m aft of it, but no further aft than 0.5 m
        // inside the last level. Without one it stands on the highest roof, on the centreline.
        Vec3 base = temCasa ? Vec3{a.casa.xCentro, a.alturaPiso(H, a.nívelCasa), std::max(a.casa.z0 - 0.5f, a.níveis.empty() ? 0.5f : a.níveis.back().z0 + 0.5f)}
                            : Vec3{0, p.alturaTopo, (a.níveis.empty() ? L * 0.2f : a.níveis.back().z0 + 0.8f)};
        // A wheelhouse inside a deck level has a roof over its floor, so the funnel starts from
        // the highest roof instead.
        if (temCasa && !casaSobreTeto) base.y = p.alturaTopo;
        float r = std::clamp(W * 0.06f, 0.18f, 0.55f);
        // Beside the wheelhouse when it fills the roof (tugs): twin stacks read as a pusher.
        if (casaSobreTeto && base.z > a.casa.z0 - 0.4f) base.x = a.casa.xCentro + a.casa.meiaLargura + r + 0.1f;
        float alt = std::clamp(L * 0.06f, 1.0f, 2.6f);
        m.casco.cilindro(SlotFaixa, base, r, alt, 10);
        m.casco.cilindro(SlotDetalhe, base + Vec3{0, alt, 0}, r * 1.08f, 0.18f, 10);
        // The exhaust point lies just above the cap, which is 0.18 m high.
        p.chaminé = base + Vec3{0, alt + 0.2f, 0};
    }

    // Mast on the wheelhouse roof: lights, antenna and flag halyards.
    {
        // Relies on topoCasa from the wheelhouse, cabin or open helm branch above, so this block
        // must come after them.
        Vec3 base = p.topoCasa;
        float alt = std::clamp(L * 0.07f, 0.8f, 3.0f);
        if (a.paraBrisa) {
            base = {0, H + 0.1f, a.helmZ - 0.6f};
            alt = 1.6f;
        }
        m.casco.cilindro(SlotDetalhe, base, 0.05f, alt, 6);
        m.casco.caixa(SlotDetalhe, base + Vec3{0, alt * 0.8f, 0}, {std::min(W * 0.5f, 1.6f), 0.05f, 0.05f});
        p.mastro = base + Vec3{0, alt, 0};
        if (a.paraBrisa) {
            // The speedboat's T-top: a hard canopy on four posts over the helm.
            float yt = H + 1.9f;
            float hwz = casco.meiaLargura(a.helmZ) - 0.35f;
            float z0 = a.helmZ - 1.2f, z1 = a.helmZ + 0.5f;
            for (float x : {-hwz, hwz})
                for (float z : {z0 + 0.1f, z1 - 0.1f}) m.casco.caixa(SlotDetalhe, {x, H + 0.95f, z}, {0.05f, 1.9f, 0.05f});
            laje(m, -hwz - 0.1f, hwz + 0.1f, z0, z1, yt, SlotTeto);
            // The canopy replaces the roof and mast points set earlier for the speedboat, while
            // the view over the windscreen is kept.
            p.topoCasa = {0, yt, (z0 + z1) / 2};
            p.frenteCasa = {0, yt, z1};
            p.mastro = {0, yt + 0.4f, z0 + 0.2f};
            m.casco.cilindro(SlotDetalhe, {0, yt, z0 + 0.2f}, 0.03f, 0.4f, 6);
            p.alturaTopo = std::max(p.alturaTopo, yt);
        }
    }

    // Outboard engine on the transom.
    if (a.motorPopa) {
        // The motor hangs at negative z, behind the stern. It takes the funnel's place, so chaminé
        // is set here to a point behind it.
        float ym = H * 0.55f;
        m.casco.tronco(SlotDetalhe, {0, H + 0.35f, -0.3f}, {0.5f, 0.7f, 0.6f}, 0.06f, 0.08f);
        m.casco.caixa(SlotDetalhe, {0, ym - 0.1f, -0.28f}, {0.16f, H * 0.8f, 0.22f});
        m.casco.caixa(SlotDetalhe, {0, 0.05f, -0.3f}, {0.12f, 0.12f, 0.5f});
        p.chaminé = {0, H + 0.25f, -0.62f};
    }

    // Tug's push knees: two tall plates at the flat bow.
    if (a.empurrador) {
        float zk = L - 0.15f;
        // The plates run from 0.2 m up to hk + 0.2: with H at 2.5 and levels of 2.4 m, from 0.2 to
        // 4.7.
        float hk = H + std::min(2.0f, a.alturaNível);
        for (float x : {-W * 0.28f, W * 0.28f}) {
            m.casco.caixa(SlotFaixa, {x, hk / 2 + 0.2f, zk}, {0.3f, hk, 0.35f});
            m.casco.caixa(SlotDetalhe, {x, hk / 2 + 0.2f, zk + 0.22f}, {0.36f, hk, 0.1f});
        }
    }

    // Fishing boat's mast and boom forward of the wheelhouse.
    if (a.mastro) {
        // Stepped to port with the boom along the port side, clear of the helm's centre window.
        float zm = L * 0.36f;
        float xm = -W * 0.3f;
        float alt = std::clamp(L * 0.35f, 3.0f, 6.5f);
        m.casco.cilindro(SlotDetalhe, {xm, H, zm}, 0.09f, alt, 8);
        Vec3 topo{xm, H + alt * 0.85f, zm};
        Vec3 ponta{xm * 0.8f, H + 1.6f, L * 0.8f};
        m.casco.viga(SlotDetalhe, topo, ponta, 0.08f);
        m.casco.viga(SlotDetalhe, {xm, H + alt, zm}, {xm * 0.5f, H + 0.3f, L * 0.95f}, 0.03f);
        // Replaces the wheelhouse mast as the reported mast point, though that mast is still
        // built.
        p.mastro = {xm, H + alt, zm};
    }

    // Tanker: a pipe run along the centreline and tank domes.
    if (a.domos) {
        float z0 = L * 0.21f, z1 = L * 0.94f;
        m.casco.cilindroZ(SlotDetalhe, {0, H + 0.35f, (z0 + z1) / 2}, 0.12f, z1 - z0, 8);
        // About one dome per 6 m, never fewer than two, each centred in an equal share of the
        // pipe. With L at 40 the pipe is 29.2 m long: 4 domes 7.3 m apart, the first at z 12.05.
        int n = std::max(2, static_cast<int>((z1 - z0) / 6.0f));
        for (int i = 0; i < n; ++i) {
            float z = z0 + (z1 - z0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            m.casco.cilindro(SlotFaixa, {0, H, z}, 0.45f, 0.5f, 10);
            m.casco.cilindro(SlotDetalhe, {0, H + 0.5f, z}, 0.5f, 0.08f, 10);
        }
    }
    return p;
}
