// The small geometric pieces: projection, distance transform, route, authored shapes, mask file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "world/geo/campo_distancia.h"
#include "world/geo/lugar_margem.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mascara_agua.h"
#include "world/geo/projecao_geo.h"
#include "world/geo/rota_rio.h"

using engine::Vec3;

// Towns at known coordinates pin the scale and the origin. One degree is 1600 units on both axes,
// so Manaus, 1.874° west of the origin at -58.15, lands at x = -2998.4, and 0.049° south of it at
// z = -78.4.
TEST(ProjeçãoGeo, TownsLandWhereTheDocsSay) {
    struct Caso {
        const char* nome;
        double lon, lat;
        float x, z;  // as written in docs/world.md
    } casos[] = {
        {"Manaus", -60.024, -3.139, -2998.4f, -78.4f},
        {"Itacoatiara", -58.444, -3.143, -470.4f, -84.8f},
        {"Parintins", -56.736, -2.628, 2262.4f, 739.2f},
        {"origin", -58.15, -3.09, 0.0f, 0.0f},
    };
    for (const Caso& c : casos) {
        const Vec3 p = ProjeçãoGeo::paraCena(c.lon, c.lat);
        EXPECT_NEAR(p.x, c.x, 0.05f) << c.nome;
        EXPECT_NEAR(p.z, c.z, 0.05f) << c.nome;
        EXPECT_EQ(p.y, 0.0f);
        // Going back from the rounded float position must recover the coordinates. The allowed
        // 1e-5° is 0.016 units, tighter than the 0.05 given to the forward check.
        const PontoGeo g = ProjeçãoGeo::paraGeo(p);
        EXPECT_NEAR(g.lon, c.lon, 1e-5) << c.nome;
        EXPECT_NEAR(g.lat, c.lat, 1e-5) << c.nome;
    }
}

// Rows grow southwards while z grows northwards, so row 3200 lies at 1584 - 3200 * 0.8 = -976 and
// column 8000 at x = 2800.
TEST(ProjeçãoGeo, MaskPixelsAndSceneAgree) {
    // Column 0 / row 0 is the mask's north-west node; one pixel is 0.8 units.
    EXPECT_NEAR(ProjeçãoGeo::xDaColuna(0), -3600.0, 1e-6);
    EXPECT_NEAR(ProjeçãoGeo::zDaLinha(0), 1584.0, 1e-6);
    EXPECT_NEAR(ProjeçãoGeo::xDaColuna(8000) - ProjeçãoGeo::xDaColuna(0), 6400.0, 1e-6);
    EXPECT_NEAR(ProjeçãoGeo::kUnidadesPorPixel, 0.8, 1e-12);
    // Each inverse must undo its forward mapping, also between pixels, as at column 4000.5. Column
    // 752 and row 2078 are the node at (-2998.4, -78.4), where the test above puts Manaus.
    for (double c : {0.0, 752.0, 4000.5, 8000.0}) EXPECT_NEAR(ProjeçãoGeo::colunaMáscara(ProjeçãoGeo::xDaColuna(c)), c, 1e-6);
    for (double r : {0.0, 2078.0, 3200.0}) EXPECT_NEAR(ProjeçãoGeo::linhaMáscara(ProjeçãoGeo::zDaLinha(r)), r, 1e-6);
    // The grid of the world covers the whole mask.
    EXPECT_LE(MapaRio::kXMín, ProjeçãoGeo::xDaColuna(0));
    EXPECT_GE(MapaRio::kXMáx, ProjeçãoGeo::xDaColuna(8000));
    EXPECT_LE(MapaRio::kZMín, ProjeçãoGeo::zDaLinha(3200));
    EXPECT_GE(MapaRio::kZMáx, ProjeçãoGeo::zDaLinha(0));
}

TEST(DistânciaEuclidiana, MatchesBruteForce) {
    // Unequal sides make a swap of rows and columns show up. The seeds cover a corner, the centre,
    // opposite corners and adjacent cells.
    const int w = 23, h = 17;
    struct Caso {
        std::vector<std::pair<int, int>> sementes;
    } casos[] = {{{{0, 0}}}, {{{11, 8}}}, {{{0, 16}, {22, 0}}}, {{{3, 3}, {4, 3}, {20, 15}, {10, 0}}}};
    for (const Caso& c : casos) {
        // Input convention of the transform: 0 at a seed, kSemSemente elsewhere, stored row by
        // row. It works in place and leaves squared distances, so with the single seed (11, 8)
        // cell (0, 0) ends at 121 + 64 = 185.
        std::vector<float> f(w * h, kSemSemente);
        for (auto [x, y] : c.sementes) f[y * w + x] = 0;
        transformadaDistânciaQuadrada(f, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float melhor = std::numeric_limits<float>::max();
                for (auto [sx, sy] : c.sementes) melhor = std::min(melhor, float((x - sx) * (x - sx) + (y - sy) * (y - sy)));
                // ASSERT ends the test at the first wrong cell instead of reporting up to 391 of
                // them.
                ASSERT_FLOAT_EQ(f[y * w + x], melhor) << x << "," << y;
            }
    }
}

