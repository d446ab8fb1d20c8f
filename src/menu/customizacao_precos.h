// Prices of the management screen: what each category costs, the engine and reverser
// buy, sell and exchange values, the accessory prices and the estimated speed.
#pragma once

#include <string>

class ConfBarco;
class ConfMotor;
class ConfReves;

/// What one confirmed choice of a fixed-price category costs, before truncation.
/// Categories 2, 3, 9 and 11 are float products of the copy's length and width and are
/// compared with the coins as floats; the others are whole counts.
struct CustoCategoria {
    bool existe = false;  ///< false for 4, 5, 7 and unknown codes (their own rules apply)
    bool real = false;    ///< a float product (compared as a float, charged truncated)
    float valor = 0;      ///< coins, before truncation
    /// Coins charged: the value truncated toward zero.
    int cobrado() const;
    /// The purchase may go ahead with `moedas` coins (cost equal to the coins allowed).
    bool permitido(int moedas) const;
};

/// Cost of category `categoria` for the copy `cópia` of the managed vessel `barco`:
/// 1 seats 10 x the copy's seats, 2 hull 75C + 50L, 3 glass 150C + 100L, 6 name plate 5 x
/// the characters of the name, 8 fenders 50 x the copy's fenders, 9 lining 100C + 50L,
/// 10 lights 2500 x the vessel's lights, 11 doors 50C + 25L (C, L: the copy's).
CustoCategoria CustoDaCategoria(int categoria, const ConfBarco& cópia, const ConfBarco& barco);

/// Exchange cost of a piece priced `novo` against the fitted piece priced `equipado`:
/// novo - 0.95 x equipado in single precision, truncated (negative: the player earns).
int CustoDeTroca(int novo, int equipado);
/// What selling a fitted piece priced `preço` pays back: 95 % in double precision, truncated.
int ValorDeVenda(int preço);

/// Price of turning accessory k of `barco` on: k = 0 (the life-saving equipment) 50 x its
/// children; k >= 1 PreçoValor() x 0.05 x the accessory's x scale, truncated. 0 when missing.
int PreçoAcessório(const ConfBarco& barco, int k);
/// The same price as the screen writes it: k = 0 a whole number, k >= 1 the float product
/// in its default text form.
std::string TextoPreçoAcessório(const ConfBarco& barco, int k);

/// Estimated speed with engine `m` and reverser `r`: (power x 330) / (hull + engine +
/// reverser weight) in integer division, truncated to two decimals, in the default float
/// text form. A vessel, engine and reverser weighing nothing at all give "0".
std::string VelocidadeEstimada(const ConfBarco& barco, const ConfMotor& m, const ConfReves& r);

/// Number of characters (code points) of a UTF-8 text.
int NúmeroDeCaracteres(const std::string& texto);
