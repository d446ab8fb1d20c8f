/*
 * Drives the voyage screen: it writes gauges and messages, switches panels and cameras, and turns
 * the player's inputs into power and rudder values. ConfigurarTela has to run first, because it
 * stores the vessel in Jogador, through which the other methods reach the boat, the terrain and
 * the settings. Panels are addressed by fixed numbers: 0 controls, 1 pause map, 2 photo, 3 report,
 * 4 refuelling. CameraNum ties the camera switch to the searchlight, and update refreshes the
 * minimap and that light.
 */
#include "screen/tela_jogo.h"

#include <cmath>
#include <cstdlib>

#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"
#include "records/sistema.h"
#include "screen/abastecer.h"
#include "screen/camera.h"
#include "screen/screenshot.h"
#include "screen/tela_final.h"
#include "voyage/botao.h"
#include "voyage/controles.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "voyage/volante.h"
#include "world/terreno.h"

namespace {

// schedule and cancelScheduled have to be given the same name, or a pending call is not found and
// still runs.
constexpr const char* kDesativarMensagem = "DesativarMensagem";
constexpr const char* kVoltarControles = "VoltarControles";

// Children of the driving-controls panel shown in each control mode: 0 and 1 the levers,
// 2 the wheel, 3 and 4 accelerate and decelerate, 5 and 6 right and left.
constexpr bool kControlesPorModo[4][7] = {
    {false, false, true, true, true, false, false},   // Básico
    {false, false, false, true, true, true, true},    // Botões
    {true, true, true, false, false, false, false},   // Manete
    {false, false, false, false, false, false, false},  // Teclado
};

// Flips the object's own flag, so the switch works even while a parent is hidden. Null is accepted
// because a vessel may lack the part.
void Alternar(engine::SceneObject* o) {
    if (o) o->setActive(!o->activeSelf());
}

}  // namespace

// --- gauges -------------------------------------------------------------------------------

std::string TelaJogo::TextoVelocidade(float VelocidadeAtual) {
    // Hundredths as a whole number, written by hand: at most two decimals, no trailing
    // zeros, and no float noise such as 7.3999996.
    const long centésimos = static_cast<long>(std::trunc(VelocidadeAtual * 6.0f * 100.0f));
    // 1.25 gives 750 hundredths, split into 7 and 50. The absolute value is taken before the
    // split, so a negative speed does not produce a negative remainder.
    const long inteiro = std::labs(centésimos) / 100;
    const long resto = std::labs(centésimos) % 100;
    // The sign comes from the truncated hundredths: -0.5 reads "-3 nós", while -0.001 truncates to
    // 0 and reads "0 nós" without a minus.
    std::string t = (centésimos < 0 ? "-" : "") + std::to_string(inteiro);
    if (resto != 0) {
        t += '.';
        // The tens digit is written even when it is 0, so 4 hundredths read "0.04"; the units
        // digit is left out when it is 0, so 50 hundredths read ".5".
        t += static_cast<char>('0' + resto / 10);
        if (resto % 10 != 0) t += static_cast<char>('0' + resto % 10);
    }
    return t + " nós";
}

// Cut, not rounded: 0.996 reads "99%", so "100%" appears only once the full value is reached.
// Negative power keeps its sign, -0.25 giving "-25%".
std::string TelaJogo::TextoPotencia(float PotenciaPercentual) {
    return std::to_string(static_cast<int>(std::trunc(PotenciaPercentual * 100.0f))) + "%";
}

void TelaJogo::Velocimetro(float VelocidadeAtual) {
    if (Velocidade) Velocidade->text = TextoVelocidade(VelocidadeAtual);
}

void TelaJogo::Wattimetro(float PotenciaPercentual) {
    if (Potencia) Potencia->text = TextoPotencia(PotenciaPercentual);
}

void TelaJogo::Relogio(const std::string& Horario) {
    if (RelogioDig) RelogioDig->text = Horario;
}

