#include "content/iniciando.h"

#include "catalog/biblioteca.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/preferences.h"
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

    AvisarPreferenciasDanificadas();
    Dados = Sistema::CarregarDados();
    if (Biblioteca* b = biblioteca.get()) b->InicializarBiblioteca();
    else engine::log::error("boot scene: no Biblioteca wired; the fleet will not be imported");

    if (s) {
        s->Ads = Dados.Ads;
        s->Moedas = Dados.Moedas;
        s->Experiencia = Dados.Experiencia;
        s->Gemas = Dados.Gemas;
        s->Nivel = Dados.Nivel;
    }
    if (Nome) Nome->color = engine::Color(1, 1, 1, 0);
}

void Iniciando::update() {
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

void Iniciando::AvisarPreferenciasDanificadas() {
    // The store was read when the world started, before any Sistema existed; the
    // first boot tells the player, once, like a damaged save file.
    const engine::Preferences::LoadProblem p = world().preferences().takeLoadProblem();
    if (!p.happened) return;
    std::string aviso =
        "Não foi possível ler os dados guardados da viagem e das balsas (o arquivo Preferencias.prefs está "
        "danificado). ";
    if (!p.asidePath.empty()) {
        const auto barra = p.asidePath.find_last_of('/');
        aviso += "Uma cópia foi guardada como " +
                 (barra == std::string::npos ? p.asidePath : p.asidePath.substr(barra + 1)) +
                 ", e esses dados recomeçaram do zero.";
    } else {
        aviso += "Não foi possível guardar uma cópia dele, e nada será salvo nele até o jogo ser reiniciado.";
    }
    Sistema::AvisarJogador(aviso);
}
