/*
 * Turns an authored place into a final position and heading. A rough point is taken from the
 * chosen origin and kept as it is for open-water places; otherwise it is moved to the chosen or
 * nearest bank, shifted by the set-back and given a heading. The map must already be built, since
 * both its route and its bank field are read here.
 */
#include "world/geo/lugar_margem.h"

#include <cmath>

#include "world/geo/mapa_rio.h"

using engine::Vec3;

float rumoDe(const Vec3& d) { return engine::wrapDegrees360(std::atan2(d.x, d.z) * engine::kRad2Deg); }

Vec3 direçãoDe(float rumo) {
    const float r = rumo * engine::kDeg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

LugarResolvido resolverLugar(const MapaRio& mapa, const EspecLugar& e) {
    Vec3 p;
    switch (e.origem) {
        case EspecLugar::Origem::Geo: p = ProjeçãoGeo::paraCena(e.geo); break;
        case EspecLugar::Origem::Cena: p = {e.cena.x, 0, e.cena.z}; break;
        case EspecLugar::Origem::Rota: p = mapa.rota().pontoEm(e.aoLongo); break;
    }
    LugarResolvido r;
    if (!e.naMargem) {
        r.posição = p;
        r.rumo = e.rumo;
        r.paraÁgua = direçãoDe(e.rumo);
        return r;
    }
    if (e.margem != 0 && !mapa.rota().vazia()) {
        // From the route, walk out to the chosen side until land: that bank, not the other.
        const PosiçãoNaRota pr = mapa.rota().projetar(p.x, p.z);
        const Vec3 d = mapa.rota().direçãoEm(pr.aoLongo);
        // A route heading east, d = (1, 0, 0), gives (0, 0, -1): south, the right bank for margem
        // 1.
        const Vec3 lado = Vec3{d.z, 0, -d.x} * static_cast<float>(e.margem > 0 ? 1 : -1);
        Vec3 q = pr.ponto;
        // Gives up after 400 steps, 2000 units, if no land turns up.
        for (int i = 0; i < 400 && mapa.distânciaMargem(q.x, q.z) < 0; ++i) q += lado * 5.0f;
        // Along the bank, stay as close to the authored point as its along-route position says.
        p = q;
    }
    const Vec3 margem = mapa.margemMaisPróxima(p);
    const Vec3 fora = -mapa.paraTerra(margem.x, margem.z);
    r.paraÁgua = fora;
    r.rumo = rumoDe(fora);
    r.posição = margem + fora * e.recuo;
    r.posição.y = 0;
    if (e.rumoRota != 0 && !mapa.rota().vazia()) {
        const Vec3 d = mapa.rota().direçãoEm(mapa.rota().projetar(r.posição.x, r.posição.z).aoLongo);
        r.rumo = rumoDe(d * static_cast<float>(e.rumoRota));
    }
    return r;
}
