// What the end-to-end preparers share: the progress record of a player who owns one
// vessel of the catalog, registered in Manaus in the default livery, not chartered out.
#pragma once

#include <string>

#include "records/dados_gerais.h"

inline DadosGerais UmBarcoDoJogador(const std::string& código, const std::string& nome, float combustível,
                                    int motor, int reversor) {
    DadosGerais d;
    d.EmbJogador = código;
    d.Titulo = {true};
    d.Codigos = {código};
    d.Nomeclatura = {nome};
    d.PortoRegistro = {"Manaus"};
    d.Pinturas = {"0,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"};
    d.Combustivel = {combustível};
    d.Fretante = {0};
    d.Defensas = {2};
    d.Motores = {motor};
    d.Reversores = {reversor};
    return d;
}
