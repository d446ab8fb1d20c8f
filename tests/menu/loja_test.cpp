// The shop: lists, stepping, the vessel on show, buying and selling.
#include "menu_de_teste.h"

namespace {

using LojaTest = MenuDeTeste;

// With nothing owned the shop starts on the class list "LAN" instead of the fleet. Positions count
// from 1, so position 1 shows Modelo(0). The greeting is a question: code 8 is the one whose
// confirmation opens the tutorial, so the panel carries a confirm button.
TEST_F(LojaTest, NewPlayerSeesTheSpeedboatsAndTheTutorialQuestion) {
    MenuJogo& m = AbrirMenu();
    EXPECT_EQ(m.ClasseRef, "LAN");
    EXPECT_EQ(m.Posição, 1);
    EXPECT_EQ(m.Barco.get(), Modelo(0));
    EXPECT_EQ(m.JanelaAtiva(), 6);
    EXPECT_EQ(Mensagem(m), "Você é novo por aqui? Quer ver um tutorial para conhecimentos básicos?");
    EXPECT_EQ(m.ConfirmaçãoAtual(), 8);
    EXPECT_TRUE(ComConfirmação(m));
    // A first start writes nothing.
    EXPECT_FALSE(pasta.existe(Sistema::ArquivoDados));
}

// BarcoDef is set before AbrirMenu because the opening itself picks the list and the position.
// "FRT" is the fleet list: Modelo(0) stands at position 1 and the chosen Modelo(3) at position 2.
// This greeting asks nothing, so its code is -1 and there is no confirm button; closing it leads
// to window 1.
TEST_F(LojaTest, ReturningPlayerSeesTheChosenVesselInTheFleet) {
    Possuir(0, "Um");
    ConfBarco* dois = Possuir(3, "Dois");
    biblioteca->BarcoDef = dois;
    MenuJogo& m = AbrirMenu();
    EXPECT_EQ(m.ClasseRef, "FRT");
    EXPECT_EQ(m.Posição, 2);
    EXPECT_EQ(m.Barco.get(), dois);
    EXPECT_EQ(Mensagem(m), "Olá senhor comandante! Pronto para mais uma viagem? Vamos zarpar!");
    EXPECT_EQ(m.ConfirmaçãoAtual(), -1);
    EXPECT_FALSE(ComConfirmação(m));
    EXPECT_EQ(m.JanelaRecenteAtual(), 1);
}

// The rows reuse one vessel and write its fields directly, so AtualizarInterface must run before
// the texts are read. Each row sets all four fields, which keeps the state of one row from leaking
// into the next.
TEST_F(LojaTest, StatusAndCaptionFollowTheVesselState) {
    struct Caso {
        const char* nome;
        bool possuido;
        int motor, reves, fretante;
        std::string estado;
        engine::Color cor;
        const char* legenda;
    };
    const engine::Color amarelo{1.0f, 0.84f, 0.2f, 1}, vermelho{0.95f, 0.3f, 0.26f, 1}, verde{0.35f, 0.85f, 0.4f, 1},
        cinza{0.7f, 0.72f, 0.74f, 1};
    // The rows fix an order of precedence: a missing engine is reported before a missing reducer,
    // so 0 and 0 reads "Sem Motor". The caption ignores both parts and depends on ownership and
    // charter, so a vessel without an engine can still be sold.
    const Caso casos[] = {
        {"à venda", false, 0, 0, 0, "R$ " + std::to_string(Modelo(0)->PreçoValor()), amarelo, "Comprar"},
        {"sem motor nem redutor", true, 0, 0, 0, "Sem Motor", vermelho, "Vender"},
        {"sem motor, com redutor", true, 0, 1, 0, "Sem Motor", vermelho, "Vender"},
        {"sem redutor", true, 1, 0, 0, "Sem Redutor", vermelho, "Vender"},
        {"pronto", true, 1, 1, 0, "Disponível", verde, "Vender"},
        {"fretado", true, 1, 1, 2, "Fretado", cinza, "Retorno"},
    };
    MenuJogo& m = AbrirMenu();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConfBarco* b = Modelo(0);
        b->Título = c.possuido;
        b->IndexMotor = c.motor;
        b->IndexReves = c.reves;
        b->Fretante = c.fretante;
        m.AtualizarInterface();
        EXPECT_EQ(Dado(m, 5), c.estado);
        EXPECT_EQ(m.Dados[5]->color, c.cor);
        EXPECT_EQ(Texto(m, 3), c.legenda);
        EXPECT_EQ(m.Bandeira->object().activeSelf(), c.possuido);
    }
}

