#include "menu/interface.h"

#include "platform/core/world.h"
#include "platform/ui/ui_system.h"
#include "records/sistema.h"

engine::Color Interface::CorDoTema(int Tema, float transparencia) {
    switch (Tema) {
        case 0: return {1, 0, 0, transparencia};
        case 1: return {0, 0, 1, transparencia};
        default: return {0, 0, 0, transparencia};
    }
}

void Interface::AplicarAoTemaBoiBumba() {
    const Configuracoes config = Sistema::CarregarConfiguracoes();
    const engine::Color cor = CorDoTema(config.Tema, Transparencia);
    for (auto& imagem : Temas)
        if (imagem) imagem->color = cor;
}

void Interface::start() {
    AplicarAoTemaBoiBumba();
    if (!Ancoras.empty()) {
        // Sizes in reference pixels that follow the screen height: the canvas scales them
        // by the height again, so they are given as shares of the 720-pixel reference.
        const float h = static_cast<float>(world().ui().screenHeight());
        const float escala = world().ui().scaleFactor() > 0 ? world().ui().scaleFactor() : 1.0f;
        for (std::size_t i = 0; i < Ancoras.size(); ++i) {
            if (!Ancoras[i]) continue;
            float lado;
            if (i == 0 || i == 16)
                lado = h * 0.2777778f;
            else if (i <= 4)
                lado = h * 0.16666667f;
            else
                lado = h * 0.055555556f;
            Ancoras[i]->sizeDelta = {lado / escala, lado / escala};
        }
    }
    world().destroy(&object());
}
