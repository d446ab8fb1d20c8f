// The options window and the colour theme.
#include "menu/interface.h"
#include "menu/opcoes.h"
#include "menu_de_teste.h"

namespace {

// Reaches the options behaviour through the menu's window 2 and reads its labels by index.
class OpcoesTest : public MenuDeTeste {
protected:
    Opções* opcoes = nullptr;
    MenuJogo* menu = nullptr;
    // Opening reads the stored settings into the widgets, so a test that wants particular values
    // saves them before calling this.
    void Abrir() {
        menu = &AbrirMenu();
        opcoes = menu->Janelas[2]->getComponent<Opções>();
        ASSERT_NE(opcoes, nullptr);
        menu->AbrirJanelaJogo(2);
        Passo();
    }
    // Valid after Abrir. The indexes follow the label list, not the order of the widgets: 1, 4 and
    // 5 are the three light ranges, with the view distance and sensitivity between them.
    std::string Rotulo(std::size_t i) const { return opcoes->TextosMutaveis[i]->text; }
};

TEST_F(OpcoesTest, WidgetsShowTheStoredSettings) {
    // The three light ranges get different values (3, 2, 1), so a label wired to the wrong setting
    // would show up.
    Configuracoes c;
    c.Volume = 0.5f;
    c.Renderização = 400;
    c.Holofote = 5;
    c.Sensibilidade = 4;
    c.LuzJogd = 3;
    c.LuzConc = 2;
    c.LuzCasa = 1;
    c.Sombras = 2;
    c.Inimigo = 0;
    c.Grafico = 4;
    c.Controles = 3;
    c.Tema = 1;
    // Has to happen before Abrir, which is when the widgets pick the values up.
    ASSERT_TRUE(Sistema::SalvarConfiguracoes(c));
    Abrir();
    EXPECT_FLOAT_EQ(opcoes->VolumeValor->value(), 0.5f);
    EXPECT_FLOAT_EQ(opcoes->Renderização->value(), 400);
    EXPECT_FLOAT_EQ(opcoes->Holofote->value(), 5);
    EXPECT_FLOAT_EQ(opcoes->Sensibilidade->value(), 4);
    // Captions come from the stored index counted from 0: shadows 2 in Baixo, Médio, Alto, Muito
    // Alto is "Alto".
    EXPECT_EQ(opcoes->Sombras->captionText(), "Alto");
    EXPECT_EQ(opcoes->Controles->captionText(), "Teclado");
    EXPECT_EQ(opcoes->Graficos->captionText(), "Muito Alto");
    EXPECT_EQ(opcoes->Concorr->value(), 0);
    // This dropdown holds the colour theme, stored as Tema.
    EXPECT_EQ(opcoes->Bumbá->value(), 1);
    EXPECT_EQ(Rotulo(0), "Volume principal: 50%");
    EXPECT_EQ(Rotulo(1), "Campo de luzes do Jogador: 3");
    EXPECT_EQ(Rotulo(2), "Distância de Renderização: 400");
    EXPECT_EQ(Rotulo(3), "Sensibilidade da Camera: 4");
    EXPECT_EQ(Rotulo(4), "Campo de luzes da Concorrência: 2");
    EXPECT_EQ(Rotulo(5), "Campo de luzes do Casas/Portos: 1");
}

TEST_F(OpcoesTest, OptionTextsAreWrittenOverTheDropdowns) {
    Abrir();
    EXPECT_EQ(opcoes->Graficos->options,
              (std::vector<std::string>{"Muito Baixo", "Baixo", "Médio", "Alto", "Muito Alto", "Ultra"}));
    EXPECT_EQ(opcoes->Sombras->options, (std::vector<std::string>{"Baixo", "Médio", "Alto", "Muito Alto"}));
    EXPECT_EQ(opcoes->Controles->options, (std::vector<std::string>{"Básico", "Botões", "Manete", "Teclado"}));
}

TEST_F(OpcoesTest, LabelsFollowTheWidgetsBeforeSaving) {
    Abrir();
    // Halves go to the even neighbour: 30.5% reads 30 and a sensitivity of 2.5 reads 2, while 3.5
    // below reads 4. Rounding halves up would give 31 and 3.
    opcoes->VolumeValor->setValue(0.305f);
    opcoes->Sensibilidade->setValue(2.5f);
    // Labels are refreshed by the frame, so a step is needed between moving a slider and reading
    // its text.
    Passo();
    EXPECT_EQ(Rotulo(0), "Volume principal: 30%");
    EXPECT_EQ(Rotulo(3), "Sensibilidade da Camera: 2");
    opcoes->Sensibilidade->setValue(3.5f);
    Passo();
    EXPECT_EQ(Rotulo(3), "Sensibilidade da Camera: 4");
    // Nothing stored until the player saves.
    EXPECT_FALSE(pasta.existe(Sistema::ArquivoConfiguracoes));
}

TEST_F(OpcoesTest, SavingStoresEveryWidgetAndRestarts) {
    Abrir();
    struct Sensib {
        float slider, guardado;
    };
    // Sensitivity is stored as a whole number, halves to even: 2.5 is kept as 2 and 3.5 as 4,
    // while 3.4 and 7.6 go to the nearest, 3 and 8.
    for (Sensib s : {Sensib{2.5f, 2}, Sensib{3.5f, 4}, Sensib{3.4f, 3}, Sensib{7.6f, 8}}) {
        SCOPED_TRACE(s.slider);
        opcoes->VolumeValor->setValue(0.8f);
        // View distance and spotlight keep their fraction (620.5 and 6.5), so the rounding must
        // stay limited to sensitivity.
        opcoes->Renderização->setValue(620.5f);
        opcoes->Holofote->setValue(6.5f);
        opcoes->Sensibilidade->setValue(s.slider);
        opcoes->IluminacaoJgd->setValue(7);
        opcoes->IluminacaoCon->setValue(4);
        opcoes->IluminacaoCas->setValue(9);
        opcoes->Sombras->setValue(3);
        opcoes->Concorr->setValue(0);
        opcoes->Graficos->setValue(5);
        opcoes->Controles->setValue(2);
        opcoes->Bumbá->setValue(2);
        // Saving writes the file and merely requests the restart. No frame is stepped in this
        // loop, so the scene change stays pending and the same widgets serve all four cases.
        opcoes->SalvarConfigurações();
        EXPECT_EQ(mundo->pendingScene(), "Iniciando");
        const Configuracoes c = Sistema::CarregarConfiguracoes();
        EXPECT_FLOAT_EQ(c.Volume, 0.8f);
        EXPECT_FLOAT_EQ(c.Renderização, 620.5f);
        EXPECT_FLOAT_EQ(c.Holofote, 6.5f);
        EXPECT_FLOAT_EQ(c.Sensibilidade, s.guardado);
        EXPECT_EQ(c.LuzJogd, 7);
        EXPECT_EQ(c.LuzConc, 4);
        EXPECT_EQ(c.LuzCasa, 9);
        EXPECT_EQ(c.Sombras, 3);
        EXPECT_EQ(c.Inimigo, 0);
        EXPECT_EQ(c.Grafico, 5);
        EXPECT_EQ(c.Controles, 2);
        EXPECT_EQ(c.Tema, 2);
    }
}

TEST_F(OpcoesTest, SavingUnchangedStillRestartsAndKeepsTheValues) {
    Abrir();
    opcoes->SalvarConfigurações();
    EXPECT_EQ(mundo->pendingScene(), "Iniciando");
    // d is default-constructed and gives the expected values: with no file stored, the widgets
    // start from the defaults, and saving them untouched must not shift any of those compared
    // here.
    const Configuracoes c = Sistema::CarregarConfiguracoes(), d;
    EXPECT_FLOAT_EQ(c.Volume, d.Volume);
    EXPECT_FLOAT_EQ(c.Renderização, d.Renderização);
    EXPECT_FLOAT_EQ(c.Sensibilidade, d.Sensibilidade);
    EXPECT_EQ(c.Grafico, d.Grafico);
    EXPECT_EQ(c.Inimigo, d.Inimigo);
}

TEST_F(OpcoesTest, EraseRequestAsksWithCode3) {
    Abrir();
    opcoes->SolicitarResetação();
    EXPECT_EQ(Mensagem(*menu),
              "Ao clicar para concluir, você perderá todos os seus dados no jogo. Deseja realmente continuar?");
    // The code tells the menu what a confirmation will carry out; 3 stands for the erase request.
    EXPECT_EQ(menu->ConfirmaçãoAtual(), 3);
    EXPECT_EQ(menu->JanelaRecenteAtual(), 2);
    // Dismissing instead of confirming returns to the options window and requests no restart.
    menu->FecharMesnagemtela();
    EXPECT_EQ(menu->JanelaAtiva(), 2);
    EXPECT_EQ(mundo->pendingScene(), "");
}

TEST(TemaTest, ThemeColours) {
    struct Caso {
        int tema;
        engine::Color cor;
    };
    // Theme 0 is red and 1 is blue; 2 and the out-of-range -1 both give black. The alpha passes
    // through unchanged.
    for (Caso c : {Caso{0, {1, 0, 0, 0.6f}}, Caso{1, {0, 0, 1, 0.6f}}, Caso{2, {0, 0, 0, 0.6f}}, Caso{-1, {0, 0, 0, 0.6f}}})
        EXPECT_EQ(Interface::CorDoTema(c.tema, 0.6f), c.cor) << c.tema;
}

TEST_F(OpcoesTest, TheMenuIsThemedFromTheSettingsAndTheThemeObjectGoes) {
    Configuracoes c;
    c.Tema = 1;
    ASSERT_TRUE(Sistema::SalvarConfiguracoes(c));
    // Loads the scene without AbrirMenu, whose first frame would apply the theme before the test
    // could look at the theme object.
    mundo->loadSceneNow("MenudeJogo");
    std::vector<Interface*> temas = mundo->findComponents<Interface>(true);
    ASSERT_EQ(temas.size(), 1u);
    // Copied, not referenced: the theme object is gone after the steps below, and its list with
    // it.
    std::vector<engine::Ref<engine::Image>> imagens = temas[0]->Temas;
    const float alfa = temas[0]->Transparencia;
    ASSERT_FALSE(imagens.empty());
    Passo(2);
    for (auto& i : imagens) {
        ASSERT_TRUE(i);
        // Theme 1 is blue, with the transparency configured on the theme object.
        EXPECT_EQ(i->color, engine::Color(0, 0, 1, alfa));
    }
    EXPECT_TRUE(mundo->findComponents<Interface>(true).empty());
}

}  // namespace
