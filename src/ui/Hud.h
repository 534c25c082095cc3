#pragma once
// The in-game counters and the falling-letter messages.
#include <cstdint>
#include <string_view>

namespace ug {

struct TGame;

// Shows the chest and life counters and their icons, then opens the exits when no chest
// is left.
void UpdateHudCounters(TGame& g);

// Drops text letter by letter from above the screen; colour is a Windows colour value
// (red in the lowest byte).
void ShowFloatingMessage(TGame& g, std::string_view text, std::uint32_t colour);

// One of 0.1, 0.15, ... 0.45, each as likely.
float RandomFraction(TGame& g);

}  // namespace ug
