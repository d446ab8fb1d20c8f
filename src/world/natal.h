// The Christmas decoration of a town square: lit and turning at night.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/frame_phase.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

class Terreno;

/// Night is Hora below 6 or above 18: the four lights on, Bolas turning one way and the
/// decoration the other.
class Natal : public engine::BehaviourOf<Natal> {
public:
    /// Reads the clock after Terreno advanced it.
    static constexpr engine::FramePhase kPhase = engine::FramePhase::World;

    engine::Ref<Terreno> terreno;              ///< the clock it follows
    float velocity = 15;                       ///< degrees per second
    engine::Ref<engine::SceneObject> Bolas;    ///< turns at -2 x velocity
    engine::Ref<engine::SceneObject> a, b, c, d;  ///< the lights

    void update() override;
};
