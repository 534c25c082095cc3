#pragma once
// Exits, doors, plates and gates.

namespace ug {

struct TGame;

// Opens every closed exit of layer 1 once no chest is left.
void OpenExits(TGame& g);

}  // namespace ug
