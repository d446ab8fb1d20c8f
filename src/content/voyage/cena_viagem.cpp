/*
 * Assembles the voyage scene from the river geography. `MontarCenaViagem` first destroys the
 * templates recorded by the previous build, then sets the light and builds the world, the loads
 * and the towns, and finally wires the results into an inactive `Terreno` before adding barges,
 * communities, the Christmas tree and a camera. Templates outlast a build, so their root count is
 * noted before each batch and `LembrarModelosDaViagem` records what was added after it. The
 * geography is loaded once and shared by later builds.
 */
#include "content/voyage/cena_viagem.h"

#include <cmath>
#include <mutex>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "content/shared_state.h"
#include "content/vessels/construtor_malha.h"
#include "content/vessels/pecas_embarcacao.h"
#include "content/voyage/embarcaveis_viagem.h"
#include "content/voyage/balsas_viagem.h"
#include "content/voyage/concorrentes_viagem.h"
#include "content/voyage/municipios_viagem.h"
#include "records/sistema.h"
#include "content/world/mundo_cena.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "world/comunidades.h"
#include "world/geo/camadas_desenho.h"
#include "world/geo/mundo_rio.h"
#include "world/geo/relevo_terreno.h"
#include "world/natal.h"
#include "world/portos.h"
#include "world/terreno.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

// The templates one build of the scene made, on a persistent object, so that the next build
// (the player comes back from the menu) removes them instead of piling up copies.
class ModelosDaViagem : public engine::ComponentOf<ModelosDaViagem> {
public:
    std::vector<engine::Ref<SceneObject>> modelos;
};

// Finds the record by its object's name among the persistent roots and creates whatever is
// missing, object or component. The two name strings must stay equal, or each call would start a
// new, empty record and old templates would pile up.
ModelosDaViagem& modelosDaViagem(engine::World& w) {
    SceneObject* o = nullptr;
    for (const auto& r : w.roots(engine::Zone::Persistent))
        if (r->name() == "Modelos da viagem") o = r.get();
    if (!o) o = w.createPersistent("Modelos da viagem");
    auto* m = o->getComponent<ModelosDaViagem>();
    return m ? *m : *o->addComponent<ModelosDaViagem>();
}

// Searches direct children only and returns the first match, or null. A child already marked for
// destruction can still be in the list, so it is passed over.
SceneObject* filhoChamado(SceneObject& grupo, const std::string& nome) {
    for (std::size_t i = 0; i < grupo.childCount(); ++i)
        if (grupo.child(i)->name() == nome && !grupo.child(i)->destroyRequested()) return grupo.child(i);
    return nullptr;
}

engine::MaterialPtr mat(const std::string& nome, Color cor, float brilho = 0.3f) {
    auto m = std::make_shared<engine::Material>(nome, cor);
    m->smoothness = brilho;
    return m;
}

// The capital's city ports, in data order, as ports with the data's fields (layer 9).
std::vector<engine::Ref<SceneObject>> portosDaCidade(SceneObject& estruturas, const DadosMundo& dados) {
    std::vector<engine::Ref<SceneObject>> portos;
    for (const DadosPorto& p : dados.PortosCidade) {
        SceneObject* o = filhoChamado(estruturas, p.Nome);
        if (!o) {
            engine::log::warning("cena da viagem: porto da cidade \"" + p.Nome + "\" sem modelo");
            // The empty entry keeps this list in step with `PortosCidade`: if the second of three
            // ports has no model, the third still sits at index 2.
            portos.emplace_back(nullptr);
            continue;
        }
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
        portos.emplace_back(o);
    }
    return portos;
}

