#pragma once
// Exits, doors, plates, gates, bridges and secrets.

namespace ug {

struct TGame;

// Opens every closed exit of layer 1 once no chest is left.
void OpenExits(TGame& g);
// Tells the view what a closed exit the hero stands at still wants (ExitClosed); nothing
// elsewhere. The rules do nothing else with it.
void ReportClosedExit(TGame& g);
// Opens the door in (x, y, z) when the held key fits; side 1 moving left, 2 moving right.
void OpenDoor(TGame& g, int x, int y, int z, int side);
// A block starts to fall into the plate at (x, y, z): the plate goes down, its gate opens.
void PressPlate(TGame& g, int x, int y, int z);
// The plate at (x, y, z) comes back up and its gate closes unless something is in it.
void ReleasePlate(TGame& g, int x, int y, int z);
// The bridge plank at (x, y, z) falls away.
void DropBridgePlank(TGame& g, int x, int y, int z);
// The secret in the hero's trigger cell, if any, is found.
void CheckSecret(TGame& g);

}  // namespace ug
