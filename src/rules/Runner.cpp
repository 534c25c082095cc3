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

void Run(TGame& g, TSceneNode& o, bool left, double dt) {
  Guarded(g, "{BMDW8-N04Z-AA6-GP2X3-P6WL}", [&] {
    TCreature* c = RecordOf(g, o);
    if (c == nullptr) return;
    if (!ArriveAt(*c, o.Position.x, RunSpeed, dt, left)) return;
    if (RunnerCanMove(g, CellOf(*c), o.Tag, 2)) {
      RunnerStartStep(g, o, o.Tag, 2);
    } else {
      Attach<RunnerDecide>(g, o);
    }
  });
}

void RunLeft(TGame& g, TSceneNode& o, double dt, double) { Run(g, o, true, dt); }
void RunRight(TGame& g, TSceneNode& o, double dt, double) { Run(g, o, false, dt); }

void Fall(TGame& g, TSceneNode& o, double dt, double) {
  Guarded(g, "{EI0AF-SK89-U3B-REZFM-HF4T}", [&] {
    TCreature* c = RecordOf(g, o);
    if (c == nullptr) return;
    if (!ArriveAt(*c, o.Position.y, FallSpeed, dt, true)) return;
    const TCellTriple at = CellOf(*c);
    if (RunnerCanMove(g, at, o.Tag, 2)) {
      if (c->Drowned) {
        Drown(g, o, o.Tag, FamilyOf(cell::RunningMushroom)->Drowning);
      } else {
        RunnerStartStep(g, o, o.Tag, 2);
      }
      return;
    }
    LandingEffects(g, o, at, true);
    // Held in the air only by a monster close by, it waits here to fall on. Otherwise it
    // decides again whatever it stands on, rather than hang on something soft for good.
    if (!AirBelow(g.World, at)) Attach<RunnerDecide>(g, o);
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
    const TSceneNode* self = own.empty() ? nullptr : g.Form.BonusGroup->FindChild(own);
    return self == nullptr || FindMonsterNear(g, *self, MonsterRadius) < 0;
  });
}

bool RunnerStartStep(TGame& g, TSceneNode& o, int index, int code) {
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
      o.SetRoll(left ? -90.0f : 90.0f);
      PlaySound(g, sound::Patter, &o, true);
      RecordStep(g, cell::RunningMushroom, o.Name, code);
      EnsureAnimation(o, "BOTH_RUN", 35);
      if (left) {
        Attach<RunLeft>(g, o);
      } else {
        Attach<RunRight>(g, o);
      }
      return true;
    }
    if (code != 2) return false;
    c->State = csFall;
    c->TargetA = static_cast<float>(c->Y - 1);
    CarryCell(g, *c, 0, -1);
    c->Y -= 1;
    EnsureAnimation(o, "BOTH_SIT", 400);
    Attach<Fall>(g, o);
    return true;
  });
}

void RunnerDecide(TGame& g, TSceneNode& o, double, double t) {
  Guarded(g, "{Y2PIP-R344-XHY-KHBRG-M4CO}", [&] {
    if (!DecideMayRun(g, o)) return;
    if (t - o.TagFloat <= DecisionPeriod) return;
    const TWorld& w = g.World;
    const int index = o.Tag;
    const TCreature& c = *RecordOf(g, o);
    const int hx = w.HeroX, hy = w.HeroY;
    auto can = [&](int code) { return RunnerCanMove(g, CellOf(c), index, code); };
    auto start = [&](int code) { RunnerStartStep(g, o, index, code); };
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
    if (c.State == csIdle && o.Actor.Animation != "BOTH_SIT") {
      RecordStep(g, cell::RunningMushroom, o.Name, 5);
      o.Actor.FrameInterval = 400;
      SwitchToAnimation(o, "BOTH_SIT", false);
    }
    o.TagFloat = t;
  });
}

}  // namespace ug
