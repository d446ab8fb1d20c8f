#include "voyage/cena_viagem.h"

// Until the scene manager exists the vessel sails without figures, pools and barges.
namespace cena_viagem {

const engine::SceneObject* FiguraSentada(const Terreno*) { return nullptr; }
const engine::SceneObject* FiguraRede(const Terreno*) { return nullptr; }
std::vector<engine::MaterialPtr> MateriaisComandante(const Terreno*) { return {}; }
std::vector<engine::MaterialPtr> MateriaisConteiner(const Terreno*) { return {}; }
engine::MaterialPtr MaterialPassageiro(Terreno*, int) { return nullptr; }
Reboque* BalsaDaLista(Terreno*, int) { return nullptr; }

}  // namespace cena_viagem
