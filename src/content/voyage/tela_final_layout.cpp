/*
 * Builds the trip report and the advert panel that covers it, and wires their buttons. The texts
 * that depend on the voyage start empty: the labels are handed to TelaFinal and PainelAnuncio,
 * which hold them from then on. One click on the doubling button goes to Monetização, which is
 * given the same TelaFinal both as its controls and as its report. The advert panel is built
 * complete and then switched off.
 */
#include "content/voyage/tela_final_layout.h"

#include <functional>
#include <string>

#include "content/menu/menu_ui.h"
#include "catalog/biblioteca.h"
#include "content/shared_state.h"
#include "menu/monetizacao.h"
#include "menu/painel_anuncio.h"
#include "platform/core/world.h"
#include "screen/tela_final.h"
#include "screen/tela_jogo.h"

namespace {

using engine::Color;
using engine::HAlign;
using engine::SceneObject;
using engine::World;
using namespace menu_ui;

const Color kCartao{0.04f, 0.1f, 0.13f, 0.94f};

}  // namespace

void MontarRelatorio(World& w, SceneObject* painel, TelaJogo* tela) {
    auto* rel = painel->addComponent<TelaFinal>();
    // Read from the world's shared state while the panel is being built, so that state has to be
    // in place by then.
    rel->biblioteca = findSharedState(w).biblioteca;

    // Stretched over the whole panel and mostly transparent, it dims the view behind the card.
    SceneObject* veu = w.createObject("VeuRelatorio", painel);
    veu->addComponent<engine::RectLayout>()->setStretch();
    veu->addComponent<engine::Image>()->color = Color(0.0f, 0.03f, 0.05f, 0.35f);
    SceneObject* card = Painel(w, painel, "CartaoRelatorio", {0.5f, 0.5f}, {0, 0}, {720, 560}, {0.5f, 0.5f}, kCartao);
    TextoEm(w, card, "TituloRelatorio", "Relatório da viagem", {0.5f, 0}, {0, 36}, {660, 40}, 26, kDestaque,
            HAlign::Center)
        ->bold = true;

    // Pointers to members, so one loop can create and bind all ten labels. This list and the names
    // below run in parallel: index i must mean the same line in both, and a new line also needs
    // the array sizes and the loop limit raised.
    engine::Ref<engine::Label> TelaFinal::*campos[10] = {
        &TelaFinal::StatusViag, &TelaFinal::Rendimento, &TelaFinal::GemasGanho, &TelaFinal::OutroGanho,
        &TelaFinal::Nomeclatur, &TelaFinal::MotorReves, &TelaFinal::HorarioSlv, &TelaFinal::TtlConsumo,
        &TelaFinal::Percorrido, &TelaFinal::EmbAluguel};
    const char* nomes[10] = {"StatusViag", "Rendimento", "GemasGanho", "OutroGanho", "Nomeclatur",
                             "MotorReves", "HorarioSlv", "TtlConsumo", "Percorrido", "EmbAluguel"};
    for (int i = 0; i < 10; ++i) {
        // The status and the earnings stand out; the rest are the leg's facts.
        const bool destaque = i < 2;
        // Rows are 36 apart from y 78, so the last one starts at 402 and ends at 436. The photo
        // notice takes 440 to 470 and the buttons begin at 484 in the 560 high card; an eleventh
        // row would need a new layout.
        engine::Label* l = TextoEm(w, card, nomes[i], "", {0, 0}, {48, 78.0f + 36.0f * static_cast<float>(i)},
                                   {624, 34}, destaque ? 22.0f : 19.0f, destaque ? kDestaque : kTexto, HAlign::Left,
                                   {0, 0});
        l->bold = destaque;
        rel->*campos[i] = l;
    }

    // Between the lines and the buttons; a long pictures path shrinks to stay on one line.
    engine::Label* aviso = TextoEm(w, card, "AvisoFoto", "", {0, 0}, {48, 440}, {624, 30}, 15, kTextoFraco,
                                   HAlign::Left, {0, 0});
    // Wrapping has to be off for the shrinking to act on a single line; the size goes from 15 down
    // to 9 at the least.
    aviso->wrap = false;
    aviso->bestFit = true;
    aviso->bestFitMinSize = 9;
    aviso->bestFitMaxSize = 15;
    rel->AvisoFoto = aviso;

    engine::Button* concluir =
        Botao(w, card, "Concluir", "Concluir", {1, 1}, {-28, -22}, {200, 54}, kBotaoForte, 20, {1, 1});
    concluir->onClick.add<TelaFinal>(rel, std::function<void(TelaFinal&)>([](TelaFinal& r) { r.Concluir(); }));
    engine::Button* dobrar =
        Botao(w, card, "DobrarGanhos", "Dobrar ganhos (anúncio)", {0, 1}, {28, -22}, {270, 54}, kBotao, 17, {0, 1});
    // TelaFinal and Monetização both get this same button object, so a replacement has to be given
    // to both.
    rel->BotaoDobrar = &dobrar->object();
    // Set 70 right of the middle to fit between its neighbours: it covers x 370 to 490, while the
    // left button ends at 298 and the right one starts at 492.
    engine::Button* foto = Botao(w, card, "FotografarRelatorio", "Foto", {0.5f, 1}, {70, -22}, {120, 54}, kBotao, 17,
                                 {0.5f, 1});
    foto->onClick.add<TelaJogo>(tela, std::function<void(TelaJogo&)>([](TelaJogo& t) { t.Fotografar(); }));

    // The advert that doubles the leg's earnings: the voyage's own Monetização, reaching
    // the report through Controles, and the advert panel over the report while it plays.
    auto* anuncios = painel->addComponent<Monetização>();
    anuncios->Controles = rel;
    anuncios->Relatorio = rel;
    anuncios->BotaoDobrar = &dobrar->object();
    dobrar->onClick.add<Monetização>(anuncios, std::function<void(Monetização&)>([](Monetização& m) { m.VerAnuncio(); }));

    // The behaviour sits on the report panel and not on fundo, which it shows and hides, so
    // switching fundo off does not switch the behaviour off too.
    auto* anúncio = painel->addComponent<PainelAnuncio>();
    SceneObject* fundo = w.createObject("PainelAnuncio", painel);
    fundo->addComponent<engine::RectLayout>()->setStretch();
    fundo->addComponent<engine::Image>()->color = Color(0.0f, 0.02f, 0.04f, 0.85f);
    SceneObject* cartão = Painel(w, fundo, "CartaoAnuncio", {0.5f, 0.5f}, {0, 0}, {820, 420}, {0.5f, 0.5f},
                                 Color(0.06f, 0.2f, 0.22f, 0.97f));
    TextoEm(w, cartão, "Patrocinio", "Tucunavi apresenta", {0.5f, 0}, {0, 40}, {760, 40}, 26, kDestaque,
            HAlign::Center)
        ->bold = true;
    SceneObject* área = Caixa(w, cartão, "AreaDica", {0.5f, 0}, {0, 84}, {740, 200}, {0.5f, 0});
    anúncio->Dica = Texto(w, área, "Dica", "", 23, kTexto, HAlign::Center);
    // Anchored to the bottom left and ending at x 496, short of the close button, which starts at
    // 570.
    anúncio->Contagem = TextoEm(w, cartão, "Contagem", "", {0, 1}, {36, -44}, {460, 32}, 18, kTextoFraco,
                                HAlign::Left, {0, 0.5f});
    engine::Button* fechar =
        Botao(w, cartão, "FecharAnuncio", "Fechar anúncio", {1, 1}, {-30, -18}, {220, 52}, kBotao, 18, {1, 1});
    fechar->onClick.add(anúncio, &PainelAnuncio::Fechar);
    anúncio->Painel = fundo;
    // Hidden until an advert plays; otherwise it would cover the report from the start.
    fundo->setActive(false);
}
