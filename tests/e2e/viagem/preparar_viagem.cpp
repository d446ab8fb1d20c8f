// Writes the save files of a player at a port of the river, for the voyage's picture runs:
//   viagem_preparar_dados DIR ida     a voyage in progress, outbound, in front of the Porto do Careiro by day
//   viagem_preparar_dados DIR volta   arrived at the Porto do Careiro: the next voyage is inbound from there
//   viagem_preparar_dados DIR noite   a voyage in progress in front of Parintins at 20:00
//   viagem_preparar_dados DIR rivais  as ida, with the two Manaus competitors and a chartered
//                                     speedboat of the player's saved close by
//   viagem_preparar_dados DIR rivais-porto  the same vessels alongside the Porto do Careiro,
//                                     the player further out looking at the port
//   viagem_preparar_dados DIR rivais-noite  as noite, with the Parintins competitors close by
//   viagem_preparar_dados DIR rivais-lado  as rivais, the chartered Tambaqui's side 14 units
//                                     ahead of the player, the competitors broadside on to the
//                                     outside camera off the starboard bow
//   viagem_preparar_dados DIR rivais-noite-lado  at 20:00 in front of Parintins, the Recreio
//                                     Vencedor's side 40 units ahead, the Navio off the starboard bow
//   viagem_preparar_dados DIR rivais-noite-luzes  the same with the competitors' lights
//                                     turned up in the options (6)
//   viagem_preparar_dados DIR rivais-noite-meia  the same with them halfway (3)
//   viagem_preparar_dados DIR atracado  a voyage in progress, inbound, the speedboat lying alongside
//                                     the Porto do Careiro's quay with its items waiting
//   viagem_preparar_dados DIR descarga  outbound on the line to the Costa da Terra Nova, in front of
//                                     the Porto do Careiro with passengers and goods to put ashore
//   viagem_preparar_dados DIR antes-ps01  outbound on "Manaus - Itacoatiara", 80 units before PS-01
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/world/mundo_cena.h"
#include "platform/core/world.h"
#include "records/configuracoes.h"
#include "records/dados_gerais.h"
#include "records/partida.h"
#include "records/sistema.h"
#include "um_barco.h"
#include "world/geo/mundo_rio.h"

