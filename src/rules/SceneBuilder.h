#pragma once
// Makes the scene object of one level object.
#include <string>

#include <glm/vec3.hpp>

#include "world/Game.h"

namespace ug {

struct TGame;

// The object alone, in group as look has it, its frames set to play as its kind's do from
// startFrame; -1 draws the start frame from the game's numbers, as a level's build does.
// Nothing of the world is made or changed.
TSceneNode& MakeObject(TGame& g, TSceneNode& group, const std::string& name, int kind, const TLook& look, glm::vec3 at,
                       int startFrame);
// The scene group objects of the cell kind live in.
TSceneNode* TFormObjects::*GroupFor(int kind);

void BuildObject(TGame& g, const std::string& name, const std::string& material, float x,
                 float y, float z, float scale, float pitch, float roll, int kind, int mesh);

}  // namespace ug
