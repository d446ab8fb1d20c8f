/*
 * Holds the text of the demo script and the check made on the directory it would play in. The
 * script is one string of newline-separated commands, joined by the compiler from adjacent
 * literals, so a missing `\n` would run two commands together.
 */
#include "content/demo.h"

#include <filesystem>
#include <system_error>

// The names after `click` and `select` must match scene objects, such as CatMotor and CustProximo
// in the customization window; renaming a control there means changing it here too. The waits give
// screens time to settle before the next command.
std::string RoteiroDemo() {
    // A player's own clicks, with a little time on each screen so a watcher can follow.
    return "wait 40\n"
           "expect-scene MenudeJogo\n"
           "click Fechar\n"
           "click AbrirOpcoes\n"
           "select Controles 3\n"
           "wait 30\n"
           "click SalvarOpcoes\n"
           "wait 300\n"
           "expect-scene MenudeJogo\n"
           "wait 2\n"
           "click Fechar\n"
           "click BAR\n"
           "wait 60\n"
           "click Negociar\n"
           "click NomeEmbarcacao\n"
           "type \"Tucunaré\"\n"
           "wait 30\n"
           "click ConcluirCompra\n"
           "wait 2\n"
           "click Gerenciar\n"
           "wait 2\n"
           "click CatMotor\n"
           // A stronger engine than the first, so the riverboat gets on at a pace worth watching.
           "click CustProximo\nclick CustProximo\nclick CustProximo\nclick CustProximo\nclick CustProximo\n"
           "click AcaoCustomizacao\n"
           "click Confirmar\n"
           "wait 1\n"
           "click CatRedutor\n"
           "click AcaoCustomizacao\n"
           "click Confirmar\n"
           "wait 30\n"
           "click VoltarLoja\n"
           "wait 2\n"
           "click Jogar\n"
           "wait 3\n"
           "expect-scene Background\n"
           "select DefMunicípio 1\n"
           "wait 60\n"
           "click \"Iniciar viagem\"\n"
           "wait 2s\n"
           "pilot PS-01\n"
           "wait 10s\n"
           "quit\n";
}

bool DiretórioServeParaDemo(const std::string& diretório, std::string& motivo) {
    std::error_code e;
    if (std::filesystem::exists(std::filesystem::path(diretório) / "Progresso.save", e)) {
        // `motivo` is written on refusal and otherwise left as the caller passed it.
        motivo = "--demo plays a new player of its own, and " + diretório +
                 " holds saved progress: give it an empty or new directory";
        return false;
    }
    return true;
}