void TelaJogo::TextoCombustivel(const std::string& texto) {
    if (Combustivel) Combustivel->text = texto;
}

void TelaJogo::MostrarBotãoAbast(bool mostrar) {
    if (BotãoAbast) BotãoAbast->setActive(mostrar);
}

void TelaJogo::MostrarBotãoAcopl(bool mostrar) {
    if (BotãoAcopl) BotãoAcopl->setActive(mostrar);
}

// Pairs group i with gauge i. The list is kept in grupos_ as the fallback for AtualizarEmbarcados,
// and a gauge without a group has its whole box hidden, not just its label.
void TelaJogo::AjustarEmbarcaveis(const std::vector<engine::Ref<Embarcaveis>>& E) {
    grupos_ = E;
    for (std::size_t i = 0; i < Medidores.size(); ++i) {
        engine::Label* rótulo = Medidores[i].get();
        engine::SceneObject* caixa = rótulo ? rótulo->object().parent() : nullptr;
        if (!caixa) continue;
        const Embarcaveis* g = i < E.size() ? E[i].get() : nullptr;
        if (!g) {
            caixa->setActive(false);
            continue;
        }
        caixa->setActive(true);
        // Layers map to icons from 11 upwards: layer 11 takes Embarcavel[0] and layer 13 takes
        // Embarcavel[2]. A layer outside the icon list clears the picture instead of keeping the
        // previous one.
        const int tipo = g->LayerEmbarcavel - 11;
        if (auto* ícone = caixa->getComponent<engine::Image>())
            ícone->texture = tipo >= 0 && tipo < static_cast<int>(Embarcavel.size()) ? Embarcavel[tipo] : nullptr;
    }
    // The boxes are settled by now, so the amounts go in at once instead of waiting for the next
    // cargo change.
    AtualizarEmbarcados();
}

void TelaJogo::AtualizarEmbarcados() {
    // The source is chosen anew on each call: the groups of Balsa while the player has one, else
    // the vessel's own, else the stored list. Coupling or uncoupling therefore shows at the next
    // refresh.
    const std::vector<engine::Ref<Embarcaveis>>* grupos = &grupos_;
    if (Player* p = Jogador.get()) {
        if (p->Balsa)
            grupos = &p->Balsa->Embarcados;
        else if (p->DadosVessel)
            grupos = &p->DadosVessel->Embarcados;
    }
    // Stops at the shorter of the two lists and skips empty entries. 12 aboard out of 40 reads
    // "12/40".
    for (std::size_t i = 0; i < grupos->size() && i < Medidores.size(); ++i)
        if (Medidores[i] && (*grupos)[i])
            Medidores[i]->text =
                std::to_string((*grupos)[i]->Quantidade) + "/" + std::to_string((*grupos)[i]->Capacidade);
}

// --- messages and panels ---------------------------------------------------------------------

void TelaJogo::InformarGanho(const std::string& texto) {
    if (!Mensagem) return;
    // A visible box means an earlier hide is still pending. It is cancelled so that a message
    // shown at second 0 and replaced at second 3 stays until second 8, instead of vanishing at 5.
    engine::SceneObject* caixa = Mensagem->object().parent();
    if (caixa && caixa->activeSelf())
        cancelScheduled(kDesativarMensagem);
    else if (caixa)
        caixa->setActive(true);
    Mensagem->text = texto;
    // Every message in the log as well, on one line: several can come in one frame (items
    // taken in one physics step), and only the last stays on the screen.
    std::string linha = texto;
    // The search resumes at the place just replaced; the inserted text holds no line break, so the
    // loop moves on and ends.
    for (std::size_t i = 0; (i = linha.find('\n', i)) != std::string::npos;) linha.replace(i, 1, " | ");
    engine::log::info("mensagem: " + linha);
    schedule(kDesativarMensagem, 5.0f, [this] { DesativarMensagem(); });
}

