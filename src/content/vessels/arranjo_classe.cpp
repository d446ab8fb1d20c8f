/*
 * Turns a vessel's class code, length, width and deck count into its full layout. arranjoDe first
 * derives the measures shared by all classes, then enters the branch for the class code, which
 * fills the layout and returns; a code that matches none falls through to the riverboat at the
 * end. Positions along the hull are mainly fractions of the length counted from the stern, with
 * fixed metre margins for walls and gaps, and x is measured from the centre line. Within a branch
 * the levels come before the wheelhouse and helm, whose positions are often read back from them.
 */
#include "content/vessels/arranjo_classe.h"

#include <algorithm>
#include <cmath>

#include "catalog/catalogo_dados.h"

namespace {

// Leaves piso at -1, so pisoDe takes the level's floor from its place in the list unless a branch
// sets it afterwards.
NívelArranjo nível(float z0, float z1, float meia, LadoNível lado, float x = 0) {
    NívelArranjo n;
    n.z0 = z0;
    n.z1 = z1;
    n.meiaLargura = meia;
    n.lado = lado;
    n.xCentro = x;
    return n;
}

ÁreaArranjo área(int nível, float x0, float x1, float z0, float z1) { return {nível, x0, x1, z0, z1}; }

// The wheelhouse sits at the forward end of the given level's roof.
NívelArranjo casaSobre(const NívelArranjo& base, float comprimento, float meia) {
    // The front stops 0.2 m short of the level below, so a comprimento of 4 gives a house 3.8 m
    // long. The centre is copied from the base, which keeps a ferry's wheelhouse over its
    // off-centre tower.
    return nível(base.z1 - comprimento, base.z1 - 0.2f, meia, LadoNível::Fechado, base.xCentro);
}

}  // namespace

float alturaCascoDe(const DadosEmbarcação& d) {
    // A depth of 5 cm or less counts as missing and is estimated from the length. A "LAN" of 10 m
    // gets 0.9 m and an "AJT" of 20 m gets 1.6 m; classes not named here use 7% of the length,
    // between 1 and 3 m.
    if (d.Altura > 0.05f) return d.Altura;
    const std::string& c = d.Classe;
    float L = std::max(2.0f, d.Comprimento);
    if (c == "LAN") return std::clamp(0.09f * L, 0.7f, 1.4f);
    if (c == "AJT") return std::clamp(0.08f * L, 1.0f, 2.0f);
    if (c == "FRY" || c == "TNQ") return std::clamp(0.05f * L, 1.2f, 2.6f);
    return std::clamp(0.07f * L, 1.0f, 3.0f);
}

