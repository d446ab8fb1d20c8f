// A terrain chunk template's behaviour: builds its ground when an instance first starts.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"

class MundoRio;
struct DadosTrecho;

/// Sits on each terrain chunk template. The template itself carries no geometry, so the
/// world's data load stays small; an instance builds (or takes from the cache) its ground
/// mesh, collision heights and canopy at its creation hook, before its first physics step.
class TrechoTerreno : public engine::BehaviourOf<TrechoTerreno> {
public:
    std::shared_ptr<MundoRio> mundo;  ///< the shared geography
    int coluna = 0;                   ///< chunk index along x
    int linha = 0;                    ///< chunk index along z

    void start() override;
    /// Builds the ground now (the creation hook calls it; harmless twice).
    void construir();
    /// The built chunk, or nullptr before construir().
    const std::shared_ptr<DadosTrecho>& dados() const { return dados_; }

private:
    std::shared_ptr<DadosTrecho> dados_;
};
