/*
 * Holds the tutorial's page texts and moves a reader through them one step at a time, writing the
 * current page into a text element of the menu. Opening the tutorial copies the shared page table
 * into the object and shows index 0; the next and back steps then change the index and redraw.
 * Stepping past either end goes through one common exit, which switches the menu window and drops
 * the copy. ConfigurarPaginas has to run before the steps mean anything: with no pages loaded,
 * both of them go straight to the exit.
 */
#include "menu/tutorial.h"

#include "menu/menu_jogo.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls cost nothing.
const std::vector<std::string>& Tutorial::Paginas() {
    // A page's position here is its Estagio, so reordering entries reorders the tutorial. Each
    // page is one string, its title and body split by a newline, written as several adjacent
    // literals that the compiler joins. Only the comma ends a page: dropping one would merge two
    // pages into one and shorten the tutorial.
    static const std::vector<std::string> paginas = {
        "APRESENTAÇÃO INICIAL \n Olá, seja muito bem vindo ao jogo Tucunavi! Este é um jogo de simulação de "
        "embarcações da Amazônia, onde o jogador faz o transporte de cargas e passageiros em embarcações regionais. "
        "Tucunavi foi criado pela equipe Tucunavi, que lançou sua primeira versão estável em 2026.",
        "COMPRANDO UMA EMBARCAÇÃO \n Primeiramente o jogador precisará comprar uma embarcação. Por isso, deve escolher "
        "o tipo de embarcação: Lanchas, Ajatos, Barcos, Navios e Ferry Boats. Verifique as informações importantes: "
        "peso da embarcação e a capacidade total de cargas, passageiros e conjunto de acessórios de navegação. Depois "
        "basta clicar em 'comprar' para adiquir a posse da embarcação.",
        "AJUSTANDO O NOME E O PORTO \n Após solicitar a compra, abrirá uma tela para você definir duas outras "
        "informações preferenciais importantes, o nome da embarcação e o porto de registro. O nome da embarcação será "
        "exibido nnas laterais dianteiras de todas as embarcações e será um identifacador, já o porto de registro é um "
        "informação preferencial que define a bandeira do mastro da proa da embarcação. Ajuste essas informações e "
        "conclua a compra.",
        "ABRINDO A TELA DE GERENCIAMENTO \n Agora que você possui uma embarcação, você pode customizá-la e ajustar "
        "seus equipamentos, para isso clique em 'Gerenciar'. Uma nova tela se abrirá, onde você poderá fazer o ajustes "
        "de vidros na janela, cores da pintura das embarcações, aparencia das poltronase e configurar os equipamentos "
        "do motor e do reversor dentro da embarção.",
        "CUSTOMIZANDO CORES DA EMBARCAÇÃO \n Você poderá customizar as cores da pintura da embarcação, porém não será "
        "possivel mudar o designer. Cada embarcação possui até 4 cores diferentes, que o jogador poderá escolher ao "
        "seu gosto. Você também pode mudar a textura dos assentos e adicionar os vidros da janela e também mudar as "
        "cores desses vidros",
        "CUSTOMIZANDO EQUIPAMENTOS DA EMBARCAÇÃO \n Agora que sua embarcação ja está devidamente customizada, você "
        "pode adicionar o motor e o reversor para que você possa navegar. Na tela de gerenciamento, ao clicar em motor "
        "e reversor, você pode comprar o motor e reversor de diversas potencias e reduções. Logo após da compra, é "
        "possível equipar o equipamento na embarcação com a restrição do peso de ambos, sendo menor ou igual ao "
        "suporte da embarcação.",
        "PREPARANDO PARA INICIAR UMA PARTIDA \n Agora que você ajustou tudo, você pode inicar uma partida do jogo, "
        "considere os seguintes requisitos, que estarão tudo ok se você seguir todos os passos até aqui: ter uma "
        "embarcação comprada e devidamente equipada com motor e reversor, onde o suporte da embarcação deve ser maior "
        "ou igual ao peso do motor e reversor somados.",
        "CONFIGURANDO UMA PARTIDA \n Agora que esta tudo certo, clique em 'Jogar'. Então, abrirá a tela de "
        "configuração de partida, onde você escolhe a linha a qual sua embarcação deverá fazer e o horário dentro do "
        "jogo quando você iniciar. Atenção, o preço da passagem é pago por cada passageiro ou carga individualmente ao "
        "ser embarcado, porém é mostrado na tela de configuração de partida, o preço médio esperado.",
        "INICIANDO A PARTIDA \n Assim que ajustar as configurações iniciais da partida, basta clicar em 'Jogar'. Assim "
        "que você inicar a partida com a embarcação posicionada de acordo com a linha escolhida, você deve pegar o "
        "máximo de passageiros e mercadorias presentes nos portos ribeirinhos nas margens dos rios e nos portos dos "
        "municípios da região, levando eles até o destino escolhido.",
        "INTERFACE DE CONTROLE \n Você precisa conhecer a interface do jogo para controlar da sua embarcação, na parte "
        "suprior da tela temos o número de passageiros e cargas embarcados, velocímetro e relógio. Logo abaixo temos o "
        "botão da ativação e desativação da lanterna e da iluminação. Do outro lado temos os botões para pasuar e "
        "despausar, mudar a camera, mostrar o mapa do jogo e para tocar a buzina.",
        "EMBARQUE DE PASSAGEIROS E CARGAS \n Conforme você vai pegando os passageiros e cargas durante a partida, os "
        "mesmos pagaram a passagem proporcionalmente a distancia deles até o destino final. Ou seja, quanto mais longe "
        "do destino estiver o passageiro ou mercadoria que for embarcado, maior será o valor contabilizado da "
        "passagem. Da mesma forma, qaunto menor for a distancia, menor será o valor pago da passagem. Eles so serão "
        "embarcados se a velocidade for pequena.",
        "FINALIZANDO A PARTIDA \n Chegando no porto final e encostando, os passageiros e cargas são desembarcados e a "
        "tela final é mostrada. Na tela final é mostrada os ganhos finais de moedas, gemas e os pontos de experiencia. "
        "Para finalizar a partida, basta clicar bo botão de 'Concluir' para adicionar o ganho no seu progresso e "
        "retornar ao menu principal.",
        "ALGUE SUAS EMBARCAÇÕES \n Como jogador, você pode ter mais de uma embarcação. O jogo poderá fazer propostas "
        "para que sua embarcação possa ser alugada para uma linha especifica e com isso o jogo irá lhe pagar o valor "
        "combinado a cada partida que jogar. O valor somente será creditado na conta do jogador quando a partida for "
        "finalizada e as embarcações devem cumprir os requisitos necessários sendo o principal deles: ter um motor e "
        "reversor devidamente equipados.",
        "CONCLUSÃO \n Este foi um pequeno tutorial para os iniciantes do projeto. Caso você jogador necessite de "
        "alguma informação adicional, envie um email para o desenvolvedor que ele o responderá.",
    };
    // Callers that need to change or release the pages must work on a copy, as ConfigurarPaginas
    // does.
    return paginas;
}

