// The in-game advert panel of the shipped local advertising provider.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

/// Shows the advert that the local provider is running: one of the game's own tips about
/// the river or the game, and the seconds left. Its close button skips the advert (no
/// reward). Hidden while no advert is on.
class PainelAnuncio : public engine::BehaviourOf<PainelAnuncio> {
public:
    engine::Ref<engine::SceneObject> Painel;  ///< the panel shown while an advert runs
    engine::Ref<engine::Label> Dica;          ///< the tip
    engine::Ref<engine::Label> Contagem;      ///< the countdown

    /// Follows the provider: panel, tip and countdown.
    void update() override;
    /// The close button: ends the advert early.
    void Fechar();

    /// The game's tips, shown in turn.
    static const std::vector<std::string>& Dicas();
    /// The countdown text for `segundos` left (whole seconds, rounded up).
    static std::string TextoContagem(float segundos);
};
