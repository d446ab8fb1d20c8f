// The main menu: its windows, the status line, the shop, the message panel, and the
// career decisions taken from it (levels, charter offers, voyage start).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "catalog/conf_barco.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

class Sistema;
class Biblioteca;

/// Drives the main menu scene "MenudeJogo". Exactly one of `Janelas` is active at a time;
/// every question to the player goes through the message panel (window 6) with a
/// confirmation code that ConfirmarMensagem dispatches.
///
/// Windows: 0 customization and management, 1 shop, 2 options, 3 saved voyage in progress,
/// 4 coin exchange and adverts, 5 level rise, 6 message panel, 7 buy window (flag image on
/// its first child), 8 tutorial.
/// Confirmation codes: -1 information, 0 customization purchase, 2 sale or end of charter,
/// 3 erase all, 4 coin exchange, 5 charter offer, 7 voyage start, 8 tutorial.
class MenuJogo : public engine::BehaviourOf<MenuJogo> {
public:
    std::string ClasseRef;  ///< class code of the list on show, or "FRT" for the fleet; empty before the first list
    int Posição = 1;        ///< 1-based position of the vessel on show within Barcos

private:
    int JanelaRecente = 1;    ///< window the message panel returns to, 0..8
    int Confirmação = -1;     ///< code of the question on the panel; -1 when it only informs
    int IndexVagaFrete = 0;   ///< charter slot of the pending charter offer
    int IndexBarcoFrota = 0;  ///< fleet index of the vessel of the pending charter offer

public:
    engine::Ref<ConfBarco> Barco;                   ///< the catalog vessel on show (Barcos[Posição - 1])
    engine::Ref<Sistema> sistema;                   ///< shared live state
    engine::Ref<Biblioteca> biblioteca;             ///< shared catalog and fleet
    engine::Ref<engine::SceneObject> CamMenu;       ///< the menu camera rig
    engine::Ref<engine::SceneObject> CnBotão;       ///< confirm button of the message panel
    engine::Ref<engine::SceneObject> PnDetal;       ///< the vessel details panel
    engine::Ref<engine::Dropdown> Porto;            ///< port of registry in the buy window (0 Manaus .. 5 PortoVelho)
    engine::Ref<engine::Image> Bandeira;            ///< registry flag of the vessel on show
    engine::Ref<engine::InputField> Nome;           ///< vessel name in the buy window
    engine::Ref<engine::SceneObject> ObjtoVazio;    ///< template: an empty holder for the showcase copies
    engine::Ref<engine::SceneObject> VesselCena;    ///< the current holder; child k is the copy of Barcos[k]
    engine::Ref<engine::Label> MoedStatus;          ///< status line: coins
    engine::Ref<engine::Label> GemaStatus;          ///< status line: gems
    engine::Ref<engine::Label> ExpeStatus;          ///< status line: experience
    engine::Ref<engine::Label> NiveStatus;          ///< status line: level
    engine::Ref<engine::Label> ConqStatus;          ///< status line: progress toward the next level
    std::vector<engine::Ref<ConfBarco>> Barcos;     ///< catalog vessels of the list on show, in list order
    std::vector<engine::Ref<engine::SceneObject>> Janelas;  ///< the windows 0..8
    std::vector<engine::Ref<engine::Label>> Dados;  ///< detail lines: 0 name, 1 id, 2 dimensions, 3 weight, 4 support, 5 status
    std::vector<engine::Ref<engine::Label>> Embarc;  ///< capacity per cargo kind: Embarc[i] for layer 11 + i
    std::vector<engine::Ref<engine::Label>> Textos;  ///< 0 options footer, 1 tutorial page, 2 message, 3 shop action, 4..6 level rise
    /// Model names by vessel code, shown as the name of a vessel the player has not named yet.
    std::map<std::string, std::string> NomesModelos;

    // --- engine hooks ------------------------------------------------------------------
    /// Settings, a first holder, then the saved voyage, a level rise, a charter offer or the greeting.
    void start() override;
    /// Refreshes the coins and gems of the status line.
    void update() override;

