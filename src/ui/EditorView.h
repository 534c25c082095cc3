#pragma once
// The editor's picture: the level built in the scene from the document, the grid, the cell
// under the pointer, the links and the editor's panels over it.
#include <optional>

#include "editor/EditorLevel.h"

namespace ug {

struct TGame;
struct TEditorState;

TEditorState& Editor(TGame& g);

// How far the editor's camera may draw back, as a share of play's distance.
inline constexpr float MaxZoom = 8.0f;

// The level of the document in the scene, drawn as play draws it; what cannot stand yet
// (a gate under the top row, say) is left out until it can.
void RebuildEditorLevel(TGame& g);
// The camera on the editor's view centre and zoom.
void PlaceEditorCamera(TGame& g);
// The whole level in view, in the free area right of the palette.
void FitEditorView(TGame& g);
// The cell of the current layer under the pointer, if inside the level.
std::optional<editor::TCell> CellUnderPointer(TGame& g);
// The panels: palette, tool bar, status line and help; the buttons get their tags.
void BuildEditorPanels(TGame& g);
// Every frame: grid, highlight, links and the status line.
void DrawEditorOverlay(TGame& g);
// Under a question the grid goes, until the editor is shown again.
void HideEditorOverlay(TGame& g);

// Button tags of the editor's screen.
namespace editortag {
inline constexpr int Play = 1, Solve = 2, Save = 3, AddToPack = 4, Leave = 5, Help = 6;
inline constexpr int Props = 7;
inline constexpr int PaletteFirst = 100;
}  // namespace editortag

}  // namespace ug
