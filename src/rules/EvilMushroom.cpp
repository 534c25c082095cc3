// The evil mushroom: asleep it looks like food and watches for the hero; awake it is a
// jumping monster that hops after him.
#include "effects/Particles.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "rules/Sounds.h"
#include "rules/CreatureRules.h"
#include "rules/Recording.h"
#include "rules/SceneBuilder.h"
#include "world/SceneNames.h"

namespace ug {
namespace {

using namespace creature;

constexpr double WatchDelay = 0.3;  // seconds after the scene is built before it watches
constexpr float JumpSpeed = 1.2f;
constexpr float FallSpeed = 6.0f;
constexpr double SoundPeriod = 0.05;

void RestPose(TGame& g, TCreature& c) { EnsureAnimation(g, c, "BOTH_STAY", 400); }

// Where the hero wakes it: within two columns in its row, or beside it one row higher.
bool HeroWakes(const TWorld& w, const TCreature& c) {
  const int dx = w.HeroX - c.X;
  if (w.HeroY == c.Y) return dx != 0 && dx >= -2 && dx <= 2;
  return w.HeroY == c.Y + 1 && (dx == -1 || dx == 1);
}

void Jump(TGame& g, int index, bool left, double dt, double t) {
  Guarded(g, "{756VR-Z85B-WH4-4DJX8-E1O1}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    const bool there = ArriveAt(*c, c->Position.x, JumpSpeed, dt, left);
    PeriodicSound(g, index, sound::EvilMushroomJumps, SoundPeriod, t);
    if (!there) return;
    // It jumps off ledges: the fall follows in every state.
    if (JumperCanMove(g, CellOf(*c), index, 2)) {
      JumperStartStep(g, index, 2);
    } else {
      Do(g, index, JumperDecide);
    }
  });
}

void JumpLeft(TGame& g, int index, double dt, double t) { Jump(g, index, true, dt, t); }
void JumpRight(TGame& g, int index, double dt, double t) { Jump(g, index, false, dt, t); }

void Fall(TGame& g, int index, double dt, double) {
  Guarded(g, "{VK9QA-C398-6VN-726HV-MS8D}", [&] {
    TCreature* c = RecordAt(g, index);
    if (c == nullptr) return;
    if (!ArriveAt(*c, c->Position.y, FallSpeed, dt, true)) return;
    if (JumperCanMove(g, CellOf(*c), index, 2)) {
      if (c->Drowned) {
        Drown(g, index, FamilyOf(cell::EvilMushroom)->Drowning);
      } else if (g.World.Run == TRunMode::Played) {
        JumperStartStep(g, index, 2);
      }
      // In playback it waits here, re-snapped each frame, for the recorded next fall.
      return;
    }
    // Landed; it decides again whatever it stands on, rather than hang on something soft.
    LandingEffects(g, index, CellOf(*c), true);
    Do(g, index, JumperDecide);
  });
}

}  // namespace

void EvilMushroomWatch(TGame& g, int index, double, double t) {
  Guarded(g, "{KLT96-SZZG-L1A-DMNNW-7IBH}", [&] {
    const TCreature* c = RecordAt(g, index);
    if (g.World.Run != TRunMode::Played || c == nullptr || t - c->ClockStart <= WatchDelay) return;
    if (HeroWakes(g.World, *c)) WakeEvilMushroom(g, index, false);
  });
}

void WakeEvilMushroom(TGame& g, int index, bool replayed) {
  Guarded(g, "{008FS-KWNU-Q9M-X9MND-QZAI}", [&] {
    TSceneNode& monsters = *g.Form.CreatureGroup;
    const TCreature* c = RecordAt(g, index);
    TSceneNode* sleeping = c != nullptr ? monsters.FindChild(c->Name) : nullptr;
    if (sleeping == nullptr) return;
    const std::string name = c->Name;
    const glm::vec3 p = c->Position;
    ParticleBurst(g, 4, p.x, p.y, p.z);
    SpritePuff(g, 1, p.x, p.y, p.z);
    if (!replayed) RecordStep(g, cell::EvilMushroom, name, 5);
    const std::string& worn = sleeping->Material;
    const std::string material = "EvilMush" + (worn.size() >= 2 ? worn.substr(worn.size() - 2) : worn);
    // The sleeping object steps aside under a mask name; the awake one takes its name and
    // its record.
    sleeping->Name = UniqueChildName(monsters, "AMaskEvilDie");
    sleeping->Visible = false;
    sleeping->FramesPlayedByOwner = false;  // hidden, it plays on as scenery does
    BuildObject(g, name + "_" + std::to_string(index), material, p.x, p.y, p.z, sleeping->Scale.x, 90.0f, 0.0f,
                cell::EvilMushroom, AwakeEvilMushroomMesh);
    if (replayed) {
      CreatureSound(g, index, sound::EvilMushroomWakes, true);
    } else {
      HeroSound(g, sound::EvilMushroomWakes, true);
    }
  });
}