TEST_F(LojaTest, DetailLinesAndCapacities) {
    MenuJogo& m = AbrirMenu();
    m.DefinirNovaLoja("BAR");
    ConfBarco* b = Modelo(5);
    EXPECT_EQ(Dado(m, 1), "ID: BAR22-5");
    EXPECT_EQ(Dado(m, 2), "22m - 5m");
    // The expected weights are asked from the vessel and the library, so these two lines check
    // which figure goes on which line and its unit, not the calculation.
    EXPECT_EQ(Dado(m, 3), std::to_string(b->PesoBruto()) + " kg");
    EXPECT_EQ(Dado(m, 4), std::to_string(biblioteca->SuporteEmbarcação(*b)) + " kg");
    ASSERT_EQ(m.Embarc.size(), 7u);
    EXPECT_EQ(m.Embarc[0]->text, " 40");
    EXPECT_EQ(m.Embarc[1]->text, " 30");
    EXPECT_EQ(m.Embarc[2]->text, " 0");
    // Two groups of one kind: the last one counts.
    m.DefinirNovaLoja("LAN");
    m.Próximo();
    m.Próximo();
    EXPECT_EQ(m.Barco.get(), Modelo(2));
    // Two steps from position 1 reach position 3, which is Modelo(2). A fractional width keeps its
    // decimal, while whole metres print without one, as in "5m" above.
    EXPECT_EQ(Dado(m, 2), "12m - 2.5m");
    EXPECT_EQ(m.Embarc[1]->text, " 9");
    EXPECT_EQ(m.Embarc[0]->text, " 0");
}

// The holder has one copy for each of the three vessels of the class, and stepping only switches
// which copy is active. The child index is the position minus 1, so position 3 lights child 2.
TEST_F(LojaTest, SteppingWrapsAndOnlyTheVesselOnShowIsActive) {
    MenuJogo& m = AbrirMenu();
    ASSERT_TRUE(m.VesselCena);
    ASSERT_EQ(m.VesselCena->childCount(), 3u);
    // Collects the indices of all active copies, so a comparison with a single index also fails
    // when a second copy was left on.
    auto ativas = [&] {
        std::vector<int> v;
        for (std::size_t i = 0; i < m.VesselCena->childCount(); ++i)
            if (m.VesselCena->child(i)->activeSelf()) v.push_back(static_cast<int>(i));
        return v;
    };
    EXPECT_EQ(ativas(), std::vector<int>{0});
    m.Anterior();
    EXPECT_EQ(m.Posição, 3);
    EXPECT_EQ(m.Barco.get(), Modelo(2));
    EXPECT_EQ(ativas(), std::vector<int>{2});
    // One step forward from 3 wraps to 1, and three more steps go 2, 3, 1, a full turn back to the
    // first vessel.
    m.Próximo();
    EXPECT_EQ(m.Posição, 1);
    m.Próximo();
    m.Próximo();
    m.Próximo();
    EXPECT_EQ(m.Posição, 1);
    EXPECT_EQ(ativas(), std::vector<int>{0});
    // Stepping makes no new copies.
    EXPECT_EQ(m.VesselCena->childCount(), 3u);
    // The copies are speedboats with the speedboat's bow-up trim.
    EXPECT_NEAR(m.VesselCena->child(1)->localEulerAngles().x, 1.0f, 1e-3f);
}

