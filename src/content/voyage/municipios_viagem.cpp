/*
 * Turns the placement data into one template per municipality. For each one it moves the
 * ready-made port, pier and pontoon models out of the scene into the group "Geradores", puts the
 * spawner components on them and fills these from the data. The lines come after that group
 * because they look up their destination port in it, and the competitors are added last. Missing
 * stages, models or destination ports give a warning and a fallback, so the build still goes on.
 */
#include "content/voyage/municipios_viagem.h"

#include <cmath>
#include <string>

#include "catalog/biblioteca.h"
#include "content/voyage/concorrentes_viagem.h"
#include "content/voyage/ilustracao_trecho.h"
#include "content/world/mundo_cena.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "world/geo/mundo_rio.h"
#include "world/geradores.h"
#include "world/linhas.h"
#include "world/municipio.h"
#include "world/pontao.h"
#include "world/portos.h"
#include "world/save_point.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// The placement model standing in the scene under this name, copied under `pai`; the scene's
// one goes. Without a model (data changed since the world was built) an empty object at the
// place stands in, so the spawner still works.
SceneObject* copiarModelo(engine::World& w, SceneObject& estruturas, SceneObject& pai, const std::string& nome,
                          const MapaRio& mapa, const EspecLugar& lugar) {
    for (std::size_t i = 0; i < estruturas.childCount(); ++i) {
        SceneObject* o = estruturas.child(i);
        // An object marked for destruction can still be in the child list. Passing over it lets
        // two entries with the same name each take their own model instead of copying the first
        // one twice.
        if (o->name() != nome || o->destroyRequested()) continue;
        SceneObject* c = w.instantiate(*o, &pai);
        // The model's world pose is written as the copy's local pose, so the copy stands in the
        // same spot only while its parents sit unturned at the origin.
        c->setLocalPosition(o->position());
        c->setLocalRotation(o->rotation());
        // The function returns straight after this, so the change to the children cannot upset the
        // loop.
        w.destroy(o);
        return c;
    }
    engine::log::warning("município: sem modelo para \"" + nome + "\"; fica só o gerador");
    const LugarResolvido l = resolverLugar(mapa, lugar);
    SceneObject* c = w.createObject(nome, &pai);
    c->setPosition(l.posição);
    c->setEulerAngles({0, l.rumo, 0});
    return c;
}

}  // namespace

void DarCaixaDePorto(SceneObject& porto) {
    // The placement model's deck is 18 x 12 with its water edge at local z 6 (+z over the water).
    auto* caixa = porto.addComponent<engine::BoxVolume>();
    // Shifted by 2, the 16 deep box runs from z -6, the deck's back edge, to z 10, which is 4 past
    // the water edge. Its width of 22 leaves 2 to spare on each side of the deck.
    caixa->setSize({22, 8, 16});
    caixa->setCenter({0, 0, 2});
}

