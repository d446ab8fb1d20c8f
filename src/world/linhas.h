// A line of a municipality: pole municipality, interior destination and the city ports by class.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

class ConfBarco;

/// One line (route); the scene object's name is the line's display name.
class Linhas : public engine::BehaviourOf<Linhas> {
public:
    std::string PoloMunicipio;                    ///< the capital end, e.g. "Manaus"
    engine::Ref<engine::SceneObject> PortoFinal;  ///< the interior destination port
    /// City port index (into Terreno::PortosCidade) per class group: 0 LAN/AJT/EXP,
    /// 1 FRY/CLS/NAV/BAR, 2 PSC, 3 BOI, 4 RBC, 5 TNQ.
    std::vector<int> PortosPolo = std::vector<int>(6, 0);

    /// City port index at which this vessel docks; 0 for any other class or no vessel.
    int IndexPortoDestino(const ConfBarco* Vessel) const;
};
