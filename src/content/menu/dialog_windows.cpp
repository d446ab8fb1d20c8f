// Windows 3 (saved voyage), 5 (level rise), 6 (message panel) and 8 (tutorial) of the main menu.
#include "content/menu/menu_ui.h"
#include "content/menu/menu_windows.h"
#include "menu/menu_jogo.h"
#include "menu/tutorial.h"
#include "platform/core/world.h"

using engine::HAlign;
using engine::SceneObject;
using namespace menu_ui;

namespace {

/// Keeps the message panel's close button centred when it is alone (an information
/// message hides the confirm button).
class ArranjoBotoes : public engine::BehaviourOf<ArranjoBotoes> {
public:
    // The confirm button's object, whose active flag is watched; it is not changed here.
    engine::Ref<engine::SceneObject> Confirmar;
    engine::Ref<engine::RectLayout> Fechar;
    void update() override {
        if (!Confirmar || !Fechar) return;
        // Checked every frame because the menu may show or hide the confirm button at any time.
        // The 120 must equal the offset given to the close button in ConstruirJanelaMensagem, or
        // the button would jump on the first update.
        Fechar->anchoredPosition.x = Confirmar->activeSelf() ? 120.0f : 0.0f;
    }
};

/// A dim veil over the showcase, so a dialog stands out.
void Veu(CenaMenu& c, SceneObject* janela) {
    // Callers add the veil before the card, so the card comes later among the window's children
    // and lies over it.
    SceneObject* v = c.w.createObject("Veu", janela);
    v->addComponent<engine::RectLayout>()->setStretch();
    v->addComponent<engine::Image>()->color = engine::Color(0.0f, 0.03f, 0.05f, 0.45f);
}

/// A centred card with a themed heading.
SceneObject* Cartao(CenaMenu& c, SceneObject* janela, const std::string& titulo, engine::Vec2 tamanho) {
    SceneObject* card = Painel(c.w, janela, "Cartao", {0.5f, 0.5f}, {0, -10}, tamanho);
    FaixaTema(c.w, card, 54, c.tema);
    // The heading is 40 narrower than the card, a margin of 20 on each side, and is centred in the
    // 54-high themed strip at y 27.
    TextoEm(c.w, card, "Titulo", titulo, {0.5f, 0}, {0, 27}, {tamanho.x - 40, 40}, 23, kDestaque, HAlign::Center)->bold =
        true;
    return card;
}

}  // namespace

// Builds window 6, the one message panel, whose text and confirm button are handed to MenuJogo so
// that it can reuse them for different messages.
void ConstruirJanelaMensagem(CenaMenu& c) {
    MenuJogo* m = c.menu;
    SceneObject* janela = c.janelas[6];
    Veu(c, janela);
    SceneObject* card = Cartao(c, janela, "Mensagem", {780, 330});
    SceneObject* area = Caixa(c.w, card, "AreaTexto", {0.5f, 0}, {0, 66}, {720, 170}, {0.5f, 0});
    auto* texto = Texto(c.w, area, "TextoMensagem", "", 21, kTexto, HAlign::Center, engine::VAlign::Middle);
    // Messages vary in length, so the font shrinks from 21 to 14 points to stay within the 720 by
    // 170 area.
    texto->bestFit = true;
    texto->bestFitMinSize = 14;
    texto->bestFitMaxSize = 21;
    // Index 6 is the highest slot used in these builders, hence seven entries. Each builder makes
    // this check itself, so they can run in any order; growing the list keeps the labels already
    // stored.
    if (m->Textos.size() < 7) m->Textos.resize(7);
    m->Textos[2] = texto;
    // Offsets of -120 and 120 with a width of 210 leave 30 between the two buttons.
    auto* sim = Botao(c.w, card, "Confirmar", "Confirmar", {0.5f, 1}, {-120, -22}, {210, 54}, kBotaoForte, 20, {0.5f, 1});
    sim->onClick.add(m, &MenuJogo::ConfirmarMensagem);
    // MenuJogo keeps the object and not the button, as hiding it is done on the object. The
    // arrangement behaviour below watches this same object.
    m->CnBotão = &sim->object();
    auto* fechar = Botao(c.w, card, "Fechar", "Fechar", {0.5f, 1}, {120, -22}, {210, 54}, kBotao, 20, {0.5f, 1});
    fechar->onClick.add(m, &MenuJogo::FecharMesnagemtela);
    auto* arranjo = card->addComponent<ArranjoBotoes>();
    arranjo->Confirmar = &sim->object();
    arranjo->Fechar = fechar->object().getComponent<engine::RectLayout>();
}