std::vector<SceneObject*> ConstruirMunicipios(engine::World& w, const GeografiaRio& geo, SceneObject& estruturas,
                                              const Biblioteca* biblioteca, Sistema* sistema) {
    std::vector<SceneObject*> saída;
    const MapaRio& mapa = geo.mundo->mapa();
    for (const DadosMunicípio& m : geo.dados.municípios) {
        SceneObject* raiz = w.createTemplate(m.Nome);
        auto* mun = raiz->addComponent<Municipio>();
        mun->Ilustracao = IlustracaoTrecho(geo, m);
        mun->Estagios = m.Estagios;
        // The stage list is never left empty: the municipality's own name becomes its single
        // stage.
        if (mun->Estagios.empty()) {
            engine::log::warning("município " + m.Nome + ": sem estágios; fica só o próprio");
            mun->Estagios = {m.Nome};
        }

        SceneObject* geradores = w.createObject("Geradores", raiz);
        mun->Geradores = geradores;
        for (const DadosPorto& p : m.Portos) {
            SceneObject* o = copiarModelo(w, estruturas, *geradores, p.Nome, mapa, p.lugar);
            // The layer is more than a collision setting here: the line loops below recognise the
            // ports among all the children of this group by layer 9. Change it in all three places
            // together.
            o->setLayer(9);
            DarCaixaDePorto(*o);
            auto* g = o->addComponent<Portos>();
            g->BarcosC = p.BarcosC;
            g->BarcosP = p.BarcosP;
            g->MaxPassageiros = p.MaxPassageiros;
            g->MaxMercadorias = p.MaxMercadorias;
            g->PosicReferenciaP = p.PosicReferenciaP;
            g->PosicReferenciaC = p.PosicReferenciaC;
            g->PassoReferenciaP = p.PassoReferenciaP;
            g->PassoReferenciaC = p.PassoReferenciaC;
        }
        for (const DadosFlutuante& f : m.Flutuantes) {
            SceneObject* o = copiarModelo(w, estruturas, *geradores, f.Nome, mapa, f.lugar);
            o->setLayer(7);
            auto* g = o->addComponent<Geradores>();
            g->Barcos = f.Barcos;
            g->Lateral = f.Lateral;
            g->LayerEmb = f.LayerEmb;
        }
        for (const DadosPontão& t : m.Pontoes) {
            SceneObject* o = copiarModelo(w, estruturas, *geradores, t.Nome, mapa, t.lugar);
            o->setLayer(8);
            auto* caixa = o->addComponent<engine::BoxVolume>();
            // Unlike the fixed box of the ports, the size comes from the data for each pontoon.
            caixa->setSize(t.Caixa);
            auto* g = o->addComponent<Pontao>();
            g->Barcos = t.Barcos;
            g->Quantidade = t.Quantidade;
            g->Preco = t.Preco;
            g->PosicReferenciaG = t.PosicReferenciaG;
            g->PassoReferenciaG = t.PassoReferenciaG;
        }
        for (const DadosPontoSalvamento& s : m.PontosSalvamento) {
            // Across the river at its route distance, turned to the route's heading.
            SceneObject* o = w.createObject(s.Codigo, geradores);
            o->setLayer(6);
            const Vec3 c = mapa.rota().pontoEm(s.aoLongo), d = mapa.rota().direçãoEm(s.aoLongo);
            // Only x and z follow the route; the height is set to 0.
            o->setLocalPosition({c.x, 0, c.z});
            // Yaw counted from +z, in degrees: a route heading along +z gives 0, one along +x
            // gives 90. Local x then points across the river, so Caixa.x is the width of the
            // barrier, as in the stretch's picture.
            o->setLocalEulerAngles({0, std::atan2(d.x, d.z) * 57.29578f, 0});
            auto* v = o->addComponent<engine::BoxVolume>();
            // A trigger and not a solid box, since it lies right across the vessels' path.
            v->setTrigger(true);
            v->setSize(s.Caixa);
            auto* sp = o->addComponent<SavePoint>();
            sp->Codigo = s.Codigo;
            sp->MunicipioS = s.MunicipioS;
            sp->MunicipioD = s.MunicipioD;
        }

        SceneObject* trajetos = w.createObject("Trajetos", raiz);
        for (const DadosLinha& l : m.Linhas) {
            SceneObject* o = w.createObject(l.Nome, trajetos);
            auto* linha = o->addComponent<Linhas>();
            linha->PoloMunicipio = l.PoloMunicipio;
            linha->PortosPolo.assign(l.PortosPolo.begin(), l.PortosPolo.end());
            // The destination is one of the ports of the streamed group, which outlives the
            // municipality's copy (its members are handed to the scene's buildings).
            for (std::size_t i = 0; i < geradores->childCount(); ++i)
                if (geradores->child(i)->layer() == 9 && geradores->child(i)->name() == l.PortoFinal)
                    linha->PortoFinal = geradores->child(i);
            // The search above does not stop at a match, so of two ports with the same name the
            // later one is kept.
            if (!linha->PortoFinal) {
                engine::log::warning("linha " + l.Nome + ": porto final \"" + l.PortoFinal + "\" não está entre os portos de " +
                                     m.Nome + "; vale o último porto");
                // Counts down with an unsigned index: the test comes before the decrement, so
                // three children give 2, 1, 0 and an empty group gives no pass at all. Without a
                // single port, PortoFinal stays unset.
                for (std::size_t i = geradores->childCount(); i-- > 0;)
                    if (geradores->child(i)->layer() == 9) {
                        linha->PortoFinal = geradores->child(i);
                        break;
                    }
            }
            mun->Trajetos.push_back(linha);
        }

        SceneObject* inimigos = w.createObject("Inimigos", raiz);
        // The group is stored before it is filled, so Inimigos is set even when no competitor gets
        // built.
        mun->Inimigos = inimigos;
        MontarConcorrentes(w, *inimigos, m, mapa, biblioteca, sistema);
        saída.push_back(raiz);
    }
    return saída;
}
