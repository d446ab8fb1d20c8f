// The game's own script commands, added to the automation runner's registry: `pilot` and
// `expect-sailed` and `wait-aground`.
#pragma once

namespace automation {
class CommandRegistry;
}

/// Adds `pilot TARGET [SPEED]` (docs/automation.md, "Sailing: pilot"): the autopilot
/// sails the player's vessel over the river's map of the voyage's geography, loaded once
/// for the run; and `expect-sailed UNITS`, the check of how far down the river the vessel
/// has got since its leg set out, and `wait-aground SECONDSs`. Every front end that parses scripts calls this first: `tucunavi --script`,
/// `tucunavi --demo` and the game's headless tests.
void RegistrarComandosDoJogo(automation::CommandRegistry& comandos);
