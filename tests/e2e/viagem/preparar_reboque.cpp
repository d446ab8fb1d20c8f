// Writes the save files of a tug's commander, for the towing picture runs:
//   viagem_preparar_reboque DIR ida    a pusher "Curupira" (RBC 22 × 8.5) with an Andiroba 1200, keyboard controls:
//                                      the next voyage is outbound from the Manaus terminal
//   viagem_preparar_reboque DIR volta  as ida, arrived at the Porto do Careiro after leaving the
//                                      "Balsa Carreteira" at the Careiro uncoupling point
#include <cmath>
#include <cstdio>
#include <string>

#include "content/world/mundo_cena.h"
#include "platform/core/world.h"
#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"
#include "records/configuracoes.h"
#include "records/dados_gerais.h"
#include "records/partida.h"
#include "records/sistema.h"
#include "um_barco.h"
#include "world/geo/mundo_rio.h"

int main(int argc, char** argv) {
    const std::string caso = argc == 3 ? argv[2] : "";
    if (caso != "ida" && caso != "volta") {
        std::fprintf(stderr, "usage: %s DIR ida|volta\n", argv[0]);
        return 2;
    }
    GeografiaRio g;
    std::string erro;
    if (!CarregarGeografiaRio("", g, &erro)) {
        std::fprintf(stderr, "%s\n", erro.c_str());
        return 1;
    }
    engine::WorldConfig cfg;
    cfg.dataDirectory = argv[1];
    engine::World mundo(cfg);
    mundo.createPersistent("Sistema")->addComponent<Sistema>();

    DadosGerais d = UmBarcoDoJogador("RBC22-8.5", "Curupira", 400, 12, 5);
    d.Moedas = 1000;
    Configuracoes config;
    config.Controles = 3;  // the autopilot drives by the keyboard

    ::Partida p;
    if (caso == "volta") {
        p.Sentido = 1;
        p.HoraA = 9;
        bool achou = false;
        for (const DadosMunicípio& m : g.dados.municípios) {
            for (const DadosPorto& porto : m.Portos)
                if (porto.Nome == "Porto do Careiro") {
                    const LugarResolvido l = resolverLugar(g.mundo->mapa(), porto.lugar);
                    const engine::Vec3 v = l.posição + l.paraÁgua * 24.0f;
                    p.JogPosX = v.x;
                    p.JogPosZ = v.z;
                    p.JogRotY = l.rumo + 180;
                    achou = true;
                }
            for (const DadosDesacoplamento& u : m.Desacoplamentos)
                if (u.Nome == "Desacoplamento do Careiro") {
                    // Left there heading downstream, as a tug coming from Manaus leaves it.
                    const LugarResolvido l = resolverLugar(g.mundo->mapa(), u.lugar);
                    engine::Preferences& prefs = mundo.preferences();
                    prefs.setInt(Chave::Balsa_Acoplada, 0);
                    prefs.setFloat(Chave::BalsaDesacopladaX, l.posição.x - 8);
                    prefs.setFloat(Chave::BalsaDesacopladaZ, l.posição.z + 12);
                    prefs.setFloat(Chave::BalsaDesacopladaY, 120);
                    // Where the barge was first taken: its bow's place at the Manaus terminal.
                    prefs.setFloat(Chave::BalsaAcopladaX, -2714);
                    prefs.setFloat(Chave::BalsaAcopladaZ, -22);
                    prefs.setFloat(Chave::BalsaAcopladaY, 0);
                }
        }
        if (!achou) {
            std::fprintf(stderr, "Porto do Careiro not in the placement data\n");
            return 1;
        }
    }
    return Sistema::SalvarViagem(p) && Sistema::SalvarDados(d) && Sistema::SalvarConfiguracoes(config) ? 0 : 1;
}
