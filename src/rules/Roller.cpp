// The rolling monster: no gravity, any free cell in four directions, a turn before each
// change of side.
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/CreatureRules.h"
#include "rules/Recording.h"

namespace ug {
namespace {

using namespace creature;

constexpr float RollSpeed = 1.2f;   // cells per second sideways
constexpr float ClimbSpeed = 0.4f;  // cells per second up and down
constexpr float TurnSpeed = 500.0f; // degrees per second
constexpr double SoundPeriod = 0.1;

void TurnEnd(TGame& g, int index, bool left) {
  Guarded(g, "{89574-UCHH-KFE-HQ114-5VP2}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    SetCreatureRoll(*c, c->TargetRoll);
    c->Side = left ? 1 : 2;
    c->State = csIdle;
    c->Doing = nullptr;
    // The move the turn prepared follows at once in play only: in playback the recorded
    // move comes as its own step. Outside play the roller still gets its decision
    // handler back, which waits for play (playback's next step replaces it); without it
    // a turn that ends during a replay or a pause would leave the roller still for good.
    const int code = left ? 0 : 1;
    if (g.World.Run == TRunMode::Played && RollerCanMove(g, CellOf(*c), index, code)) {
      RollerStartStep(g, index, code);
    } else {
      Do(g, index, RollerDecide);
    }
  });
}

void Turn(TGame& g, int index, bool left, double dt, double t) {
  Guarded(g, "{QPHRO-4SPO-I9Z-5PUSW-0CV6}", [&] {
    PeriodicSound(g, index, sound::RollerRolls, SoundPeriod, t);
    TCreature* c = RecordAt(g, index);
    if (c != nullptr && TurnPassed(*c, c->TargetRoll, left, TurnSpeed * static_cast<float>(dt))) {
      TurnEnd(g, index, left);
    }
  });
}

void TurnLeft(TGame& g, int index, double dt, double t) { Turn(g, index, true, dt, t); }
void TurnRight(TGame& g, int index, double dt, double t) { Turn(g, index, false, dt, t); }

// One motion along an axis: 0 is X, 1 is Y; sign is the direction.
void Roll(TGame& g, int index, int axis, float sign, float speed, double dt, double t) {
  Guarded(g, "{LCR3R-4WNA-MQ3-60CBB-CWA9}", [&] {
    PeriodicSound(g, index, sound::RollerRolls, SoundPeriod, t);
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    float& v = c->Position[axis];
    v += sign * speed * static_cast<float>(dt);
    if (sign < 0.0f ? v >= c->TargetA : v <= c->TargetA) return;
    v = c->TargetA;
    c->State = csIdle;
    Do(g, index, RollerDecide);
  });
}

void RollLeft(TGame& g, int index, double dt, double t) { Roll(g, index, 0, -1.0f, RollSpeed, dt, t); }
void RollRight(TGame& g, int index, double dt, double t) { Roll(g, index, 0, 1.0f, RollSpeed, dt, t); }
void RollDown(TGame& g, int index, double dt, double t) { Roll(g, index, 1, -1.0f, ClimbSpeed, dt, t); }
void RollUp(TGame& g, int index, double dt, double t) { Roll(g, index, 1, 1.0f, ClimbSpeed, dt, t); }

}  // namespace

bool RollerCanMove(TGame& g, TCellTriple cell, int index, int code) {
  return Guarded(g, "{ES3TZ-MTAF-XTI-SE3CJ-QV6N}", [&] {
    int dx = 0, dy = 0;
    switch (code) {
      case 0: dx = -1; break;
      case 1: dx = 1; break;
      case 3: dy = 1; break;
      case 4: dy = -1; break;
      default: return false;
    }
    const int x = cell.X + dx, y = cell.Y + dy;
    return !LevelAt(g.World, x, y, cell.Z).Occupied && !CreatureAt(g, x, y, index);
  });
}

bool RollerStartStep(TGame& g, int index, int code) {
  return Guarded(g, "{TF2O0-JJGJ-BOI-HXVAW-WNNB}", [&] {
    if (code != 0 && code != 1 && code != 3 && code != 4) return false;
    if (RecordAt(g, index) == nullptr) return false;
    RecordStep(g, cell::RollingMonster, RecordAt(g, index)->Name, code);
    TCreature& c = *RecordAt(g, index);
    const float roll = c.Roll;
    if (code == 0) {
      if (c.Side == 1) {
        c.TargetA = static_cast<float>(c.X) + 0.5f - 1.0f;
        c.X -= 1;
        c.State = csMoveLeft;
        Do(g, index, RollLeft);
      } else {
        c.TargetRoll = roll - (c.Side == 2 ? 180.0f : 90.0f);
        c.State = csTurnLeft;
        Do(g, index, TurnLeft);
      }
    } else if (code == 1) {
      if (c.Side == 2) {
        c.TargetA = static_cast<float>(c.X) + 0.5f + 1.0f;
        c.X += 1;
        c.State = csMoveRight;
        Do(g, index, RollRight);
      } else {
        c.TargetRoll = roll + (c.Side == 1 ? 180.0f : 90.0f);
        c.State = csTurnRight;
        Do(g, index, TurnRight);
      }
    } else if (code == 4) {
      c.TargetA = static_cast<float>(c.Y - 1);
      c.Y -= 1;
      c.State = csMoveDown;
      Do(g, index, RollDown);
    } else {
      c.TargetA = static_cast<float>(c.Y + 1);
      c.Y += 1;
      c.State = csMoveUp;
      Do(g, index, RollUp);
    }
    return true;
  });
}

void RollerDecide(TGame& g, int index, double, double) {
  Guarded(g, "{0FOGJ-L881-GDC-HW3EM-D9IP}", [&] {
    if (!DecideMayRun(g, index)) return;
    const TWorld& w = g.World;
    const TCreature& c = *RecordAt(g, index);
    static constexpr int Drawn[] = {0, 1, 4, 3};
    const int r = g.Random.Int(6);
    int code = 5;
    if (r < 4) {
      code = Drawn[r];
    } else {
      // Toward the hero; up or down wins over sideways.
      if (w.HeroX < c.X) code = 0;
      if (w.HeroX > c.X) code = 1;
      if (w.HeroY < c.Y) code = 4;
      if (w.HeroY > c.Y) code = 3;
    }
    if (RollerCanMove(g, CellOf(c), index, code)) RollerStartStep(g, index, code);
  });
}

}  // namespace ug
