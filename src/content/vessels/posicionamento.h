// Laying out seats and cargo items in grids over deck areas.
#pragma once

#include <vector>

#include "content/vessels/arranjo_classe.h"

/// One place on a deck: level, position across and along, height above the floor (stacked goods).
struct Lugar {
    int nível = 0;
    float x = 0;  ///< metres across
    float y = 0;  ///< metres above the floor
    float z = 0;  ///< metres from the stern
};

/// Exactly `quantos` places spread over the areas in proportion to their size, rows of pitch
/// `passoX` × `passoZ` (closer when they do not fit); `corredor` leaves a middle aisle.
std::vector<Lugar> distribuirEmÁreas(const std::vector<ÁreaArranjo>& áreas, int quantos, float passoX, float passoZ,
                                     bool corredor);

/// Splits the areas into `partes` areas, one per cargo group (cut along the length when short).
std::vector<ÁreaArranjo> dividirÁreas(const std::vector<ÁreaArranjo>& áreas, int partes);
/// One area per weight: the first areas as they are while they last, the last area cut along
/// its length in proportion to the remaining weights (deck room each group needs).
std::vector<ÁreaArranjo> dividirÁreas(const std::vector<ÁreaArranjo>& áreas, const std::vector<float>& pesos);

/// Exactly `quantos` places over one area, stacked up to `pilha` high (item `altura` metres).
std::vector<Lugar> empilhar(const ÁreaArranjo& área, int quantos, float passoX, float passoZ, int pilha, float altura);
