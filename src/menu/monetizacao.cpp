/*
 * Takes a rewarded advert from the button press to the payout. The service drives the steps
 * through callbacks: VerAnuncio asks for a load, onAdReady shows what was loaded, and onAdFinish
 * pays. Each callback acts only on the placement held in IdAnuncioAtual, which start must set
 * first. With a menu attached the reward goes to the player's records; otherwise it goes to the
 * trip report.
 */
#include "menu/monetizacao.h"

#include "catalog/biblioteca.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

// The count excludes the advert being paid: 0 gives 2500, 3 gives 2650.
int Monetização::Recompensa(int anunciosVistos) { return 2500 + 50 * anunciosVistos; }

void Monetização::start() {
    IdPlataforma = IdAndroid;
    IdAnuncioAtual = IdAnuncioAndroid;
    engine::AdvertisingService& ads = world().ads();
    ads.addListener(this);
    ouvindo_ = true;
    if (!ads.isInitialized()) ads.initialize(IdPlataforma, false);
}

void Monetização::VerAnuncio() {
    engine::AdvertisingService& ads = world().ads();
    // The flag keeps this object from joining the listeners twice.
    if (!ouvindo_) {
        ads.addListener(this);
        ouvindo_ = true;
    }
    if (ads.isInitialized()) {
        ads.load(IdAnuncioAtual);
    } else if (MenuJogo* m = Gerenciador.get()) {
        m->PrintarMensagemTela("Ops!\nAconteceu algum erro, verifique sua conexão com a internet!", 4);
    } else {
        ads.initialize(IdPlataforma, false);
    }
}

void Monetização::onAdReady(const std::string& placement) {
    if (placement == IdAnuncioAtual) world().ads().show(IdAnuncioAtual);
}

void Monetização::onAdStart(const std::string& placement) {
    if (placement == IdAnuncioAtual) AnuncioIniciado = true;
}

// An advert that ends without completing pays nothing but still clears AnuncioIniciado.
void Monetização::onAdFinish(const std::string& placement, engine::AdResult result) {
    if (placement != IdAnuncioAtual) return;
    AnuncioFinalizado = result == engine::AdResult::Completed;
    if (AnuncioFinalizado) {
        if (MenuJogo* m = Gerenciador.get()) {
            if (m->sistema && m->biblioteca) {
                Sistema& s = *m->sistema;
                // Read before Ads goes up, so the first advert pays the base sum.
                const int g = Recompensa(s.Ads);
                s.Moedas += g;
                s.Experiencia += 10;
                s.Ads += 1;
                Sistema::SalvarDados(DadosGerais(*m->biblioteca, s));
                m->AtualizarInterface();
                m->MostrarNivel();  // the reward's experience shows at once, not after a restart
                m->PrintarMensagemTela("Parabens!\nVocê ganhou R$ " + std::to_string(g) + " por assistir este anúncio!",
                                       4);
            }
        } else if (auto* ganhos = dynamic_cast<GanhosDaViagem*>(Controles.get())) {
            // Earnings of 400 and 30 XP become 800 and 130.
            const int valor = ganhos->ValorGanhoAtual() * 2;
            const int exper = ganhos->ExperGanhoAtual() + 100;
            ganhos->DefinirGanhos(valor, exper);
            if (engine::Label* r = ganhos->RotuloRendimento()) r->text = "Rendimento: R$ " + std::to_string(valor);
            if (engine::Label* o = ganhos->RotuloExperiencia()) o->text = "Experiencia: " + std::to_string(exper) + " XPs";
            // Hidden because another advert would double the already doubled sum.
            if (BotaoDobrar) BotaoDobrar->setActive(false);
        }
    }
    AnuncioIniciado = false;
}
