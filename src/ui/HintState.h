#pragma once
// The hint in play: the solver's run and the moment it was asked at (ui/Hint.h).
#include <cstddef>
#include <memory>
#include <optional>

#include "editor/SolverRun.h"
#include "world/HeroInput.h"

namespace ug {

struct THintState {
  std::unique_ptr<editor::TSolverRun> Run;  // while the search is under way
  // The moment asked at: the moves made, the steps recorded and the level's start time,
  // which a move, an undo or a restart changes.
  int Moves = 0;
  std::size_t Steps = 0;
  double LevelStart = 0;
  std::optional<THeroInput> Next;  // the arrow shown
};

}  // namespace ug
