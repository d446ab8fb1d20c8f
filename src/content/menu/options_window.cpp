// Window 2 of the main menu: the options.
#include "content/menu/menu_ui.h"
#include "content/menu/menu_windows.h"
#include "menu/menu_jogo.h"
#include "menu/opcoes.h"
#include "platform/core/world.h"

using engine::HAlign;
using engine::SceneObject;
using namespace menu_ui;

// Each control is created on the card and stored straight into a field of the Opções component,
// which sits on the window object itself. Window 2 must already be in c.janelas, and c.menu must
// be set.
void ConstruirJanelaOpcoes(CenaMenu& c) {
    MenuJogo* m = c.menu;
    SceneObject* janela = c.janelas[2];
    // The veil is created before the card so that it is drawn behind it, dimming the whole window.
    SceneObject* veu = c.w.createObject("Veu", janela);
    veu->addComponent<engine::RectLayout>()->setStretch();
    veu->addComponent<engine::Image>()->color = engine::Color(0.0f, 0.03f, 0.05f, 0.45f);

    SceneObject* card = Painel(c.w, janela, "Cartao", {0.5f, 0.5f}, {0, 0}, {1120, 600});
    FaixaTema(c.w, card, 54, c.tema);
    TextoEm(c.w, card, "Titulo", "Opções", {0.5f, 0}, {0, 27}, {600, 40}, 24, kDestaque, HAlign::Center)->bold = true;
    auto* opcoes = janela->addComponent<Opções>();
    opcoes->Gerenciador = m;

    // Left: the sliders, each under its value label.
    struct Faixa {
        const char* nome;
        float min, max;
        bool inteiros;
        // A pointer to member lets one loop fill a different Opções field for each row.
        engine::Ref<engine::Slider> Opções::*campo;
    };
    // The order of the rows sets both their place on the card and the order in which their labels
    // enter TextosMutaveis, so moving a row also moves its label's index.
    const Faixa faixas[] = {
        {"VolumeValor", 0, 1, false, &Opções::VolumeValor},
        {"IluminacaoJgd", 0, 10, true, &Opções::IluminacaoJgd},
        {"Renderização", 100, 1000, false, &Opções::Renderização},
        {"Sensibilidade", 1, 10, false, &Opções::Sensibilidade},
        {"IluminacaoCon", 0, 10, true, &Opções::IluminacaoCon},
        {"IluminacaoCas", 0, 10, true, &Opções::IluminacaoCas},
    };
    // Rows start at 80 and step by 63, so the six of them begin at 80, 143, 206, 269, 332 and 395,
    // and y leaves the loop at 458 for the spotlight row.
    float y = 80;
    for (const Faixa& f : faixas) {
        opcoes->TextosMutaveis.emplace_back(
            TextoEm(c.w, card, std::string("Valor ") + f.nome, "", {0, 0}, {40, y}, {480, 26}, 17, kTexto, HAlign::Left,
                    {0, 0}));
        // The slider is centred 42 below the row's start and is 22 high: it covers y + 31 to y +
        // 53, under the 26-high label and clear of the next row at y + 63.
        opcoes->*f.campo = Deslizador(c.w, card, f.nome, {0, 0}, {40, y + 42}, {480, 22}, f.min, f.max, f.inteiros);
        y += 63;
    }
    // This row stays outside the table because its caption is fixed: it adds no label to
    // TextosMutaveis.
    TextoEm(c.w, card, "Rotulo Holofote", "Intensidade do holofote", {0, 0}, {40, y}, {480, 26}, 17, kTexto,
            HAlign::Left, {0, 0});
    opcoes->Holofote = Deslizador(c.w, card, "Holofote", {0, 0}, {40, y + 42}, {480, 22}, 0, 8, false);

    // Right: the dropdowns with their captions.
    struct Escolha {
        const char* nome;
        const char* legenda;
        std::vector<std::string> opcoes;
        engine::Ref<engine::Dropdown> Opções::*campo;
    };
    const Escolha escolhas[] = {
        {"Bumbá", "Tema de cores", {"Garantido (vermelho)", "Caprichoso (azul)", "Noite (preto)"}, &Opções::Bumbá},
        {"Graficos", "Qualidade gráfica", {"", "", "", "", "", ""}, &Opções::Graficos},
        {"Sombras", "Sombras", {"", "", "", ""}, &Opções::Sombras},
        {"Controles", "Controles", {"", "", "", ""}, &Opções::Controles},
        {"Reflexo", "Reflexos na água", {"Desligado", "Ligado"}, &Opções::Reflexo},
        {"Concorr", "Concorrentes", {"Sem concorrentes", "Com concorrentes"}, &Opções::Concorr},
    };
    // The caption's top is at y + 6 with height 40 and the list is centred at y + 26, so both
    // share a centre line: 110 for the first row.
    y = 84;
    for (const Escolha& e : escolhas) {
        TextoEm(c.w, card, std::string("Rotulo ") + e.nome, e.legenda, {0, 0}, {590, y + 6}, {200, 40}, 17, kTextoFraco,
                HAlign::Left, {0, 0});
        opcoes->*e.campo = Lista(c.w, card, e.nome, {0, 0}, {790, y + 26}, {290, 40}, e.opcoes);
        y += 62;
    }

    // Footer with the player's name, and the actions.
    if (m->Textos.size() < 7) m->Textos.resize(7);
    // The check above only ever grows Textos, so entries stored earlier, such as the shop's action
    // caption in slot 3, are kept.
    m->Textos[0] = TextoEm(c.w, card, "Rodape", "", {0, 1}, {40, -44}, {420, 30}, 15, kTextoFraco, HAlign::Left, {0, 0.5f});
    auto* apagar = Botao(c.w, card, "ApagarDados", "Apagar dados", {1, 1}, {-520, -20}, {190, 52},
                         engine::Color(0.6f, 0.18f, 0.16f, 1), 18, {1, 1});
    apagar->onClick.add(opcoes, &Opções::SolicitarResetação);
    auto* voltar = Botao(c.w, card, "VoltarOpcoes", "Voltar", {1, 1}, {-300, -20}, {190, 52}, kBotao, 18, {1, 1});
    // Goes back to window 1 without calling SalvarConfigurações; in this window only the Salvar
    // button calls it.
    voltar->onClick.add<MenuJogo>(m, [](MenuJogo& mm) { mm.AbrirJanelaJogo(1); });
    auto* salvar = Botao(c.w, card, "SalvarOpcoes", "Salvar", {1, 1}, {-40, -20}, {230, 52}, kBotaoForte, 20, {1, 1});
    salvar->onClick.add(opcoes, &Opções::SalvarConfigurações);
}
