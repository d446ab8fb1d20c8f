// The management screen of an owned vessel (menu window 0): paint, glass, seats, lining,
// lights, doors, name plate, accessories, fenders, engine and reverser, with previews on
// the vessel's showcase copy and the purchases that make a preview the vessel's own.
#pragma once

#include <string>
#include <vector>

#include "catalog/conf_barco.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

class MenuJogo;
class Biblioteca;
class Sistema;

/// Behaviour of menu window 0. It browses one category at a time (codes 1 to 11: seats,
/// hull paint, glass, engine, reverser, name plate, accessories, fenders, lining, interior
/// lights, doors), previews the choice on the showcase copy `BarcoPintar` and, through
/// SolicitaçãodeGerencia and Concluir, sells the choice to the managed vessel
/// `Gerenciador->Barco`. Only a confirmed purchase changes the vessel; the fender count and
/// the name are set directly, free of charge.
class Customização : public engine::BehaviourOf<Customização> {
public:
    engine::Ref<MenuJogo> Gerenciador;      ///< the menu; its Barco is the catalog vessel managed
    int CameraValor = 0;                    ///< active camera among the copy's Cameras children
    int Gerenciamento = 2;                  ///< category on show, 1..11
    int PosiçãoIndex = 1;                   ///< 1-based position in the category's list
    int ParteBarco = 0;                     ///< selected part, from 0
    engine::Ref<ConfBarco> BarcoPintar;     ///< the showcase copy every preview is applied to
    engine::Ref<engine::InputField> Nome;   ///< the vessel's name
    engine::Ref<engine::Slider> Pneus;      ///< active fenders, 0..the vessel's fender count
    engine::Ref<engine::Label> BotaoAcao;   ///< caption of the action button
    std::vector<engine::Ref<engine::Label>> Dados;   ///< 0 registry, 1 fuel, 2 engine, 3 reverser, 5 light colour,
                                                     ///< 6 estimated speed, 7 fenders, 8 price, 9 heading, 10 description
    std::vector<engine::Ref<engine::Image>> Botões;  ///< part buttons; each has a text label as its first child
    std::vector<int> Cor;                   ///< working colour list, 23 entries, reloaded from Barco.Pinturas

    // --- screen (customizacao.cpp) -------------------------------------------------------
    /// The shop's manage button: opens the screen for the menu's vessel on the hull paint.
    void IniciarCustomização();
    /// Category button: switches to category `Parametro` (1..11) with part 0 selected.
    void GerencimentoEmbarcação(int Parametro);
    /// Part button: selects part `Parametro` (from 0) of a multi-part category.
    void CustomizarTemas(int Parametro);
    /// Next entry of the category's list, wrapping to the first.
    void Próximo();
    /// Previous entry of the category's list, wrapping to the last.
    void Anterior();
    /// The fender slider: shows that many fenders on the copy and stores the count (free).
    void DefensasEmbarcãções();
    /// Camera button: the copy's next camera.
    void MudançaDeCamera();
    /// Leaving the screen: drops every preview, both vessels show the stored look.
    void CarregarPinturaNaCena();
    /// The name field: stores a non-empty name (free) and saves the progress.
    void SalvarEmbarcaçãoNome();
    /// Back button: drops the previews and returns to the shop.
    void VoltarParaLoja();

    // --- lines and previews (customizacao_textos.cpp) --------------------------------------
    /// Reloads the stored look on the copy, refreshes every line and previews the choice.
    void AjustesDeTextos();

    // --- purchases (customizacao_compras.cpp) ----------------------------------------------
    /// Action button: checks the coins for the choice on show and asks for confirmation
    /// (code 0), or shows the refusal.
    void SolicitaçãodeGerencia();
    /// Confirmation code 0: charges or refunds, writes the choice into the vessel, stores
    /// its look, saves the progress and refreshes.
    void Concluir();

    // --- helpers shared by the three files ------------------------------------------------
    /// The managed catalog vessel, or nullptr.
    ConfBarco* Barco() const;
    /// The shared catalog and live state reached through the menu, or nullptr.
    Biblioteca* biblioteca() const;
    Sistema* sistema() const;
    /// Length of the list category `categoria` browses (0 for 7 and unknown codes).
    int TamanhoDaLista(int categoria) const;
    /// Number of part buttons category `categoria` shows (7: the vessel's accessories).
    int NúmeroDePartes(int categoria) const;

    /// First colour-list entry of a multi-part category's parts (-1: not multi-part).
    static int BaseDasPartes(int categoria);
    /// Heading line of a fixed-heading category ("" for 4, 5 and unknown codes).
    static std::string Título(int categoria);
    /// Action caption of a fixed-caption category ("" for 4, 5, 7 and unknown codes).
    static std::string Legenda(int categoria);

private:
    /// Brings PosiçãoIndex back to the first entry when it lies outside the category's list.
    void PosiçãoDentroDaLista();
    /// Places the copy's external camera so the whole vessel sits in the screen's free area.
    void EnquadrarCâmeraExterna();
};
