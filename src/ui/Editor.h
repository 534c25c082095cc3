#pragma once
// The level editor's screen: the level drawn as in play with a grid over it, the palette,
// painting with the mouse, links, undo, test play, saving and the player's own pack.
#include <string>

namespace ug {

struct TGame;

// Opens the editor on a level file or notation (a new level when file is empty or does not
// exist yet). A file that is no level gets the loader's message and a new level.
void OpenEditor(TGame& g, const std::string& file);
void ShowEditor(TGame& g);
void EditorKey(TGame& g, int key);
void EditorChar(TGame& g, unsigned char ch);
void EditorClick(TGame& g, int tag);
bool EditorFrame(TGame& g, double time);
// A mouse button went down or up (not over one of the screen's buttons).
void EditorMouse(TGame& g, int button, bool down);
// The wheel zooms the view: away from the player nearer.
void EditorWheel(TGame& g, int notches);
// At the game's close: a level with unsaved changes is written beside its file (or as a
// new level) as NAME.unsaved.txt, so closing the window loses nothing.
void KeepUnsavedEditorLevel(TGame& g);
void EditorAskClick(TGame& g, int tag);

// Test play from the editor: true while it runs.
bool EditorTestPlaying(const TGame& g);
// Escape in test play: back to the editor as it was.
void LeaveTestPlay(TGame& g);
// The hero left by the exit in test play: keep the recording as the level's solution?
void ShowTestPlayComplete(TGame& g);

}  // namespace ug
