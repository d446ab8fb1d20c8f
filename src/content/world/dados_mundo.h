// The river world's authored data: the channel and harbour shapes, towns, and the placement
// of ports, piers, pontoons, save points, competitors and barges per municipality.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "world/geo/lugar_margem.h"
#include "world/geo/mapa_rio.h"

/// A settlement to build on the bank.
struct DadosPovoado {
    enum class Tipo { Capital, Cidade, Comunidade };
    std::string Nome;
    Tipo tipo = Tipo::Comunidade;
    EspecLugar lugar;        ///< its waterfront
    float raio = 60;         ///< scene units: the levelled, cleared ground around it
    int tamanho = 8;         ///< blocks (towns) or houses (communities)
};

/// A port spawner's place and fields.
struct DadosPorto {
    std::string Nome;
    EspecLugar lugar;
    std::vector<std::string> BarcosC, BarcosP;  ///< boarding tags for merchandise and passengers
    int MaxPassageiros = 0, MaxMercadorias = 0;
    engine::Vec3 PosicReferenciaP, PosicReferenciaC;  ///< local to the port, scene units
    engine::Vec3 PassoReferenciaP, PassoReferenciaC;  ///< local steps, scene units
};

/// A floating pier spawner's place and fields.
struct DadosFlutuante {
    std::string Nome;
    EspecLugar lugar;
    std::vector<std::string> Barcos;  ///< boarding tags
    int Lateral = 1;                  ///< -1 or 1: side of the pier the items stand on
    int LayerEmb = 11;                ///< embarkable kind, layer 11..17
};

/// A fuel pontoon's place and fields.
struct DadosPontão {
    std::string Nome;
    EspecLugar lugar;
    std::vector<std::string> Barcos;
    int Quantidade = 0;             ///< fuel drums
    float Preco = 0;                ///< R$ per litre
    engine::Vec3 PosicReferenciaG;  ///< local position of the first drum
    engine::Vec3 PassoReferenciaG;  ///< local step between drums
    engine::Vec3 Caixa{8, 3, 16};   ///< scene units: the pontoon's solid box
};

/// A save point between two stretches.
struct DadosPontoSalvamento {
    std::string Codigo, MunicipioS, MunicipioD;
    float aoLongo = 0;  ///< scene units along the route: where it crosses the river
    engine::Vec3 Caixa{420, 30, 20};  ///< scene units: its trigger box, x across the river, turned to the route's heading
};

/// A competitor vessel of the municipality's lines.
struct DadosConcorrente {
    std::string Nome;
    std::string Embarcação;  ///< catalog vessel code, e.g. "BAR22-5.8"
    std::string Motor, Reversor;  ///< catalog engine and reverser brands
    int HoraDiferenca = 0;   ///< in-game hours of delay on a fresh outbound leg
    std::string TagEmbarque; ///< boarding tag it looks for
    EspecLugar início;       ///< where the scene places it
    EspecLugar fim;          ///< Posição2: end of its outbound leg
};

/// A barge with its coupling trigger and the uncoupling points where it may be left.
struct DadosBalsa {
    std::string Nome;
    EspecLugar lugar;               ///< the barge's centre and heading
    float Comprimento = 30, Largura = 10, AguaRefer = 6, Empuxo = 1;
    std::vector<std::pair<int, int>> Carga;  ///< (layer, capacity) per cargo group
    engine::Vec3 Acoplamento;       ///< local position of the coupling trigger (layer 19)
    engine::Vec3 CaixaAcoplamento{6, 4, 4};  ///< its size, scene units
};

/// A point where a tug may leave its barge (layer 20).
struct DadosDesacoplamento {
    std::string Nome;
    EspecLugar lugar;
    engine::Vec3 Caixa{30, 6, 30};  ///< scene units
};

/// A line of a municipality.
struct DadosLinha {
    std::string Nome, PoloMunicipio, PortoFinal;  ///< PortoFinal names a port of the municipality
    std::array<int, 6> PortosPolo{};              ///< indices into the capital's city ports
};

/// One municipality template's content.
struct DadosMunicípio {
    std::string Nome;
    float trechoDe = 0, trechoAté = 0;  ///< scene units along the route: the stretch it covers
    std::vector<std::string> Estagios;
    std::vector<DadosLinha> Linhas;
    std::vector<DadosPorto> Portos;
    std::vector<DadosFlutuante> Flutuantes;
    std::vector<DadosPontão> Pontoes;
    std::vector<DadosPontoSalvamento> PontosSalvamento;
    std::vector<DadosConcorrente> Concorrentes;
    std::vector<DadosBalsa> Balsas;
    std::vector<DadosDesacoplamento> Desacoplamentos;
};

/// The capital's start position of a vessel class: (x, heading, z).
struct PosiçãoInicial {
    std::string Classe;
    float x = 0, rumo = 0, z = 0;
};

/// All the world's authored data.
struct DadosMundo {
    ConfigMapaRio canal;
    std::vector<std::string> nomesFormas;   ///< names of canal.formas, same order
    std::vector<bool> murosFormas;          ///< per form: a filled-in quay or pier that gets a concrete wall
    std::vector<DadosPovoado> povoados;
    std::vector<DadosMunicípio> municípios;  ///< Manaus, Itacoatiara, Urucurituba, Parintins
    std::vector<DadosPorto> PortosCidade;   ///< the capital's city ports, in index order
    std::vector<PosiçãoInicial> posiçõesIniciais;  ///< at the capital
};

/// Reads data/world/rio.json, povoados.json and municipios.json from `diretório`.
/// False with the file and the reason in `erro`; `saída` is then left as it was.
bool LerDadosMundo(const std::string& diretório, DadosMundo& saída, std::string* erro);
