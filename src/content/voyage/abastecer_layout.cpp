/*
 * Builds the refuelling card and wires it to its `Abastecer` behaviour. The labels and the slider
 * are created first and handed to the behaviour's fields, then the events are connected: moving
 * the slider refreshes the panel, the confirm button refuels, and the back button goes straight to
 * `TelaJogo`.
 */
#include "content/voyage/abastecer_layout.h"

#include <functional>
#include <string>

#include "content/menu/menu_ui.h"
#include "catalog/biblioteca.h"
#include "content/shared_state.h"
#include "platform/core/world.h"
#include "screen/abastecer.h"
#include "screen/tela_jogo.h"

namespace {

using engine::Color;
using engine::HAlign;
using engine::SceneObject;
using engine::World;
using namespace menu_ui;

const Color kCartao{0.04f, 0.1f, 0.13f, 0.94f};

}  // namespace

void MontarAbastecimento(World& w, SceneObject* painel, TelaJogo* tela) {
    auto* ab = painel->addComponent<Abastecer>();
    ab->Tela = tela;
    ab->biblioteca = findSharedState(w).biblioteca;

    // The children's offsets are laid out for this 640 by 420 card, so resizing it means moving
    // them too.
    SceneObject* card = Painel(w, painel, "CartaoAbastecimento", {0.5f, 0.5f}, {0, 0}, {640, 420}, {0.5f, 0.5f}, kCartao);
    TextoEm(w, card, "TituloAbastecimento", "Abastecimento", {0.5f, 0}, {0, 34}, {580, 40}, 26, kDestaque,
            HAlign::Center)
        ->bold = true;
    // These rows start empty and sit 36 units apart (72, 108, 144); `Abastecer` holds the pointers
    // through which their text can be set.
    ab->Embarcação = TextoEm(w, card, "Embarcação", "", {0, 0}, {40, 72}, {560, 32}, 19, kTexto, HAlign::Left, {0, 0});
    ab->Combustivel = TextoEm(w, card, "Combustivel", "", {0, 0}, {40, 108}, {560, 32}, 19, kTexto, HAlign::Left, {0, 0});
    ab->PreçoPontão = TextoEm(w, card, "PreçoPontão", "", {0, 0}, {40, 144}, {560, 32}, 19, kTexto, HAlign::Left, {0, 0});

    engine::Slider* litros = Deslizador(w, card, "PontãoLitros", {0, 0}, {50, 206}, {540, 34}, 0, 0, false);
    // The handler drops the slider's new value, so `AtualizarPainel` has to get the litres by
    // itself, with `PontãoLitros` as its link to the slider.
    litros->onValueChanged.add<Abastecer>(ab, [](Abastecer& a, float) { a.AtualizarPainel(); });
    ab->PontãoLitros = litros;
    ab->Abastecimento =
        TextoEm(w, card, "Abastecimento", "", {0, 0}, {40, 240}, {560, 32}, 20, kTexto, HAlign::Left, {0, 0});
    engine::Label* total =
        TextoEm(w, card, "PreçoTotal", "", {0, 0}, {40, 276}, {560, 36}, 24, kDestaque, HAlign::Left, {0, 0});
    total->bold = true;
    ab->PreçoTotal = total;

    engine::Button* confirmar = Botao(w, card, "ConfirmarAbastecimento", "Abastecer", {1, 1}, {-28, -22}, {200, 54},
                                      kBotaoForte, 20, {1, 1});
    confirmar->onClick.add<Abastecer>(ab, std::function<void(Abastecer&)>([](Abastecer& a) { a.AbastecerEmbarcação(); }));
    engine::Button* cancelar =
        Botao(w, card, "CancelarAbastecimento", "Voltar", {0, 1}, {28, -22}, {160, 54}, kBotao, 18, {0, 1});
    cancelar->onClick.add<TelaJogo>(tela, std::function<void(TelaJogo&)>([](TelaJogo& t) { t.VoltarControles(); }));
}
