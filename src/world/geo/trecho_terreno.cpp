/*
 * Turns a bare chunk object into visible, solid ground. The shared chunk data feeds a renderer and
 * a height field on the object itself, and optional child objects carry the map ground and the
 * canopy on their own layers.
 */
#include "world/geo/trecho_terreno.h"

#include "platform/core/scene_object.h"
#include "world/geo/camadas_desenho.h"
#include "platform/core/world.h"
#include "platform/physics/height_field_shape.h"
#include "platform/render/mesh_renderer.h"
#include "world/geo/mundo_rio.h"

void TrechoTerreno::start() { construir(); }

void TrechoTerreno::construir() {
    // Held data doubles as the "already built" mark, preventing a second set of components and
    // children. Without a world nothing is marked, so a later call can still build.
    if (dados_ || !mundo) return;
    // Keeping this shared pointer keeps the cache entry alive for other instances with the same
    // indices.
    dados_ = mundo->trecho(coluna, linha);
    engine::SceneObject& o = object();
    auto* chão = o.addComponent<engine::MeshRenderer>(dados_->terreno, std::vector<engine::MaterialPtr>{mundo->materialTerreno});
    chão->castShadows = false;
    auto* forma = o.addComponent<engine::HeightFieldShape>();
    forma->setHeights(GeradorTrecho::kAmostras, GeradorTrecho::kAmostras, dados_->alturas, GeradorTrecho::kCélula);
    if (dados_->terrenoMapa) {
        engine::SceneObject* mapa = o.world().createObject("Mapa", &o);
        mapa->setLayer(kCamadaChãoMapa);
        auto* r = mapa->addComponent<engine::MeshRenderer>(dados_->terrenoMapa, std::vector<engine::MaterialPtr>{mundo->materialTerreno});
        r->castShadows = false;
        r->receiveShadows = false;
    }
    if (dados_->vegetação) {
        engine::SceneObject* copa = o.world().createObject("Vegetação", &o);
        copa->setLayer(kCamadaCopa);
        auto* r = copa->addComponent<engine::MeshRenderer>(dados_->vegetação, std::vector<engine::MaterialPtr>{mundo->materialCopa});
        r->castShadows = false;
    }
}
