// The walking monster: patrols its floor, turns at walls and ledges, strikes the hero or a
// stone in front of it, now and then plays an idle animation, and falls.
#include "effects/Particles.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "rules/Blocks.h"
#include "rules/CreatureRules.h"
#include "rules/Doors.h"
#include "rules/HeroActions.h"
#include "rules/HeroMove.h"
#include "rules/Recording.h"

namespace ug {
namespace {

using namespace creature;

// Speeds are per unit of dt, in cells for walking and falling: a cell takes 2.5 to walk at 0.4,
// and a half turn of 180 takes 0.36 at 500.
constexpr float WalkSpeed = 0.4f;
constexpr float TurnSpeed = 500.0f;
constexpr float FallSpeed = 6.0f;
constexpr int WalkInterval = 70;
constexpr int BlowFrame = 28;  // the frame of "BOTH_BEAT" in which the blow lands

// Floors a walker never steps onto: water, bonuses, doors, fences and creatures.
bool ForbiddenFloor(int kind) {
  switch (kind) {
    case cell::Mushroom: case 7: case cell::Water: case cell::Door: case cell::Key:
    case cell::WalkingMonster: case cell::RunningMushroom: case cell::EvilMushroom:
    case cell::Chest: case cell::ExtraLife: case cell::RollingMonster:
      return true;
    default:
      return false;
  }
}

void WalkAnimation(TGame& g, TCreature& c) { EnsureAnimation(g, c, "BOTH_WALK", WalkInterval); }

// After a turn, a walk or an animation: fall when nothing holds it, else decide again.
void FollowUp(TGame& g, int index) {
  // Code 2 asks about falling and then starts it; the check may also mark the creature as drowned,
  // which Fall reads on landing.
  Guarded(g, "{MKE7X-6HGC-VW1-VTBWS-YTTT}", [&] {
    const TCreature* c = RecordAt(g, index);
    if (c != nullptr && WalkerCanMove(g, CellOf(*c), index, 2)) {
      WalkerStartStep(g, index, 2);
    } else {
      Do(g, index, WalkerDecide);
    }
  });
}

// Runs until TurnPassed reports the target angle reached, then sets the angle exactly. Side
// becomes 1 for left or 2 for right only now, and FollowUp chooses the next step.
void Turn(TGame& g, int index, bool left, double dt) {
  Guarded(g, "{4BSZF-PSK9-D54-ILWSV-CTZL}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    if (!TurnPassed(*c, c->TargetRoll, left, TurnSpeed * static_cast<float>(dt))) return;
    SetCreatureRoll(*c, c->TargetRoll);
    c->State = csIdle;
    c->Side = left ? 1 : 2;
    FollowUp(g, index);
  });
}

void TurnLeft(TGame& g, int index, double dt, double) { Turn(g, index, true, dt); }
void TurnRight(TGame& g, int index, double dt, double) { Turn(g, index, false, dt); }

void Walk(TGame& g, int index, bool left, double dt) {
  Guarded(g, "{8LED3-AXPH-YVI-93WOY-ZNZD}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    float& x = c->Position.x;
    x += (left ? -WalkSpeed : WalkSpeed) * static_cast<float>(dt);
    // Still short of the target. Overshoot is cut off below, so error does not build up from cell
    // to cell.
    if (left ? x >= c->TargetA : x <= c->TargetA) return;
    x = c->TargetA;
    c->State = csIdle;
    FollowUp(g, index);
  });
}

void WalkLeft(TGame& g, int index, double dt, double) { Walk(g, index, true, dt); }
void WalkRight(TGame& g, int index, double dt, double) { Walk(g, index, false, dt); }

// Falls one row per step; a deeper drop chains steps through the check near the end, and the
// landing effects come only with the last.
void Fall(TGame& g, int index, double dt, double) {
  Guarded(g, "{2WOP1-AXCG-1FE-18ANL-Y4OC}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    float& y = c->Position.y;
    y -= FallSpeed * static_cast<float>(dt);
    if (y > c->TargetB) return;
    y = c->TargetB;
    c->State = csIdle;
    // Set by WalkerCanMove when the row below was water; drowning takes over and nothing more is
    // decided here.
    if (c->Drowned) {
      Drown(g, index, FamilyOf(cell::WalkingMonster)->Drowning);
      return;
    }
    if (WalkerCanMove(g, CellOf(*c), index, 2)) {
      WalkerStartStep(g, index, 2);
      return;
    }
    // Landed. Whatever it stands on, it decides again: one that landed on something soft
    // (a bonus, a creature's cell) would otherwise wait in the air for good.
    LandingEffects(g, index, CellOf(*c), false);
    Do(g, index, WalkerDecide);
  });
}

