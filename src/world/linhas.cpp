/*
 * Turns a vessel's class code into one of six groups and returns the city port index this line
 * stores for that group.
 */
#include "world/linhas.h"

#include "catalog/conf_barco.h"
#include "platform/core/log.h"

int Linhas::IndexPortoDestino(const ConfBarco* Vessel) const {
    if (!Vessel) return 0;
    const std::string& c = Vessel->Classe;
    int grupo = -1;
    if (c == "LAN" || c == "AJT" || c == "EXP") grupo = 0;
    else if (c == "FRY" || c == "CLS" || c == "NAV" || c == "BAR") grupo = 1;
    else if (c == "PSC") grupo = 2;
    else if (c == "BOI") grupo = 3;
    else if (c == "RBC") grupo = 4;
    else if (c == "TNQ") grupo = 5;
    if (grupo < 0) return 0;  // the fleet code "FRT" and unknown classes dock at city port 0
    // PortosPolo can be resized from outside, so a PSC vessel (group 2) on a line with two entries
    // gets port 0.
    if (static_cast<std::size_t>(grupo) >= PortosPolo.size()) {
        engine::log::warning("Linhas " + object().name() + ": PortosPolo sem entrada " + std::to_string(grupo) +
                             "; usa o porto 0");
        return 0;
    }
    return PortosPolo[static_cast<std::size_t>(grupo)];
}
