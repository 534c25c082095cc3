#pragma once
// The checks play makes on the hero between his moves, every PlayCheckPeriod of play: does
// he fall, is it time for the idle animation, back to the standing pose, and does a
// monster touch him.

namespace ug {

struct TGame;

inline constexpr double PlayCheckPeriod = 0.01;
// A replay only looks for monsters, this often.
inline constexpr double ReplayContactPeriod = 0.1;

// Every check but the monster's; time is the rules' clock. Sets the time of the last check.
void HeroChecks(TGame& g, double time);
// A visible monster within 0.7 of the living hero kills him.
void MonsterContact(TGame& g);
// Whether the checks are due at time.
bool HeroChecksDue(const TGame& g, double time, double period);

}  // namespace ug
