// Rewarded adverts: coins and experience in the menu, doubled earnings on the trip report.
#pragma once

#include <string>

#include "platform/ads/advertising.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "records/ganhos_da_viagem.h"

class MenuJogo;
namespace engine {
class Label;
}

/// Asks the advertising service for rewarded adverts and applies the reward when one is
/// watched to its end. In the menu (Gerenciador set) a completed advert pays
/// 2500 + 50 x adverts watched before, and 10 experience points.
class Monetização : public engine::BehaviourOf<Monetização>, public engine::AdListener {
public:
    engine::Ref<MenuJogo> Gerenciador;              ///< the menu; set only in the menu scene
    engine::Ref<engine::Component> Relatorio;       ///< the trip report; not used
    engine::Ref<engine::Component> Controles;       ///< the trip report (a GanhosDaViagem); voyage scene only
    engine::Ref<engine::SceneObject> BotaoDobrar;   ///< the trip report's double-the-earnings button
    std::string IdAndroid = "5512461";              ///< the service's game identifier, seven digits
    std::string IdIOSApple = "5512460";             ///< game identifier for iOS; not used
    std::string IdAnuncioAndroid = "Premiado";      ///< the rewarded placement
    std::string IdAnuncioIOSApple;                  ///< placement for iOS; not used
    std::string IdPlataforma;                       ///< the game identifier in use
    std::string IdAnuncioAtual;                     ///< the placement in use
    bool AnuncioIniciado = false;                   ///< an advert is on screen
    bool AnuncioFinalizado = false;                 ///< the last advert was watched to its end

    /// Chooses the identifiers, joins the service's listeners, initializes it when needed.
    void start() override;
    /// Watch-advert button: loads the placement (shown once loaded), or says the service is not ready.
    void VerAnuncio();

    // --- service callbacks -------------------------------------------------------------
    void onAdReady(const std::string& placement) override;
    void onAdStart(const std::string& placement) override;
    void onAdFinish(const std::string& placement, engine::AdResult result) override;

    /// Coins paid for an advert after `anunciosVistos` completed ones.
    static int Recompensa(int anunciosVistos);
private:
    bool ouvindo_ = false;
};
