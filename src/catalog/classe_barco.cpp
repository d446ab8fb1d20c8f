/*
 * Supplies the class constants from which ConfBarco derives price, tank capacity and weights,
 * looked up by exact code.
 */
#include "catalog/classe_barco.h"

// A "LAN" 12 m long and 3 m wide costs -95000 + 144000 + 15000 = 64000.
const std::array<ConstantesClasse, 11> ClassesBarco = {{
    {"LAN", "Lanchas", 1, -95000, 80, 30, 27},
    {"AJT", "Ajatos", 1, -95000, 80, 30, 28},
    {"BAR", "Barcos", 1, -191000, 60, 30, 29},
    {"NAV", "Navios", 1, -185000, 60, 30, 30},
    {"FRY", "Ferry Boats", 1, -175000, 60, 30, 31},
    {"PSC", "", 1, -139000, 50, 20, 29},
    {"EXP", "", 1, -116000, 50, 20, 29},
    {"BOI", "", 1, -245000, 60, 30, 31},
    {"RBC", "", 1, -164000, 90, 40, 29},
    {"CLS", "", 1, -251000, 60, 30, 30},
    {"TNQ", "", 3, -155000, 50, 20, 29},
}};

const ConstantesClasse* ConstantesDe(const std::string& classe) {
    for (const auto& c : ClassesBarco)
        if (classe == c.Codigo) return &c;
    // Callers must test for this; ConfBarco then prices by width alone and reports zero hull
    // weight.
    return nullptr;
}

bool PortaDeVidro(const std::string& classe) { return classe == "LAN" || classe == "AJT"; }