TEST(RotaRio, LengthPointsAndProjection) {
    RotaRio r;
    r.definir({{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 0, 50}});
    EXPECT_EQ(r.pontos().size(), 3u);  // the repeated point is dropped
    EXPECT_FLOAT_EQ(r.comprimento(), 150.0f);
    // 100 units use up the first leg and the other 20 run along +z on the second. Distances before
    // the start or past the end clamp to the end points, as the next two checks show.
    EXPECT_EQ(r.pontoEm(120), (Vec3{100, 0, 20}));
    EXPECT_EQ(r.pontoEm(-5), (Vec3{0, 0, 0}));
    EXPECT_EQ(r.pontoEm(999), (Vec3{100, 0, 50}));
    // The nearest point is (40, 0, 0) on the first leg, 40 along the route; the offset comes out
    // as 7 although the point has z = -7.
    const PosiçãoNaRota p = r.projetar(40, -7);
    EXPECT_FLOAT_EQ(p.aoLongo, 40.0f);
    EXPECT_FLOAT_EQ(p.lateral, 7.0f);
    EXPECT_NEAR(r.direçãoEm(50).x, 1.0f, 1e-5f);
    EXPECT_NEAR(r.direçãoEm(140).z, 1.0f, 1e-5f);
    // An undefined route still answers, with the zero vector, so a caller must ask vazia() to tell
    // that from a real point at the origin.
    RotaRio vazia;
    EXPECT_TRUE(vazia.vazia());
    EXPECT_EQ(vazia.pontoEm(10), Vec3{});
}

TEST(FormaMapa, SignedDistancesOfBoxesAndCapsules) {
    FormaMapa caixa;
    caixa.figura = FormaMapa::Figura::Caixa;
    caixa.a = {10, 0, 20};
    caixa.meio = {5, 0, 2};
    // Negative means inside, measured to the nearest side: the half sizes are 5 and 2, so the
    // centre gives -2, and x = 18 gives 8 - 5 = 3 outside.
    EXPECT_FLOAT_EQ(caixa.distância(10, 20), -2.0f);  // centre: 2 to the near side
    EXPECT_FLOAT_EQ(caixa.distância(18, 20), 3.0f);
    EXPECT_FLOAT_EQ(caixa.distância(15, 22), 0.0f);
    caixa.rumo = 90;  // turned a quarter: now 10 along z and 4 along x... half sizes swap axes
    // After the turn z has the half size 5 and x has 2, so 4 along z is 1 inside and 3 along x is
    // 1 outside.
    EXPECT_NEAR(caixa.distância(10, 24), -1.0f, 1e-4f);
    EXPECT_NEAR(caixa.distância(13, 20), 1.0f, 1e-4f);
    FormaMapa cápsula;
    cápsula.figura = FormaMapa::Figura::Cápsula;
    cápsula.a = {0, 0, 0};
    cápsula.b = {0, 0, 10};
    cápsula.raio = 2;
    EXPECT_FLOAT_EQ(cápsula.distância(0, 5), -2.0f);
    EXPECT_FLOAT_EQ(cápsula.distância(5, 5), 3.0f);
    // Past the end of the segment the distance runs from the end point: 14 - 10 - 2 = 2.
    EXPECT_FLOAT_EQ(cápsula.distância(0, 14), 2.0f);
}

// Headings are degrees from +z towards +x, kept positive, so -x gives 270 and not -90.
TEST(RumoDe, HeadingsFollowTheEngineFrame) {
    EXPECT_NEAR(rumoDe({0, 0, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(rumoDe({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(rumoDe({0, 0, -1}), 180.0f, 1e-4f);
    EXPECT_NEAR(rumoDe({-1, 0, 0}), 270.0f, 1e-4f);
    const Vec3 d = direçãoDe(90);
    EXPECT_NEAR(d.x, 1.0f, 1e-6f);
    EXPECT_NEAR(d.z, 0.0f, 1e-6f);
}

TEST(MáscaraÁgua, BadFilesGiveAReasonAndAnEmptyMask) {
    MáscaraÁgua m;
    std::string erro;
    EXPECT_FALSE(m.carregar("/nonexistent/dir/mask.png", &erro));
    EXPECT_NE(erro.find("cannot read the water mask"), std::string::npos) << erro;
    EXPECT_TRUE(m.vazia());
    const std::string lixo = testing::TempDir() + "/not_a_png.png";
    {
        // The inner block closes the stream, which flushes the text to disk before the mask tries
        // to load it.
        std::ofstream o(lixo, std::ios::binary);
        o << "this is not an image";
    }
    // Cleared so that the next check cannot pass on the message left by the first failure.
    erro.clear();
    EXPECT_FALSE(m.carregar(lixo, &erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_TRUE(m.vazia());
    // Reading an empty mask gives 0 instead of indexing into nothing.
    EXPECT_EQ(m.valor(3, 3), 0);
    std::remove(lixo.c_str());
    // A map cannot be built from nothing.
    MapaRio mapa;
    EXPECT_FALSE(mapa.construir(m, ConfigMapaRio{}, &erro));
    EXPECT_FALSE(mapa.pronto());
}

TEST(MáscaraÁgua, CoverageAndClampedReads) {
    MáscaraÁgua m;
    m.definir(4, 2, {0, 255, 255, 0, 0, 0, 255, 255});
    // Coordinates clamp to the nearest edge pixel: (-5, 0) reads (0, 0), (1, -3) reads (1, 0) and
    // (99, 99) reads (3, 1).
    EXPECT_EQ(m.valor(-5, 0), 0);
    EXPECT_EQ(m.valor(1, -3), 255);
    EXPECT_EQ(m.valor(99, 99), 255);
    // The 3 by 3 window around (1, 0) reaches row -1, which clamps to row 0. Row 0 therefore
    // counts twice with two water pixels and row 1 once with one: 2 + 2 + 1 = 5 of 9.
    EXPECT_FLOAT_EQ(m.cobertura(1, 0, 1), 5.0f / 9.0f);
    // Nine values are needed and two are given; the refusal also drops the 4 by 2 mask held
    // before.
    m.definir(3, 3, {1, 2});  // wrong size: refused
    EXPECT_TRUE(m.vazia());
}
