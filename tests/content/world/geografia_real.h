// The authored river world, loaded once for the tests of this folder.
#pragma once

#include <memory>

#include "catalog/catalogo_dados.h"
#include "catalog/data_path.h"
#include "content/world/mundo_cena.h"
#include "world/geo/mundo_rio.h"

/// data/world and the mask, read on first use; nullptr when they cannot be read.
inline const GeografiaRio* geografiaReal() {
    static std::unique_ptr<GeografiaRio> g = [] {
        auto p = std::make_unique<GeografiaRio>();
        std::string erro;
        if (!CarregarGeografiaRio("", *p, &erro)) {
            ADD_FAILURE() << erro;
            return std::unique_ptr<GeografiaRio>{};
        }
        return p;
    }();
    return g.get();
}

/// The authored catalog, read on first use.
inline const CatalogoDados& catálogoReal() {
    static LeituraCatalogo l = LerCatalogo(dataPath("catalog"));
    return l.dados;
}
