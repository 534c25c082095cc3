/*
 * Carries the editor's level out of the editor and back: to files, into test play, into the
 * player's pack and through the yes/no questions. Saving, test play and the pack all go through
 * CompiledText, which leaves the reason in the status line when the level cannot be played. A
 * solution is tied to the exact level text it was made on: StartTestPlay remembers that text,
 * ShowTestPlayComplete the recording, EditorAskClick joins the two on "yes", and
 * AddEditorLevelToPack accepts them only while the level still compiles to the same text.
 */
#include "ui/EditorActions.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "editor/Checks.h"
#include "editor/LevelText.h"
#include "editor/UserPack.h"
#include "effects/Sound.h"
#include "platform/FontPage.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "replay/ReplayFiles.h"
#include "resources/LevelPacks.h"
#include "resources/LevelPicture.h"
#include "rules/Bonuses.h"
#include "rules/LevelStart.h"
#include "ui/Dialogs.h"
#include "ui/Editor.h"
#include "ui/EditorState.h"
#include "ui/EditorView.h"
#include "ui/Menus.h"
#include "ui/Windows.h"
#include "world/Game.h"
#include "world/LevelReset.h"

namespace ug {
namespace {

namespace fs = std::filesystem;

// The first fault of the level, named with its cell; empty when it can be played.
std::string FirstProblem(TGame& g) {
  // Only the first problem is reported, in a form like "3, 5: message: detail"; the cell and the
  // detail are left out when the problem has none. The old mark is cleared first, so a mended
  // level loses it.
  TEditorState& e = Editor(g);
  const std::vector<editor::TProblem> problems = editor::CheckLevel(e.Doc.Level());
  e.Fault.reset();
  if (problems.empty()) return {};
  const editor::TProblem& p = problems.front();
  std::string where;
  if (p.At) where = std::to_string(p.At->X) + ", " + std::to_string(p.At->Y) + ": ";
  e.Fault = p.At;  // marked in the view until the level changes
  return where + Say(g, p.Message) + (p.Detail.empty() ? "" : ": " + ToFontPage(p.Detail));
}

// The level file of the level, or nullopt with the fault in the status line.
std::optional<std::string> CompiledText(TGame& g) {
  TEditorState& e = Editor(g);
  if (std::string problem = FirstProblem(g); !problem.empty()) {
    e.Status = problem;
    return std::nullopt;
  }
  // The result holds either the compiled level or an error string. Both this error and one from
  // FirstProblem end in e.Status, which SaveEditorLevel reads back.
  auto compiled = editor::CompileEditorLevel(e.Doc.Level());
  if (auto* error = std::get_if<std::string>(&compiled)) {
    e.Status = ToFontPage(*error);
    return std::nullopt;
  }
  return std::get<TCompiledLevel>(std::move(compiled)).Text;
}

// A new level's file: the first free levelNN name in the Levels folder; nullopt, with the
// reason, when the folder cannot be searched (a link that loops, no permission).
std::optional<std::string> NewLevelFile(const TGame& g, std::string& why) {
  const fs::path folder = fs::path(g.Paths.WorkPath) / "Levels";
  // A link that points nowhere still counts as taken, because symlink_status looks at the link
  // itself. The type is tested before the error code, since a missing file may set that code too
  // and is the good case here. Any other error fills why, which also ends the search below.
  auto free = [&](const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) return true;
    if (ec) why = folder.string() + ": " + ec.message();
    return false;
  };
  for (int n = 1; n <= 9999 && why.empty(); ++n) {
    // Pads to two digits: 7 gives level07, 12 gives level12.
    const std::string stem = (n < 10 ? "level0" : "level") + std::to_string(n);
    // Both names must be free, as saving writes the .vkl and the .txt side by side.
    if (free(folder / (stem + ".vkl")) && free(folder / (stem + ".txt"))) return (folder / (stem + ".vkl")).string();
  }
  if (why.empty()) why = folder.string() + ": no free levelNN name";
  return std::nullopt;
}

// Must be the last use of the editor's state by its caller, as the state is released here. The
// camera is put back first because its base values are kept in that state.
void LeaveEditor(TGame& g) {
  TEditorState& e = Editor(g);
  g.Form.Camera->Position = {0.0f, e.BaseCameraY, e.BaseCameraZ};
  g.Ui.Editor.reset();
  ClearScreen(g);
  LevelReset(g);
  LoadMenuBackgroundLevel(g);
  ShowMainMenu(g);
}

}  // namespace

