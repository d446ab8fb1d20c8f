// The authored catalog put together: data files read, vessel models built, flags drawn.
#pragma once

#include <string>

#include "content/vessels/modelo_embarcacao.h"

namespace engine {
class World;
}
class Biblioteca;

/// Reads data/catalog and fills `biblioteca` with every vessel model (built by
/// ConstruirModeloEmbarcação), engine, reverser and material list, the flags drawn by code.
/// On a missing or damaged file returns false with a plain message in `erro` and leaves the
/// catalog empty.
bool MontarCatálogoAutorado(Biblioteca& biblioteca, engine::World& world, std::string* erro,
                            const OpçõesModelo& opções = {});