// Choosing the current class again must neither rebuild the copies nor lose the position reached
// by stepping. The holder's address is kept just for comparison: the same address means the same
// copies, and a real change of class brings a new holder and position 1.
TEST_F(LojaTest, TheClassOnShowPressedAgainChangesNothing) {
    MenuJogo& m = AbrirMenu();
    m.Próximo();
    engine::SceneObject* holder = m.VesselCena.get();
    m.DefinirNovaLoja("LAN");
    EXPECT_EQ(m.Posição, 2);
    EXPECT_EQ(m.VesselCena.get(), holder);
    m.DefinirNovaLoja("AJT");
    EXPECT_EQ(m.ClasseRef, "AJT");
    EXPECT_EQ(m.Posição, 1);
    EXPECT_EQ(m.Barco.get(), Modelo(3));
    EXPECT_NE(m.VesselCena.get(), holder);
}

TEST_F(LojaTest, AClassWithoutVesselsKeepsTheListOnShow) {
    MenuJogo& m = AbrirMenu();
    m.FecharMesnagemtela();
    // Stepping to position 2 first makes a reset visible: had the refused class restarted the
    // list, the position would be back at 1.
    m.Próximo();
    m.DefinirNovaLoja("TNQ");
    EXPECT_EQ(Mensagem(m), "Ainda não há embarcações disponíveis para essa classe de embarcação.");
    EXPECT_EQ(m.JanelaRecenteAtual(), 1);
    EXPECT_EQ(m.ClasseRef, "LAN");
    EXPECT_EQ(m.Posição, 2);
    // An empty fleet is the same.
    m.DefinirNovaLoja("FRT");
    EXPECT_EQ(m.ClasseRef, "LAN");
}

TEST_F(LojaTest, BuyingNeedsTheCoinsAndAName) {
    MenuJogo& m = AbrirMenu();
    m.FecharMesnagemtela();
    ConfBarco* b = Modelo(0);
    const int preço = b->PreçoValor();

    // One coin short is refused on the message panel, window 6, before the purchase window ever
    // opens.
    sistema->Moedas = preço - 1;
    m.NegociarEmbarcação();
    EXPECT_EQ(m.JanelaAtiva(), 6);
    EXPECT_EQ(Mensagem(m), "Infelizmente você não possui dinheiro suficente para comprar essa embarcação! Jogue um "
                           "pouco mais para acumular mais dinheiro.");
    m.FecharMesnagemtela();

    // Coins equal to the price are enough here: the purchase window 7 opens, and paying the whole
    // price leaves 0 at the end.
    sistema->Moedas = preço;
    m.NegociarEmbarcação();
    EXPECT_EQ(m.JanelaAtiva(), 7);

    m.ComprarEmbarcação();  // no name yet
    EXPECT_FALSE(b->Título);
    EXPECT_EQ(m.JanelaAtiva(), 7);

    m.Nome->setText("Boto Rosa");
    // The port slider's value selects the registry text, and 3 gives "Belém". Buying also moves
    // the shop to the fleet list, where the new vessel is the only entry and still has no engine.
    m.Porto->setValue(3);
    m.ComprarEmbarcação();
    EXPECT_TRUE(b->Título);
    EXPECT_EQ(b->Nomeclatura, "Boto Rosa");
    EXPECT_EQ(b->Registro, "Belém");
    EXPECT_EQ(sistema->Moedas, 0);
    EXPECT_EQ(m.JanelaAtiva(), 1);
    EXPECT_EQ(m.ClasseRef, "FRT");
    EXPECT_EQ(m.Posição, 1);
    EXPECT_EQ(m.Barco.get(), b);
    EXPECT_EQ(Dado(m, 0), "Boto Rosa");
    EXPECT_EQ(Dado(m, 5), "Sem Motor");
    EXPECT_EQ(FrotaSalva(), 1u);
    // A second press after the purchase does not buy again.
    sistema->Moedas = 5 * preço;
    // Five times the price rules out a lack of coins as the reason why nothing is bought.
    m.ComprarEmbarcação();
    EXPECT_EQ(sistema->Moedas, 5 * preço);
}

