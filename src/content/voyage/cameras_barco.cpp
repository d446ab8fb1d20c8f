/*
 * Supplies a hook that adds `Câmera` to a rig only when it has none.
 */
#include "content/voyage/cameras_barco.h"

#include "platform/core/scene_object.h"
#include "screen/camera.h"

OpçõesModelo OpçõesCâmerasDeBarco() {
    OpçõesModelo op;
    op.equiparCâmera = [](engine::SceneObject& rig) {
        if (!rig.getComponent<Câmera>()) rig.addComponent<Câmera>();
    };
    return op;
}
