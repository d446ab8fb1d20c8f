// Window 4 of the main menu (adverts and the coin exchange), the advert panel, and the
// status line along the top of the screen.
#include "content/menu/menu_ui.h"
#include "content/menu/menu_windows.h"
#include "menu/comprar_moedas.h"
#include "menu/menu_jogo.h"
#include "menu/monetizacao.h"
#include "menu/painel_anuncio.h"
#include "platform/core/world.h"

using engine::HAlign;
using engine::SceneObject;
using namespace menu_ui;

namespace {

// One exchange offer. The rate rises with the size: 12000 / 5 is 2400 coins per gem, then 2500,
// 2600, and 140000 / 50 is 2800. Keep that order when changing a package.
struct Pacote {
    int gemas;   ///< gems asked
    int moedas;  ///< coins given
};
// Bigger packages give a little more per gem.
constexpr Pacote kPacotes[] = {{5, 12000}, {12, 30000}, {25, 65000}, {50, 140000}};

/// The advert itself: a tip of the game over everything, with its countdown and a close button.
void PainelDoAnuncio(CenaMenu& c) {
    // The root is created without a parent and carries its own canvas, so the advert does not
    // depend on which menu window is open. The sort order of 50 is what places it above the rest.
    SceneObject* raiz = c.w.createObject("Anuncio");
    raiz->addComponent<engine::Canvas>()->sortOrder = 50;
    // The behaviour sits on the root and not on the background it shows and hides, so it stays on
    // an active object while the panel is hidden.
    auto* painel = raiz->addComponent<PainelAnuncio>();
    SceneObject* fundo = c.w.createObject("PainelAnuncio", raiz);
    fundo->addComponent<engine::RectLayout>()->setStretch();
    fundo->addComponent<engine::Image>()->color = engine::Color(0.0f, 0.02f, 0.04f, 0.8f);
    SceneObject* card = Painel(c.w, fundo, "CartaoAnuncio", {0.5f, 0.5f}, {0, 0}, {820, 420}, {0.5f, 0.5f},
                               engine::Color(0.06f, 0.2f, 0.22f, 0.97f));
    TextoEm(c.w, card, "Patrocinio", "Tucunavi apresenta", {0.5f, 0}, {0, 40}, {760, 40}, 26, kDestaque, HAlign::Center)
        ->bold = true;
    SceneObject* area = Caixa(c.w, card, "AreaDica", {0.5f, 0}, {0, 84}, {740, 200}, {0.5f, 0});
    // Tip and countdown start empty; the behaviour receives both labels and fills them.
    painel->Dica = Texto(c.w, area, "Dica", "", 23, kTexto, HAlign::Center);
    painel->Contagem = TextoEm(c.w, card, "Contagem", "", {0, 1}, {36, -44}, {460, 32}, 18, kTextoFraco, HAlign::Left,
                               {0, 0.5f});
    auto* fechar = Botao(c.w, card, "FecharAnuncio", "Fechar anúncio", {1, 1}, {-30, -18}, {220, 52}, kBotao, 18, {1, 1});
    fechar->onClick.add(painel, &PainelAnuncio::Fechar);
    painel->Painel = fundo;
    // Hiding the background hides the card and everything on it, since they are its descendants.
    // This comes last, after the behaviour has been given its references.
    fundo->setActive(false);
}

}  // namespace

