#include "rules/Bonuses.h"

#include <string>

#include "effects/Particles.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/Creatures.h"
#include "rules/Doors.h"
#include "rules/Score.h"
#include "rules/Sounds.h"
#include "effects/Letters.h"
#include "world/Game.h"

namespace ug {
namespace {

// The creature record of a running mushroom, by its name.
TCreature* RunnerRecord(TGame& g, const std::string& name) {
  for (TCreature& c : g.World.Creatures) {
    if (c.Name == name) return &c;
  }
  return nullptr;
}

}  // namespace

void CountersChanged(TGame& g) {
  Guarded(g, "{TSC1E-FEL1-3TE-YZ5V1-K7X2}", [&] {
    g.World.Events.push_back({TWorldEventKind::CountersChanged});
    OpenExits(g);
  });
}

namespace {

// Takes the bonus of the cell (shown: its object is in the scene; index: its TBonus record,
// -1 for a running mushroom or none): its sound, effects, points, counters and icons. False
// when the cell holds no bonus.
bool TakeBonus(TGame& g, const TMapCell& bonus, bool shown, int index, glm::vec3 at) {
  TWorld& w = g.World;
  auto taken = [&](int sound, int burst, int puff) {
    if (!shown) return;
    HeroSound(g, sound, true);
    ParticleBurst(g, burst, at.x, at.y + 0.5f, at.z);
    SpritePuff(g, puff, at.x, at.y + 0.3f, at.z - 0.2f);
  };
  auto points = [&](int n) { ShowPoints(g, n, at.x, at.y + 0.5f, at.z); };
  auto hide = [&] {
    if (index < 0) return;
    w.Bonuses[static_cast<size_t>(index)].Taken = true;
    TWorldEvent e{TWorldEventKind::BonusTaken};
    e.Index = index;
    w.Events.push_back(e);
  };

  switch (bonus.Kind) {
    case cell::Mushroom:
      taken(sound::MushroomEaten, 4, 1);
      points(20);
      hide();
      w.Events.push_back({TWorldEventKind::MushroomEaten});
      w.HungerPending += 50;
      break;
    case cell::Key:
      taken(sound::KeyTaken, 5, 0);
      hide();
      // One key at a time: a second one is taken from the level but not kept.
      if (w.Inventory.Name.empty()) {
        w.Inventory.KeyCode = bonus.Param;
        w.Inventory.Name = "Key0" + std::to_string(bonus.Param);
        w.Events.push_back({TWorldEventKind::KeyKept, bonus.Param});
      }
      break;
    case cell::RunningMushroom:
      taken(sound::RunningMushroomCaught, 4, 1);
      points(50);
      if (TCreature* runner = RunnerRecord(g, bonus.Name)) {
        runner->X = runner->Y = runner->Z = 0;
        runner->Shown = false;
        runner->Doing = nullptr;
        ShowCreatureChange(g, static_cast<int>(runner - g.World.Creatures.data()));
      }
      hide();
      w.Events.push_back({TWorldEventKind::MushroomEaten});
      w.HungerPending += 60;
      break;
    case cell::Chest:
      taken(sound::ChestTaken, 5, 0);
      points(50);
      if (w.ChestsLeft > 0) {
        --w.ChestsLeft;
        CountersChanged(g);
        w.Events.push_back({TWorldEventKind::ChestTaken, w.ChestsLeft});
      }
      hide();
      break;
    case cell::ExtraLife:
      taken(sound::ExtraLifeTaken, 5, 0);
      points(100);
      hide();
      w.Events.push_back({TWorldEventKind::LifeTaken, g.Session.Lives});
      ++g.Session.Lives;
      CountersChanged(g);
      break;
    default:
      return false;  // not a bonus: the cell stays
  }
  return true;
}

}  // namespace

bool HasBonusRecord(int kind) {
  return kind == cell::Mushroom || kind == cell::Key || kind == cell::Chest || kind == cell::ExtraLife;
}

void CollectAt(TGame& g, int x, int y, int z) {
  Guarded(g, "{KRQ29-G5VE-QLQ-7C607-4MQX}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(x, y, z)) return;
    const TMapCell bonus = w.LevelMap(x, y, z);
    if (!bonus.Occupied) return;
    w.HeroCollectAtEdge = false;

    // An object left out of the scene is still collected, silently and without effects;
    // its points rise from its cell.
    bool shown = false;
    int index = -1;
    glm::vec3 at(x + 0.5f, static_cast<float>(y), z + 0.5f);
    for (size_t i = 0; i < w.Bonuses.size() && !shown && !bonus.Name.empty(); ++i) {
      if (w.Bonuses[i].Name != bonus.Name) continue;
      shown = true;
      index = static_cast<int>(i);
      at = w.Bonuses[i].Position;
    }
    if (const TCreature* runner = shown || bonus.Name.empty() ? nullptr : RunnerRecord(g, bonus.Name)) {
      shown = true;
      at = runner->Position;
    }
    if (!TakeBonus(g, bonus, shown, index, at)) return;
    ClearCell(w, {x, y, z});
  });
}

}  // namespace ug
