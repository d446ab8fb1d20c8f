// The management screen itself: opening, browsing and wrapping, the fender slider, the
// cameras, renaming, accessories, and the cameras around a message.
#include "customizacao_de_teste.h"

#include "platform/render/camera.h"
#include "records/dados_gerais.h"

namespace {

TEST_F(CustomizaçãoDeTeste, AbreNaPinturaDoCascoComACorGuardada) {
    std::vector<int> cores(23, 0);
    cores[0] = 4;
    Abrir(Sistema::VetorIntParaString(cores));
    EXPECT_EQ(menu->JanelaAtiva(), 0);
    EXPECT_EQ(tela->Gerenciamento, 2);
    EXPECT_EQ(tela->ParteBarco, 0);
    EXPECT_EQ(tela->PosiçãoIndex, 5);
    EXPECT_EQ(Dado(10), "Cor: Cor 4\nPintando a parte Nº 1");
    EXPECT_EQ(tela->Nome->text(), "Boto");
    EXPECT_EQ(tela->Cor, cores);
    // The copy at the menu's position is the one previewed on; the menu camera is off and
    // the copy's last camera on.
    EXPECT_EQ(&Cópia()->object(), menu->CópiaAtual());
    EXPECT_FALSE(menu->CamMenu->activeSelf());
    const std::size_t n = Cópia()->Cameras->childCount();
    EXPECT_EQ(tela->CameraValor, static_cast<int>(n) - 1);
    EXPECT_TRUE(Cópia()->Cameras->child(n - 1)->activeSelf());
    EXPECT_EQ(tela->Pneus->maxValue(), 4.0f);
}

TEST_F(CustomizaçãoDeTeste, SóAbreParaUmaEmbarcaçãoComprada) {
    Possuir(0);
    AbrirMenu();
    menu->DefinirNovaLoja("BAR");
    ASSERT_FALSE(menu->Barco->Título);
    tela->IniciarCustomização();
    EXPECT_EQ(menu->JanelaAtiva(), 6);
    EXPECT_EQ(Mensagem(), "Ops! Parece que você não comprou essa embarcação, por isso não poderá modificar.");
    EXPECT_EQ(menu->JanelaRecenteAtual(), 1);
    EXPECT_FALSE(tela->BarcoPintar);
}

TEST_F(CustomizaçãoDeTeste, PassosDãoAVoltaNaLista) {
    Abrir();
    struct Caso {
        int categoria;
        int parte;
        int tamanho;  ///< length of the list the positions run over
    };
    // Glass part 1 paints with a colour, yet runs over the glass list.
    for (Caso c : {Caso{1, 0, 7}, Caso{2, 6, 21}, Caso{3, 1, 6}, Caso{4, 0, 3}, Caso{5, 0, 3}, Caso{9, 0, 5},
                   Caso{11, 2, 21}}) {
        tela->GerencimentoEmbarcação(c.categoria);
        if (c.parte > 0) tela->CustomizarTemas(c.parte);
        tela->PosiçãoIndex = 1;
        tela->Anterior();
        EXPECT_EQ(tela->PosiçãoIndex, c.tamanho) << "categoria " << c.categoria;
        tela->Próximo();
        EXPECT_EQ(tela->PosiçãoIndex, 1) << "categoria " << c.categoria;
    }
    // Accessories have no list: the position moves and nothing wraps.
    tela->GerencimentoEmbarcação(7);
    const int p = tela->PosiçãoIndex;
    tela->Anterior();
    tela->Anterior();
    EXPECT_EQ(tela->PosiçãoIndex, p - 2);
}

TEST_F(CustomizaçãoDeTeste, PosiçãoDeOutraListaRecomeçaNaPrimeira) {
    Abrir();
    tela->GerencimentoEmbarcação(2);
    tela->PosiçãoIndex = 20;
    tela->AjustesDeTextos();
    tela->GerencimentoEmbarcação(9);  // 5 linings: position 20 has nothing to show
    EXPECT_EQ(tela->PosiçãoIndex, 1);
    EXPECT_EQ(Dado(10), "Forro: Forro 0\nEscolhe o a decoração da embarcação!");
}

TEST_F(CustomizaçãoDeTeste, DefensasPeloDeslizadorSemCobrar) {
    Abrir();
    sistema->Moedas = 1234;
    tela->GerencimentoEmbarcação(8);
    tela->Pneus->setValue(3);  // as the slider's drag leaves it: the listener runs
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Cópia()->Defensas->child(i)->activeSelf(), i < 3) << i;
    EXPECT_EQ(barco->TotalPneus, 3);
    EXPECT_EQ(Cópia()->TotalPneus, 3);
    EXPECT_EQ(sistema->Moedas, 1234);
    EXPECT_EQ(Dado(7), "3/4 Ativadas");
    EXPECT_EQ(Dado(10), "Cor: Cor 0 em 4 defensas.\n3 defensas ativadas.");
    // The count is saved with the next snapshot.
    tela->Próximo();
    ComprarConfirmando();
    EXPECT_EQ(Sistema::CarregarDados().Defensas.at(0), 3);
}

