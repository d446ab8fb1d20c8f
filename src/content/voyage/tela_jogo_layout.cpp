#include "content/voyage/tela_jogo_layout.h"

#include <string>
#include <vector>

#include "content/menu/menu_ui.h"
#include "content/voyage/abastecer_layout.h"
#include "content/voyage/tela_final_layout.h"
#include "content/voyage/tela_jogo_icones.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "world/geo/camadas_desenho.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "screen/tela_jogo.h"
#include "voyage/botao.h"
#include "voyage/volante.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::World;
using menu_ui::Caixa;

const Color kPainelHud{0.04f, 0.09f, 0.12f, 0.72f};
const Color kBotaoHud{0.1f, 0.24f, 0.31f, 0.88f};
const Color kBotaoControle{0.08f, 0.2f, 0.26f, 0.8f};
const Color kBotaoAviso{0.86f, 0.46f, 0.1f, 1};
const Color kTextoFraco = menu_ui::kTextoFraco;
const Color kTexto = menu_ui::kTexto;

const Vec2 kTopoEsq{0, 0}, kTopoDir{1, 0}, kBaseEsq{0, 1}, kBaseDir{1, 1}, kBaseMeio{0.5f, 1}, kTopoMeio{0.5f, 0};

SceneObject* Camada(World& w, SceneObject* pai, const std::string& nome, bool ativa = true) {
    SceneObject* o = w.createObject(nome, pai);
    o->addComponent<engine::RectLayout>()->setStretch();
    o->setActive(ativa);
    return o;
}

template <class F>
engine::Button* Botao(World& w, SceneObject* pai, const std::string& nome, const std::string& legenda, Vec2 anchor,
                      Vec2 pos, Vec2 size, Vec2 pivot, TelaJogo* tela, F ação, Color cor = kBotaoHud,
                      float tamanho = 16) {
    engine::Button* b = menu_ui::Botao(w, pai, nome, legenda, anchor, pos, size, cor, tamanho, pivot);
    b->onClick.add<TelaJogo>(tela, std::function<void(TelaJogo&)>(ação));
    return b;
}

// A hold button of the driving controls: a big symbol over a small caption.
Botão* Segurar(World& w, SceneObject* pai, const std::string& nome, const std::string& símbolo,
               const std::string& legenda, Vec2 anchor, Vec2 pos, Vec2 pivot) {
    SceneObject* o = Caixa(w, pai, nome, anchor, pos, {112, 88}, pivot);
    auto* b = o->addComponent<engine::HoldButton>();
    b->color = kBotaoControle;
    b->pressedColor = Color(0.7f, 0.85f, 0.9f, 1);
    engine::Label* s = menu_ui::TextoEm(w, o, "Legenda", símbolo, {0.5f, 0}, {0, 8}, {100, 44}, 30, kTexto,
                                        engine::HAlign::Center, {0.5f, 0});
    s->bold = true;
    menu_ui::TextoEm(w, o, "Rotulo", legenda, {0.5f, 1}, {0, -6}, {108, 24}, 14, kTextoFraco, engine::HAlign::Center,
                     {0.5f, 1});
    return o->addComponent<Botão>();
}

// A lever: a dark card (the child of the controls panel that the mode shows) with its
// caption on top and the slider, named after its field, below.
engine::Slider* Alavanca(World& w, SceneObject* pai, const std::string& cartão, const std::string& nome,
                         const std::string& legenda, Vec2 pos, Vec2 size, float min, float max, bool inteiros,
                         float valor) {
    SceneObject* fundo = menu_ui::Painel(w, pai, cartão, kBaseDir, pos, size, {1, 1}, kPainelHud);
    fundo->getComponent<engine::Panel>()->raycastTarget = false;
    menu_ui::TextoEm(w, fundo, "Legenda", legenda, kTopoMeio, {0, 6}, {size.x - 8, 22}, 14, kTexto,
                     engine::HAlign::Center, {0.5f, 0})
        ->bold = true;
    SceneObject* o = Caixa(w, fundo, nome, kBaseDir, {-16, -14}, {44, size.y - 48}, {1, 1});
    auto* s = o->addComponent<engine::Slider>();
    s->direction = engine::Slider::Direction::BottomToTop;
    s->setMinValue(min);
    s->setMaxValue(max);
    s->setWholeNumbers(inteiros);
    s->setValueWithoutNotify(valor);
    s->backgroundColor = Color(0.1f, 0.16f, 0.2f, 0.9f);
    s->fillColor = Color(0.98f, 0.72f, 0.2f, 1);
    return s;
}

