#pragma once
// Stones and crates: sliding after a push, falling, rising in spring columns, crushing,
// breaking.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

namespace ug {

struct TGame;
class TSceneNode;
struct TCellTriple;
struct TBox;
struct TWorld;
enum class TBoxMotion : std::uint8_t;

// What crushes a monster: a chasing monster's cell is only freed by a fall or a gate.
enum TCrusher { crFalling, crRising, crGate };

// The frame of block Boxes[index]: its step while it moves.
void StepBox(TGame& g, int index, double dt);
// A push: block Boxes[index] (at rest) slides one cell in direction; its cell moves over at
// once, and it falls on when the cell below the new one takes it. The cell of a pressed
// plate stays where it is: true when the block left one.
bool StartBoxSlide(TGame& g, int index, int direction);
// The index of the block of the name among TWorld::Boxes, -1 for none.
int BoxNamed(const TWorld& w, std::string_view name);

// A struck block Boxes[index] drops one row into the free cell below it; into a plate it
// presses the plate first, as a sliding block does, so the plate's cell is kept and its
// gate opens. The drop counts toward breaking a crate.
void DropStruckBox(TGame& g, int index);
// The models of a stone's and a crate's blast.
inline constexpr int StoneBlastMesh = 71;
inline constexpr int CrateBlastMesh = 72;

// Breaks block Boxes[index] at the scene position: its blast plays there (TWorld::Blasts),
// and a crate leaves what it held.
void ExplodeStone(TGame& g, int index, float x, float y, float z);
// Kills a monster shown within 1.0 of at, by the object of the name (which sounds it);
// crusher is a TCrusher. Returns the monster's index among TWorld::Creatures, or -1.
int CrushMonster(TGame& g, glm::vec3 at, std::string_view by, int crusher);
// The bonus a broken crate leaves in its cell: 1 mushroom, 2 chest, 3 life, 4 running
// mushroom, 5 evil mushroom, 6..8 keys 1..3; anything else leaves nothing.
void CreateBonus(TGame& g, TCellTriple cell, int bonus);

}  // namespace ug
