/*
 * Adds the game's own commands to the automation script language: sailing to a place, berthing,
 * and checking how far the vessel got or whether it ran aground. Each command has two phases.
 * Parsing checks the arguments at once and returns either an empty step with a reason or a
 * closure; the closure is then run against the world, repeatedly while it answers Running, until
 * it reports Done or Failed. Whatever must survive between those runs is held in shared pointers
 * captured by the closure.
 */
#include "content/comandos_jogo.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "automation/command_registry.h"
#include "content/voyage/cena_viagem.h"
#include "content/world/mundo_cena.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "voyage/comando_atracar.h"
#include "voyage/comando_pilot.h"
#include "voyage/player.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mundo_rio.h"

namespace {

// One decimal is enough for log lines. snprintf cuts an oversized number to the buffer and still
// terminates it.
std::string Unidades(float v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.1f", v);
    return t;
}

// Looked up again on each run instead of being kept, so a step does not hold a pointer into a
// scene that may have been replaced.
Player* JogadorDaCena(engine::World& mundo) {
    engine::SceneObject* o = mundo.findObject("Player");
    return o ? o->getComponent<Player>() : nullptr;
}

// `expect-sailed N`: the player's vessel lies at least N units further down the river's
// route than where its leg set out. Logs how far it got, so a script's author sees the
// figure whether the check passes or not.
automation::CommandStep ExpectSailed(const std::vector<std::string>& argumentos, std::string& motivo) {
    char* fim = nullptr;
    const float mínimo = argumentos.size() == 1 ? std::strtof(argumentos[0].c_str(), &fim) : 0;
    // The count is tested first because fim stays null unless there is exactly one argument. The
    // other two tests refuse text without a number and text with something after it, such as
    // "50m".
    if (argumentos.size() != 1 || fim == argumentos[0].c_str() || *fim != '\0') {
        motivo = "expect-sailed needs a distance in scene units (usage: expect-sailed UNITS)";
        return {};
    }
    return [mínimo](engine::World& mundo, std::string& porque) {
        Player* jogador = JogadorDaCena(mundo);
        if (!jogador) {
            porque = "expect-sailed: there is no \"Player\" in the scene";
            return automation::StepResult::Failed;
        }
        // Asked for when the step runs, not when it is parsed, since the geography belongs to the
        // voyage.
        const std::shared_ptr<const GeografiaRio> geo = GeografiaDaViagem();
        if (!geo || !geo->mundo) {
            porque = "expect-sailed: the river's map is not there";
            return automation::StepResult::Failed;
        }
        const RotaRio& rota = geo->mundo->mapa().rota();
        const engine::Vec3 partida = jogador->PosiçãoPartida();
        const engine::SceneObject* o = &jogador->object();
        const engine::Vec3 aqui = o->position();
        // Both points are projected onto the route and their distances along it subtracted, so
        // bends count in full and sideways drift does not. A start at 400 and a position at 1250
        // give 850; a vessel that went upstream gives a negative figure.
        const float rioAbaixo = rota.projetar(aqui.x, aqui.z).aoLongo - rota.projetar(partida.x, partida.z).aoLongo;
        // The straight-line figure borrows the start's height for the current point, which leaves
        // only the horizontal distance.
        const std::string medida = Unidades(rioAbaixo) + " units down the river (" +
                                   Unidades(engine::distance(partida, {aqui.x, partida.y, aqui.z})) +
                                   " in a straight line, now at " + Unidades(aqui.x) + " " + Unidades(aqui.z) + " heading " +
                                   Unidades(o->eulerAngles().y) + ", " +
                                   std::to_string(jogador->Encalhes()) + " groundings)";
        engine::log::info("expect-sailed: " + medida);
        if (rioAbaixo >= mínimo) return automation::StepResult::Done;
        porque = "the vessel is " + medida + ", not " + Unidades(mínimo);
        return automation::StepResult::Failed;
    };
}

// `wait-aground SECONDSs`: lets game time pass until the player's vessel runs aground (and
// is put back at its last safe point); fails when it has not within that time.
automation::CommandStep WaitAground(const std::vector<std::string>& argumentos, std::string& motivo) {
    char* fim = nullptr;
    const std::string palavra = argumentos.size() == 1 ? argumentos[0] : "";
    // The trailing s is required, and a lone "s" is too short. All such cases give -1, which the
    // next test refuses before it looks at fim, still null then.
    const double segundos = palavra.size() > 1 && palavra.back() == 's' ? std::strtod(palavra.c_str(), &fim) : -1;
    // The number must end exactly at the s: for "60s" the parse has to stop at offset 2. Something
    // like "6x0s" stops earlier and is refused, as is a negative time.
    if (segundos < 0 || fim != palavra.c_str() + palavra.size() - 1) {
        motivo = "wait-aground needs a time limit in seconds like 60s (usage: wait-aground SECONDSs)";
        return {};
    }
    struct Estado {
        // -1 marks a step that has not run yet; the count of groundings takes its place on the
        // first run.
        int antes = -1;
        double até = 0;
    };
    auto estado = std::make_shared<Estado>();
    return [segundos, estado](engine::World& mundo, std::string& porque) {
        Player* jogador = JogadorDaCena(mundo);
        if (!jogador) {
            porque = "wait-aground: there is no \"Player\" in the scene";
            return automation::StepResult::Failed;
        }
        // The baseline and deadline are set on the first run, so time spent on earlier commands is
        // not counted and earlier groundings do not satisfy the wait. Starting at game time 120
        // with 60s, the deadline is 180.
        if (estado->antes < 0) {
            estado->antes = jogador->Encalhes();
            estado->até = mundo.time().time + segundos;
        }
        // Tested before the deadline, so a grounding seen on the very run that reaches the limit
        // still passes.
        if (jogador->Encalhes() > estado->antes) {
            engine::log::info("wait-aground: put back at " + Unidades(jogador->PosiçãoSegura().x) + " " +
                              Unidades(jogador->PosiçãoSegura().z));
            return automation::StepResult::Done;
        }
        if (mundo.time().time < estado->até) return automation::StepResult::Running;
        porque = "the vessel did not run aground within " + Unidades(static_cast<float>(segundos)) + " s";
        return automation::StepResult::Failed;
    };
}

// The map is asked for when the autopilot first steers, inside the voyage: the scene has
// loaded the geography by then, and a script that never sails never loads it.
std::function<const MapaRio*()> MapaDaViagem() {
    // The outer pointer is shared by all copies of the returned function, so they use one cached
    // geography. The inner one keeps that geography alive, and the raw map pointer handed out
    // stays valid as long as a copy of the function exists.
    auto geo = std::make_shared<std::shared_ptr<const GeografiaRio>>();
    return [geo]() -> const MapaRio* {
        // Only a successful load is remembered; while the geography is absent each call asks again
        // and returns null.
        if (!*geo) *geo = GeografiaDaViagem();
        return *geo && (*geo)->mundo ? &(*geo)->mundo->mapa() : nullptr;
    };
}

}  // namespace