// Can be called again after leaving: it refills the copy that Sair emptied and goes back to the
// first page.
void Tutorial::ConfigurarPaginas() {
    // Copied before the first page is shown, because AjustarEstagio checks the index against this
    // copy and would return without writing anything if it were still empty.
    Pagina = Paginas();
    // Sair leaves the index where it was, so without this reset a second visit would open on the
    // page where the first one ended.
    Estagio = 0;
    AjustarEstagio();
}

// Changes only the text on screen, never the index or the pages, so repeating the call is
// harmless.
void Tutorial::AjustarEstagio() {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // value. With 14 pages, 0 to 13 pass and 14 returns; with no pages even 0 returns.
    if (Estagio < 0 || static_cast<std::size_t>(Estagio) >= Pagina.size()) return;
    // The menu may be gone, have fewer than two texts or hold an empty slot at 1; in each case the
    // page is simply not drawn, while the index set by the caller stands.
    if (MenuJogo* m = Menu.get())
        if (m->Textos.size() > 1 && m->Textos[1]) m->Textos[1]->text = Pagina[static_cast<std::size_t>(Estagio)];
}

void Tutorial::ProximoEstagio() {
    // The size is cast to int before 1 is subtracted, so an empty list gives -1 and the exit is
    // taken, where unsigned arithmetic would wrap to a huge limit. With 14 pages the limit is 13:
    // from index 12 the reader moves to 13, and from 13 the tutorial closes.
    if (Estagio < static_cast<int>(Pagina.size()) - 1) {
        ++Estagio;
        AjustarEstagio();
    } else {
        Sair();
    }
}

// Mirrors ProximoEstagio at the other end: from index 1 it returns to 0, and from 0 it leaves.
void Tutorial::VoltarEstagio() {
    // The emptiness test matters after leaving, when the index may still be above 0 but no page
    // remains to go back to.
    if (Estagio > 0 && !Pagina.empty()) {
        --Estagio;
        AjustarEstagio();
    } else {
        Sair();
    }
}

// Shared exit of both steps. The pages are released even when the menu no longer exists; only the
// window change depends on it.
void Tutorial::Sair() {
    if (MenuJogo* m = Menu.get()) m->AbrirJanelaJogo(2);
    Pagina.clear();
    // clear() destroys the strings but keeps the vector's storage; this asks for that storage back
    // too. The static table in Paginas is untouched, so the tutorial can be filled again.
    Pagina.shrink_to_fit();
}
