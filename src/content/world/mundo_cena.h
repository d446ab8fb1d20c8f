// Loads the river world's data and puts it in a scene: chunk templates, water tiles, buildings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/world/construtor_povoado.h"
#include "content/world/dados_mundo.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class MundoRio;

/// The geography and the authored data, ready to be put in scenes.
struct GeografiaRio {
    std::shared_ptr<MundoRio> mundo;
    DadosMundo dados;
    std::vector<PovoadoPosto> povoados;
};

/// Reads data/world/*.json and the water mask under `dirDados` and builds the map.
/// nullptr-free result or false with the reason in `erro`.
bool CarregarGeografiaRio(const std::string& dirDados, GeografiaRio& saída, std::string* erro);

/// The world's objects in the current scene.
struct MundoNaCena {
    std::vector<engine::SceneObject*> TerrenosPrefab;  ///< chunk templates, column by column
    engine::SceneObject* Aguas = nullptr;               ///< water tiles, one child per chunk with water
    engine::SceneObject* Edificios = nullptr;           ///< buildings and lit windows (layer 2)
    engine::SceneObject* Estruturas = nullptr;          ///< models of the placed ports, piers and pontoons
};

/// Creates the chunk templates (geometry built lazily when instantiated), the water tiles,
/// the settlements and the placement models in the current scene of `world`.
MundoNaCena MontarMundoNaCena(engine::World& world, const GeografiaRio& geo);
