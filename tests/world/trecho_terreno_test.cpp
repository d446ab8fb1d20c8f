// Chunks: heights at the water line, seams, collision heights, water tiles, canopy, grounding.
#include <gtest/gtest.h>

#include <cmath>

#include "mundo_real.h"
#include "platform/core/world.h"
#include "platform/physics/body.h"
#include "platform/physics/height_field_shape.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/volume.h"
#include "platform/render/mesh_renderer.h"
#include "world/geo/textura_agua.h"
#include "world/geo/trecho_terreno.h"

using engine::Vec3;

namespace {

class TrechoReal : public testing::Test {
protected:
    void SetUp() override {
        mundo = mundoReal();
        ASSERT_TRUE(mundo) << "data/geo/amazon-water-mask.png is missing";
    }
    std::shared_ptr<MundoRio> mundo;
};

// A chunk that holds both banks of the river: the one under the route at `s`.
std::pair<int, int> trechoNaRota(const MapaRio& m, float s) {
    const Vec3 p = m.rota().pontoEm(s);
    return {static_cast<int>((p.x - MapaRio::kXMín) / GeradorTrecho::kLado),
            static_cast<int>((p.z - MapaRio::kZMín) / GeradorTrecho::kLado)};
}

// A bank point well inside chunk (c, r), and a point `terra` units inland from it.
Vec3 margemDentro(const MapaRio& m, int c, int r, float terra = 0) {
    const Vec3 base = GeradorTrecho::posição(c, r);
    for (float z = 150; z < 350; z += 5)
        for (float x = 150; x < 350; x += 5) {
            const float f = m.distânciaMargem(base.x + x, base.z + z);
            if (f > 0 && f < 4) {
                const Vec3 b = m.margemMaisPróxima({base.x + x, 0, base.z + z});
                return b + m.paraTerra(b.x, b.z) * terra;
            }
        }
    ADD_FAILURE() << "no bank in chunk " << c << "," << r;
    return base;
}

}  // namespace

TEST_F(TrechoReal, GroundIsZeroWhereTheBankIs) {
    const MapaRio& m = mundo->mapa();
    for (float s : {900.0f, 3000.0f, 5200.0f, 6800.0f}) {
        auto [c, r] = trechoNaRota(m, s);
        auto d = mundo->gerador().construir(c, r);
        const Vec3 base = GeradorTrecho::posição(c, r);
        const int n = GeradorTrecho::kAmostras;
        int margens = 0;
        // Along every grid edge the bank crosses, the mesh's own zero lies on the bank.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i + 1 < n; ++i) {
                const float x0 = base.x + i * GeradorTrecho::kCélula, z = base.z + j * GeradorTrecho::kCélula;
                const float f0 = m.distânciaMargem(x0, z), f1 = m.distânciaMargem(x0 + GeradorTrecho::kCélula, z);
                if ((f0 < 0) == (f1 < 0)) continue;
                const float h0 = d->alturas[j * n + i], h1 = d->alturas[j * n + i + 1];
                ASSERT_NE((h0 < 0), (h1 < 0)) << "the ground and the bank disagree at " << x0 << "," << z;
                const float tBanco = f0 / (f0 - f1), tChão = h0 / (h0 - h1);
                EXPECT_NEAR(tBanco * GeradorTrecho::kCélula, tChão * GeradorTrecho::kCélula, 0.5f);
                ++margens;
            }
        EXPECT_GT(margens, 20) << "chunk " << c << "," << r << " has no bank";
    }
}

TEST_F(TrechoReal, NeighboursShareTheirEdgeHeights) {
    auto a = mundo->gerador().construir(5, 1), b = mundo->gerador().construir(6, 1), c = mundo->gerador().construir(5, 2);
    const int n = GeradorTrecho::kAmostras;
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(a->alturas[k * n + (n - 1)], b->alturas[k * n]) << k;
        EXPECT_EQ(a->alturas[(n - 1) * n + k], c->alturas[k]) << k;
    }
}

