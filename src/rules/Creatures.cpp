#include "rules/Creatures.h"

#include <glm/geometric.hpp>

#include "effects/Particles.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "rules/CreatureRules.h"
#include "rules/HeroMove.h"
#include "rules/Score.h"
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
    const TSceneNode& monsters = *g.Form.CreatureGroup;
    for (int i = 0; i < monsters.ChildCount(); ++i) {
      const TSceneNode& m = monsters.Child(i);
      if (!m.Visible || m.Name == object.Name) continue;
      if (glm::distance(m.Position, object.Position) <= radius) return i;
    }
    return -1;
  });
}

namespace creature {

const TMapCell& LevelAt(const TWorld& w, int x, int y, int z) {
  static const TMapCell ground{"", cell::Block, -1, {-1, -1}, true};
  return TGrid<TMapCell>::Contains(x, y, z) ? w.LevelMap(x, y, z) : ground;
}

const TMapCell& TriggerAt(const TWorld& w, int x, int y, int z) {
  static const TMapCell none;
  return TGrid<TMapCell>::Contains(x, y, z) ? w.TriggerMap(x, y, z) : none;
}

TCreature* RecordAt(TGame& g, int index) {
  std::vector<TCreature>& all = g.World.Creatures;
  if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
  return &all[static_cast<size_t>(index)];
}

TCreature* RecordOf(TGame& g, const TSceneNode& object) { return RecordAt(g, object.Tag); }

bool DecideMayRun(TGame& g, TSceneNode& object) {
  return Guarded(g, "{95TVH-369S-3T6-FPFVV-3FIC}", [&] {
    if (g.World.Run != TRunMode::Played) return false;
    if (!object.Visible || RecordOf(g, object) == nullptr) {
      object.OnProgress = nullptr;
      return false;
    }
    return true;
  });
}

void EnsureAnimation(TSceneNode& object, std::string_view name, int interval) {
  if (object.Actor.Animation == name) return;
  object.Actor.FrameInterval = interval;
  SwitchToAnimation(object, name, false);
}

bool ArriveAt(TCreature& c, float& value, float speed, double dt, bool decreasing) {
  const float step = speed * static_cast<float>(dt);
  value += decreasing ? -step : step;
  if (decreasing ? value > c.TargetA : value < c.TargetA) return false;
  value = c.TargetA;
  c.State = csIdle;
  return true;
}

void PeriodicSound(TGame& g, TSceneNode& object, int number, double period, double t) {
  Guarded(g, "{KHPV2-6NQM-4JD-0WYS5-HRCS}", [&] {
    if (t - object.TagFloat <= period) return;
    PlaySound(g, number, &object, false);
    object.TagFloat = t;
  });
}

bool TurnPassed(TGame& g, TSceneNode& object, float target, bool left, float step) {
  return Guarded(g, "{P7S3K-KKFS-ICG-ADZUX-DGOK}", [&] {
    object.SetRoll(object.Roll() + (left ? -step : step));
    // What is left of the turn, read on the circle; a full half turn starts at 180.
    float rest = left ? object.Roll() - target : target - object.Roll();
    while (rest > 181.0f) rest -= 360.0f;
    while (rest <= -179.0f) rest += 360.0f;
    return rest < 0.0f;
  });
}

void CarryCell(TGame& g, const TCreature& c, int dx, int dy) {
  Guarded(g, "{ESM6I-ERLH-2H7-CT2XA-QD7V}", [&] {
    TWorld& w = g.World;
    const int x = c.X, y = c.Y, z = c.Z;
    if (!TGrid<TMapCell>::Contains(x, y, z)) return;
    if (TGrid<TMapCell>::Contains(x + dx, y + dy, z)) w.LevelMap(x + dx, y + dy, z) = w.LevelMap(x, y, z);
    ClearCell(w, {x, y, z});
  });
}

void Drown(TGame& g, TSceneNode& object, int index, const TDrowning& how) {
  Guarded(g, "{X268J-153G-2B5-9PGT3-I6I0}", [&] {
    if (how.Sound >= 0) PlaySound(g, how.Sound, &object, true);
    const glm::vec3 p = object.Position;
    ParticleBurst(g, how.Burst, p.x, p.y + 0.5f, p.z);
    SpritePuff(g, how.Puff, p.x - 0.2f, p.y + 0.3f, p.z);
    ShowPoints(g, how.Points, p.x, p.y + 0.5f, p.z);
    if (TCreature* c = RecordAt(g, index)) {
      if (how.ClearsCell && TGrid<TMapCell>::Contains(c->X, c->Y, c->Z)) ClearCell(g.World, CellOf(*c));
      c->X = c->Y = c->Z = 0;
    }
    object.Visible = false;
    object.OnProgress = nullptr;
  });
}

bool LandingEffects(TGame& g, TSceneNode& object, TCellTriple cell, bool sound) {
  return Guarded(g, "{M3B9A-UBM0-MKF-MZL99-074G}", [&] {
    if (!TestCell(g, cell.X, cell.Y - 1, cell.Z, ctLanding)) return false;
    if (sound) PlaySound(g, sound::CreatureLands, &object, true);
    const glm::vec3 p = object.Position;
    ParticleBurst(g, 0, p.x, p.y, p.z);
    return true;
  });
}

}  // namespace creature
}  // namespace ug
