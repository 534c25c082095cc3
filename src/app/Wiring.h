#pragma once
// The start-up wiring: the call tables through which the lower layers reach the rules and
// the screens above them. Every game is wired once, right after it is made: the real
// program's, the tests' and the headless tools'.

namespace ug {

struct TGame;

void WireGame(TGame& g);

}  // namespace ug
