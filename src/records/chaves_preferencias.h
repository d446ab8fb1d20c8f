// Every key the game keeps in the stored preferences, in one place.
//
// No other code spells a key by hand: fixed keys are the constants below, keys made
// of parts come from the builders. Keys are compared exactly, case and accents kept.
// A key never written reads 0 (int) or 0.0 (float); always read a key with the type
// written in its comment.
#pragma once

#include <array>
#include <string>

namespace Chave {

// --- voyage keys (int); the voyage reset writes them, the vessel's setup reads them ---
inline constexpr const char* EmViagem = "EmViagem";        ///< int, 1: voyage in progress
inline constexpr const char* Sentido = "Sentido";          ///< int, leg direction; reset writes -1
inline constexpr const char* Acoplado = "Acoplado";        ///< int, 1: a barge was coupled
inline constexpr const char* Passageiros = "Passageiros";  ///< int, passengers on board (layer 11)
inline constexpr const char* Mercadorias = "Mercadorias";  ///< int, merchandise on board (layer 12)
inline constexpr const char* Pescados = "Pescados";        ///< int, fish on board (layer 13)
inline constexpr const char* Carretas = "Carretas";        ///< int, trucks on board (layer 14)
inline constexpr const char* Animais = "Animais";          ///< int, animals on board (layer 15)
inline constexpr const char* Galões = "Galões";            ///< int, fuel drums on board (layer 16)
inline constexpr const char* Veículos = "Veículos";        ///< int, vehicles on board (layer 17)
inline constexpr const char* ValorGanho = "ValorGanho";    ///< int, coins earned so far in the voyage

// --- barge positions (towing) ---
inline constexpr const char* BalsaAcopladaX = "BalsaAcoplada_X";        ///< float, world x where a barge was coupled outbound
inline constexpr const char* BalsaAcopladaZ = "BalsaAcoplada_Z";        ///< float, world z of that point
inline constexpr const char* BalsaAcopladaY = "BalsaAcoplada_Y";        ///< float, heading there, degrees (not a height)
inline constexpr const char* BalsaDesacopladaX = "BalsaDesacoplada_X";  ///< float, world x of the barge last uncoupled
inline constexpr const char* BalsaDesacopladaZ = "BalsaDesacoplada_Z";  ///< float, world z of that barge
inline constexpr const char* BalsaDesacopladaY = "BalsaDesacoplada_Y";  ///< float, heading of that barge, degrees
inline constexpr const char* Balsa_Acoplada = "Balsa_Acoplada";         ///< int, index in the scene's barge list

/// The cargo keys by layer: index 0 is layer 11 (passenger) ... index 6 layer 17 (vehicle).
inline constexpr std::array<const char*, 7> CargaPorCamada = {Passageiros, Mercadorias, Pescados, Carretas,
                                                              Animais,     Galões,      Veículos};
/// The cargo key of a cargo layer 11..17, or nullptr for any other layer.
const char* Carga(int camada);

/// Every fixed int key.
inline constexpr std::array<const char*, 12> FixasInt = {EmViagem, Sentido,  Acoplado, Passageiros,
                                                         Mercadorias, Pescados, Carretas, Animais,
                                                         Galões,  Veículos, ValorGanho, Balsa_Acoplada};
/// Every fixed float key.
inline constexpr std::array<const char*, 6> FixasFloat = {BalsaAcopladaX,    BalsaAcopladaZ,    BalsaAcopladaY,
                                                          BalsaDesacopladaX, BalsaDesacopladaZ, BalsaDesacopladaY};

// --- built keys (int) ---

/// Barge key, int: layer of the barge's first cargo group, "RBQ", length, "-", width
/// (14, 40, 12 give "14RBQ40-12"). Dimensions in metres, written as in vessel codes.
std::string Balsa(int camada, float comprimento, float largura);
/// "Cor" + vessel code + "-" + n, n 0..7: colour item n of that vessel bought (> 0).
std::string Cor(const std::string& codigoBarco, int n);
/// "Acs" + vessel code: accessory of that vessel bought (> 0).
std::string Acs(const std::string& codigoBarco);
/// "Pnu" + vessel code + "-" + n, n 0..1: tyre item n of that vessel bought (> 0).
std::string Pnu(const std::string& codigoBarco, int n);
/// "Por" + vessel code + "-" + n, n 0..1: item n of the "Por" kind bought (> 0).
std::string Por(const std::string& codigoBarco, int n);
/// "Emb" + vessel code: that vessel owned (exactly 1).
std::string Emb(const std::string& codigoBarco);
/// "Mot" + engine code: that engine owned (exactly 1).
std::string Mot(const std::string& codigoMotor);
/// "Rev" + reverser code: that reverser owned (exactly 1).
std::string Rev(const std::string& codigoReves);

}  // namespace Chave

/// A float as text the way vessel codes and keys write it: general format, at most
/// seven significant digits, no trailing zeros (12 gives "12", 2.4 gives "2.4").
std::string TextoDeFloat(float valor);
