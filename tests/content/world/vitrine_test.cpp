// The world viewer headless: every picture is asked for once, by day and night as listed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "content/world/vitrine_mundo.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace fs = std::filesystem;

TEST(VitrineMundo, AsksForEveryPictureAndSwitchesTheNightWindows) {
    // A folder of this process: builds of other checkouts may run the same test at once.
    const fs::path dir = fs::path(testing::TempDir()) / ("vitrine_mundo_teste_" + std::to_string(::getpid())) / "novo";
    fs::remove_all(dir.parent_path());
    engine::World w;
    std::string erro;
    const int quadros = prepararVitrineMundo(w, dir.string(), &erro);
    ASSERT_GT(quadros, 0) << erro;
    EXPECT_TRUE(fs::is_directory(dir));
    std::vector<VitrineMundo*> v = w.findComponents<VitrineMundo>();
    ASSERT_EQ(v.size(), 1u);
    const VitrineMundo& vitrine = *v[0];
    ASSERT_GE(vitrine.Tomadas.size(), 10u);
    int noites = 0;
    for (const TomadaMundo& t : vitrine.Tomadas) noites += t.noite;
    EXPECT_GE(noites, 3);
    EXPECT_TRUE(vitrine.Tomadas.front().ortográfica) << "the map comes first";
    bool janelasÀNoite = false;
    for (int i = 0; i < quadros; ++i) {
        w.step(1.0f / 60);
        if (!vitrine.concluída() && vitrine.Edificios) {
            // While a night picture is on show, the layer-2 windows are on; by day off.
            for (auto& c : vitrine.Edificios->children())
                if (c->layer() == 2 && c->activeSelf()) janelasÀNoite = true;
        }
        w.takeScreenshotRequests();
    }
    EXPECT_TRUE(vitrine.concluída());
    EXPECT_TRUE(janelasÀNoite);
    ASSERT_EQ(vitrine.pedidos().size(), vitrine.Tomadas.size());
    for (const std::string& p : vitrine.pedidos()) {
        EXPECT_EQ(fs::path(p).parent_path(), dir);
        for (unsigned char c : fs::path(p).filename().string()) EXPECT_LT(c, 128) << p;
    }
    fs::remove_all(dir.parent_path());
}

TEST(VitrineMundo, UnwritableDirectoryIsAPlainError) {
    engine::World w;
    std::string erro;
    EXPECT_EQ(prepararVitrineMundo(w, "/proc/definitely/not/here", &erro), -1);
    EXPECT_NE(erro.find("cannot create the directory"), std::string::npos) << erro;
}
