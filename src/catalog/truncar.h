// Float-to-integer truncation of the game's money and weight arithmetic.
#pragma once

#include <cmath>
#include <cstdint>

/// Truncates toward zero to a 32-bit integer. Values beyond the int range saturate and NaN
/// gives 0, so absurd authored numbers give absurd prices instead of undefined behaviour.
inline int Truncar(float valor) {
    if (std::isnan(valor)) return 0;
    if (valor >= 2147483647.0f) return INT32_MAX;
    if (valor <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(valor);
}
