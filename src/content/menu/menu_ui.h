// Building blocks of the main menu's screens: one look for panels, buttons and texts.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class Interface;

namespace menu_ui {

// Colours of the menu (the theme colour comes on top, through Interface).
extern const engine::Color kFundo;       ///< window backgrounds
extern const engine::Color kFundoClaro;  ///< cards inside windows
extern const engine::Color kTexto;       ///< body text
extern const engine::Color kTextoFraco;  ///< captions
extern const engine::Color kDestaque;    ///< headings, coins
extern const engine::Color kBotao;       ///< ordinary buttons
extern const engine::Color kBotaoForte;  ///< the main action of a window

/// An object with a RectLayout fixed at `anchor` (0..1 of the parent), pivot `pivot`,
/// offset `pos` and size `size` in reference pixels.
engine::SceneObject* Caixa(engine::World& w, engine::SceneObject* pai, const std::string& nome, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
/// A panel (rounded look comes from the renderer) with the menu's background colour.
engine::SceneObject* Painel(engine::World& w, engine::SceneObject* pai, const std::string& nome, engine::Vec2 anchor,
                            engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f},
                            engine::Color cor = kFundo);
/// A strip along the top of `pai` coloured by the theme (registered with `tema` when given).
engine::Image* FaixaTema(engine::World& w, engine::SceneObject* pai, float altura, Interface* tema);
/// A text label filling `pai` inset by `margem`.
engine::Label* Texto(engine::World& w, engine::SceneObject* pai, const std::string& nome, const std::string& texto,
                     float tamanho, engine::Color cor = kTexto, engine::HAlign h = engine::HAlign::Left,
                     engine::VAlign v = engine::VAlign::Middle);
/// A label in its own fixed rectangle.
engine::Label* TextoEm(engine::World& w, engine::SceneObject* pai, const std::string& nome, const std::string& texto,
                       engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float tamanho,
                       engine::Color cor = kTexto, engine::HAlign h = engine::HAlign::Left,
                       engine::Vec2 pivot = {0.5f, 0.5f});
/// A button with a centred caption; `nome` names the object (scripts may click it by name).
engine::Button* Botao(engine::World& w, engine::SceneObject* pai, const std::string& nome, const std::string& legenda,
                      engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, engine::Color cor = kBotao,
                      float tamanho = 18, engine::Vec2 pivot = {0.5f, 0.5f});
/// The caption label of a button made by Botao.
engine::Label* LegendaDe(engine::Button* b);
/// A slider in the menu's colours.
engine::Slider* Deslizador(engine::World& w, engine::SceneObject* pai, const std::string& nome, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, float min, float max, bool inteiros);
/// A dropdown in the menu's colours with these options.
engine::Dropdown* Lista(engine::World& w, engine::SceneObject* pai, const std::string& nome, engine::Vec2 anchor,
                        engine::Vec2 pos, engine::Vec2 size, const std::vector<std::string>& opcoes);
/// A single-line input field with a placeholder.
engine::InputField* Entrada(engine::World& w, engine::SceneObject* pai, const std::string& nome,
                            const std::string& dica, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);

}  // namespace menu_ui
