/*
 * Turns a vessel's camera rig with pointer drags and keeps another object facing its target. A
 * press in the central region starts a drag, later frames add pointer movement to the accumulated
 * angles, and the rig eases toward the rotation they give. start() or DefinirOrbita must set those
 * angles first, or the first drag would jump.
 */
#include "screen/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_system.h"
#include "world/geo/camadas_desenho.h"

namespace {

// Normalised interpolation, taking the short way round.
engine::Quat Nlerp(const engine::Quat& a, engine::Quat b, float t) {
    const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; a negative dot product means the blend would take the long
    // way.
    if (d < 0) b = {-b.x, -b.y, -b.z, -b.w};
    engine::Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    // Blending shortens the quaternion: halfway between rotations 90° apart its length is about
    // 0.92.
    return q.normalized();
}

}  // namespace

engine::Camera* Câmera::CameraDoRig() {
    if (!Visão) {
        if (auto* c = object().getComponent<engine::Camera>())
            Visão = c;
        else
            Visão = object().getComponentInChildren<engine::Camera>(true);
    }
    return Visão.get();
}

void Câmera::ConfCamera(float Ren, float Sen, float Dist) {
    engine::Camera* cam = CameraDoRig();
    // Stored before the camera check, so the sensitivity applies even if no camera is found yet.
    Sensibilidade = Sen;
    if (!cam) return;
    cam->hideLayer(kCamadaMarcadores);
    cam->hideLayer(kCamadaChãoMapa);
    cam->farClip = std::max(Ren, 100.0f);
    // A camera on the rig itself keeps its position and field of view; moving it would move the
    // pivot.
    if (&cam->object() != &object()) {
        cam->fieldOfView = 60;
        cam->object().setLocalPosition({0, 0.8f, -Dist});
    }
}

void Câmera::DefinirOrbita(float yaw, float pitch) {
    RotaçãoX = yaw;
    // The sign flips because update() pitches about -x: a pitch of 10 down is stored as -10. The
    // flag keeps start() from overwriting this pose.
    RotaçãoY = -pitch;
    orbitaIniciada_ = true;
}

bool Câmera::NaRegiãoCentral(float x, float yAbaixo) {
    // Measured from the bottom the band is 0.347 .. 0.834 of the height.
    const float altura = 1.0f - yAbaixo;
    return altura > 0.347f && altura < 0.834f && x > 0.0625f && x < 0.9375f;
}

void Câmera::start() {
    CameraDoRig();
    // Orbit from the authored view: the first drag turns it rather than snapping it level.
    if (!orbitaIniciada_) {
        const engine::Vec3 e = object().localEulerAngles();
        DefinirOrbita(engine::wrapDegrees180(e.y), engine::wrapDegrees180(e.x));
    }
}

void Câmera::update() {
    engine::Input& in = world().input();
    engine::UiSystem& ui = world().ui();
    if (in.pointerDownThisFrame()) {
        const engine::Vec2 p = in.pointerPosition();
        const float w = static_cast<float>(ui.screenWidth());
        const float h = static_cast<float>(ui.screenHeight());
        // A press on a HUD control is the control's, wherever it sits.
        if (NaRegiãoCentral(p.x / w, p.y / h) && !ui.hitTest(p)) RotacionarCamera = true;
        return;
    }
    // Release ends the drag wherever the pointer is.
    if (in.pointerUpThisFrame()) {
        RotacionarCamera = false;
        return;
    }
    engine::Camera* cam = CameraDoRig();
    if (!cam) return;
    const float dt = world().time().deltaTime;
    const float altura = cam->object().position().y;
    if (RotacionarCamera && altura > 0) {
        RotaçãoX += in.getAxis("Mouse X") * Sensibilidade;
        RotaçãoY += in.getAxis("Mouse Y") * Sensibilidade;
        // Yaw multiplies from the left, so it turns about the vertical whatever the pitch, and the
        // horizon stays level.
        const engine::Quat alvo = engine::Quat::angleAxis(RotaçãoX, engine::Vec3::up()) *
                                  engine::Quat::angleAxis(RotaçãoY, engine::Vec3{-1, 0, 0});
        // At 60 frames per second each frame covers a quarter of the remaining turn. The cap stops
        // a slow frame, such as 0.1 s giving 1.5, from overshooting.
        object().setLocalRotation(Nlerp(object().localRotation(), alvo, std::min(1.0f, 15 * dt)));
    }
    // Never under the river: pitching the rig forward lifts a camera pulled back behind it.
    if (altura < 0.1f) object().rotate(engine::Vec3{50 * dt, 0, 0}, engine::Space::Self);
}

void Externa::update() {
    // Repeated each frame because either object may move; without a target the rotation is left
    // alone.
    if (Ref) object().lookAt(Ref->position());
}
