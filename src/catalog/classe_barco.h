// The per-class constants of the eleven vessel classes.
#pragma once

#include <array>
#include <string>

/// Constants of one vessel class, from the class table.
struct ConstantesClasse {
    const char* Codigo;        ///< "LAN" ...
    const char* Nome;          ///< name in the game's texts ("Lanchas"); "" when the texts have none
    int FatorTanque;           ///< tank multiplier (3 for tankers)
    int BasePreço;             ///< coins added to the length and width terms (negative)
    int SuportePorMetro;       ///< kg carried per metre of length
    int SuportePorMetroQuad;   ///< kg carried per square metre of width
    int FatorPeso;             ///< hull weight factor
};

/// The eleven classes in table order.
extern const std::array<ConstantesClasse, 11> ClassesBarco;

/// The constants of a class code, or nullptr for any other text (no base, no support, no weight).
const ConstantesClasse* ConstantesDe(const std::string& classe);

/// The code under which the shop lists the player's own fleet.
inline constexpr const char* CodigoFrota = "FRT";

/// True for the classes whose first door slot takes a glass material ("LAN", "AJT").
bool PortaDeVidro(const std::string& classe);
