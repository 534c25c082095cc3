#pragma once
// The proof that a solution found stands: its moves recorded in a fresh game, and the
// recording played back to the exit at 60 and 30 frames a second, as a shipped solution is.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Moves.h"

namespace ug {

struct THeadless;
struct TSolveOptions;

// Loads the level into a fresh game; false with the reason in *why.
using TLevelLoad = std::function<bool(THeadless& h, std::string* why)>;

// Empty when the moves stand, with the recording's replay text in *replay (when not null);
// else why they do not.
std::string ProveSolution(const std::filesystem::path& work, const TLevelLoad& load,
                          const std::vector<TSolverMove>& moves, const TSolveOptions& o, std::string* replay);

}  // namespace ug
