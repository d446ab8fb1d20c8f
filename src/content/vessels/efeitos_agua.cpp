#include "content/vessels/efeitos_agua.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/particle_emitter.h"

using engine::Color;
using engine::Vec3;

namespace {

struct Jato {
    const char* nome;
    Vec3 euler;        // degrees: where the cone points
    float velocidade;  // units/s
    float tamanho;     // units
    float taxa;        // per second
    float vida;        // seconds
    float cone;        // degrees
    float alfa;
};

}  // namespace

engine::SceneObject* criarTemplateAguas(engine::World& world, const std::string& nome, float L, float W) {
    engine::SceneObject* raiz = world.createTemplate(nome);
    float escala = std::clamp(W / 3.0f, 0.6f, 3.0f);
    // Spray leaves the bow up and outward; wash and wake go astern along the surface. The
    // water rules throw spray at 10-30 units/s with almost no fall, so a spray droplet lives
    // only a blink: it rises under a metre and sheets out beside the hull, at the waterline,
    // instead of hanging in the air as blobs around the helm.
    const Jato jatos[10] = {
        {"Proa BE", {-20, 75, -10}, 8, 0.2f * escala, 140, 0.15f, 10, 0.8f},
        {"Proa BB", {-20, -75, 10}, 8, 0.2f * escala, 140, 0.15f, 10, 0.8f},
        {"Lateral BE", {-10, 120, 0}, 10, 0.2f * escala, 90, 0.15f, 12, 0.7f},
        {"Lateral BB", {-10, -120, 0}, 10, 0.2f * escala, 90, 0.15f, 12, 0.7f},
        {"Lateral 2 BE", {-5, 150, 0}, 3, 0.3f * escala, 30, 0.6f, 12, 0.5f},
        {"Lateral 2 BB", {-5, -150, 0}, 3, 0.3f * escala, 30, 0.6f, 12, 0.5f},
        {"Popa", {-4, 180, 0}, 4, 0.45f * escala, 40, 1.0f, 18, 0.55f},
        {"Popa BE", {-4, 160, 0}, 3.5f, 0.4f * escala, 25, 1.0f, 16, 0.45f},
        {"Popa BB", {-4, 200, 0}, 3.5f, 0.4f * escala, 25, 1.0f, 16, 0.45f},
        {"Esteira", {0, 180, 0}, 1.5f, 0.7f * escala, 20, std::clamp(L / 4.0f, 2.0f, 8.0f), 6, 0.35f},
    };
    for (const Jato& j : jatos) {
        engine::SceneObject* o = world.createObject(j.nome, raiz);
        o->setLocalEulerAngles(j.euler);
        auto* e = o->addComponent<engine::ParticleEmitter>();
        e->startSpeed = j.velocidade;
        e->startSize = j.tamanho;
        e->startColor = Color{0.93f, 0.96f, 1.0f, j.alfa};
        e->emissionRate = j.taxa;
        e->lifetime = j.vida;
        e->coneAngle = j.cone;
        e->sizeGrowth = j.vida < 0.3f ? 2.0f : 0.8f;
        e->gravityModifier = 0.1f;
        e->maxParticles = 200;
    }
    return raiz;
}

void configurarFumaça(engine::ParticleEmitter& e, bool forte) {
    e.startSpeed = forte ? 1.6f : 0.9f;
    e.startSize = forte ? 0.7f : 0.35f;
    e.startColor = Color{0.32f, 0.32f, 0.34f, 0.5f};
    e.gravityModifier = -0.02f;
    e.emissionRate = forte ? 14 : 10;
    e.lifetime = 3.0f;
    e.coneAngle = 12;
    e.sizeGrowth = 1.2f;
    e.maxParticles = 120;
}
