// The tutorial's pages and its two ends.
#include "menu/tutorial.h"
#include "menu_de_teste.h"

namespace {

// Enters the tutorial the way a new player does, by accepting the question the menu asks on
// opening.
class TutorialTest : public MenuDeTeste {
protected:
    Tutorial* t = nullptr;
    MenuJogo* m = nullptr;
    void Abrir() {
        m = &AbrirMenu();
        // Confirming a message with code 8 opens window 8, so the tutorial is active when Abrir
        // returns.
        m->ConfirmarMensagem();  // the new player's question, code 8
        t = m->Janelas[8]->getComponent<Tutorial>();
        ASSERT_NE(t, nullptr);
    }
};

TEST_F(TutorialTest, FourteenPagesWithHeadings) {
    const auto& p = Tutorial::Paginas();
    ASSERT_EQ(p.size(), 14u);
    // rfind with position 0 tests for a prefix: it returns 0 if the page starts with the text.
    EXPECT_EQ(p[0].rfind("APRESENTAÇÃO INICIAL \n Olá, seja muito bem vindo ao jogo Tucunavi!", 0), 0u);
    // The first page ends with the author's credit, after the given text.
    EXPECT_NE(p[0].find("embarcações regionais. "), std::string::npos);
    EXPECT_EQ(p[13].rfind("CONCLUSÃO \n ", 0), 0u);
}

TEST_F(TutorialTest, PreviousOnTheFirstPageLeavesAtOnce) {
    Abrir();
    EXPECT_EQ(m->JanelaAtiva(), 8);
    EXPECT_EQ(t->EstagioAtual(), 0);
    t->VoltarEstagio();
    EXPECT_EQ(m->JanelaAtiva(), 2);
    // Leaving also releases the pages, hence the count of 0.
    EXPECT_EQ(t->PaginasCarregadas(), 0u);
}

TEST_F(TutorialTest, ThirteenNextsShowTheLastPageAndOneMoreLeaves) {
    Abrir();
    // Stages count from 0, so 13 steps reach index 13, the last of 14 pages.
    for (int i = 0; i < 13; ++i) t->ProximoEstagio();
    EXPECT_EQ(t->EstagioAtual(), 13);
    EXPECT_EQ(Texto(*m, 1), Tutorial::Paginas()[13]);
    EXPECT_EQ(m->JanelaAtiva(), 8);
    t->VoltarEstagio();
    EXPECT_EQ(Texto(*m, 1), Tutorial::Paginas()[12]);
    // The step back left page 12 showing, so the first of these returns to 13 and the second goes
    // past the end and leaves.
    t->ProximoEstagio();
    t->ProximoEstagio();
    EXPECT_EQ(m->JanelaAtiva(), 2);
    EXPECT_EQ(t->PaginasCarregadas(), 0u);
}

TEST_F(TutorialTest, EachOpeningStartsAtTheFirstPage) {
    Abrir();
    t->ProximoEstagio();
    t->ProximoEstagio();
    // Reopens from page 2 without leaving first; the stage must go back to 0 and not carry on.
    m->PrintarMensagemTela("?", 1, 8);
    m->ConfirmarMensagem();
    EXPECT_EQ(t->EstagioAtual(), 0);
    EXPECT_EQ(Texto(*m, 1), Tutorial::Paginas()[0]);
}

TEST_F(TutorialTest, LeavingAlwaysOpensTheOptions) {
    Abrir();
    m->AbrirJanelaJogo(4);  // wherever the player was before
    m->PrintarMensagemTela("?", 4, 8);
    m->ConfirmarMensagem();
    t->VoltarEstagio();
    EXPECT_EQ(m->JanelaAtiva(), 2);
}

TEST_F(TutorialTest, StepsAfterLeavingDoNothing) {
    Abrir();
    // The pages are released here, so both steps below run with none loaded and must leave the
    // label untouched.
    t->VoltarEstagio();
    const std::string pagina = Texto(*m, 1);
    t->VoltarEstagio();
    t->ProximoEstagio();
    EXPECT_EQ(Texto(*m, 1), pagina);
}

}  // namespace
