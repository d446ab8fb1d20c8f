// Window 1 (the shop) and window 7 (the buy window) of the main menu.
#include "catalog/biblioteca.h"
#include "catalog/classe_barco.h"
#include "catalog/embarcaveis.h"
#include "content/menu/menu_ui.h"
#include "content/menu/menu_windows.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"

#include "menu/customizacao.h"

using engine::HAlign;
using engine::SceneObject;
using engine::Vec2;
using namespace menu_ui;

namespace {

/// The list on show and the place in it, over the showcase ("Lanchas · 2 de 3").
class IndicadorLista : public engine::BehaviourOf<IndicadorLista> {
public:
    engine::Ref<MenuJogo> Menu;
    engine::Ref<engine::Label> Texto;
    // Rebuilds the text from the menu's current state on every update, so the code that changes
    // class or position need not notify this label. Nothing happens until both references are set.
    void update() override {
        if (!Menu || !Texto) return;
        const MenuJogo& m = *Menu;
        std::string nome = m.ClasseRef;
        // The fleet code is tested before the class lookup. A code with no class entry, or whose
        // entry has an empty name, is shown as it stands.
        if (nome == CodigoFrota)
            nome = "Minha Frota";
        else if (const ConstantesClasse* k = ConstantesDe(nome); k && k->Nome[0])
            nome = k->Nome;
        // Posição is printed without adding 1, so position 2 in a list of three reads "2 de 3". An
        // empty list clears the text instead of showing a count of zero.
        Texto->text = m.Barcos.empty() ? std::string()
                                       : nome + "  ·  " + std::to_string(m.Posição) + " de " +
                                             std::to_string(m.Barcos.size());
    }
};

// The function is captured by value because the listener outlives the builder that registers it.
// This helper serves actions that need a captured argument or extra checks; plain member functions
// are bound directly elsewhere.
void AoClicar(engine::Button* b, MenuJogo* m, std::function<void(MenuJogo&)> f) { b->onClick.add<MenuJogo>(m, [f](MenuJogo& mm) { f(mm); }); }

/// Left column: one button per vessel class, and the player's fleet.
void ColunaClasses(CenaMenu& c, SceneObject* janela) {
    SceneObject* col = Painel(c.w, janela, "Classes", {0, 0}, {16, 8}, {196, 600}, {0, 0});
    FaixaTema(c.w, col, 40, c.tema);
    TextoEm(c.w, col, "Titulo", "Embarcações", {0.5f, 0}, {0, 20}, {180, 36}, 19, kDestaque, HAlign::Center)->bold = true;
    // Buttons are 38 high and step by 41.5, leaving a gap of 3.5. The fleet button needs 44 below
    // the final y, so the 600-high column holds up to eleven classes: 66 + 11 × 41.5 + 44 = 566.5,
    // while twelve would reach 608.
    float y = 66;
    for (const ConstantesClasse& k : ClassesBarco) {
        // The code is both the button's object name and, copied into the listener, the class that
        // the press opens. Capturing by value gives each button its own code.
        const std::string codigo = k.Codigo;
        const std::string legenda = k.Nome[0] ? std::string(k.Nome) : codigo;
        auto* b = Botao(c.w, col, codigo, legenda, {0.5f, 0}, {0, y}, {172, 38}, kBotao, 16, {0.5f, 0});
        AoClicar(b, c.menu, [codigo](MenuJogo& m) { m.DefinirNovaLoja(codigo); });
        y += 41.5f;
    }
    // Uses the same code that IndicadorLista recognises as the fleet, in place of a class code.
    auto* frota = Botao(c.w, col, CodigoFrota, "Minha Frota", {0.5f, 0}, {0, y + 4}, {172, 40}, kBotaoForte, 17,
                        {0.5f, 0});
    AoClicar(frota, c.menu, [](MenuJogo& m) { m.DefinirNovaLoja(CodigoFrota); });
}

/// A caption on the left and a value on the right; returns the value label.
engine::Label* Linha(CenaMenu& c, SceneObject* pai, const std::string& nome, const std::string& legenda, float y) {
    // The caption hangs from the panel's left edge and the value from its right edge, each 20
    // inside. The value starts empty and is filled through the returned label.
    TextoEm(c.w, pai, "Rotulo " + nome, legenda, {0, 0}, {20, y}, {150, 28}, 16, kTextoFraco, HAlign::Left, {0, 0});
    return TextoEm(c.w, pai, nome, "", {1, 0}, {-20, y}, {200, 28}, 17, kTexto, HAlign::Right, {1, 0});
}

/// Right panel PnDetal: name, flag, identification, weights, status and capacities.
void PainelDetalhes(CenaMenu& c, SceneObject* janela) {
    MenuJogo* m = c.menu;
    SceneObject* p = Painel(c.w, janela, "Detalhes", {1, 0}, {-16, 8}, {350, 486}, {1, 0});
    m->PnDetal = p;
    FaixaTema(c.w, p, 58, c.tema);
    auto* nome = TextoEm(c.w, p, "NomeBarco", "", {0, 0}, {18, 8}, {262, 42}, 21, kTexto, HAlign::Left, {0, 0});
    nome->bold = true;
    // Long names shrink from 21 down to 15 on a single line instead of wrapping. The label ends at
    // 18 + 262 = 280, exactly where the flag begins (350 - 16 - 54), so there is no room to widen
    // it.
    nome->bestFit = true;
    nome->bestFitMinSize = 15;
    nome->bestFitMaxSize = 21;
    nome->wrap = false;
    SceneObject* bandeira = Caixa(c.w, p, "Bandeira", {1, 0}, {-16, 11}, {54, 36}, {1, 0});
    auto* img = bandeira->addComponent<engine::Image>();
    img->raycastTarget = false;
    m->Bandeira = img;

    // Positions in Dados carry meaning: 0 is the vessel's name and 1 to 5 follow the order of
    // legendas. Clearing first keeps those indexes right whatever the list held before.
    m->Dados.clear();
    m->Dados.emplace_back(nome);
    const char* legendas[] = {"Identificação", "Dimensões", "Peso bruto", "Suporte livre", "Situação"};
    float y = 70;
    // The count must match the number of captions in legendas. Rows start at 70 and step by 30, so
    // y ends at 220, where the capacity section takes over.
    for (int i = 0; i < 5; ++i, y += 30) m->Dados.emplace_back(Linha(c, p, "Dado " + std::to_string(i + 1), legendas[i], y));
    // Index 5 is the "Situação" row, the last one added.
    if (m->Dados[5]) m->Dados[5]->bold = true;

    TextoEm(c.w, p, "Capacidade", "Capacidade de carga", {0, 0}, {20, y + 8}, {300, 28}, 17, kDestaque, HAlign::Left,
            {0, 0})
        ->bold = true;
    y += 40;
    m->Embarc.clear();
    // Entry i of Embarc stands for cargo type 11 + i, so index 3 is type 14 and the seven rows
    // cover types 11 to 17. Inserting a row would shift that mapping.
    for (int i = 0; i < 7; ++i, y += 25) {
        std::string tipo = Embarcaveis::NomeEmbarcavel(11 + i);
        TextoEm(c.w, p, "Tipo " + tipo, tipo, {0, 0}, {20, y}, {180, 24}, 15, kTextoFraco, HAlign::Left, {0, 0});
        m->Embarc.emplace_back(TextoEm(c.w, p, "Carga " + tipo, " 0", {1, 0}, {-20, y}, {120, 24}, 16, kTexto,
                                       HAlign::Right, {1, 0}));
    }
}

/// Bottom bar: stepping, the action button and the ways on (manage, details, play).
void BarraAcoes(CenaMenu& c, SceneObject* janela) {
    MenuJogo* m = c.menu;
    // The bar hangs from the window's bottom edge. Its left offset of 224 is the class column's
    // right edge, 16 + 196, plus a gap of 12, so resizing the column means moving the bar.
    SceneObject* barra = Painel(c.w, janela, "Acoes", {0, 1}, {224, -14}, {1040, 82}, {0, 1});
    auto* ant = Botao(c.w, barra, "Anterior", "◀", {0, 0.5f}, {14, 0}, {64, 58}, kBotao, 26, {0, 0.5f});
    ant->onClick.add(m, &MenuJogo::Anterior);
    auto* acao = Botao(c.w, barra, "Negociar", "Comprar", {0, 0.5f}, {88, 0}, {210, 58}, kBotaoForte, 22, {0, 0.5f});
    acao->onClick.add(m, &MenuJogo::NegociarEmbarcação);
    auto* prox = Botao(c.w, barra, "Próximo", "▶", {0, 0.5f}, {308, 0}, {64, 58}, kBotao, 26, {0, 0.5f});
    prox->onClick.add(m, &MenuJogo::Próximo);
    // Textos must have its slots before slot 3 is assigned. That slot holds the action button's
    // caption label, which gives the menu a way to change the wording from the initial "Comprar".
    m->Textos.resize(7);
    m->Textos[3] = LegendaDe(acao);

    auto* det = Botao(c.w, barra, "BotaoDetalhes", "Detalhes", {0, 0.5f}, {404, 0}, {150, 58}, kBotao, 19, {0, 0.5f});
    det->onClick.add(m, &MenuJogo::AbrirFecharDetalhes);
    auto* ger = Botao(c.w, barra, "Gerenciar", "Gerenciar", {0, 0.5f}, {564, 0}, {170, 58}, kBotao, 19, {0, 0.5f});
    // Window 0's behaviour is added after the shop is built: looked up when pressed.
    AoClicar(ger, m, [](MenuJogo& mm) {
        // If window 0 is absent or has no Customização component, the press does nothing.
        if (!mm.Janelas.empty() && mm.Janelas[0])
            if (auto* cz = mm.Janelas[0]->getComponent<Customização>()) cz->IniciarCustomização();
    });
    // Anchored to the bar's top with its pivot at the bottom, this panel floats 12 above the bar.
    // Its width of 372 matches the right edge of the "Próximo" button, 308 + 64.
    auto* lista = Painel(c.w, barra, "Lista", {0, 0}, {0, -12}, {372, 36}, {0, 1}, kFundo);
    auto* indicador = lista->addComponent<IndicadorLista>();
    indicador->Menu = m;
    indicador->Texto = Texto(c.w, lista, "PosicaoLista", "", 16, kTexto, HAlign::Center);
    auto* jogar = Botao(c.w, barra, "Jogar", "Jogar", {1, 0.5f}, {-14, 0}, {200, 58}, engine::Color(0.85f, 0.45f, 0.1f, 1),
                        24, {1, 0.5f});
    jogar->onClick.add(m, &MenuJogo::IniciarUmaPartida);
}

}  // namespace

