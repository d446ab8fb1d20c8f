// The voyage scene on the authored world and catalog, built once per test world.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/shared_state.h"
#include "content/vessels/catalogo_autorado.h"
#include "content/voyage/cena_viagem.h"
#include "content/world/mundo_cena.h"
#include "platform/core/world.h"
#include "../../platform/core/test_world.h"

/// A test world with the authored catalog in its shared state and the voyage scene built.
struct CenaDeTeste {
    enginetest::TestWorld w;
    SharedState partilhado;
    CenaViagem cena;
    std::shared_ptr<const GeografiaRio> geo = GeografiaDaViagem();

    CenaDeTeste() {
        partilhado = ensureSharedState(*w, [](engine::World& mundo, Biblioteca& b) {
            std::string erro;
            EXPECT_TRUE(MontarCatálogoAutorado(b, mundo, &erro)) << erro;
        });
        cena = MontarCenaViagem(*w);
    }
};