Arranjo arranjoDe(const DadosEmbarcação& d) {
    Arranjo a;
    const std::string& c = d.Classe;
    const float L = std::max(2.0f, d.Comprimento);
    const float W = std::max(1.0f, d.Largura);
    const float hw = W / 2;
    // This bounds only the upper end for good: several branches raise the count again to the
    // minimum their layout needs.
    const int n = std::clamp(d.Conveses, 0, 4);
    // Without a positive Empuxo the waterline comes from the hull depth: a 2 m hull is painted at
    // 0.7 m.
    a.linhaDÁgua = std::clamp(d.Empuxo > 0 ? d.Empuxo * 0.55f : alturaCascoDe(d) * 0.35f, 0.12f,
                              alturaCascoDe(d) * 0.6f);
    // Up to 24 m of length gives 2.0 m between floors, and from 34 m on it stays at 2.5 m.
    a.alturaNível = std::clamp(0.8f + 0.05f * L, 2.0f, 2.5f);

    if (c == "LAN") {
        a.proa = TipoProa::Afilada;
        a.inícioProa = 0.45f;
        a.bojoProa = 0.0f;
        a.subidaQuilha = 0.75f;
        a.fundoChato = 0.1f;
        a.tosamento = 0.25f;
        a.motorPopa = true;
        a.chaminé = false;
        a.paraBrisa = true;
        // This class adds no levels, so níveis stays empty and casa keeps its zero size; the helm
        // and seats are on the main deck.
        a.helmX = hw * 0.35f;
        a.helmZ = L * 0.48f;
        a.assentosPoltrona = {área(0, -hw + 0.35f, hw - 0.35f, L * 0.08f, L * 0.42f),
                              área(0, -hw * 0.55f, hw * 0.55f, L * 0.6f, L * 0.78f)};
        a.carga = {área(0, -hw + 0.3f, hw - 0.3f, L * 0.6f, L * 0.8f)};
        return a;
    }
    if (c == "AJT" || c == "EXP") {
        // Enclosed passenger boats: rows of seats behind windows, the helm at the front of the top deck.
        a.proa = TipoProa::Afilada;
        a.inícioProa = c == "EXP" ? 0.65f : 0.55f;
        a.bojoProa = c == "EXP" ? 0.2f : 0.05f;
        a.subidaQuilha = 0.65f;
        a.fundoChato = c == "EXP" ? 0.45f : 0.3f;
        a.tosamento = 0.35f;
        // At least one level is built even when Conveses is 0, which is what makes back() valid
        // below.
        int níveis = std::max(1, n);
        float z0 = L * 0.08f, z1 = L * (c == "AJT" ? 0.78f : 0.8f);
        for (int k = 0; k < níveis; ++k) {
            // Each higher level is 0.25 m narrower per side, starts 4% of the length further
            // forward and ends 5% earlier. For a 20 m "AJT", level 0 runs from 1.6 to 15.6 m and
            // level 1 from 2.4 to 14.6 m.
            float recuo = 0.12f + 0.25f * static_cast<float>(k);
            float zk0 = z0 + L * 0.04f * static_cast<float>(k), zk1 = z1 - L * 0.05f * static_cast<float>(k);
            a.níveis.push_back(nível(zk0, zk1, hw - recuo, LadoNível::Fechado));
            a.assentosPoltrona.push_back(
                área(k, -hw + recuo + 0.4f, hw - recuo - 0.4f, zk0 + 0.6f, zk1 - (k == 0 && níveis == 1 ? L * 0.14f : 0.8f)));
        }
        // Taken only after the loop, since a later push_back could move the list's storage and
        // leave the reference dangling.
        const NívelArranjo& topo = a.níveis.back();
        if (níveis == 1) {
            // A single-deck launch steers from inside its cabin, at the front.
            a.helmNível = 0;
            a.helmX = 0;
            // The seats above stop 14% of the length short of the cabin front to leave room here.
            // At 20 m the cabin ends at 15.6, the seats at 12.8 and the helm sits at 14.0.
            a.helmZ = topo.z1 - L * 0.08f;
            a.nívelCasa = -1;
        } else {
            a.casa = casaSobre(topo, std::min(4.0f, L * 0.12f), std::min(topo.meiaLargura, hw * 0.6f));
            // An index one past the last level means the roof of that level, so with two levels
            // the wheelhouse floor is two level heights above the hull.
            a.nívelCasa = níveis;
            a.helmNível = níveis;
            a.helmZ = a.casa.z1 - 1.0f;
        }
        // The first patch lies behind the cabin, which starts at 8% of the length; the second is
        // on the foredeck, starting 0.3 m ahead of the cabin front.
        a.carga = {área(0, -hw + 0.4f, hw - 0.4f, L * 0.015f, L * 0.075f), área(0, -hw * 0.5f, hw * 0.5f, z1 + 0.3f, L * 0.9f)};
        a.chaminé = c != "AJT";
        a.frenteInclinada = true;
        return a;
    }
    if (c == "FRY") {
        a.proa = TipoProa::Chata;
        a.inícioProa = 0.9f;
        a.bojoProa = 0.85f;
        a.subidaQuilha = 0.6f;
        a.fundoChato = 1.0f;
        a.tosamento = 0.1f;
        float meia = std::max(1.4f, W * 0.14f);
        // Pushes the tower to the positive x side, 0.3 m from the edge, to leave the rest of the
        // deck clear. A 10 m beam gives a half width of 1.4 and a centre at 3.3, so it spans 1.9
        // to 4.7.
        float x = hw - meia - 0.3f;
        a.níveis = {nível(L * 0.08f, L * 0.45f, meia, LadoNível::Fechado, x)};
        if (n >= 2) a.níveis.push_back(nível(L * 0.12f, L * 0.42f, meia * 0.9f, LadoNível::Aberto, x));
        a.casa = casaSobre(a.níveis.back(), std::min(4.0f, L * 0.1f), meia * 0.85f);
        a.nívelCasa = static_cast<int>(a.níveis.size());
        a.helmNível = a.nívelCasa;
        a.helmX = x;
        a.helmZ = a.casa.z1 - 1.0f;
        a.assentosPoltrona = {área(0, x - meia + 0.4f, x + meia - 0.4f, L * 0.1f, L * 0.43f)};
        if (n >= 2) a.assentosCadeira = {área(1, x - meia + 0.4f, x + meia - 0.4f, L * 0.14f, L * 0.4f)};
        // Splits the clear deck beside the tower into two lanes, 55% of the width going to the
        // first. With a 10 m beam the clear part runs from -4.4 to 1.4, so the lanes are -4.4 to
        // -1.21 and -0.91 to 1.4.
        float xm = -hw + 0.6f + (x - meia - 0.5f - (-hw + 0.6f)) * 0.55f;
        a.carga = {área(0, -hw + 0.6f, xm, L * 0.04f, L * 0.96f), área(0, xm + 0.3f, x - meia - 0.5f, L * 0.04f, L * 0.96f)};
        return a;
    }
    if (c == "PSC") {
        a.proa = TipoProa::Arredondada;
        a.inícioProa = 0.6f;
        a.bojoProa = 0.15f;
        a.subidaQuilha = 0.6f;
        a.fundoChato = 0.35f;
        a.tosamento = 0.5f;
        a.mastro = true;
        a.níveis = {nível(L * 0.07f, L * 0.3f, hw - 0.35f, LadoNível::Fechado)};
        a.nívelCasa = -1;
        // The helm is inside the only deckhouse, hence nívelCasa -1. At 20 m it sits at 5.2 and
        // the hammocks end at 4.6, 0.6 m behind it.
        a.helmZ = L * 0.3f - 0.8f;
        a.assentosCadeira = {área(0, -hw + 0.4f, hw - 0.4f, L * 0.015f, L * 0.065f)};
        // Hammocks aft of the helm: nothing hangs in front of the commander's eyes.
        a.redes = {área(0, -hw + 0.6f, hw - 0.6f, L * 0.09f, std::min(L * 0.28f, a.helmZ - 0.6f))};
        a.carga = {área(0, -hw + 0.4f, hw - 0.4f, L * 0.34f, L * 0.78f)};
        return a;
    }
    if (c == "BOI") {
        a.proa = TipoProa::Arredondada;
        a.inícioProa = 0.78f;
        a.bojoProa = 0.45f;
        a.subidaQuilha = 0.5f;
        a.fundoChato = 0.85f;
        a.tosamento = 0.25f;
        a.níveis = {nível(L * 0.03f, L * 0.2f, hw - 0.3f, LadoNível::Fechado), nível(L * 0.21f, L * 0.88f, hw - 0.15f, LadoNível::Curral)};
        a.níveis[1].piso = 0;  // the pens stand on the main deck beside the deckhouse
        // Placed directly rather than through casaSobre, because the last level in the list is the
        // pen. The house stands over level 0, whose roof is floor 1.
        a.casa = nível(L * 0.04f, L * 0.17f, hw * 0.6f, LadoNível::Fechado);
        a.nívelCasa = 1;
        a.helmNível = 1;
        a.helmZ = a.casa.z1 - 0.9f;
        a.assentosCadeira = {área(0, -hw + 0.5f, hw - 0.5f, L * 0.04f, L * 0.1f)};
        a.redes = {área(0, -hw + 0.5f, hw - 0.5f, L * 0.1f, L * 0.19f)};
        a.carga = {área(0, -hw + 0.5f, hw - 0.5f, L * 0.22f, L * 0.86f)};
        return a;
    }
    if (c == "RBC") {
        a.proa = TipoProa::Chata;
        a.inícioProa = 0.82f;
        a.bojoProa = 0.75f;
        a.subidaQuilha = 0.55f;
        a.fundoChato = 0.8f;
        a.tosamento = 0.15f;
        a.empurrador = true;
        a.níveis = {nível(L * 0.2f, L * 0.62f, hw - 0.6f, LadoNível::Fechado)};
        if (n >= 2) a.níveis.push_back(nível(L * 0.26f, L * 0.58f, hw - 1.0f, LadoNível::Fechado));
        a.casa = casaSobre(a.níveis.back(), std::min(3.2f, L * 0.2f), std::min(hw - 0.9f, 2.6f));
        // Replaces the start computed by casaSobre, so the house covers nearly the whole top
        // level. At 20 m with one deck it runs from 4.3 to 12.2 m.
        a.casa.z0 = a.níveis.back().z0 + 0.3f;
        a.nívelCasa = static_cast<int>(a.níveis.size());
        a.helmNível = a.nívelCasa;
        a.helmZ = a.casa.z1 - 0.8f;
        a.assentosCadeira = {área(0, -hw + 1.0f, hw - 1.0f, L * 0.24f, L * 0.36f)};
        a.redes = {área(0, -hw + 1.0f, hw - 1.0f, L * 0.38f, L * 0.6f)};
        a.carga = {área(0, -hw + 0.5f, hw - 0.5f, L * 0.65f, L * 0.92f)};
        return a;
    }
    if (c == "TNQ" || c == "CLS") {
        // Tankers and cargo ships: the accommodation aft, the whole deck forward for the load.
        a.proa = c == "CLS" ? TipoProa::Arredondada : TipoProa::Chata;
        a.inícioProa = 0.86f;
        a.bojoProa = 0.6f;
        a.subidaQuilha = 0.55f;
        a.fundoChato = 0.9f;
        a.tosamento = 0.3f;
        a.domos = c == "TNQ";
        a.níveis = {nível(L * 0.02f, L * 0.19f, hw - 0.3f, LadoNível::Fechado)};
        if (n >= 2) a.níveis.push_back(nível(L * 0.03f, L * 0.17f, hw - 0.6f, LadoNível::Fechado));
        a.casa = casaSobre(a.níveis.back(), std::min(3.0f, L * 0.08f), std::min(hw - 0.6f, 2.4f));
        a.nívelCasa = static_cast<int>(a.níveis.size());
        a.helmNível = a.nívelCasa;
        a.helmZ = a.casa.z1 - 0.8f;
        a.assentosCadeira = {área(0, -hw + 0.5f, hw - 0.5f, L * 0.04f, L * 0.1f)};
        a.redes = {área(0, -hw + 0.6f, hw - 0.6f, L * 0.1f, L * 0.18f)};
        // A tanker's load is split into two strips that leave 1.2 m free along the centre line;
        // the other class gets one area across the deck.
        if (c == "TNQ")
            a.carga = {área(0, 0.6f, hw - 0.4f, L * 0.22f, L * 0.95f), área(0, -hw + 0.4f, -0.6f, L * 0.22f, L * 0.95f)};
        else
            a.carga = {área(0, -hw + 0.5f, hw - 0.5f, L * 0.22f, L * 0.93f)};
        return a;
    }
    // "BAR", "NAV" and anything else: the Amazon's regional riverboat, hammock decks over a cargo deck.
    a.proa = TipoProa::Arredondada;
    a.inícioProa = 0.72f;
    a.bojoProa = 0.3f;
    a.subidaQuilha = 0.55f;
    a.fundoChato = 0.75f;
    a.tosamento = 0.35f;
    // Two levels are the minimum, so there is always an upper deck for the loop over k = 1 and for
    // the helm.
    int níveis = std::max(2, n);
    for (int k = 0; k < níveis; ++k) {
        float recuo = 0.05f + 0.1f * static_cast<float>(k);
        float z0 = L * (0.05f + 0.02f * static_cast<float>(k)), z1 = L * (0.86f - 0.035f * static_cast<float>(k));
        // Walls or open sides chosen here also decide the furnishing below: an open upper deck
        // gets hammocks, while the walled level 1 of a "NAV" gets upholstered seats.
        LadoNível lado = (k == 0 || (c == "NAV" && k == 1)) ? LadoNível::Fechado : LadoNível::Aberto;
        a.níveis.push_back(nível(z0, z1, hw - recuo, lado));
    }
    const NívelArranjo& topo = a.níveis.back();
    // Regional boats steer from the front of the top deck, under its roof.
    a.casa = nível(topo.z1 - std::min(3.6f, L * 0.13f), topo.z1 - 0.1f, topo.meiaLargura - 0.05f, LadoNível::Fechado);
    // Here the wheelhouse shares the top deck's floor instead of standing on its roof, so the
    // index is one lower than in the other classes with a separate house.
    a.nívelCasa = níveis - 1;
    a.helmNível = níveis - 1;
    a.helmZ = a.casa.z1 - 1.0f;
    for (int k = 1; k < níveis; ++k) {
        const NívelArranjo& nk = a.níveis[static_cast<std::size_t>(k)];
        // On the top deck the rows stop 0.4 m behind the wheelhouse. At 30 m with two levels the
        // house starts at 21.15, so hammocks hang from 2.7 to 20.75.
        float fim = (k == níveis - 1) ? a.casa.z0 - 0.4f : nk.z1 - 0.5f;
        if (nk.lado == LadoNível::Aberto)
            a.redes.push_back(área(k, -nk.meiaLargura + 0.5f, nk.meiaLargura - 0.5f, nk.z0 + 0.6f, fim));
        else
            a.assentosPoltrona.push_back(área(k, -nk.meiaLargura + 0.5f, nk.meiaLargura - 0.5f, nk.z0 + 0.6f, fim));
    }
    const NívelArranjo& base = a.níveis.front();
    // Chairs take the aft 30% of the main deck level and goods start at 34%, leaving a passage. At
    // 30 m the level runs from 1.5 to 25.8, so chairs end at 8.79 and cargo begins at about 9.76.
    a.assentosCadeira = {área(0, -base.meiaLargura + 0.5f, base.meiaLargura - 0.5f, base.z0 + 0.5f, base.z0 + (base.z1 - base.z0) * 0.3f)};
    a.carga = {área(0, -base.meiaLargura + 0.5f, base.meiaLargura - 0.5f, base.z0 + (base.z1 - base.z0) * 0.34f, base.z1 - 0.4f),
               área(0, -hw * 0.6f, hw * 0.6f, base.z1 + 0.2f, L * 0.93f)};
    return a;
}