TEST_F(TrechoReal, InstanceBuildsItsGroundAndCollisionLazily) {
    engine::World w;
    engine::SceneObject* t = w.createTemplate("Terreno");
    auto [c, r] = trechoNaRota(mundo->mapa(), 3000);
    t->setPosition(GeradorTrecho::posição(c, r));
    auto* b = t->addComponent<TrechoTerreno>();
    b->mundo = mundo;
    b->coluna = c;
    b->linha = r;
    EXPECT_EQ(t->getComponent<engine::MeshRenderer>(), nullptr);  // the template stays light
    engine::SceneObject* inst = w.instantiate(*t);
    EXPECT_EQ(inst->getComponent<engine::MeshRenderer>(), nullptr);
    w.step(0.02f);
    auto* forma = inst->getComponent<engine::HeightFieldShape>();
    ASSERT_NE(forma, nullptr);
    ASSERT_NE(inst->getComponent<engine::MeshRenderer>(), nullptr);
    // The collision surface is the drawn one: zero at the bank, the bed under water.
    const MapaRio& m = mundo->mapa();
    const Vec3 margem = margemDentro(m, c, r);
    float h = 99;
    ASSERT_TRUE(forma->heightAtLocal(margem.x - inst->position().x, margem.z - inst->position().z, h));
    EXPECT_NEAR(h, 0.0f, 0.3f);
    const Vec3 meio = margemDentro(m, c, r, -80) - inst->position();
    ASSERT_TRUE(forma->heightAtLocal(meio.x, meio.z, h));
    EXPECT_LT(h, -5.0f);
    // A second instance shares the cached chunk.
    engine::SceneObject* outra = w.instantiate(*t);
    w.step(0.02f);
    EXPECT_EQ(outra->getComponent<TrechoTerreno>()->dados(), inst->getComponent<TrechoTerreno>()->dados());
}

TEST_F(TrechoReal, AHullDrivenOntoLandIsLiftedAndOneAfloatIsNot) {
    engine::World w;
    const MapaRio& m = mundo->mapa();
    auto [c, r] = trechoNaRota(m, 3000);
    engine::SceneObject* chão = w.createObject("Terreno");
    chão->setPosition(GeradorTrecho::posição(c, r));
    auto* b = chão->addComponent<TrechoTerreno>();
    b->mundo = mundo;
    b->coluna = c;
    b->linha = r;
    auto casco = [&](const char* nome, const Vec3& onde) {
        engine::SceneObject* o = w.createObject(nome);
        o->setPosition({onde.x, 0, onde.z});
        o->addComponent<engine::Body>()->setMass(8000);
        auto* v = o->addComponent<engine::BoxVolume>();
        v->setSize({6, 3, 22});
        return o;
    };
    const Vec3 meio = margemDentro(m, c, r, -90);
    const Vec3 terra = margemDentro(m, c, r, 40);
    engine::SceneObject* encalhado = casco("encalhado", terra);
    engine::SceneObject* aflutuar = casco("a flutuar", meio);
    for (int i = 0; i < 5; ++i) w.step(0.02f);
    EXPECT_GE(encalhado->position().y, 0.01f);  // the grounding rule resets a vessel lifted this far
    EXPECT_EQ(aflutuar->position().y, 0.0f);
}

TEST_F(TrechoReal, WaterTilesCoverTheRiverAndCanopyStaysOnLand) {
    const MapaRio& m = mundo->mapa();
    auto [c, r] = trechoNaRota(m, 4400);
    engine::MeshPtr água = mundo->gerador().construirÁgua(c, r);
    ASSERT_NE(água, nullptr);
    for (const Vec3& v : água->vertices) EXPECT_EQ(v.y, 0.0f);
    EXPECT_TRUE(água->validate().empty()) << água->validate();
    // Every point of the river in the chunk lies under a kept triangle.
    const Vec3 base = GeradorTrecho::posição(c, r);
    const float passo = GeradorTrecho::kLado / (GeradorTrecho::kLadoÁgua - 1);
    std::vector<bool> coberta((GeradorTrecho::kLadoÁgua - 1) * (GeradorTrecho::kLadoÁgua - 1), false);
    const auto& t = água->subMeshes[0];
    for (std::size_t k = 0; k < t.size(); k += 3) {
        const Vec3 v = água->vertices[t[k]];
        coberta[static_cast<int>(v.z / passo) * (GeradorTrecho::kLadoÁgua - 1) + static_cast<int>(v.x / passo)] = true;
    }
    for (float z = 1; z < GeradorTrecho::kLado; z += 7)
        for (float x = 1; x < GeradorTrecho::kLado; x += 7)
            if (m.distânciaMargem(base.x + x, base.z + z) < 0) {
                ASSERT_TRUE(coberta[static_cast<int>(z / passo) * (GeradorTrecho::kLadoÁgua - 1) + static_cast<int>(x / passo)])
                    << x << "," << z;
            }
    // The current's uvs are the world position over the texture's period, so the ripples
    // run on from one tile into the next without a seam.
    ASSERT_EQ(água->uvs.size(), água->vertices.size());
    for (std::size_t k = 0; k < água->vertices.size(); k += 37) {
        const Vec3 p = água->vertices[k] + base;
        EXPECT_NEAR(água->uvs[k].x, p.x / kPeríodoCorrenteza, 1e-4);
        EXPECT_NEAR(água->uvs[k].y, p.z / kPeríodoCorrenteza, 1e-4);
    }
    // The shallows take the bank's colour: a vertex at the bank is lighter than mid-river
    // Negro would be, and mid-river keeps the water's own colour.
    const float passoÁgua = GeradorTrecho::kLado / (GeradorTrecho::kLadoÁgua - 1);
    for (std::size_t k = 0; k < água->vertices.size(); ++k) {
        const Vec3 p = água->vertices[k] + base;
        const float F = m.distânciaMargem(p.x, p.z);
        if (F < -40.0f) {
            const engine::Color própria = mundo->relevo().corÁgua(p.x, p.z);
            EXPECT_NEAR(água->colors[k].r, própria.r, 1e-5);
        } else if (F > -passoÁgua * 0.1f && F < passoÁgua) {
            EXPECT_GT(água->colors[k].r, 0.2f) << "a bank vertex keeps the open water's colour";
        }
    }
    // A chunk of only forest far from the river has no tile.
    EXPECT_EQ(mundo->gerador().construirÁgua(0, 5), nullptr);
    auto d = mundo->gerador().construir(c, r);
    ASSERT_NE(d->vegetação, nullptr);
    for (std::size_t k = 1; k < d->vegetação->vertices.size(); k += 8) {
        const Vec3 pé = d->vegetação->vertices[k] + base;  // each tree's foot
        EXPECT_GT(m.distânciaMargem(pé.x, pé.z), 10.0f);
    }
}

