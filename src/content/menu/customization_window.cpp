/*
 * Builds the management screen of a vessel and connects its controls to one Customização behaviour
 * on the window. Data goes both ways: clicks and edits call methods of that behaviour, while the
 * builders store in it the labels, slider, name field and part buttons it works with. The
 * behaviour must therefore exist before the three panel builders run. A small separate behaviour
 * reads the current category and part each frame and recolours the buttons to match, so the
 * highlight needs no call from the click handlers.
 */
#include "content/menu/customization_window.h"

#include <functional>
#include <string>

#include "content/menu/menu_ui.h"
#include "menu/customizacao.h"
#include "menu/interface.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"

using engine::Color;
using engine::HAlign;
using engine::SceneObject;
using engine::Vec2;
using namespace menu_ui;

namespace {

/// Lights up the button of the category on show and the caption of the selected part; both
/// change from code too (opening the screen picks the hull paint), so they follow the fields.
class DestaqueCategoria : public engine::BehaviourOf<DestaqueCategoria> {
public:
    engine::Ref<Customização> tela;                      ///< the screen whose category is shown
    std::vector<engine::Ref<engine::Button>> botões;     ///< category buttons
    std::vector<int> códigos;                            ///< category code of each button, 1..11

    void update() override {
        if (!tela) return;
        // The two lists are parallel, and the loop stops at the shorter one, so an unequal pair
        // cannot be read out of bounds.
        for (std::size_t i = 0; i < botões.size() && i < códigos.size(); ++i)
            if (botões[i]) botões[i]->color = códigos[i] == tela->Gerenciamento ? kBotaoForte : kBotao;
        for (std::size_t i = 0; i < tela->Botões.size(); ++i) {
            engine::Image* parte = tela->Botões[i].get();
            // The caption is found by position, as the first child of the part button. Adding
            // another child before it in BarraPartes would break the highlight; a button with no
            // child or no label there is skipped.
            engine::SceneObject* o = parte ? parte->object().child(0) : nullptr;
            if (auto* rótulo = o ? o->getComponent<engine::Label>() : nullptr) {
                // ParteBarco counts from 0, like the list of buttons, although the captions start
                // at "Cor 1". A value outside the list simply leaves every caption plain.
                const bool escolhida = static_cast<int>(i) == tela->ParteBarco;
                rótulo->color = escolhida ? kDestaque : kTexto;
                rótulo->bold = escolhida;
            }
        }
    }
};

// The handler keeps its own copy of `f`, so a temporary lambda may be passed in; the capture
// outlives this call.
void AoClicar(engine::Button* b, Customização* c, std::function<void(Customização&)> f) {
    b->onClick.add<Customização>(c, [f](Customização& cz) { f(cz); });
}

/// A caption on the left and a value on the right; returns the value label.
engine::Label* Linha(engine::World& w, SceneObject* pai, const std::string& nome, const std::string& legenda, float y) {
    TextoEm(w, pai, "Rotulo " + nome, legenda, {0, 0}, {20, y}, {150, 26}, 15, kTextoFraco, HAlign::Left, {0, 0});
    auto* valor = TextoEm(w, pai, nome, "", {1, 0}, {-20, y}, {210, 26}, 16, kTexto, HAlign::Right, {1, 0});
    // The value stays on one line and shrinks from 16 down to 11 points when it is too long for
    // its 210 units.
    valor->wrap = false;
    valor->bestFit = true;
    valor->bestFitMinSize = 11;
    valor->bestFitMaxSize = 16;
    return valor;
}

/// Left column: the eleven categories, grouped by what they change, and the way back.
void ColunaCategorias(engine::World& w, SceneObject* janela, Customização* cz, Interface* tema) {
    SceneObject* col = Painel(w, janela, "Categorias", {0, 0}, {16, 8}, {210, 640}, {0, 0});
    FaixaTema(w, col, 40, tema);
    TextoEm(w, col, "Titulo", "Gerenciar", {0.5f, 0}, {0, 20}, {190, 36}, 19, kDestaque, HAlign::Center)->bold = true;
    struct Categoria {
        int código;
        const char* nome;
        const char* legenda;
    };
    // The array order is the order on screen; the code is what Customização receives. The two are
    // unrelated, so rows can be moved freely but a code must stay with its caption.
    const Categoria categorias[] = {
        {2, "CatCasco", "Pintura do casco"}, {3, "CatVidros", "Vidros"},       {11, "CatPortas", "Portas"},
        {6, "CatLetreiro", "Letreiro"},      {8, "CatDefensas", "Defensas"},   {1, "CatAcomodacoes", "Acomodações"},
        {9, "CatForro", "Forro"},            {10, "CatLuzes", "Luzes internas"}, {7, "CatAcessorios", "Acessórios"},
        {4, "CatMotor", "Motor"},            {5, "CatRedutor", "Redutor"},
    };
    auto* destaque = col->addComponent<DestaqueCategoria>();
    destaque->tela = cz;
    // With a step of 45 and the extra gap of 6, the eleventh button starts at 52 + 450 + 6 = 508
    // and ends at 548. The back button starts at 640 - 12 - 46 = 582, so there is no room for a
    // twelfth row.
    float y = 52;
    for (const Categoria& k : categorias) {
        auto* b = Botao(w, col, k.nome, k.legenda, {0.5f, 0}, {0, y}, {186, 40}, kBotao, 16, {0.5f, 0});
        // Captured by value because the local array is gone by the time a click arrives.
        const int código = k.código;
        AoClicar(b, cz, [código](Customização& c) { c.GerencimentoEmbarcação(código); });
        // Button and code are appended together, which keeps the two lists of the highlight
        // aligned.
        destaque->botões.emplace_back(b);
        destaque->códigos.push_back(código);
        y += 45;
        if (k.código == 10) y += 6;  // a gap before the equipment
    }
    auto* voltar = Botao(w, col, "VoltarLoja", "Voltar à loja", {0.5f, 1}, {0, -12}, {186, 46},
                         Color(0.42f, 0.2f, 0.16f, 1), 17, {0.5f, 1});
    voltar->onClick.add(cz, &Customização::VoltarParaLoja);
}

/// Right panel: name, the vessel's lines, the category's heading, description, price and action.
void PainelInformações(engine::World& w, SceneObject* janela, Customização* cz, Interface* tema) {
    SceneObject* p = Painel(w, janela, "Informacoes", {1, 0}, {-16, 8}, {380, 640}, {1, 0});
    FaixaTema(w, p, 40, tema);
    TextoEm(w, p, "RotuloNome", "Nome da embarcação", {0, 0}, {20, 8}, {300, 26}, 15, kTextoFraco, HAlign::Left, {0, 0});
    auto* nome = Entrada(w, p, "CustNome", "Nome da embarcação", {0, 0}, {20, 60}, {340, 38});
    // The text passed by the event is ignored: the save method takes no argument, and the field
    // itself is stored in `Nome` just below.
    nome->onEndEdit.add<Customização>(cz, [](Customização& c, std::string) { c.SalvarEmbarcaçãoNome(); });
    cz->Nome = nome;

    // Eleven slots, all null at first. The rows below fill 0 to 3 and 5 to 7, the price takes 8,
    // the heading 9 and the description 10. Slot 4 gets no label here, so code that walks the list
    // must allow for null.
    cz->Dados.assign(11, nullptr);
    struct LinhaInfo {
        std::size_t índice;
        const char* nome;
        const char* legenda;
    };
    // The index is the slot in `Dados`, not the row: the speed in slot 6 is shown above the lights
    // in slot 5.
    const LinhaInfo linhas[] = {
        {0, "CustRegistro", "Registro"},        {1, "CustCombustivel", "Combustível"}, {2, "CustMotor", "Motor"},
        {3, "CustRedutor", "Redutor"},          {6, "CustVelocidade", "Velocidade est."}, {5, "CustLuz", "Luzes internas"},
        {7, "CustDefensas", "Defensas"},
    };
    // Seven rows, 29 apart, put the last at 92 + 6 * 29 = 266. It ends at 292, 10 above the
    // section that starts at 302.
    float y = 92;
    for (const LinhaInfo& l : linhas) {
        cz->Dados[l.índice] = Linha(w, p, l.nome, l.legenda, y);
        y += 29;
    }

    SceneObject* seção = Painel(w, p, "Escolha", {0.5f, 0}, {0, 302}, {352, 258}, {0.5f, 0}, kFundoClaro);
    auto* título = TextoEm(w, seção, "CustTitulo", "", {0.5f, 0}, {0, 8}, {328, 50}, 18, kDestaque, HAlign::Left, {0.5f, 0});
    título->bold = true;
    título->bestFit = true;
    título->bestFitMinSize = 12;
    título->bestFitMaxSize = 18;
    cz->Dados[9] = título;
    auto* descrição = TextoEm(w, seção, "CustDescricao", "", {0.5f, 0}, {0, 62}, {328, 92}, 15, kTexto, HAlign::Left, {0.5f, 0});
    descrição->vertical = engine::VAlign::Top;
    descrição->bestFit = true;
    descrição->bestFitMinSize = 11;
    descrição->bestFitMaxSize = 15;
    cz->Dados[10] = descrição;

    auto* pneus = Deslizador(w, seção, "CustPneus", {0, 0}, {24, 182}, {304, 22}, 0, 1, true);
    // The caption is a child of the slider, so it moves and hides with it. Its bottom edge lies 2
    // above the slider, which places it between the description, ending at 154, and the slider at
    // 182.
    TextoEm(w, &pneus->object(), "RotuloPneus", "Defensas ativas", {0, 0}, {0, -2}, {300, 20}, 13, kTextoFraco,
            HAlign::Left, {0, 1});
    // The new value is not passed on; the method has the slider itself through `Pneus`.
    pneus->onValueChanged.add<Customização>(cz, [](Customização& c, float) { c.DefensasEmbarcãções(); });
    cz->Pneus = pneus;

    auto* preço = TextoEm(w, seção, "CustPreco", "", {0.5f, 1}, {0, -10}, {328, 40}, 26, kDestaque, HAlign::Right, {0.5f, 1});
    preço->bold = true;
    cz->Dados[8] = preço;
    TextoEm(w, seção, "RotuloPreco", "Preço", {0, 1}, {12, -10}, {120, 40}, 15, kTextoFraco, HAlign::Left, {0, 1});

    auto* ação = Botao(w, p, "AcaoCustomizacao", "Pintar", {0.5f, 1}, {0, -14}, {352, 58}, kBotaoForte, 22, {0.5f, 1});
    ação->onClick.add(cz, &Customização::SolicitaçãodeGerencia);
    // The caption "Pintar" is only the starting text; keeping the label lets the behaviour change
    // it.
    cz->BotaoAcao = LegendaDe(ação);
}

/// Bottom strip under the vessel: stepping through the list around the part buttons.
void BarraPartes(engine::World& w, SceneObject* janela, Customização* cz) {
    // The left edge is 16 + 210 + 16 = 242, clear of the category column. The strip ends at 868,
    // 16 before the information panel on the 1280 reference width.
    SceneObject* barra = Painel(w, janela, "Partes", {0, 1}, {242, -14}, {626, 78}, {0, 1});
    auto* ant = Botao(w, barra, "CustAnterior", "◀", {0, 0.5f}, {10, 0}, {60, 58}, kBotao, 26, {0, 0.5f});
    ant->onClick.add(cz, &Customização::Anterior);
    auto* prox = Botao(w, barra, "CustProximo", "▶", {1, 0.5f}, {-10, 0}, {60, 58}, kBotao, 26, {1, 0.5f});
    prox->onClick.add(cz, &Customização::Próximo);

    // Each part button is a swatch of the part's colour with its caption under it.
    const float largura = 58, espaço = 6;
    // Centres the row: 7 * 58 + 6 * 6 = 442, and (626 - 442) / 2 = 92. The swatches end at 534,
    // between the step buttons, which end at 70 and start at 556.
    const float x0 = (626 - (7 * largura + 6 * espaço)) / 2;
    // A button's position in this list is its part number, so the list must start empty.
    cz->Botões.clear();
    for (int i = 0; i < 7; ++i) {
        SceneObject* o = Caixa(w, barra, "Parte " + std::to_string(i + 1), {0, 0}, {x0 + i * (largura + espaço), 9},
                               {largura, 34}, {0, 0});
        auto* b = o->addComponent<engine::Button>();
        b->pressedColor = Color(0.8f, 0.8f, 0.8f, 1);
        // This must stay the first child of the swatch, where DestaqueCategoria looks for it. Its
        // width of 64 equals the step between swatches, so neighbouring captions meet without
        // overlapping.
        auto* rótulo = TextoEm(w, o, "Legenda", "Cor " + std::to_string(i + 1), {0.5f, 1}, {0, 2}, {largura + 6, 24}, 13,
                               kTexto, HAlign::Center, {0.5f, 0});
        rótulo->wrap = false;
        rótulo->bestFit = true;
        rótulo->bestFitMinSize = 9;
        rótulo->bestFitMaxSize = 13;
        // A copy for the handler, since `i` changes with the loop.
        const int parte = i;
        AoClicar(b, cz, [parte](Customização& c) { c.CustomizarTemas(parte); });
        cz->Botões.emplace_back(b);
    }
}

}  // namespace

void buildCustomizationWindow(engine::World& world, SceneObject* janela0, MenuJogo* menu) {
    // Without the window nothing is built and no behaviour is added; the caller gets no sign of
    // it.
    if (!janela0) return;
    auto* cz = janela0->addComponent<Customização>();
    cz->Gerenciador = menu;
    // The theme lives on the scene's Interface object; the window's strips join its list.
    Interface* tema = nullptr;
    // If there are several Interface objects the last one found is used; if there is none, `tema`
    // stays null and is passed on as such.
    for (Interface* i : world.findComponents<Interface>(true)) tema = i;

    ColunaCategorias(world, janela0, cz, tema);
    PainelInformações(world, janela0, cz, tema);
    BarraPartes(world, janela0, cz);

    // The information panel covers the 396 units nearest the right edge (16 + 380), so an offset
    // of 408 leaves a gap of 12 beside it.
    auto* câmera = Botao(world, janela0, "CameraCustomizacao", "Câmera", {1, 0}, {-408, 8}, {130, 44}, kBotao, 17, {1, 0});
    câmera->onClick.add(cz, &Customização::MudançaDeCamera);
}
