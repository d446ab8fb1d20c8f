// The HUD's layout on desktop windows: everything on screen, no control over another,
// the water ahead left clear, and text large enough to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/slider.h"
#include "screen/tela_de_teste.h"
#include "voyage/volante.h"

namespace {

using telateste::Opções;
using telateste::Tela;

// Sorts widgets by kind into those that take the pointer and all the rest. A kind not listed falls
// to the default and is left out of the overlap check in Conferir, so a new kind of control has to
// be added here to be covered.
bool Controle(const engine::Widget* w) {
    switch (w->kind()) {
        case engine::WidgetKind::Button:
        case engine::WidgetKind::HoldButton:
        case engine::WidgetKind::Slider:
        case engine::WidgetKind::PointerArea:
            return true;
        default:
            return false;
    }
}

// The comparisons are strict, so rectangles that only share an edge do not cross: one ending at x
// 10 and one starting at x 10 give 10 < 10, which is false.
bool Cruzam(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Item {
    std::string nome;
    engine::Rect r;
    const engine::Widget* w;
};

// Works from the draw list of the last step, so call it after a step that follows the change to be
// checked. The items point at widgets of `t` and must not outlive it.
std::vector<Item> Itens(const Tela& t) {
    std::vector<Item> v;
    for (const engine::DrawItem& d : t.w.ui().drawList())
        if (d.widget->object().isDescendantOf(&t.tela->object()))
            v.push_back({d.widget->object().name(), d.rect, d.widget});
    return v;
}

// An empty list is fatal because the loops below would then pass without checking anything. Being
// fatal in a helper, it ends this call only, not the calling test.
void Conferir(const Tela& t, int l, int a, const std::string& onde) {
    const std::vector<Item> itens = Itens(t);
    ASSERT_FALSE(itens.empty());
    // The water ahead of the vessel and the vessel itself: the middle of the picture.
    const engine::Rect vista{0.25f * l, 0.26f * a, 0.5f * l, 0.38f * a};
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const Item& it = itens[i];
        const engine::Rect& r = it.r;
        // Half a pixel of slack on each side takes up rounding in the scaled layout.
        EXPECT_GE(r.x, -0.5f) << onde << " " << it.nome;
        EXPECT_GE(r.y, -0.5f) << onde << " " << it.nome;
        EXPECT_LE(r.x + r.width, l + 0.5f) << onde << " " << it.nome;
        EXPECT_LE(r.y + r.height, a + 0.5f) << onde << " " << it.nome;
        // In a 1280x720 window the clear view runs from x 320 to 960 and y 187.2 to 460.8. This
        // holds for every item, not just for controls.
        EXPECT_FALSE(Cruzam(r, vista)) << onde << " " << it.nome << " covers the view ahead";
        if (auto* rótulo = dynamic_cast<const engine::Label*>(it.w)) {
            // What counts is the size on screen: a font of 20 at scale 0.5 gives 10 and just
            // passes.
            EXPECT_GE(rótulo->fontSize * t.w.ui().scaleOf(rótulo->object()), 10.0f) << onde << " " << it.nome;
        }
        if (!Controle(it.w)) continue;
        // Starting at i + 1 compares each pair once and never an item with itself.
        for (std::size_t j = i + 1; j < itens.size(); ++j) {
            if (Controle(itens[j].w)) {
                EXPECT_FALSE(Cruzam(r, itens[j].r)) << onde << " " << it.nome << " over " << itens[j].nome;
            }
        }
    }
}

TEST(TelaJogoLayout, CadaModoEmCadaJanela) {
    const std::pair<int, int> janelas[] = {{1024, 768}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
    for (auto [l, a] : janelas)
        for (int modo = 0; modo < 4; ++modo) {
            Opções o;
            o.modo = modo;
            o.largura = l;
            o.altura = a;
            o.grupos = {{11, 1, 2}, {12, 1, 2}, {13, 1, 2}, {14, 1, 2}, {15, 1, 2}, {16, 1, 2}, {17, 1, 2}};
            Tela t(o);
            // Everything that can show at once in the driving view.
            t.tela->InformarGanho("BOA VIAGEM!\n\nViagem para o interior. Prossiga deixando cargas e passageiros "
                                  "pelo caminho! A âncora no mapa mostra o porto final!");
            t.tela->MostrarBotãoAbast(true);
            t.tela->MostrarBotãoAcopl(true);
            t.tela->MudançaDeCamera();
            t.tela->MudançaDeCamera();
            // The step lays out and draws what the calls above changed; Conferir reads that
            // result.
            t.w.step(0.02f);
            ASSERT_TRUE(t.tela->CamExtern->object().activeInHierarchy());
            const std::string onde = std::to_string(l) + "x" + std::to_string(a) + " mode " + std::to_string(modo);
            Conferir(t, l, a, onde);

            // Pausing comes last, on the same Tela, so whatever the driving view still draws has
            // to fit with the pause controls too.
            t.tela->PausarJogo();
            t.w.step(0.02f);
            Conferir(t, l, a, onde + " paused");
        }
}

// Turned hard over, the wheel's picture turns about its own centre and stays where the hand is.
TEST(TelaJogoLayout, OVolanteGiraNoLugar) {
    // Only the modes that have a wheel, so a missing one is a failure.
    for (int modo : {0, 2}) {
        Opções o;
        o.modo = modo;
        Tela t(o);
        t.w.step(0.02f);
        Volante* v = t.tela->volante.get();
        ASSERT_NE(v, nullptr);
        for (float ângulo : {0.0f, v->maximumSteeringAngle, -v->maximumSteeringAngle}) {
            v->wheelAngle = ângulo;
            // Held, because a wheel let go turns back and would leave the angle just set before it
            // is drawn.
            v->wheelBeingHeld = true;
            t.w.step(0.02f);
            // Without this flag the test would pass when no drawn item is called "Volante".
            bool visto = false;
            for (const engine::DrawItem& d : t.w.ui().drawList())
                if (d.widget->object().name() == "Volante") {
                    visto = true;
                    EXPECT_NEAR(d.pivot.x, d.rect.center().x, 0.01f) << "mode " << modo << " at " << ângulo;
                    EXPECT_NEAR(d.pivot.y, d.rect.center().y, 0.01f) << "mode " << modo << " at " << ângulo;
                    // The picture's rotation has the opposite sign to the wheel's angle and is
                    // wrapped: an angle of 200 is drawn as -200, which is the same turn as 160.
                    EXPECT_NEAR(d.rotation, engine::wrapDegrees180(-ângulo), 0.01f);
                }
            EXPECT_TRUE(visto) << "mode " << modo;
        }
    }
}

}  // namespace
