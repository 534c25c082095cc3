#pragma once
// The level's objects as the view shows them from the world's records, after each step of
// the world and after a rebuild: the hero, blocks, creatures, furniture, puffs and snow, and
// the blasts of broken blocks, whose objects it builds.

namespace ug {

struct TGame;
struct TBox;
struct TCreature;
struct TFurniture;
class TSceneNode;

// Every level object as its record says, when the scene is drawn.
void ShowLevel(TGame& g);
// The hero's object as the world has him: where, facing where, in what pose, alive or a
// ghost.
void ShowHero(TGame& g);
// A block's object: where, and whether shown.
void ShowBox(TSceneNode& stone, const TBox& b);
// A creature's object: where, turned and posed how, and whether it is there.
void ShowCreature(TSceneNode& object, const TCreature& c);
// The object that shows the creature at index now; nullptr when there is none.
TSceneNode* CreatureObject(TGame& g, int index);
// A furniture object: its pose, and whether it is there at all.
void ShowFurniture(TSceneNode& object, const TFurniture& f);
// Builds the object of TWorld::Blasts[index].
void BuildBlastObject(TGame& g, int index);
// After the world was put back: one object for each blast still playing.
void MatchBlastObjects(TGame& g);

}  // namespace ug
