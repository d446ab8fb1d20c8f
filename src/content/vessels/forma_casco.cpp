/*
 * Computes a hull's width, deck height and keel height at any distance from the stern, and lofts
 * them into panels. The three measuring methods share one bow fraction, 0 in the parallel body and
 * 1 at the stem, so the curves start changing at the same station. construir samples them at a row
 * of stations, joins neighbouring cross-sections with quads and closes the ends. Other model code
 * can query the same methods to fit its parts to the surface.
 */
#include "content/vessels/forma_casco.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/vessels/construtor_malha.h"

using engine::Vec3;

// Only a reference to the arrangement is kept, so it must outlive the hull. The minimum sizes also
// keep z / L_ from dividing by zero.
FormaCasco::FormaCasco(const Arranjo& arranjo, float comprimento, float largura, float altura)
    : a_(arranjo), L_(std::max(1.0f, comprimento)), W_(std::max(0.5f, largura)), H_(std::max(0.3f, altura)) {}

namespace {
// 0 in the parallel body, rising to 1 at the stem.
float fraçãoProa(const Arranjo& a, float t) {
    if (t <= a.inícioProa) return 0;
    // With the bow starting at 0.6, t = 0.8 gives 0.5. The 0.01 floor prevents a division by zero
    // when the bow starts at the stem itself.
    return std::clamp((t - a.inícioProa) / std::max(0.01f, 1.0f - a.inícioProa), 0.0f, 1.0f);
}
}  // namespace

float FormaCasco::meiaLargura(float z) const {
    float t = z / L_;
    // The small excess over 1 tolerates rounding at the last station, which would otherwise lose
    // its width.
    if (t < 0 || t > 1.0001f) return 0;
    float s = fraçãoProa(a_, t);
    float b = a_.bojoProa;
    // Blunt bows follow a quarter ellipse down to the share b left at the stem: with b = 0.2 and s
    // = 0.6 the factor is 0.2 + 0.8 × 0.8 = 0.84.
    float f = b + (1 - b) * std::sqrt(std::max(0.0f, 1 - s * s));
    // Sharp bows narrow sooner: with b = 0, s = 0.5 gives 1 - 0.25 × 0.8 = 0.8, against 0.87 for
    // the ellipse.
    if (a_.proa == TipoProa::Afilada) f = b + (1 - b) * (1 - s * s * (0.6f + 0.4f * s));
    // A slightly narrower transom reads as a boat, not a box.
    float popa = a_.proa == TipoProa::Chata ? 1.0f : 0.9f + 0.1f * std::min(1.0f, t / 0.12f);
    return W_ / 2 * f * popa;
}

float FormaCasco::alturaConvés(float z) const {
    float s = fraçãoProa(a_, z / L_);
    return H_ + a_.tosamento * s * s;
}

float FormaCasco::alturaQuilha(float z) const {
    float s = fraçãoProa(a_, z / L_);
    // The smaller exponent lifts a sharp bow's keel earlier: halfway along the bow it has risen
    // about 33% of its total, against 22% for the others.
    float sobe = a_.proa == TipoProa::Afilada ? std::pow(s, 1.6f) : std::pow(s, 2.2f);
    return H_ * a_.subidaQuilha * sobe;
}

