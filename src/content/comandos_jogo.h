// The game's own script commands, added to the automation runner's registry: `pilot`.
#pragma once

namespace automation {
class CommandRegistry;
}

/// Adds `pilot TARGET [SPEED]` (docs/automation.md, "Sailing: pilot"): the autopilot
/// sails the player's vessel over the river's map of the voyage's geography, loaded once
/// for the run. Every front end that parses scripts calls this first: `tucunavi --script`,
/// `tucunavi --demo` and the game's headless tests.
void RegistrarComandosDoJogo(automation::CommandRegistry& comandos);
