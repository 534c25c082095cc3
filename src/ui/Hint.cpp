#include "ui/Hint.h"

#include <memory>
#include <string>

#include "notation/MoveList.h"
#include "platform/Log.h"
#include "platform/Picking.h"
#include "platform/ScreenFit.h"
#include "replay/ReplayFiles.h"
#include "resources/LevelLoader.h"
#include "rules/MoveHistory.h"
#include "rules/Recording.h"
#include "ui/HintState.h"
#include "ui/Menus.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

void SayHint(TGame& g, const std::string& text) { g.Form.HintText->Hud.Text = MultiLineText(text); }

// The words after the solver's search: the next move and how far the exit is, or why not.
void ShowFound(TGame& g, THintState& h, const editor::TSolverResult& r) {
  switch (r.Outcome) {
    case editor::TSolverOutcome::Solved: {
      bool waitFirst = false;
      const TMoveList way = ParseMoveList(r.Way);
      for (const TMove& move : way.Moves) {
        h.Next = move.Input;
        if (h.Next) break;
        waitFirst = true;
      }
      std::string line = SayPlural(g, "%d move to the exit", "%d moves to the exit", r.Moves);
      if (h.Next == THeroInput::Strike) line = Say(g, "strike") + " \xBC " + line;
      if (waitFirst) line = Say(g, "wait first") + " \xBC " + line;
      SayHint(g, line);
      g.Moves.Hinted = true;
      break;
    }
    case editor::TSolverOutcome::NoSolution:
      SayHint(g, Say(g, "no way out from here:\nundo a move or start over"));
      break;
    case editor::TSolverOutcome::GaveUp:
      SayHint(g, Say(g, "no way found in time"));
      break;
    default:
      LogLine(g, "(Error) The hint's search did not run: " + r.Why);
      SayHint(g, Say(g, "no hint: the solver did not run"));
      break;
  }
}

// The arrow of the next move above the hero's head, where the screen shows him.
void PlaceArrow(TGame& g, THeroInput next) {
  TSceneNode& arrow = *g.Form.HintArrow;
  const char* material = next == THeroInput::Left    ? "LeftArrow"
                         : next == THeroInput::Right ? "RightArrow"
                         : next == THeroInput::Up    ? "UpArrow"
                         : next == THeroInput::Down  ? "DownArrow"
                                                     : nullptr;
  const glm::ivec2 size{g.Settings.ScreenWidth, g.Settings.ScreenHeight};
  const TView view = ScreenView(*g.Form.Camera, size, SideMargin(g.Video, size.x, size.y));
  const auto at = ProjectToView(view, WorldPosition(*g.Form.Hero) + glm::vec3(0.0f, 1.6f, 0.0f));
  arrow.Visible = material != nullptr && at.has_value();
  if (!arrow.Visible) return;
  arrow.Material = material;
  arrow.Position = {at->x, at->y, 0.0f};
}

// The pack's shortest solution on from here, when the moves made so far are its first: if
// it then reaches the exit it is a shortest way on, since no way on can take fewer than
// par less the moves made. Empty when it does not fit.
std::string ShortestOnFromHere(const TGame& g, const TLevelPack& pack) {
  const int level = g.Session.CurrentLevel;
  const std::optional<int> par = pack.ParOf(level);
  if (!par || static_cast<size_t>(level) > pack.ParMoves.size()) return {};
  const TMoveList list = ParseMoveList(pack.ParMoves[static_cast<size_t>(level - 1)]);
  std::vector<std::string_view> made;
  for (const TReplay& s : g.World.ReplaySteps) {
    const bool input = s.Letter != ReplayLetter(THeroInput::Wait) && s.Letter != ReplayLetter(THeroInput::Fall);
    if (s.Kind == HeroStepKind && input) made.push_back(s.Letter);
  }
  if (!list.Error.empty() || static_cast<int>(made.size()) != MovesMade(g)) return {};
  size_t at = 0, matched = 0;
  for (; at < list.Moves.size() && matched < made.size(); ++at) {
    if (!list.Moves[at].Input) continue;
    if (ReplayLetter(*list.Moves[at].Input) != made[matched]) return {};
    ++matched;
  }
  if (matched < made.size()) return {};
  std::string words;
  int inputs = 0;
  for (; at < list.Moves.size(); ++at) {
    words += (words.empty() ? "" : " ") + list.Moves[at].Word;
    if (list.Moves[at].Input) ++inputs;
  }
  return static_cast<int>(made.size()) + inputs == *par ? words : std::string();
}

}  // namespace

bool AskHint(TGame& g, const std::string& program) {
  const TWorld& w = g.World;
  const TLevelPack* pack = CurrentPackOf(g);
  if (g.Ui.Hint || pack == nullptr || g.Session.CurrentLevel < 1 || w.Run != TRunMode::Played ||
      g.Ui.GameState != TGameState::Game || !HeroAtRest(w)) {
    return false;
  }
  const std::optional<std::string> level = ReadLevelText(g, pack->FileName, g.Session.CurrentLevel);
  if (!level) return false;
  // The recording so far, maybe of no step yet, and the time since its last step or since
  // the level started: the solver searches from the same moment, and proves nothing.
  editor::TSolverFrom from;
  from.Recording = ReplayText(g);
  from.Wait = g.Cadencer.CurrentTime - (w.ReplaySteps.empty() ? w.LevelStartTime : w.LastRecordTime);
  from.Try = ShortestOnFromHere(g, *pack);
  auto h = std::make_shared<THintState>();
  h->Moves = MovesMade(g);
  h->LevelStart = w.LevelStartTime;
  h->Run = std::make_unique<editor::TSolverRun>(*level, g.Paths.TempPath, editor::TSolverLimits{1000000, HintSeconds},
                                                program, from);
  g.Ui.Hint = std::move(h);
  SayHint(g, Say(g, "looking for the way..."));
  return true;
}

void HintFrame(TGame& g) {
  if (g.Ui.HintOnReturn && g.Ui.GameState == TGameState::Game) {
    g.Ui.HintOnReturn = false;
    AskHint(g);
  }
  if (!g.Ui.Hint) return;
  THintState& h = *g.Ui.Hint;
  if (MovesMade(g) != h.Moves || g.World.LevelStartTime != h.LevelStart) {
    DropHint(g);
    return;
  }
  if (h.Run) {
    h.Run->Poll();
    if (!h.Run->Done()) return;
    ShowFound(g, h, h.Run->Result());
    h.Run.reset();
  }
  if (h.Next) PlaceArrow(g, *h.Next);
}

void DropHint(TGame& g) {
  g.Ui.Hint.reset();  // a search under way is stopped with its run
  g.Form.HintText->Hud.Text.clear();
  g.Form.HintArrow->Visible = false;
}

}  // namespace ug
