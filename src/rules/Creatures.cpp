/*
 * Runs a creature's frame and holds the helpers that the step routines of the creature families
 * share. StepCreature calls the routine kept in Doing, then plays the pose and hands its frames to
 * the callbacks in the record. A step moves the record's grid cell and sets TargetA at its start;
 * ArriveAt then slides the position there over later frames and makes the creature idle again.
 * Creatures are passed by index and looked up again after calls, because adding one can move the
 * records in memory.
 */
#include "rules/Creatures.h"

#include <glm/geometric.hpp>

#include "effects/Particles.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "platform/Scene.h"
#include "rules/CreatureRules.h"
#include "rules/Sounds.h"
#include "rules/HeroMove.h"
#include "rules/Score.h"
#include "world/Game.h"

namespace ug {

bool CreatureAt(const TGame& g, int x, int y, int except) {
  const auto& creatures = g.World.Creatures;
  for (size_t i = 0; i < creatures.size(); ++i) {
    // Shown is not tested, so a creature taken out of play must also leave its cell, as Drown sees
    // to. An except of -1 leaves nobody out.
    if (static_cast<int>(i) != except && creatures[i].X == x && creatures[i].Y == y) return true;
  }
  return false;
}

int FindMonsterNear(const TGame& g, glm::vec3 at, std::string_view except, float radius) {
  int found = -1;
  const std::vector<TCreature>& all = g.World.Creatures;
  for (size_t i = 0; i < all.size(); ++i) {
    const TCreature& c = all[i];
    if (!c.Shown || c.Kind == cell::RunningMushroom || c.Name == except) continue;
    // Index order is not building order, since a woken mushroom takes over an old record, so
    // BuiltOrder decides.
    if (found >= 0 && all[static_cast<size_t>(found)].BuiltOrder < c.BuiltOrder) continue;
    if (glm::distance(c.Position, at) <= radius) found = static_cast<int>(i);
  }
  return found;
}

void CreatureSound(TGame& g, int index, int number, bool restart) {
  if (const TCreature* c = creature::RecordAt(g, index)) SoundOn(g, number, c->Name, restart);
}

void ShowCreatureChange(TGame& g, int index) {
  TWorldEvent e{TWorldEventKind::CreatureChanged};
  e.Index = index;
  g.World.Events.push_back(e);
}

void BindCreatureObject(TSceneNode& object, int index) {
  object.Tag = index;
  object.FramesPlayedByOwner = true;
}

void StepCreature(TGame& g, int index, double dt, double t) {
  // Looked up at each use instead of kept: a routine may add creatures, which would leave an old
  // pointer dangling.
  auto record = [&] { return creature::RecordAt(g, index); };
  if (record() == nullptr) return;
  // A record that a new object took over in its routine (a woken mushroom) starts afresh
  // next frame.
  const std::int32_t built = record()->BuiltOrder;
  if (const TCreatureRoutine doing = record()->Doing) doing(g, index, dt, t);
  if (record()->BuiltOrder != built) return;
  TCreature* c = record();
  // With no callbacks nothing can run between two frames, so the record's own pose can be advanced
  // in place.
  if (c->OnPoseFrame == nullptr && c->OnPoseEnd == nullptr) {
    AdvanceFrames(
        c->Pose, dt, [](int) {}, [] {});
  } else {
    // Played on a copy kept in step with the record around each call: what a frame does
    // may add creatures and so move the records.
    TFrameClock clock = c->Pose;
    // The callback sees the current frame in the record and may switch the pose; reading it back
    // makes AdvanceFrames go on from the switched one.
    auto around = [&](auto call) {
      record()->Pose = clock;
      call();
      clock = record()->Pose;
    };
    AdvanceFrames(
        clock, dt,
        [&](int frame) {
          around([&] {
            // Read anew for each frame, since an earlier frame's callback may have replaced or
            // removed it.
            if (const TCreatureFrameRoutine f = record()->OnPoseFrame) f(g, index, frame);
          });
        },
        [&] {
          around([&] {
            if (const TCreaturePoseEnd e = record()->OnPoseEnd) e(g, index);
          });
        });
    // Frames played since the last callback exist only in the copy until now.
    record()->Pose = clock;
  }
}

namespace creature {

const TMapCell& LevelAt(const TWorld& w, int x, int y, int z) {
  // Outside the grid the level reads as a block, so a look below row 0 or past the side finds
  // ground and not water.
  static const TMapCell ground{"", cell::Block, -1, {-1, -1}, true};
  return TGrid<TMapCell>::Contains(x, y, z) ? w.LevelMap(x, y, z) : ground;
}

const TMapCell& TriggerAt(const TWorld& w, int x, int y, int z) {
  static const TMapCell none;
  return TGrid<TMapCell>::Contains(x, y, z) ? w.TriggerMap(x, y, z) : none;
}

TCreature* RecordAt(TGame& g, int index) { return RecordIn(g.World.Creatures, index); }

// StepCreature has already picked the running routine, so one set here from inside a routine first
// runs in the next frame.
void Do(TGame& g, int index, TCreatureRoutine routine) {
  if (TCreature* c = RecordAt(g, index)) c->Doing = routine;
}

// Decisions are made only in a played run. A hidden creature also loses its routine, so it does
// not ask again.
bool DecideMayRun(TGame& g, int index) {
  return Guarded(g, "{95TVH-369S-3T6-FPFVV-3FIC}", [&] {
    if (g.World.Run != TRunMode::Played) return false;
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return false;
    if (!c->Shown) {
      c->Doing = nullptr;
      return false;
    }
    return true;
  });
}

void SwitchPose(TGame& g, TCreature& c, std::string_view name) {
  SwitchModelFrames(g.World, c.Pose, c.Look.Mesh, name, false);
}

void EnsureAnimation(TGame& g, TCreature& c, std::string_view name, int interval) {
  // Makes the call harmless in each frame: the animation does not restart, but a new interval is
  // ignored too while it plays.
  if (c.Pose.Animation == name) return;
  c.Pose.FrameInterval = interval;
  SwitchPose(g, c, name);
}

// Moves value by speed * dt and stops it exactly on TargetA. Going down at speed 1.2 with dt 0.1,
// 2.55 becomes 2.43, which is past a target of 2.5, so it is set to 2.5 and the state turns idle.
// Landing exactly on the target counts as arrival.
bool ArriveAt(TCreature& c, float& value, float speed, double dt, bool decreasing) {
  const float step = speed * static_cast<float>(dt);
  value += decreasing ? -step : step;
  if (decreasing ? value > c.TargetA : value < c.TargetA) return false;
  value = c.TargetA;
  c.State = csIdle;
  return true;
}

void PeriodicSound(TGame& g, int index, int number, double period, double t) {
  Guarded(g, "{KHPV2-6NQM-4JD-0WYS5-HRCS}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr || t - c->ClockStart <= period) return;
    CreatureSound(g, index, number, false);
    // Restarting the clock here spaces the sounds more than period apart. EvilMushroomWatch times
    // its delay with the same field.
    c->ClockStart = t;
  });
}

void SetCreatureRoll(TCreature& c, float degrees) { c.Roll = WrapDegrees(degrees); }

// Turns by step and tells whether the target was overshot; being exactly on it is not yet past.
// Turning right at 175 toward -90 leaves -265, which folds to 95, so the turn goes on; at -88 it
// leaves -2 and has passed. The roll is not set to the target here.
bool TurnPassed(TCreature& c, float target, bool left, float step) {
  SetCreatureRoll(c, c.Roll + (left ? -step : step));
  // What is left of the turn, read on the circle; a full half turn starts at 180.
  float rest = left ? c.Roll - target : target - c.Roll;
  while (rest > 181.0f) rest -= 360.0f;
  while (rest <= -179.0f) rest += 360.0f;
  return rest < 0.0f;
}

// Must run while the record still holds the old cell, before X and Y are moved. If the destination
// is outside the grid nothing is copied, yet the old cell is still emptied.
void CarryCell(TGame& g, const TCreature& c, int dx, int dy) {
  Guarded(g, "{ESM6I-ERLH-2H7-CT2XA-QD7V}", [&] {
    TWorld& w = g.World;
    const int x = c.X, y = c.Y, z = c.Z;
    if (!TGrid<TMapCell>::Contains(x, y, z)) return;
    if (TGrid<TMapCell>::Contains(x + dx, y + dy, z)) w.LevelMap(x + dx, y + dy, z) = w.LevelMap(x, y, z);
    ClearCell(w, {x, y, z});
  });
}

void Drown(TGame& g, int index, const TDrowning& how) {
  Guarded(g, "{X268J-153G-2B5-9PGT3-I6I0}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    if (how.Sound >= 0) CreatureSound(g, index, how.Sound, true);
    const glm::vec3 p = c->Position;
    ParticleBurst(g, how.Burst, p.x, p.y + 0.5f, p.z);
    SpritePuff(g, how.Puff, p.x - 0.2f, p.y + 0.3f, p.z);
    ShowPoints(g, how.Points, p.x, p.y + 0.5f, p.z);
    c = RecordAt(g, index);
    // The cell has to be cleared before the next line overwrites the coordinates that CellOf
    // reads.
    if (how.ClearsCell && TGrid<TMapCell>::Contains(c->X, c->Y, c->Z)) ClearCell(g.World, CellOf(*c));
    c->X = c->Y = c->Z = 0;
    c->Shown = false;
    c->Doing = nullptr;
  });
}

bool LandingEffects(TGame& g, int index, TCellTriple cell, bool sound) {
  return Guarded(g, "{M3B9A-UBM0-MKF-MZL99-074G}", [&] {
    // False means the cell below is nothing to land on: no sound, no burst, and the caller chooses
    // what follows.
    if (!TestCell(g, cell.X, cell.Y - 1, cell.Z, ctLanding)) return false;
    if (sound) CreatureSound(g, index, sound::CreatureLands, true);
    if (const TCreature* c = RecordAt(g, index)) ParticleBurst(g, 0, c->Position.x, c->Position.y, c->Position.z);
    return true;
  });
}

}  // namespace creature
}  // namespace ug
