// The catalog showcase: every catalog vessel shown in turn in daylight, one PNG each.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class ConfBarco;

/// Name of the showcase scene.
inline constexpr const char* kCenaVitrine = "VitrineCatalogo";

/// Drives the showcase: puts vessel i on the water, frames it with the camera, and asks
/// for "<directory>/<vessel code>.png" a few frames later; then the next vessel.
class VitrineCatálogo : public engine::BehaviourOf<VitrineCatálogo> {
public:
    static constexpr int kQuadrosPorBarco = 4;  ///< frames each vessel stays on show

    std::vector<engine::Ref<ConfBarco>> Barcos;  ///< catalog templates to show, in order
    std::string Diretório;                       ///< where the PNGs go
    engine::Ref<engine::SceneObject> Câmera;     ///< the showcase camera

    void update() override;
    /// Every vessel has been shown and its picture asked for.
    bool concluída() const { return índice_ >= static_cast<int>(Barcos.size()); }
    /// Picture paths asked for so far.
    const std::vector<std::string>& pedidos() const { return pedidos_; }

private:
    void mostrar(int i);

    int índice_ = 0;
    int quadro_ = 0;
    engine::Ref<engine::SceneObject> atual_;
    std::vector<std::string> pedidos_;
};

/// Camera pose that frames a vessel of this length, beam and height (metres, stern at z = 0)
/// in a close three-quarter view from ahead and to starboard: position, and the point looked at.
void enquadrarBarco(float comprimento, float largura, float altura, float fovGraus, float aspecto,
                    engine::SceneObject& câmera);

/// Fills the catalog when needed, registers and loads the showcase scene for `diretório`
/// (created when missing). Returns the number of frames the whole showcase needs, or -1 with
/// a plain message in `erro` (no catalog data, directory not writable).
int prepararVitrineCatálogo(engine::World& world, const std::string& diretório, std::string* erro);
