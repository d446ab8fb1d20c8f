// The tutorial of the main menu: fourteen pages shown one at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class MenuJogo;

/// Behaviour of menu window 8. The page on show is written into the menu's Textos[1];
/// stepping past either end leaves for the options window.
class Tutorial : public engine::BehaviourOf<Tutorial> {
    int Estagio = 0;  ///< index of the page on show, 0..13

public:
    engine::Ref<MenuJogo> Menu;  ///< the menu; its Textos[1] shows the page

private:
    std::vector<std::string> Pagina;  ///< the pages, filled on opening, released on leaving

public:
    /// The fourteen pages, in order.
    static const std::vector<std::string>& Paginas();
    /// Fills the pages and shows the first.
    void ConfigurarPaginas();
    /// Shows page Estagio.
    void AjustarEstagio();
    /// Next page, or the options window after the last.
    void ProximoEstagio();
    /// Previous page, or the options window from the first.
    void VoltarEstagio();

    /// Index of the page on show.
    int EstagioAtual() const { return Estagio; }
    /// Pages held now (0 once the tutorial was left).
    std::size_t PaginasCarregadas() const { return Pagina.size(); }

private:
    void Sair();
};
