// A save point: layer 6 with a trigger volume; the player's vessel handles the contact.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

/// The code of a save point and the stage it leads to in each direction.
class SavePoint : public engine::BehaviourOf<SavePoint> {
public:
    std::string Codigo;      ///< e.g. "PS-01"; the voyage record keeps the last one used
    std::string MunicipioS;  ///< stage that becomes current when passed inbound (Sentido 1)
    std::string MunicipioD;  ///< stage that becomes current when passed outbound (Sentido -1)
};
