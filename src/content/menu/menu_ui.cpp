/*
 * Builds the widgets the menu windows are made of, one object per call: a child of the given
 * parent gets its RectLayout first, then the visible component, and the pointer returned lets the
 * caller wire events or keep a reference. Caixa places the widgets that have a fixed rectangle,
 * while FaixaTema and Texto set up layouts that follow the parent's size. A button carries its
 * caption as a child object, and LegendaDe finds that child again by name. No state is kept here;
 * the one registration is a theme strip added to the Temas of the Interface passed in.
 */
#include "content/menu/menu_ui.h"

#include "menu/interface.h"
#include "platform/core/world.h"

namespace menu_ui {

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const without them would be private to its own file. Both backgrounds have an alpha below 1, so
// the scene behind stays partly visible.
const engine::Color kFundo{0.05f, 0.09f, 0.12f, 0.86f};
const engine::Color kFundoClaro{0.11f, 0.17f, 0.22f, 0.92f};
const engine::Color kTexto{0.93f, 0.95f, 0.96f, 1};
const engine::Color kTextoFraco{0.66f, 0.74f, 0.79f, 1};
const engine::Color kDestaque{1.0f, 0.8f, 0.26f, 1};
const engine::Color kBotao{0.16f, 0.3f, 0.38f, 1};
const engine::Color kBotaoForte{0.1f, 0.55f, 0.36f, 1};

// Vertical positions count downwards from the parent's top. Anchor {0.5, 0}, offset {0, 27},
// height 40 and the default centre pivot give a title spanning 7 to 47, centred in a 54-high
// strip.
engine::SceneObject* Caixa(engine::World& w, engine::SceneObject* pai, const std::string& nome, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot) {
    engine::SceneObject* o = w.createObject(nome, pai);
    o->addComponent<engine::RectLayout>()->setFixed(anchor, pos, size, pivot);
    return o;
}

engine::SceneObject* Painel(engine::World& w, engine::SceneObject* pai, const std::string& nome, engine::Vec2 anchor,
                            engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot, engine::Color cor) {
    engine::SceneObject* o = Caixa(w, pai, nome, anchor, pos, size, pivot);
    o->addComponent<engine::Panel>()->color = cor;
    return o;
}

engine::Image* FaixaTema(engine::World& w, engine::SceneObject* pai, float altura, Interface* tema) {
    engine::SceneObject* o = w.createObject("Faixa", pai);
    auto* r = o->addComponent<engine::RectLayout>();
    // The horizontal anchors run from 0 to 1, so a sizeDelta of 0 there means the parent's full
    // width. The vertical anchors coincide, so the other sizeDelta is the actual height.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0};
    r->pivot = {0.5f, 0};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {0, altura};
    auto* img = o->addComponent<engine::Image>();
    // The strip is decoration: it must not take clicks meant for what it covers.
    img->raycastTarget = false;
    img->color = Interface::CorDoTema(0, tema ? tema->Transparencia : 0.6f);
    // Without a theme the strip keeps the colour just computed with the 0.6 fallback, since it is
    // not entered in Temas.
    if (tema) tema->Temas.emplace_back(img);
    return img;
}

engine::Label* Texto(engine::World& w, engine::SceneObject* pai, const std::string& nome, const std::string& texto,
                     float tamanho, engine::Color cor, engine::HAlign h, engine::VAlign v) {
    engine::SceneObject* o = w.createObject(nome, pai);
    // The inset is fixed, not a parameter: 8 at the sides and 4 above and below. A 172 by 38
    // button therefore leaves its caption 156 by 30.
    o->addComponent<engine::RectLayout>()->setStretch(8, 4, 8, 4);
    auto* l = o->addComponent<engine::Label>(texto);
    l->fontSize = tamanho;
    l->color = cor;
    l->horizontal = h;
    l->vertical = v;
    return l;
}

engine::Label* TextoEm(engine::World& w, engine::SceneObject* pai, const std::string& nome, const std::string& texto,
                       engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float tamanho, engine::Color cor,
                       engine::HAlign h, engine::Vec2 pivot) {
    engine::SceneObject* o = Caixa(w, pai, nome, anchor, pos, size, pivot);
    auto* l = o->addComponent<engine::Label>(texto);
    l->fontSize = tamanho;
    l->color = cor;
    l->horizontal = h;
    l->vertical = engine::VAlign::Middle;
    return l;
}

engine::Button* Botao(engine::World& w, engine::SceneObject* pai, const std::string& nome, const std::string& legenda,
                      engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, engine::Color cor, float tamanho,
                      engine::Vec2 pivot) {
    engine::SceneObject* o = Caixa(w, pai, nome, anchor, pos, size, pivot);
    auto* b = o->addComponent<engine::Button>();
    b->color = cor;
    b->pressedColor = engine::Color(0.75f, 0.75f, 0.75f, 1);
    // LegendaDe searches for this exact child name, so the two must change together.
    Texto(w, o, "Legenda", legenda, tamanho, kTexto, engine::HAlign::Center, engine::VAlign::Middle)->bold = true;
    return b;
}

// Returns null for a null button and for one without a "Legenda" child, so callers should test the
// result before using it.
engine::Label* LegendaDe(engine::Button* b) {
    if (!b) return nullptr;
    engine::SceneObject* l = b->object().find("Legenda");
    return l ? l->getComponent<engine::Label>() : nullptr;
}

engine::Slider* Deslizador(engine::World& w, engine::SceneObject* pai, const std::string& nome, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, float min, float max, bool inteiros) {
    // With this pivot, pos is the middle of the left edge, not the top-left corner; Lista and
    // Entrada do the same. No starting value is set here.
    engine::SceneObject* o = Caixa(w, pai, nome, anchor, pos, size, {0, 0.5f});
    auto* s = o->addComponent<engine::Slider>();
    s->setMinValue(min);
    s->setMaxValue(max);
    s->setWholeNumbers(inteiros);
    s->backgroundColor = engine::Color(0.2f, 0.26f, 0.3f, 1);
    s->fillColor = engine::Color(0.98f, 0.72f, 0.2f, 1);
    return s;
}

engine::Dropdown* Lista(engine::World& w, engine::SceneObject* pai, const std::string& nome, engine::Vec2 anchor,
                        engine::Vec2 pos, engine::Vec2 size, const std::vector<std::string>& opcoes) {
    engine::SceneObject* o = Caixa(w, pai, nome, anchor, pos, size, {0, 0.5f});
    auto* d = o->addComponent<engine::Dropdown>();
    d->fontSize = 17;
    d->backgroundColor = engine::Color(0.9f, 0.93f, 0.95f, 1);
    d->listColor = engine::Color(0.95f, 0.97f, 0.98f, 1);
    d->textColor = engine::Color::rgb8(20, 30, 38);
    d->addOptions(opcoes);
    return d;
}

engine::InputField* Entrada(engine::World& w, engine::SceneObject* pai, const std::string& nome,
                            const std::string& dica, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    engine::SceneObject* o = Caixa(w, pai, nome, anchor, pos, size, {0, 0.5f});
    auto* f = o->addComponent<engine::InputField>();
    f->placeholder = dica;
    f->fontSize = 20;
    // Typed text is limited to 24 characters.
    f->characterLimit = 24;
    f->textColor = engine::Color::rgb8(20, 30, 38);
    return f;
}

}  // namespace menu_ui
