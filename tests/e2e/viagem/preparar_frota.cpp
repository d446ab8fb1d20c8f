// Writes the save files of a player who owns one catalog vessel, with engine and reverser,
// and has no voyage saved, so the next voyage leaves Manaus:
//   viagem_preparar_frota DIR CODE     (CODE: a catalog vessel code, e.g. "BAR16-4.4")
#include <cstdio>
#include <string>

#include "platform/core/world.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"
#include "um_barco.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR CODE\n", argv[0]);
        return 2;
    }
    engine::WorldConfig cfg;
    cfg.dataDirectory = argv[1];
    engine::World mundo(cfg);
    mundo.createPersistent("Sistema")->addComponent<Sistema>();

    DadosGerais d = UmBarcoDoJogador(argv[2], "Curumim", 100, 1, 1);
    return Sistema::SalvarDados(d) ? 0 : 1;
}
