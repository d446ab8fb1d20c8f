// The vessel's camera rigs: the view the player looks through, orbited by dragging.
#pragma once

#include "catalog/camera_de_barco.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

/// One camera rig of a vessel (a child of ConfBarco::Cameras). Dragging the pointer across
/// the middle of the screen turns the rig; a camera that dips into the river is lifted out.
class Câmera : public engine::BehaviourOf<Câmera>, public CameraDeBarco {
public:
    /// After the vessel has moved this frame, before the screens read the view.
    static constexpr engine::FramePhase kPhase = engine::FramePhase::Cameras;

    engine::Ref<engine::Camera> Visão;  ///< the rig's camera, on the rig itself or on a child
    float Sensibilidade = 1;            ///< degrees of turn per unit of pointer movement

    /// Render distance Ren (far clip, at least 100), orbit sensitivity Sen, and for a camera
    /// on a child of the rig the pull-back Dist behind the pivot with a 60° field of view.
    /// Objects on layer 3 (the map markers) are never drawn by these cameras.
    void ConfCamera(float Ren, float Sen, float Dist) override;

    /// Points the orbit at a pose: yaw about the vertical, pitch with positive down (the
    /// rig's own local Euler y and x), so the next drag continues from there.
    void DefinirOrbita(float yaw, float pitch);

    /// The screen region where a press starts an orbit, as fractions of the screen with y
    /// down: the top sixth and the lower third belong to the HUD, and so do thin side bands.
    static bool NaRegiãoCentral(float xFração, float yFraçãoAbaixo);

    bool Rotacionando() const { return RotacionarCamera; }
    float RotaçãoXAtual() const { return RotaçãoX; }
    float RotaçãoYAtual() const { return RotaçãoY; }

    void start() override;
    void update() override;

private:
    engine::Camera* CameraDoRig();

    bool RotacionarCamera = false;  ///< an orbit drag is in progress
    float RotaçãoX = 0;             ///< accumulated yaw, degrees
    float RotaçãoY = 0;             ///< accumulated pitch, degrees (positive looks up)
    bool orbitaIniciada_ = false;   ///< the accumulated angles were taken from the authored pose
};

/// Keeps its object turned toward a target.
class Externa : public engine::BehaviourOf<Externa> {
public:
    static constexpr engine::FramePhase kPhase = engine::FramePhase::Cameras;

    engine::Ref<engine::SceneObject> Ref;  ///< the target to face

    void update() override;
};
