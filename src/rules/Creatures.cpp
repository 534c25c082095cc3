#include "rules/Creatures.h"

#include <glm/geometric.hpp>

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

bool CreatureAt(const TGame& g, int x, int y, int except) {
  const auto& creatures = g.World.Creatures;
  for (size_t i = 0; i < creatures.size(); ++i) {
    if (static_cast<int>(i) != except && creatures[i].X == x && creatures[i].Y == y) return true;
  }
  return false;
}

int FindMonsterNear(TGame& g, const TSceneNode& object, float radius) {
  return Guarded(g, "{NSU4D-PIMX-M4V-Z9GN2-7N0P}", [&] {
    const TSceneNode& monsters = *g.Form.DCMonsters;
    for (int i = 0; i < monsters.ChildCount(); ++i) {
      const TSceneNode& m = monsters.Child(i);
      if (!m.Visible || m.Name == object.Name) continue;
      if (glm::distance(m.Position, object.Position) <= radius) return i;
    }
    return -1;
  });
}

// The families' decision handlers come with the creatures' rules; until then creatures
// stand still.
void AttachCreatureHandler(TGame& g, TSceneNode& actor, int kind) {
  Guarded(g, "{FJ9JA-DW6C-FN1-E34XH-26JA}", [&] {
    (void)actor;
    (void)kind;
  });
}

}  // namespace ug
