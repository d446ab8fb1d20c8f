// Competitor and chartered vessels: preparation, departure, the per-frame steering and
// power, loading and unloading at port items, arrival, and the voyage record's lists.
#include "voyage/enemy.h"

#include <cmath>
#include <cstdlib>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "catalog/embarcaveis.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/volume.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/text3d.h"
#include "records/configuracoes.h"
#include "records/partida.h"
#include "records/sistema.h"
#include "voyage/cena_viagem.h"
#include "voyage/reboque.h"
#include "world/terreno.h"

namespace {

constexpr float kGrausParaRad = 0.017453292f;
constexpr int kCamadaPassageiro = 11;
/// Seconds of scaled time per in-game hour: 60 minutes of 8 s.
constexpr float kSegundosPorHora = 480.0f;
/// Inside this many units of its target a vessel cuts its power back.
constexpr float kRaioAproximação = 20.0f;

// Ties an item's layer to its list in the voyage record. Layers outside 11 to 17 give null, which
// callers must test when the layer comes from a group.
std::vector<int>* ListaDaCamada(Partida& p, int camada) {
    switch (camada) {
    case 11: return &p.Passageiros;
    case 12: return &p.Mercadorias;
    case 13: return &p.Pescados;
    case 14: return &p.Carretas;
    case 15: return &p.Animais;
    case 16: return &p.Galoes;
    case 17: return &p.Veiculos;
    default: return nullptr;
    }
}

// The cast only lets both overloads share one table; the result is const again, so nothing is
// written through it.
const std::vector<int>* ListaDaCamada(const Partida& p, int camada) {
    return ListaDaCamada(const_cast<Partida&>(p), camada);
}

// Height is ignored, so an item up on a quay counts by its distance across the water only.
float DistânciaPlana(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

engine::AudioSource* Enemy::Ronco() const { return RoncoMotor.get(); }
engine::NavMeshAgent* Enemy::Agente() const { return Autonomia.get(); }

// Without an engine the power is 0, and update then never raises `Potencia` above zero.
int Enemy::PotenciaMotor() const { return MotorVessel ? MotorVessel->Potencia : 0; }
int Enemy::Redução() const { return RevesVessel ? RevesVessel->Reversão : 0; }

void Enemy::RecalcularPeso() {
    PesoBruto = static_cast<float>((MotorVessel ? MotorVessel->PesoBruto : 0) + (RevesVessel ? RevesVessel->PesoBruto : 0) +
                                   (DadosVessel ? DadosVessel->PesoAtual() : 0));
}

engine::SceneObject* Enemy::ModeloEmbarcação() { return DadosVessel ? &DadosVessel->object() : nullptr; }
engine::SceneObject* Enemy::LuzesEmbarcação() { return DadosVessel ? DadosVessel->Iluminação.get() : nullptr; }

// Takes back entry `i` of the record's parallel lists, as DefSalvamento wrote them. It has to run
// before PrepararEmbarcação, which reads `restaurado_` and `Posição2` to choose the starting pose.
// A record without a full pose for `i` leaves the vessel as authored.
void Enemy::DefCarregamento(const Partida& Viagem, int i) {
    const auto k = static_cast<std::size_t>(i);
    if (i < 0 || k >= Viagem.ConPosX.size() || k >= Viagem.ConPosZ.size() || k >= Viagem.ConRotY.size()) {
        engine::log::warning("Enemy " + object().name() + ": a viagem salva não tem a entrada " + std::to_string(i));
        return;
    }
    // The authored end point stays known: an outbound marker goes there, not onto the saved pose.
    if (!restaurado_) fimAutorado_ = Posição2;
    restaurado_ = true;
    // The middle component is a heading in degrees, not a height; code that places the vessel from
    // `Posição2` has to set y to 0 itself.
    Posição2 = {Viagem.ConPosX[k], Viagem.ConRotY[k], Viagem.ConPosZ[k]};
    if (!DadosVessel) return;
    for (const auto& g : DadosVessel->Embarcados) {
        if (!g) continue;
        const std::vector<int>* lista = ListaDaCamada(Viagem, g->LayerEmbarcavel);
        // A saved count is held between 0 and the group's capacity: 45 saved for a capacity of 40
        // gives 40. A list too short for this entry leaves the group's own count.
        if (lista && k < lista->size()) g->Quantidade = std::max(0, std::min((*lista)[k], g->Capacidade));
    }
}

// Sets the vessel up but leaves this component, its agent and its sound switched off; the
// scheduled AtivarConcorrente turns them on together at departure. The load has to be settled
// before the weight is taken at the end, and a restored or chartered vessel must already have its
// data from DefCarregamento or Fretar.
void Enemy::PrepararEmbarcação(Terreno& terrenoRef, Biblioteca& biblioteca, const Configuracoes& Config) {
    terreno = &terrenoRef;
    engine::World& w = world();
    engine::SceneObject& eu = object();
    if (!DadosVessel) {
        engine::log::warning("Enemy " + eu.name() + ": sem embarcação; fica parado");
        setEnabled(false);
        return;
    }
    ConfBarco& barco = *DadosVessel;
    biblioteca.CarregarCustomização(barco);
    if (barco.Painel) w.destroy(barco.Painel.get());

    barco.ConfigurarEmbarcação();
    if (const engine::SceneObject* figura = cena_viagem::FiguraSentada(&terrenoRef))
        Comandante = barco.CarregarComandante(*figura, cena_viagem::MateriaisComandante(&terrenoRef), &barco.object());
    barco.AguaLancha(0);
    barco.EmpuxoEmbarcação();

    RoncoMotor = eu.getComponent<engine::AudioSource>();
    Autonomia = eu.getComponent<engine::NavMeshAgent>();
    // An agent without a surface of its own borrows the one on the terrain's `Inimigos` object.
    if (engine::NavMeshAgent* a = Agente(); a && !a->surface && terrenoRef.Inimigos)
        a->surface = terrenoRef.Inimigos->getComponent<engine::NavMeshSurface>();
    if (engine::NavMeshAgent* a = Agente()) {
        a->setSpeed(0);
        a->setEnabled(false);
    }
    if (engine::AudioSource* s = Ronco()) {
        // Heard from where it sails: full within a vessel length or two of the camera,
        // silent a few hundred units off.
        s->volume = Config.Volume;
        s->spatial = true;
        s->referenceDistance = kRoncoPerto;
        s->maxDistance = kRoncoLonge;
        if (MotorVessel) s->clip = MotorVessel->Ronco;
        s->pitch = 0.4f;
        s->loop = true;
        s->setEnabled(false);
    }
    setEnabled(false);

    const float A = barco.AguaRefer;
    const float psi = eu.eulerAngles().y * kGrausParaRad;
    const engine::Vec3 p0 = eu.position();
    // The pivot moves A units forward along the heading: at 0 degrees that is +z, at 90 degrees
    // +x.
    eu.setPosition({p0.x + std::sin(psi) * A, p0.y, p0.z + std::cos(psi) * A});

    if (auto* casco = barco.object().getComponent<engine::BoxVolume>()) {
        if (auto* caixa = eu.getComponent<engine::BoxVolume>()) {
            caixa->setSize(casco->size());
            engine::Vec3 c = casco->center();
            // This cancels the shift of the pivot. At heading 0 and unit scale, with A = 5, a
            // pivot moved from z 100 to 105 and a centre of 2 - 5 = -3 puts the box at 102, where
            // it would have been before.
            c.z -= A;
            caixa->setCenter(c);
        }
        // The model's own box goes off, so the hull is not represented by two overlapping boxes.
        casco->setEnabled(false);
    }

    if (barco.Iluminação)
        for (std::size_t i = 0; i < barco.Iluminação->childCount(); ++i) {
            // The lights are told apart by child index alone, so reordering the children would
            // change which two keep their own range and intensity.
            if (i == 2 || i == 3) continue;
            if (auto* luz = barco.Iluminação->child(i)->getComponent<engine::Light>()) {
                luz->range = 3;
                luz->intensity = static_cast<float>(Config.LuzConc) * 0.5f;
            }
        }

    if (!Fretado) {
        if (barco.Bombordo) w.destroy(&barco.Bombordo->object());
        if (barco.Boreste) w.destroy(&barco.Boreste->object());
    }

    // Without `sistema` the leg counts as outbound; here and in the other methods only the value 1
    // means inbound.
    const int sentido = sistema ? sistema->Sentido : -1;
    // A competitor the saved voyage does not hold (they were switched on after it was saved)
    // sets out as on a fresh leg.
    const bool continuando = sistema && sistema->EmViagem && restaurado_;
    engine::SceneObject* localizador = sistema ? sistema->Localizador.get() : nullptr;
    // Without the marker model `PortoFinal` is not set, and update then has no end point to fall
    // back on once no item is left to serve.
    auto marcar = [&](const engine::Vec3& onde) {
        if (!localizador) {
            engine::log::warning("Enemy " + eu.name() + ": sem modelo Localizador; não há marca final");
            return;
        }
        PortoFinal = w.instantiate(*localizador, onde, engine::Quat::identity());
    };
    float atraso = 0;
    if (sentido == 1) {
        // Inbound: it starts at the interior end and sails back to where the scene put it.
        const engine::Vec3 p = eu.position();
        // The scene position was read into `p` before this move, since it is where the inbound leg
        // ends.
        eu.setPosition({Posição2.x, 0, Posição2.z});
        eu.setEulerAngles({0, Posição2.y, 0});
        marcar(p);
        // A continued leg keeps the load the record gave back.
        if (!continuando)
            for (const auto& g : barco.Embarcados)
                if (g) g->Quantidade = 0;
    } else {
        const engine::Vec3 fim = FimAutorado();
        // `fim.y` is a heading, so the marker's height is given as 0 instead.
        marcar({fim.x, 0, fim.z});
        if (continuando) {
            eu.setPosition({Posição2.x, 0, Posição2.z});
            eu.setEulerAngles({0, Posição2.y, 0});
        } else {
            for (const auto& g : barco.Embarcados) {
                if (!g) continue;
                // Half full up to one short of full: the upper bound of the draw is excluded.
                const int a = g->Capacidade / 2, b = g->Capacidade;
                // A capacity of 9 draws 4 to 8. A capacity of 0 makes both bounds 0, an empty
                // range, so the draw is skipped.
                g->Quantidade = a < b ? w.random().range(a, b) : a;
            }
            // Only a fresh outbound leg waits: an hour difference of 2 means 960 seconds of scaled
            // time. Inbound and continued legs keep a delay of 0.
            atraso = static_cast<float>(HoraDiferenca) * kSegundosPorHora;
        }
    }
    schedule("AtivarConcorrente", atraso, [this] { AtivarConcorrente(); });
    RecalcularPeso();
}

// Makes this vessel a chartered one that shadows a competitor of the stretch. It has to run before
// PrepararEmbarcação, which reads the vessel data, end point, hour difference and `Fretado` flag
// set here. Without a competitor the start, end point and pickup tag stay as they were.
void Enemy::Fretar(ConfBarco& copia, const Biblioteca& biblioteca, engine::SceneObject* grupo, int indice) {
    // Set before the search below, which skips chartered vessels; otherwise this one could pick
    // itself when it is in `grupo`.
    Fretado = true;
    DadosVessel = &copia;
    RevesVessel = biblioteca.RevesDe(copia);
    MotorVessel = biblioteca.MotorDe(copia);
    std::vector<Enemy*> rivais;
    if (grupo)
        for (const auto& f : grupo->children())
            if (auto* r = f->getComponent<Enemy>(); r && !r->Fretado) rivais.push_back(r);
    if (rivais.empty()) {
        engine::log::warning("Enemy " + object().name() + ": nenhum concorrente no trecho para seguir; o fretado fica parado");
        return;
    }
    const auto n = rivais.size();
    const auto k = static_cast<std::size_t>(indice < 0 ? 0 : indice);
    Enemy& r = *rivais[k % n];
    const engine::SceneObject& ro = r.object();
    // k % n picks the competitor and k / n the place behind it. With 3 competitors, index 4
    // follows the second one at 120 units astern and ends 60 units to its side, so charters
    // sharing a competitor do not start or end on one spot.
    const float atrás = 60.0f * static_cast<float>(1 + k / n);
    object().setPosition(ro.position() - ro.forward() * atrás);
    object().setEulerAngles({0, ro.eulerAngles().y, 0});
    // On a fresh outbound leg the charter leaves one in-game hour, 480 seconds, after its
    // competitor.
    HoraDiferenca = r.HoraDiferenca + 1;
    TagEmbarque = r.TagEmbarque;
    if (!sistema) sistema = r.sistema;
    // Its end point beside the competitor's, to starboard of the heading it ends on.
    const engine::Vec3 fim = r.FimAutorado();
    const float h = fim.y * kGrausParaRad, lado = 30.0f * static_cast<float>(1 + k / n);
    // (cos h, -sin h) points to the right of the heading: at 0 degrees the end point moves toward
    // +x, at 90 degrees toward -z.
    Posição2 = {fim.x + std::cos(h) * lado, fim.y, fim.z - std::sin(h) * lado};
}

void Enemy::AtivarConcorrente() {
    // A vessel that has arrived must not be started again by a departure still scheduled.
    if (chegou_) return;
    setEnabled(true);
    if (engine::AudioSource* s = Ronco()) {
        s->setEnabled(true);
        s->play();
    }
    if (engine::NavMeshAgent* a = Agente()) a->setEnabled(true);
    CarregarObjetosInternos();
    // Runs after the load has been placed, so the buoyancy is worked out with the cargo and
    // passengers in position.
    if (DadosVessel) DadosVessel->EmpuxoEmbarcação();
}

// Shows the load that the counts stand for: cargo groups do it themselves, passengers are seated
// one by one. If the commander or a figure model is missing, the seats are still switched on but
// no passenger is created.
void Enemy::CarregarObjetosInternos() {
    if (!DadosVessel) return;
    Terreno* cena = terreno.get();
    ConfBarco& barco = *DadosVessel;
    const std::vector<engine::MaterialPtr> conteineres = cena_viagem::MateriaisConteiner(cena);
    const engine::SceneObject* sentada = cena_viagem::FiguraSentada(cena);
    const engine::SceneObject* rede = cena_viagem::FiguraRede(cena);
    for (const auto& g : barco.Embarcados) {
        if (!g) continue;
        if (g->LayerEmbarcavel != kCamadaPassageiro) {
            g->CarregarEmbarcavel(conteineres);
            continue;
        }
        if (!barco.Cadeira) continue;
        const int assentos = static_cast<int>(barco.Cadeira->childCount());
        // Seats are filled from child 1, so passenger n sits on child n; Atender relies on the
        // same numbering when it seats a newcomer. Child 0 is left alone.
        for (int i = 1; i < assentos; ++i) {
            engine::SceneObject* assento = barco.Cadeira->child(static_cast<std::size_t>(i));
            if (i <= g->Quantidade) {
                if (Comandante && sentada && rede) {
                    std::vector<engine::MaterialPtr> roupa;
                    if (auto* malha = Comandante->getComponentInChildren<engine::MeshRenderer>(true)) roupa = malha->materials;
                    // The next two lines write slots 1 and 2, so the commander's material list is
                    // stretched to at least three first.
                    if (roupa.size() < 3) roupa.resize(3);
                    roupa[1] = cena_viagem::MaterialPassageiro(cena, 1);
                    roupa[2] = cena_viagem::MaterialPassageiro(cena, 2);
                    barco.CarregarPassageiro(i, roupa, *sentada, *rede, &g->object());
                }
                assento->setActive(true);
            } else {
                // An empty seat stays visible only when it is tagged "Poltrona"; the others appear
                // with their passenger.
                assento->setActive(assento->compareTag("Poltrona"));
            }
        }
    }
}

// Picks a target when there is none, serves it when lying close enough, and otherwise moves the
// power one step. Speed, engine sound, wake and smoke all follow from the power.
void Enemy::update() {
    engine::NavMeshAgent* agente = Agente();
    if (!agente || !DadosVessel) return;

    if (!DestinoEnemy) {
        engine::SceneObject* alvo = nullptr;
        const Embarcaveis* primeiro = DadosVessel->Embarcados.empty() ? nullptr : DadosVessel->Embarcados[0].get();
        const int sentido = sistema ? sistema->Sentido : -1;
        // Only the first group decides whether items are looked for at all: inbound it needs room,
        // outbound it needs something left to put ashore.
        const bool procurar = primeiro && (sentido == 1 ? primeiro->Quantidade < primeiro->Capacidade : primeiro->Quantidade > 0);
        if (procurar && !TagEmbarque.empty()) {
            // Only an item one of its groups can take on or put ashore: a tagged kind it does
            // not carry would hold it at that item for good.
            for (engine::SceneObject* o : world().findWithTag(TagEmbarque))
                if (!o->destroyRequested() && PodeAtender(o->layer())) {
                    // The first match in the order of the tag search is taken, which need not be
                    // the nearest.
                    alvo = o;
                    break;
                }
        }
        // With no item left to serve, the vessel heads for its end marker.
        if (!alvo) alvo = PortoFinal.get();
        DestinoEnemy = alvo;
        if (alvo) agente->setDestination(alvo->position());
        return;
    }

    // The target may lie ashore (a port item on the quay): what counts is how far the
    // vessel still has to sail to the nearest water it can reach.
    float d = engine::distance(DestinoEnemy->position(), object().position());
    const bool naÁgua = agente->onMesh() && agente->hasDestination();
    // For an item 12 units inland the straight distance would never fall below 12 and would hold
    // an engine of 100 at 60; the remaining path can reach 0 and let the vessel stop.
    if (naÁgua) d = std::min(d, agente->remainingDistance());
    // Lying alongside the quay at the water nearest the item, the crew reaches it even when
    // the hull's box does not: it is handled as the contact would.
    if (naÁgua && DestinoEnemy != PortoFinal && agente->speed() <= 1.0f && agente->remainingDistance() < 1.5f &&
        DistânciaPlana(DestinoEnemy->position(), object().position()) <= DadosVessel->Comprimento * 0.5f + 10.0f) {
        // The end marker is excluded from this shortcut, so arrival needs real contact through
        // onTriggerStay.
        Atender(*DestinoEnemy);
        return;
    }
    const int potencia = PotenciaMotor();
    if (d < kRaioAproximação) {
        // The factor 0.05 is 1/20, matching the approach radius: with an engine of 300 the ceiling
        // is 150 at 10 units and 0 at the target. Power above the ceiling is cut at once, power
        // below it climbs by 1 a frame.
        const int b = static_cast<int>(d * 0.05f * static_cast<float>(potencia));
        Potencia = Potencia >= b ? b : Potencia + 1;
    } else if (Potencia < potencia) {
        Potencia += 1;
    }

    // All that follows depends on the power, so an unchanged value ends the frame here. A change
    // of weight alone therefore reaches the speed only at the next power step.
    if (Potencia == PotenciaAnt) return;
    PotenciaAnt = Potencia;
    // Power 200 at a weight of 5500 gives 200 * 55 / 5500 = 2 units per second. A weight of zero
    // gives speed 0 instead of a division by zero.
    const float velocidade = PesoBruto > 0 ? static_cast<float>(static_cast<int>(static_cast<float>(Potencia) * 55.0f)) / PesoBruto : 0;
    agente->setSpeed(velocidade);
    // The pitch runs from 0.4 at zero power to 1.9 at full power.
    if (engine::AudioSource* s = Ronco())
        s->pitch = potencia > 0 ? static_cast<float>(Potencia) / static_cast<float>(potencia) * 1.5f + 0.4f : 0.4f;
    DadosVessel->AguaLancha(velocidade);
    if (Balsa) Balsa->AguaReboque(velocidade);
    if (engine::ParticleEmitter* f = DadosVessel->Fumaça.get()) {
        // Alpha is a fraction of 1, so a power of 300 gives 15 / 255, about 0.06. The emitter is
        // switched off at a power of 20 or less.
        f->startColor.a = static_cast<float>(std::abs(Potencia)) / 20.0f / 255.0f;
        f->object().setActive(std::abs(Potencia) > 20);
    }
}

void Enemy::Parar() {
    // The flag outlives this call: it blocks a later AtivarConcorrente and tells Atender to finish
    // the arrival.
    chegou_ = true;
    if (engine::NavMeshAgent* a = Agente()) {
        a->setSpeed(0);
        a->setEnabled(false);
    }
    Potencia = PotenciaAnt = 0;
    if (engine::AudioSource* s = Ronco()) {
        s->stop();
        s->setEnabled(false);
    }
    setEnabled(false);
    if (!DadosVessel) return;
    engine::World& w = world();
    // The groups stay, empty, so a later save point or contact that reads them finds them;
    // only what they show goes.
    for (const auto& g : DadosVessel->Embarcados) {
        if (!g) continue;
        g->Quantidade = 0;
        for (const auto& filho : g->object().children()) w.destroy(filho.get());
    }
    DadosVessel->EmpuxoEmbarcação();
    if (DadosVessel->AguasObj) w.destroy(DadosVessel->AguasObj.get());
}

// Has to apply the same room and load tests as Atender. If it accepted an item that Atender skips,
// the vessel would choose that item and stay there.
bool Enemy::PodeAtender(int camada) const {
    if (!DadosVessel) return false;
    const int sentido = sistema ? sistema->Sentido : -1;
    for (const auto& g : DadosVessel->Embarcados)
        if (g && g->LayerEmbarcavel == camada && (sentido == 1 ? g->Quantidade < g->Capacidade : g->Quantidade > 0))
            return true;
    return false;
}

void Enemy::onTriggerStay(engine::Volume& other) { Atender(other.object()); }

// Handles one touched object: the end marker stops the vessel, an item is taken aboard inbound or
// used up by unloading outbound. It is reached both from contacts and from update, so it must cope
// with the same object twice, and it acts only at a speed of 1 or less.
void Enemy::Atender(engine::SceneObject& tocado) {
    engine::NavMeshAgent* agente = Agente();
    if (!agente || agente->speed() > 1.0f || !DadosVessel) return;
    if (&tocado == PortoFinal.get()) {
        // Touching the marker counts only while it is the current target, so crossing it on the
        // way to an item does not end the voyage.
        if (!enabled() || DestinoEnemy.get() != PortoFinal.get()) return;
        Parar();
    }
    const bool chegada = chegou_;
    const int camada = tocado.layer();
    const int sentido = sistema ? sistema->Sentido : -1;
    const int rev = Redução();
    bool achou = false, atendeu = false;
    for (const auto& gr : DadosVessel->Embarcados) {
        Embarcaveis* g = gr.get();
        if (!g || g->LayerEmbarcavel != camada) continue;
        achou = true;
        // Once one group has served the item it is marked for destruction, so a second group of
        // the same layer, or another contact in the same frame, does not count it again.
        if (tocado.destroyRequested()) continue;
        if (sentido == 1) {
            if (g->Quantidade >= g->Capacidade) continue;
            world().destroy(&tocado);
            atendeu = true;
            g->Quantidade += 1;
            PesoBruto += static_cast<float>(Embarcaveis::PesoEmbarcaveis(camada, rev));
            if (camada != kCamadaPassageiro) {
                g->CarregarEmbarcavel(true);
            } else if (DadosVessel->Cadeira) {
                std::vector<engine::MaterialPtr> roupa;
                // The clothes are read from the touched figure after destroy was called on it,
                // which relies on destroy only marking the object at that point.
                if (auto* malha = tocado.getComponentInChildren<engine::MeshRenderer>(true)) roupa = malha->materials;
                const engine::SceneObject* sentada = cena_viagem::FiguraSentada(terreno.get());
                const engine::SceneObject* rede = cena_viagem::FiguraRede(terreno.get());
                if (sentada && rede) DadosVessel->CarregarPassageiro(g->Quantidade, roupa, *sentada, *rede, &g->object());
                // The count has already gone up, so it is the newcomer's seat number.
                const auto n = static_cast<std::size_t>(g->Quantidade);
                if (n < DadosVessel->Cadeira->childCount()) {
                    engine::SceneObject* assento = DadosVessel->Cadeira->child(n);
                    if (!assento->compareTag("Poltrona")) assento->setActive(true);
                }
            }
        } else {
            if (g->Quantidade <= 0) continue;
            world().destroy(&tocado);
            atendeu = true;
            g->Quantidade -= 1;
            PesoBruto -= static_cast<float>(Embarcaveis::PesoEmbarcaveis(camada, rev));
            if (camada != kCamadaPassageiro) {
                g->CarregarEmbarcavel(false);
            } else {
                // Read after the count went down, so it is the index of the last figure: from 3
                // passengers, child 2 is removed. Decrementing later would point one past the end.
                const auto n = static_cast<std::size_t>(g->Quantidade);
                if (n < g->object().childCount()) world().destroy(g->object().child(n));
                else engine::log::warning("Erro em " + object().name());
            }
        }
    }
    // `achou` is also true for a full or empty group, so only a kind the vessel does not carry is
    // logged. Remembering the object keeps a lasting contact from logging every frame.
    if (!achou && camada >= 11 && camada <= 17 && avisado_.get() != &tocado) {
        avisado_ = &tocado;
        engine::log::warning("E" + object().name());
    }
    // Touching anything else (the player's hull, another vessel, an item it has no room
    // for) changes nothing: the target stays, so the power and the course keep their step.
    if (!atendeu && !chegada) return;
    // Rebuilds the weight from its parts, replacing the running sum changed in the loop.
    RecalcularPeso();
    DadosVessel->EmpuxoEmbarcação();
    // Clearing the target makes the next update choose again: another item, or the end marker.
    DestinoEnemy = nullptr;
}

// Appends this vessel as one entry across the record's parallel lists. The index is simply the
// order of the calls, so loading must hand each vessel the same index it was saved under.
void Enemy::DefSalvamento(Partida& Viagem) {
    const engine::Vec3 p = object().position();
    Viagem.ConPosX.push_back(p.x);
    Viagem.ConPosZ.push_back(p.z);
    Viagem.ConRotY.push_back(object().eulerAngles().y);
    // The size test lets only the first group of a layer write its count; a second push would land
    // in the next vessel's entry.
    if (DadosVessel)
        for (const auto& g : DadosVessel->Embarcados)
            if (g)
                if (std::vector<int>* lista = ListaDaCamada(Viagem, g->LayerEmbarcavel))
                    if (lista->size() < Viagem.ConPosX.size()) lista->push_back(g->Quantidade);
    // Kinds the vessel does not carry get a 0, so all lists end at the same length. Without it the
    // next vessel's count would slide into this entry.
    for (int camada = 11; camada <= 17; ++camada) {
        std::vector<int>* lista = ListaDaCamada(Viagem, camada);
        while (lista->size() < Viagem.ConPosX.size()) lista->push_back(0);
    }
}
