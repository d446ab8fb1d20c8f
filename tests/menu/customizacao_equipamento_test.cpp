// Engines and reversers on the management screen: the lines for each state of the fitted
// piece, the estimated speed, and the buy, sell and exchange rules at their boundary coins.
#include "customizacao_de_teste.h"

#include "records/dados_gerais.h"

namespace {

const engine::Color kBranco = engine::Color::white();

struct CasoLinhas {
    int categoria;   ///< 4 engine, 5 reverser
    int equipado;    ///< IndexMotor or IndexReves before opening the category
    int posição;     ///< position on show (0: where the category opens)
    const char* título;
    const char* preço;
    const char* descrição;
    const char* legenda;
    bool branco;     ///< description in white (otherwise grey or red)
};

// Vessel 0: "LAN" 20 x 5, support 2350 kg. Engines 115 hp (50000), 215 hp (120000), 300 hp
// of 900 t; reversers 1/1 (5000), 2/1 (60000), 3/1 of 900 t.
const CasoLinhas kLinhas[] = {
    {4, 0, 0, "Motor: 115 HP Jaraqui", "R$ 50000", "Peso: 100 Kg.\nRotação: 5000 Rpm", "Equipar", true},
    {4, 1, 0, "Motor: 215 HP Jaraqui", "R$ 72500", "Peso: 150 Kg.\nRotação: 5000 Rpm", "Equipar", true},
    {4, 1, 1, "Motor: 115 HP Jaraqui", "R$ +47500",
     "Motor já está equipado na embarcação.\nA embarcação só pode usar APENAS um motor!", "Remover", false},
    {4, 2, 0, "Motor: 300 HP Jaraqui", "", "Motor é muito pesado para essa embarcação.\nProcure   outro motor mais leve!",
     "Vetado", false},
    // The last engine fitted: the category opens past the list, on the first engine.
    {4, 3, 0, "Motor: 115 HP Jaraqui", "R$ -121000", "Peso: 100 Kg.\nRotação: 5000 Rpm", "Equipar", true},
    {5, 0, 0, "Redutor 1/1 - Tupã", "R$ 5000", "Peso: 50 Kg.\nPotencia máxima: 400 hp", "Equipar", true},
    {5, 1, 0, "Redutor 2/1 - Tupã", "R$ 55250", "Peso: 80 Kg.\nPotencia máxima: 400 hp", "Equipar", true},
    {5, 2, 2, "Redutor 2/1 - Tupã", "R$ +57000",
     "Reversor já está equipado na embarcação.\nA embarcação só pode usar APENAS um reversor!", "Remover", false},
    {5, 0, 3, "Redutor 3/1 - Tupã", "",
     "Reversor é muito pesado para essa embarcação.\nProcure outro reversor mais leve!", "Vetado", false},
};

class LinhasDeEquipamento : public CustomizaçãoDeTeste, public ::testing::WithParamInterface<CasoLinhas> {};

TEST_P(LinhasDeEquipamento, PreçoDescriçãoELegenda) {
    const CasoLinhas& c = GetParam();
    Abrir();
    (c.categoria == 4 ? barco->IndexMotor : barco->IndexReves) = c.equipado;
    tela->GerencimentoEmbarcação(c.categoria);
    if (c.posição > 0) {
        tela->PosiçãoIndex = c.posição;
        tela->AjustesDeTextos();
    }
    EXPECT_EQ(Dado(9), c.título);
    EXPECT_EQ(Dado(8), c.preço);
    EXPECT_EQ(Dado(10), c.descrição);
    EXPECT_EQ(Legenda(), c.legenda);
    EXPECT_EQ(CorDoDado(10) == kBranco, c.branco);
}

INSTANTIATE_TEST_SUITE_P(CadaEstado, LinhasDeEquipamento, ::testing::ValuesIn(kLinhas));

TEST_F(CustomizaçãoDeTeste, LinhasDoEquipamentoInstalado) {
    Abrir();
    EXPECT_EQ(Dado(2), "Sem motor.");
    EXPECT_EQ(Dado(3), "Sem reves.");
    EXPECT_NE(CorDoDado(2), kBranco);
    barco->IndexMotor = 2;
    barco->IndexReves = 1;
    tela->AjustesDeTextos();
    EXPECT_EQ(Dado(2), "Mot. 215 hp Jaraqui");
    EXPECT_EQ(Dado(3), "Rev.1.1 Tupã");
    EXPECT_EQ(CorDoDado(2), kBranco);
    EXPECT_EQ(Dado(0), "Manaus");
    EXPECT_EQ(Dado(1), "300/300 Litros");
    EXPECT_EQ(Dado(5), "Luz Cor 0");
    EXPECT_EQ(Dado(7), "0/4 Ativadas");
}

TEST_F(CustomizaçãoDeTeste, VelocidadeEstimadaSóComAsDuasPeças) {
    Abrir();
    // No reverser: the engine category leaves the line as it was.
    tela->GerencimentoEmbarcação(4);
    EXPECT_EQ(Dado(6), "—");
    // 115 hp x 330 / (4725 + 100 + 50) = 7 in integer division.
    barco->IndexReves = 1;
    tela->GerencimentoEmbarcação(4);
    EXPECT_EQ(Dado(6), "7 Knots");
    // The reverser category with the 215 hp engine: 70950 / (4725 + 150 + 50) = 14.
    barco->IndexMotor = 2;
    barco->IndexReves = 0;
    tela->GerencimentoEmbarcação(5);
    EXPECT_EQ(Dado(6), "14 Knots");
    // Any other category keeps it.
    tela->GerencimentoEmbarcação(2);
    EXPECT_EQ(Dado(6), "14 Knots");
}

struct CasoCompra {
    int categoria;
    int equipado;
    int posição;
    int moedas;
    const char* mensagem;  ///< question or refusal
    int moedasDepois;
    int equipadoDepois;
};

const CasoCompra kCompras[] = {
    // Buying needs more coins than the price; an exchange may cost exactly the coins.
    {4, 0, 1, 50000, kSemDinheiro, 50000, 0},
    {4, 0, 1, 50001, "Deseja comprar e equipar pelo motor  115 hp Jaraqui?", 1, 1},
    {4, 1, 2, 72499, kSemDinheiro, 72499, 1},
    {4, 1, 2, 72500, "Deseja trocar o motor equipado pelo motor  215 hp Jaraqui?", 0, 2},
    // Back from 120000 to 50000: a negative cost, the player earns 64000.
    {4, 2, 1, 0, "Deseja trocar o motor equipado pelo motor  115 hp Jaraqui?", 64000, 1},
    {4, 1, 1, 0, "Deseja remover e vender o motor 115 hp Jaraqui?", 47500, 0},
    // A piece too heavy for the hull is sold like any other.
    {4, 0, 3, 180001, "Deseja comprar e equipar pelo motor  300 hp Jaraqui?", 1, 3},
    {5, 0, 1, 5000, kSemDinheiro, 5000, 0},
    {5, 0, 1, 5001, "Deseja comprar e equipar o reversor 1/1 Tupã?", 1, 1},
    {5, 1, 2, 55249, kSemDinheiro, 55249, 1},
    {5, 1, 2, 55250, "Deseja trocar o reversor equipado pelo reversor  2/1 Tupã?", 0, 2},
    {5, 2, 2, 10, "Deseja remover e vender o reversor 2/1 Tupã?", 57010, 0},
};

class ComprasDeEquipamento : public CustomizaçãoDeTeste, public ::testing::WithParamInterface<CasoCompra> {};

TEST_P(ComprasDeEquipamento, ComprarVenderTrocar) {
    const CasoCompra& c = GetParam();
    Abrir();
    int& índice = c.categoria == 4 ? barco->IndexMotor : barco->IndexReves;
    índice = c.equipado;
    sistema->Moedas = c.moedas;
    tela->GerencimentoEmbarcação(c.categoria);
    tela->PosiçãoIndex = c.posição;
    tela->AjustesDeTextos();

    tela->SolicitaçãodeGerencia();
    EXPECT_EQ(Mensagem(), c.mensagem);
    EXPECT_EQ(menu->JanelaRecenteAtual(), 0);
    if (menu->ConfirmaçãoAtual() == 0) menu->ConfirmarMensagem();
    else menu->FecharMesnagemtela();

    EXPECT_EQ(sistema->Moedas, c.moedasDepois);
    EXPECT_EQ(índice, c.equipadoDepois);
    EXPECT_EQ(menu->JanelaAtiva(), 0);
    if (std::string(c.mensagem) != kSemDinheiro) {
        const DadosGerais salvo = Sistema::CarregarDados();
        ASSERT_EQ(salvo.Motores.size(), 1u);
        EXPECT_EQ(c.categoria == 4 ? salvo.Motores[0] : salvo.Reversores[0], c.equipadoDepois);
        EXPECT_EQ(salvo.Moedas, c.moedasDepois);
    }
}

INSTANTIATE_TEST_SUITE_P(LimitesDasMoedas, ComprasDeEquipamento, ::testing::ValuesIn(kCompras));

TEST_F(CustomizaçãoDeTeste, ConfirmaçãoCobraOQueFoiPermitido) {
    Abrir();
    sistema->Moedas = 60000;
    tela->GerencimentoEmbarcação(4);
    tela->SolicitaçãodeGerencia();
    sistema->Moedas = 10;  // spent elsewhere before the answer: the coins are not tested again
    menu->ConfirmarMensagem();
    EXPECT_EQ(sistema->Moedas, 10 - 50000);
    EXPECT_EQ(barco->IndexMotor, 1);
}

TEST_F(CustomizaçãoDeTeste, MotorVendidoDeixaALojaSemMotor) {
    Abrir();
    barco->IndexMotor = 1;
    barco->IndexReves = 1;
    tela->GerencimentoEmbarcação(4);
    tela->Anterior();
    ComprarConfirmando();
    EXPECT_EQ(barco->IndexMotor, 0);
    tela->VoltarParaLoja();
    EXPECT_EQ(menu->JanelaAtiva(), 1);
    ASSERT_GT(menu->Dados.size(), 5u);
    EXPECT_EQ(menu->Dados[5]->text, "Sem Motor");
}

}  // namespace
