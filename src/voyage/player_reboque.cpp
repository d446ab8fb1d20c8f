// The tug and its barge: coupling at a barge's trigger, leaving it at an uncoupling point,
// and the stored places that carry a parked barge from the outbound leg to the return leg.
#include <cmath>
#include <string>

#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"
#include "voyage/painel_viagem.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/terreno.h"

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

int Player::IndiceBalsa(const Reboque& balsa) const {
    const Terreno* cena = terreno.get();
    if (!cena) return -1;
    for (std::size_t i = 0; i < cena->BalsasReboque.size(); ++i)
        if (cena->BalsasReboque[i].get() == &balsa.object()) return static_cast<int>(i);
    return -1;
}

void Player::AcoplarRebocador(engine::SceneObject& Colisor) {
    engine::SceneObject* objetoBalsa = Colisor.parent();
    Reboque* balsa = objetoBalsa ? objetoBalsa->getComponent<Reboque>() : nullptr;
    if (!balsa || !DadosVessel) {
        engine::log::warning("Player: coupling trigger " + Colisor.name() + " is not on a barge");
        return;
    }
    // Where the barge was taken, read before the coupling moves it under the tug: the
    // trigger's own place after that would be the tug's, not the barge's.
    const engine::Vec3 gatilho = Colisor.position();
    const float rumoGatilho = Colisor.eulerAngles().y;
    const float beta = objetoBalsa->eulerAngles().y * kPi / 180.0f;
    const auto* caixaBalsa = objetoBalsa->getComponent<engine::BoxVolume>();
    const float W = caixaBalsa ? caixaBalsa->size().z : 0.0f;

    Balsa = balsa;
    balsa->Acoplamento(*this);
    if (PainelViagem* p = Painel()) p->AjustarEmbarcaveis(balsa->Embarcados);

    engine::Preferences& prefs = world().preferences();
    const int sentido = sistema ? sistema->Sentido : -1;
    if (sentido == -1) {
        prefs.setFloat(Chave::BalsaAcopladaX, gatilho.x + W * std::sin(beta));
        prefs.setFloat(Chave::BalsaAcopladaZ, gatilho.z + W * std::cos(beta));
        prefs.setFloat(Chave::BalsaAcopladaY, rumoGatilho);
    } else if (sistema && sistema->Acoplamento) {
        engine::SceneObject* marca = world().instantiate(*sistema->Acoplamento);
        marca->setPosition({prefs.getFloat(Chave::BalsaAcopladaX), 0, prefs.getFloat(Chave::BalsaAcopladaZ)});
        marca->setEulerAngles({0, prefs.getFloat(Chave::BalsaAcopladaY), 0});
    } else {
        engine::log::warning("Player: no return marker template; the barge's first place is not shown");
    }

    Velocidade = 0;
    Potencia = 0;
    AtualizarVariaveis();
    CarregarDadosJogador();
    CarregarObjetosInternos();
    RecalcularEmpuxo();
    if (PainelViagem* p = Painel()) p->AtualizarEmbarcados();
    world().destroy(&Colisor);
}

void Player::DesacoplarRebocador() {
    Reboque* balsa = Balsa.get();
    // The button is only up at an uncoupling point; a late press after leaving it leaves nothing.
    if (!balsa || !balsa->DesAcopl || !DadosVessel) return;
    ConfBarco& barco = *DadosVessel;

    // The barge actually left, by its place in the scene's list: the return leg puts
    // exactly this one back.
    const int indice = IndiceBalsa(*balsa);

    PesoBruto = static_cast<float>((RevesVessel ? RevesVessel->PesoBruto : 0) +
                                   (MotorVessel ? MotorVessel->PesoBruto : 0) + barco.PesoAtual());
    PainelViagem* painel = Painel();
    if (painel) painel->MostrarBotãoAcopl(false);

    balsa->Descoplamento(*this);
    world().destroy(balsa->DesAcopl.get());
    balsa->DesAcopl = nullptr;
    if (balsa->AguasObj && !balsa->AguasObj->isTemplate()) {
        world().destroy(balsa->AguasObj.get());
        balsa->AguasObj = nullptr;
    }

    engine::Preferences& prefs = world().preferences();
    if (indice >= 0) {
        prefs.setInt(Chave::Balsa_Acoplada, indice);
        const engine::Vec3 p = balsa->object().position();
        prefs.setFloat(Chave::BalsaDesacopladaX, p.x);
        prefs.setFloat(Chave::BalsaDesacopladaZ, p.z);
        prefs.setFloat(Chave::BalsaDesacopladaY, balsa->object().eulerAngles().y);
    } else {
        engine::log::warning("Player: barge " + balsa->object().name() +
                             " is not in the scene's barge list; the return leg will not find it");
    }

    Balsa = nullptr;
    Velocidade = 0;
    Potencia = 0;
    AtualizarVariaveis();
    RecalcularEmpuxo();
    // The gauges count the tug's own load again.
    if (painel) painel->AjustarEmbarcaveis(barco.Embarcados);
}
