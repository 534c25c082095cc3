/*
 * Turns the keys, clicks, mouse buttons and wheel of the editor screen into changes of one shared
 * state, reached through Editor(g). Painting changes the document at once but only sets Dirty;
 * EditorFrame later rebuilds the scene once, however many cells changed. A drag lives across
 * calls: EditorMouse opens the stroke, EditorFrame carries it on while the button is held, and the
 * release closes it. An open properties panel is offered keys, characters and clicks before
 * anything else sees them.
 */
#include "ui/Editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "notation/NotationLegend.h"
#include "platform/Trace.h"
#include "ui/EditorActions.h"
#include "ui/EditorPalette.h"
#include "ui/EditorProps.h"
#include "ui/EditorState.h"
#include "ui/EditorView.h"
#include "ui/InputHandlers.h"
#include "ui/Windows.h"
#include "world/HelpPages.h"
#include "world/Game.h"

namespace ug {
namespace {

using editor::TCell;

constexpr float ScrollSpeed = 12.0f;  // cells a second
constexpr float ZoomStep = 1.15f;
constexpr float MinZoom = 0.4f;
constexpr int HintPictures = HelpPageCount;  // the game's help pictures

std::string HintPicture(int n) { return "%" + HelpPictureName(n) + ".tga%"; }

// The right button erases whatever the brush is, and the empty brush erases with any button. Dirty
// is set only when the document reports a change, so holding the button still over a finished cell
// does not rebuild the scene every frame.
void PaintCell(TGame& g, const TCell& c, int button) {
  TEditorState& e = Editor(g);
  const bool changed = button == MouseRight || e.Brush == editor::Empty ? e.Doc.Erase(c) : e.Doc.Place(c, e.Brush);
  if (changed) e.Dirty = true;
}

// Every cell on the way from the last one painted, so a quick drag leaves no gaps.
void Paint(TGame& g, const TCell& c, int button) {
  TEditorState& e = Editor(g);
  // A line is drawn only within one layer. With no earlier cell, or one on another Z, the start is
  // the cell itself, steps is 0 and that cell is painted alone.
  const TCell from = e.LastPainted && e.LastPainted->Z == c.Z ? *e.LastPainted : c;
  const int steps = std::max(std::abs(c.X - from.X), std::abs(c.Y - from.Y));
  for (int i = 1; i <= steps; ++i) {
    // Integer steps along the longer axis: from (2,5) to (6,7) there are 4, painting (3,5), (4,6),
    // (5,6) and (6,7). The start is left out because the previous call painted it.
    const TCell at{from.X + (c.X - from.X) * i / steps, from.Y + (c.Y - from.Y) * i / steps, c.Z};
    PaintCell(g, at, button);
  }
  if (steps == 0) PaintCell(g, c, button);
  e.LastPainted = c;
}

// Link mode: the first click picks a plate or tunnel mouth, the second the cell it leads
// to; the right button takes a link away.
void LinkClick(TGame& g, const TCell& c, int button) {
  TEditorState& e = Editor(g);
  const editor::TEditorLevel& level = e.Doc.Level();
  if (button == MouseRight) {
    if (e.Doc.SetLink(c, std::nullopt)) e.Status = Say(g, "link removed");
    // The right button also drops a half-made link, even where there was no link to remove.
    e.LinkFrom.reset();
    return;
  }
  if (!e.LinkFrom) {
    const TLegendEntry* entry = level.EntryOf(level.At(c));
    if (entry != nullptr && TakesLink(entry->Kind)) {
      e.LinkFrom = c;
      e.Status = Say(g, "now the cell it leads to");
    } else {
      e.Status = Say(g, "a link starts at a plate or a tunnel");
    }
    return;
  }
  // Only column and row of the second cell are kept; the layer it was clicked on plays no part in
  // the target.
  e.Doc.SetLink(*e.LinkFrom, TPoint{c.X, c.Y});
  e.LinkFrom.reset();
  e.Status = Say(g, "linked");
}

// The number of the object under the pointer (a key's, a spring's height...) up or down.
void StepParam(TGame& g, int delta) {
  TEditorState& e = Editor(g);
  if (!e.Hover) return;
  const editor::TEditorLevel& level = e.Doc.Level();
  const TLegendEntry* entry = level.EntryOf(level.At(*e.Hover));
  if (entry == nullptr || !TakesParam(entry->Kind)) return;
  const auto now = level.Params.find(*e.Hover);
  // The step starts from the cell's own number, or from the legend's default when it has none.
  const int value = (now != level.Params.end() ? now->second : entry->Param) + delta;
  // A value equal to the default is stored as no value at all: with a default of 3 and a stored 4,
  // "[" gives 3 and the cell's entry is cleared.
  if (e.Doc.SetParam(*e.Hover, value == entry->Param ? std::nullopt : std::optional<int>(value))) e.Dirty = true;
}

// F6 puts a hint on the cell under the pointer or takes it away; F7 steps its picture
// through the game's help pictures and none.
void ToggleHint(TGame& g, bool picture) {
  TEditorState& e = Editor(g);
  if (!e.Hover) return;
  const auto& hints = e.Doc.Level().Hints;
  const auto now = hints.find(*e.Hover);
  if (!picture) {
    e.Doc.SetHint(*e.Hover, now == hints.end() ? std::optional<editor::THintText>(editor::THintText{"Hint", HintPicture(1)})
                                               : std::nullopt);
  } else if (now != hints.end()) {
    int next = 1;
    // Finds the current picture by comparing names, as the hint stores no number. Picture 2 gives
    // next = 3, the last one gives HintPictures + 1, which becomes "no picture", and an empty or
    // unknown name leaves next at 1, which closes the circle.
    for (int i = 1; i <= HintPictures; ++i) {
      if (now->second.Picture == HintPicture(i)) next = i + 1;
    }
    editor::THintText hint = now->second;
    hint.Picture = next > HintPictures ? std::string() : HintPicture(next);
    e.Doc.SetHint(*e.Hover, hint);
  }
  e.Dirty = true;
}

// The help or the properties over the level, one at a time.
void TogglePanel(TGame& g, bool help) {
  TEditorState& e = Editor(g);
  // Asking for the open panel closes it; asking for the other one swaps them, since each flag is
  // set only for its own kind.
  const bool open = !(help ? e.Help : e.Props);
  e.Help = help && open;
  e.Props = !help && open;
  e.PropsField = -1;
  ShowEditor(g);
}

void Scroll(TGame& g, float dt) {
  TEditorState& e = Editor(g);
  IInput& input = g.Platform.Input;
  // Scaling by the zoom keeps the apparent speed alike: at zoom 2 the camera crosses 24 cells a
  // second instead of 12.
  const float step = ScrollSpeed * dt * e.Zoom;
  if (input.IsKeyDown(vk::Control)) return;  // Ctrl and an arrow change the size instead
  if (input.IsKeyDown(vk::Left)) e.CameraX -= step;
  if (input.IsKeyDown(vk::Right)) e.CameraX += step;
  if (input.IsKeyDown(vk::Up)) e.CameraY += step;
  if (input.IsKeyDown(vk::Down)) e.CameraY -= step;
  const editor::TEditorLevel& level = e.Doc.Level();
  // The camera's point stays over the level, edges included.
  e.CameraX = std::clamp(e.CameraX, 0.0f, static_cast<float>(level.Width));
  e.CameraY = std::clamp(e.CameraY, 0.0f, static_cast<float>(level.Height));
}

void Resize(TGame& g, int dx, int dy) {
  TEditorState& e = Editor(g);
  const editor::TEditorLevel& level = e.Doc.Level();
  if (!e.Doc.Resize(level.Width + dx, level.Height + dy)) return;
  e.Dirty = true;
  FitEditorView(g);
}

// True means the key is used up, even when there was nothing to undo or the resize was refused, so
// that EditorKey does not go on to its plain meaning. Y grows upwards, hence Up adds a row and
// Down removes one.
bool ControlKey(TGame& g, int key) {
  TEditorState& e = Editor(g);
  switch (key) {
    case 'Z':
      if (g.Platform.Input.IsKeyDown(vk::Shift) ? e.Doc.Redo() : e.Doc.Undo()) e.Dirty = true;
      return true;
    case 'Y':
      if (e.Doc.Redo()) e.Dirty = true;
      return true;
    case 'S':
      SaveEditorLevel(g);
      return true;
    case vk::Left: Resize(g, -1, 0); return true;
    case vk::Right: Resize(g, 1, 0); return true;
    case vk::Up: Resize(g, 0, 1); return true;
    case vk::Down: Resize(g, 0, -1); return true;
    default:
      return false;
  }
}

}  // namespace

void EditorKey(TGame& g, int key) {
  Guarded(g, "{EDK1Y-KE3Y-4PL-8QW2Z-ED03}", [&] {
    TEditorState& e = Editor(g);
    // The order matters: the properties panel may claim the key first, then Ctrl combinations,
    // then the plain keys. A key that either of the first two declines falls through to the next.
    if (e.Props && EditorPropsKey(g, key)) return;
    if (g.Platform.Input.ControlWithKey() && ControlKey(g, key)) return;
    switch (key) {
      case vk::Escape:
        // Each press of Escape undoes one thing only: an open panel, else a half-made link, else
        // it leaves the editor.
        if (e.Help || e.Props) {
          e.Help = e.Props = false;
          ShowEditor(g);
        } else if (e.LinkFrom) {
          e.LinkFrom.reset();
        } else {
          AskToLeaveEditor(g);
        }
        return;
      case vk::F1: TogglePanel(g, true); return;
      case vk::F4: TogglePanel(g, false); return;
      case vk::F3:
        e.LinkMode = !e.LinkMode;
        // Switching the mode either way forgets a picked start, so that a later click cannot
        // finish an old link.
        e.LinkFrom.reset();
        return;
      case vk::F5: StartTestPlay(g); return;
      case vk::F6: ToggleHint(g, false); return;
      case vk::F7: ToggleHint(g, true); return;
      case vk::F9: StartEditorSolver(g); return;
      case vk::F10: AddEditorLevelToPack(g); return;
      case vk::Tab: e.Layer = (e.Layer + 1) % editor::LayerCount; return;
      case vk::PageUp: EditorWheel(g, 1); return;
      case vk::PageDown: EditorWheel(g, -1); return;
      case vk::Delete:
        if (e.Hover && e.Doc.Erase(*e.Hover)) e.Dirty = true;
        return;
      default:
        return;
    }
  });
}

void EditorChar(TGame& g, unsigned char ch) {
  Guarded(g, "{EDC1H-CH4R-2MN-6TB0P-ED04}", [&] {
    TEditorState& e = Editor(g);
    if (e.Props && EditorPropsChar(g, ch)) return;
    // The brackets are no palette symbols, so testing them first hides no brush.
    if (ch == '[' || ch == ']') {
      StepParam(g, ch == '[' ? -1 : 1);
    } else if (PaletteEntryOf(static_cast<char>(ch)) != nullptr) {
      e.Brush = static_cast<char>(ch);
    }
  });
}

void EditorClick(TGame& g, int tag) {
  Guarded(g, "{EDCL1-CK5Q-8VN-1ZR4D-ED05}", [&] {
    TEditorState& e = Editor(g);
    if (e.Props && EditorPropsClick(g, tag)) return;
    const auto palette = EditorPalette();
    // Palette buttons carry PaletteFirst plus the index in the palette, so PaletteFirst + 2 picks
    // its third entry. The range test keeps the index inside the span.
    if (tag >= editortag::PaletteFirst && tag < editortag::PaletteFirst + static_cast<int>(palette.size())) {
      e.Brush = palette[static_cast<size_t>(tag - editortag::PaletteFirst)].Symbol;
      return;
    }
    switch (tag) {
      case editortag::Play: StartTestPlay(g); return;
      case editortag::Solve: StartEditorSolver(g); return;
      case editortag::Save: SaveEditorLevel(g); return;
      case editortag::AddToPack: AddEditorLevelToPack(g); return;
      case editortag::Leave: AskToLeaveEditor(g); return;
      case editortag::Help: TogglePanel(g, true); return;
      case editortag::Props: TogglePanel(g, false); return;
      default:
        return;
    }
  });
}

void EditorMouse(TGame& g, int button, bool down) {
  Guarded(g, "{EDM1S-MS6E-3JK-9WX5F-ED06}", [&] {
    TEditorState& e = Editor(g);
    // The release is handled before any test of the pointer or panels, so a stroke is closed even
    // when the mouse has left the level meanwhile.
    if (!down) {
      if (e.Painting) e.Doc.EndStroke();
      e.Painting = false;
      return;
    }
    // Looked up anew, because the mouse may have moved since the last frame set Hover.
    e.Hover = CellUnderPointer(g);
    if (!e.Hover || e.Help || e.Props) return;
    if (e.LinkMode) {
      LinkClick(g, *e.Hover, button);
      return;
    }
    e.Doc.BeginStroke();
    // Without this the first cell would be joined by a line to the end of the previous stroke.
    e.LastPainted.reset();
    e.Painting = true;
    e.PaintButton = button;
    Paint(g, *e.Hover, button);
  });
}

void EditorWheel(TGame& g, int notches) {
  TEditorState& e = Editor(g);
  // Each notch multiplies or divides by ZoomStep, so equal turns there and back cancel out within
  // the limits: from 1, one notch down gives 1.15 and one up about 0.87.
  e.Zoom = std::clamp(e.Zoom * std::pow(ZoomStep, static_cast<float>(-notches)), MinZoom, MaxZoom);
}

bool EditorFrame(TGame& g, double time) {
  Guarded(g, "{EDF1R-FR7M-5DX-2LQ8G-ED07}", [&] {
    TEditorState& e = Editor(g);
    // A long gap, such as the time spent in test play, counts as 0.1 second at most, so at zoom 1
    // a held arrow moves the view by no more than 1.2 cells in a frame; a clock that runs
    // backwards counts as 0.
    const float dt = static_cast<float>(std::clamp(time - e.LastTime, 0.0, 0.1));
    e.LastTime = time;
    Scroll(g, dt);
    // Taken after scrolling and before painting, so the brush follows the pointer even when the
    // view moves under a still mouse.
    e.Hover = CellUnderPointer(g);
    if (e.Painting && e.Hover && !e.LinkMode) Paint(g, *e.Hover, e.PaintButton);
    if (e.Dirty) RebuildEditorLevel(g);
    PlaceEditorCamera(g);
    EditorSolverTick(g);
    DrawEditorOverlay(g);
    UpdateHover(g);
    g.Form.Pointer->Position = {static_cast<float>(g.Ui.MouseX + 14), static_cast<float>(g.Ui.MouseY + 16), 0.0f};
  });
  return true;
}

}  // namespace ug