// A gauge row: its caption on the left, the value (the field's label) on the right, wide
// enough for the longest clock text ("23Hrs:59Min") on one line.
engine::Label* Instrumento(World& w, SceneObject* painel, int linha, const std::string& legenda,
                           const std::string& campo, const std::string& inicial) {
    const float y = 8 + 34.0f * linha;
    menu_ui::TextoEm(w, painel, "Legenda" + campo, legenda, kTopoEsq, {12, y}, {100, 34}, 14, kTextoFraco,
                     engine::HAlign::Left, {0, 0});
    engine::Label* valor = menu_ui::TextoEm(w, painel, campo, inicial, kTopoDir, {-12, y}, {156, 34}, 20, kTexto,
                                            engine::HAlign::Right, {1, 0});
    valor->bold = true;
    return valor;
}

void MontarInstrumentos(World& w, SceneObject* raiz, TelaJogo* tela) {
    SceneObject* painel = menu_ui::Painel(w, raiz, "Instrumentos", kTopoEsq, {16, 16}, {256, 152}, {0, 0}, kPainelHud);
    tela->Velocidade = Instrumento(w, painel, 0, "Velocidade", "Velocidade", TelaJogo::TextoVelocidade(0));
    tela->Potencia = Instrumento(w, painel, 1, "Potência", "Potencia", TelaJogo::TextoPotencia(0));
    tela->Combustivel = Instrumento(w, painel, 2, "Combustível", "Combustivel", "");
    tela->RelogioDig = Instrumento(w, painel, 3, "Hora", "RelogioDig", "");

    // One row per cargo group: the kind's icon, then "count/capacity" on a dark strip.
    SceneObject* cargas = Caixa(w, raiz, "Embarcados", kTopoEsq, {16, 178}, {240, 7 * 42}, {0, 0});
    for (int i = 0; i < 7; ++i) {
        SceneObject* ícone = Caixa(w, cargas, "Medidor" + std::to_string(i + 1), kTopoEsq, {0, 42.0f * i}, {38, 38},
                                   {0, 0});
        auto* img = ícone->addComponent<engine::Image>();
        img->raycastTarget = false;
        img->preserveAspect = true;
        SceneObject* fundo = menu_ui::Painel(w, ícone, "Fundo", {1, 0.5f}, {6, 0}, {104, 32}, {0, 0.5f}, kPainelHud);
        fundo->getComponent<engine::Panel>()->raycastTarget = false;
        engine::Label* texto = menu_ui::TextoEm(w, ícone, "Quantidade", "0/0", {1, 0.5f}, {14, 0}, {92, 32}, 17,
                                                kTexto, engine::HAlign::Left, {0, 0.5f});
        texto->bold = true;
        tela->Medidores.emplace_back(texto);
    }
    tela->Embarcavel = IconesEmbarcaveis();
}