TEST(TexturaCorrenteza, PowerOfTwoSideOpaqueTilingAndNotFlat) {
    struct Caso {
        int pedido, lado;
    };
    for (const Caso c : {Caso{128, 128}, Caso{200, 128}, Caso{1, 16}, Caso{100000, 512}}) {
        auto t = TexturaCorrenteza(c.pedido);
        ASSERT_EQ(t->width(), c.lado) << c.pedido;
        ASSERT_EQ(t->height(), c.lado) << c.pedido;
    }
    auto t = TexturaCorrenteza(128);
    EXPECT_FALSE(t->hasTransparency());
    float mín = 1, máx = 0, saltoBorda = 0, saltoDentro = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float v = t->pixel(x, y).r;
            mín = std::min(mín, v);
            máx = std::max(máx, v);
            if (x == 127) saltoBorda = std::max(saltoBorda, std::abs(v - t->pixel(0, y).r));
            else saltoDentro = std::max(saltoDentro, std::abs(v - t->pixel(x + 1, y).r));
            if (y == 127) saltoBorda = std::max(saltoBorda, std::abs(v - t->pixel(x, 0).r));
        }
    // It only darkens what it multiplies, and shows ripples rather than a flat grey.
    EXPECT_GE(mín, 0.73f);
    EXPECT_LE(máx, 1.0f);
    EXPECT_GT(máx - mín, 0.1f);
    // Wrapping around is no bigger a step than any step inside: no seam where it repeats.
    EXPECT_LE(saltoBorda, saltoDentro + 1.0f / 255);
}

TEST_F(TrechoReal, TheMinimapsGroundIsTheFullGroundOnEverySecondSample) {
    auto d = mundo->gerador().construir(5, 1);
    ASSERT_TRUE(d->terrenoMapa);
    const engine::Mesh& fino = *d->terreno;
    const engine::Mesh& mapa = *d->terrenoMapa;
    const int n = GeradorTrecho::kAmostras, p = GeradorTrecho::kPassoMapa, k = (n - 1) / p + 1;
    ASSERT_EQ(mapa.vertices.size(), static_cast<std::size_t>(k * k));
    ASSERT_EQ(mapa.colors.size(), mapa.vertices.size());
    EXPECT_EQ(mapa.validate(), "");
    // Same corners and edges as the chunk (the neighbours' coarse grounds meet), same colours.
    for (int r = 0; r < k; ++r)
        for (int c = 0; c < k; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * k + c, j = static_cast<std::size_t>(r * p) * n + c * p;
            ASSERT_EQ(mapa.vertices[i], fino.vertices[j]) << r << "," << c;
            ASSERT_EQ(mapa.colors[i], fino.colors[j]) << r << "," << c;
        }
    EXPECT_EQ(mapa.triangleCount(), static_cast<std::size_t>(2 * (k - 1) * (k - 1)));
    // Wound like the full ground: seen from above.
    const auto& t = mapa.subMeshes[0];
    const Vec3 a = mapa.vertices[t[0]], b = mapa.vertices[t[1]], c = mapa.vertices[t[2]];
    const Vec3 fa = fino.vertices[fino.subMeshes[0][0]], fb = fino.vertices[fino.subMeshes[0][1]], fc = fino.vertices[fino.subMeshes[0][2]];
    EXPECT_GT(engine::cross(b - a, c - a).y * engine::cross(fb - fa, fc - fa).y, 0);
}
