#include "rules/LivingObjects.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rules/CreatureFamilies.h"
#include "rules/Creatures.h"
#include "rules/SceneBuilder.h"
#include "world/Game.h"

namespace ug {
namespace {

template <class T>
bool Names(const std::vector<T>& records, int index, const TSceneNode& object) {
  return index >= 0 && index < static_cast<int>(records.size()) &&
         records[static_cast<size_t>(index)].Name == object.Name;
}

// Frees the objects of group that show no record and marks the records that have one.
void KeepShownObjects(TGame& g, TSceneNode& group, std::vector<bool>& creatures, std::vector<bool>& bonuses) {
  const TWorld& w = g.World;
  for (int i = group.ChildCount(); i-- > 0;) {
    TSceneNode& o = group.Child(i);
    const int index = o.Tag;
    bool kept = false;
    if (o.FramesPlayedByOwner) {
      kept = Names(w.Creatures, index, o) && !creatures[static_cast<size_t>(index)] &&
             w.Creatures[static_cast<size_t>(index)].Look.Mesh == o.Actor.Mesh;
      if (kept) creatures[static_cast<size_t>(index)] = true;
    } else if (&group == g.Form.BonusGroup) {
      kept = Names(w.Bonuses, index, o) && !bonuses[static_cast<size_t>(index)];
      if (kept) {
        bonuses[static_cast<size_t>(index)] = true;
        o.Visible = !w.Bonuses[static_cast<size_t>(index)].Taken;
      }
    }
    if (!kept) group.FreeChild(i);
  }
}

// A stable hash of the name: the frame a rebuilt object's animation starts on, so that
// objects of a kind do not move in step, without drawing from the game's numbers.
int StartFrameOf(const std::string& name) { return static_cast<int>(std::hash<std::string>{}(name) % 1024); }

}  // namespace

void MatchLivingObjects(TGame& g) {
  TWorld& w = g.World;
  TFormObjects& f = g.Form;
  std::vector<bool> creatures(w.Creatures.size()), bonuses(w.Bonuses.size());
  for (TSceneNode* group : {f.BonusGroup, f.CreatureGroup}) KeepShownObjects(g, *group, creatures, bonuses);

  for (size_t i = 0; i < w.Creatures.size(); ++i) {
    const TCreature& c = w.Creatures[i];
    const TCreatureFamily* family = FamilyOf(c.Kind);
    if (creatures[i] || family == nullptr) continue;
    TSceneNode& o = MakeObject(g, *(f.*family->Group), c.Name, c.Kind, c.Look, c.Position, StartFrameOf(c.Name));
    BindCreatureObject(o, static_cast<int>(i));
  }
  for (size_t i = 0; i < w.Bonuses.size(); ++i) {
    const TBonus& b = w.Bonuses[i];
    if (bonuses[i]) continue;
    TSceneNode& o = MakeObject(g, *(f.*GroupFor(b.Kind)), b.Name, b.Kind, b.Look, b.Position, StartFrameOf(b.Name));
    o.Tag = static_cast<int>(i);
    o.Visible = !b.Taken;
  }

  // In the order the objects were built, the order in which creatures act.
  auto order = [&](const TSceneNode& o) {
    const size_t i = static_cast<size_t>(o.Tag);
    return o.FramesPlayedByOwner ? w.Creatures[i].BuiltOrder : w.Bonuses[i].BuiltOrder;
  };
  for (TSceneNode* group : {f.BonusGroup, f.CreatureGroup}) {
    group->SortChildren([&](const TSceneNode& a, const TSceneNode& b) { return order(a) < order(b); });
  }
}

}  // namespace ug