// Expects window 1 to exist and c.menu to be set, because the parts store their labels and panels
// directly in the menu.
void ConstruirJanelaLoja(CenaMenu& c) {
    SceneObject* janela = c.janelas[1];
    ColunaClasses(c, janela);
    PainelDetalhes(c, janela);
    BarraAcoes(c, janela);
}

void ConstruirJanelaCompra(CenaMenu& c) {
    MenuJogo* m = c.menu;
    SceneObject* janela = c.janelas[7];
    // The window itself is the card, so the flag preview can be its first child and still
    // be drawn over the card's background.
    // On the right, where the details panel was: the vessel being bought stays in view.
    janela->getComponent<engine::RectLayout>()->setFixed({1, 0.5f}, {-16, -20}, {500, 340}, {1, 0.5f});
    janela->addComponent<engine::Panel>()->color = kFundo;
    // Must remain the first object created under this window, ahead of the strip and the texts;
    // anything created earlier would take the first-child place.
    SceneObject* bandeira = Caixa(c.w, janela, "BandeiraCompra", {1, 0}, {-24, 104}, {128, 86}, {1, 0});
    bandeira->addComponent<engine::Image>()->raycastTarget = false;
    FaixaTema(c.w, janela, 54, c.tema);
    TextoEm(c.w, janela, "Titulo", "Registro da embarcação", {0.5f, 0}, {0, 27}, {560, 40}, 23, kDestaque,
            HAlign::Center)
        ->bold = true;

    TextoEm(c.w, janela, "RotuloNome", "Nome da embarcação", {0, 0}, {24, 78}, {300, 26}, 16, kTextoFraco, HAlign::Left,
            {0, 0});
    m->Nome = Entrada(c.w, janela, "NomeEmbarcacao", "Digite um nome", {0, 0}, {24, 124}, {300, 42});
    TextoEm(c.w, janela, "RotuloPorto", "Porto de registro", {0, 0}, {24, 160}, {300, 26}, 16, kTextoFraco,
            HAlign::Left, {0, 0});
    // The list is placed by its vertical centre: 206 with height 40 covers 186 to 226, starting
    // right where the caption above it ends (160 + 26).
    auto* porto = Lista(c.w, janela, "Porto", {0, 0}, {24, 206}, {300, 40},
                        {"Manaus", "Santarém", "Itacoatiara", "Belém", "Macapá", "Porto Velho"});
    m->Porto = porto;
    // The new index is ignored, as AtulizarBandeira takes no argument; the list itself is already
    // stored in m->Porto.
    porto->onValueChanged.add<MenuJogo>(m, [](MenuJogo& mm, int) { mm.AtulizarBandeira(); });
    TextoEm(c.w, janela, "RotuloBandeira", "Bandeira", {1, 0}, {-24, 196}, {128, 24}, 15, kTextoFraco, HAlign::Center,
            {1, 0});

    auto* ok = Botao(c.w, janela, "ConcluirCompra", "Concluir compra", {1, 1}, {-28, -22}, {230, 54}, kBotaoForte, 20,
                     {1, 1});
    ok->onClick.add(m, &MenuJogo::ComprarEmbarcação);
    auto* voltar = Botao(c.w, janela, "CancelarCompra", "Cancelar", {0, 1}, {28, -22}, {170, 54}, kBotao, 19, {0, 1});
    // Returns to the shop without calling ComprarEmbarcação. The typed name and chosen port are
    // not reset here.
    voltar->onClick.add<MenuJogo>(m, [](MenuJogo& mm) { mm.AbrirJanelaJogo(1); });
}
