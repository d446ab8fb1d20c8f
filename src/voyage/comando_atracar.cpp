#include "voyage/comando_atracar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/volume.h"
#include "platform/ui/input.h"
#include "records/sistema.h"
#include "voyage/comando_pilot.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/geo/mapa_rio.h"
#include "world/geradores.h"
#include "world/pontao.h"
#include "world/portos.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kPrimeiraCamadaItem = 11, kÚltimaCamadaItem = 17;
/// Items of a structure stand within this many units of its origin (a port's row is 12 long).
constexpr float kRaioItens = 12;
/// The hull's side this far outside the row of items: their triggers reach 0.7 to 0.8 from
/// their middle, and the vessel comes onto its line to a few tenths.
constexpr float kFolgaCostado = 0.0f;
/// The bow this far past the furthest item along the way in.
constexpr float kAlémDoÚltimo = 0.6f;
/// Where the row of items stands when none is left: a port's deck front is at local z 6,
/// a pontoon's at its box's front, a pier's item side 0.8 from its axis; items wait 0.3
/// (0.1 on a pier) inside that edge.
constexpr float kFrentePorto = 6, kLadoFlutuante = 0.8f;
/// Along the line it comes on at this target speed: below 1, so items are taken as it passes.
constexpr float kVelocidadeAtracar = 0.7f;
/// It stops this far before the berth: the speed decays for about 1.2 units after the
/// power is cut.
constexpr float kAntesDoPonto = 1.2f;
const float kRecuos[] = {60, 45, 30};
/// The way in lies this far further astern than the line's start, out in open water.
constexpr float kEntradaAtrás = 30;
/// The line approach steers onto its line up to 12 units before its own target and holds
/// the heading alone after that: its target lies this far past the berth, so the vessel
/// is still steered onto the line when it stops.
constexpr float kAlvoAlém = 15;

engine::Vec3 Direção(float graus) {
    const float r = graus * kPi / 180;
    return {std::sin(r), 0, std::cos(r)};
}

float Rumo(engine::Vec3 d) { return std::atan2(d.x, d.z) * 180 / kPi; }

float Dot(engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.z * b.z; }

float Horizontal(engine::Vec3 a, engine::Vec3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool PodeTrocar(const std::vector<engine::Ref<Embarcaveis>>& grupos, int camada, bool embarcar) {
    for (const auto& g : grupos)
        if (g && g->LayerEmbarcavel == camada && (embarcar ? g->Quantidade < g->Capacidade : g->Quantidade > 0))
            return true;
    return false;
}

}  // namespace

