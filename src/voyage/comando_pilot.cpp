/*
 * Parses a `pilot` request and carries it out frame by frame. LerPedidoPilot fills the request,
 * and the first Passo that finds the vessel resolves the target and builds one of two movers: a
 * lined-up approach for a parked barge that can be coupled, or the general pilot for the rest.
 * Later calls only step that mover and translate its state, so the target is not resolved again.
 */
#include "voyage/comando_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "catalog/conf_barco.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/terreno.h"

namespace {

// The whole word must be a finite number: strtod has to stop at the end of the string, so "12abc"
// is refused, and so are "inf" and "nan". `v` is written only on success.
bool Número(const std::string& s, float& v) {
    if (s.empty()) return false;
    char* fim = nullptr;
    const double d = std::strtod(s.c_str(), &fim);
    if (fim != s.c_str() + s.size() || !std::isfinite(d)) return false;
    v = static_cast<float>(d);
    return true;
}

}  // namespace

bool LerPedidoPilot(const std::vector<std::string>& a, PedidoPilot& pedido, std::string& motivo) {
    pedido = PedidoPilot{};
    float x = 0, z = 0;
    // `resto` is the index where the optional speed would stand. Two leading numbers are taken as
    // a point first, so `10 2` is the point (10, 2), not an object named "10" at speed 2; `Porto
    // 2` leaves `resto` at 1 and reads a[1] as the speed.
    std::size_t resto = 1;
    if (a.size() >= 2 && Número(a[0], x) && Número(a[1], z)) {
        pedido.ponto = {x, 0, z};
        resto = 2;
    } else if (!a.empty()) {
        pedido.nome = a[0];
    } else {
        motivo = "pilot needs a TARGET: an object's name or x z";
        return false;
    }
    if (a.size() > resto + 1) {
        motivo = "pilot takes TARGET and at most a SPEED";
        return false;
    }
    // The size test comes first, so a[resto] is read only when it exists; without that word the
    // default speed stays.
    if (a.size() == resto + 1 && (!Número(a[resto], pedido.velocidade) || pedido.velocidade <= 0)) {
        motivo = "pilot's SPEED must be a positive number, not \"" + a[resto] + "\"";
        return false;
    }
    return true;
}

engine::SceneObject* AlvoDaViagem(engine::World& world, const Player& jogador, const std::string& nome) {
    if (engine::SceneObject* o = world.findObject(nome)) return o;
    // The fallback looks at direct children only and passes over one already marked for
    // destruction, so no trip starts toward an object that is going away.
    if (const Terreno* t = jogador.terreno.get())
        if (engine::SceneObject* edificios = t->Edificios.get())
            for (const auto& filho : edificios->children())
                if (filho && filho->name() == nome && !filho->destroyRequested()) return filho.get();
    return nullptr;
}

ComandoPilot::ComandoPilot(PedidoPilot pedido, std::function<const MapaRio*()> mapa)
    : pedido_(std::move(pedido)), mapa_(std::move(mapa)) {}

ComandoPilot::Resultado ComandoPilot::Passo(engine::World& world) {
    // Looked up once: a name search walks the whole scene, every frame of the trip.
    if (!jogador_)
        if (engine::SceneObject* objeto = world.findObject("Player")) jogador_ = objeto->getComponent<Player>();
    Player* jogador = jogador_.get();
    if (!jogador) {
        motivo_ = "pilot: no player's vessel (\"Player\") in the scene";
        return Resultado::Falhou;
    }
    if (!piloto_ && !aproximação_) {
        engine::Vec3 alvo = pedido_.ponto;
        if (!pedido_.nome.empty()) {
            engine::SceneObject* o = AlvoDaViagem(world, *jogador, pedido_.nome);
            if (!o) {
                motivo_ = "pilot: no object named \"" + pedido_.nome + "\" in the voyage";
                return Resultado::Falhou;
            }
            if (Reboque* balsa = o->getComponent<Reboque>()) {
                // The barge is already in tow, so there is nothing to sail to.
                if (jogador->Balsa.get() == balsa) return Resultado::Pronto;
                // The coupling trigger is taken to be the last child; the count is tested first
                // because childCount() - 1 has no valid index on an object without children.
                engine::SceneObject* gatilho = o->childCount() ? o->child(o->childCount() - 1) : nullptr;
                // A parked barge takes a tug only from astern, along its heading.
                if (gatilho && gatilho->activeInHierarchy() && gatilho->layer() == 19 && jogador->DadosVessel &&
                    jogador->DadosVessel->Classe == "RBC" && !jogador->Balsa) {
                    // The callback tests `esta` before comparing: an empty reference and a tug
                    // without a barge would both give null and count as coupled.
                    const engine::Ref<Reboque> esta = balsa;
                    // The run-up is four vessel lengths but at least 70 units: a length of 30
                    // gives 120, a length of 15 gives 70.
                    const float recuo = std::max(70.0f, 4 * jogador->DadosVessel->Comprimento);
                    aproximação_ = std::make_unique<AproximaçãoAlinhada>(
                        mapa_ ? mapa_() : nullptr, gatilho->position(), o->eulerAngles().y,
                        std::min(0.7f, pedido_.velocidade), recuo,
                        [esta](const Player& j) { return esta && j.Balsa.get() == esta.get(); });
                }
            }
            // The centre of the box is preferred to the pivot, which need not lie in the middle of
            // the object.
            const auto* caixa = o->getComponent<engine::BoxVolume>();
            alvo = caixa ? caixa->worldCenter() : o->position();
        }
        // A barge that fails one of the tests above, for instance because the vessel is of another
        // class or already tows, is sailed to like other objects.
        if (!aproximação_)
            piloto_ = std::make_unique<PilotoAutomatico>(mapa_ ? mapa_() : nullptr, alvo, pedido_.velocidade);
    }
    if (aproximação_) {
        switch (aproximação_->Passo(world, *jogador)) {
        case PilotoAutomatico::Estado::Navegando: return Resultado::Continua;
        case PilotoAutomatico::Estado::Chegou: return Resultado::Pronto;
        case PilotoAutomatico::Estado::Falhou: break;
        }
        motivo_ = aproximação_->Motivo();
        return Resultado::Falhou;
    }
    switch (piloto_->Passo(world, *jogador)) {
    case PilotoAutomatico::Estado::Navegando: return Resultado::Continua;
    case PilotoAutomatico::Estado::Chegou: return Resultado::Pronto;
    case PilotoAutomatico::Estado::Falhou: break;
    }
    motivo_ = piloto_->Motivo();
    return Resultado::Falhou;
}
