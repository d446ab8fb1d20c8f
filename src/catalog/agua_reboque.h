// The water effects of a towed barge, for the barge behaviour to call.
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_emitter.h"

/// A barge's water-effect tuning (metres; same meanings as on ConfBarco) plus the half-width of its side pair.
struct AjusteAguaBalsa {
    float AguaRefer = 0;
    float AguaAjust = 0;
    float AguaComps = 0;
    float AguaDelta = 0;
    float AguaPopaR = 0;
    float AguaPopaC = 0;
    float AguaPosiX = 0;  ///< metres, half-width of the side pair (emitters 4 and 5)
};

/// Water effects of a coupled barge at target speed Velocidade (units/s). `Balsa` is the barge
/// object (its child 0 the hull), `AguasObj` its water-effects instance and `Aguas` the ten emitters
/// of that instance; missing emitters are skipped.
void AguaReboque(float Velocidade, engine::SceneObject& Balsa, engine::SceneObject* AguasObj,
                 const std::vector<engine::Ref<engine::ParticleEmitter>>& Aguas, const AjusteAguaBalsa& ajuste);
