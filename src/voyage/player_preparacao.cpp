// The player's vessel at its creation: the live vessel, sound, collision, start pose,
// the barge and the load, weight and draught, then the voyage screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "catalog/embarcaveis.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"
#include "voyage/painel_viagem.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "voyage/cena_viagem.h"

namespace {

constexpr float kPi = 3.1415927f;
/// "Balsa_Acoplada" on an outbound leg before any barge was left there.
constexpr int kNenhumaBalsa = -1;

/// The on-board count a save point wrote for a cargo layer.
int CargaSalva(const Partida& p, int camada) {
    // This switch must pair the same layers and fields as CargaDoRegistro, which writes the counts
    // at a save point. A layer outside 11 to 17 gives 0, so such a group continues its voyage
    // empty.
    switch (camada) {
    case 11: return p.JogPassageiros;
    case 12: return p.JogMercadorias;
    case 13: return p.JogPescados;
    case 14: return p.JogCarretas;
    case 15: return p.JogAnimais;
    case 16: return p.JogGaloes;
    case 17: return p.JogVeiculos;
    default: return 0;
    }
}

int Menor(int a, int b) { return a < b ? a : b; }

/// Puts a barge on the water at (x, 0, z), heading `rumo`.
void PosicionarBalsa(Reboque& balsa, float x, float z, float rumo) {
    balsa.object().setPosition({x, 0, z});
    balsa.object().setEulerAngles({0, rumo, 0});
}

/// The coupling trigger of a barge: its last child.
engine::SceneObject* GatilhoBalsa(Reboque& balsa) {
    // The trigger is found by position alone, so a child added after it would be taken for the
    // trigger. The zero test comes first because n is unsigned and n - 1 would wrap to a huge
    // index.
    const std::size_t n = balsa.object().childCount();
    return n ? balsa.object().child(n - 1) : nullptr;
}

}  // namespace

// The vessel comes before the screen, because PrepararMonitor shows the coupled barge's cargo and
// reads ValorGanho. The time scale goes back to 1 first: left at 0 by a pause, it would make
// PassoMovimento return on every frame.
void Player::start() {
    world().setTimeScale(1);
    PrepararEmbarcação();
    PrepararMonitor();
}