void FormaCasco::construir(ConstrutorMalha& m) const {
    // Stations: denser toward the bow, where the shape changes.
    std::vector<float> zs;
    const int corpo = 6, proa = 10;
    float zProa = L_ * a_.inícioProa;
    for (int i = 0; i <= corpo; ++i) zs.push_back(zProa * static_cast<float>(i) / corpo);
    // Starts at 1 because the body loop already placed the station where the bow begins; a
    // repeated one would give zero-length panels.
    for (int i = 1; i <= proa; ++i) {
        float s = static_cast<float>(i) / proa;
        zs.push_back(zProa + (L_ - zProa) * s);
    }
    const float wl = std::min(a_.linhaDÁgua, H_ * 0.8f);
    const float faixa = std::min(0.3f, H_ * 0.2f);

    struct Seção {
        float z, hw, yDeck, yQuilha, xQuilha, xQuina, yQuina;
    };
    std::vector<Seção> sec;
    for (float z : zs) {
        Seção s;
        s.z = z;
        s.hw = meiaLargura(z);
        s.yDeck = alturaConvés(z);
        // Keeps the keel at least 5 cm under the deck, however far the forefoot rises.
        s.yQuilha = std::min(alturaQuilha(z), s.yDeck - 0.05f);
        s.xQuilha = s.hw * 0.85f * a_.fundoChato;
        s.xQuina = s.hw * (0.9f + 0.08f * a_.fundoChato);
        // A fully flat bottom (1) puts the chine 8 cm above the keel; a fully V-shaped one (0)
        // adds 35% of the hull height.
        s.yQuina = s.yQuilha + (H_ * 0.35f) * (1 - a_.fundoChato) + 0.08f;
        s.yQuina = std::min(s.yQuina, s.yDeck - 0.05f);
        sec.push_back(s);
    }
    // A sharp bow collapses its last station onto the centreline so both sides meet there. The
    // zero width also makes the stem cap below be skipped.
    if (a_.proa == TipoProa::Afilada) {
        Seção& p = sec.back();
        p.hw = p.xQuilha = p.xQuina = 0;
    }
    // Side profile of one station: keel, chine, waterline, stripe, deck edge.
    auto perfil = [&](const Seção& s, float lado, std::vector<Vec3>& pts) {
        pts.clear();
        // The order of the five points matters: strip k between points k and k + 1 takes its
        // material from slots[k].
        pts.push_back({lado * s.xQuilha, s.yQuilha, s.z});
        pts.push_back({lado * s.xQuina, s.yQuina, s.z});
        float yw = std::clamp(wl, s.yQuina, s.yDeck - faixa);
        // The waterline and stripe points are interpolated on the straight line from chine to deck
        // edge, so they add colour borders without bending the side.
        float frac = (yw - s.yQuina) / std::max(0.01f, s.yDeck - s.yQuina);
        pts.push_back({lado * (s.xQuina + (s.hw - s.xQuina) * frac), yw, s.z});
        float yf = s.yDeck - faixa;
        float frac2 = (yf - s.yQuina) / std::max(0.01f, s.yDeck - s.yQuina);
        pts.push_back({lado * (s.xQuina + (s.hw - s.xQuina) * frac2), yf, s.z});
        pts.push_back({lado * s.hw, s.yDeck, s.z});
    };
    const int slots[4] = {SlotFundo, SlotFundo, SlotCostado, SlotFaixa};
    std::vector<Vec3> a, b;
    for (std::size_t i = 0; i + 1 < sec.size(); ++i) {
        const Seção& s0 = sec[i];
        const Seção& s1 = sec[i + 1];
        Vec3 centro{0, H_ * 0.6f, (s0.z + s1.z) / 2};
        for (float lado : {-1.0f, 1.0f}) {
            perfil(s0, lado, a);
            perfil(s1, lado, b);
            for (int k = 0; k < 4; ++k) {
                // The outward direction runs from a point inside the hull to the middle of the
                // panel's diagonal; reducing its height keeps it mostly sideways.
                Vec3 fora = (a[static_cast<std::size_t>(k)] + b[static_cast<std::size_t>(k) + 1]) * 0.5f - centro;
                fora.y *= 0.3f;
                m.quad(slots[k], a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)],
                       b[static_cast<std::size_t>(k) + 1], a[static_cast<std::size_t>(k) + 1], fora);
            }
        }
        // Flat of the bottom between the keel lines.
        if (s0.xQuilha > 0.01f || s1.xQuilha > 0.01f)
            m.quad(SlotFundo, {-s0.xQuilha, s0.yQuilha, s0.z}, {s0.xQuilha, s0.yQuilha, s0.z},
                   {s1.xQuilha, s1.yQuilha, s1.z}, {-s1.xQuilha, s1.yQuilha, s1.z}, {0, -1, 0});
        // Deck.
        m.quad(SlotConvés, {-s0.hw, s0.yDeck, s0.z}, {s0.hw, s0.yDeck, s0.z}, {s1.hw, s1.yDeck, s1.z},
               {-s1.hw, s1.yDeck, s1.z}, {0, 1, 0});
        // Low bulwark along the deck edge (the gunwale).
        float bord = std::min(0.22f, H_ * 0.18f);
        for (float lado : {-1.0f, 1.0f}) {
            Vec3 p0{lado * s0.hw, s0.yDeck, s0.z}, p1{lado * s1.hw, s1.yDeck, s1.z};
            Vec3 up{0, bord, 0};
            // The same quad goes in twice with opposite directions, giving the bulwark a face
            // toward the water and one toward the deck.
            m.quad(SlotFaixa, p0, p1, p1 + up, p0 + up, {lado, 0, 0});
            m.quad(SlotFaixa, p0, p1, p1 + up, p0 + up, {-lado, 0, 0});
            Vec3 dentro{-lado * 0.08f, 0, 0};
            m.quad(SlotFaixa, p0 + up, p1 + up, p1 + up + dentro, p0 + up + dentro, {0, 1, 0});
        }
    }
    // Transom and, when the bow is not sharp, the stem face: closed by fans from their centre.
    auto tampa = [&](const Seção& s, float sentido) {
        std::vector<Vec3> dir, esq;
        perfil(s, 1, dir);
        perfil(s, -1, esq);
        std::vector<Vec3> anel;
        // Reversing the port profile makes one continuous outline: port deck edge down to the
        // keel, then up to the starboard deck edge.
        for (auto it = esq.rbegin(); it != esq.rend(); ++it) anel.push_back(*it);
        for (auto& p : dir) anel.push_back(p);
        Vec3 c{0, (s.yQuilha + s.yDeck) / 2, s.z};
        for (std::size_t k = 0; k + 1 < anel.size(); ++k) {
            int slot = SlotCostado;
            float y = (anel[k].y + anel[k + 1].y) / 2;
            // Each fan triangle is coloured by the mean height of its outer edge, so the bottom
            // colour continues around the end.
            if (y < wl) slot = SlotFundo;
            m.triângulo(slot, c, anel[k], anel[k + 1], {0, 0, sentido});
        }
        // The top edge closes against the deck line.
        m.triângulo(SlotCostado, c, anel.front(), anel.back(), {0, 0, sentido});
    };
    tampa(sec.front(), -1);
    if (sec.back().hw > 0.01f) tampa(sec.back(), 1);
}
