// The voyage HUD's gauges with the longest texts they show: each stays on one line in every
// desktop window (a clock broken into "12Hrs:24Mi" over "n" is unreadable at a glance).
#include <gtest/gtest.h>

#include <string>

#include "../../screen/tela_de_teste.h"
#include "app/render/font_atlas.h"
#include "app/render/text_layout.h"
#include "platform/ui/label.h"

// Builds the game screen at four window sizes, gives four gauges their long texts, steps once and
// reads from the draw list the rectangle each label got. The text is then laid out again in that
// rectangle with the default font, and must come out as a single line.
TEST(TelaJogoTextos, TheGaugesKeepTheirLongestTextsOnOneLine) {
    std::string erro;
    auto fonte = app::FontAtlas::openDefault(erro);
    ASSERT_TRUE(fonte) << erro;
    const std::pair<int, int> janelas[] = {{1024, 768}, {1280, 720}, {1366, 768}, {1920, 1080}};
    for (auto [l, a] : janelas) {
        telateste::Opções o;
        o.largura = l;
        o.altura = a;
        telateste::Tela t(o);
        struct Caso {
            engine::Label* rótulo;
            std::string texto;
        };
        const Caso casos[] = {
            {t.tela->Velocidade.get(), TelaJogo::TextoVelocidade(-7.777f)},
            {t.tela->Potencia.get(), TelaJogo::TextoPotencia(100)},
            {t.tela->Combustivel.get(), "12000 L"},
            {t.tela->RelogioDig.get(), "23Hrs:59Min"},
        };
        for (const Caso& c : casos) {
            ASSERT_NE(c.rótulo, nullptr);
            c.rótulo->text = c.texto;
        }
        t.w.step(0.02f);
        for (const Caso& c : casos) {
            const std::string onde = std::to_string(l) + "x" + std::to_string(a) + " \"" + c.texto + "\"";
            bool desenhado = false;
            engine::Rect r{};
            for (const engine::DrawItem& d : t.w.ui().drawList())
                if (d.widget == c.rótulo) {
                    r = d.rect;
                    desenhado = true;
                }
            // A label missing from the draw list would leave a zero rectangle, and the line count
            // would then mean nothing.
            ASSERT_TRUE(desenhado) << onde;
            app::TextStyle st;
            st.bold = c.rótulo->bold;
            st.wrap = c.rótulo->wrap;
            // Adding 0.5 before the cut to int rounds to the nearest pixel: a font size of 20 at
            // scale 1.28 is 25.6, so 26.
            st.pixelSize = static_cast<int>(c.rótulo->fontSize * t.w.ui().scaleOf(c.rótulo->object()) + 0.5f);
            // Measures the case's own text, so a label rewritten during the step does not change
            // what is laid out.
            const app::TextLayout lay =
                app::layoutText(*fonte, c.texto, st, r.x, r.y, r.width, r.height);
            EXPECT_EQ(lay.lineWidths.size(), 1u) << onde;
        }
    }
}
