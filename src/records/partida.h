// The voyage record: preparation choices, next leg, and the state of the last save point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/campo_registro.h"

/// The voyage, saved whole to "/Partida.save". Plain data, fields in stored order.
/// Cargo kinds follow the layers 11 (passenger) to 17 (vehicle).
class Partida {
public:
    bool EmViagem = false;                ///< a voyage was saved at a save point and can be continued
    bool Acoplado = false;                ///< a barge was coupled at the last save
    std::optional<std::string> UltimoPS;  ///< `Codigo` of the save point last used; null: none
    int IndexBalsa = 0;                   ///< coupled barge's index in the scene's barge list
    int Municipio = 0;                    ///< municipality dropdown index
    int Linha = 0;                        ///< line dropdown index
    int HoraA = 4;                        ///< hour 0..23, departure of an inbound leg
    int HoraB = 11;                       ///< hour 0..23, departure of an outbound leg
    int Sentido = -1;                     ///< next leg: -1 outbound, 1 inbound
    int Estagio = 0;                      ///< index of the current stage of the line
    int UltEstagio = 0;                   ///< kept for the file format, unused
    int TotalInimigos = 0;                ///< competitor vessels when the voyage started
    int HoraSalva = 0;                    ///< in-game hour 0..23 at the last save
    int MinSalvo = 0;                     ///< in-game minute 0..59 at the last save
    int ValorGanho = 0;                   ///< coins earned up to the last save
    int GemasGanho = 0;                   ///< gems earned up to the last save
    int ExperGanho = 0;                   ///< experience earned up to the last save
    int EmbAluguel = 0;                   ///< charter income up to the last save, coins
    int JogPassageiros = 0;               ///< passengers on board (layer 11)
    int JogMercadorias = 0;               ///< merchandise on board (layer 12)
    int JogPescados = 0;                  ///< fish on board (layer 13)
    int JogCarretas = 0;                  ///< trucks on board (layer 14)
    int JogAnimais = 0;                   ///< animals on board (layer 15)
    int JogGaloes = 0;                    ///< fuel drums on board (layer 16)
    int JogVeiculos = 0;                  ///< vehicles on board (layer 17)
    float JogPosX = 0;                    ///< player's vessel world x, scene units
    float JogRotY = 0;                    ///< player's vessel heading, degrees
    float JogPosZ = 0;                    ///< player's vessel world z, scene units
    float BalPosX = 0;                    ///< coupled barge world x, scene units
    float BalRotY = 0;                    ///< coupled barge heading, degrees
    float BalPosZ = 0;                    ///< coupled barge world z, scene units

    // Competitor lists: entry i is the i-th child of the competitor group at the last
    // save; all ten have the same length, 0 where a competitor has no group of that kind.
    std::vector<float> ConPosX;    ///< world x, scene units
    std::vector<float> ConPosZ;    ///< world z, scene units
    std::vector<float> ConRotY;    ///< heading, degrees
    std::vector<int> Passageiros;  ///< passengers on board
    std::vector<int> Mercadorias;  ///< merchandise on board
    std::vector<int> Pescados;     ///< fish on board
    std::vector<int> Carretas;     ///< trucks on board
    std::vector<int> Animais;      ///< animals on board
    std::vector<int> Galoes;       ///< fuel drums on board
    std::vector<int> Veiculos;     ///< vehicles on board

    /// A fresh voyage: outbound next, departures at 4 and 11, no save point, empty lists.
    Partida() = default;

    /// Every competitor list holds entry i (competitor i of the group was saved). A record
    /// saved while the competitors were off holds none.
    bool TemEntradaConcorrente(std::size_t i) const;

    /// Stored class name.
    static constexpr const char* NomeClasse = "Partida";
    /// The field table, in declared order.
    static const std::vector<CampoRegistro<Partida>>& Campos();
};