TEST_F(LojaTest, BuyWindowFlagFollowsThePort) {
    MenuJogo& m = AbrirMenu();
    ASSERT_GE(m.Janelas.size(), 8u);
    auto* imagem = m.Janelas[7]->child(0)->getComponent<engine::Image>();
    ASSERT_NE(imagem, nullptr);
    // Four flags with distinct pictures.
    biblioteca->Bandeiras.clear();
    // The pictures are compared by pointer, so each flag needs a Texture object of its own even
    // though names and sizes are equal.
    for (int i = 0; i < 4; ++i) {
        auto mat = std::make_shared<engine::Material>("Bandeira");
        mat->mainTexture = std::make_shared<engine::Texture>("Bandeira", 2, 2);
        biblioteca->Bandeiras.push_back(mat);
    }
    // Indexed by port: port 1 shows flag 2, port 4 flag 1 and port 0 flag 0. In the order of the
    // loop the flags run 2, 0, 2, 1, 3, 0, so no two neighbours are equal and a picture left over
    // from the previous port is noticed.
    const int esperado[] = {0, 2, 0, 2, 1, 3};
    for (int porto : {1, 2, 3, 4, 5, 0}) {
        m.Porto->setValue(porto);
        EXPECT_EQ(imagem->texture, biblioteca->Bandeiras[static_cast<std::size_t>(esperado[porto])]->mainTexture)
            << "porto " << porto;
    }
}

TEST_F(LojaTest, SellingFromTheFleetWithOtherVesselsKeepsTheList) {
    Possuir(0, "Um");
    ConfBarco* dois = Possuir(1, "Dois");
    Possuir(3, "Três");
    MenuJogo& m = AbrirMenu();
    m.DefinirNovaLoja("FRT");
    m.Próximo();
    ASSERT_EQ(m.Barco.get(), dois);
    // Repeats the float product and the truncation to int, so the text and the coins match to the
    // unit: a sale value of 101 would give 95.95 and pay 95. It is taken before the sale, while
    // the vessel is still owned.
    const int valor = static_cast<int>(static_cast<float>(biblioteca->PreçoVendaEmbarcação(*dois)) * 0.95f);
    const int moedas = sistema->Moedas;

    m.NegociarEmbarcação();
    EXPECT_EQ(Mensagem(m), "Deseja vender esta embarcação por 95% do valor de compra, no total de: R$ " +
                               std::to_string(valor) + "?");
    EXPECT_EQ(m.ConfirmaçãoAtual(), 2);
    m.ConfirmarMensagem();

    EXPECT_FALSE(dois->Título);
    EXPECT_EQ(sistema->Moedas, moedas + valor);
    EXPECT_EQ(biblioteca->Frota.size(), 2u);
    // The same list stays: the sold vessel is still at its place, for sale again.
    EXPECT_EQ(m.ClasseRef, "FRT");
    EXPECT_EQ(m.Posição, 2);
    EXPECT_EQ(m.Barco.get(), dois);
    EXPECT_EQ(Texto(m, 3), "Comprar");
    EXPECT_EQ(m.JanelaAtiva(), 1);
    EXPECT_EQ(FrotaSalva(), 2u);
}

// With the fleet emptied there is no fleet list left to show, so the shop turns to the vessel's
// own class, "AJT", where it stands first and is for sale again.
TEST_F(LojaTest, SellingTheOnlyVesselShowsItsClass) {
    ConfBarco* b = Possuir(3, "Único");
    biblioteca->BarcoDef = b;
    MenuJogo& m = AbrirMenu();
    m.DefinirNovaLoja("FRT");
    m.NegociarEmbarcação();
    m.ConfirmarMensagem();
    EXPECT_FALSE(b->Título);
    EXPECT_TRUE(biblioteca->Frota.empty());
    EXPECT_EQ(m.ClasseRef, "AJT");
    EXPECT_EQ(m.Posição, 1);
    EXPECT_EQ(m.Barco.get(), b);
    EXPECT_EQ(Texto(m, 3), "Comprar");
    // It is no longer the vessel chosen to sail.
    EXPECT_FALSE(biblioteca->BarcoDef);
    EXPECT_FALSE(Sistema::CarregarDados().EmbJogador.has_value());
}

