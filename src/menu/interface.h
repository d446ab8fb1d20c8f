// The colour theme of the menu and the anchors sized to the screen.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

class Sistema;

/// Applies the theme of the settings to the themed images and sizes the anchors to the
/// screen height, once, when its scene starts; then removes its object.
class Interface : public engine::BehaviourOf<Interface> {
public:
    float Transparencia = 0.85f;                            ///< opacity of the themed images, 0..1
    engine::Ref<Sistema> sistema;                           ///< not used
    std::vector<engine::Ref<engine::Image>> Temas;          ///< the themed images
    std::vector<engine::Ref<engine::RectLayout>> Ancoras;   ///< anchors sized to the screen; empty or >= 17

    /// Theme, anchors, then the object goes.
    void start() override;
    /// Colours every themed image with the theme of the settings.
    void AplicarAoTemaBoiBumba();

    /// Theme colour of a `Tema` value: 0 red, 1 blue, other black; alpha `transparencia`.
    static engine::Color CorDoTema(int Tema, float transparencia);
};