// The hero's cell or the block in front of a walker facing side.
bool BlowHits(TGame& g, TCellTriple cell, int side) {
  return Guarded(g, "{DZTTP-TUHA-NF2-92SFA-N3SG}", [&] {
    TWorld& w = g.World;
    // A walker that has not yet turned to a side strikes at nothing.
    if (side != 1 && side != 2) return false;
    const int x = cell.X + (side == 1 ? -1 : 1);
    // The check itself dooms the hero; the death follows when the blow's frame comes. Layers are
    // not compared.
    if (w.HeroX == x && w.HeroY == cell.Y) {
      w.HeroDoomed = true;
      return true;
    }
    const TMapCell& front = LevelAt(w, x, cell.Y, cell.Z);
    if (front.Kind != cell::Stone && front.Kind != cell::Crate) return false;
    for (const TBox& b : w.Boxes) {
      if (b.Name == front.Name && (b.Moving || !b.Intact)) return false;
    }
    return true;
  });
}

}  // namespace

// Answers for codes 0 left, 1 right, 2 fall and 5 blow; others give false. It is not a pure
// question: 2 may set Drowned and 5 may set HeroDoomed, so call it only when the step is meant.
bool WalkerCanMove(TGame& g, TCellTriple cell, int index, int code) {
  return Guarded(g, "{RA1H1-8W0T-6WE-Q59M0-8XAV}", [&] {
    TWorld& w = g.World;
    const int x = cell.X, y = cell.Y, z = cell.Z;
    switch (code) {
      case 0:
      case 1: {
        // Going left from column 4 it needs cell 3 of its row free, with an occupied floor beneath
        // or a spring column in the cell; a ledge, a forbidden floor or another creature refuses.
        const int nx = x + (code == 0 ? -1 : 1);
        const TMapCell& floor = LevelAt(w, nx, y - 1, z);
        const bool held = floor.Occupied || TriggerAt(w, nx, y, z).Kind == cell::SpringColumn;
        return !LevelAt(w, nx, y, z).Occupied && held && !ForbiddenFloor(floor.Kind) &&
               !CreatureAt(g, nx, y, index);
      }
      case 2: {
        const TMapCell& below = LevelAt(w, x, y - 1, z);
        if (!below.Occupied && TriggerAt(w, x, y - 1, z).Kind != cell::SpringColumn) {
          return !CreatureAt(g, x, y - 1, index);
        }
        // Water that counts as occupied does not hold it either, but marks it to drown.
        if (below.Kind == cell::Water) {
          if (TCreature* c = RecordAt(g, index)) c->Drowned = true;
          return true;
        }
        return false;
      }
      case 5: {
        const TCreature* c = RecordAt(g, index);
        return c != nullptr && BlowHits(g, cell, c->Side);
      }
      default:
        return false;
    }
  });
}

// Starts the step without testing that the way is free; callers ask WalkerCanMove where it
// matters. False means no such creature, an unknown code, or a blow without a side.
bool WalkerStartStep(TGame& g, int index, int code) {
  return Guarded(g, "{PICW7-V6OW-XAX-BX2A6-L63U}", [&] {
    TCreature* found = RecordAt(g, index);
    if (found == nullptr) return false;
    const int side = found->Side;
    // Asked to walk toward a side it does not face, it only turns; the walk is decided afresh
    // afterwards.
    const bool turn = (code == 0 && side != 1) || (code == 1 && side != 2);
    const bool blow = code == 5 && (side == 1 || side == 2);
    if (code != 0 && code != 1 && code != 2 && code != 3 && code != 4 && !blow) return false;
    // Falls are the one step left out of the recording.
    if (code != 2) RecordStep(g, cell::WalkingMonster, found->Name, code);
    TCreature& c = *RecordAt(g, index);
    if (turn) {
      // From the front a quarter turn, else a half: roll 0 goes left to -90, and from there right
      // to 90.
      const float half = side == 0 ? 90.0f : 180.0f;
      c.TargetRoll = c.Roll + (code == 0 ? -half : half);
      c.State = code == 0 ? csTurnLeft : csTurnRight;
      WalkAnimation(g, c);
      if (code == 0) {
        Do(g, index, TurnLeft);
      } else {
        Do(g, index, TurnRight);
      }
    } else if (code == 0 || code == 1) {
      const int d = code == 0 ? -1 : 1;
      // Targets the middle of the next cell: from X 4 going left, 4 + 0.5 - 1 = 3.5. X becomes 3
      // at once, while Position follows over the ticks.
      c.TargetA = static_cast<float>(c.X) + 0.5f + static_cast<float>(d);
      c.X += d;
      c.State = code == 0 ? csMoveLeft : csMoveRight;
      WalkAnimation(g, c);
      if (code == 0) {
        Do(g, index, WalkLeft);
      } else {
        Do(g, index, WalkRight);
      }
    } else if (code == 5) {
      // Asked again: the blow dooms a hero who stands in front of it now.
      WalkerCanMove(g, CellOf(c), index, 5);
      const int x = c.X + (side == 1 ? -1 : 1);
      // The name is kept rather than an index, and may be empty when only the hero stands there;
      // WalkerBlowFrame then breaks nothing.
      c.TargetStone = LevelAt(g.World, x, c.Y, c.Z).Name;
      c.State = csBlow;
      CreatureSound(g, index, sound::WalkerStrikes, false);
      c.Pose.FrameInterval = 30;
      if (c.Pose.Animation != "BOTH_BEAT") SwitchPose(g, c, "BOTH_BEAT");
      c.Doing = nullptr;
      c.OnPoseFrame = WalkerBlowFrame;
      c.OnPoseEnd = WalkerAnimEnd;
    } else if (code == 3 || code == 4) {
      const bool high = code == 3;
      c.State = csIdleAnim;
      SwitchPose(g, c, high ? "BOTH_STAY2" : "BOTH_STAY1");
      CreatureSound(g, index, high ? sound::WalkerIdlesHigh : sound::WalkerIdlesLow, false);
      c.Pose.FrameInterval = high ? 120 : 150;
      c.Doing = nullptr;
      c.OnPoseEnd = WalkerAnimEnd;
    } else {
      c.State = csFall;
      // Heights have no half cell added: from Y 3 the target is 2, and Y becomes 2 at once.
      c.TargetB = static_cast<float>(c.Y - 1);
      c.Y -= 1;
      Do(g, index, Fall);
    }
    return true;
  });
}

