#pragma once
// What the player asks of the hero: the rules' one input. A recording keeps it as its
// letter (ReplayLetter of its number); falling is asked by the rules themselves.
#include <cstdint>

namespace ug {

enum class THeroInput : std::uint8_t { Left, Right, Fall, Up, Down, Strike, Wait };

}  // namespace ug