// Closing the panel counts as a refusal: the code goes back to -1, so a later confirmation has no
// sale left to carry out.
TEST_F(LojaTest, ClosingTheSaleQuestionDropsIt) {
    ConfBarco* b = Possuir(0, "Fica");
    MenuJogo& m = AbrirMenu();
    m.DefinirNovaLoja("FRT");
    m.NegociarEmbarcação();
    m.FecharMesnagemtela();
    EXPECT_TRUE(b->Título);
    EXPECT_EQ(m.JanelaAtiva(), 1);
    EXPECT_EQ(m.ConfirmaçãoAtual(), -1);
}

// Fretante numbers the slots from 1 and uses 0 for a vessel not chartered, so Fretante 2 belongs
// to Fretados[1]; both must be set together. Code 2 also serves the sale, and here it ends the
// charter while the vessel stays owned. Engine and reducer are fitted so that the status
// afterwards is "Disponível".
TEST_F(LojaTest, EndingACharterEmptiesItsSlot) {
    ConfBarco* b = Possuir(0, "Fretado", 1, 1);
    b->Fretante = 2;
    biblioteca->Fretados[1] = b;
    MenuJogo& m = AbrirMenu();
    m.DefinirNovaLoja("FRT");
    m.NegociarEmbarcação();
    EXPECT_EQ(Mensagem(m), "Deseja solicitar o retorno de sua embarcação? Ela ficará disponível para jogar mas não "
                           "renderá valores decorrente do frete.");
    EXPECT_EQ(m.ConfirmaçãoAtual(), 2);
    m.ConfirmarMensagem();
    EXPECT_TRUE(b->Título);
    EXPECT_EQ(b->Fretante, 0);
    EXPECT_FALSE(biblioteca->Fretados[1]);
    EXPECT_EQ(Dado(m, 5), "Disponível");
    EXPECT_EQ(Texto(m, 3), "Vender");
}

TEST_F(LojaTest, DetailsPanelToggles) {
    MenuJogo& m = AbrirMenu();
    ASSERT_TRUE(m.PnDetal);
    // The starting state is read, not assumed; two calls must bring it back.
    const bool antes = m.PnDetal->activeSelf();
    m.AbrirFecharDetalhes();
    EXPECT_NE(m.PnDetal->activeSelf(), antes);
    m.AbrirFecharDetalhes();
    EXPECT_EQ(m.PnDetal->activeSelf(), antes);
}

TEST_F(LojaTest, ExactlyOneWindowIsActive) {
    MenuJogo& m = AbrirMenu();
    // Window 0 is left out: it belongs to the customization screen, which is opened through
    // IniciarCustomização and looks through the copy's cameras instead of CamMenu.
    for (int j = 1; j <= 8; ++j) {
        m.AbrirJanelaJogo(j);
        int ativas = 0;
        for (auto& w : m.Janelas) ativas += w->activeSelf() ? 1 : 0;
        EXPECT_EQ(ativas, 1) << "janela " << j;
        EXPECT_EQ(m.JanelaAtiva(), j);
        EXPECT_TRUE(m.CamMenu->activeSelf());
    }
}

TEST_F(LojaTest, StatusLineShowsCoinsAndGems) {
    sistema->Moedas = 4321;
    sistema->Gemas = 7;
    MenuJogo& m = AbrirMenu();
    // The counters are read after a frame has run.
    Passo();
    EXPECT_EQ(m.MoedStatus->text, "R$ 4321");
    EXPECT_EQ(m.GemaStatus->text, "7");
}

}  // namespace
