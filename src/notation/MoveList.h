#pragma once
// Move lists: the solution a pack maker writes beside each level (001.moves), which the
// content tool plays to record it. Words are separated by white space; the letters l r u d b
// are hero inputs, a number waits that many seconds; a line starting with "#" is a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/HeroInput.h"

namespace ug {

struct TMove {
  std::string Word;  // as written
  std::optional<THeroInput> Input;  // l r u d b; none for a wait
  double Wait = 0;   // seconds, finite and not negative
};

struct TMoveList {
  std::vector<TMove> Moves;  // up to the first word that is no move
  std::string Error;         // "unknown move x" for that word; empty when every word is a move
};

TMoveList ParseMoveList(std::string_view text);

}  // namespace ug
