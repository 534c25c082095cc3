#pragma once
// The hero's animation requests.

namespace ug {

struct TGame;

enum THeroAnim {
  haStand, haRun, haFall, haPush, haFlyUp, haFlyDown, haFlySide, haHover, haBlow, haDead,
  haJump, haHunger, haIdle, haLand,
};

// Switches the hero actor to the request's animation (at once, unblended) when it shows
// another one, and sets the request's frame interval. Requests above 13 do nothing.
void SetHeroAnimation(TGame& g, int request);

// The frame interval alone, as the death's slower ghost asks.
void SetHeroFrameInterval(TGame& g, int interval);

// Gives the hero actor model 0 of the game's model pack, standing, as the game starts.
void LoadHeroModel(TGame& g);

}  // namespace ug
