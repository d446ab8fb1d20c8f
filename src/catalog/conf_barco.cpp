#include "catalog/conf_barco.h"

#include "catalog/classe_barco.h"
#include "catalog/embarcaveis.h"
#include "catalog/truncar.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "records/chaves_preferencias.h"

std::string ConfBarco::Código() const {
    return Classe + TextoDeFloat(Comprimento) + "-" + TextoDeFloat(Largura);
}

int ConfBarco::PreçoValor() const {
    const int termoLargura = Truncar(Largura * 5000.0f);
    const ConstantesClasse* c = ConstantesDe(Classe);
    if (!c) return termoLargura;  // an unknown class has no base and no length term
    return c->BasePreço + Truncar(Comprimento * Comprimento) * 1000 + termoLargura;
}

int ConfBarco::CapTanque() const {
    const ConstantesClasse* c = ConstantesDe(Classe);
    // The tanker's factor applies after truncation: trunc(...) x 3, not trunc(... x 3).
    return Truncar(Comprimento * 10.0f + Largura * 20.0f) * (c ? c->FatorTanque : 1);
}

int ConfBarco::SuporteBrt() const {
    const ConstantesClasse* c = ConstantesDe(Classe);
    if (!c) return 0;
    const float a = static_cast<float>(c->SuportePorMetro);
    const float b = static_cast<float>(c->SuportePorMetroQuad);
    return Truncar(Comprimento * a + Largura * Largura * b);
}

int ConfBarco::PesoBruto() const {
    const ConstantesClasse* c = ConstantesDe(Classe);
    if (!c) return 0;
    return Truncar(3.0f * Largura + (3.0f * Comprimento + Comprimento * Largura)) * c->FatorPeso;
}

int ConfBarco::PesoMaximo() const {
    int total = SuporteBrt() + PesoBruto();
    for (const auto& g : Embarcados)
        if (g) total += g->Capacidade * Embarcaveis::PesoEmbarcaveis(g->LayerEmbarcavel, 0);
    return total;
}

int ConfBarco::PesoAtual() const { return PesoAtual(0); }

int ConfBarco::PesoAtual(int Rev) const {
    int total = PesoBruto();
    for (const auto& g : Embarcados)
        if (g) total += g->Quantidade * Embarcaveis::PesoEmbarcaveis(g->LayerEmbarcavel, Rev);
    return total;
}

void ConfBarco::EmpuxoEmbarcação() {
    // The cache is normally filled by ConfigurarEmbarcação; a hull asked for its draught
    // before that (or one that can carry nothing) must not end up at an infinite depth.
    if (PesoMax <= 0) PesoMax = PesoMaximo();
    float altura = 0.0f;
    if (PesoMax > 0)
        altura = -Empuxo * (static_cast<float>(PesoAtual()) / static_cast<float>(PesoMax));
    object().setLocalPosition({0.0f, altura, -AguaRefer});
}

void ConfBarco::EmpuxoEmbarcação(float AguaReferBalsa) {
    float tamanhoZ = 0.0f;
    if (auto* caixa = object().getComponent<engine::BoxVolume>()) tamanhoZ = caixa->size().z;
    engine::Vec3 p = object().localPosition();
    p.z = -(tamanhoZ + AguaReferBalsa);
    object().setLocalPosition(p);
}

void ConfBarco::ConfigurarEmbarcação() {
    if (PortaSist) PortaSist->setActive(false);
    PesoMax = PesoMaximo();

    Aguas.assign(10, engine::Ref<engine::ParticleEmitter>());
    if (!AguasObj) return;
    engine::SceneObject* instancia = AguasObj.get();
    // The effects are meant to be a template of their own; if a model carries them inside its
    // hierarchy they were already copied with the vessel and a second copy would double them.
    if (!instancia->isDescendantOf(&object())) instancia = world().instantiate(*AguasObj, &object());
    AguasObj = instancia;

    std::size_t n = 0;
    for (const auto& filho : instancia->children()) {
        if (n >= Aguas.size()) break;
        if (auto* e = filho->getComponent<engine::ParticleEmitter>()) Aguas[n++] = e;
    }
    if (Aguas[9] && Largura != 0.0f) Aguas[9]->startSize = Comprimento / Largura;
}
