/*
 * Maps a request to an animation name and frame interval and writes both to the world's HeroPose.
 * The choice also depends on the world: whether his trigger cell is a spring column, whether a
 * monster is near, whether a mushroom is ahead. Those must be up to date before the request is
 * made. LoadHeroModel comes first, since it fills the pose and the animation list that requests
 * switch between.
 */
#include "rules/HeroAnimation.h"

#include "platform/Trace.h"
#include "platform/Actor.h"
#include "resources/ResourcePacks.h"
#include "world/Game.h"

namespace ug {

void SetHeroAnimation(TGame& g, int request) {
  Guarded(g, "{H7Q2M-4KX9-A3B-ZP81N-C6W0}", [&] {
    if (request < haStand || request > haLand) return;
    const TWorld& w = g.World;
    const char* name = nullptr;
    int interval = 0;
    // Bounds are tested before the grid is read. One column cell is enough here, so he hovers even
    // in the lowest one, where InsideSpringColumn says false.
    bool inColumn = TGrid<TMapCell>::Contains(w.HeroX, w.HeroY, w.HeroZ) &&
                    w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ).Kind == cell::SpringColumn;
    switch (request) {
      case haStand:
        name = inColumn ? "BOTH_STAYAIR" : "BOTH_STAY1";
        interval = inColumn ? 50 : 100;
        break;
      case haRun:
        // A cycle of 16 frames is two steps, one cell at the run's speed: the feet do not slide.
        name = w.MonsterNear ? "BOTH_RUNAW" : w.MushroomAhead ? "BOTH_RUNMSH" : "BOTH_RUN";
        interval = 21;
        break;
      case haFall: name = "BOTH_FALL"; interval = 50; break;
      case haPush: name = "BOTH_PUSH"; interval = 21; break;  // two steps, half a cell pushed
      case haFlyUp: name = "BOTH_FLYUP"; interval = 50; break;
      case haFlyDown: name = "BOTH_FLYDOWN"; interval = 50; break;
      case haFlySide: name = "BOTH_FLYSIDE"; interval = 50; break;
      case haHover: name = "BOTH_STAYAIR"; interval = 50; break;
      case haBlow: name = "BOTH_BLOW"; interval = 20; break;
      case haDead: name = "BOTH_DEAD"; interval = 40; break;
      case haJump: name = "BOTH_JUMP"; interval = 30; break;
      case haHunger: name = "BOTH_HUNGER"; interval = 30; break;
      case haIdle: name = "BOTH_STAY2"; interval = 80; break;
      case haLand: name = "BOTH_LAND"; interval = 30; break;
    }
    TWorld& pose = g.World;
    // Eased over the new animation's first frame interval, so poses do not jump.
    if (pose.HeroPose.Animation != name) SwitchFrames(pose.HeroPose, pose.HeroAnimations, name, true);
    // Set even when the animation stays the same, so a repeated request replaces an interval left
    // by SetHeroFrameInterval.
    pose.HeroPose.FrameInterval = interval;
  });
}

void SetHeroFrameInterval(TGame& g, int interval) { g.World.HeroPose.FrameInterval = interval; }

void LoadHeroModel(TGame& g) {
  Guarded(g, "{M5PL8-PX02-0OC-ND77E-3ALH}", [&] {
    TSceneNode& hero = *g.Form.Hero;
    LoadModel(g, 0, hero, g.HKS, "BOTH", g.MLMainTextures);
    hero.Scale = glm::vec3(0.0086f);  // about 0.95 of a cell tall
    hero.Pitch = 90.0f;
    hero.Material = "Ugrak";
    hero.Actor.Mode = TAnimationMode::Loop;
    // Must precede the haStand request below: SetHeroAnimation compares and switches HeroPose, not
    // the actor.
    g.World.HeroPose = hero.Actor;
    g.World.HeroAnimations = hero.Actor.Animations;
    SetHeroAnimation(g, haStand);
    g.World.HeroAction = maWait;
    g.World.HeroFacing = 0;
  });
}

}  // namespace ug
