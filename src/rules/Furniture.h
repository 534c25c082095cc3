#pragma once
// The level's furniture: doors, exits, plates, gates and the planks of bridges. Each has a
// TFurniture record whose frames the world plays; its object shows them.

#include <cstdint>
#include <string_view>

namespace ug {

struct TGame;
struct TFurniture;
struct TFrameClock;
enum class TFurnitureEnd : std::uint8_t;
class TSceneNode;

// Whether objects of the cell kind are furniture.
bool IsFurniture(int kind);
// The record of a furniture object of the cell kind just built of model mesh, as the object
// stands; the object shows the record from then on (the view shows it each frame).
void AddFurniture(TGame& g, TSceneNode& object, int kind, int mesh);
// The frame of the furniture at index among TWorld::Furniture: its frames play on.
void StepFurniture(TGame& g, int index, double dt);
// The record of a furniture object, or nullptr for any other object.
TFurniture* FurnitureOf(TGame& g, const TSceneNode& object);
// The record of the furniture of the name, or nullptr for none (an unnamed cell has none).
TFurniture* FurnitureNamed(TGame& g, std::string_view name);
// Switches the record's pose to its model's named animation.
void SwitchFurniture(TGame& g, TFurniture& f, const char* animation, bool blended);
// Plays the animation (or, with none named, the frames it stands in) once at interval ms a
// frame, then does what atEnd says; its object shows it after this frame.
void PlayFurnitureOnce(TGame& g, TFurniture& f, const char* animation, bool blended, int interval, TFurnitureEnd atEnd);
// Its object shows the record after this frame: it changed outside the object's own frame.
void ShowFurnitureChange(TGame& g, const TFurniture& f);

}  // namespace ug
