// The picture of a municipality's stretch that the preparation screen shows.
#pragma once

#include <memory>

namespace engine {
class Texture;
}
struct DadosMunicípio;
struct GeografiaRio;

/// A map of the stretch, painted from the world's own ground and water colours: the two
/// waters, beaches, várzea and forest, the towns, the route, the ports (yellow), floating
/// piers (white), fuel pontoons (red) and the save points (orange bars). 512 x 288 pixels.
std::shared_ptr<engine::Texture> IlustracaoTrecho(const GeografiaRio& geo, const DadosMunicípio& m);
