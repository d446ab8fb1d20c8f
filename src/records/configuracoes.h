// The settings record edited on the options screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/campo_registro.h"

/// The player's settings, saved whole to "/Config.save". Plain data, fields in stored order.
class Configuracoes {
public:
    std::optional<std::string> Usuario;  ///< user name; never set by the game, shown by the options screen
    std::optional<std::string> Senha;    ///< password; never set or read
    int Tema = 0;                        ///< menu colour theme: 0 red, 1 blue, other black
    int Controles = 0;                   ///< control mode: 0 Básico, 1 Botões, 2 Manete, 3 Teclado
    int Sombras = 0;                     ///< sun shadow resolution 0 low .. 3 very high
    int LuzJogd = 1;                     ///< player's light range step (spotlight range = 15 x this + 100)
    int LuzConc = 0;                     ///< competitors' light intensity = 0.5 x this
    int LuzCasa = 0;                     ///< houses' and ports' light level; stored, applied nowhere
    int Grafico = 2;                     ///< graphics quality level 0..5, applied at boot
    int Inimigo = 1;                     ///< 1 competitors present; other values remove them
    float Volume = 0.3f;                 ///< sound volume 0..1
    float Renderização = 250.0f;         ///< render and streaming distance, scene units, >= 100
    float Sensibilidade = 2.0f;          ///< camera orbit sensitivity, a whole number
    float Holofote = 3.0f;               ///< player's spotlight intensity

    /// The defaults.
    Configuracoes() = default;

    /// Stored class name.
    static constexpr const char* NomeClasse = "Configuracoes";
    /// The field table, in declared order.
    static const std::vector<CampoRegistro<Configuracoes>>& Campos();
};