void Player::PrepararEmbarcação() {
    const Configuracoes config = Sistema::CarregarConfiguracoes();
    if (!DadosVessel) {
        engine::log::error("Player: no vessel to sail; the voyage has no boat");
        return;
    }
    engine::World& w = world();
    engine::SceneObject& eu = object();
    Terreno* cena = terreno.get();

    // DadosVessel enters as the template and leaves as the live vessel, a child of the player
    // object. Fuel, cargo and water effects from here on belong to that copy, so nothing should be
    // set on the vessel before this line.
    DadosVessel = w.instantiate(*DadosVessel, &eu);
    ConfBarco& barco = *DadosVessel;
    barco.ConfigurarEmbarcação();
    barco.ConfigurarAcessorios();

    // The commander is hidden a few lines below but must still exist: CarregarObjetosInternos
    // takes the passengers' base materials from this figure and places no passengers without it.
    if (const engine::SceneObject* figura = cena_viagem::FiguraSentada(cena))
        Comandante = barco.CarregarComandante(*figura, cena_viagem::MateriaisComandante(cena), &barco.object());
    // Reached by child order, so rearranging the dashboard model would make PassoMovimento tilt
    // the wrong part with the power.
    if (barco.Painel && barco.Painel->child(3)) Manete = barco.Painel->child(3)->child(1);
    if (barco.Cameras && barco.Cameras->child(0)) barco.Cameras->child(0)->setActive(true);
    if (Comandante) Comandante->setActive(false);

    barco.AguaLancha(0);

    if (RoncoMotor) {
        RoncoMotor->volume = config.Volume;
        if (MotorVessel) RoncoMotor->clip = MotorVessel->Ronco;
        // The same resting pitch as kPitchParado in the movement code, which adds up to 1.5 at
        // full power; change the two together.
        RoncoMotor->pitch = 0.4f;
        RoncoMotor->loop = true;
        RoncoMotor->play();
    }
    if (Buzina) Buzina->volume = config.Volume;

    // The player object carries the collision box; the hull's own one would collide twice.
    auto* caixaCasco = barco.object().getComponent<engine::BoxVolume>();
    float comprimentoCasco = 0;
    if (caixaCasco) {
        comprimentoCasco = caixaCasco->size().z;
        if (auto* caixa = eu.getComponent<engine::BoxVolume>()) {
            caixa->setSize(caixaCasco->size());
            engine::Vec3 c = caixaCasco->center();
            // The hull sits AguaRefer behind the player object, so its box centre shifts by that
            // much to stay over the hull. A centre at z 2 with AguaRefer 5 becomes -3.
            c.z -= barco.AguaRefer;
            caixa->setCenter(c);
        }
        caixaCasco->setEnabled(false);
    }

    // The preparation gives the place of the bow; the pivot goes astern by the hull
    // (and a ferry's lowered ramp).
    float L = comprimentoCasco - barco.AguaRefer;
    // Only an active ramp lengthens the vessel. A hull of 30 with AguaRefer 12 gives L = 18, and a
    // ramp of 4 makes it 22; at heading 90 the pivot then moves 22 back along x and z stays.
    if (barco.Acessorio)
        for (const auto& a : barco.Acessorio->children())
            if (a->activeSelf() && a->compareTag("Rampa"))
                if (auto* caixaRampa = a->getComponent<engine::BoxVolume>()) L += caixaRampa->size().z;
    const float psi = eu.eulerAngles().y * kPi / 180.0f;
    const engine::Vec3 p = eu.position();
    eu.setPosition({p.x - std::sin(psi) * L, p.y, p.z - std::cos(psi) * L});

    // Taken after the shift astern, since this is where a grounded vessel is put back and where
    // DistTrajeto starts measuring. Taken earlier, it would add L to the distance sailed.
    UltimaPos = eu.position();
    UltimaRot = eu.eulerAngles();
    partida_ = UltimaPos;

    if (Destino) {
        if (auto* caixaDestino = Destino->getComponent<engine::BoxVolume>()) {
            // One percent larger than the port's box, so a vessel stopped against its face still
            // overlaps the trigger: a side of 100 becomes 101, half a unit at each end. It goes on
            // Destino itself because Contato compares the touched object with it.
            const engine::Vec3 tamanho = caixaDestino->size() * 1.01f;
            const engine::Vec3 centro = caixaDestino->center();
            auto* gatilho = Destino->addComponent<engine::BoxVolume>();
            gatilho->setSize(tamanho);
            gatilho->setCenter(centro);
            gatilho->setTrigger(true);
        }
    }

    engine::Preferences& prefs = w.preferences();
    const int sentido = sistema ? sistema->Sentido : -1;
    const bool rebocador = barco.Classe == "RBC";

    // A fresh outbound leg has left no barge yet: only an uncoupling on it replaces this
    // mark, so a return leg never moves a barge that was not left (stale keys would).
    if (sentido == -1 && !(sistema && sistema->EmViagem)) prefs.setInt(Chave::Balsa_Acoplada, kNenhumaBalsa);

    // Return leg of a tug: the barge it left outbound waits where it was left.
    if (rebocador && prefs.getInt(Chave::EmViagem) == 0 && sentido == 1 &&
        prefs.getInt(Chave::Balsa_Acoplada) != kNenhumaBalsa) {
        const int indice = prefs.getInt(Chave::Balsa_Acoplada);
        if (Reboque* balsa = cena_viagem::BalsaDaLista(cena, indice)) {
            // Despite its Y, the last key holds the barge's heading in degrees; the height is set
            // to 0.
            PosicionarBalsa(*balsa, prefs.getFloat(Chave::BalsaDesacopladaX), prefs.getFloat(Chave::BalsaDesacopladaZ),
                            prefs.getFloat(Chave::BalsaDesacopladaY));
            if (engine::SceneObject* g = GatilhoBalsa(*balsa)) g->setActive(true);
        } else {
            engine::log::warning("Player: no barge " + std::to_string(indice) + " in the scene to put back");
        }
    }

    // A continued voyage takes back what the save point recorded: the vessel's load
    // and the coupled barge. The earnings up to there were credited by that save
    // point's report, so this leg starts from 0.
    if (sistema && sistema->EmViagem) {
        const Partida viagem = Sistema::CarregarViagem();
        if (viagem.Acoplado && rebocador) {
            if (Reboque* balsa = cena_viagem::BalsaDaLista(cena, viagem.IndexBalsa)) {
                Balsa = balsa;
                // Switched off while coupled: the tug would otherwise lie in the trigger, and
                // Contato would answer with the refusal for a vessel that already has a barge.
                if (engine::SceneObject* g = GatilhoBalsa(*balsa)) g->setActive(false);
                PosicionarBalsa(*balsa, viagem.BalPosX, viagem.BalPosZ, viagem.BalRotY);
                balsa->Acoplamento(*this);
            } else {
                engine::log::warning("Player: the saved barge " + std::to_string(viagem.IndexBalsa) +
                                     " is not in the scene; continuing without it");
            }
        }
        // Counts are held between 0 and the capacity: 40 saved for a group of 30 gives 30, and -2
        // gives 0. This must precede CarregarObjetosInternos, which fills seats from these counts.
        for (const auto& g : barco.Embarcados)
            if (g) g->Quantidade = std::max(0, Menor(CargaSalva(viagem, g->LayerEmbarcavel), g->Capacidade));
        // The voyage record has no counts for the barge, so it comes back full. Without the Balsa
        // test this call would overwrite the vessel's restored counts with those in the
        // preferences.
        if (Balsa) CarregarDadosJogador();
        ValorGanho = 0;
    }

    CarregarObjetosInternos();

    const int rev = RevesVessel ? RevesVessel->Reversão : 0;
    // Speed is power * 55 / PesoBruto, so the barge must be counted: at power 200 a total of 100
    // gives 110, and a barge of another 100 halves that to 55.
    int peso = (RevesVessel ? RevesVessel->PesoBruto : 0) + (MotorVessel ? MotorVessel->PesoBruto : 0) + barco.PesoAtual(rev);
    if (Balsa) peso += Balsa->PesoAtual(rev);
    PesoBruto = static_cast<float>(peso);

    RecalcularEmpuxo();
}