// Builds windows 3 and 5, whose buttons call MenuJogo directly. Both windows must already be in
// the list.
void ConstruirJanelasCarreira(CenaMenu& c) {
    MenuJogo* m = c.menu;
    if (m->Textos.size() < 7) m->Textos.resize(7);

    // Window 3: a voyage saved at a save point can be continued or dropped.
    SceneObject* j3 = c.janelas[3];
    Veu(c, j3);
    SceneObject* card3 = Cartao(c, j3, "Viagem em andamento", {700, 300});
    SceneObject* area3 = Caixa(c.w, card3, "AreaTexto", {0.5f, 0}, {0, 70}, {640, 120}, {0.5f, 0});
    // This text is fixed, so no label is handed to the menu, unlike in the other dialogs.
    Texto(c.w, area3, "TextoViagem",
          "Você tem uma viagem salva em andamento com esta embarcação. Deseja continuar de onde parou ou cancelar a "
          "viagem?",
          20, kTexto, HAlign::Center);
    auto* continuar = Botao(c.w, card3, "ContinuarViagem", "Continuar viagem", {0.5f, 1}, {-130, -24}, {240, 56},
                            kBotaoForte, 20, {0.5f, 1});
    continuar->onClick.add(m, &MenuJogo::IniciarUmaPartida);
    auto* cancelar = Botao(c.w, card3, "CancelarViagem", "Cancelar viagem", {0.5f, 1}, {130, -24}, {240, 56},
                           engine::Color(0.6f, 0.18f, 0.16f, 1), 20, {0.5f, 1});
    // Cancelling calls the menu at once; this builder puts no second question in between.
    cancelar->onClick.add(m, &MenuJogo::CancelarViagem);

    // Window 5: the level rise with its prizes.
    SceneObject* j5 = c.janelas[5];
    Veu(c, j5);
    SceneObject* card5 = Cartao(c, j5, "Novo nível!", {760, 400});
    SceneObject* area5 = Caixa(c.w, card5, "AreaTexto", {0.5f, 0}, {0, 66}, {700, 170}, {0.5f, 0});
    auto* parabens = Texto(c.w, area5, "TextoNivel", "", 20, kTexto, HAlign::Center);
    parabens->bestFit = true;
    parabens->bestFitMinSize = 14;
    parabens->bestFitMaxSize = 20;
    // The congratulation goes to slot 6 and the two prizes to 4 and 5; MenuJogo knows them by
    // these numbers alone, so they cannot be renumbered here without changing it.
    m->Textos[6] = parabens;
    // The pivot is the centre, so y 282 with a height of 58 spans 253 to 311. That fits between
    // the text, ending at 236, and the button, starting at 400 - 22 - 54 = 324.
    SceneObject* premioG = Painel(c.w, card5, "PremioGemas", {0.5f, 0}, {-170, 282}, {300, 58}, {0.5f, 0.5f}, kFundoClaro);
    m->Textos[4] = Texto(c.w, premioG, "Gemas", "", 22, engine::Color(0.55f, 0.9f, 1.0f, 1), HAlign::Center);
    m->Textos[4]->bold = true;
    SceneObject* premioM = Painel(c.w, card5, "PremioMoedas", {0.5f, 0}, {170, 282}, {300, 58}, {0.5f, 0.5f}, kFundoClaro);
    m->Textos[5] = Texto(c.w, premioM, "Moedas", "", 22, kDestaque, HAlign::Center);
    m->Textos[5]->bold = true;
    auto* ok = Botao(c.w, card5, "SubirNivel", "Continuar", {0.5f, 1}, {0, -22}, {240, 54}, kBotaoForte, 20, {0.5f, 1});
    // The sole button of this window, so SubirNivel is the player's way on from it.
    ok->onClick.add(m, &MenuJogo::SubirNivel);
}

void ConstruirJanelaTutorial(CenaMenu& c) {
    MenuJogo* m = c.menu;
    SceneObject* janela = c.janelas[8];
    Veu(c, janela);
    // The page logic sits on the window itself and is given the menu before its buttons are wired.
    auto* tutorial = janela->addComponent<Tutorial>();
    tutorial->Menu = m;
    SceneObject* card = Cartao(c, janela, "Tutorial", {900, 500});
    SceneObject* area = Caixa(c.w, card, "AreaTexto", {0.5f, 0}, {0, 70}, {840, 330}, {0.5f, 0});
    auto* pagina = Texto(c.w, area, "PaginaTutorial", "", 21, kTexto, HAlign::Left, engine::VAlign::Top);
    pagina->bestFit = true;
    pagina->bestFitMinSize = 14;
    pagina->bestFitMaxSize = 21;
    if (m->Textos.size() < 7) m->Textos.resize(7);
    // The page label is stored in the menu's list and not in the tutorial, which is handed nothing
    // but `Menu` here.
    m->Textos[1] = pagina;
    auto* voltar = Botao(c.w, card, "TutorialAnterior", "◀  Anterior", {0, 1}, {30, -22}, {210, 54}, kBotao, 20, {0, 1});
    voltar->onClick.add(tutorial, &Tutorial::VoltarEstagio);
    auto* proximo =
        Botao(c.w, card, "TutorialProximo", "Próxima  ▶", {1, 1}, {-30, -22}, {210, 54}, kBotaoForte, 20, {1, 1});
    // Both buttons stay wired on every page; what happens at the first and last page is decided in
    // Tutorial.
    proximo->onClick.add(tutorial, &Tutorial::ProximoEstagio);
}
