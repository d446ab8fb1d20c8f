/*
 * Runs the boot scene: start() loads settings, the voyage flag and progress, and copies the
 * counters into Sistema; update() then repeats the fleet import until it reports 1 and opens the
 * menu. Dados carries the loaded progress from one to the other.
 */
#include "records/iniciando.h"

#include "catalog/biblioteca.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "records/sistema.h"

void Iniciando::start() {
    const Configuracoes config = Sistema::CarregarConfiguracoes();
    if (VersaoJogo) VersaoJogo->text = "Versão " + world().appVersion();
    world().setGraphicsQuality(config.Grafico);

    Sistema* s = sistema.get();
    if (s) {
        s->EmViagem = Sistema::CarregarViagem().EmViagem;
        s->Controles = config.Controles;
    } else {
        engine::log::error("boot scene: no Sistema wired; progress cannot be loaded");
    }

    Dados = Sistema::CarregarDados();
    // Must come before update(), which calls ImportarDados on the same catalog.
    if (Biblioteca* b = biblioteca.get()) b->InicializarBiblioteca();
    else engine::log::error("boot scene: no Biblioteca wired; the fleet will not be imported");

    if (s) {
        s->Ads = Dados.Ads;
        s->Moedas = Dados.Moedas;
        s->Experiencia = Dados.Experiencia;
        s->Gemas = Dados.Gemas;
        s->Nivel = Dados.Nivel;
    }
    // Starts fully transparent; update() uses the import progress as alpha, so 0.5 shows the name
    // half faded in.
    if (Nome) Nome->color = engine::Color(1, 1, 1, 0);
}

void Iniciando::update() {
    // Stops later frames from importing again or requesting the menu twice.
    if (concluida_) return;
    // Without a catalog there is nothing to import: the menu opens at once rather than
    // leaving the player on the title screen.
    Biblioteca* b = biblioteca.get();
    const float p = b ? b->ImportarDados(Dados) : 1.0f;
    if (Nome) Nome->color = engine::Color(1, 1, 1, p);
    if (p >= 1.0f) {
        concluida_ = true;
        Sistema::MenuPrincipal();
    }
}
