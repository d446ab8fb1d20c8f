// The four municipality templates of the voyage, built from the placement data.
#pragma once

#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class Biblioteca;
class Sistema;
struct GeografiaRio;

/// Builds one template per municipality of the data, in the data's order (that of
/// Municipio::IndexMunicipio: Manaus, Itacoatiara, Urucurituba, Parintins). Each holds its
/// picture, stages, lines ("Trajetos"), the streamed group "Geradores" (ports on layer 9,
/// floating piers on 7, fuel pontoons on 8, save points on 6, each named as the data says)
/// and the competitor vessels ("Inimigos", copies of the catalog models).
///
/// The placement models of those ports, piers and pontoons already stand in `estruturas`
/// (MontarMundoNaCena): each is copied into its template and the scene's one is removed, so
/// a spawner is seen only once a leg loads its municipality. `biblioteca` may be null (no
/// competitor vessels then); `sistema` is what the competitors read the leg from.
std::vector<engine::SceneObject*> ConstruirMunicipios(engine::World& world, const GeografiaRio& geo,
                                                      engine::SceneObject& estruturas, const Biblioteca* biblioteca,
                                                      Sistema* sistema = nullptr);

/// The solid box of a port's quay, reaching a few metres out over the water: the vessel whose
/// destination the port is gets its arrival trigger from it, a little larger.
void DarCaixaDePorto(engine::SceneObject& porto);