void TelaJogo::DesativarMensagem() {
    if (Mensagem && Mensagem->object().parent()) Mensagem->object().parent()->setActive(false);
}

// Out-of-range numbers and empty slots both give null, so callers need a single test.
engine::SceneObject* TelaJogo::ObjetoPainel(int i) const {
    return i >= 0 && i < static_cast<int>(Painel.size()) ? Painel[static_cast<std::size_t>(i)].get() : nullptr;
}

// Everything is hidden before one panel is shown, so two are never left on together. A number
// without a panel leaves the screen with none.
void TelaJogo::AtivarPainel(int PainelIndex) {
    for (auto& p : Painel)
        if (p) p->setActive(false);
    if (engine::SceneObject* p = ObjetoPainel(PainelIndex)) p->setActive(true);
}

void TelaJogo::VoltarControles() { AtivarPainel(0); }

// The time in the report is the text the clock label shows at this moment, and it is empty when
// there is no clock. Without a vessel the panel opens but its lines are not filled.
void TelaJogo::FinalizarPartida(int savePoint, const std::string& Municipio) {
    AtivarPainel(3);
    if (engine::SceneObject* painel = ObjetoPainel(3))
        if (auto* relatório = painel->getComponent<TelaFinal>())
            if (Player* p = Jogador.get())
                relatório->FinalizarTexto(savePoint, *p, RelogioDig ? RelogioDig->text : std::string(), Municipio);
}

// Also false when panel 3 or its TelaFinal is missing, so the caller cannot tell that from a
// failed write.
bool TelaJogo::SalvarGanhos() {
    engine::SceneObject* painel = ObjetoPainel(3);
    auto* relatório = painel ? painel->getComponent<TelaFinal>() : nullptr;
    return relatório && relatório->SalvarGanhos();
}

// With an Abastecer on panel 4 the request goes to it and no panel is switched here; without one
// the panel is simply shown.
void TelaJogo::AbrirAbastecimento() {
    engine::SceneObject* painel = ObjetoPainel(4);
    if (auto* abastecer = painel ? painel->getComponent<Abastecer>() : nullptr)
        abastecer->ConfigurarAbastecimento();
    else
        AtivarPainel(4);
}

void TelaJogo::Fotografar() {
    // Back to where the photo was taken from: the report must not give way to the controls,
    // or the leg could no longer be concluded.
    for (std::size_t i = 0; i < Painel.size(); ++i)
        if (Painel[i] && Painel[i]->activeSelf() && i != 2) painelAntesDaFoto_ = static_cast<int>(i);
    // The panel switch comes before the capture request, so that the controls or the report are
    // not in the picture.
    AtivarPainel(2);
    const std::string caminho = Screenshot::CriarScreenshots();
    // A second photo within half a second replaces the first one's return. The loop above skips
    // panel 2, so the panel remembered from before the first photo is still the one restored.
    cancelScheduled(kVoltarControles);
    schedule(kVoltarControles, 0.5f, [this, caminho] {
        AtivarPainel(painelAntesDaFoto_);
        // Said after the picture, so the message is not in it.
        const std::string texto = caminho.empty() ? std::string("Não foi possível salvar a foto: a pasta de imagens "
                                                                 "não pôde ser criada.")
                                                  : "Foto salva em " + caminho;
        // Only a return to the report uses its own notice line; from any other panel, or without
        // that label, the text goes through the message box.
        engine::SceneObject* painel = painelAntesDaFoto_ == 3 ? ObjetoPainel(3) : nullptr;
        TelaFinal* relatório = painel ? painel->getComponent<TelaFinal>() : nullptr;
        if (relatório && relatório->AvisoFoto) {
            relatório->AvisoFoto->text = texto;
            engine::log::info("mensagem: " + texto);
        } else {
            InformarGanho(texto);
        }
    });
}

// --- set-up ---------------------------------------------------------------------------------

