// The chasing monster: sits until the hero is in its row within five columns, then runs at
// him and stops beside him. It carries its grid cell, so it blocks like a wall.
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "replay/Replay.h"
#include "rules/CreatureRules.h"

namespace ug {
namespace {

using namespace creature;

constexpr float RunSpeed = 1.5f;
constexpr float FallSpeed = 6.0f;
constexpr int Reach = 5;  // columns within which it sees the hero
constexpr int SoundRunning = 36;
constexpr double SoundPeriod = 0.05;
constexpr TDrowning Drowning{4, 1, 10, -1, true};

void Run(TGame& g, TSceneNode& o, bool left, double dt, double t) {
  Guarded(g, "{S1FCJ-12ZI-RCD-EOJ23-9F94}", [&] {
    TCreature* c = RecordOf(g, o);
    if (c == nullptr) return;
    const bool there = ArriveAt(*c, o.Position.x, RunSpeed, dt, left);
    PeriodicSound(g, o, SoundRunning, SoundPeriod, t);
    if (!there) return;
    if (ChaserCanMove(g, CellOf(*c), o.Tag, 2)) {
      ChaserStartStep(g, o, o.Tag, 2);
    } else {
      Attach<ChaserDecide>(g, o);
    }
  });
}

void RunLeft(TGame& g, TSceneNode& o, double dt, double t) { Run(g, o, true, dt, t); }
void RunRight(TGame& g, TSceneNode& o, double dt, double t) { Run(g, o, false, dt, t); }

void Fall(TGame& g, TSceneNode& o, double dt, double) {
  Guarded(g, "{27BLV-G3PD-EBW-PBQUA-6EXB}", [&] {
    TCreature* c = RecordOf(g, o);
    if (c == nullptr) return;
    if (!ArriveAt(*c, o.Position.y, FallSpeed, dt, true)) return;
    if (ChaserCanMove(g, CellOf(*c), o.Tag, 2)) {
      // Water under it, or the fall began in water and goes on: it drowns.
      if (c->Drowned) {
        Drown(g, o, o.Tag, Drowning);
      } else {
        ChaserStartStep(g, o, o.Tag, 2);
      }
      return;
    }
    // Landed; on something soft it decides again all the same, rather than hang there.
    LandingEffects(g, o, CellOf(*c), true);
    Attach<ChaserDecide>(g, o);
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

bool ChaserStartStep(TGame& g, TSceneNode& o, int index, int code) {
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
      o.SetRoll(left ? -90.0f : 90.0f);  // no turn: it faces its way at once
      RecordStep(g, cell::ChasingMonster, o.Name, code);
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
    EnsureAnimation(o, "BOTH_SIT", 300);
    Attach<Fall>(g, o);
    return true;
  });
}

void ChaserDecide(TGame& g, TSceneNode& o, double, double) {
  Guarded(g, "{L6XYX-HCCN-TVY-KW59Y-EC64}", [&] {
    if (!DecideMayRun(g, o)) return;
    const TWorld& w = g.World;
    const int index = o.Tag;
    const TCreature& c = *RecordOf(g, o);
    const int hx = w.HeroX;
    if (c.Y == w.HeroY) {
      if (c.X < hx && hx <= c.X + Reach && ChaserCanMove(g, CellOf(c), index, 1)) {
        ChaserStartStep(g, o, index, 1);
      }
      if (c.X - Reach <= hx && hx < c.X && ChaserCanMove(g, CellOf(c), index, 0)) {
        ChaserStartStep(g, o, index, 0);
      }
    }
    // Refused while a run that has just begun goes on.
    if (ChaserCanMove(g, CellOf(c), index, 2)) ChaserStartStep(g, o, index, 2);
    if (c.State == csIdle && o.Actor.Animation != "BOTH_STAY") {
      // Its rest pose goes into the replay as the evil mushroom's, which plays on any
      // monster by name.
      RecordStep(g, cell::EvilMushroom, o.Name, 4);
      o.Actor.FrameInterval = 300;
      SwitchToAnimation(o, "BOTH_STAY", false);
    }
  });
}

}  // namespace ug
