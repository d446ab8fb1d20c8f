// The river world built once from the real mask, shared by the tests of this folder.
#pragma once

#include <memory>

#include "catalog/data_path.h"
#include "world/geo/mundo_rio.h"

/// The shape the tests expect of the channel (the authored harbour forms live in content).
inline ConfigMapaRio configDeTeste() {
    ConfigMapaRio c;
    c.inícioAlargamento = 420;
    return c;
}

/// The world from data/geo/amazon-water-mask.png, built on first use; nullptr if the data is missing.
inline std::shared_ptr<MundoRio> mundoReal() {
    static std::shared_ptr<MundoRio> m = [] {
        std::string erro;
        return MundoRio::carregar(dataPath("geo/amazon-water-mask.png"), configDeTeste(), {}, &erro);
    }();
    return m;
}