void RegistrarComandosDoJogo(automation::CommandRegistry& comandos) {
    comandos.add("pilot", [](const std::vector<std::string>& argumentos, std::string& motivo) -> automation::CommandStep {
        PedidoPilot pedido;
        if (!LerPedidoPilot(argumentos, pedido, motivo)) return {};
        // Made once at parse time and captured by the closure, so the pilot's progress carries
        // over from one run to the next.
        auto comando = std::make_shared<ComandoPilot>(pedido, MapaDaViagem());
        // For the log only: the place's name, or the two coordinates when the request was given as
        // a point.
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
            // Each run advances the pilot by one step. Falhou leaves the switch for the shared
            // failure exit, where the pilot's own reason is passed on.
            switch (comando->Passo(mundo)) {
            case ComandoPilot::Resultado::Continua: return automation::StepResult::Running;
            case ComandoPilot::Resultado::Pronto: return automation::StepResult::Done;
            case ComandoPilot::Resultado::Falhou: break;
            }
            porque = comando->Motivo();
            return automation::StepResult::Failed;
        };
    });
    comandos.add("expect-sailed", ExpectSailed);
    comandos.add("wait-aground", WaitAground);
    comandos.add("berth", [](const std::vector<std::string>& argumentos, std::string& motivo) -> automation::CommandStep {
        if (argumentos.size() != 1) {
            motivo = "berth takes one NAME: a port, a floating pier or a fuel pontoon";
            return {};
        }
        const std::string nome = argumentos[0];
        // Follows the same pattern as pilot, with its own map source and therefore its own cache.
        // The name is not checked here, so an unknown one is not refused by this parse.
        auto comando = std::make_shared<ComandoAtracar>(nome, MapaDaViagem());
        auto começou = std::make_shared<bool>(false);
        return [comando, nome, começou](engine::World& mundo, std::string& porque) {
            if (!*começou) {
                *começou = true;
                engine::log::info("berth: coming alongside " + nome);
            }
            switch (comando->Passo(mundo)) {
            case ComandoAtracar::Resultado::Continua: return automation::StepResult::Running;
            case ComandoAtracar::Resultado::Pronto: return automation::StepResult::Done;
            case ComandoAtracar::Resultado::Falhou: break;
            }
            porque = comando->Motivo();
            return automation::StepResult::Failed;
        };
    });
}