TEST_F(CustomizaçãoDeTeste, DeslizadorDeOutraEmbarcaçãoNãoMudaAContagem) {
    // A vessel with many fenders leaves the slider high; opening one with fewer must not
    // store the clamped value as its count.
    formas[1] = Forma("LAN", 30, 6);
    formas[1].defensas = 10;
    Abrir();
    ConfBarco* outro = Possuir(1, "Grande");
    outro->TotalPneus = 9;
    tela->VoltarParaLoja();
    menu->DefinirNovaLoja("LAN");
    menu->Próximo();
    ASSERT_EQ(menu->Barco.get(), outro);
    tela->IniciarCustomização();
    EXPECT_EQ(tela->Pneus->value(), 9.0f);
    tela->VoltarParaLoja();
    menu->Anterior();
    ASSERT_EQ(menu->Barco.get(), barco);
    barco->TotalPneus = 2;
    tela->IniciarCustomização();
    EXPECT_EQ(barco->TotalPneus, 2);
    EXPECT_EQ(tela->Pneus->value(), 2.0f);
    EXPECT_EQ(outro->TotalPneus, 9);
}

TEST_F(CustomizaçãoDeTeste, CâmerasDaCópiaEmCiclo) {
    Abrir();
    engine::SceneObject* rigs = Cópia()->Cameras.get();
    ASSERT_EQ(rigs->childCount(), 3u);
    auto ativas = [&] {
        std::vector<int> v;
        for (std::size_t i = 0; i < rigs->childCount(); ++i)
            if (rigs->child(i)->activeSelf()) v.push_back(static_cast<int>(i));
        return v;
    };
    EXPECT_EQ(ativas(), std::vector<int>{2});
    tela->MudançaDeCamera();
    EXPECT_EQ(tela->CameraValor, 0);
    EXPECT_EQ(ativas(), std::vector<int>{0});
    tela->MudançaDeCamera();
    EXPECT_EQ(ativas(), std::vector<int>{1});
    tela->MudançaDeCamera();
    EXPECT_EQ(ativas(), std::vector<int>{2});
}

