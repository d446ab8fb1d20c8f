// The hull's water effects: bow spray, side spray, stern wash and wake, by speed, draught and class.
#include <cmath>

#include "catalog/conf_barco.h"

namespace {

engine::ParticleEmitter* Emissor(const std::vector<engine::Ref<engine::ParticleEmitter>>& aguas, std::size_t i) {
    return i < aguas.size() ? aguas[i].get() : nullptr;
}

void Posicionar(engine::ParticleEmitter* e, const engine::Vec3& p) {
    if (e) e->object().setLocalPosition(p);
}

void Gravidade(engine::ParticleEmitter* e, float g) {
    if (e) e->gravityModifier = g;
}

void Velocidade(engine::ParticleEmitter* e, float v) {
    if (e) e->startSpeed = v;
}

}  // namespace

void ConfBarco::AguaLancha(float v) {
    engine::SceneObject& casco = object();
    const bool lancha = Classe == "LAN";
    const float inclinacaoBase = lancha ? 1.0f : 0.0f;  // speedboats sit bow-up at rest

    if (v <= 0.5f) {
        if (AguasObj) AguasObj->setActive(false);
        casco.setLocalEulerAngles({inclinacaoBase, 0.0f, 0.0f});
        return;
    }
    if (AguasObj) AguasObj->setActive(true);

    auto e = [this](std::size_t i) { return Emissor(Aguas, i); };
    const float d = std::fabs(casco.localPosition().y);

    if (v > 6.0f) {
        // Planing speed: only the fall changes; placement and pitch stay as last set at <= 6.
        for (std::size_t i = 0; i < 4; ++i) Gravidade(e(i), 0.015f);
        Gravidade(e(9), 0.025f);
    } else {
        casco.setLocalEulerAngles({inclinacaoBase - AngleCfc * v, 0.0f, 0.0f});
        if (lancha) {
            if (e(0)) e(0)->object().setLocalEulerAngles({3.0f * v - 40.0f, 5.0f * v + 75.0f, -10.0f});
            if (e(1)) e(1)->object().setLocalEulerAngles({3.0f * v - 40.0f, -75.0f - 5.0f * v, 10.0f});
        }
        for (std::size_t i = 0; i < 4; ++i) Gravidade(e(i), 0.096f / v);
        Gravidade(e(9), 0.15f / v);

        // Side spray sits just inside the fenders; a model without fenders uses its beam.
        float xf = Largura * 0.5f - 0.15f;
        if (Defensas && Defensas->child(0)) xf = std::fabs(Defensas->child(0)->localPosition().x) - 0.15f;

        const float zb = AguaRefer + AguaComps * d - AguaAjust * v;
        const float zs = AguaPopaR - AguaPopaC * d;
        Posicionar(e(0), {0.0f, 0.0f, zb});
        Posicionar(e(1), {0.0f, 0.0f, zb});
        Posicionar(e(2), {xf, 0.0f, zb - AguaDelta});
        Posicionar(e(4), {xf, 0.0f, zb - AguaDelta});
        Posicionar(e(3), {-xf, 0.0f, zb - AguaDelta});
        Posicionar(e(5), {-xf, 0.0f, zb - AguaDelta});
        for (std::size_t i = 6; i <= 8; ++i) Posicionar(e(i), {0.0f, 0.0f, zs});
        Posicionar(e(9), {0.0f, 0.0f, -0.25f * v});
    }

    // Spray speeds by class, at every speed above 0.5.
    const float sv = 6.0f * v;
    const float s = sv - (sv * sv) / 55.0f + 3.2f;
    const float b = d * 10.0f + 8.0f;
    const float zProa = e(0) ? e(0)->object().localPosition().z : 0.0f;
    auto centralizarLaterais = [&]() {
        Posicionar(e(2), {0.0f, 0.0f, zProa});
        Posicionar(e(3), {0.0f, 0.0f, zProa});
    };
    auto proaLateral = [&](float sProa, float sLado) {
        Velocidade(e(0), sProa);
        Velocidade(e(1), sProa);
        Velocidade(e(2), sLado);
        Velocidade(e(3), sLado);
        centralizarLaterais();
    };
    if (Classe == "LAN") {
        Velocidade(e(0), s);
        Velocidade(e(1), s);
    } else if (Classe == "AJT") {
        Velocidade(e(0), s * 0.25f);
        Velocidade(e(1), s * 0.25f);
        Velocidade(e(2), s / 3.0f);
        Velocidade(e(3), s / 3.0f);
    } else if (Classe == "BAR" || Classe == "EXP" || Classe == "RBC") {
        proaLateral(b, b + 4.0f);
    } else if (Classe == "NAV" || Classe == "CLS") {
        proaLateral(b + 2.0f, b + 5.0f);
    } else if (Classe == "PSC") {
        proaLateral(b - 2.0f, b + 5.0f);
    } else if (Classe == "TNQ") {
        proaLateral(b - 1.0f, b + 4.0f);
    } else if (Classe == "FRY" || Classe == "BOI") {
        Velocidade(e(0), b);
        Velocidade(e(1), b);
        // Wide bows throw two sprays, one off each shoulder.
        Posicionar(e(0), {0.3f, 0.0f, zProa});
        Posicionar(e(1), {-0.3f, 0.0f, zProa});
    }

    // Keep the effects flat on the water while the hull pitches.
    engine::SceneObject* raiz = e(0) ? e(0)->object().parent() : AguasObj.get();
    if (raiz) {
        raiz->setLocalEulerAngles(-casco.localEulerAngles());
        const engine::Vec3 p = casco.position();
        raiz->setPosition({p.x, 0.0f, p.z});
    }
}
