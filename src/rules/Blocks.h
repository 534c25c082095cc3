#pragma once
// Stones and crates: sliding after a push, falling, rising in spring columns, crushing,
// breaking.
#include <cstdint>

namespace ug {

struct TGame;
class TSceneNode;
struct TCellTriple;
struct TBox;
enum class TBoxMotion : std::uint8_t;

// What crushes a monster: a chasing monster's cell is only freed by a fall or a gate.
enum TCrusher { crFalling, crRising, crGate };

// Sets how the block of stone moves; its scene object steps it each frame until it is still.
void SetBoxMotion(TGame& g, TSceneNode& stone, TBox& b, TBoxMotion motion);
// The block's scene object as the record says: where, whether shown, and stepping it while
// it moves.
void ShowBox(TGame& g, TSceneNode& stone, const TBox& b);
// A push: the block of stone (at rest) slides one cell in direction; its cell moves over at
// once, and it falls on when the cell below the new one takes it. The cell of a pressed
// plate stays where it is: true when the block left one.
bool StartBoxSlide(TGame& g, TSceneNode& stone, int direction);

// Breaks block Boxes[index] at the scene position.
void ExplodeStone(TGame& g, int index, float x, float y, float z);
// Kills a monster shown within 1.0 of object; crusher is a TCrusher. Returns the
// monster's index among TWorld::Creatures, or -1.
int CrushMonster(TGame& g, TSceneNode& object, int crusher);
// The bonus a broken crate leaves in its cell: 1 mushroom, 2 chest, 3 life, 4 running
// mushroom, 5 evil mushroom, 6..8 keys 1..3; anything else leaves nothing.
void CreateBonus(TGame& g, TCellTriple cell, int bonus);

}  // namespace ug