void ConstruirJanelaMoedas(CenaMenu& c) {
    MenuJogo* m = c.menu;
    // The index is the window's number in the menu, the same 4 that the status line's button
    // passes to AbrirJanelaJogo. The window object must already exist in the list.
    SceneObject* janela = c.janelas[4];
    SceneObject* veu = c.w.createObject("Veu", janela);
    veu->addComponent<engine::RectLayout>()->setStretch();
    veu->addComponent<engine::Image>()->color = engine::Color(0.0f, 0.03f, 0.05f, 0.45f);
    // Both behaviours live on the window object itself and are given the menu before any button is
    // wired to them.
    auto* anuncios = janela->addComponent<Monetização>();
    anuncios->Gerenciador = m;
    auto* loja = janela->addComponent<ComprarMoedas>();
    loja->Gerenciador = m;

    SceneObject* card = Painel(c.w, janela, "Cartao", {0.5f, 0.5f}, {0, 0}, {1060, 540});
    FaixaTema(c.w, card, 54, c.tema);
    TextoEm(c.w, card, "Titulo", "Moedas e gemas", {0.5f, 0}, {0, 27}, {600, 40}, 24, kDestaque, HAlign::Center)->bold =
        true;

    // The advert offer.
    SceneObject* oferta = Painel(c.w, card, "Oferta", {0, 0}, {30, 80}, {330, 370}, {0, 0}, kFundoClaro);
    TextoEm(c.w, oferta, "TituloOferta", "Anúncio premiado", {0.5f, 0}, {0, 34}, {300, 36}, 21, kDestaque, HAlign::Center)
        ->bold = true;
    SceneObject* textoOferta = Caixa(c.w, oferta, "TextoOferta", {0.5f, 0}, {0, 70}, {290, 190}, {0.5f, 0});
    // The experience and prize figures here are plain text, not read from the code that pays them,
    // so a change to the prize needs a change to this sentence.
    Texto(c.w, textoOferta, "DescricaoOferta",
          "Assista a um anúncio curto com dicas do rio e ganhe moedas e 10 pontos de experiência. A cada anúncio "
          "assistido até o fim, o prêmio cresce R$ 50.",
          17, kTexto, HAlign::Center, engine::VAlign::Top);
    auto* ver = Botao(c.w, oferta, "VerAnuncio", "Assistir anúncio", {0.5f, 1}, {0, -24}, {270, 56}, kBotaoForte, 20,
                      {0.5f, 1});
    ver->onClick.add(anuncios, &Monetização::VerAnuncio);

    // The gem packages.
    TextoEm(c.w, card, "TituloPacotes", "Trocar gemas por moedas", {0, 0}, {392, 96}, {600, 30}, 20, kDestaque,
            HAlign::Left, {0, 0.5f})
        ->bold = true;
    int i = 0;
    for (const Pacote& p : kPacotes) {
        // Two columns and rows of two: i = 3 gives x = 392 + 318 = 710 and y = 122 + 166 = 288.
        // Cards of 300 by 150 leave gaps of 18 and 16, and the last one ends at 1010 by 438,
        // inside the 1060 by 540 card.
        const float x = 392 + static_cast<float>(i % 2) * 318, y = 122 + static_cast<float>(i / 2) * 166;
        SceneObject* cartao = Painel(c.w, card, "Pacote " + std::to_string(i + 1), {0, 0}, {x, y}, {300, 150}, {0, 0},
                                     kFundoClaro);
        TextoEm(c.w, cartao, "Moedas", "R$ " + std::to_string(p.moedas), {0.5f, 0}, {0, 30}, {280, 36}, 24, kDestaque,
                HAlign::Center)
            ->bold = true;
        // The caption also forms the button's object name, for example "Trocar 5 gemas", so
        // changing a package's gems renames the control that a script would click.
        const std::string legenda = std::to_string(p.gemas) + " gemas";
        auto* b = Botao(c.w, cartao, "Trocar " + legenda, "Trocar " + legenda, {0.5f, 1}, {0, -18}, {240, 50}, kBotao, 18,
                        {0.5f, 1});
        // The handler captures this copy by value, so each button keeps its own price and prize
        // after the loop has moved on.
        const Pacote pacote = p;
        b->onClick.add<ComprarMoedas>(loja, [pacote](ComprarMoedas& l) {
            // SolicitarCompras takes no arguments, so the price and the coins must be set on the
            // shop before it is called. The four buttons share one ComprarMoedas, and each click
            // overwrites the values of the previous one.
            l.DefinirPreços(pacote.gemas);
            l.DefinirMoedas(pacote.moedas);
            l.SolicitarCompras();
        });
        ++i;
    }
    auto* voltar = Botao(c.w, card, "VoltarMoedas", "Voltar", {1, 1}, {-30, -20}, {200, 52}, kBotao, 19, {1, 1});
    // Back goes to window 1 explicitly, whichever window was open before this one.
    voltar->onClick.add<MenuJogo>(m, [](MenuJogo& mm) { mm.AbrirJanelaJogo(1); });

    PainelDoAnuncio(c);
}