int TelaJogo::ModoDeControle() const {
    // The vessel's own Sistema takes precedence over the global one. With neither, 0 selects the
    // first row of the mode table.
    if (Player* p = Jogador.get())
        if (p->sistema) return p->sistema->Controles;
    if (Sistema* s = Sistema::Atual()) return s->Controles;
    return 0;
}

// Jogador is set first because the helpers called below read it. CameraMapa starts as a template
// and from here on holds the hidden scene copy that PausarJogo switches on.
void TelaJogo::ConfigurarTela(Player& jogador) {
    Jogador = &jogador;
    if (CameraMapa) {
        engine::SceneObject* mapa = world().instantiate(*CameraMapa);
        mapa->setActive(false);
        CameraMapa = mapa;
    }
    if (jogador.DadosVessel)
        AjustarEmbarcaveis(jogador.DadosVessel->Embarcados);
    else
        AjustarEmbarcaveis({});
    Velocimetro(0);
    // The vessel writes the fuel once a minute; until then it reads what the tank holds.
    if (jogador.DadosVessel)
        TextoCombustivel(std::to_string(static_cast<int>(std::trunc(jogador.DadosVessel->Combustivel))) + " L");

    if (MapaJogador) {
        // A quarter of the screen height, whatever the window: kept in reference pixels.
        engine::UiSystem& ui = world().ui();
        const float escala = ui.scaleOf(*MapaJogador);
        // A 1080-pixel screen at scale 1.5 gives 270 / 1.5 = 180 reference pixels, which cover 270
        // real ones. A scale of 0 or less is replaced by 1 to avoid dividing by it.
        const float lado = 0.25f * static_cast<float>(ui.screenHeight()) / (escala > 0 ? escala : 1);
        if (auto* r = MapaJogador->getComponent<engine::RectLayout>()) r->sizeDelta = {lado, lado};
        LigarTexturaMinimapa();
    }

    const int modo = ModoDeControle();
    // The order of the first seven children has to match the columns of kControlesPorModo. A mode
    // outside 0 to 3 hides all seven.
    if (engine::SceneObject* controles = ObjetoPainel(0))
        for (std::size_t i = 0; i < 7 && i < controles->childCount(); ++i)
            controles->child(i)->setActive(modo >= 0 && modo < 4 && kControlesPorModo[modo][i]);
    // The keyboard hint is found by name, so it does not depend on its place among the children.
    // It runs after the table loop and therefore has the last word on the hint.
    if (engine::SceneObject* controles = ObjetoPainel(0))
        if (engine::SceneObject* dica = controles->find("DicaTeclado"))
            dica->setActive(modo == static_cast<int>(::ModoControle::Teclado));

    // Camera 0 is taken as the active one, and the distance slider stays hidden until
    // MudançaDeCamera reaches the last camera.
    CameraNum = 0;
    if (CamExtern) CamExtern->object().setActive(false);
}

void TelaJogo::LigarTexturaMinimapa() {
    // The vessel's minimap camera draws into a texture; the minimap panel shows it.
    Player* p = Jogador.get();
    auto* imagem = MapaJogador ? MapaJogador->getComponent<engine::Image>() : nullptr;
    if (!p || !p->MapaReal || !imagem) return;
    // The search starts at the parent when there is one, so a camera beside MapaReal is found as
    // well; true includes inactive objects.
    engine::SceneObject* rig = p->MapaReal->parent() ? p->MapaReal->parent() : p->MapaReal.get();
    engine::Camera* cam = rig->getComponentInChildren<engine::Camera>(true);
    if (!cam) return;
    // Created only when the camera has no texture yet, so calling this again reuses the same one.
    if (!cam->targetTexture) cam->targetTexture = std::make_shared<engine::Texture>("Minimapa", 256, 256);
    imagem->texture = cam->targetTexture;
    imagem->color = engine::Color::white();
}

// --- controls --------------------------------------------------------------------------------