// A Christmas tree of lights for the town square: the tree turns one way, the ring of
// baubles the other, and four coloured lamps light up at night.
SceneObject* montarNatal(engine::World& w, Terreno& terreno, const Vec3& lugar) {
    ConstrutorMalha c(2);
    c.cilindro(1, {0, 0, 0}, 0.35f, 1.2f, 8);
    // Four stacked cones of eight faces. Their bases are at 1.0, 3.2, 5.4 and 7.6 with radii 3.2,
    // 2.5, 1.8 and 1.1, and each is 3.2 high, so a cone's tip reaches 1.0 into the next one.
    for (int k = 0; k < 4; ++k) {
        const float y = 1.0f + k * 2.2f, r = 3.2f - k * 0.7f;
        for (int i = 0; i < 8; ++i) {
            // 0.785398 is an eighth of a turn, so eight faces close the ring. The 0.39 further
            // down is half of that and aims the face's direction at its middle.
            const float a0 = i * 0.785398f, a1 = a0 + 0.785398f;
            c.triângulo(0, {r * std::sin(a0), y, r * std::cos(a0)}, {r * std::sin(a1), y, r * std::cos(a1)},
                        {0, y + 3.2f, 0}, {std::sin(a0 + 0.39f), 0.6f, std::cos(a0 + 0.39f)});
        }
    }
    // The top cone ends at 7.6 + 3.2 = 10.8, where this star is centred; changing the tiers means
    // moving it as well.
    c.caixa(1, {0, 10.8f, 0}, {0.6f, 0.6f, 0.6f});
    auto verde = mat("Árvore de Natal", {0.08f, 0.42f, 0.16f}, 0.2f);
    auto dourado = mat("Estrela", {1.0f, 0.8f, 0.2f}, 0.7f);
    dourado->emission = Color{0.6f, 0.45f, 0.1f};
    SceneObject* árvore = w.createObject("Natal");
    árvore->setPosition(lugar);
    árvore->addComponent<engine::MeshRenderer>(c.malha("Árvore de Natal"), std::vector<engine::MaterialPtr>{verde, dourado});

    ConstrutorMalha cb(1);
    // Three rings of ten, 0.628 being a tenth of a turn. The 0.3 shift per ring staggers them by
    // about half a step, and the radii 2.9, 2.15 and 1.4 keep the baubles roughly 0.3 outside the
    // cone at their height.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 10; ++i) {
            const float a = i * 0.628f + k * 0.3f, y = 1.6f + k * 2.5f, r = 2.9f - k * 0.75f;
            cb.caixa(0, {r * std::sin(a), y, r * std::cos(a)}, {0.35f, 0.35f, 0.35f});
        }
    auto bola = mat("Bolas", {0.9f, 0.1f, 0.12f}, 0.8f);
    bola->emission = Color{0.35f, 0.03f, 0.03f};
    // A separate object, so it can turn against the tree. The lamps are its children and travel
    // round with it.
    SceneObject* bolas = w.createObject("Bolas", árvore);
    bolas->addComponent<engine::MeshRenderer>(cb.malha("Bolas"), std::vector<engine::MaterialPtr>{bola});

    auto* n = árvore->addComponent<Natal>();
    n->terreno = &terreno;
    n->Bolas = bolas;
    const Color cores[] = {{1.0f, 0.2f, 0.2f}, {0.2f, 1.0f, 0.3f}, {1.0f, 0.85f, 0.2f}, {0.3f, 0.5f, 1.0f}};
    // The four fields of `Natal` are gathered by address so that the loop can fill them by index.
    engine::Ref<SceneObject>* luzes[] = {&n->a, &n->b, &n->c, &n->d};
    for (int i = 0; i < 4; ++i) {
        SceneObject* l = w.createObject("Luz " + std::to_string(i + 1), bolas);
        const float a = i * 1.5708f;
        l->setLocalPosition({3.5f * std::sin(a), 4.0f, 3.5f * std::cos(a)});
        auto* luz = l->addComponent<engine::Light>();
        luz->type = engine::LightType::Point;
        luz->color = cores[i];
        luz->intensity = 2.5f;
        luz->range = 30;
        l->setActive(false);
        *luzes[i] = l;
    }
    return árvore;
}

}  // namespace

