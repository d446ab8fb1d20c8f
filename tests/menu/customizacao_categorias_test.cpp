// The management screen's fixed-price categories: heading, caption, price, description,
// the question, what a confirmed purchase stores and what it costs; parts and previews.
#include "customizacao_de_teste.h"

#include "records/dados_gerais.h"

namespace {

// One purchase per row: the first three fields say how to reach the entry on the screen, the texts
// what the screen must then show, and the last two what confirming must change.
struct CasoCategoria {
    int categoria;
    // Counted from 0, while captions may differ: hull part 3 is described as "Nº 4", but door part
    // 2 as "Nº 2".
    int parte;
    int avanços;  ///< Próximo presses from the first entry
    const char* título;
    const char* legenda;
    const char* preço;
    const char* descrição;
    const char* pergunta;
    // Category and part together select the entry: hull part 3 writes entry 3, door part 2 entry 9
    // and glass part 1 entry 14.
    int entrada;  ///< colour-list entry written
    int custo;    ///< coins charged
};

// Vessel 0: "LAN" 20 x 5, named "Boto", 5 seats, 4 fenders, 6 lights.
const CasoCategoria kCasos[] = {
    {1, 0, 2, "Modificação das Acomodações", "Aplicar", "R$ 50", "Textura: Capa 2\nAplicável em 5 Redes ou Poltronas",
     "Comandante, eseja customizar as acomodações e gastar o valor de moedas inidicado?", 17, 50},
    {2, 3, 2, "Pintura do casco da Embarcãção", "Pintar", "R$ 1750", "Cor: Cor 2\nPintando a parte Nº 4",
     "Comandante, deseja pintar essa cor na sua embarcação e gastar o valor de moedas inidicado?", 3, 1750},
    {3, 1, 1, "Modicação das Janelas e Vidraças", "Aplicar", "R$ 3500", "Cor do Vidro: Vidro 1\nTransparência de 30%",
     "Comandante, deseja por vidros na sua embarcação e gastar o valor de moedas inidicado?", 14, 3500},
    {6, 1, 3, "Nome e cor do Letreiro", "Pintar", "R$ 20", "Cor: Cor 3\nPintando a parte inferior",
     "Deseja customizar o letreiro e gastar o valor de moedas indicado?", 16, 20},
    {8, 0, 1, "Pintura e quantidade de Defensas", "Pintar", "R$ 200", "Cor: Cor 1 em 4 defensas.\n0 defensas ativadas.",
     "Deseja customizar as defensas e gastar o valor de moedas indicado?", 11, 200},
    {9, 0, 4, "Customização do forro da Embarcação", "Aplicar", "R$ 2250",
     "Forro: Forro 4\nEscolhe o a decoração da embarcação!",
     "Deseja customizar os forro de sua embarcação e gastar o valor de moedas indicado?", 10, 2250},
    {10, 0, 5, "Customização das lâmpadas internas da Embarcação", "Aplicar", "R$ 15000",
     "Cor da Lâmpada: Cor 5\nAplicavel apenas nas lâmpadas internas!",
     "Deseja customizara cor das luzes internas e gastar o valor de moedas indicado?", 22, 15000},
    {11, 2, 1, "Pintura das portas da Embarcação", "Pintar", "R$ 1125", "Cor: Cor 1\nModificando a parte Nº 2 da porta.",
     "Deseja customizara cor das portas e gastar o valor de moedas indicado?", 9, 1125},
};

// gtest builds a new fixture for each row, so a purchase in one row leaves no colours or coins
// behind for the next.
class Categorias : public CustomizaçãoDeTeste, public ::testing::WithParamInterface<CasoCategoria> {};

TEST_P(Categorias, LinhasPerguntaECompra) {
    const CasoCategoria& c = GetParam();
    Abrir();
    // Set after Abrir, because sistema is null until the world has been built. The amount covers
    // the dearest row, 15000, so no row is refused for lack of coins.
    sistema->Moedas = 100000;
    tela->GerencimentoEmbarcação(c.categoria);
    // A category opens on part 0, so just the other parts have to be chosen.
    if (c.parte > 0) tela->CustomizarTemas(c.parte);
    Avançar(c.avanços);
    EXPECT_EQ(Dado(9), c.título);
    EXPECT_EQ(Legenda(), c.legenda);
    EXPECT_EQ(Dado(8), c.preço);
    EXPECT_EQ(Dado(10), c.descrição);
    // Browsing stores nothing.
    EXPECT_EQ(CoresGuardadas(), std::vector<int>(23, 0));

    tela->SolicitaçãodeGerencia();
    EXPECT_EQ(Mensagem(), c.pergunta);
    EXPECT_EQ(menu->ConfirmaçãoAtual(), 0);
    EXPECT_EQ(menu->JanelaRecenteAtual(), 0);
    menu->ConfirmarMensagem();

    std::vector<int> esperado(23, 0);
    // The list starts at zero and browsing starts from the stored entry, so the number of steps is
    // also the value stored. The other 22 entries must stay 0.
    esperado[static_cast<std::size_t>(c.entrada)] = c.avanços;
    EXPECT_EQ(CoresGuardadas(), esperado);
    EXPECT_EQ(sistema->Moedas, 100000 - c.custo);
    EXPECT_EQ(menu->JanelaAtiva(), 0);
    // The purchase has to reach the data file as well as memory. One vessel is owned, hence a
    // single colour list in the file.
    const DadosGerais salvo = Sistema::CarregarDados();
    ASSERT_EQ(salvo.Pinturas.size(), 1u);
    EXPECT_EQ(salvo.Pinturas[0], barco->Pinturas);
    EXPECT_EQ(salvo.Moedas, 100000 - c.custo);
}

INSTANTIATE_TEST_SUITE_P(CadaCategoria, Categorias, ::testing::ValuesIn(kCasos));

TEST_F(CustomizaçãoDeTeste, PinturaDoCascoNoLimiteDasMoedas) {
    Abrir();
    sistema->Moedas = 1749;  // 75 x 20 + 50 x 5 = 1750
    tela->SolicitaçãodeGerencia();
    EXPECT_EQ(Mensagem(), kSemDinheiro);
    EXPECT_EQ(menu->ConfirmaçãoAtual(), -1);
    EXPECT_EQ(menu->JanelaRecenteAtual(), 0);
    EXPECT_EQ(sistema->Moedas, 1749);

    // The refusal moved the menu to the message panel, so the management window is opened again
    // before the second attempt.
    menu->AbrirJanelaJogo(0);
    // Coins equal to the price are enough here and leave 0. Buying a first engine or reverser is
    // stricter and needs more coins than the price.
    sistema->Moedas = 1750;
    tela->Próximo();
    ComprarConfirmando();
    EXPECT_EQ(sistema->Moedas, 0);
    EXPECT_EQ(CoresGuardadas()[0], 1);
}

TEST_F(CustomizaçãoDeTeste, PartesDeCadaCategoria) {
    Abrir();
    struct Caso {
        int categoria;
        int partes;
    };
    for (Caso c : {Caso{1, 0}, Caso{2, 7}, Caso{3, 2}, Caso{4, 0}, Caso{5, 0}, Caso{6, 2}, Caso{7, 4}, Caso{8, 2},
                   Caso{9, 0}, Caso{10, 0}, Caso{11, 3}}) {
        tela->GerencimentoEmbarcação(c.categoria);
        // The check covers all seven buttons, not just those in use, because buttons lit by one
        // category must go dark in the next: category 2 shows seven, category 3 two.
        for (int i = 0; i < 7; ++i) {
            const bool ativo = tela->Botões[static_cast<std::size_t>(i)]->object().activeSelf();
            EXPECT_EQ(ativo, i < c.partes) << "categoria " << c.categoria << ", parte " << i;
            if (!ativo) continue;
            // Accessory captions count from 0 and the others from 1, so the first button reads
            // "Acessorio 0" in category 7 and "Cor 1" elsewhere.
            const std::string esperado =
                c.categoria == 7 ? "Acessorio " + std::to_string(i) : "Cor " + std::to_string(i + 1);
            EXPECT_EQ(RótuloDaParte(static_cast<std::size_t>(i)), esperado);
        }
        EXPECT_EQ(tela->Pneus->object().activeSelf(), c.categoria == 8);
    }
}

TEST_F(CustomizaçãoDeTeste, PreviaSoNaCopiaAteConfirmar) {
    Abrir();
    tela->CustomizarTemas(2);
    Avançar(4);  // Cor 4 on hull part 2
    // The preview paints the copy's material slot of the chosen part. The neighbouring slot and
    // the catalog vessel itself keep "Cor 0".
    EXPECT_EQ(Cópia()->VesselMalha->materials[2]->name, "Cor 4");
    EXPECT_EQ(Cópia()->VesselMalha->materials[1]->name, "Cor 0");
    EXPECT_EQ(barco->VesselMalha->materials[2]->name, "Cor 0");
    EXPECT_EQ(tela->Botões[2]->color, biblioteca->Colorações[4]->color);

    // Leaving drops the preview; nothing was stored.
    tela->CarregarPinturaNaCena();
    EXPECT_EQ(Cópia()->VesselMalha->materials[2]->name, "Cor 0");
    EXPECT_EQ(CoresGuardadas()[2], 0);

    // Confirmed, both the vessel and the copy wear it.
    tela->IniciarCustomização();
    // The screen starts on hull part 0, so part 2 has to be chosen again.
    tela->CustomizarTemas(2);
    Avançar(4);
    ComprarConfirmando();
    EXPECT_EQ(barco->VesselMalha->materials[2]->name, "Cor 4");
    EXPECT_EQ(Cópia()->VesselMalha->materials[2]->name, "Cor 4");
}

TEST_F(CustomizaçãoDeTeste, PreviasDasOutrasCategorias) {
    Abrir();
    tela->GerencimentoEmbarcação(1);
    Avançar(3);
    // The covers of the upholstered seats; the commander's seat and the frames keep theirs.
    auto materiaisDoAssento = [&](std::size_t i) {
        // Returns a copy of the material list, so it must be called again after each change on the
        // screen.
        return Cópia()->Cadeira->child(i)->getComponent<engine::MeshRenderer>()->materials;
    };
    EXPECT_EQ(materiaisDoAssento(0)[0], nullptr);
    // The loop starts at 1 because child 0 is the commander's seat, whose cover slot was just
    // checked to be empty. In the others slot 0 is the cover and slot 1 the frame.
    for (std::size_t i = 1; i < Cópia()->Cadeira->childCount(); ++i) {
        ASSERT_EQ(materiaisDoAssento(i).size(), 2u);
        EXPECT_EQ(materiaisDoAssento(i)[0]->name, "Capa 3");
        EXPECT_EQ(materiaisDoAssento(i)[1], nullptr);
    }
    tela->GerencimentoEmbarcação(2);
    // Changing category discards an unconfirmed preview: the seats return from "Capa 3" to the
    // stored cover 0.
    EXPECT_EQ(materiaisDoAssento(1)[0]->name, "Capa 0");

    tela->GerencimentoEmbarcação(3);
    Avançar(2);
    EXPECT_EQ(Cópia()->Vidro->materials[0]->name, "Vidro 2");
    EXPECT_TRUE(Cópia()->Vidro->enabled());  // shown even on a hull stored without glass
    tela->CustomizarTemas(1);
    Avançar(2);
    // Choosing another part discards the preview too, so part 0 is back at "Vidro 0". Part 1 takes
    // its material from the colour list, not the glass list.
    EXPECT_EQ(Cópia()->Vidro->materials[0]->name, "Vidro 0");
    EXPECT_EQ(Cópia()->Vidro->materials[1]->name, "Cor 2");

    tela->GerencimentoEmbarcação(6);
    Avançar(5);
    // Part 0 of the lettering is the top colour of its gradient; the bottom colour belongs to part
    // 1 and stays at the stored one.
    EXPECT_EQ(Cópia()->Boreste->topColor, biblioteca->Colorações[5]->color);
    EXPECT_EQ(Cópia()->Boreste->bottomColor, biblioteca->Colorações[0]->color);
    EXPECT_EQ(tela->Botões[0]->color, biblioteca->Colorações[5]->color);

    tela->GerencimentoEmbarcação(8);
    tela->CustomizarTemas(1);
    Avançar(7);
    for (const auto& pneu : Cópia()->Defensas->children())
        EXPECT_EQ(pneu->child(1)->getComponent<engine::MeshRenderer>()->materials[1]->name, "Cor 7");

    tela->GerencimentoEmbarcação(9);
    Avançar(1);
    EXPECT_EQ(Cópia()->Forro->materials[0]->name, "Forro 1");

    // Speedboat doors: part 0 is a glass panel, the other parts paint.
    tela->GerencimentoEmbarcação(11);
    Avançar(3);
    // The pointer serves both checks below, since choosing another part repaints the same
    // renderer.
    auto* portas = Cópia()->PortaSist->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(portas->materials[0]->name, "Vidro 3");
    tela->CustomizarTemas(1);
    Avançar(3);
    EXPECT_EQ(portas->materials[1]->name, "Cor 3");
}

TEST_F(CustomizaçãoDeTeste, PortaDeVidroAlemDaListaDeVidrosFicaSemMaterial) {
    Abrir();
    tela->GerencimentoEmbarcação(11);
    Avançar(10);  // position 11 of 21 colours; the glass list has 6
    auto* portas = Cópia()->PortaSist->getComponent<engine::MeshRenderer>();
    // Index 10 lies past the glass list's last index, 5, so the slot is left without a material
    // instead of being read out of range. The description still follows the colour list.
    EXPECT_EQ(portas->materials[0], nullptr);
    EXPECT_EQ(Dado(10), "Cor: Cor 10\nModificando a parte Nº 0 da porta.");
}

TEST_F(CustomizaçãoDeTeste, VidroZeroNaParteZeroGuardaSemVidro) {
    std::vector<int> cores(23, 0);
    // Entry 13 is the glass of part 0. The stored 3 opens the category at position 4, because
    // positions count from 1, and three steps back reach position 1, which stores 0.
    cores[13] = 3;
    Abrir(Sistema::VetorIntParaString(cores));
    EXPECT_TRUE(barco->Vidro->enabled());
    tela->GerencimentoEmbarcação(3);
    EXPECT_EQ(tela->PosiçãoIndex, 4);
    for (int i = 0; i < 3; ++i) tela->Anterior();
    ComprarConfirmando();
    EXPECT_EQ(CoresGuardadas()[13], 0);
    // A stored 0 in this entry means a hull without glass, so the renderer is switched off,
    // although browsing shows glass on the copy even at such a value.
    EXPECT_FALSE(barco->Vidro->enabled());
}

TEST_F(CustomizaçãoDeTeste, LetreiroCustaPeloNomeAtual) {
    Abrir();
    // The lettering costs 5 coins per character, so 11 characters make R$ 55. Setting the field
    // alone stores nothing; SalvarEmbarcaçãoNome does, and it also refreshes the price while the
    // category is open.
    tela->Nome->setText("Boto Tucuxi");  // 11 characters
    tela->SalvarEmbarcaçãoNome();
    tela->GerencimentoEmbarcação(6);
    EXPECT_EQ(Dado(8), "R$ 55");
    tela->Nome->setText("Iaçá Açaí 1");  // accented letters count once each
    tela->SalvarEmbarcaçãoNome();
    EXPECT_EQ(Dado(8), "R$ 55");
    // In UTF-8 this name takes 11 bytes because of the "ã". Counting bytes would give R$ 55, so R$
    // 50 shows both that characters are counted and that the price was refreshed.
    tela->Nome->setText("Iara Mãe10");  // 10 characters
    tela->SalvarEmbarcaçãoNome();
    EXPECT_EQ(Dado(8), "R$ 50");
    sistema->Moedas = 50;
    tela->Próximo();
    ComprarConfirmando();
    EXPECT_EQ(sistema->Moedas, 0);
}

}  // namespace
