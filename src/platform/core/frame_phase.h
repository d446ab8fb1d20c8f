// The named phases of a frame's hooks.
#pragma once

#include <cstdint>

namespace engine {

/// Where a behaviour's hooks run within each hook of the frame (creation,
/// fixed step, update, late update). The world runs the phases in this order;
/// inside a phase, behaviours run in the order they were attached (the Default
/// phase keeps the scene hierarchy's order). Declare one in a behaviour type
/// with `static constexpr engine::FramePhase kPhase = engine::FramePhase::Cameras;`
/// (or override Behaviour::framePhase()). Full table: docs/frame-loop.md.
enum class FramePhase : std::uint8_t {
    InputAndHud,   ///< input and HUD controls: what the player asks this frame
    PlayerVessel,  ///< the player's vessel
    Competitors,   ///< computer-driven vessels
    World,         ///< the world's own state: clock, streaming
    Default,       ///< every behaviour that declares no phase, in hierarchy order
    Cameras,       ///< cameras follow what moved
    Screens,       ///< screens and reports show what happened this frame
};

constexpr int kFramePhaseCount = 7;

/// The phase's name as written in docs/frame-loop.md ("input and HUD", ...).
const char* framePhaseName(FramePhase phase);

}  // namespace engine
