// The progress record: counters, the chosen vessel and the owned fleet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/campo_registro.h"

class Biblioteca;
class Sistema;

/// The player's progress, saved whole to "/Progresso.save". Plain data, fields in stored order.
class DadosGerais {
public:
    int Ads = 0;                            ///< rewarded adverts watched so far, >= 0
    std::optional<std::string> Usuario;     ///< user name; kept for the file format, unused
    std::optional<std::string> Senha;       ///< password; kept for the file format, unused
    std::optional<std::string> DataEnvio;   ///< send date; kept for the file format, unused
    int Moedas = 1000000;                   ///< coins
    int Experiencia = 0;                    ///< experience points
    int Gemas = 0;                          ///< gems
    int Nivel = 0;                          ///< player level, >= 0
    std::optional<std::string> EmbJogador;  ///< vessel code of the vessel chosen to sail; null: none

    // The fleet lists: one entry per owned vessel, the same index describing the same
    // vessel, in fleet order when built. Read back by vessel code, never by position.
    std::vector<bool> Titulo;                ///< ownership flag, always true when written
    std::vector<std::string> Codigos;        ///< vessel code; the key matching entries to the catalog
    std::vector<std::string> Nomeclatura;    ///< name the player gave the vessel
    std::vector<std::string> PortoRegistro;  ///< port of registry ("Manaus", "Santarém", ...)
    std::vector<std::string> Pinturas;       ///< colour list, 23 integers in colour-list text form
    std::vector<float> Combustivel;          ///< litres in the tank
    std::vector<int> Fretante;               ///< 0 not chartered; k >= 1 chartered in slot k - 1
    std::vector<int> Defensas;               ///< tyre fenders fitted
    std::vector<int> Motores;                ///< 1 + engine index in the catalog; 0 none
    std::vector<int> Reversores;             ///< 1 + reverser index in the catalog; 0 none

    /// A fresh record: one million coins, no vessel chosen, an empty fleet.
    DadosGerais() = default;
    /// The snapshot of the live state: counters from `sistema`, fleet and chosen vessel from `biblioteca`.
    /// Built in the catalog (catalog/dados_gerais_snapshot.cpp), the layer that knows the fleet.
    DadosGerais(const Biblioteca& biblioteca, const Sistema& sistema);

    /// Stored class name.
    static constexpr const char* NomeClasse = "DadosGerais";
    /// The field table, in declared order.
    static const std::vector<CampoRegistro<DadosGerais>>& Campos();
};