// Moves origin and mesh by opposite amounts, so nothing shifts in the world: with a tile at x =
// 1000, a vertex at 500 becomes 250 while the object goes to 1250, and both give 1500. This holds
// for tiles without rotation or scale whose origin is at the corner of a 500-unit chunk. Run it
// once per set of tiles, since a second pass would carry the origins on to the opposite corner.
void CentrarAguas(SceneObject& aguas) {
    // The streaming measures a tile from its object's position: at the chunk's corner a tile
    // under the vessel could be farther than the radius and vanish. Each tile's object goes to
    // its chunk's centre, its mesh moved back by as much.
    const Vec3 meio{250, 0, 250};
    for (std::size_t i = 0; i < aguas.childCount(); ++i) {
        SceneObject* a = aguas.child(i);
        auto* r = a->getComponent<engine::MeshRenderer>();
        if (!r || !r->mesh) continue;
        // The vertices are edited on a copy, because another renderer may hold the same mesh
        // through its shared pointer.
        auto m = std::make_shared<engine::Mesh>(*r->mesh);
        for (Vec3& v : m->vertices) v = v - meio;
        m->markChanged();
        r->mesh = m;
        a->setPosition(a->position() + meio);
    }
}

// Loads at most once per process, under a lock so that threads arriving together share one
// attempt. The attempt is marked before loading, so a failure is remembered: later calls return
// null without trying or logging again.
std::shared_ptr<const GeografiaRio> GeografiaDaViagem() {
    static std::mutex trava;
    static std::shared_ptr<const GeografiaRio> geo;
    static bool tentou = false;
    std::lock_guard<std::mutex> l(trava);
    if (!tentou) {
        tentou = true;
        auto g = std::make_shared<GeografiaRio>();
        std::string erro;
        if (CarregarGeografiaRio("", *g, &erro)) geo = g;
        else engine::log::error("river world not loaded: " + erro);
    }
    return geo;
}

// `desde` is the number of template roots before the batch was made. With 12 before and 20 now,
// entries 12 to 19 are recorded. It relies on new templates being appended and on none before them
// leaving the list meanwhile.
void LembrarModelosDaViagem(engine::World& w, std::size_t desde) {
    ModelosDaViagem& m = modelosDaViagem(w);
    const auto& raízes = w.roots(engine::Zone::Template);
    for (std::size_t i = desde; i < raízes.size(); ++i) m.modelos.emplace_back(raízes[i].get());
}

