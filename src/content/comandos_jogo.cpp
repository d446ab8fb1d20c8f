#include "content/comandos_jogo.h"

#include <memory>

#include "automation/command_registry.h"
#include "content/voyage/cena_viagem.h"
#include "content/world/mundo_cena.h"
#include "platform/core/log.h"
#include "voyage/comando_pilot.h"
#include "world/geo/mundo_rio.h"

void RegistrarComandosDoJogo(automation::CommandRegistry& comandos) {
    comandos.add("pilot", [](const std::vector<std::string>& argumentos, std::string& motivo) -> automation::CommandStep {
        PedidoPilot pedido;
        if (!LerPedidoPilot(argumentos, pedido, motivo)) return {};
        // The map is asked for when the pilot first steers, inside the voyage: the scene
        // has loaded the geography by then, and a script that never sails never loads it.
        auto geo = std::make_shared<std::shared_ptr<const GeografiaRio>>();
        auto comando = std::make_shared<ComandoPilot>(pedido, [geo]() -> const MapaRio* {
            if (!*geo) *geo = GeografiaDaViagem();
            return *geo && (*geo)->mundo ? &(*geo)->mundo->mapa() : nullptr;
        });
        const std::string alvo = pedido.nome.empty()
                                     ? std::to_string(pedido.ponto.x) + " " + std::to_string(pedido.ponto.z)
                                     : pedido.nome;
        auto começou = std::make_shared<bool>(false);
        return [comando, alvo, começou](engine::World& mundo, std::string& porque) {
            // One line when it takes the helm: a watcher (and the fps benchmark) knows the
            // sailing has begun.
            if (!*começou) {
                *começou = true;
                engine::log::info("pilot: sailing to " + alvo);
            }
            switch (comando->Passo(mundo)) {
            case ComandoPilot::Resultado::Continua: return automation::StepResult::Running;
            case ComandoPilot::Resultado::Pronto: return automation::StepResult::Done;
            case ComandoPilot::Resultado::Falhou: break;
            }
            porque = comando->Motivo();
            return automation::StepResult::Failed;
        };
    });
}
