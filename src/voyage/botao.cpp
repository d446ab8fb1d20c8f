#include "voyage/botao.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

float Botão::BotãoMarcha(int PotenciaMax, float PotenciaIdl) const {
    if (!Pressionando) return 0;
    const float P = static_cast<float>(PotenciaMax);
    if (Acelerar) return PotenciaIdl < P ? 0.01f * P : 0.0f;
    return PotenciaIdl > -0.3f * P ? -0.01f * P : 0.0f;
}

float Botão::BotãoAngulo() const {
    if (!Pressionando) return 0;
    if (Direita) return 10;
    if (Esquerda) return -10;
    return 0;
}

void Botão::start() {
    // Listening here rather than in the template keeps one listener per live button,
    // whoever built the widget.
    if (auto* b = object().getComponent<engine::HoldButton>()) {
        b->onPointerDown.add(this, &Botão::AoPressionar);
        b->onPointerUp.add(this, &Botão::AoSoltar);
    }
}
