#pragma once
// Stones and crates: sliding after a push, falling, rising in spring columns, crushing,
// breaking; and the camera shake of hard landings.

namespace ug {

struct TGame;
class TSceneNode;
struct TCellTriple;

// What crushes a monster: a chasing monster's cell is only freed by a fall or a gate.
enum TCrusher { crFalling, crRising, crGate };

// Per-frame motions of a block's scene object; direction -1 left, +1 right.
void SlideHandler(TGame& g, TSceneNode& stone, int direction, double dt);
void StoneFallHandler(TGame& g, TSceneNode& stone, double dt);
void StoneRiseHandler(TGame& g, TSceneNode& stone, double dt);
// Attaches the slide, the fall or the rise as the block's per-frame handler.
void AttachSlide(TGame& g, TSceneNode& stone, int direction);
void AttachStoneFall(TGame& g, TSceneNode& stone);
void AttachStoneRise(TGame& g, TSceneNode& stone);
// A push: the block of stone (at rest) slides one cell in direction; its cell moves over at
// once, and it falls on when the cell below the new one takes it. The cell of a pressed
// plate stays where it is: true when the block left one.
bool StartBoxSlide(TGame& g, TSceneNode& stone, int direction);

// Breaks block Boxes[index] at the scene position.
void ExplodeStone(TGame& g, int index, float x, float y, float z);
// Kills a visible monster within 1.0 of object; crusher is a TCrusher. Returns the
// monster's index among CreatureGroup's children, or -1.
int CrushMonster(TGame& g, TSceneNode& object, int crusher);
// The bonus a broken crate leaves in its cell: 1 mushroom, 2 chest, 3 life, 4 running
// mushroom, 5 evil mushroom, 6..8 keys 1..3; anything else leaves nothing.
void CreateBonus(TGame& g, TCellTriple cell, int bonus);
// The "StoneEffect" event's part: shakes the camera after a hard landing.
void CameraShakeStep(TGame& g);

}  // namespace ug
