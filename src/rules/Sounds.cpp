/*
 * Queues sounds as world events; the object's name is copied into a string, so the caller's text
 * need not outlive the call.
 */
#include "rules/Sounds.h"

#include <string>

#include "world/Game.h"

namespace ug {

void SoundOn(TGame& g, int number, std::string_view object, bool restart) {
  TWorldEvent e{TWorldEventKind::Sound, number};
  e.Object = std::string(object);
  e.Restart = restart;
  g.World.Events.push_back(std::move(e));
}

void HeroSound(TGame& g, int number, bool restart) { SoundOn(g, number, {}, restart); }

}  // namespace ug