void MontarControles(World& w, SceneObject* controles, TelaJogo* tela) {
    // Children 0 … 6 by index: levers, wheel, accelerate, decelerate, right, left.
    tela->ManetePotencia = Alavanca(w, controles, "AlavancaPotencia", "ManetePotencia", "Potência", {-16, -16},
                                    {84, 210}, 0, 1, false, 0);
    tela->ManeteRedutor = Alavanca(w, controles, "AlavancaRedutor", "ManeteRedutor", "Reversor", {-108, -16},
                                   {140, 170}, -1, 1, true, 1);
    SceneObject* redutor = &tela->ManeteRedutor->object();
    const char* marcas[] = {"Frente", "Neutro", "Ré"};
    for (int i = 0; i < 3; ++i)
        menu_ui::TextoEm(w, redutor, std::string("Marca") + marcas[i], marcas[i], {0, 0.5f},
                         {-6, -44.0f + 44 * i}, {70, 22}, 14, kTexto, engine::HAlign::Right, {1, 0.5f});

    // Pivot at its centre: the picture turns with the wheel about that point, and a pivot at a
    // corner would swing the wheel off the screen as it is turned.
    SceneObject* roda = Caixa(w, controles, "Volante", kBaseEsq, {116, -116}, {200, 200}, {0.5f, 0.5f});
    auto* área = roda->addComponent<engine::PointerArea>();
    área->texture = TexturaVolante();
    área->preserveAspect = true;
    tela->volante = roda->addComponent<Volante>();
    // Hard over, the wheel gives the rudder the buttons and the keys give (10 × speed);
    // at the default 300 a riverboat's turning circle is 1.7 times as wide (docs/voyage.md).
    tela->volante->maximumSteeringAngle = 500;

    tela->BotãoAcelerar = Segurar(w, controles, "BotãoAcelerar", "▲", "Acelerar", kBaseDir, {-16, -112}, {1, 1});
    tela->BotãoAcelerar->Acelerar = true;
    tela->BotãoDesacelerar = Segurar(w, controles, "BotãoDesacelerar", "▼", "Desacelerar", kBaseDir, {-16, -16}, {1, 1});
    tela->BotãoDesacelerar->Frear = true;
    tela->BotãoDireita = Segurar(w, controles, "BotãoDireita", "▶", "Direita", kBaseEsq, {136, -16}, {0, 1});
    tela->BotãoDireita->Direita = true;
    tela->BotãoEsquerda = Segurar(w, controles, "BotãoEsquerda", "◀", "Esquerda", kBaseEsq, {16, -16}, {0, 1});
    tela->BotãoEsquerda->Esquerda = true;

    // Keyboard mode shows no controls: a reminder of the keys instead.
    SceneObject* dica = menu_ui::Painel(w, controles, "DicaTeclado", kBaseDir, {-16, -16}, {250, 70}, {1, 1},
                                        kPainelHud);
    dica->getComponent<engine::Panel>()->raycastTarget = false;
    menu_ui::Texto(w, dica, "Texto", "W / S  ou  ↑ / ↓ : potência\nA / D  ou  ← / → : leme", 15, kTexto,
                   engine::HAlign::Center);
    dica->setActive(false);

    // The minimap, top right; its side is set to a quarter of the screen height at set-up.
    SceneObject* mapa = Caixa(w, controles, "MapaJogador", kTopoDir, {-16, 16}, {180, 180}, {1, 0});
    auto* img = mapa->addComponent<engine::Image>();
    img->color = Color(0.2f, 0.3f, 0.35f, 0.9f);
    img->raycastTarget = false;
    tela->MapaJogador = mapa;

    // The vessel's own switches, along the bottom between the wheel and the levers.
    struct Ação {
        const char* nome;
        const char* legenda;
        void (TelaJogo::*método)();
    };
    const Ação bordo[] = {
        {"LigarLuz", "Luzes", &TelaJogo::LigarDesligarLuz},
        {"Holofote", "Holofote", &TelaJogo::LigarDesligarHolofote},
        {"Buzina", "Buzina", &TelaJogo::BuzinarEmbarcação},
        {"Porta", "Porta", &TelaJogo::AtivarPortolo},
        {"IgniçãoMotor", "Motor", &TelaJogo::IgniçãoMotor},
    };
    for (int i = 0; i < 5; ++i) {
        auto m = bordo[i].método;
        Botao(w, controles, bordo[i].nome, bordo[i].legenda, kBaseMeio, {-224.0f + 112 * i, -16}, {104, 44},
              {0.5f, 1}, tela, [m](TelaJogo& t) { (t.*m)(); });
    }

    // The view and the map, down the right side.
    const Ação vista[] = {
        {"MudarCamera", "Câmera", &TelaJogo::MudançaDeCamera},
        {"VisaoComando", "Visão", &TelaJogo::VisãoComando},
        {"Fotografar", "Foto", &TelaJogo::Fotografar},
        {"MostrarMapa", "Minimapa", &TelaJogo::MapaAtivarDesativar},
        {"Pausar", "Pausar", &TelaJogo::PausarJogo},
    };
    for (int i = 0; i < 5; ++i) {
        auto m = vista[i].método;
        Botao(w, controles, vista[i].nome, vista[i].legenda, {1, 0.5f}, {-16, -150.0f + 52 * i}, {112, 44}, {1, 0},
              tela, [m](TelaJogo& t) { (t.*m)(); });
    }

    engine::Button* abast = Botao(w, controles, "BotãoAbast", "Abastecer", kBaseMeio, {-92, -72}, {172, 48},
                                  {0.5f, 1}, tela, [](TelaJogo& t) { t.AbrirAbastecimento(); }, kBotaoAviso, 18);
    abast->object().setActive(false);
    tela->BotãoAbast = &abast->object();
    engine::Button* acopl = Botao(w, controles, "BotãoAcopl", "Desacoplar", kBaseMeio, {92, -72}, {172, 48},
                                  {0.5f, 1}, tela, [](TelaJogo& t) { t.DesacoplarRebocador(); }, kBotaoAviso, 18);
    acopl->object().setActive(false);
    tela->BotãoAcopl = &acopl->object();

    engine::Slider* dist = menu_ui::Deslizador(w, controles, "CamExtern", kBaseMeio, {-160, -150}, {320, 26}, 0.3f,
                                               3.0f, false);
    dist->setValueWithoutNotify(1.2f);
    dist->onValueChanged.add<TelaJogo>(tela, std::function<void(TelaJogo&, float)>(
                                                 [](TelaJogo& t, float) { t.DistCamExtern(); }));
    SceneObject* legenda = menu_ui::Painel(w, &dist->object(), "Legenda", {0.5f, 0}, {0, -6}, {200, 26}, {0.5f, 1},
                                           kPainelHud);
    legenda->getComponent<engine::Panel>()->raycastTarget = false;
    menu_ui::Texto(w, legenda, "Texto", "Distância da câmera", 14, kTexto, engine::HAlign::Center);
    dist->object().setActive(false);
    tela->CamExtern = dist;
}

