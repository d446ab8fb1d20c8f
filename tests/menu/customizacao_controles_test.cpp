// The management screen's controls worked with the pointer, as a player would: every
// button reaches its operation, the slider the fender count, the field the name.
#include "customizacao_de_teste.h"

#include "platform/ui/input.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace {

class Controles : public CustomizaçãoDeTeste {
protected:
    /// Presses and releases the pointer over the visible widget shown or named `nome`.
    void Clicar(const std::string& nome) {
        engine::Widget* w = mundo->ui().findByTextOrName(nome);
        ASSERT_NE(w, nullptr) << nome;
        const engine::Vec2 c = mundo->ui().rectOf(*w).center();
        ASSERT_EQ(mundo->ui().hitTest(c) == nullptr, false) << nome;
        mundo->input().pointerMove(c.x, c.y);
        mundo->input().pointerButton(true);
        mundo->step(1.0f / 60.0f);
        mundo->input().pointerButton(false);
        mundo->step(1.0f / 60.0f);
    }
};

TEST_F(Controles, CadaBotãoChegaÀSuaOperação) {
    barco = Possuir(0);
    AbrirMenu();
    menu->DefinirNovaLoja("FRT");
    menu->AbrirJanelaJogo(1);
    Clicar("Gerenciar");
    ASSERT_EQ(menu->JanelaAtiva(), 0);

    struct Caso {
        const char* controle;
        int categoria;
    };
    for (Caso c : {Caso{"CatAcomodacoes", 1}, Caso{"CatCasco", 2}, Caso{"CatVidros", 3}, Caso{"CatMotor", 4},
                   Caso{"CatRedutor", 5}, Caso{"CatLetreiro", 6}, Caso{"CatAcessorios", 7}, Caso{"CatDefensas", 8},
                   Caso{"CatForro", 9}, Caso{"CatLuzes", 10}, Caso{"CatPortas", 11}}) {
        Clicar(c.controle);
        EXPECT_EQ(tela->Gerenciamento, c.categoria) << c.controle;
    }

    Clicar("Parte 3");
    EXPECT_EQ(tela->ParteBarco, 2);
    const int p = tela->PosiçãoIndex;
    Clicar("CustProximo");
    EXPECT_EQ(tela->PosiçãoIndex, p + 1);
    Clicar("CustAnterior");
    EXPECT_EQ(tela->PosiçãoIndex, p);

    const int câmera = tela->CameraValor;
    Clicar("CameraCustomizacao");
    EXPECT_NE(tela->CameraValor, câmera);

    Clicar("AcaoCustomizacao");
    EXPECT_EQ(menu->JanelaAtiva(), 6);
    EXPECT_EQ(menu->ConfirmaçãoAtual(), 0);
    Clicar("Confirmar");
    EXPECT_EQ(menu->JanelaAtiva(), 0);
    EXPECT_EQ(CoresGuardadas()[9], p - 1);

    // The fender slider, dragged to its right end, fits every fender.
    Clicar("CatDefensas");
    engine::Widget* pneus = mundo->ui().findByTextOrName("CustPneus");
    ASSERT_NE(pneus, nullptr);
    const engine::Rect r = mundo->ui().rectOf(*pneus);
    mundo->input().pointerMove(r.x + 2, r.center().y);
    mundo->input().pointerButton(true);
    mundo->step(1.0f / 60.0f);
    mundo->input().pointerMove(r.xMax() + 20, r.center().y);
    mundo->step(1.0f / 60.0f);
    mundo->input().pointerButton(false);
    mundo->step(1.0f / 60.0f);
    EXPECT_EQ(barco->TotalPneus, 4);

    // Typing a new name and pressing return stores it.
    Clicar("CustNome");
    mundo->input().keyDown("end");
    mundo->step(1.0f / 60.0f);
    mundo->input().keyUp("end");
    mundo->input().text(" II");
    mundo->step(1.0f / 60.0f);
    mundo->input().keyDown("return");
    mundo->step(1.0f / 60.0f);
    mundo->input().keyUp("return");
    mundo->step(1.0f / 60.0f);
    EXPECT_EQ(barco->Nomeclatura, "Boto II");

    Clicar("VoltarLoja");
    EXPECT_EQ(menu->JanelaAtiva(), 1);
}

}  // namespace