// On failure text is left untouched.
bool EditorLevelText(TGame& g, std::string& text) {
  std::optional<std::string> compiled = CompiledText(g);
  if (compiled) text = std::move(*compiled);
  return compiled.has_value();
}

// Does nothing when the editor is not open or nothing has changed. The notation is written rather
// than the compiled level, so an unfinished drawing can be kept too.
void KeepUnsavedEditorLevel(TGame& g) {
  if (!g.Ui.Editor || !g.Ui.Editor->Doc.Modified()) return;
  TEditorState& e = *g.Ui.Editor;
  const std::string text = editor::NotationText(e.Doc.Level());
  std::string why;
  std::optional<std::string> named = e.File.empty() ? NewLevelFile(g, why) : std::optional(e.File);
  // Beside the level's file, else in the game's own folder: the drawing is not lost
  // because the Levels folder cannot be used.
  std::vector<fs::path> places;
  // The changed ending keeps the level's own file as it was: level05.vkl gives
  // level05.unsaved.txt.
  if (named) places.push_back(fs::path(*named).replace_extension(".unsaved.txt"));
  places.push_back(fs::path(g.Paths.WorkPath) / "editor.unsaved.txt");
  // The first place that can be written ends the search; the level is reported lost only when all
  // have failed. An error in creating the folder is not looked at, since the write then fails and
  // is logged.
  for (const fs::path& file : places) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (WriteFileAtomically(file.string(), text)) {
      LogLine(g, "Editor: unsaved level kept in " + file.string());
      return;
    }
    LogLine(g, "(Error) Editor: cannot write " + file.string());
  }
  LogLine(g, "(Error) Editor: unsaved level lost" + (why.empty() ? std::string() : " (" + why + ")"));
}

bool EditorTestPlaying(const TGame& g) { return g.Ui.Editor && g.Ui.Editor->TestPlaying; }

void OpenEditor(TGame& g, const std::string& file) {
  Guarded(g, "{EDO1P-OP2N-4YC-8RD6W-ED11}", [&] {
    auto state = std::make_shared<TEditorState>();
    // The camera's place in play is remembered before FitEditorView runs, for StartTestPlay and
    // LeaveEditor to restore.
    state->BaseCameraY = g.Form.Camera->Position.y;
    state->BaseCameraZ = g.Form.Camera->Position.z;
    g.Ui.Editor = state;
    if (!file.empty()) {
      state->File = file;
      std::string why;
      std::optional<std::string> text = ReadWholeFile(file, MaxReadBytes, &why);
      // Starts out holding the reading error, so that an unreadable file and a text that is no
      // level both end as a string with the reason.
      std::variant<editor::TEditorLevel, std::string> read = why;
      if (text) read = editor::ReadEditorLevel(*text);
      if (auto* level = std::get_if<editor::TEditorLevel>(&read)) {
        state->Doc = editor::TEditorDocument(std::move(*level));
      } else if (text || why != NoSuchFile) {
        // Not a level, or not readable: the editor opens empty and never writes over the file.
        state->File.clear();
        const std::string& reason = std::get<std::string>(read);
        state->Status = Say(g, "could not open %s", fs::path(file).filename().string() + ": " + reason);
        LogLine(g, "Editor: " + file + ": " + reason);
      }
    }
    ShowEditor(g);
    FitEditorView(g);
  });
}