void MontarMapaPausa(World& w, SceneObject* pausa, TelaJogo* tela) {
    SceneObject* título = menu_ui::Painel(w, pausa, "TituloMapa", kBaseMeio, {0, -92}, {300, 40}, {0.5f, 1}, kPainelHud);
    menu_ui::Texto(w, título, "Texto", "Jogo pausado · mapa", 18, kTexto, engine::HAlign::Center)->bold = true;

    SceneObject* zoomBox = menu_ui::Painel(w, pausa, "Zoom", {1, 0.5f}, {-16, 0}, {84, 420}, {1, 0.5f}, kPainelHud);
    menu_ui::TextoEm(w, zoomBox, "Legenda", "Zoom", kTopoMeio, {0, 6}, {80, 24}, 15, kTexto, engine::HAlign::Center,
                     {0.5f, 0})
        ->bold = true;
    menu_ui::TextoEm(w, zoomBox, "Longe", "−", kTopoMeio, {0, 30}, {40, 24}, 22, kTexto, engine::HAlign::Center,
                     {0.5f, 0});
    menu_ui::TextoEm(w, zoomBox, "Perto", "+", kBaseMeio, {0, -6}, {40, 24}, 22, kTexto, engine::HAlign::Center,
                     {0.5f, 1});
    SceneObject* z = Caixa(w, zoomBox, "ZoomMap", {0.5f, 0.5f}, {0, 4}, {40, 316});
    auto* zoom = z->addComponent<engine::Slider>();
    zoom->direction = engine::Slider::Direction::BottomToTop;
    zoom->setMinValue(100);
    zoom->setMaxValue(1500);
    zoom->setWholeNumbers(true);
    zoom->setValueWithoutNotify(300);
    zoom->backgroundColor = Color(0.1f, 0.16f, 0.2f, 0.9f);
    zoom->fillColor = Color(0.98f, 0.72f, 0.2f, 1);
    zoom->onValueChanged.add<TelaJogo>(tela, std::function<void(TelaJogo&, float)>(
                                                 [](TelaJogo& t, float) { t.ZoomMapaMudar(); }));
    tela->ZoomMap = zoom;

    // Screen up is north (+z) on the map.
    struct Seta {
        const char* nome;
        const char* símbolo;
        Vec2 pos;
        int sentido;
    };
    const Seta setas[] = {{"MapaNorte", "▲", {112, -184}, 2},
                          {"MapaSul", "▼", {112, -40}, 1},
                          {"MapaOeste", "◀", {40, -112}, 3},
                          {"MapaLeste", "▶", {184, -112}, 4}};
    for (const Seta& s : setas) {
        const int sentido = s.sentido;
        Botao(w, pausa, s.nome, s.símbolo, kBaseEsq, s.pos, {64, 64}, {0.5f, 0.5f}, tela,
              [sentido](TelaJogo& t) { t.MovimentarMapaCursor(sentido); }, kBotaoHud, 26);
    }
    Botao(w, pausa, "Continuar", "Continuar", kBaseMeio, {0, -24}, {240, 56}, {0.5f, 1}, tela,
          [](TelaJogo& t) { t.PausarJogo(); }, menu_ui::kBotaoForte, 20);
}

