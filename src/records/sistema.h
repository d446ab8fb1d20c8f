// The shared live state of the game and its class-level operations: saving and
// loading the three records, scene changes, and a few conversions.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "records/configuracoes.h"
#include "records/dados_gerais.h"
#include "records/partida.h"

/// The one live game state, on a persistent object: the same instance in every scene.
/// Not saved as such; the boot scene fills it from the save files.
class Sistema : public engine::BehaviourOf<Sistema> {
public:
    int Ads = 0;           ///< rewarded adverts watched
    bool EmViagem = false;  ///< a saved voyage can be continued
    int Moedas = 0;        ///< coins
    int Experiencia = 0;   ///< experience points
    int Gemas = 0;         ///< gems
    int Nivel = 0;         ///< player level
    int Sentido = -1;      ///< current leg: -1 outbound, 1 inbound
    int Controles = 0;     ///< control mode, as Configuracoes::Controles (0..3)
    engine::Ref<engine::SceneObject> Localizador;  ///< template: marker at a competitor's final port
    engine::Ref<engine::SceneObject> Acoplamento;  ///< template: marker where a barge was coupled outbound

    // --- scene changes (class-level; act on engine::World::current()) -------
    /// Loads the boot scene "Iniciando" and sets the time scale to 1.
    static void Inicializar();
    /// Loads the voyage scene "Background".
    static void Partida();
    /// Loads the main menu scene "MenudeJogo".
    static void MenuPrincipal();
    /// Erase-all: fresh progress and voyage files, settings untouched, then Inicializar().
    static void ApagarTodosDados();

    // --- records (class-level). Each load reads the file anew; nothing is cached. ---
    /// Writes the progress record to "/Progresso.save". False (player told) when it failed.
    static bool SalvarDados(const DadosGerais& Dados);
    /// The progress record from "/Progresso.save", or a fresh one when missing or unreadable.
    static DadosGerais CarregarDados();
    /// Writes the settings to "/Config.save". False (player told) when it failed.
    static bool SalvarConfiguracoes(const Configuracoes& Config);
    /// The settings from "/Config.save", or the defaults.
    static Configuracoes CarregarConfiguracoes();
    /// Writes the voyage record to "/Partida.save". False (player told) when it failed.
    static bool SalvarViagem(const ::Partida& Jogo);
    /// The voyage record from "/Partida.save", or a fresh one.
    static ::Partida CarregarViagem();

    // --- conversions (class-level) --------------------------------------
    /// Splits at every "," and parses each piece as a decimal integer ("" gives no elements;
    /// a piece that is not a number gives 0 and a log line).
    static std::vector<int> StringParaVetorInt(const std::string& Pinturas);
    /// Decimal forms joined by ",", no spaces, no trailing separator.
    static std::string VetorIntParaString(const std::vector<int>& Cor);
    /// Truncation toward zero to two decimals (12.3456 gives 12.34, -1.239 gives -1.23).
    static float AproximaçãoDecimal(float refer);

    /// Opens `Link` in the web browser; only http(s) and mailto addresses are opened.
    void AcessarPaginaInternet(const std::string& Link);

    // --- notices for the player ---------------------------------------
    /// The pending notice for the player (a save file was damaged or could not be
    /// written), emptied by the call; "" when there is none. The next screen able to
    /// show a message (the main menu's message panel) takes it when it is created.
    std::string TomarAvisoPendente();
    /// True while a notice waits.
    bool TemAvisoPendente() const { return !avisoPendente_.empty(); }
    /// Adds a notice for the live Sistema of the current world (logged in any case).
    static void AvisarJogador(const std::string& texto);
    /// The Sistema of the current world (on a persistent object), or nullptr.
    static Sistema* Atual();

    /// Full path of a save file under the data directory ("/Progresso.save" ...).
    static std::string CaminhoArquivo(const char* nomeArquivo);

    static constexpr const char* ArquivoDados = "/Progresso.save";
    static constexpr const char* ArquivoConfiguracoes = "/Config.save";
    static constexpr const char* ArquivoViagem = "/Partida.save";

private:
    std::string avisoPendente_;  ///< lines for the player, "\n"-separated
};
