// The message panel and the dispatch of its confirmation codes.
#include "menu/comprar_moedas.h"
#include "menu/customizacao.h"
#include "menu/tutorial.h"
#include "menu_de_teste.h"

namespace {

using MensagemTest = MenuDeTeste;

// The second argument is the window to return to. Without a third one the code is -1, which means
// information only and hides the confirm button. The second message is printed without closing the
// first, so nothing of the first may survive.
TEST_F(MensagemTest, InformationAndQuestion) {
    MenuJogo& m = AbrirMenu();
    m.PrintarMensagemTela("Só avisando", 2);
    EXPECT_EQ(m.JanelaAtiva(), 6);
    EXPECT_EQ(Mensagem(m), "Só avisando");
    EXPECT_EQ(m.ConfirmaçãoAtual(), -1);
    EXPECT_FALSE(ComConfirmação(m));
    // A new message replaces the one on show, with its return window and code.
    m.PrintarMensagemTela("Pergunta?", 4, 5);
    EXPECT_EQ(Mensagem(m), "Pergunta?");
    EXPECT_EQ(m.JanelaRecenteAtual(), 4);
    EXPECT_EQ(m.ConfirmaçãoAtual(), 5);
    EXPECT_TRUE(ComConfirmação(m));
    m.FecharMesnagemtela();
    EXPECT_EQ(m.JanelaAtiva(), 4);
}

// Codes whose confirmation ends in the common tail: the progress saved, the return window open.
TEST_F(MensagemTest, CommonTailSavesAndReturns) {
    // Besides codes with no action of their own here, the list has -1, a message that asks
    // nothing, and 42, an arbitrary high number: both must still save and return.
    for (int código : {-1, 1, 6, 9, 42}) {
        SCOPED_TRACE(código);
        // Without this removal the file from the previous round would satisfy the existence check.
        // The coins differ per code too, 776 for -1 and 819 for 42, so an older save cannot pass
        // for the new one.
        std::filesystem::remove(pasta.caminho() + Sistema::ArquivoDados);
        MenuJogo& m = AbrirMenu();
        sistema->Moedas = 777 + código;
        m.PrintarMensagemTela("?", 2, código);
        m.ConfirmarMensagem();
        EXPECT_EQ(m.JanelaAtiva(), 2);
        ASSERT_TRUE(pasta.existe(Sistema::ArquivoDados));
        EXPECT_EQ(Sistema::CarregarDados().Moedas, 777 + código);
    }
}

TEST_F(MensagemTest, Code0ConcludesTheCustomizationPurchase) {
    ConfBarco* b = Possuir(0, "Pintado");
    MenuJogo& m = AbrirMenu();
    // The customization works on the vessel on show and refuses one that is not owned, so the
    // fleet list is opened first.
    m.DefinirNovaLoja("FRT");
    auto* c = m.Janelas[0]->getComponent<Customização>();
    ASSERT_NE(c, nullptr);
    c->IniciarCustomização();
    ASSERT_EQ(m.JanelaAtiva(), 0);
    c->GerencimentoEmbarcação(2);
    // Positions count from 1 and stored colours from 0, so a step from position 1 to 2 is saved as
    // colour 1 once the question is confirmed.
    c->Próximo();
    const int moedas = sistema->Moedas;
    c->SolicitaçãodeGerencia();
    ASSERT_EQ(m.ConfirmaçãoAtual(), 0);
    EXPECT_EQ(m.JanelaRecenteAtual(), 0);
    m.ConfirmarMensagem();
    EXPECT_LT(sistema->Moedas, moedas);
    EXPECT_EQ(Sistema::StringParaVetorInt(b->Pinturas)[0], 1);
    EXPECT_EQ(m.JanelaAtiva(), 0);
    EXPECT_EQ(Sistema::CarregarDados().Pinturas.at(0), b->Pinturas);
}

TEST_F(MensagemTest, Code3ErasesAllAndRestarts) {
    Possuir(0, "Apagado");
    MenuJogo& m = AbrirMenu();
    // Proves that a saved fleet exists beforehand; otherwise the 0 after the confirmation would
    // show nothing.
    ASSERT_EQ(FrotaSalva(), 1u);
    m.PrintarMensagemTela("?", 2, 3);
    m.ConfirmarMensagem();
    EXPECT_EQ(FrotaSalva(), 0u);
    // The change of scene is only requested at this point, so the test reads the pending name and
    // no frame has to run.
    EXPECT_EQ(mundo->pendingScene(), "Iniciando");
}

TEST_F(MensagemTest, Code4ExchangesGemsThenTheTail) {
    MenuJogo& m = AbrirMenu();
    auto* loja = m.Janelas[4]->getComponent<ComprarMoedas>();
    ASSERT_NE(loja, nullptr);
    sistema->Gemas = 10;
    const int moedas = sistema->Moedas;
    // The gem price and the amount of coins are set separately, and both must be in place before
    // SolicitarCompras builds the question from them. Exactly 10 gems are enough for a price of 10
    // and leave 0.
    loja->DefinirPreços(10);
    loja->DefinirMoedas(25000);
    loja->SolicitarCompras();
    EXPECT_EQ(Mensagem(m), "Deseja gastar 10 gemas para comprar 25000 moedas?");
    EXPECT_EQ(m.ConfirmaçãoAtual(), 4);
    EXPECT_EQ(m.JanelaRecenteAtual(), 4);
    m.ConfirmarMensagem();
    EXPECT_EQ(sistema->Gemas, 0);
    EXPECT_EQ(sistema->Moedas, moedas + 25000);
    EXPECT_EQ(m.JanelaAtiva(), 4);
    EXPECT_EQ(Sistema::CarregarDados().Gemas, 0);
}

TEST_F(MensagemTest, TooFewGemsChangeNothingButStillSave) {
    MenuJogo& m = AbrirMenu();
    auto* loja = m.Janelas[4]->getComponent<ComprarMoedas>();
    // One gem short of the price. Confirming leaves gems and coins as they were, yet the file is
    // written.
    sistema->Gemas = 9;
    const int moedas = sistema->Moedas;
    loja->DefinirPreços(10);
    loja->DefinirMoedas(25000);
    loja->SolicitarCompras();
    m.ConfirmarMensagem();
    EXPECT_EQ(sistema->Gemas, 9);
    EXPECT_EQ(sistema->Moedas, moedas);
    EXPECT_TRUE(pasta.existe(Sistema::ArquivoDados));
}

// This code stays out of the common tail: the tutorial, window 8, opens on its first page and no
// file is written.
TEST_F(MensagemTest, Code8OpensTheTutorialWithoutSaving) {
    MenuJogo& m = AbrirMenu();
    ASSERT_EQ(m.ConfirmaçãoAtual(), 8);
    m.ConfirmarMensagem();
    EXPECT_EQ(m.JanelaAtiva(), 8);
    EXPECT_EQ(Texto(m, 1), Tutorial::Paginas()[0]);
    EXPECT_FALSE(pasta.existe(Sistema::ArquivoDados));
}

TEST_F(MensagemTest, Code7StartsTheVoyage) {
    ConfBarco* b = Possuir(0, "Zarpa", 1, 1);
    MenuJogo& m = AbrirMenu();
    // Puts the fleet's only vessel on show before the voyage is confirmed; it must end up as
    // BarcoDef, with the voyage scene requested.
    m.DefinirNovaLoja("FRT");
    m.PrintarMensagemTela("?", 1, 7);
    m.ConfirmarMensagem();
    EXPECT_EQ(biblioteca->BarcoDef.get(), b);
    EXPECT_EQ(mundo->pendingScene(), "Background");
}

TEST_F(MensagemTest, ConfirmingTwiceDoesNotRepeatTheAction) {
    ConfBarco* b = Possuir(0, "Um");
    Possuir(1, "Dois");
    MenuJogo& m = AbrirMenu();
    m.DefinirNovaLoja("FRT");
    m.NegociarEmbarcação();
    m.ConfirmarMensagem();
    const int moedas = sistema->Moedas;
    // The vessel just sold is still the one on show, so a code 2 left standing would act on it
    // again. The coins were read after the first confirmation, so any second payment would show.
    m.ConfirmarMensagem();  // the question was answered: only the tail
    EXPECT_FALSE(b->Título);
    EXPECT_EQ(sistema->Moedas, moedas);
}

TEST_F(MensagemTest, BootNoticeIsShownOnceBeforeTheGreeting) {
    // The notice is queued before the menu opens and takes the place of the greeting. The greeting
    // is only postponed: closing the notice brings it up, and closing that leads to window 1.
    sistema->AvisarJogador("O arquivo de progresso estava danificado.");
    MenuJogo& m = AbrirMenu();
    EXPECT_EQ(Mensagem(m), "O arquivo de progresso estava danificado.");
    EXPECT_EQ(m.ConfirmaçãoAtual(), -1);
    m.FecharMesnagemtela();
    EXPECT_EQ(Mensagem(m), "Você é novo por aqui? Quer ver um tutorial para conhecimentos básicos?");
    EXPECT_EQ(m.ConfirmaçãoAtual(), 8);
    m.FecharMesnagemtela();
    EXPECT_EQ(m.JanelaAtiva(), 1);
    EXPECT_FALSE(sistema->TemAvisoPendente());
}

// A save that fails in the menu is told on the panel in the next frame, not at the
// next start; closing it leads where the message would have led.
TEST_F(MensagemTest, SaveThatFailsIsToldAtOnce) {
    MenuJogo& m = AbrirMenu();
    m.FecharMesnagemtela();
    // A directory under the temporary file's name makes the save fail, since a file of that name
    // can no longer be written.
    std::filesystem::create_directory(pasta.caminho() + Sistema::ArquivoDados + std::string(".tmp"));
    m.PrintarMensagemTela("?", 2, 42);
    m.ConfirmarMensagem();
    Passo();
    EXPECT_EQ(m.JanelaAtiva(), 6);
    // A search limited to position 0 tests the beginning of the text, so whatever follows this
    // prefix is left open.
    EXPECT_EQ(Mensagem(m).rfind("Não foi possível salvar o seu progresso: houve um erro ao gravar no disco", 0), 0u)
        << Mensagem(m);
    EXPECT_FALSE(sistema->TemAvisoPendente());
    m.FecharMesnagemtela();
    EXPECT_EQ(m.JanelaAtiva(), 2);
}

}  // namespace
