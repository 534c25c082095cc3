#pragma once
// The editor's level in its two stored forms: the level notation (what pack makers write)
// and the level file the game loads (.vkl). A level read from either and written back gives
// the same level.
#include <string>
#include <string_view>
#include <variant>

#include "editor/EditorLevel.h"
#include "notation/LevelNotation.h"

namespace ug::editor {

// The notation of level: every layer that holds something, the level's own legend lines,
// params, links, hints and counters. The editor writes it; CompileLevelNotation reads it.
std::string NotationText(const TEditorLevel& level);

// A notation (a level file's text when it starts as one) as an editor level; the
// notation's or the loader's own message when it is not a level. Unknown objects of a level
// file become legend characters of the level's own.
std::variant<TEditorLevel, std::string> ReadEditorLevel(std::string_view text);

// The level compiled to its level file, or the compiler's message (naming the cell where
// there is one).
std::variant<TCompiledLevel, std::string> CompileEditorLevel(const TEditorLevel& level);

}  // namespace ug::editor
