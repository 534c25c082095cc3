#pragma once
// What a level needs before it can be played or saved, each fault naming its cell.
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorLevel.h"

namespace ug::editor {

struct TProblem {
  std::optional<TCell> At;  // the cell at fault, when there is one
  std::string Message;      // Russian (UTF-8), for Say
};

// Exactly one hero, at least one exit, gates and spring columns inside the level, links
// that point at the right kind, a key for every door number, and what else the compiler
// refuses; empty when the level can be played.
std::vector<TProblem> CheckLevel(const TEditorLevel& level);

}  // namespace ug::editor
