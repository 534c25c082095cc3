// The chasing monster: sits until the hero is in its row within five columns, then runs at
// him and stops beside him. It carries its grid cell, so it blocks like a wall.
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "rules/CreatureRules.h"
#include "rules/Recording.h"

namespace ug {
namespace {

using namespace creature;

constexpr float RunSpeed = 1.5f;
constexpr float FallSpeed = 6.0f;
constexpr int Reach = 5;  // columns within which it sees the hero
constexpr double SoundPeriod = 0.05;

void Run(TGame& g, int index, bool left, double dt, double t) {
  Guarded(g, "{S1FCJ-12ZI-RCD-EOJ23-9F94}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    const bool there = ArriveAt(*c, c->Position.x, RunSpeed, dt, left);
    PeriodicSound(g, index, sound::ChaserRuns, SoundPeriod, t);
    if (!there) return;
    if (ChaserCanMove(g, CellOf(*c), index, 2)) {
      ChaserStartStep(g, index, 2);
    } else {
      Do(g, index, ChaserDecide);
    }
  });
}

void RunLeft(TGame& g, int index, double dt, double t) { Run(g, index, true, dt, t); }
void RunRight(TGame& g, int index, double dt, double t) { Run(g, index, false, dt, t); }

void Fall(TGame& g, int index, double dt, double) {
  Guarded(g, "{27BLV-G3PD-EBW-PBQUA-6EXB}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    if (!ArriveAt(*c, c->Position.y, FallSpeed, dt, true)) return;
    if (ChaserCanMove(g, CellOf(*c), index, 2)) {
      // Water under it, or the fall began in water and goes on: it drowns.
      if (c->Drowned) {
        Drown(g, index, FamilyOf(cell::ChasingMonster)->Drowning);
      } else {
        ChaserStartStep(g, index, 2);
      }
      return;
    }
    // Landed; on something soft it decides again all the same, rather than hang there.
    LandingEffects(g, index, CellOf(*c), true);
    Do(g, index, ChaserDecide);
  });
}

}  // namespace

bool ChaserCanMove(TGame& g, TCellTriple cell, int index, int code) {
  return Guarded(g, "{NPM4E-ZV77-KHG-Q2G8H-MO54}", [&] {
    const TWorld& w = g.World;
    const int x = cell.X, y = cell.Y, z = cell.Z;
    if (code == 0 || code == 1) {
      const int nx = x + (code == 0 ? -1 : 1);
      // Never into the hero's column, whatever his row; floor below and head room above.
      return nx != w.HeroX && !LevelAt(w, nx, y, z).Occupied && LevelAt(w, nx, y - 1, z).Occupied &&
             !LevelAt(w, nx, y + 1, z).Occupied && !CreatureAt(g, nx, y, index);
    }
    if (code != 2) return false;
    if (LevelAt(w, x, y - 1, z).Kind == cell::Water) {
      if (TCreature* c = RecordAt(g, index)) c->Drowned = true;
      return true;
    }
    return !LevelAt(w, x, y - 1, z).Occupied && TriggerAt(w, x, y, z).Kind != cell::SpringColumn &&
           !CreatureAt(g, x, y - 1, index);
  });
}

bool ChaserStartStep(TGame& g, int index, int code) {
  return Guarded(g, "{WG14A-RUEE-35K-LPHAJ-4NE7}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr || c->State != csIdle) return false;
    if (code == 0 || code == 1) {
      const bool left = code == 0;
      const int d = left ? -1 : 1;
      c->State = left ? csMoveLeft : csMoveRight;
      c->TargetA = static_cast<float>(c->X) + 0.5f + static_cast<float>(d);
      CarryCell(g, *c, d, 0);
      c->X += d;
      SetCreatureRoll(*c, left ? -90.0f : 90.0f);  // no turn: it faces its way at once
      RecordStep(g, cell::ChasingMonster, c->Name, code);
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
    EnsureAnimation(g, *c, "BOTH_SIT", 300);
    Do(g, index, Fall);
    return true;
  });
}

void ChaserDecide(TGame& g, int index, double, double) {
  Guarded(g, "{L6XYX-HCCN-TVY-KW59Y-EC64}", [&] {
    if (!DecideMayRun(g, index)) return;
    const TWorld& w = g.World;
    const TCreature& c = *RecordAt(g, index);
    const int hx = w.HeroX;
    if (c.Y == w.HeroY) {
      if (c.X < hx && hx <= c.X + Reach && ChaserCanMove(g, CellOf(c), index, 1)) {
        ChaserStartStep(g, index, 1);
      }
      if (c.X - Reach <= hx && hx < c.X && ChaserCanMove(g, CellOf(c), index, 0)) {
        ChaserStartStep(g, index, 0);
      }
    }
    // Refused while a run that has just begun goes on.
    if (ChaserCanMove(g, CellOf(c), index, 2)) ChaserStartStep(g, index, 2);
    TCreature& now = *RecordAt(g, index);
    if (now.State == csIdle && now.Pose.Animation != "BOTH_STAY") {
      // Its rest pose goes into the replay as the evil mushroom's, which plays on any
      // monster by name.
      RecordStep(g, cell::EvilMushroom, now.Name, 4);
      now.Pose.FrameInterval = 300;
      SwitchPose(g, now, "BOTH_STAY");
    }
  });
}

}  // namespace ug
