// Prints what a whole-voyage run checks in the save files of a data directory, one
// `key=value` a line: the progress record (coins, gems, experience, the player's vessel's
// fuel) and the voyage record (direction, in progress, last save point, stage, the leg's
// earnings, the load on board), and the fare of each cargo kind at the fixed distance an
// outbound arrival pays the load left on board at.
//   viagem_ler_registros DIR
#include <cstdio>
#include <string>

#include "catalog/embarcaveis.h"
#include "platform/core/world.h"
#include "records/dados_gerais.h"
#include "records/partida.h"
#include "records/sistema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    engine::WorldConfig cfg;
    cfg.dataDirectory = argv[1];
    engine::World mundo(cfg);
    mundo.createPersistent("Sistema")->addComponent<Sistema>();

    const DadosGerais d = Sistema::CarregarDados();
    std::printf("Moedas=%d\nGemas=%d\nExperiencia=%d\n", d.Moedas, d.Gemas, d.Experiencia);
    // The vessel last sailed; a new player who has not sailed yet owns just the one bought.
    for (std::size_t i = 0; i < d.Codigos.size(); ++i)
        if ((d.EmbJogador ? d.Codigos[i] == *d.EmbJogador : d.Codigos.size() == 1) &&
            i < d.Combustivel.size())
            std::printf("Combustivel=%.4f\n", static_cast<double>(d.Combustivel[i]));

    const ::Partida p = Sistema::CarregarViagem();
    std::printf("Sentido=%d\nEmViagem=%d\nUltimoPS=%s\nEstagio=%d\n", p.Sentido, p.EmViagem ? 1 : 0,
                p.UltimoPS ? p.UltimoPS->c_str() : "", p.Estagio);
    std::printf("ValorGanho=%d\nExperGanho=%d\nEmbAluguel=%d\n", p.ValorGanho, p.ExperGanho, p.EmbAluguel);
    std::printf("JogPassageiros=%d\nJogMercadorias=%d\nJogVeiculos=%d\nJogCarretas=%d\n", p.JogPassageiros,
                p.JogMercadorias, p.JogVeiculos, p.JogCarretas);
    std::printf("JogPosX=%.2f\nJogPosZ=%.2f\n", static_cast<double>(p.JogPosX), static_cast<double>(p.JogPosZ));
    for (int camada = 11; camada <= 17; ++camada)
        std::printf("Chegada%d=%d\n", camada, Embarcaveis::Passagem(camada, 100));
    return 0;
}