void ShowEditor(TGame& g) {
  Guarded(g, "{EDS1W-SH3W-9KE-4LA7V-ED12}", [&] {
    TEditorState& e = Editor(g);
    TFormObjects& f = g.Form;
    BeginScreen(g);
    f.TopBar->Position.y = -50;
    f.BottomBar->Position.y = static_cast<float>(g.Settings.ScreenHeight) + 50;
    f.Pointer->Visible = true;
    BuildEditorPanels(g);
    // Forces a rebuild although no cell was edited: after test play the scene holds the level as
    // it was played.
    e.Dirty = true;
    RebuildEditorLevel(g);
    g.Ui.KeyboardActivated = false;
    EndScreen(g, TGameState::Editor);
  });
}

void SaveEditorLevel(TGame& g) {
  Guarded(g, "{EDSV1-SV4E-2XM-6PN8Q-ED13}", [&] {
    TEditorState& e = Editor(g);
    if (e.File.empty()) {
      std::string why;
      std::optional<std::string> file = NewLevelFile(g, why);
      if (!file) {
        // The drawing stays as it is, unsaved: the player can mend the folder and save again.
        e.Status = Say(g, "could not write %s", why);
        LogLine(g, "(Error) Editor: not saved, " + why);
        return;
      }
      // Kept from here on even if a write below fails, so the next save tries the same name.
      e.File = *file;
    }
    // Both names come from File, whichever ending it has: opening forest.txt also saves
    // forest.vkl.
    fs::path vkl = e.File, txt = e.File;
    vkl.replace_extension(".vkl");
    txt.replace_extension(".txt");
    std::error_code ec;
    fs::create_directories(vkl.parent_path(), ec);
    // The notation holds any level, finished or not: it is always written.
    if (!WriteFileAtomically(txt.string(), editor::NotationText(e.Doc.Level()))) {
      e.Status = Say(g, "could not write %s", txt.string());
      return;
    }
    const std::optional<std::string> text = CompiledText(g);
    if (!text) {
      // CompiledText has just put the fault in e.Status in the font's encoding; it is converted
      // back before it goes into the new message.
      e.Status = Say(g, "saved as a draft only: %s", FromFontPage(e.Status));
      return;
    }
    if (!WriteFileAtomically(vkl.string(), *text)) {
      e.Status = Say(g, "could not write %s", vkl.string());
      return;
    }
    // Reached only with both files written. A level saved as a draft still counts as modified, so
    // leaving the editor asks about it.
    e.Doc.MarkSaved();
    e.Status = Say(g, "saved: %1$s, %2$s", vkl.filename().string(), txt.filename().string());
  });
}

void StartTestPlay(TGame& g) {
  Guarded(g, "{EDT1P-TP5L-7QA-1BX9R-ED14}", [&] {
    TEditorState& e = Editor(g);
    // Compiled before anything else is touched, so a level with a fault leaves the player in the
    // editor with the message.
    const std::optional<std::string> text = CompiledText(g);
    if (!text) return;
    e.TestPlaying = true;
    // The very text that is played; a kept solution is later compared with the level through it.
    e.PlayedLevel = *text;
    g.Form.Camera->Position = {0.0f, e.BaseCameraY, e.BaseCameraZ};
    ChangeState(g, TGameState::Load);
    g.Session.SolutionWatched = false;
    g.Session.Lives = 99;  // a test, not a game: no game over, no score kept
    g.Session.Score = g.Session.ScorePending = g.Session.LevelScore = 0;
    g.Ui.ShowLevelNumber = false;
    LevelReset(g);
    StartLevelText(g, *text);
    g.Form.Hero->Visible = true;
    ClearScreen(g);
    ShowGameHud(g);
    CountersChanged(g);
    ChangeState(g, TGameState::Game);
    LogLine(g, "Editor: test play");
  });
}

