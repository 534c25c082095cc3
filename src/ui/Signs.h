#pragma once
// What a level tells the player at a glance besides its objects: what a closed exit still
// wants, the light of an open exit, and the marks that pair each tunnel mouth with where it
// leads.
#include <vector>

namespace ug {

struct TGame;
struct TWorld;

// Up at a closed exit (the ExitClosed event): "chests: 2 of 3" falls from the top, with the
// refusing sound; said again only once the last saying has had its time.
void SayClosedExit(TGame& g, int found, int total);

// An open exit's doorway glows with rising golden motes; a closed one has none (its door
// shows a padlock). After a rebuild and whenever furniture changed.
void ShowExitLights(TGame& g);

// One end of a tunnel: a cell of the play layer and the number it shares with the other end.
struct TTunnelEnd {
  int X = 0, Y = 0, Z = 0;
  int Number = 0;     // 1, 2, ...: mouths in reading order; mouths that lead to one place share it
  bool Mouth = true;  // the mouth, or the place it leads to
  bool operator==(const TTunnelEnd&) const = default;
};
// Every tunnel mouth with a way out, and each place they lead to, numbered.
std::vector<TTunnelEnd> TunnelEnds(const TWorld& w);
// Builds the marks from the world's tunnels (after a rebuild).
void BuildTunnelMarks(TGame& g);
// Each mark over its cell as the camera sees it now (every frame).
void PlaceTunnelMarks(TGame& g);

}  // namespace ug