void WalkerAnimEnd(TGame& g, int index) {
  Guarded(g, "{D71L8-3C0F-3Y8-YVES3-XNHH}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    c->State = csIdle;
    c->Pose.FrameInterval = WalkInterval;
    c->OnPoseEnd = nullptr;
    FollowUp(g, index);
  });
}

void WalkerBlowFrame(TGame& g, int index, int frame) {
  Guarded(g, "{AZ3CZ-8LYE-DWX-9QOSO-34N7}", [&] {
    if (frame != BlowFrame) return;
    TWorld& w = g.World;
    // HeroDoomed was set when the blow began; where the hero stands by now is not asked again.
    if (w.HeroDoomed && w.HeroAction != maDead) StartHeroDeath(g);
    const TCreature* c = RecordAt(g, index);
    if (c == nullptr || c->TargetStone.empty()) return;
    int b = -1;
    for (size_t i = 0; i < w.Boxes.size() && b < 0; ++i) {
      if (w.Boxes[i].Name == c->TargetStone) b = static_cast<int>(i);
    }
    if (b >= 0) {
      // A copy, so its cell and position stay usable while the calls below change the world.
      const TBox box = w.Boxes[static_cast<size_t>(b)];
      if (TriggerAt(w, box.X, box.Y, box.Z).Kind == cell::Plate) {
        ReleasePlate(g, box.X, box.Y, box.Z);
      } else if (TGrid<TMapCell>::Contains(box.X, box.Y, box.Z)) {
        ClearCell(w, {box.X, box.Y, box.Z});
      }
      w.Boxes[static_cast<size_t>(b)].Intact = false;
      const glm::vec3 s = box.Position;
      ParticleBurst(g, 3, s.x, s.y + 0.5f, s.z);
      ExplodeStone(g, b, s.x, s.y, s.z);
      if (w.HeroX == box.X && w.HeroY == box.Y + 1) {
        // It stood on the stone: down it goes.
        w.HeroAction = maWait;
        HeroMove(g, THeroInput::Fall);
      }
    }
    // Breaking a crate may have built a creature and moved the records.
    if (TCreature* again = RecordAt(g, index)) again->TargetStone.clear();
  });
}

// Order of choice: fall, idle pose, blow, a step ahead, then a turn. A different order would also
// change which random draws are made, and so the results from the same generator state.
void WalkerDecide(TGame& g, int index, double, double) {
  Guarded(g, "{39S30-UD37-IJZ-K93QJ-KMK8}", [&] {
    if (!DecideMayRun(g, index)) return;
    const TCellTriple cell = CellOf(*RecordAt(g, index));
    if (WalkerCanMove(g, cell, index, 2)) {
      WalkerStartStep(g, index, 2);
      return;
    }
    // Values up to 4 pass, and the second draw is made only when the first does not.
    if (g.Random.Int(100) <= 4) {
      WalkerStartStep(g, index, 3);
      return;
    }
    if (g.Random.Int(100) <= 4) {
      WalkerStartStep(g, index, 4);
      return;
    }
    switch (RecordAt(g, index)->Side) {
      case 1:
        if (WalkerCanMove(g, cell, index, 5)) {
          WalkerStartStep(g, index, 5);
        } else if (WalkerCanMove(g, cell, index, 0)) {
          WalkerStartStep(g, index, 0);
        } else {
          // The way back is not tested here; FollowUp looks again after the turn.
          WalkerStartStep(g, index, 1);  // about turn
        }
        break;
      case 2:
        if (WalkerCanMove(g, cell, index, 5)) {
          WalkerStartStep(g, index, 5);
        } else if (WalkerCanMove(g, cell, index, 1)) {
          WalkerStartStep(g, index, 1);
        } else {
          WalkerStartStep(g, index, 0);
        }
        break;
      default:
        // Its first turn, either way.
        WalkerStartStep(g, index, g.Random.Int(2) == 0 ? 0 : 1);
        break;
    }
  });
}

}  // namespace ug
