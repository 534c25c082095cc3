#pragma once
// A level file read back into the editor's characters: the inside of ReadEditorLevel.
#include "editor/EditorLevel.h"
#include "world/LevelFile.h"

namespace ug::editor {

// The level a level file holds, drawn in characters. Each grid and trigger object becomes
// the default character with its kind, model and placement, or one of the level's own;
// its param and link lines are written only where they differ from the character's. The
// loader's own cells (a gate's upper cells, a spring's column) are left out, and a model
// with no cell becomes a nogrid character in the cell it stands in (one placed off a cell's
// middle moves to it; one on a taken cell or outside the grid is left out). A level whose
// objects lie past its header's size grows to hold them. Counters equal to what the
// compiler would count read as auto. Throws TNotationError for a broken file.
TEditorLevel FromLevelFile(const TLevelRead& read);

}  // namespace ug::editor