void Player::PrepararMonitor() {
    if (TelaPainel) {
        engine::Behaviour* copia = world().instantiate(*TelaPainel);
        // TelaPainel must point to the copy before any message is sent, since Informar goes
        // through Painel and would otherwise reach the template.
        DefinirTelaPainel(copia);
        if (PainelViagem* p = Painel()) {
            p->ConfigurarTela(*this);
            if (Balsa) p->AjustarEmbarcaveis(Balsa->Embarcados);
        } else {
            engine::log::error("Player: the voyage screen template has no screen behaviour");
        }
    }
    const int sentido = sistema ? sistema->Sentido : -1;
    // A continued voyage had its earnings set to 0 above, so it gets the greeting for its
    // direction instead.
    if (ValorGanho >= 1)
        Informar("Rendimento contabilizado:\nR$ " + std::to_string(ValorGanho));
    else if (sentido == 1)
        Informar("BOA VIAGEM!\n\nViagem retornando do interior. Vá embarcando cargas e passageiros pelo caminho! A "
                 "âncora no mapa mostra o porto final!");
    else
        Informar("BOA VIAGEM!\n\nViagem para o interior. Prossiga deixando cargas e passageiros pelo caminho! A âncora "
                 "no mapa mostra o porto final!");
}

// Works on one target per call: with a barge coupled it fills the barge and leaves the vessel's
// counts alone; otherwise the vessel's groups take their counts from the preferences, cut to
// capacity.
void Player::CarregarDadosJogador() {
    if (Balsa) {
        for (const auto& g : Balsa->Embarcados)
            if (g) g->Quantidade = g->Capacidade;
        return;
    }
    if (!DadosVessel) return;
    engine::Preferences& prefs = world().preferences();
    for (const auto& g : DadosVessel->Embarcados) {
        if (!g) continue;
        const char* chave = Chave::Carga(g->LayerEmbarcavel);
        const int salvo = chave ? prefs.getInt(chave) : 0;
        g->Quantidade = Menor(salvo, g->Capacidade);
    }
}

void Player::CarregarObjetosInternos() {
    Terreno* cena = terreno.get();
    const std::vector<engine::MaterialPtr> conteineres = cena_viagem::MateriaisConteiner(cena);
    // With a barge coupled, only the barge's cargo is given objects here; the vessel's own groups
    // and seats are left as they are.
    if (Balsa) {
        for (const auto& g : Balsa->Embarcados)
            if (g) g->CarregarEmbarcavel(conteineres);
        return;
    }
    if (!DadosVessel) return;
    ConfBarco& barco = *DadosVessel;
    const engine::SceneObject* sentada = cena_viagem::FiguraSentada(cena);
    const engine::SceneObject* rede = cena_viagem::FiguraRede(cena);
    for (const auto& g : barco.Embarcados) {
        if (!g) continue;
        if (g->LayerEmbarcavel != 11) {
            g->CarregarEmbarcavel(conteineres);
            continue;
        }
        if (!barco.Cadeira) continue;
        const int assentos = static_cast<int>(barco.Cadeira->childCount());
        // Child 0 is not a seat, so passenger i takes child i, the numbering boarding also uses.
        // With six children and three passengers, seats 1 to 3 are filled and 4 and 5 are treated
        // as empty.
        for (int i = 1; i < assentos; ++i) {
            engine::SceneObject* assento = barco.Cadeira->child(static_cast<std::size_t>(i));
            if (i <= g->Quantidade) {
                if (Comandante && sentada && rede) {
                    std::vector<engine::MaterialPtr> roupa;
                    if (auto* malha = Comandante->getComponentInChildren<engine::MeshRenderer>(true))
                        roupa = malha->materials;
                    // Slots 1 and 2 are written next and must exist even if the commander has
                    // fewer materials or no mesh. The list is a local copy, so the commander keeps
                    // his own clothes.
                    if (roupa.size() < 3) roupa.resize(3);
                    roupa[1] = cena_viagem::MaterialPassageiro(cena, 1);
                    roupa[2] = cena_viagem::MaterialPassageiro(cena, 2);
                    barco.CarregarPassageiro(i, roupa, *sentada, *rede, &g->object());
                }
                assento->setActive(true);
            } else {
                // Empty armchairs stay in view; empty chairs and hammocks are put away.
                assento->setActive(assento->compareTag("Poltrona"));
            }
        }
    }
}

// Returns the preferences to an outbound start with no cargo. Balsa_Acoplada is not touched here;
// PrepararEmbarcação resets it when a fresh outbound leg begins.
void Player::ResetarViagem() {
    engine::Preferences& prefs = engine::World::current().preferences();
    prefs.setInt(Chave::EmViagem, 0);
    prefs.setInt(Chave::Sentido, -1);
    prefs.setInt(Chave::Acoplado, 0);
    for (const char* chave : Chave::CargaPorCamada) prefs.setInt(chave, 0);
}