SceneObject* MontarCameraMapa(World& w) {
    SceneObject* mapa = w.createTemplate("CameraMapa");
    mapa->setEulerAngles({90, 0, 0});
    auto* cam = mapa->addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 300;
    cam->nearClip = 1;
    cam->farClip = 1200;
    cam->depth = 10;  // over the vessel's view while the game is paused
    // Zoomed out, the map shows more than the streaming radius (the zoom + 350) reaches on the
    // screen's long side: there it shows plain forest, not a sky seen from above.
    cam->clear = engine::Camera::Clear::SolidColor;
    cam->background = Color(0.2f, 0.33f, 0.15f, 1);
    cam->hideLayer(kCamadaChãoMapa);  // zoomed in, the full ground
    // Lit from above at night so the map stays readable.
    auto* luz = mapa->addComponent<engine::Light>();
    luz->type = engine::LightType::Directional;
    luz->color = Color(0.85f, 0.9f, 1.0f, 1);
    luz->intensity = 0.9f;
    luz->setEnabled(false);
    return mapa;
}

engine::MeshPtr MalhaÂncora() {
    auto m = std::make_shared<engine::Mesh>();
    auto peça = [&](engine::Vec3 tamanho, engine::Vec3 pos, float giro) {
        m->append(*engine::makeBox(tamanho), engine::Mat4::trs(pos, engine::Quat::euler(0, giro, 0), engine::Vec3::one()));
    };
    // Seen from above: shank, stock, the ring on top and two flukes at the crown.
    peça({5, 2, 34}, {0, 0, 0}, 0);
    peça({22, 2, 4}, {0, 0, 11}, 0);
    peça({10, 2, 10}, {0, 0, 19}, 45);
    peça({5, 2, 18}, {-7, 0, -12}, -45);
    peça({5, 2, 18}, {7, 0, -12}, 45);
    return m;
}

}  // namespace

