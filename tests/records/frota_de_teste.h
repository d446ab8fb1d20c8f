// Small vessel templates in the shared catalog, for snapshot and boot tests.
#pragma once

#include <string>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "platform/core/world.h"

/// Adds a bare vessel template (class, length, width) to the catalog and returns its ConfBarco.
inline ConfBarco* adicionarModelo(engine::World& w, Biblioteca& b, const std::string& classe, float comprimento,
                                  float largura) {
    engine::SceneObject* t = w.createTemplate(classe + std::to_string(b.Embarcações.size()));
    auto* barco = t->addComponent<ConfBarco>();
    barco->Classe = classe;
    barco->Comprimento = comprimento;
    barco->Largura = largura;
    b.Embarcações.emplace_back(barco);
    return barco;
}

/// Adds `n` distinct bare templates ("LAN10-2", "LAN11-2", ...).
inline void adicionarModelos(engine::World& w, Biblioteca& b, int n) {
    for (int i = 0; i < n; ++i) adicionarModelo(w, b, "LAN", 10.0f + static_cast<float>(i), 2.0f);
}
