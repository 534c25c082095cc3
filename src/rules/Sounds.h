#pragma once
// The sounds of the rules, told to the view: it plays each after the frame, on its object.
#include <string_view>

namespace ug {

struct TGame;

// On the level's object of the name; restart as PlaySound has it.
void SoundOn(TGame& g, int number, std::string_view object, bool restart);
// On the hero.
void HeroSound(TGame& g, int number, bool restart);

}  // namespace ug