SceneObject* MontarTelaJogo(World& w) {
    SceneObject* raiz = w.createTemplate("TelaJogo");
    raiz->addComponent<engine::Canvas>()->sortOrder = 5;
    auto* tela = raiz->addComponent<TelaJogo>();

    MontarInstrumentos(w, raiz, tela);

    SceneObject* controles = Camada(w, raiz, "Controles");
    MontarControles(w, controles, tela);
    SceneObject* pausa = Camada(w, raiz, "PausaMapa", false);
    MontarMapaPausa(w, pausa, tela);
    // The photo view hides the controls; the report and the refuelling panels are filled
    // by their own behaviours.
    SceneObject* foto = Camada(w, raiz, "Foto", false);
    SceneObject* relatório = Camada(w, raiz, "Relatorio", false);
    SceneObject* abastecimento = Camada(w, raiz, "Abastecimento", false);
    tela->Painel = {controles, pausa, foto, relatório, abastecimento};
    MontarRelatorio(w, relatório, tela);
    MontarAbastecimento(w, abastecimento, tela);

    SceneObject* caixa = menu_ui::Painel(w, raiz, "CaixaMensagem", kTopoMeio, {0, 16}, {640, 150}, {0.5f, 0}, kPainelHud);
    caixa->getComponent<engine::Panel>()->raycastTarget = false;
    engine::Label* msg = menu_ui::Texto(w, caixa, "Mensagem", "", 19, kTexto, engine::HAlign::Center);
    msg->bestFit = true;
    msg->bestFitMinSize = 12;
    msg->bestFitMaxSize = 19;
    caixa->setActive(false);
    tela->Mensagem = msg;

    tela->CameraMapa = MontarCameraMapa(w);
    return raiz;
}

SceneObject* SetaNoMapa(World& w, SceneObject& barco, const std::string& nome, Color cor, float escala) {
    // A vessel is too small to see at the maps' scale: an arrow pointing ahead, high above it.
    static const engine::MeshPtr seta = [] {
        auto m = std::make_shared<engine::Mesh>("Seta do mapa");
        m->append(*engine::makeBox({6, 2, 20}), engine::Mat4::trs({0, 0, -4}, engine::Quat(), engine::Vec3::one()));
        m->append(*engine::makeBox({14, 2, 14}), engine::Mat4::trs({0, 0, 6}, engine::Quat::euler(0, 45, 0),
                                                                   engine::Vec3::one()));
        return m;
    }();
    SceneObject* o = w.createObject(nome, &barco);
    o->setLayer(kCamadaMarcadores);
    o->setLocalPosition({0, 140, 0});
    o->setLocalScale({escala, 1, escala});
    auto mat = std::make_shared<engine::Material>(nome, cor);
    mat->unlit = true;
    auto* r = o->addComponent<engine::MeshRenderer>(seta, std::vector<engine::MaterialPtr>{mat});
    r->castShadows = false;
    r->receiveShadows = false;
    return o;
}

SceneObject* MontarMinimapa(World& w, SceneObject& jogador) {
    SceneObject* rig = w.createObject("Minimapa", &jogador);
    SceneObject* olho = w.createObject("CameraMinimapa", rig);
    olho->setLocalPosition({0, 400, 0});
    olho->setLocalEulerAngles({90, 0, 0});
    auto* cam = olho->addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 280;  // the anchor ahead at 250 stays in the picture
    cam->nearClip = 1;
    cam->farClip = 900;
    cam->depth = -5;
    cam->targetTexture = std::make_shared<engine::Texture>("Minimapa", 256, 256);
    // The chunks' coarse map ground, the water and the markers (the vessels are arrows):
    // drawing the scene itself from above cost more than the player's whole view
    // (docs/performance.md).
    cam->cullingMask = kMáscaraMinimapa;
    // Fifteen pictures a second follow the vessel's turns smoothly enough at this scale.
    cam->refreshInterval = 1.0f / 15;

    auto marcador = [&](const std::string& nome, SceneObject* pai, engine::MeshPtr malha, Color cor) {
        SceneObject* o = w.createObject(nome, pai);
        o->setLayer(kCamadaMarcadores);
        auto mat = std::make_shared<engine::Material>(nome, cor);
        mat->unlit = true;
        auto* r = o->addComponent<engine::MeshRenderer>(malha, std::vector<engine::MaterialPtr>{mat});
        r->castShadows = false;
        r->receiveShadows = false;
        return o;
    };
    // On the player itself, not in the rig, so the pause map (which switches the rig off)
    // still shows where the vessel is.
    SetaNoMapa(w, jogador, "MarcadorJogador", Color(1.0f, 0.85f, 0.2f, 1), 1);

    SceneObject* mapaReal = w.createObject("MapaReal", rig);
    marcador("Ancora", mapaReal, MalhaÂncora(), Color(0.95f, 0.25f, 0.15f, 1))->setLocalPosition({0, 150, 250});
    return mapaReal;
}
