#include "rules/HeroChecks.h"

#include <string>

#include "rules/Creatures.h"
#include "rules/HeroActions.h"
#include "rules/HeroAnimation.h"
#include "rules/Recording.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr double IdleAfter = 15.0;

bool InRestPose(const TFrameClock& pose) {
  const std::string& a = pose.Animation;
  return a == "BOTH_STAY1" || a == "BOTH_STAYAIR" || a == "BOTH_STAY2" || a == "BOTH_LAND";
}

}  // namespace

void HeroChecks(TGame& g, double time) {
  TWorld& w = g.World;
  // Fall: nothing under the hero (below the grid counts as ground).
  if (w.HeroY >= 1 && TGrid<TMapCell>::Contains(w.HeroX, w.HeroY - 1, w.HeroZ) &&
      !w.LevelMap(w.HeroX, w.HeroY - 1, w.HeroZ).Occupied) {
    g.Calls.HeroMove(g, THeroInput::Fall);
  }
  // Idle: a long wait plays the idle animation, never inside a spring column.
  if (time - w.HeroRestSince > IdleAfter) {
    if (w.HeroAction == maWait && w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ).Kind != cell::SpringColumn) {
      SetHeroAnimation(g, haIdle);
      w.HeroWaitsAtAnimationEnd = true;
    }
    w.HeroRestSince = time;
  }
  // The landing plays once; then he stands. He may move on before it ends.
  const TFrameClock& pose = w.HeroPose;
  if (pose.Animation == "BOTH_LAND" && pose.CurrentFrame >= pose.EndFrame) SetHeroAnimation(g, haStand);
  if (w.HeroAction == maWait && !InRestPose(pose)) {
    RecordStep(g, HeroStepKind, "AUgrak", 6);
    SetHeroAnimation(g, haStand);
  }
  w.LastHeroCheck = time;
}

void MonsterContact(TGame& g) {
  if (FindMonsterNear(g, g.World.HeroPosition, "AUgrak", 0.7f) >= 0 && g.World.HeroAction != maDead) StartHeroDeath(g);
}

bool HeroChecksDue(const TGame& g, double time, double period) { return time - g.World.LastHeroCheck > period; }

}  // namespace ug
