/*
 * Turns the world's place data into visible structures under one group object. Small builders
 * assemble each mesh from coloured boxes, cylinders and roofs, and `objeto` places it as a child
 * with the shared material. Shapes that don't vary are built once per call and reused, while quay
 * walls, pontoons and barges get a mesh each because their size comes from the data.
 * ConstruirEstruturas walks the shapes first, then the city ports, then each municipality's
 * places, counting the objects it makes.
 */
#include "content/world/construtor_estruturas.h"

#include <cmath>

#include "content/world/malha_colorida.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "world/geo/mapa_rio.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

const Color kMadeira{0.50f, 0.36f, 0.22f}, kConcreto{0.70f, 0.70f, 0.68f}, kFerro{0.35f, 0.36f, 0.38f},
    kBranco{0.94f, 0.94f, 0.92f}, kVermelho{0.80f, 0.15f, 0.12f}, kAmarelo{0.95f, 0.78f, 0.15f},
    kLaranja{1.0f, 0.45f, 0.05f}, kVerde{0.15f, 0.50f, 0.30f};

engine::MaterialPtr material() {
    // Created on the first call and kept until the program ends. Colours are given to the mesh
    // pieces, so one material serves them all, and a change to it shows on every structure.
    static auto m = std::make_shared<engine::Material>("Estruturas");
    return m;
}

// Only the heading turns the object, so structures stay upright. The mesh is held by pointer and
// may be shared: editing it through one object changes the others that use it.
SceneObject* objeto(SceneObject& grupo, const std::string& nome, const Vec3& pos, float rumo, engine::MeshPtr malha) {
    SceneObject* o = grupo.world().createObject(nome, &grupo);
    o->setPosition(pos);
    o->setEulerAngles({0, rumo, 0});
    o->addComponent<engine::MeshRenderer>(malha, std::vector<engine::MaterialPtr>{material()});
    return o;
}

// Local frame of every place: +z out over the water, x along the bank.
engine::MeshPtr porto(bool cidade) {
    auto m = std::make_shared<engine::Mesh>("Porto");
    MalhaColorida c(*m);
    // A box's y is its base, not its middle: 5.2 up from -3 puts the deck at 2.2.
    c.caixa({0, -3, 0}, {18, 5.2f, 12}, 0, cidade ? kConcreto : kMadeira, true);
    c.caixa({0, 0, -12}, {16, 5, 9}, 0, cidade ? kBranco : Color{0.85f, 0.80f, 0.55f});
    c.telhado({0, 5, -12}, 16.8f, 9.8f, 2, 90, cidade ? kFerro : kVermelho);
    // Three posts at x -7, 0 and 7 near the water edge, rising to 2.8, which is 0.6 above the
    // deck.
    for (int i = -1; i <= 1; ++i) c.cilindro({i * 7.0f, -3, 5.5f}, 0.5f, 5.8f, 6, kFerro);
    return m;
}

// The pier's rules stand its items 0.7 to the `lateral` side of its axis, on the deck (y 0.235)
// from z -1 to 2.5: the deck's edge on that side runs 0.8 from the axis, so a hull alongside
// touches them, and the house stands back toward the bank and the other side.
engine::MeshPtr flutuante(int lateral) {
    auto m = std::make_shared<engine::Mesh>("Flutuante");
    MalhaColorida c(*m);
    // Shifts the body away from the working side: lateral 1 gives -3.2, so the 8-wide deck spans
    // -7.2 to 0.8; lateral -1 mirrors it to -0.8 to 7.2. Zero counts as positive.
    const float meio = -3.2f * static_cast<float>(lateral < 0 ? -1 : 1);
    c.caixa({meio, -0.965f, 0}, {8, 1.2f, 16}, 0, kMadeira, true);
    // Covers z -8 to -2, which leaves the strip from z -1 onward free for the items.
    c.caixa({meio, 0.235f, -5}, {6, 2.6f, 6}, 0, kVerde);
    c.telhado({meio, 2.835f, -5}, 7, 7, 1.6f, 0, kFerro);
    c.caixa({meio, -3, -10}, {1.2f, 3.4f, 6}, 0, kMadeira);  // gangway to the bank
    return m;
}

engine::MeshPtr pontão(const Vec3& caixa) {
    auto m = std::make_shared<engine::Mesh>("Pontão");
    MalhaColorida c(*m);
    // The hull's top lies at -1.2 + 0.6 × caixa.y, while the parts above start at a fixed 0.6; the
    // two meet when caixa.y is 3.
    c.caixa({0, -1.2f, 0}, {caixa.x, caixa.y * 0.6f, caixa.z}, 0, kFerro, true);
    c.caixa({caixa.x * 0.25f, 0.6f, 0}, {caixa.x * 0.35f, 3, caixa.z * 0.7f}, 0, kBranco);
    c.caixa({caixa.x * 0.25f, 3.6f, 0}, {caixa.x * 0.4f, 0.6f, caixa.z * 0.8f}, 0, kVermelho);
    c.cilindro({-caixa.x * 0.25f, 0.6f, 0}, caixa.z * 0.28f, 2.8f, 12, kAmarelo);
    return m;
}

