/*
 * Runs the catalog showcase in a world without a window loop: the tests prepare it, step the world
 * by hand and collect the screenshot requests it leaves behind. The requests are compared with the
 * file names derived from the vessel codes in the shared library. A separate test frames boxes of
 * several proportions and projects their corners into the camera's space. The fixture gives each
 * test its own world, with data and pictures under a temporary directory named by process id.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <set>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "content/shared_state.h"
#include "content/vessels/vitrine_catalogo.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace {

class Vitrine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("tucunavi-vitrine-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::WorldConfig c;
        c.dataDirectory = (dir_ / "dados").string();
        c.picturesDirectory = (dir_ / "fotos").string();
        world_ = std::make_unique<engine::World>(c);
        engine::log::setEcho(false);
    }
    void TearDown() override {
        // The world goes first, while the directories it was configured with still exist.
        world_.reset();
        engine::log::setEcho(true);
        std::error_code ec;
        // Passing an error code keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
};

TEST_F(Vitrine, AsksForOnePictureNamedByCodePerVesselWithinItsFrames) {
    const std::string saída = (dir_ / "png").string();
    std::string erro;
    int quadros = prepararVitrineCatálogo(*world_, saída, &erro);
    ASSERT_GT(quadros, 0) << erro;
    EXPECT_TRUE(std::filesystem::is_directory(saída));
    EXPECT_EQ(world_->sceneName(), kCenaVitrine);

    Biblioteca* b = findSharedState(*world_).biblioteca;
    ASSERT_NE(b, nullptr);
    std::set<std::string> esperados;
    for (auto& e : b->Embarcações) esperados.insert((std::filesystem::path(saída) / (e->Código() + ".png")).string());

    std::vector<std::string> pedidos;
    for (int i = 0; i < quadros; ++i) {
        world_->step(1.0f / 60);
        // Requests are drained after each step, so a picture asked for in any of the announced
        // frames is collected.
        for (auto& p : world_->takeScreenshotRequests()) pedidos.push_back(p);
    }
    EXPECT_EQ(std::set<std::string>(pedidos.begin(), pedidos.end()), esperados);
    // The set comparison above hides repeats; comparing the raw count catches a vessel
    // photographed twice.
    EXPECT_EQ(pedidos.size(), esperados.size()) << "one picture per vessel";
    auto vitrines = world_->findComponents<VitrineCatálogo>();
    ASSERT_EQ(vitrines.size(), 1u);
    EXPECT_TRUE(vitrines[0]->concluída());
    // Only the vessel on show stays in the scene.
    world_->step(1.0f / 60);
    int barcos = 0;
    for (auto& r : world_->roots(engine::Zone::Scene))
        if (r->getComponent<ConfBarco>()) ++barcos;
    EXPECT_EQ(barcos, 1);
}

TEST_F(Vitrine, ADirectoryThatCannotBeMadeIsAPlainError) {
    const auto arquivo = dir_ / "ocupado";
    // A regular file takes the place of the parent directory, so creating "png" beneath it must
    // fail.
    std::ofstream(arquivo) << "x";
    std::string erro;
    EXPECT_EQ(prepararVitrineCatálogo(*world_, (arquivo / "png").string(), &erro), -1);
    EXPECT_NE(erro.find("cannot create the directory"), std::string::npos) << erro;
}

TEST(VitrineEnquadramento, TheWholeVesselFitsTheViewForEveryShape) {
    engine::World world;
    struct Caso {
        float L, W, H;
    };
    for (Caso c : {Caso{9.5f, 2.6f, 3.2f}, Caso{55, 11.5f, 12}, Caso{14, 5.5f, 9}, Caso{48, 14, 8}}) {
        engine::SceneObject* cam = world.createObject("Camera");
        enquadrarBarco(c.L, c.W, c.H, 35, 16.0f / 9, *cam);
        // Every corner of the vessel's box lies inside the vertical field of view.
        for (float x : {-c.W / 2, c.W / 2})
            for (float y : {0.0f, c.H})
                for (float z : {0.0f, c.L}) {
                    engine::Vec3 local = cam->inverseTransformPoint({x, y, z});
                    // The depth must be positive before the divisions below, or a corner behind
                    // the camera could still give a small ratio.
                    ASSERT_GT(local.z, 0) << "corner behind the camera";
                    // Half of the 35 degree view is 17.5, whose tangent is about 0.315; the 5%
                    // margin raises the limit to about 0.331.
                    EXPECT_LT(std::fabs(local.y / local.z), std::tan(17.5f * engine::kDeg2Rad) * 1.05f)
                        << c.L << "x" << c.W << " corner " << x << "," << y << "," << z;
                    // The horizontal limit is the vertical one times the 16:9 aspect, about 0.589
                    // with the margin.
                    EXPECT_LT(std::fabs(local.x / local.z), std::tan(17.5f * engine::kDeg2Rad) * 16 / 9 * 1.05f);
                }
    }
}

}  // namespace