float TelaJogo::DefPotenciaPlayer(float PotenciaIdl, int MotorPotencia) {
    // Gathers one snapshot of buttons, wheel, levers and keys for PotenciaControles, which
    // computes the result by mode. A missing lever counts as 0, and deltaTime lets changes depend
    // on elapsed time, not on the frame rate.
    EntradaControles e;
    e.BotãoAcelerar = BotãoAcelerar.get();
    e.BotãoDesacelerar = BotãoDesacelerar.get();
    e.BotãoDireita = BotãoDireita.get();
    e.BotãoEsquerda = BotãoEsquerda.get();
    e.volante = volante.get();
    e.ManetePotencia = ManetePotencia ? ManetePotencia->value() : 0;
    e.ManeteRedutor = ManeteRedutor ? ManeteRedutor->value() : 0;
    e.Teclas = LerTeclado(world().input());
    e.deltaTime = world().time().deltaTime;
    const int modo = ModoDeControle();
    // In lever mode the reducer can be moved only while RedutorLiberado accepts the power lever's
    // position, so the lock is renewed on every call.
    if (modo == static_cast<int>(::ModoControle::Manete) && ManeteRedutor)
        ManeteRedutor->interactable = RedutorLiberado(e.ManetePotencia);
    return PotenciaControles(modo, PotenciaIdl, MotorPotencia, e);
}

// Returns the rudder value and also turns the visible wheel, child 0 of the vessel's Painel. An
// absolute angle of 30 stays at 30 however often it is set, but a relative step of 2 adds up to 6
// over three calls, so calling this twice in a frame would turn the wheel too far.
float TelaJogo::DefVetorDireção(float Velocidade) {
    EntradaControles e;
    e.BotãoAcelerar = BotãoAcelerar.get();
    e.BotãoDesacelerar = BotãoDesacelerar.get();
    e.BotãoDireita = BotãoDireita.get();
    e.BotãoEsquerda = BotãoEsquerda.get();
    e.volante = volante.get();
    e.Teclas = LerTeclado(world().input());
    e.deltaTime = world().time().deltaTime;
    const LemeControles l = LemeControlesDe(ModoDeControle(), Velocidade, e);
    Player* p = Jogador.get();
    ConfBarco* barco = p ? p->DadosVessel.get() : nullptr;
    if (barco && barco->Painel && barco->Painel->childCount() > 0) {
        engine::SceneObject* roda = barco->Painel->child(0);
        if (l.RodaAbsoluta)
            roda->setLocalEulerAngles({0, l.RodaGraus, 0});
        else if (l.RodaGraus != 0)
            roda->rotate(engine::Vec3{0, l.RodaGraus, 0}, engine::Space::Self);
    }
    return l.Leme;
}

// --- the vessel's buttons ---------------------------------------------------------------------

void TelaJogo::LigarDesligarLuz() {
    if (Player* p = Jogador.get())
        if (p->DadosVessel) Alternar(p->DadosVessel->Iluminação.get());
}

void TelaJogo::LigarDesligarHolofote() {
    if (Player* p = Jogador.get())
        if (p->DadosVessel) Alternar(p->DadosVessel->Holofote.get());
}

void TelaJogo::AtivarPortolo() {
    if (Player* p = Jogador.get())
        if (p->DadosVessel) Alternar(p->DadosVessel->PortaSist.get());
}

void TelaJogo::BuzinarEmbarcação() {
    // A press while the horn is sounding is ignored, so the sound is not restarted from the
    // beginning.
    if (Player* p = Jogador.get())
        if (p->Buzina && !p->Buzina->isPlaying()) p->Buzina->play();
}

void TelaJogo::IgniçãoMotor() {
    if (Player* p = Jogador.get()) p->MotorIgnição();
}

void TelaJogo::DesacoplarRebocador() {
    if (Player* p = Jogador.get()) p->DesacoplarRebocador();
}

void TelaJogo::MapaAtivarDesativar() { Alternar(MapaJogador.get()); }

// --- pause map ---------------------------------------------------------------------------------

