/*
 * Derives an engine's code and price on each call from its authored fields.
 */
#include "catalog/conf_motor.h"

#include "catalog/truncar.h"

std::string ConfMotor::Código() const { return Marca + "-" + std::to_string(Potencia); }

int ConfMotor::PegarValorPreço() const {
    // Truncation comes before the scaling, so prices are whole thousands: 115 hp gives 50.5, then
    // 50, then 50000.
    return Truncar(static_cast<float>(Potencia) * 0.7f - 30.0f) * 1000;
}