bool PlanejarAtracação(const MapaRio* mapa, const engine::SceneObject& estrutura,
                       const std::vector<engine::Vec3>& itens, const Player& jogador, Atracadouro& berço,
                       std::string& motivo) {
    const auto* casco = jogador.object().getComponent<engine::BoxVolume>();
    if (!casco) {
        motivo = "the player's vessel has no hull box";
        return false;
    }
    const float meiaBoca = casco->size().x * 0.5f;
    const float meioComprimento = casco->size().z * 0.5f, centroCasco = casco->center().z;

    const float phi = estrutura.eulerAngles().y;
    const engine::Vec3 o{estrutura.position().x, 0, estrutura.position().z};
    const engine::Vec3 eixoZ = Direção(phi), eixoX{eixoZ.z, 0, -eixoZ.x};
    engine::Vec3 fora, aoLongo;  // out over the water from the row; along the row
    float bordaSemItens = 0;      // the row's offset along `fora` when no item is left
    std::vector<engine::Vec3> sentidos;  // headings the vessel may lie at, along the row
    if (estrutura.getComponent<Portos>() || estrutura.getComponent<Pontao>()) {
        fora = eixoZ;
        aoLongo = eixoX;
        float frente = kFrentePorto;
        if (estrutura.getComponent<Pontao>())
            if (const auto* caixa = estrutura.getComponent<engine::BoxVolume>())
                frente = caixa->center().z + caixa->size().z * 0.5f;
        bordaSemItens = frente - 0.3f;
        sentidos = {eixoX, eixoX * -1.0f};
    } else if (const auto* pier = estrutura.getComponent<Geradores>()) {
        const float lado = pier->Lateral < 0 ? -1.0f : 1.0f;
        fora = eixoX * lado;
        aoLongo = eixoZ;
        bordaSemItens = kLadoFlutuante - 0.1f;
        sentidos = {eixoZ * -1.0f};  // bow in toward the bank, along the pier
    } else {
        motivo = "\"" + estrutura.name() + "\" is not a port, a floating pier or a fuel pontoon";
        return false;
    }

    float borda = itens.empty() ? bordaSemItens : -std::numeric_limits<float>::infinity();
    for (const auto& p : itens) borda = std::max(borda, Dot(p - o, fora));
    const float linha = borda + kFolgaCostado + meiaBoca;  // the hull's centre line off the row

    // From the side the vessel is on first: it comes on from there.
    const engine::Vec3 aqui = jogador.object().position();
    struct Opção {
        engine::Vec3 d, ponto;
    };
    std::vector<Opção> opções;
    for (const auto& d : sentidos) {
        float alvoAoLongo = -centroCasco;  // no items: the hull's middle abreast the origin
        if (!itens.empty()) {
            float último = -std::numeric_limits<float>::infinity();
            for (const auto& p : itens) último = std::max(último, Dot(p - o, d));
            alvoAoLongo = último + kAlémDoÚltimo - centroCasco - meioComprimento;
        }
        opções.push_back({d, o + fora * linha + d * alvoAoLongo});
    }
    std::sort(opções.begin(), opções.end(), [&](const Opção& a, const Opção& b) {
        return Horizontal(aqui, a.ponto - a.d * kRecuos[0]) < Horizontal(aqui, b.ponto - b.d * kRecuos[0]);
    });
    for (const Opção& op : opções) {
        const engine::Vec3 proa = op.ponto + op.d * (centroCasco + meioComprimento);
        for (float recuo : kRecuos) {
            const engine::Vec3 início = op.ponto - op.d * recuo;
            if (!LinhaNaÁgua(mapa, início, proa, meiaBoca + 0.3f)) continue;
            // The approach first sails to open water (the pilot's whole margin off the banks)
            // further astern and out from that start, and comes onto the line from there at a
            // shallow angle: a long hull turning hard next to the quay swings its stern onto
            // the bank. That way in must be clear too (a jetty beside the line, as the
            // speedboat float by the Manaus quay, would be in it).
            const engine::Vec3 base = início - op.d * kEntradaAtrás;
            engine::Vec3 entrada = base;
            if (mapa && mapa->pronto())
                for (float s = 0; s <= 40 && mapa->distânciaMargem(entrada.x, entrada.z) > -(meiaBoca + 12); s += 2.5f)
                    entrada = base + fora * s;
            if (!LinhaNaÁgua(mapa, entrada, início, meiaBoca + 4)) continue;
            berço.entrada = entrada;
            berço.entrada.y = 0;
            berço.ponto = op.ponto;
            berço.ponto.y = 0;
            berço.rumo = engine::wrapDegrees360(Rumo(op.d));
            berço.recuo = recuo;
            return true;
        }
    }
    motivo = "no line alongside \"" + estrutura.name() + "\" keeps off the banks";
    return false;
}

ComandoAtracar::ComandoAtracar(std::string nome, std::function<const MapaRio*()> mapa)
    : nome_(std::move(nome)), mapa_(std::move(mapa)) {}

int ComandoAtracar::Pendentes(const Player& jogador) const {
    if (!jogador.DadosVessel) return 0;
    const bool embarcar = jogador.sistema && jogador.sistema->Sentido == 1;
    int n = 0;
    for (const auto& item : itens_) {
        if (!item || item->destroyRequested()) continue;
        const int camada = item->layer();
        if (PodeTrocar(jogador.DadosVessel->Embarcados, camada, embarcar) ||
            (jogador.Balsa && PodeTrocar(jogador.Balsa->Embarcados, camada, embarcar)))
            ++n;
    }
    return n;
}

void ComandoAtracar::Teclas(engine::World& world, bool w, bool s) {
    teclas_.Segurar(world.input(), w, s, false, false);
}

ComandoAtracar::Resultado ComandoAtracar::Terminar(engine::World& world, Resultado r) {
    Teclas(world, false, false);
    return r;
}