bool TelaJogo::Pausado() const {
    // The pause state is read from panel 1 itself, with no separate flag, so whatever shows or
    // hides that panel also changes what PausarJogo does next.
    engine::SceneObject* mapa = ObjetoPainel(1);
    return mapa && mapa->activeSelf();
}

void TelaJogo::PausarJogo() {
    Player* p = Jogador.get();
    Terreno* t = p ? p->terreno.get() : nullptr;
    engine::SceneObject* rigMinimapa = p && p->MapaReal ? p->MapaReal->parent() : nullptr;
    if (Pausado()) {
        AtivarPainel(0);
        // Closing the map gives terreno the vessel back as its reference and reloads the saved
        // distance, since ZoomMapaMudar may have changed it. t was reached through p, so p is not
        // null here.
        if (t) {
            t->Jogador = &p->object();
            t->Distancia = Sistema::CarregarConfiguracoes().Renderização;
        }
        world().setTimeScale(1);
        if (rigMinimapa) rigMinimapa->setActive(true);
        if (CameraMapa) CameraMapa->setActive(false);
        return;
    }
    AtivarPainel(1);
    // While the map is open, terreno takes the map camera as its reference object instead of the
    // vessel, so it can follow where the map is moved.
    if (t && CameraMapa) t->Jogador = CameraMapa;
    // The lamp is on at hour 5 or 18 and off from 6 through 17, and stays off without a terreno.
    // The camera starts 250 units above the vessel each time the map opens.
    if (CameraMapa) {
        if (auto* luz = CameraMapa->getComponentInChildren<engine::Light>(true))
            luz->setEnabled(t && (t->Hora < 6 || t->Hora > 17));
        if (p) CameraMapa->setPosition(p->object().position() + engine::Vec3{0, 250, 0});
    }
    world().setTimeScale(0);
    if (rigMinimapa) rigMinimapa->setActive(false);
    if (CameraMapa) CameraMapa->setActive(true);
}

// One slider value sets both the camera's view size and the terrain distance, which is kept 350
// larger: a zoom of 150 gives 500. Changing one alone could show ground that is not covered.
void TelaJogo::ZoomMapaMudar() {
    if (!ZoomMap) return;
    const float zoom = ZoomMap->value();
    if (CameraMapa)
        if (auto* cam = CameraMapa->getComponentInChildren<engine::Camera>(true)) cam->orthographicSize = zoom;
    if (Player* p = Jogador.get())
        if (p->terreno) p->terreno->Distancia = zoom + 350;
}

void TelaJogo::MovimentarMapaCursor(int i) {
    if (!CameraMapa || !ZoomMap) return;
    // The step follows the zoom: at 200 a press moves the map 40 units, at 50 only 10. Codes 1 and
    // 2 move along z, 3 and 4 along x, and any other code does nothing.
    const float passo = ZoomMap->value() / 5;
    engine::Vec3 d;
    switch (i) {
        case 1: d = {0, 0, -passo}; break;
        case 2: d = {0, 0, passo}; break;
        case 3: d = {-passo, 0, 0}; break;
        case 4: d = {passo, 0, 0}; break;
        default: return;
    }
    CameraMapa->setPosition(CameraMapa->position() + d);
}

// --- cameras -----------------------------------------------------------------------------------

engine::SceneObject* TelaJogo::RigsDoBarco() const {
    Player* p = Jogador.get();
    return p && p->DadosVessel ? p->DadosVessel->Cameras.get() : nullptr;
}

