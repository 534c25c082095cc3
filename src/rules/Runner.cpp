// The running mushroom: food that runs one cell away whenever the hero stands next to it,
// unless a monster is close. It carries its grid cell, where the hero picks it up.
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "rules/CreatureRules.h"
#include "rules/Recording.h"

namespace ug {
namespace {

using namespace creature;

constexpr float RunSpeed = 3.0f;
constexpr float FallSpeed = 6.0f;
constexpr double DecisionPeriod = 0.02;
constexpr float MonsterRadius = 1.1f;

// A fall through air, before the question of monsters close by.
bool AirBelow(const TWorld& w, TCellTriple at) {
  return !LevelAt(w, at.X, at.Y - 1, at.Z).Occupied &&
         TriggerAt(w, at.X, at.Y, at.Z).Kind != cell::SpringColumn;
}

void Run(TGame& g, int index, bool left, double dt) {
  Guarded(g, "{BMDW8-N04Z-AA6-GP2X3-P6WL}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    if (!ArriveAt(*c, c->Position.x, RunSpeed, dt, left)) return;
    if (RunnerCanMove(g, CellOf(*c), index, 2)) {
      RunnerStartStep(g, index, 2);
    } else {
      Do(g, index, RunnerDecide);
    }
  });
}

void RunLeft(TGame& g, int index, double dt, double) { Run(g, index, true, dt); }
void RunRight(TGame& g, int index, double dt, double) { Run(g, index, false, dt); }

void Fall(TGame& g, int index, double dt, double) {
  Guarded(g, "{EI0AF-SK89-U3B-REZFM-HF4T}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    if (!ArriveAt(*c, c->Position.y, FallSpeed, dt, true)) return;
    const TCellTriple at = CellOf(*c);
    if (RunnerCanMove(g, at, index, 2)) {
      if (c->Drowned) {
        Drown(g, index, FamilyOf(cell::RunningMushroom)->Drowning);
      } else {
        RunnerStartStep(g, index, 2);
      }
      return;
    }
    LandingEffects(g, index, at, true);
    // Held in the air only by a monster close by, it waits here to fall on. Otherwise it
    // decides again whatever it stands on, rather than hang on something soft for good.
    if (!AirBelow(g.World, at)) Do(g, index, RunnerDecide);
  });
}

}  // namespace

bool RunnerCanMove(TGame& g, TCellTriple cell, int index, int code) {
  return Guarded(g, "{AYDEX-ARWU-58K-GHQJS-F5DL}", [&] {
    TWorld& w = g.World;
    const int x = cell.X, y = cell.Y, z = cell.Z;
    bool free = false;
    if (code == 0 || code == 1) {
      const int nx = x + (code == 0 ? -1 : 1);
      free = !LevelAt(w, nx, y, z).Occupied && LevelAt(w, nx, y - 1, z).Kind != cell::Water;
    } else if (code == 2) {
      if (LevelAt(w, x, y - 1, z).Kind == cell::Water) {
        if (TCreature* c = RecordAt(g, index)) c->Drowned = true;
        return true;
      }
      free = AirBelow(w, cell);
    } else {
      return false;
    }
    if (!free) return false;
    // A monster close to it holds it still.
    const std::string& own = LevelAt(w, x, y, z).Name;
    for (const TCreature& self : w.Creatures) {
      if (!own.empty() && self.Name == own) return FindMonsterNear(g, self.Position, own, MonsterRadius) < 0;
    }
    return true;
  });
}

bool RunnerStartStep(TGame& g, int index, int code) {
  return Guarded(g, "{OGFT4-BIHM-O4F-VVV7C-30A0}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr || c->State != csIdle) return false;
    if (code == 0 || code == 1) {
      const bool left = code == 0;
      const int d = left ? -1 : 1;
      c->State = left ? csMoveLeft : csMoveRight;
      c->TargetA = static_cast<float>(c->X) + 0.5f + static_cast<float>(d);
      CarryCell(g, *c, d, 0);
      c->X += d;
      SetCreatureRoll(*c, left ? -90.0f : 90.0f);
      CreatureSound(g, index, sound::Patter, true);
      RecordStep(g, cell::RunningMushroom, c->Name, code);
      EnsureAnimation(g, *c, "BOTH_RUN", 35);
      if (left) {
        Do(g, index, RunLeft);
      } else {
        Do(g, index, RunRight);
      }
      return true;
    }
    if (code != 2) return false;
    c->State = csFall;
    c->TargetA = static_cast<float>(c->Y - 1);
    CarryCell(g, *c, 0, -1);
    c->Y -= 1;
    EnsureAnimation(g, *c, "BOTH_SIT", 400);
    Do(g, index, Fall);
    return true;
  });
}

void RunnerDecide(TGame& g, int index, double, double t) {
  Guarded(g, "{Y2PIP-R344-XHY-KHBRG-M4CO}", [&] {
    if (!DecideMayRun(g, index) || t - RecordAt(g, index)->ClockStart <= DecisionPeriod) return;
    const TWorld& w = g.World;
    const TCreature& c = *RecordAt(g, index);
    const int hx = w.HeroX, hy = w.HeroY;
    auto can = [&](int code) { return RunnerCanMove(g, CellOf(c), index, code); };
    auto start = [&](int code) { RunnerStartStep(g, index, code); };
    if (hy == c.Y) {
      if (hx == c.X - 1 && can(1)) start(1);
      if (hx == c.X + 1 && can(0)) start(0);
    } else if (hx == c.X && hy == c.Y + 1) {
      // The hero right above: either side, by chance when both are free.
      if (can(1) && can(0)) {
        start(g.Random.Int(2) == 0 ? 1 : 0);
      } else if (can(1)) {
        start(1);
      } else if (can(0)) {
        start(0);
      }
    } else if (hy == c.Y + 1) {
      if (hx == c.X - 1 && can(1)) {
        start(1);
      } else if (hx == c.X + 1 && can(0)) {
        start(0);
      }
    }
    TCreature& now = *RecordAt(g, index);
    if (now.State == csIdle && now.Pose.Animation != "BOTH_SIT") {
      RecordStep(g, cell::RunningMushroom, now.Name, 5);
      now.Pose.FrameInterval = 400;
      SwitchPose(g, now, "BOTH_SIT");
    }
    now.ClockStart = t;
  });
}

}  // namespace ug
