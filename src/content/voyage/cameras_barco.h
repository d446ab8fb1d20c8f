// The vessel models' camera rigs get the voyage screen's rig behaviour.
#pragma once

#include "content/vessels/modelo_embarcacao.h"

/// Model options that put a `Câmera` on every camera rig the model builder makes, so the
/// vessel's set-up and the management screen can configure and orbit them.
OpçõesModelo OpçõesCâmerasDeBarco();
