/*
 * Drives a towed barge's water emitters from its speed. At 0.5 or below the whole effect is
 * switched off. Above that, gravity and start speeds are set and the emitters' root is put at
 * world height 0. Emitter positions follow speed and hull offset only up to 6, then keep their
 * last fore-and-aft place.
 */
#include "catalog/agua_reboque.h"

#include <cmath>

namespace {

engine::ParticleEmitter* Emissor(const std::vector<engine::Ref<engine::ParticleEmitter>>& aguas, std::size_t i) {
    return i < aguas.size() ? aguas[i].get() : nullptr;
}

void Posicionar(engine::ParticleEmitter* e, const engine::Vec3& p) {
    if (e) e->object().setLocalPosition(p);
}

}  // namespace

void AguaReboque(float v, engine::SceneObject& Balsa, engine::SceneObject* AguasObj,
                 const std::vector<engine::Ref<engine::ParticleEmitter>>& Aguas, const AjusteAguaBalsa& a) {
    if (v <= 0.5f) {
        if (AguasObj) AguasObj->setActive(false);
        return;
    }
    if (AguasObj) AguasObj->setActive(true);
    auto e = [&](std::size_t i) { return Emissor(Aguas, i); };

    // Gravity falls as speed rises: v = 2 gives 0.048, v = 6 gives 0.016, and anything faster
    // stays at 0.015. The early return above keeps v away from zero here.
    const float gProa = v > 6.0f ? 0.015f : 0.096f / v;
    const float gEsteira = v > 6.0f ? 0.025f : 0.15f / v;
    for (std::size_t i = 0; i < 4; ++i)
        if (e(i)) e(i)->gravityModifier = gProa;
    if (e(9)) e(9)->gravityModifier = gEsteira;

    engine::SceneObject* raiz = e(0) ? e(0)->object().parent() : AguasObj;
    if (raiz) {
        raiz->setLocalEulerAngles(-Balsa.localEulerAngles());
        const engine::Vec3 p = Balsa.position();
        raiz->setPosition({p.x, 0.0f, p.z});
    }

    if (v <= 6.0f) {
        const engine::SceneObject* casco = Balsa.child(0);
        const float d = casco ? std::fabs(casco->localPosition().y) : 0.0f;
        const float zb = a.AguaRefer + a.AguaComps * d - a.AguaAjust * v;
        const float zs = a.AguaPopaR - a.AguaPopaC * d;
        Posicionar(e(0), {0.0f, 0.0f, zb});
        Posicionar(e(1), {0.0f, 0.0f, zb});
        Posicionar(e(4), {a.AguaPosiX, 0.0f, zb - a.AguaDelta});
        Posicionar(e(5), {-a.AguaPosiX, 0.0f, zb - a.AguaDelta});
        for (std::size_t i = 6; i <= 8; ++i) Posicionar(e(i), {0.0f, 0.0f, zs});
    }

    const float b = std::fabs(Balsa.localPosition().y) * 10.0f + 8.0f;
    if (e(0)) e(0)->startSpeed = b;
    if (e(1)) e(1)->startSpeed = b;
    // Read back from the emitter because the placement block is skipped above 6; the pair then
    // moves only sideways, to 0.3 and -0.3.
    const float zProa = e(0) ? e(0)->object().localPosition().z : 0.0f;
    Posicionar(e(0), {0.3f, 0.0f, zProa});
    Posicionar(e(1), {-0.3f, 0.0f, zProa});
}
