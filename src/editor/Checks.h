#pragma once
// What a level needs before it can be played or saved, each fault naming its cell.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorLevel.h"

namespace ug::editor {

struct TProblem {
  std::optional<TCell> At;  // the cell at fault, when there is one
  std::string Message;      // Russian (UTF-8), for Say
  std::string Detail;       // the compiler's own words (English), when it refuses the level
};

// Exactly one hero, at least one exit, gates and spring columns inside the level, links
// that point at the right kind, a key for every door number, and what else the compiler
// refuses; empty when the level can be played.
std::vector<TProblem> CheckLevel(const TEditorLevel& level);

// Every message CheckLevel gives, for the language table's test.
std::vector<std::string_view> ProblemMessages();

}  // namespace ug::editor
