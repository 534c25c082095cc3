#pragma once
// The editor's properties panel (F4): the level's size, snow, counters and titles.

namespace ug {

struct TGame;

namespace propstag {
inline constexpr int Row = 300, Less = 320, More = 340, Field = 360;
}  // namespace propstag

// Adds the panel to the editor's screen (when TEditorState::Props is set).
void BuildEditorProps(TGame& g);
void RefreshEditorProps(TGame& g);
// Each true when the panel took the click, key or character.
bool EditorPropsClick(TGame& g, int tag);
bool EditorPropsKey(TGame& g, int key);
bool EditorPropsChar(TGame& g, unsigned char ch);

}  // namespace ug
