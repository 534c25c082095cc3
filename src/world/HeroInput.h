#pragma once
// What the player asks of the hero: the rules' one input. A recording keeps it as its
// letter (ReplayLetter of its number); falling is asked by the rules themselves.
#include <cstdint>
#include <string_view>

namespace ug {

enum class THeroInput : std::uint8_t { Left, Right, Fall, Up, Down, Strike, Wait };

// The input's letter in replay files ("l r f u d b w"); "none" outside the table.
std::string_view ReplayLetter(int code);
inline std::string_view ReplayLetter(THeroInput input) { return ReplayLetter(static_cast<int>(input)); }

}  // namespace ug
