// `tucunavi --demo`: a voyage that sails itself, played as a script on a new player's data.
#pragma once

#include <string>

/// The demo's script (docs/automation.md, "The demo"): from a new player's first menu, the
/// keyboard controls, a riverboat bought with an engine and a reverser, a voyage on the
/// line "Manaus - Itacoatiara" from the Manaus harbour, and `pilot` down the river to the
/// save point PS-01, where the voyage report is shown before it ends. Needs the commands of
/// `RegistrarComandosDoJogo`.
std::string RoteiroDemo();

/// Whether `diretório` can hold the demo's new player: missing, or without saved progress.
/// False with the reason, so a player's own saves are never overwritten.
bool DiretórioServeParaDemo(const std::string& diretório, std::string& motivo);
