// Writes the save files of a player in a given situation, for the menu's screenshot runs:
//   menu_preparar_dados DIR nivel    progress with 950 experience (three level rises)
//   menu_preparar_dados DIR viagem   a speedboat ready to sail and a voyage saved in progress
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "records/dados_gerais.h"
#include "records/partida.h"
#include "records/sistema.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR nivel|viagem\n", argv[0]);
        return 2;
    }
    const std::string caso = argv[2];
    if (caso != "nivel" && caso != "viagem") {
        std::fprintf(stderr, "unknown situation \"%s\": nivel or viagem\n", argv[2]);
        return 2;
    }
    engine::WorldConfig cfg;
    cfg.dataDirectory = argv[1];
    engine::World mundo(cfg);
    mundo.createPersistent("Sistema")->addComponent<Sistema>();

    DadosGerais d;
    if (caso == "nivel") {
        d.Experiencia = 950;
    } else {
        d.EmbJogador = "LAN9.5-2.6";
        d.Titulo = {true};
        d.Codigos = {"LAN9.5-2.6"};
        d.Nomeclatura = {"Curumim"};
        d.PortoRegistro = {"Santarém"};
        d.Pinturas = {"0,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"};
        d.Combustivel = {100};
        d.Fretante = {0};
        d.Defensas = {2};
        d.Motores = {1};
        d.Reversores = {1};
        ::Partida p;
        p.EmViagem = true;
        if (!Sistema::SalvarViagem(p)) return 1;
    }
    return Sistema::SalvarDados(d) ? 0 : 1;
}
