// The river world's geography, built once per run and shared by every chunk.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "world/geo/gerador_trecho.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/relevo_terreno.h"

/// The map, the relief and the chunk generator, with the shared materials and a cache
/// of the chunks currently alive. Only the map is built up front; chunks are built
/// the first time an instance needs them.
class MundoRio {
public:
    /// Reads the mask at `caminhoMáscara` and builds the map. nullptr with a reason in `erro`.
    static std::shared_ptr<MundoRio> carregar(const std::string& caminhoMáscara, const ConfigMapaRio& config,
                                              std::vector<ÁreaPlana> planas, std::string* erro);
    /// A world from a mask already in memory (tests).
    static std::shared_ptr<MundoRio> criar(const MáscaraÁgua& máscara, const ConfigMapaRio& config,
                                           std::vector<ÁreaPlana> planas, std::string* erro);

    const MapaRio& mapa() const { return *mapa_; }
    const RelevoTerreno& relevo() const { return *relevo_; }
    const GeradorTrecho& gerador() const { return *gerador_; }

    /// Replaces the levelled town grounds (towns are placed on the finished map, so they
    /// come after it); chunks built later use them.
    void definirPlanas(std::vector<ÁreaPlana> planas);
    /// Chunk (c, r), from the cache while some instance still holds it.
    std::shared_ptr<DadosTrecho> trecho(int coluna, int linha);

    engine::MaterialPtr materialTerreno;  ///< white, lit; the vertex colours give the ground
    engine::MaterialPtr materialCopa;     ///< the canopy
    engine::MaterialPtr materialÁgua;     ///< the river surface

private:
    MundoRio() = default;
    std::unique_ptr<MapaRio> mapa_;
    std::unique_ptr<RelevoTerreno> relevo_;
    std::unique_ptr<GeradorTrecho> gerador_;
    std::map<std::pair<int, int>, std::weak_ptr<DadosTrecho>> cache_;
};