bool JumperCanMove(TGame& g, TCellTriple cell, int index, int code) {
  return Guarded(g, "{WF9IO-0TOS-YZB-2XD4P-OJ97}", [&] {
    const TWorld& w = g.World;
    const int x = cell.X, y = cell.Y, z = cell.Z;
    if (code == 0 || code == 1) {
      // No floor needed at the destination, only no water under it; the fall follows.
      const int nx = x + (code == 0 ? -1 : 1);
      return !LevelAt(w, nx, y, z).Occupied && LevelAt(w, nx, y - 1, z).Kind != cell::Water &&
             !CreatureAt(g, nx, y, index);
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

bool JumperStartStep(TGame& g, int index, int code) {
  return Guarded(g, "{FH5NQ-99TY-NZG-XIP60-7ZGV}", [&] {
    TWorld& w = g.World;
    TCreature* c = RecordAt(g, index);
    if (c == nullptr || c->State != csIdle) return false;
    if (code == 0 || code == 1) {
      const bool left = code == 0;
      const int d = left ? -1 : 1;
      c->State = left ? csMoveLeft : csMoveRight;
      c->TargetA = static_cast<float>(c->X) + 0.5f + static_cast<float>(d);
      c->X += d;
      SetCreatureRoll(*c, left ? -90.0f : 90.0f);
      // Beside the hero in his row, he runs away from it.
      w.MonsterNear = c->Y == w.HeroY && w.HeroX - 1 <= c->X && c->X <= w.HeroX + 1;
      RecordStep(g, cell::EvilMushroom, c->Name, code);
      EnsureAnimation(g, *c, "BOTH_JUMP", 40);
      if (left) {
        Do(g, index, JumpLeft);
      } else {
        Do(g, index, JumpRight);
      }
      return true;
    }
    if (code != 2) return false;
    c->State = csFall;
    c->TargetA = static_cast<float>(c->Y - 1);
    c->Y -= 1;
    RecordStep(g, cell::EvilMushroom, c->Name, 2);
    RestPose(g, *c);
    Do(g, index, Fall);
    return true;
  });
}

void JumperDecide(TGame& g, int index, double, double) {
  Guarded(g, "{E6LKS-XK4Q-OPS-NY67A-CALI}", [&] {
    if (!DecideMayRun(g, index)) return;
    const TWorld& w = g.World;
    const TCreature& c = *RecordAt(g, index);
    const TCellTriple at = CellOf(c);
    if (JumperCanMove(g, at, index, 2)) {
      JumperStartStep(g, index, 2);
      return;
    }
    if (c.Y >= w.HeroY - 1 && c.Y <= w.HeroY + 1) {
      // Close in rows: toward the hero.
      if (c.X >= w.HeroX && JumperCanMove(g, at, index, 0)) {
        JumperStartStep(g, index, 0);
        return;
      }
      if (c.X <= w.HeroX && JumperCanMove(g, at, index, 1)) {
        JumperStartStep(g, index, 1);
        return;
      }
    }
    const int code = g.Random.Int(2);
    if (JumperCanMove(g, at, index, code)) JumperStartStep(g, index, code);
    TCreature& now = *RecordAt(g, index);
    if (now.State == csIdle && now.Pose.Animation != "BOTH_STAY") {
      RecordStep(g, cell::EvilMushroom, now.Name, 4);
      now.Pose.FrameInterval = 400;
      SwitchPose(g, now, "BOTH_STAY");
    }
  });
}

}  // namespace ug
