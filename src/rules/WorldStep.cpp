/*
 * Advances a level by one frame, calling the step of each kind of object in a fixed sequence.
 * Creatures are split into two passes by scene group and furniture into two by bridge or not, so
 * that other steps can run between them. The hero comes last and so meets a world that has already
 * moved.
 */
#include "rules/WorldStep.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "effects/Snow.h"
#include "rules/Blocks.h"
#include "rules/CreatureFamilies.h"
#include "rules/Creatures.h"
#include "rules/Furniture.h"
#include "rules/HeroActions.h"
#include "world/Game.h"

namespace ug {
namespace {

// The creatures of the family group, those there when their turn comes, by when they were
// built; one that a new object took over meanwhile waits for the next frame.
void StepCreaturesOf(TGame& g, TSceneNode* TFormObjects::*group, double dt, double t) {
  // Collected before anything steps, then sorted by BuiltOrder, with the slot number settling
  // ties: built 7 in slot 0 and built 3 in slot 2 step as slot 2, then slot 0.
  std::vector<std::pair<std::int32_t, int>> turn;
  const std::vector<TCreature>& all = g.World.Creatures;
  for (size_t i = 0; i < all.size(); ++i) {
    const TCreatureFamily* family = FamilyOf(all[i].Kind);
    if (family != nullptr && family->Group == group) turn.emplace_back(all[i].BuiltOrder, static_cast<int>(i));
  }
  std::sort(turn.begin(), turn.end());
  for (const auto& [built, index] : turn) {
    if (g.World.Creatures[static_cast<size_t>(index)].BuiltOrder == built) StepCreature(g, index, dt, t);
  }
}

void StepFurnitureOf(TGame& g, bool bridges, double dt) {
  // The size is read once, so a piece appended during this pass waits for a later one.
  for (size_t i = 0, n = g.World.Furniture.size(); i < n; ++i) {
    if ((g.World.Furniture[i].Kind == cell::Bridge) == bridges) StepFurniture(g, static_cast<int>(i), dt);
  }
}

}  // namespace

void StepWorld(TGame& g, double dt, double time) {
  for (size_t i = 0, n = g.World.Boxes.size(); i < n; ++i) StepBox(g, static_cast<int>(i), dt);
  StepCreaturesOf(g, &TFormObjects::BonusGroup, dt, time);
  StepFurnitureOf(g, false, dt);
  StepCreaturesOf(g, &TFormObjects::CreatureGroup, dt, time);
  StepFurnitureOf(g, true, dt);
  for (TBlast& blast : g.World.Blasts)
    AdvanceFrames(
        blast.Pose, dt, [](int) {}, [] {});
  for (size_t i = 0, n = g.World.Floaters.size(); i < n; ++i) StepFloater(g, static_cast<int>(i), dt);
  HeroFrame(g, dt, time);
}

}  // namespace ug
