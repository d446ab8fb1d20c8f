// What the vessel's set-up needs from a camera rig.
#pragma once

/// A camera rig on a vessel (child of ConfBarco::Cameras). The voyage screen's rig
/// behaviour implements it; ConfBarco::ConfigurarAcessorios finds it on each rig with
/// getComponent<CameraDeBarco>() and configures it from the settings.
class CameraDeBarco {
public:
    virtual ~CameraDeBarco() = default;
    /// Configures the rig: render distance Ren, orbit sensitivity Sen, view distance Dist (metres).
    virtual void ConfCamera(float Ren, float Sen, float Dist) = 0;
};