    // --- shop (menu_jogo_loja.cpp) -------------------------------------------------------
    /// Class button: shows the list of `Classe` ("FRT": the fleet) from its first vessel.
    void DefinirNovaLoja(const std::string& Classe);
    /// Next vessel of the list, wrapping to the first.
    void Próximo();
    /// Previous vessel of the list, wrapping to the last.
    void Anterior();
    /// Shows the vessel at Posição: its copy, camera, status, caption, flag and detail lines.
    void AtualizarInterface();
    /// Makes window `Janela` the only active one (0..8); back from window 0 the menu camera returns.
    void AbrirJanelaJogo(int Janela);
    /// Shows or hides the details panel.
    void AbrirFecharDetalhes();
    /// The shop's action button: buy, sell or end the charter, by the state of Barco.
    void NegociarEmbarcação();
    /// The buy window's confirm button: buys Barco with the entered name and port.
    void ComprarEmbarcação();
    /// Shows the flag of the chosen port on the buy window.
    void AtulizarBandeira();

    // --- message panel (menu_jogo.cpp) ----------------------------------------------------
    /// Information message; closing the panel returns to window `Janela`.
    void PrintarMensagemTela(const std::string& Mensagem, int Janela);
    /// Question with confirmation code `Confirm`; closing returns to `Janela`.
    void PrintarMensagemTela(const std::string& Mensagem, int Janela, int Confirm);
    /// The panel's close button: back to the window the message came from.
    void FecharMesnagemtela();
    /// The panel's confirm button: the action of the question's code.
    void ConfirmarMensagem();

    // --- career (menu_jogo_carreira.cpp) ---------------------------------------------------
    /// Level-rise window button: the next rise, or the menu's greeting.
    void SubirNivel();
    /// Maybe offers to charter out a fleet vessel; true when the offer is on the panel.
    bool VerificarFretes();
    /// The play button: checks the vessel on show and starts a voyage with it.
    void IniciarUmaPartida();
    /// Window 3: drops the saved voyage.
    void CancelarViagem();

    // --- read-only views for the scene and tests ------------------------------------------
    int JanelaRecenteAtual() const { return JanelaRecente; }
    int ConfirmaçãoAtual() const { return Confirmação; }
    int VagaFreteOferecida() const { return IndexVagaFrete; }
    int BarcoFrotaOferecido() const { return IndexBarcoFrota; }
    /// Index of the active window, or -1.
    int JanelaAtiva() const;
    /// The showcase copy at Posição (child Posição - 1 of VesselCena), or nullptr.
    engine::SceneObject* CópiaAtual() const;
    /// Writes the level, experience and next-threshold labels without applying a rise.
    void MostrarNivel();

private:
    /// Loads the list `Referencia` and shows position `PosicNova`; the list on show is kept
    /// when it is the same reference or the new list is empty.
    void ModificarLoja(const std::string& Referencia, int PosicNova);
    /// Refreshes the level labels and applies at most one level rise; true when one was applied.
    bool VerificarNivel();
    /// Accepts the pending charter offer (confirmation code 5).
    void AceitarFrete();
    /// Sells Barco, or ends its charter (confirmation code 2).
    void ConcluirNegócio();
    /// Saves the progress snapshot of the shared state.
    void SalvarProgresso();
    /// Shows the fleet list at the chosen vessel BarcoDef; false when there is none.
    bool MostrarBarcoDef();
    /// 1 + the fleet index of `b`, or 1 when it is not in the fleet.
    int PosiçãoNaFrota(const ConfBarco* b) const;
    /// Places the menu camera so that the copy on show fills the showcase area.
    void EnquadrarCópia(engine::SceneObject& cópia, const ConfBarco& b);

    /// Puts a notice (a damaged or failed save file) on the message panel; a message it
    /// covers comes back when the notice is closed.
    void MostrarAviso(const std::string& aviso);
    /// A message covered by a notice, shown again when the notice is closed.
    struct Adiada {
        bool existe = false;
        std::string texto;
        int janela = 1;
        int confirmação = -1;
    };
    Adiada adiada_;
    bool reabrindo_ = false;  ///< inside the refresh that follows leaving the customization window
};
