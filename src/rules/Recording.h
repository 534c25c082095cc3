#pragma once
// Recording every decision while in play; the replay layer plays the steps back.
#include <string>

namespace ug {

struct TGame;

// Who acted in a recorded step when it was the hero; any other value is a creature kind.
inline constexpr int HeroStepKind = 0;

// Appends a step while in play: who acted (HeroStepKind or a creature kind), its object
// name and the step code.
void RecordStep(TGame& g, int kind, const std::string& name, int code);

}  // namespace ug
