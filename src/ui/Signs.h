#pragma once
// What a level tells the player at a glance besides its objects: what a closed exit still
// wants.

namespace ug {

struct TGame;

// Up at a closed exit (the ExitClosed event): "chests: 2 of 3" falls from the top, with the
// refusing sound; said again only once the last saying has had its time.
void SayClosedExit(TGame& g, int found, int total);

}  // namespace ug