// Builds the status line on the menu canvas and not in a window, then hands its five value labels
// to MenuJogo. They start empty, and nothing here fills them.
void ConstruirBarraStatus(CenaMenu& c) {
    MenuJogo* m = c.menu;
    SceneObject* barra = c.w.createObject("BarraStatus", c.tela);
    auto* r = barra->addComponent<engine::RectLayout>();
    // The anchors span the full width at the top edge, so a width delta of 0 means as wide as the
    // parent, while 60 is the height itself.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0};
    r->pivot = {0.5f, 0};
    r->sizeDelta = {0, 60};
    barra->addComponent<engine::Panel>()->color = engine::Color(0.03f, 0.06f, 0.08f, 0.92f);
    FaixaTema(c.w, barra, 60, c.tema);

    TextoEm(c.w, barra, "Marca", "TUCUNAVI", {0, 0.5f}, {20, 0}, {180, 40}, 26, kDestaque, HAlign::Left, {0, 0.5f})->bold =
        true;
    // Builds a small caption at y 4 with its value at y 22 and returns the value label. The value
    // takes the bare name and the caption gets the prefix "Rotulo ", so a lookup by name finds the
    // value.
    auto bloco = [&](const std::string& nome, const std::string& legenda, float x, float largura,
                     engine::Color cor) -> engine::Label* {
        TextoEm(c.w, barra, "Rotulo " + nome, legenda, {0, 0}, {x, 4}, {largura, 20}, 13, kTextoFraco, HAlign::Left,
                {0, 0});
        auto* l = TextoEm(c.w, barra, nome, "", {0, 0}, {x, 22}, {largura, 34}, 20, cor, HAlign::Left, {0, 0});
        l->bold = true;
        // A long number stays on one line instead of wrapping out of the 60-unit bar.
        l->wrap = false;
        return l;
    };
    // The blocks end before the two buttons on the right (from x 950 of the 1280 reference).
    m->MoedStatus = bloco("MoedStatus", "Moedas", 210, 160, kDestaque);
    m->GemaStatus = bloco("GemaStatus", "Gemas", 380, 70, engine::Color(0.55f, 0.9f, 1.0f, 1));
    m->NiveStatus = bloco("NiveStatus", "Nível", 460, 60, kTexto);
    m->ExpeStatus = bloco("ExpeStatus", "Experiência", 530, 120, kTexto);
    // The widest block ends at 660 + 280 = 940, just short of the buttons. Its smaller font and
    // restored wrapping override what the helper set.
    m->ConqStatus = bloco("ConqStatus", "Progresso", 660, 280, kTextoFraco);
    m->ConqStatus->fontSize = 13;
    m->ConqStatus->wrap = true;  // "Próximo nível: … Xps necessários" takes two lines when it must

    // Offsets count from the right edge: 1280 - 160 - 170 = 950 is the left side of this button,
    // and it ends at 1120. The options button then runs from 1130 to 1266. Widening either one
    // means moving the blocks on the left.
    auto* moedas = Botao(c.w, barra, "AbrirMoedas", "Moedas e gemas", {1, 0.5f}, {-160, 0}, {170, 42}, kBotao, 16,
                         {1, 0.5f});
    moedas->onClick.add<MenuJogo>(m, [](MenuJogo& mm) { mm.AbrirJanelaJogo(4); });
    auto* opcoes = Botao(c.w, barra, "AbrirOpcoes", "Opções", {1, 0.5f}, {-14, 0}, {136, 42}, kBotao, 16, {1, 0.5f});
    opcoes->onClick.add<MenuJogo>(m, [](MenuJogo& mm) { mm.AbrirJanelaJogo(2); });
}