void LeaveTestPlay(TGame& g) {
  Guarded(g, "{EDT2L-LT6P-3VB-9CM0S-ED15}", [&] {
    Editor(g).TestPlaying = false;
    ShowEditor(g);
  });
}

void ShowTestPlayComplete(TGame& g) {
  Guarded(g, "{EDT3C-TC7P-8NW-2DF1T-ED16}", [&] {
    TEditorState& e = Editor(g);
    e.TestPlaying = false;
    // Only held for now: it becomes the level's solution when the question is answered with "yes".
    e.Recording = ReplayText(g);
    LogLine(g, "Editor: the exit reached, " + std::to_string(g.World.ReplaySteps.size()) + " steps recorded");
    e.Ask = TEditorAsk::KeepSolution;
    HideEditorOverlay(g);
    ShowKeepSolutionQuestion(g);
    // The bars closed in for the level's end: they hand over to the question, not to it.
    g.Ui.CinemaNextState = TGameState::EditorAsk;
  });
}

void EditorAskClick(TGame& g, int tag) {
  Guarded(g, "{EDA1K-AK8C-4RZ-0GH2U-ED17}", [&] {
    TEditorState& e = Editor(g);
    const TEditorAsk ask = e.Ask;
    // Cleared before acting, so an answer is used once. Tag 1 is "yes"; any other tag returns to
    // the editor and changes nothing else.
    e.Ask = TEditorAsk::None;
    if (ask == TEditorAsk::LeaveUnsaved && tag == 1) {
      LeaveEditor(g);
      return;
    }
    if (tag == 1 && (ask == TEditorAsk::KeepSolution || ask == TEditorAsk::KeepSolverSolution)) {
      e.Solution = ask == TEditorAsk::KeepSolution ? e.Recording : e.SolverSolution;
      e.SolutionLevel = e.PlayedLevel;
      e.Status = Say(g, "solution kept");
    }
    ShowEditor(g);
  });
}

void AskToLeaveEditor(TGame& g) {
  Guarded(g, "{EDA2L-AL9V-6YT-5JK3W-ED18}", [&] {
    TEditorState& e = Editor(g);
    if (!e.Doc.Modified()) {
      LeaveEditor(g);
      return;
    }
    e.Ask = TEditorAsk::LeaveUnsaved;
    HideEditorOverlay(g);
    ShowLeaveEditorQuestion(g);
  });
}

void AddEditorLevelToPack(TGame& g) {
  Guarded(g, "{EDP1K-PK0A-1QS-7LN4X-ED19}", [&] {
    TEditorState& e = Editor(g);
    const std::optional<std::string> text = CompiledText(g);
    if (!text) return;
    // Compares the compiled texts, not a changed flag: an edit that alters the text makes the
    // solution stale, and undoing it makes the solution count again.
    if (e.Solution.empty() || e.SolutionLevel != *text) {
      e.Status = Say(g, "play the level through first (F5) or solve it (F9)");
      return;
    }
    const editor::TEditorLevel& level = e.Doc.Level();
    if (e.Dirty) RebuildEditorLevel(g);  // the picture is drawn from the level in the scene
    const editor::TUserLevel add{*text, level.RussianTitle, level.Title, e.Solution, BuildLevelPicture(g.World)};
    const editor::TAddResult result = editor::AddToUserPack(g.Paths, editor::DefaultUserPack, add);
    // Number 0 means the level was not added; otherwise it is the level's place in the pack. The
    // packs are scanned again only after a success.
    if (result.Number == 0) {
      e.Status = Say(g, result.Error);
      LogLine(g, "Editor: not added to " + std::string(editor::DefaultUserPack) + ": " + result.Detail);
      return;
    }
    ScanLevelPacks(g);
    e.Status = Say(g, "added to my pack as level %d", result.Number);
    LogLine(g, "Editor: level " + std::to_string(result.Number) + " added to " + editor::DefaultUserPack);
  });
}

}  // namespace ug