namespace {

// Out on the water in front of the named port, facing it.
bool diantePorto(const GeografiaRio& g, const std::string& nome, float distância, ::Partida& p) {
    for (const DadosMunicípio& m : g.dados.municípios)
        for (const DadosPorto& porto : m.Portos)
            if (porto.Nome == nome) {
                const LugarResolvido l = resolverLugar(g.mundo->mapa(), porto.lugar);
                const engine::Vec3 v = l.posição + l.paraÁgua * distância;
                p.JogPosX = v.x;
                p.JogPosZ = v.z;
                p.JogRotY = l.rumo + 180;
                return true;
            }
    return false;
}

// A competitor saved at `adiante` units out over the water from the named port and
// `aoLado` along its bank, heading `rumo` relative to looking at the port, with a load.
bool concorrenteDiante(const GeografiaRio& g, const std::string& nome, float adiante, float aoLado, float rumo,
                       int carga, ::Partida& p) {
    for (const DadosMunicípio& m : g.dados.municípios)
        for (const DadosPorto& porto : m.Portos)
            if (porto.Nome == nome) {
                const LugarResolvido l = resolverLugar(g.mundo->mapa(), porto.lugar);
                const engine::Vec3 lado{l.paraÁgua.z, 0, -l.paraÁgua.x};
                const engine::Vec3 v = l.posição + l.paraÁgua * adiante + lado * aoLado;
                p.ConPosX.push_back(v.x);
                p.ConPosZ.push_back(v.z);
                p.ConRotY.push_back(l.rumo + 180 + rumo);
                p.Passageiros.push_back(carga);
                p.Mercadorias.push_back(carga);
                for (auto* lista : {&p.Pescados, &p.Carretas, &p.Animais, &p.Galoes, &p.Veiculos}) lista->push_back(carga);
                return true;
            }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string caso = argc == 3 ? argv[2] : "";
    const std::vector<std::string> casos = {"ida",          "volta",       "noite",
                                            "rivais",       "rivais-porto", "rivais-noite",
                                            "rivais-lado",  "rivais-noite-lado", "rivais-noite-luzes",
                                            "rivais-noite-meia", "atracado", "descarga", "antes-ps01"};
    if (std::find(casos.begin(), casos.end(), caso) == casos.end()) {
        std::string lista;
        for (const std::string& c : casos) lista += (lista.empty() ? "" : "|") + c;
        std::fprintf(stderr, "usage: %s DIR %s\n", argv[0], lista.c_str());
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

    DadosGerais d = UmBarcoDoJogador("LAN9.5-2.6", "Curumim", 100, 1, 1);

    ::Partida p;
    bool ok = true;
    if (caso == "ida") {
        p.EmViagem = true;
        p.Sentido = -1;
        p.HoraSalva = 10;
        ok = diantePorto(g, "Porto do Careiro", 24, p);
    } else if (caso == "atracado") {
        p.EmViagem = true;
        p.Sentido = 1;
        p.HoraSalva = 10;
        // The saved place is the bow's: the 9.5 x 2.6 hull along the quay's front (6 out), its
        // side against it, centred on the port.
        for (const DadosMunicípio& m : g.dados.municípios)
            for (const DadosPorto& porto : m.Portos)
                if (porto.Nome == "Porto do Careiro") {
                    const LugarResolvido l = resolverLugar(g.mundo->mapa(), porto.lugar);
                    const engine::Vec3 aoLongo{l.paraÁgua.z, 0, -l.paraÁgua.x};
                    const engine::Vec3 v = l.posição + l.paraÁgua * 7.3f + aoLongo * 4.75f;
                    p.JogPosX = v.x;
                    p.JogPosZ = v.z;
                    p.JogRotY = l.rumo + 90;
                }
        ok = p.JogPosX != 0;
    } else if (caso == "descarga") {
        // Outbound on the line to the Costa da Terra Nova, in front of the Porto do Careiro on
        // the way, with passengers and goods to put ashore there.
        p.EmViagem = true;
        p.Sentido = -1;
        p.Linha = 1;
        p.HoraSalva = 10;
        p.JogPassageiros = 4;
        p.JogMercadorias = 5;
        ok = diantePorto(g, "Porto do Careiro", 24, p);
    } else if (caso == "antes-ps01") {
        // Outbound on "Manaus - Itacoatiara", in the Manaus stretch 80 units before PS-01.
        p.EmViagem = true;
        p.Sentido = -1;
        p.Municipio = 1;
        p.Estagio = 1;
        p.HoraSalva = 15;
        p.JogPassageiros = 2;
        const RotaRio& rota = g.mundo->mapa().rota();
        const engine::Vec3 v = rota.pontoEm(1620), d = rota.direçãoEm(1620);
        p.JogPosX = v.x;
        p.JogPosZ = v.z;
        p.JogRotY = rumoDe(d);
    } else if (caso == "volta") {
        p.Sentido = 1;
        p.HoraA = 9;
        ok = diantePorto(g, "Porto do Careiro", 24, p);
    } else if (caso == "rivais" || caso == "rivais-porto" || caso == "rivais-lado") {
        p.EmViagem = true;
        p.Sentido = -1;
        p.HoraSalva = 10;
        // A second speedboat of the player's, chartered out: it sails with the competitors.
        d.Titulo.push_back(true);
        d.Codigos.push_back("LAN11.5-2.8");
        d.Nomeclatura.push_back("Tambaqui");
        d.PortoRegistro.push_back("Manaus");
        d.Pinturas.push_back("0,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
        d.Combustivel.push_back(100);
        d.Fretante.push_back(1);
        d.Defensas.push_back(2);
        d.Motores.push_back(2);
        d.Reversores.push_back(1);
        if (caso == "rivais")  // the player looks out over the river, where the competitors are
            ok = diantePorto(g, "Porto do Careiro", 24, p) && ((p.JogRotY -= 180), true) &&
                 concorrenteDiante(g, "Porto do Careiro", 70, -45, 30, 6, p) &&   // Recreio Deus é Fiel
                 concorrenteDiante(g, "Porto do Careiro", 45, 30, -20, 3, p) &&   // Lancha Careirense
                 concorrenteDiante(g, "Porto do Careiro", 60, 15, 90, 0, p);      // the chartered Tambaqui
        else if (caso == "rivais-lado")  // broadside on ahead of the player, plates and liveries in view
            ok = diantePorto(g, "Porto do Careiro", 24, p) && ((p.JogRotY -= 180), true) &&
                 concorrenteDiante(g, "Porto do Careiro", 59, 60, -20, 6, p) &&     // Recreio Deus é Fiel
                 concorrenteDiante(g, "Porto do Careiro", 32, 23, -20, 3, p) &&     // Lancha Careirense
                 concorrenteDiante(g, "Porto do Careiro", 38, 2, -90, 0, p);        // the chartered Tambaqui
        else  // further out, looking at the port with the vessels alongside it
            ok = diantePorto(g, "Porto do Careiro", 90, p) &&
                 concorrenteDiante(g, "Porto do Careiro", 14, -40, 90, 6, p) &&
                 concorrenteDiante(g, "Porto do Careiro", 10, 25, 90, 3, p) &&
                 concorrenteDiante(g, "Porto do Careiro", 40, 0, 90, 0, p);
    } else if (caso == "rivais-noite") {
        p.EmViagem = true;
        p.Sentido = -1;
        p.Municipio = 3;
        p.Estagio = 0;
        p.HoraSalva = 20;
        ok = diantePorto(g, "Porto de Parintins", 120, p) && ((p.JogRotY -= 180), true) &&
             concorrenteDiante(g, "Porto de Parintins", 200, -60, 10, 8, p) &&
             concorrenteDiante(g, "Porto de Parintins", 150, 70, -30, 8, p);
    } else if (caso == "rivais-noite-lado" || caso == "rivais-noite-luzes" || caso == "rivais-noite-meia") {
        p.EmViagem = true;
        p.Sentido = -1;
        p.Municipio = 3;
        p.Estagio = 0;
        p.HoraSalva = 20;
        ok = diantePorto(g, "Porto de Parintins", 120, p) && ((p.JogRotY -= 180), true) &&
             concorrenteDiante(g, "Porto de Parintins", 135, 42, -20, 8, p) &&  // Navio Golfinho do Mar
             concorrenteDiante(g, "Porto de Parintins", 160, -25, -90, 8, p);   // Recreio Vencedor
        if (caso != "rivais-noite-lado") {
            Configuracoes c;
            c.LuzConc = caso == "rivais-noite-luzes" ? 6 : 3;
            ok = ok && Sistema::SalvarConfiguracoes(c);
        }
    } else {
        p.EmViagem = true;
        p.Sentido = -1;
        p.Municipio = 3;
        p.Estagio = 0;
        p.HoraSalva = 20;
        ok = diantePorto(g, "Porto de Parintins", 120, p);
    }
    if (!ok) {
        std::fprintf(stderr, "port not in the placement data\n");
        return 1;
    }
    return Sistema::SalvarViagem(p) && Sistema::SalvarDados(d) ? 0 : 1;
}
