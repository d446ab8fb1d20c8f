#include "voyage/reboque.h"

#include <cmath>

#include "catalog/agua_reboque.h"
#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "catalog/truncar.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "voyage/player.h"

int Reboque::PesoBruto() const {
    const float soma = Largura + (Comprimento + Comprimento * Largura);
    return Truncar(soma) * 31;
}

int Reboque::PesoMaximo() const {
    int peso = PesoBruto();
    for (const auto& g : Embarcados)
        if (g) peso += g->Capacidade * Embarcaveis::PesoEmbarcaveis(g->LayerEmbarcavel, 0);
    return peso;
}

int Reboque::PesoAtual(int Rev) const {
    int peso = PesoBruto();
    for (const auto& g : Embarcados)
        if (g) peso += g->Quantidade * Embarcaveis::PesoEmbarcaveis(g->LayerEmbarcavel, Rev);
    return peso;
}

void Reboque::EmpuxoEmbarcação() {
    engine::SceneObject* casco = object().child(0);
    if (!casco) return;
    // The hull model floats at its empty waterline, so it sinks by the load's share of the
    // full load: the barge's own weight in both terms would leave an empty barge almost
    // at full draught (4526 of 4798 kg for a 20 × 6 barge with eight crates).
    const int bruto = PesoBruto();
    const int carga = PesoMaximo() - bruto;
    const float y = carga > 0 ? -Empuxo * static_cast<float>(PesoAtual(0) - bruto) / static_cast<float>(carga) : 0.0f;
    casco->setLocalPosition({0, y, 0});
}

void Reboque::ConfigurarEmbarcação() {
    if (!modeloAguas_ && AguasObj && AguasObj->isTemplate()) modeloAguas_ = AguasObj.get();
    if (!modeloAguas_) return;
    // A copy still alive from an earlier coupling goes: one set of effects per barge.
    if (AguasObj && AguasObj.get() != modeloAguas_.get()) world().destroy(AguasObj.get());
    engine::SceneObject* copia = world().instantiate(*modeloAguas_, &object());
    AguasObj = copia;
    Aguas.assign(10, nullptr);
    for (std::size_t i = 0; i < copia->childCount() && i < Aguas.size(); ++i)
        Aguas[i] = copia->child(i)->getComponent<engine::ParticleEmitter>();
    auto colocar = [&](std::size_t i, engine::Vec3 p) {
        if (Aguas[i]) Aguas[i]->object().setLocalPosition(p);
    };
    colocar(8, {0, 0, 0});
    colocar(6, {AguaPosiX, 0, 0});
    colocar(7, {-AguaPosiX, 0, 0});
}

void Reboque::AguaReboque(float Velocidade) {
    AjusteAguaBalsa a;
    a.AguaRefer = AguaRefer;
    a.AguaAjust = AguaAjust;
    a.AguaComps = AguaComps;
    a.AguaDelta = AguaDelta;
    a.AguaPopaR = AguaPopaR;
    a.AguaPopaC = AguaPopaC;
    a.AguaPosiX = AguaPosiX;
    ::AguaReboque(Velocidade, object(), AguasObj.get(), Aguas, a);
}

void Reboque::Acoplamento(Player& Reb) {
    const float A = AguaRefer;
    ConfigurarEmbarcação();
    engine::SceneObject& jogador = Reb.object();
    auto* caixa = jogador.getComponent<engine::BoxVolume>();
    const float L = caixa ? caixa->size().z : 0.0f;
    if (Reb.DadosVessel && Reb.DadosVessel->Cameras) {
        engine::SceneObject* cams = Reb.DadosVessel->Cameras.get();
        if (cams->childCount() > 0) cams->child(cams->childCount() - 1)->setLocalPosition({0.1f, 0, (L + A) * 0.5f});
    }
    const float beta = object().eulerAngles().y * 3.1415927f / 180.0f;
    jogador.setPosition(jogador.position() + engine::Vec3(std::sin(beta) * A, 0, std::cos(beta) * A));
    if (caixa) {
        engine::Vec3 c = caixa->center();
        c.z -= A;
        caixa->setCenter(c);
    }
    object().setParent(&jogador, false);
    object().setLocalPosition({0, 0, -A});
    object().setLocalEulerAngles({0, 0, 0});
}

namespace {

float ComprimentoCaixa(engine::SceneObject& o) {
    auto* caixa = o.getComponent<engine::BoxVolume>();
    return caixa ? caixa->size().z : 0.0f;
}

}  // namespace

void Reboque::Descoplamento(Player& Reb) {
    const float A = AguaRefer;
    engine::SceneObject& jogador = Reb.object();
    // Detached in place: the barge keeps its world pose, and from here it is a scene
    // object of its own again, not part of the tug's object.
    object().setParent(nullptr, true);
    const float L = ComprimentoCaixa(jogador);
    if (Reb.DadosVessel && Reb.DadosVessel->Cameras) {
        engine::SceneObject* cams = Reb.DadosVessel->Cameras.get();
        if (cams->childCount() > 0) cams->child(cams->childCount() - 1)->setLocalPosition({0.1f, 0, L * 0.5f});
    }
    const float psi = jogador.eulerAngles().y * 3.1415927f / 180.0f;
    jogador.setPosition(jogador.position() - engine::Vec3(std::sin(psi) * A, 0, std::cos(psi) * A));
    if (auto* caixa = jogador.getComponent<engine::BoxVolume>()) {
        engine::Vec3 c = caixa->center();
        c.z += A;
        caixa->setCenter(c);
    }
}
