// The trip report in both columns and the refuelling panel, drawn in a real window on a
// private Xvfb: the cards are on screen with their lines (TUCUNAVI_KEEP_SHOTS=dir keeps the
// pictures to look at).
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <filesystem>

#include "../../screen/tela_de_teste.h"
#include "app/render/desktop_renderer.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "screen/abastecer.h"
#include "screen/tela_final.h"
#include "xvfb_display.h"

namespace {

/// Bright pixels (text) in a box of a PNG, read back through Irrlicht's null device.
int PixelsClaros(const std::string& caminho, int x0, int y0, int w, int h) {
    irr::SIrrlichtCreationParameters p;
    p.DriverType = irr::video::EDT_NULL;
    p.LoggingLevel = irr::ELL_NONE;
    irr::IrrlichtDevice* d = irr::createDeviceEx(p);
    // A count can't be negative, so -1 is free to mean that the device or the picture could not be
    // opened.
    if (!d) return -1;
    irr::video::IImage* img = d->getVideoDriver()->createImageFromFile(caminho.c_str());
    int n = -1;
    if (img) {
        n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const irr::video::SColor c = img->getPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y));
                // The limits are strict and blue has a lower one, so a slightly warm white counts
                // too: (200, 200, 170) is counted, (200, 200, 160) is not.
                if (c.getRed() > 180 && c.getGreen() > 180 && c.getBlue() > 160) ++n;
            }
        // createImageFromFile hands its reference to the caller, so the image is dropped here,
        // before the device that made it.
        img->drop();
    }
    d->drop();
    return n;
}

class RelatorioJanela : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The pixel box in the test below assumes this size: 600 by 480 from (340, 120) has its
        // centre at (640, 360), the middle of a 1280 by 720 screen.
        display_ = new test_support::XvfbDisplay(1280, 720);
        // Leaves renderer_ null. SetUp looks at the display first, so this ends as a skip and not
        // as a failed null check.
        if (!display_->ok()) return;
        std::string erro;
        renderer_ = app::DesktopRenderer::create(app::RendererOptions{}, erro).release();
        test_support::keepGlDriversLoaded();
    }
    static void TearDownTestSuite() {
        // The renderer goes first because its window lives on the display deleted below.
        delete renderer_;
        renderer_ = nullptr;
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        // A machine without Xvfb skips the test, while a working display with no renderer fails it
        // on the next line.
        if (!display_->ok()) GTEST_SKIP() << "no Xvfb: " << display_->error();
        ASSERT_NE(renderer_, nullptr);
    }
    /// A few frames as the game loop runs them, the last one captured.
    std::string Fotografar(telateste::Tela& t, const std::string& nome) {
        const std::string caminho = t.w.storage().picturesDirectory() + "/" + nome + ".png";
        std::filesystem::create_directories(t.w.storage().picturesDirectory());
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(renderer_->pumpEvents(t.w));
            // The request has to come before the step and draw of the same pass, so that the third
            // frame is the one written to the file.
            if (i == 2) t.w.requestScreenshot(caminho);
            t.w.step(1.0f / 60.0f);
            renderer_->draw(t.w);
        }
        if (const char* guardar = std::getenv("TUCUNAVI_KEEP_SHOTS")) {
            std::error_code ec;
            // With the error_code overload a failed copy, such as into a folder that does not
            // exist, throws nothing and leaves the test result alone.
            std::filesystem::copy_file(caminho, std::filesystem::path(guardar) / (nome + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return caminho;
    }
    static void Preparar(telateste::Tela& t) {
        auto* motor = t.w.createTemplate("Motor")->addComponent<ConfMotor>();
        motor->Potencia = 150;
        auto* reves = t.w.createTemplate("Reves")->addComponent<ConfReves>();
        reves->Reversão = 2;
        t.jogador->MotorVessel = motor;
        t.jogador->RevesVessel = reves;
        t.barco->Nomeclatura = "Boto Veloz";
        t.barco->Classe = "LAN";
        t.barco->Combustivel = 40;
        t.jogador->ValorGanho = 1234;
        t.jogador->ExperGanho = 50;
        t.jogador->EmbAluguel = 900;
        t.jogador->CbConsumido = 12.5f;
        t.jogador->DistTrajeto = 500.7f;
        t.tela->Relogio("14Hrs:30Min");
    }

    static test_support::XvfbDisplay* display_;
    static app::DesktopRenderer* renderer_;
};

test_support::XvfbDisplay* RelatorioJanela::display_ = nullptr;
app::DesktopRenderer* RelatorioJanela::renderer_ = nullptr;

}  // namespace

TEST_F(RelatorioJanela, BothReportColumnsAndTheRefuellingPanelAreOnScreen) {
    struct Caso {
        const char* nome;
        int painel;
        int savePoint;
    };
    // Panel 3 is reached through FinalizarPartida, once with savePoint 1 and once with 0; panel 4
    // takes the other branch, through AbrirAbastecimento.
    for (const Caso& c : {Caso{"relatorio_salvo", 3, 1}, Caso{"relatorio_concluido", 3, 0},
                          Caso{"abastecimento", 4, 0}}) {
        SCOPED_TRACE(c.nome);
        // Each case builds its own screen and world, so a panel opened by one case cannot show in
        // the next; only the window is shared.
        telateste::Tela t;
        Preparar(t);
        if (c.painel == 3)
            t.tela->FinalizarPartida(c.savePoint, "Itacoatiara");
        else {
            t.tela->AbrirAbastecimento();
            if (Abastecer* a = t.tela->Painel[4]->getComponent<Abastecer>()) a->PontãoLitros->setValue(33.333f);
        }
        ASSERT_TRUE(t.tela->Painel[static_cast<std::size_t>(c.painel)]->activeSelf());
        const std::string foto = Fotografar(t, c.nome);
        ASSERT_TRUE(std::filesystem::exists(foto));
        // The card sits in the middle of the screen with its lines of text.
        EXPECT_GT(PixelsClaros(foto, 340, 120, 600, 480), 2000);
        // Over the whole picture even a count of 0 passes; only the -1 of an unreadable file fails
        // here.
        EXPECT_EQ(PixelsClaros(foto, 0, 0, 1280, 720) >= 0, true);
    }
}
