// Filling the shared catalog from the authored data.
#pragma once

#include <functional>
#include <string>

#include "catalog/biblioteca.h"
#include "catalog/catalogo_dados.h"
#include "platform/core/world.h"

/// Builds the template of one vessel model (World::createTemplate) with its ConfBarco wired,
/// and returns that ConfBarco; nullptr when it could not. The vessel-model content provides it.
using ConstrutorBarco = std::function<ConfBarco*(engine::World&, const DadosEmbarcação&)>;
/// Makes the material of registry flag `indice` (0 Amazonas, 1 Amapá, 2 Pará, 3 Rondônia).
using ConstrutorBandeira = std::function<engine::MaterialPtr(const DadosBandeira&, std::size_t indice)>;

/// A paint, glass, cover or lining material from its data (glass with alpha < 1 blends).
engine::MaterialPtr CriarMaterial(const DadosMaterial& dados);

/// Fills `biblioteca` from `dados`: vessel templates through `construir`, engine and reverser
/// templates, empty charter slots, the material lists (flags through `bandeira`; a plain coloured material when it is
/// empty) and the older-code rows. Existing arrays are replaced. Returns false with a message in
/// `erro` when a vessel template could not be built; the catalog is then left empty.
bool MontarBiblioteca(Biblioteca& biblioteca, engine::World& world, const CatalogoDados& dados,
                      const ConstrutorBarco& construir, const ConstrutorBandeira& bandeira, std::string* erro);