ComandoAtracar::Resultado ComandoAtracar::Passo(engine::World& world) {
    // Looked up once: a name search walks the whole scene.
    if (!jogador_)
        if (engine::SceneObject* objeto = world.findObject("Player")) jogador_ = objeto->getComponent<Player>();
    Player* jogador = jogador_.get();
    if (!jogador) {
        motivo_ = "berth: no player's vessel (\"Player\") in the scene";
        return Terminar(world, Resultado::Falhou);
    }
    // The destination's arrival (or a save point on the way) ended the leg: the report is up.
    if (jogador->PernaEncerrada()) return Terminar(world, Resultado::Pronto);

    if (!iniciado_) {
        iniciado_ = true;
        engine::SceneObject* estrutura = AlvoDaViagem(world, *jogador, nome_);
        if (!estrutura) {
            motivo_ = "berth: no object named \"" + nome_ + "\" in the voyage";
            return Terminar(world, Resultado::Falhou);
        }
        std::vector<engine::Vec3> posições;
        for (engine::Volume* v :
             world.physics().overlapSphere(estrutura->position(), kRaioItens, engine::QueryTriggers::Include)) {
            engine::SceneObject& item = v->object();
            // Items wait detached from their spawner; the loads on board hang under their vessels.
            if (item.parent() || item.destroyRequested() || item.layer() < kPrimeiraCamadaItem ||
                item.layer() > kÚltimaCamadaItem)
                continue;
            if (std::find_if(itens_.begin(), itens_.end(), [&](const auto& r) { return r.get() == &item; }) !=
                itens_.end())
                continue;
            itens_.emplace_back(&item);
            posições.push_back(item.position());
        }
        engine::log::info("berth: " + std::to_string(itens_.size()) + " item(s) wait at " + nome_ + ", " +
                          std::to_string(Pendentes(*jogador)) + " for this vessel");
        const MapaRio* mapa = mapa_ ? mapa_() : nullptr;
        std::string porque;
        if (!PlanejarAtracação(mapa, *estrutura, posições, *jogador, berço_, porque)) {
            motivo_ = "berth: " + porque;
            return Terminar(world, Resultado::Falhou);
        }
        const Atracadouro b = berço_;
        entrada_ = std::make_unique<PilotoAutomatico>(mapa, b.entrada, 1.0f);
        const engine::Vec3 além = b.ponto + Direção(b.rumo) * kAlvoAlém;
        // From the way in, in open water, it turns onto the line by sight: no route to plan.
        aproximação_ = std::make_unique<AproximaçãoAlinhada>(
            nullptr, além, b.rumo, kVelocidadeAtracar, b.recuo + kAlvoAlém, [b](const Player& j) {
                float ao = 0, através = 0;
                AproximaçãoAlinhada::PosiçãoNaLinha(b.ponto, b.rumo, j.object().position(), ao, através);
                const float erro = engine::wrapDegrees180(b.rumo - j.object().eulerAngles().y);
                return ao >= -kAntesDoPonto && ao < 8 && std::fabs(através) < 1.5f && std::fabs(erro) < 10;
            });
    }

    if (entrada_) {
        switch (entrada_->Passo(world, *jogador)) {
        case PilotoAutomatico::Estado::Navegando: return Resultado::Continua;
        case PilotoAutomatico::Estado::Falhou:
            if (jogador->PernaEncerrada()) return Terminar(world, Resultado::Pronto);
            motivo_ = "berth: " + entrada_->Motivo();
            return Terminar(world, Resultado::Falhou);
        case PilotoAutomatico::Estado::Chegou:
            entrada_.reset();
            break;
        }
    }
    if (!parado_) {
        switch (aproximação_->Passo(world, *jogador)) {
        case PilotoAutomatico::Estado::Navegando: return Resultado::Continua;
        case PilotoAutomatico::Estado::Falhou:
            if (jogador->PernaEncerrada()) return Terminar(world, Resultado::Pronto);
            motivo_ = "berth: " + aproximação_->Motivo();
            return Terminar(world, Resultado::Falhou);
        case PilotoAutomatico::Estado::Chegou:
            parado_ = true;
            desdeTroca_ = world.time().time;
            break;
        }
    }

    // Alongside: power off (the engine keeps running, or nothing is taken), then wait.
    if (!jogador->MotorLigado()) {
        motivo_ = "berth: the engine stopped alongside \"" + nome_ + "\"";
        return Terminar(world, Resultado::Falhou);
    }
    const float peso = jogador->PesoBruto > 0 ? jogador->PesoBruto : 1.0f;
    const float passo = 0.01f * static_cast<float>(jogador->PotenciaMotor()) * 55 / peso;
    const bool ré = jogador->Velocidade < -passo * 0.5f, avante = jogador->Velocidade > passo * 0.5f;
    Teclas(world, ré, avante);
    const int pendentes = Pendentes(*jogador);
    if (pendentes != últimosPendentes_) {
        últimosPendentes_ = pendentes;
        desdeTroca_ = world.time().time;
    }
    if (pendentes == 0 && !ré && !avante) return Terminar(world, Resultado::Pronto);
    if (world.time().time - desdeTroca_ > kEsperaMax) {
        float ao = 0, através = 0;
        AproximaçãoAlinhada::PosiçãoNaLinha(berço_.ponto, berço_.rumo, jogador->object().position(), ao, através);
        char onde[96];
        std::snprintf(onde, sizeof onde, " (%.1f along and %.1f across its berth, heading %.1f for %.1f)", ao, através,
                      jogador->object().eulerAngles().y, berço_.rumo);
        motivo_ = "berth: " + std::to_string(pendentes) + " item(s) at \"" + nome_ +
                  "\" stayed out of reach of the vessel alongside" + onde;
        return Terminar(world, Resultado::Falhou);
    }
    return Resultado::Continua;
}

