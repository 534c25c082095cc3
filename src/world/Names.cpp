/*
 * Turns numeric codes into fixed text through tables indexed by the code itself, so the order of
 * entries must match the order of the codes. The lookups for states, actions and replay letters
 * share one bounds check, and a code outside its table gives "none".
 */
#include "world/GameState.h"

#include <cstddef>
#include <ostream>

#include "world/HeroInput.h"
#include "world/World.h"

namespace ug {
namespace {

// N comes from the table, so a longer table widens the accepted range by itself: with 21 states,
// 20 gives "gsSolution" and 21 gives "none".
template <size_t N>
std::string_view NameIn(const std::string_view (&table)[N], int value) {
  if (value < 0 || value >= static_cast<int>(N)) return "none";
  return table[value];
}

constexpr std::string_view StateNames[] = {
    "gsLoad",     "gsGame",     "gsConsole",         "gsViewReplay", "gsMainMenu",  "gsSelect",    "gsCinema",
    "gsComplete", "gsQuitGame", "gsCongratulations", "gsHighScores", "gsEnterName", "gsGameOver",  "gsRestart",
    "gsHelp",     "gsOptions",  "gsDefineKeys",      "gsDetectKey",  "gsGameMenu",  "gsQuitLevel", "gsSolution"};

constexpr std::string_view ActionNames[] = {"maRunLeft", "maRunRight", "maRollLeft",  "maRollRight", "maWait",
                                            "maFall",    "maPushLeft", "maPushRight", "maFlyUp",     "maFlyDown",
                                            "maKick",    "maDead",     "maJump",      "maUp",        "maDieHunger"};

// Code 3 reads as "u".
constexpr std::string_view Letters[] = {"l", "r", "f", "u", "d", "b", "w"};

}  // namespace

std::string_view StateName(int state) { return NameIn(StateNames, state); }

std::ostream& operator<<(std::ostream& out, TGameState state) { return out << StateName(state); }
std::string_view ActionName(int action) { return NameIn(ActionNames, action); }
std::string_view ReplayLetter(int code) { return NameIn(Letters, code); }

}  // namespace ug