TEST_F(CustomizaçãoDeTeste, MensagemDaTelaTrocaACâmeraPelaDoMenu) {
    Abrir();
    engine::SceneObject* rig = Cópia()->Cameras->child(2);
    sistema->Moedas = 0;
    tela->SolicitaçãodeGerencia();  // refused: the panel opens through AbrirJanelaJogo
    EXPECT_EQ(menu->JanelaAtiva(), 6);
    EXPECT_TRUE(menu->CamMenu->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    menu->FecharMesnagemtela();
    EXPECT_EQ(menu->JanelaAtiva(), 0);
    EXPECT_TRUE(menu->CamMenu->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    // The camera button looks through the copy again.
    tela->MudançaDeCamera();
    EXPECT_FALSE(menu->CamMenu->activeSelf());
}

TEST_F(CustomizaçãoDeTeste, RenomearGuardaSóUmNomeNãoVazio) {
    Abrir();
    tela->Nome->setText("");
    tela->SalvarEmbarcaçãoNome();
    EXPECT_EQ(barco->Nomeclatura, "Boto");
    EXPECT_EQ(tela->Nome->text(), "Boto");
    tela->Nome->setText("Princesa do Xingu");
    tela->SalvarEmbarcaçãoNome();
    EXPECT_EQ(barco->Nomeclatura, "Princesa do Xingu");
    EXPECT_EQ(Sistema::CarregarDados().Nomeclatura.at(0), "Princesa do Xingu");
    // Free of charge, and the copy keeps its plates until the shop reloads its list.
    EXPECT_EQ(sistema->Moedas, 1000000);
    EXPECT_EQ(Cópia()->Boreste->text, "Boto");
}

TEST_F(CustomizaçãoDeTeste, AcessóriosAtivarUmaVezDesativarDeGraça) {
    formas[0].filhosAcessorio0 = 12;
    Abrir();
    barco->Acessorio->child(1)->setLocalScale({2, 1, 1});
    sistema->Moedas = 1000;
    tela->GerencimentoEmbarcação(7);
    EXPECT_EQ(Dado(9), "Ajuste do acessório da Embarcação");
    EXPECT_EQ(Legenda(), "Ativar");
    EXPECT_EQ(Dado(8), "R$ 600");
    EXPECT_EQ(Dado(10), "O acessário da sua embarcação está DESATIVADO!\nPara ativar clique no botão.");
    EXPECT_EQ(tela->Botões[0]->color.g < tela->Botões[0]->color.r, true);  // red

    // Exactly the coins is not enough.
    sistema->Moedas = 600;
    tela->SolicitaçãodeGerencia();
    EXPECT_EQ(Mensagem(), kSemDinheiro);
    menu->FecharMesnagemtela();

    sistema->Moedas = 601;
    tela->SolicitaçãodeGerencia();
    EXPECT_EQ(Mensagem(), "Deseja ativar os salva vidas desta embarcação por R$ 600?");
    menu->ConfirmarMensagem();
    EXPECT_EQ(sistema->Moedas, 1);
    EXPECT_EQ(CoresGuardadas()[18], 1);
    EXPECT_TRUE(barco->Acessorio->child(0)->activeSelf());
    EXPECT_TRUE(Cópia()->Acessorio->child(0)->activeSelf());
    EXPECT_EQ(Legenda(), "Desativar");
    EXPECT_EQ(Dado(8), "");

    tela->SolicitaçãodeGerencia();
    EXPECT_EQ(Mensagem(), "Comandante, deseja desativar o acessório desta embarcação?");
    menu->ConfirmarMensagem();
    EXPECT_EQ(sistema->Moedas, 1);  // nothing refunded
    EXPECT_EQ(CoresGuardadas()[18], 0);
    EXPECT_FALSE(barco->Acessorio->child(0)->activeSelf());

    // Accessory 1: 0.05 of the vessel's price (330000) times its x scale 2.
    sistema->Moedas = 40000;
    tela->CustomizarTemas(1);
    EXPECT_EQ(Dado(8), "R$ 33000");
    tela->SolicitaçãodeGerencia();
    EXPECT_EQ(Mensagem(), "Deseja ativar o acessório Acessorio 1 desta embarcação por R$ 33000?");
    menu->ConfirmarMensagem();
    EXPECT_EQ(sistema->Moedas, 7000);
    EXPECT_EQ(CoresGuardadas()[19], 1);
}

TEST_F(CustomizaçãoDeTeste, SairDescartaAsPrévias) {
    Abrir();
    tela->GerencimentoEmbarcação(9);
    Avançar(3);
    EXPECT_EQ(Cópia()->Forro->materials[0]->name, "Forro 3");
    tela->VoltarParaLoja();
    EXPECT_EQ(menu->JanelaAtiva(), 1);
    EXPECT_EQ(Cópia()->Forro->materials[0]->name, "Forro 0");
    EXPECT_EQ(Cópia()->Pinturas, barco->Pinturas);
    EXPECT_TRUE(menu->CamMenu->activeSelf());
}

}  // namespace
