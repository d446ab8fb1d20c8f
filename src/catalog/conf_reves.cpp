/*
 * Derives a reverser's code and price on each call from its authored fields.
 */
#include "catalog/conf_reves.h"

std::string ConfReves::Código() const { return Marca + "-" + std::to_string(Reversão); }

// Ratio 1 costs 5000 and ratio 6 costs 280000.
int ConfReves::PegarValorPreço() const { return Reversão * 55000 - 50000; }