CenaViagem MontarCenaViagem(engine::World& w) {
    CenaViagem cena;
    ModelosDaViagem& anteriores = modelosDaViagem(w);
    for (auto& m : anteriores.modelos)
        if (m) w.destroy(m.get());
    anteriores.modelos.clear();

    std::shared_ptr<const GeografiaRio> geo = GeografiaDaViagem();
    // Without geography the caller gets a scene with nothing filled in, and the previous build's
    // templates are already gone.
    if (!geo) return cena;
    const std::size_t modelosAntes = w.roots(engine::Zone::Template).size();
    const MapaRio& mapa = geo->mundo->mapa();

    engine::RenderSettings& rs = w.renderSettings();
    rs.ambientColor = Color{0.5f, 0.52f, 0.56f};
    rs.ambientIntensity = 1.0f;
    rs.reflectionIntensity = 1.0f;
    rs.fogStart = 0.5f;
    rs.water = true;  // the river's surface is y = 0
    rs.waterLevel = 0.0f;
    SceneObject* sol = w.createObject("Sol");
    sol->setEulerAngles({45, -105, 0});
    auto* luz = sol->addComponent<engine::Light>();
    luz->type = engine::LightType::Directional;
    luz->intensity = 1.1f;
    luz->color = Color{1.0f, 0.96f, 0.88f};
    luz->castShadows = true;
    rs.sun = luz;

    MundoNaCena mundo = MontarMundoNaCena(w, *geo);
    CentrarAguas(*mundo.Aguas);

    SharedState partilhado = findSharedState(w);
    EmbarcaveisViagem emb = ConstruirEmbarcaveis(w);
    cena.municípios = ConstruirMunicipios(w, *geo, *mundo.Estruturas, partilhado.biblioteca, partilhado.sistema);
    // Both are templates, so they must be made before the record below is taken. They are assigned
    // afresh in each build because the previous ones were destroyed at the top.
    if (partilhado.sistema) partilhado.sistema->Localizador = MontarLocalizador(w);
    if (partilhado.sistema) partilhado.sistema->Acoplamento = MontarMarcaAcoplamento(w);
    LembrarModelosDaViagem(w, modelosAntes);

    // The scene manager waits, inactive, for the preparation screen's ConfigurarCena.
    SceneObject* objTerreno = w.createObject("Terreno");
    // Switched off before the component is added, so that `Terreno` does not become active while
    // the fields below are still empty.
    objTerreno->setActive(false);
    Terreno* t = objTerreno->addComponent<Terreno>();
    cena.terreno = t;
    t->SolLight = sol;
    t->Aguas = mundo.Aguas;
    t->Edificios = mundo.Edificios;
    for (SceneObject* p : mundo.TerrenosPrefab) t->TerrenosPrefab.emplace_back(p);
    t->PortosCidade = portosDaCidade(*mundo.Estruturas, geo->dados);
    // A second count, since `MontarBalsa` makes templates after the first record was taken.
    // Starting from here also keeps the earlier ones from being recorded twice.
    const std::size_t modelosBalsas = w.roots(engine::Zone::Template).size();
    for (const DadosMunicípio& m : geo->dados.municípios) {
        for (const DadosBalsa& b : m.Balsas) {
            // The structures' stand-in model goes: the barge is built whole, with its load.
            if (SceneObject* modelo = filhoChamado(*mundo.Estruturas, b.Nome)) w.destroy(modelo);
            t->BalsasReboque.emplace_back(MontarBalsa(w, b, resolverLugar(mapa, b.lugar)));
        }
        for (const DadosDesacoplamento& d : m.Desacoplamentos)
            if (SceneObject* o = filhoChamado(*mundo.Estruturas, d.Nome)) MontarDesacoplamento(w, *o, d);
    }
    // The barges' water-effects templates go with the others when the scene is built again.
    LembrarModelosDaViagem(w, modelosBalsas);
    for (SceneObject* e : emb.Embarcavel) t->Embarcavel.emplace_back(e);
    t->PelesAnimais = emb.PelesAnimais;
    t->PelesMaterials = emb.PelesMaterials;
    t->BlusaMaterials = emb.BlusaMaterials;
    t->ConteinerMats = emb.ConteinerMats;
    t->PassageirosBase = emb.PassageirosBase;
    t->Desembarque = emb.Desembarque;

    for (const PovoadoPosto& p : geo->povoados) {
        if (!p.dados) continue;
        if (p.dados->tipo == DadosPovoado::Tipo::Comunidade) {
            if (SceneObject* o = filhoChamado(*mundo.Edificios, p.dados->Nome)) o->addComponent<Comunidades>();
        } else if (p.dados->tipo == DadosPovoado::Tipo::Capital && !cena.natal) {
            // In the square a little back from the waterfront, where the quay's visitors see it.
            Vec3 lugar = p.margem.posição - p.margem.paraÁgua * 22.0f;
            // The height is read from the relief after stepping 22 units back from the water, so
            // the tree's foot meets the ground at that spot and not at the bank.
            lugar.y = geo->mundo->relevo().altura(lugar.x, lugar.z);
            cena.natal = montarNatal(w, *t, lugar);
            cena.natal->setParent(mundo.Edificios, true);
        }
    }

    // The view behind the preparation screen: the Manaus waterfront from over the harbour.
    SceneObject* câmera = w.createObject("Camera da cena");
    câmera->setPosition({-2930, 42, -178});
    câmera->lookAt({-3090, 0, -50});
    auto* cam = câmera->addComponent<engine::Camera>();
    cam->fieldOfView = 55;
    cam->farClip = 1500;
    cam->hideLayer(kCamadaChãoMapa);
    cam->depth = -10;
    cena.câmera = câmera;
    return cena;
}
