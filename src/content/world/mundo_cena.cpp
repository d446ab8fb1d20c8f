/*
 * Turns the authored files and the water mask into a ready geography, then fills a scene from it.
 * Loading runs in a fixed order: data, river map, settlement positions, and last the levelled
 * areas taken from those positions. The scene step needs a successful load first, since it
 * dereferences `mundo` throughout.
 */
#include "content/world/mundo_cena.h"

#include "catalog/data_path.h"
#include "content/world/construtor_estruturas.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "world/geo/camadas_desenho.h"
#include "world/geo/mundo_rio.h"
#include "world/geo/trecho_terreno.h"

bool CarregarGeografiaRio(const std::string& dirDados, GeografiaRio& saída, std::string* erro) {
    // Built in a local so that a failed read leaves `saída` untouched.
    GeografiaRio g;
    const std::string base = dirDados.empty() ? dataPath("world/rio.json") : dirDados + "/world/rio.json";
    // Strips the file name to get the folder: "data/world/rio.json" gives "data/world", and the
    // mask is then sought in the sibling folder geo.
    const std::string dirMundo = base.substr(0, base.size() - std::string("/rio.json").size());
    if (!LerDadosMundo(dirMundo, g.dados, erro)) return false;
    const std::string máscara = dirMundo + "/../geo/amazon-water-mask.png";
    g.mundo = MundoRio::carregar(máscara, g.dados.canal, {}, erro);
    if (!g.mundo) return false;
    // The index loop after the move pairs this list with the settlements' data, so both must keep
    // the same order.
    g.povoados = PosicionarPovoados(g.mundo->mapa(), g.dados.povoados);
    std::vector<ÁreaPlana> planas;
    for (const PovoadoPosto& p : g.povoados) planas.push_back(p.área);
    g.mundo->definirPlanas(std::move(planas));
    saída = std::move(g);
    // The settlements point into the data they came from: re-aim them at the moved copy.
    for (std::size_t i = 0; i < saída.povoados.size(); ++i) saída.povoados[i].dados = &saída.dados.povoados[i];
    return true;
}

MundoNaCena MontarMundoNaCena(engine::World& world, const GeografiaRio& geo) {
    MundoNaCena m;
    for (int c = 0; c < GeradorTrecho::kColunas; ++c)
        for (int r = 0; r < GeradorTrecho::kLinhas; ++r) {
            engine::SceneObject* t = world.createTemplate("Terreno " + std::to_string(c) + "_" + std::to_string(r));
            t->setPosition(GeradorTrecho::posição(c, r));
            auto* b = t->addComponent<TrechoTerreno>();
            b->mundo = geo.mundo;
            b->coluna = c;
            b->linha = r;
            // Column is the outer loop, so chunk (c, r) sits at index c * kLinhas + r.
            m.TerrenosPrefab.push_back(t);
        }
    m.Aguas = world.createObject("Aguas");
    for (int c = 0; c < GeradorTrecho::kColunas; ++c)
        for (int r = 0; r < GeradorTrecho::kLinhas; ++r) {
            engine::MeshPtr malha = geo.mundo->gerador().construirÁgua(c, r);
            // A chunk without water yields no mesh and gets no object.
            if (!malha) continue;
            engine::SceneObject* a = world.createObject(malha->name, m.Aguas);
            a->setLayer(kCamadaÁgua);
            a->setPosition(GeradorTrecho::posição(c, r));
            auto* rr = a->addComponent<engine::MeshRenderer>(malha, std::vector<engine::MaterialPtr>{geo.mundo->materialÁgua});
            rr->castShadows = false;
        }
    m.Edificios = world.createObject("Edificios");
    ConstruirPovoados(*m.Edificios, *geo.mundo, geo.povoados);
    m.Estruturas = world.createObject("Estruturas");
    ConstruirEstruturas(*m.Estruturas, geo.mundo->mapa(), geo.dados);
    return m;
}
