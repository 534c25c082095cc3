#pragma once
// What the level editor's screen keeps while it is open: the document, the brush, the view,
// and where test play and the solver stand. TInterfaceState::Editor holds it.
#include <memory>
#include <optional>
#include <string>

#include "editor/EditorLevel.h"
#include "editor/SolverRun.h"

namespace ug {

// What the editor's yes/no question is about.
enum class TEditorAsk { None, KeepSolution, KeepSolverSolution, LeaveUnsaved };

struct TEditorState {
  editor::TEditorDocument Doc;
  std::string File;  // where it is saved (".txt": notation, else a level file); empty: not yet
  char Brush = '#';
  int Layer = editor::PlayLayer;
  bool Painting = false;  // a button is held over the level
  int PaintButton = 0;
  std::optional<editor::TCell> LastPainted;  // in this stroke
  std::optional<editor::TCell> Hover;  // the cell under the pointer
  std::optional<editor::TCell> LinkFrom;  // link mode: the plate or tunnel chosen first
  std::optional<editor::TCell> Fault;     // the cell the last check named, until a change
  bool LinkMode = false;
  bool Help = false;
  bool Props = false;    // the properties panel is open
  int PropsField = -1;   // the title row typing goes to, or -1
  double LastTime = 0.0;  // of the last frame, for scrolling
  float CameraX = 10.0f, CameraY = 6.0f;  // the view's centre, in cells
  float Zoom = 1.0f;                      // the camera's distance as a share of play's
  float BaseCameraY = 3.0f, BaseCameraZ = 10.0f;  // play's camera, put back on leaving
  std::string Status;  // the message line under the level, code page 1251 (through Say)
  bool Dirty = true;   // the view must be rebuilt from the document
  // Test play: running, and the recording of the last pass through the exit.
  bool TestPlaying = false;
  std::string Recording;
  std::string PlayedLevel;  // the level file test play or the solver ran on
  // The kept solution and the level file it was recorded on: it holds while the level does.
  std::string Solution;
  std::string SolutionLevel;
  TEditorAsk Ask = TEditorAsk::None;
  std::unique_ptr<editor::TSolverRun> Solver;
  std::string SolverSolution;
  int HintPicture = 1;
};

}  // namespace ug