engine::MeshPtr balsa(const DadosBalsa& b) {
    auto m = std::make_shared<engine::Mesh>("Balsa");
    MalhaColorida c(*m);
    c.caixa({0, -1.0f, 0}, {b.Largura, 2.2f, b.Comprimento}, 0, {0.45f, 0.18f, 0.14f}, true);
    const Color cargas[] = {{0.15f, 0.35f, 0.70f}, {0.85f, 0.55f, 0.10f}, {0.20f, 0.55f, 0.30f}, kBranco};
    int n = 0;
    // Rows are 6 long and 7 apart, leaving gaps of 1. A Comprimento of 50 starts at z -20 and ends
    // at 15: six rows, twelve boxes, with colours repeating after every second row. From a length
    // of 30 up, the rows stay within the hull's ends.
    for (float z = -b.Comprimento * 0.4f; z < b.Comprimento * 0.4f; z += 7.0f)
        for (float x : {-b.Largura * 0.25f, b.Largura * 0.25f})
            c.caixa({x, 1.2f, z}, {b.Largura * 0.42f, 2.6f, 6}, 0, cargas[n++ % 4]);
    return m;
}

engine::MeshPtr bóia() {
    auto m = std::make_shared<engine::Mesh>("Bóia");
    MalhaColorida c(*m);
    // The float reaches from 0.5 below the origin to 2.0, exactly where the thin mast begins.
    c.cilindro({0, -0.5f, 0}, 1.4f, 2.5f, 10, kLaranja);
    c.cilindro({0, 2.0f, 0}, 0.3f, 2.0f, 6, kBranco);
    return m;
}

}  // namespace

// Returns the number of objects created, not of places: a rescue point adds three.
int ConstruirEstruturas(SceneObject& grupo, const MapaRio& mapa, const DadosMundo& dados) {
    int feitos = 0;
    auto mPorto = porto(false), mCidade = porto(true), mBóia = bóia();
    auto mFlut = flutuante(1), mFlutEsq = flutuante(-1);
    // Filled-in quays and piers get concrete walls down into the water.
    for (std::size_t i = 0; i < dados.canal.formas.size(); ++i) {
        const FormaMapa& f = dados.canal.formas[i];
        if (f.efeito != FormaMapa::Efeito::Aterro || f.figura != FormaMapa::Figura::Caixa) continue;
        // murosFormas and nomesFormas run parallel to formas but may be shorter: a missing wall
        // entry means no wall, a missing name falls back to "Cais".
        if (i >= dados.murosFormas.size() || !dados.murosFormas[i]) continue;
        auto m = std::make_shared<engine::Mesh>("Cais");
        MalhaColorida c(*m);
        // `meio` holds half sizes, hence the doubling: 10 gives a wall 20 wide. It stands from y
        // -5 to 2.5, so the object itself stays at height 0.
        c.caixa({0, -5, 0}, {f.meio.x * 2, 7.5f, f.meio.z * 2}, 0, kConcreto);
        const std::string nome = i < dados.nomesFormas.size() ? dados.nomesFormas[i] : "Cais";
        objeto(grupo, nome, {f.a.x, 0, f.a.z}, f.rumo, m);
        ++feitos;
    }
    for (const DadosPorto& p : dados.PortosCidade) {
        const LugarResolvido l = resolverLugar(mapa, p.lugar);
        objeto(grupo, p.Nome, l.posição, l.rumo, mCidade);
        ++feitos;
    }
    for (const DadosMunicípio& m : dados.municípios) {
        for (const DadosPorto& p : m.Portos) {
            const LugarResolvido l = resolverLugar(mapa, p.lugar);
            objeto(grupo, p.Nome, l.posição, l.rumo, mPorto);
            ++feitos;
        }
        for (const DadosFlutuante& f : m.Flutuantes) {
            const LugarResolvido l = resolverLugar(mapa, f.lugar);
            // The same sign test as in `flutuante`, zero included; change both together or the
            // deck ends up on the wrong side of the items.
            objeto(grupo, f.Nome, l.posição, l.rumo, f.Lateral < 0 ? mFlutEsq : mFlut);
            ++feitos;
        }
        for (const DadosPontão& t : m.Pontoes) {
            const LugarResolvido l = resolverLugar(mapa, t.lugar);
            objeto(grupo, t.Nome, l.posição, l.rumo, pontão(t.Caixa));
            ++feitos;
        }
        for (const DadosBalsa& b : m.Balsas) {
            const LugarResolvido l = resolverLugar(mapa, b.lugar);
            objeto(grupo, b.Nome, l.posição, l.rumo, balsa(b));
            ++feitos;
        }
        for (const DadosDesacoplamento& u : m.Desacoplamentos) {
            const LugarResolvido l = resolverLugar(mapa, u.lugar);
            objeto(grupo, u.Nome, l.posição, l.rumo, mBóia);
            ++feitos;
        }
        for (const DadosPontoSalvamento& s : m.PontosSalvamento) {
            // Buoys across the river mark where the stretches meet.
            const Vec3 c = mapa.rota().pontoEm(s.aoLongo), d = mapa.rota().direçãoEm(s.aoLongo);
            // A quarter turn of the river's direction in the horizontal plane: heading (0, 0, 1)
            // gives (1, 0, 0), so the buoys stand at -120, 0 and 120 across the stream.
            const Vec3 lado{d.z, 0, -d.x};
            for (float k : {-120.0f, 0.0f, 120.0f}) {
                // The three buoys of a point share one name, so a search by name can't tell them
                // apart. They need no heading, being built from upright cylinders on one axis.
                objeto(grupo, s.Codigo + " " + m.Nome, c + lado * k, 0, mBóia);
                ++feitos;
            }
        }
    }
    return feitos;
}
