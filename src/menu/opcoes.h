// The options window of the main menu.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "records/configuracoes.h"

class MenuJogo;

/// Behaviour of menu window 2: shows the settings on sliders and dropdowns, keeps the value
/// labels current, saves the settings and restarts the game, asks for erasing all data.
/// Moving a widget changes only the labels until the player saves.
class Opções : public engine::BehaviourOf<Opções> {
    Configuracoes Config;  ///< the settings being edited, loaded at creation

public:
    engine::Ref<MenuJogo> Gerenciador;            ///< the menu: message panel and Textos[0]
    engine::Ref<engine::Slider> VolumeValor;      ///< main volume, 0..1
    engine::Ref<engine::Slider> Renderização;     ///< render distance, scene units
    engine::Ref<engine::Slider> Holofote;         ///< searchlight intensity
    engine::Ref<engine::Slider> Sensibilidade;    ///< camera sensitivity
    engine::Ref<engine::Slider> IluminacaoJgd;    ///< light range step of the player's vessel
    engine::Ref<engine::Slider> IluminacaoCon;    ///< light level of the competitors
    engine::Ref<engine::Slider> IluminacaoCas;    ///< light level of houses and ports
    engine::Ref<engine::Dropdown> Bumbá;          ///< colour theme: 0 red, 1 blue, 2 black
    engine::Ref<engine::Dropdown> Graficos;       ///< graphics quality 0..5
    engine::Ref<engine::Dropdown> Sombras;        ///< shadow quality 0..3
    engine::Ref<engine::Dropdown> Controles;      ///< control mode 0..3
    engine::Ref<engine::Dropdown> Reflexo;        ///< shown only; no setting behind it
    engine::Ref<engine::Dropdown> Concorr;        ///< competitors: 1 present
    std::vector<engine::Ref<engine::Label>> TextosMutaveis;  ///< value labels 0..5

    /// Loads the settings and fills the widgets.
    void start() override;
    /// Refreshes the value labels.
    void update() override;

    /// Writes the option texts and loads every widget from Config.
    void InicializarInterface();
    /// Stores the widgets into the settings, saves them and restarts through the boot scene.
    void SalvarConfigurações();
    /// Asks on the message panel whether to erase all data (confirmation code 3).
    void SolicitarResetação();

    /// The settings as loaded at creation (not changed by the widgets).
    const Configuracoes& ConfigAtual() const { return Config; }
    /// A slider value as the sensitivity is stored: nearest whole number, halves to even.
    static float ArredondarSensibilidade(float valor);
};
