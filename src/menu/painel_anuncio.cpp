/*
 * Mirrors the local advert provider onto a panel. The provider owns the advert's state, and update
 * polls it for whether an advert is on, which tip to show and how much time is left. When the
 * world's advertising service is of another type, the cast gives null and the panel stays hidden.
 */
#include "menu/painel_anuncio.h"

#include <cmath>

#include "platform/ads/advertising.h"
#include "platform/core/world.h"

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<std::string>& PainelAnuncio::Dicas() {
    static const std::vector<std::string> dicas = {
        "Você sabia? Entre Manaus e Parintins o Amazonas corre por mais de 300 km, e as comunidades ribeirinhas "
        "dependem dos barcos para quase tudo: escola, saúde, comércio e visitas à família.",
        "Dica de comandante: passageiros e cargas só embarcam com a embarcação quase parada. Encoste devagar no porto!",
        "Você sabia? Na cheia, o nível do rio pode subir mais de 10 metros, e portos flutuantes sobem junto com a água.",
        "Dica de comandante: um motor forte demais pesa. Confira o suporte da embarcação antes de equipar motor e "
        "redutor.",
        "Você sabia? O encontro das águas, perto de Manaus, mostra o Rio Negro e o Solimões correndo lado a lado sem "
        "se misturar por vários quilômetros.",
        "Dica de comandante: quanto mais longe da capital o passageiro embarca, maior é a passagem que ele paga.",
        "Você sabia? Em Parintins, o festival dos bois-bumbás Garantido (vermelho) e Caprichoso (azul) divide a "
        "cidade em duas cores. Escolha o seu tema nas opções!",
        "Dica de comandante: abasteça nos flutuantes de combustível antes de partir para os trechos mais longos.",
    };
    return dicas;
}

std::string PainelAnuncio::TextoContagem(float segundos) {
    // Rounding up keeps 0 for the very end: 0.2 reads 1 segundo, while zero or less reads 0
    // segundos.
    const int s = segundos > 0 ? static_cast<int>(std::ceil(segundos)) : 0;
    return "O anúncio termina em " + std::to_string(s) + (s == 1 ? " segundo" : " segundos");
}

void PainelAnuncio::update() {
    auto* local = dynamic_cast<engine::LocalAdProvider*>(&world().ads());
    const bool mostrando = local && local->isShowing();
    // Switches the panel only when its state differs.
    if (Painel && Painel->activeSelf() != mostrando) Painel->setActive(mostrando);
    if (!mostrando) return;
    const auto& dicas = Dicas();
    // The remainder wraps the index round the list: with eight tips, index 9 shows the second.
    if (Dica) Dica->text = dicas[static_cast<std::size_t>(local->tipIndex()) % dicas.size()];
    if (Contagem) Contagem->text = TextoContagem(local->secondsLeft());
}

void PainelAnuncio::Fechar() {
    if (auto* local = dynamic_cast<engine::LocalAdProvider*>(&world().ads())) local->skip();
    // Hides the panel at once instead of waiting for the next update.
    if (Painel) Painel->setActive(false);
}
