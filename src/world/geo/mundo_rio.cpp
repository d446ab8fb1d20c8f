/*
 * Builds the river's geography in dependency order: mask, then map, then a relief that refers to
 * the map, then a chunk generator made from that relief. A failure in the mask or the map gives
 * nullptr before any later stage exists. Afterwards chunks are made on demand, and the cache
 * observes them without owning them.
 */
#include "world/geo/mundo_rio.h"

#include "world/geo/mascara_agua.h"
#include "world/geo/textura_agua.h"

std::shared_ptr<MundoRio> MundoRio::carregar(const std::string& caminhoMáscara, const ConfigMapaRio& config,
                                             std::vector<ÁreaPlana> planas, std::string* erro) {
    MáscaraÁgua máscara;
    if (!máscara.carregar(caminhoMáscara, erro)) return nullptr;
    return criar(máscara, config, std::move(planas), erro);
}

std::shared_ptr<MundoRio> MundoRio::criar(const MáscaraÁgua& máscara, const ConfigMapaRio& config,
                                          std::vector<ÁreaPlana> planas, std::string* erro) {
    std::shared_ptr<MundoRio> m(new MundoRio());
    m->mapa_ = std::make_unique<MapaRio>();
    if (!m->mapa_->construir(máscara, config, erro)) return nullptr;
    // The relief keeps a reference to the map, so the map needs a fixed heap address and must
    // outlive it.
    m->relevo_ = std::make_unique<RelevoTerreno>(*m->mapa_, std::move(planas));
    m->gerador_ = std::make_unique<GeradorTrecho>(*m->relevo_);
    m->materialTerreno = std::make_shared<engine::Material>("Terreno");
    m->materialTerreno->smoothness = 0.05f;
    m->materialCopa = std::make_shared<engine::Material>("Copa");
    m->materialCopa->smoothness = 0.1f;
    m->materialÁgua = std::make_shared<engine::Material>("Água");
    // The vertex colours carry the two waters; the current's texture darkens them in
    // drifting ripples and the highlight is the sun's glint (the lamps' at night).
    m->materialÁgua->mainTexture = TexturaCorrenteza();
    // Speed over repeat length gives repeats per second: 1.2 / 48 = 0.025, one whole repeat every
    // 40 seconds.
    m->materialÁgua->textureScroll = {-kVelocidadeCorrenteza / kPeríodoCorrenteza, 0.0f};
    m->materialÁgua->smoothness = 0.8f;
    return m;
}

std::shared_ptr<DadosTrecho> MundoRio::trecho(int coluna, int linha) {
    // A new key starts as an empty weak pointer and an expired one locks to null, so both lead to
    // a build that refills the same slot.
    auto& slot = cache_[{coluna, linha}];
    if (auto vivo = slot.lock()) return vivo;
    auto novo = gerador_->construir(coluna, linha);
    slot = novo;
    return novo;
}

void MundoRio::definirPlanas(std::vector<ÁreaPlana> planas) {
    // The generator was made from the old relief, so both are replaced. Clearing the cache forces
    // later requests to rebuild, while chunks already held by instances keep their old ground.
    relevo_ = std::make_unique<RelevoTerreno>(*mapa_, std::move(planas));
    gerador_ = std::make_unique<GeradorTrecho>(*relevo_);
    cache_.clear();
}