// Cycles through the vessel's cameras. With three, CameraNum goes 0, 1, 2 and back to 0; the last
// one is the external view, the only one with the distance slider.
void TelaJogo::MudançaDeCamera() {
    engine::SceneObject* rigs = RigsDoBarco();
    if (!rigs || rigs->childCount() == 0) return;
    const int n = static_cast<int>(rigs->childCount());
    CameraNum += 1;
    int anterior;
    if (CameraNum < n) {
        if (CameraNum == n - 1 && CamExtern) {
            CamExtern->object().setActive(true);
            // The slider shows where the camera is.
            DistCamExtern();
        }
        anterior = CameraNum - 1;
    } else {
        CameraNum = 0;
        if (CamExtern) CamExtern->object().setActive(false);
        anterior = n - 1;
    }
    // The old camera goes off before the new one comes on. With a single camera both are child 0,
    // and the reverse order would leave it off.
    rigs->child(static_cast<std::size_t>(anterior))->setActive(false);
    // Comandante is hidden in camera 0 and shown in all the others.
    if (Player* p = Jogador.get())
        if (p->Comandante) p->Comandante->setActive(CameraNum != 0);
    rigs->child(static_cast<std::size_t>(CameraNum))->setActive(true);
}

void TelaJogo::DistCamExtern() {
    engine::SceneObject* rigs = RigsDoBarco();
    Player* p = Jogador.get();
    if (!rigs || rigs->childCount() == 0 || !CamExtern || !p || !p->DadosVessel) return;
    engine::SceneObject* externa = rigs->child(rigs->childCount() - 1);
    if (externa->childCount() == 0) return;
    // The distance is measured in vessel lengths: a slider value of 2 on a vessel of length 15
    // puts the camera 30 units behind, so the same setting suits small and large boats.
    externa->child(0)->setLocalPosition({0, 0.5f, -(CamExtern->value() * p->DadosVessel->Comprimento)});
}

void TelaJogo::VisãoComando() {
    engine::SceneObject* rigs = RigsDoBarco();
    if (!rigs || rigs->childCount() == 0) return;
    engine::SceneObject* comando = rigs->child(0);
    comando->setLocalEulerAngles({10, 0, 0});
    // The orbit carries on from the reset view, not from where the last drag left it.
    if (auto* c = comando->getComponent<Câmera>()) c->DefinirOrbita(0, 10);
}

// --- each frame --------------------------------------------------------------------------------

void TelaJogo::AtualizarMinimapa() {
    Player* p = Jogador.get();
    // A minimap hidden by itself or by its panel is skipped, so nothing is computed for a map that
    // is not on show.
    if (!p || !MapaJogador || !MapaJogador->activeInHierarchy() || !p->Destino || !p->MapaReal) return;
    engine::SceneObject* rig = p->MapaReal.get();
    engine::SceneObject* âncora = rig->childCount() > 0 ? rig->child(0) : nullptr;
    const engine::Vec3 destino = p->Destino->position();
    const float d = engine::distance(p->object().position(), destino);
    if (d > 225) {
        // The target takes the rig's own height, so the rig turns towards the destination without
        // tilting up or down.
        rig->lookAt({destino.x, rig->position().y, destino.z});
        // The anchor is moved back to its far position only while its local height is below 150;
        // once it stands at 150, later frames leave it alone.
        if (âncora && âncora->localPosition().y < 150) âncora->setLocalPosition({0, 150, 250});
    } else if (âncora) {
        // At 225 units or less the anchor is fixed 140 units above the destination in world space,
        // no longer at a set offset from the rig.
        âncora->setPosition(destino + engine::Vec3{0, 140, 0});
    }
}

void TelaJogo::HolofoteSegueVisão() {
    Player* p = Jogador.get();
    ConfBarco* barco = p ? p->DadosVessel.get() : nullptr;
    if (!barco || !barco->Holofote || !barco->Holofote->activeSelf()) return;
    engine::SceneObject* rigs = barco->Cameras.get();
    // CameraNum can be out of range for this vessel's cameras, so it is checked before use as a
    // child index.
    if (!rigs || CameraNum < 0 || CameraNum >= static_cast<int>(rigs->childCount())) return;
    barco->Holofote->setLocalRotation(rigs->child(static_cast<std::size_t>(CameraNum))->localRotation());
}

void TelaJogo::update() {
    AtualizarMinimapa();
    HolofoteSegueVisão();
}
