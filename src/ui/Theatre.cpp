/*
 * Draws the controls of a replay on the cinema bars and turns keys, clicks and the pointer into
 * calls that steer the film. WatchSolution and WatchBest fetch a recording and open the theatre;
 * ShowTheatre builds the title, the progress bar and the row of controls. TheatreFrame advances
 * the film and lays out row and progress anew, so the key and click handlers need not touch the
 * texts. LeaveTheatre ends the film and goes on according to its kind. Controls are known by their
 * tags, which must agree between building, hit test, colouring and clicks.
 */
#include "ui/Theatre.h"

#include <algorithm>
#include <cmath>

#include "effects/Letters.h"
#include "effects/Sound.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "replay/Replay.h"
#include "replay/ReplayFiles.h"
#include "replay/Theatre.h"
#include "rules/HeroChecks.h"
#include "ui/Dialogs.h"
#include "ui/InputHandlers.h"
#include "ui/Menus.h"
#include "ui/Windows.h"
#include "world/Game.h"
#include "world/SayLater.h"

namespace ug {
namespace {

// The controls of the bottom bar, by tag, left to right, and the progress bar's tag.
enum TControl : int { Back = 1, Pause, On, Frame, Speed, Take, Leave, ControlCount = Leave, Bar };

constexpr int WatchBestTag = 7;  // the level selection's button
constexpr float BarHeight = 8.0f;
constexpr float RowScale = 0.42f;
constexpr float CellPixels = 36.0f;  // the font's cell: every letter is as wide

struct TLayout {
  float Left, Right, BarY, RowY, TopY;
};

TLayout LayoutOf(const TGame& g) {
  const float W = static_cast<float>(g.Settings.ScreenWidth), H = static_cast<float>(g.Settings.ScreenHeight);
  const float m = SideMargin(g.Video, g.Settings.ScreenWidth, g.Settings.ScreenHeight);
  // At 800 by 600 with no side margin this gives Left 40, Right 760, BarY 546 and RowY 564; a
  // margin pushes Left and Right outward by its size.
  return {40.0f - m, W + m - 40.0f, H - 54.0f, H - 36.0f, 14.0f};
}

// 0.5 is treated apart, since the cast to int would print it as 0x.
std::string SpeedText(double speed) { return speed == 0.5 ? "0.5x" : std::to_string(static_cast<int>(speed)) + "x"; }

std::string ControlText(TGame& g, int tag) {
  const TTheatre& th = g.Theatre;
  switch (tag) {
    case Back:
      return "<<";
    case Pause:
      return th.Paused ? Say(g, "resume") : Say(g, "pause");
    case On:
      return ">>";
    case Frame:
      return Say(g, "frame");
    case Speed:
      return Say(g, "speed %s", SpeedText(TheatreSpeeds[std::clamp(th.Speed, 0, 3)]));
    case Take:
      return Say(g, "play from here");
    case Leave:
      return Say(g, "leave");
    default:
      return {};
  }
}

TSceneNode* Named(TGame& g, const char* name) { return g.Form.Texts->FindChild(name); }

TSceneNode& NamedText(TGame& g, const char* name, float x, float y, float scale, THudAlign align, std::uint32_t colour,
                      int tag) {
  TSceneNode& n = CreateText(g, "", x, y, tag, scale, align, colour, *g.Form.Texts);
  n.Name = name;
  return n;
}

// The row, centred, in as small a scale as its texts in this language need.
void LayRow(TGame& g) {
  const TLayout l = LayoutOf(g);
  TSceneNode& texts = *g.Form.Texts;
  std::vector<TSceneNode*> row;
  float letters = 0;
  for (int i = 0; i < texts.ChildCount(); ++i) {
    TSceneNode& n = texts.Child(i);
    if (n.Tag < Back || n.Tag > ControlCount) continue;
    // Written anew on each call, because the pause and speed controls change their words and so
    // the width of the row.
    n.Hud.Text = ControlText(g, n.Tag);
    row.push_back(&n);
    letters += static_cast<float>(n.Hud.Text.size());
  }
  constexpr float gap = 2.5f;  // letters between controls
  // Needs at least one control in the row, as size() - 1 is unsigned.
  const float count = letters + gap * static_cast<float>(row.size() - 1);
  // With 40 letters in seven controls, count is 40 + 2.5 * 6 = 55 cells, or 1980 pixels at full
  // size; in a span of 720 the scale becomes 0.36 and not 0.42.
  const float scale = std::min(RowScale, (l.Right - l.Left) / (count * CellPixels));
  float x = (l.Left + l.Right) / 2 - count * CellPixels * scale / 2;
  for (TSceneNode* n : row) {
    n->Hud.ScaleX = n->Hud.ScaleY = scale;
    n->Position = {x, l.RowY, 0.0f};
    x += (static_cast<float>(n->Hud.Text.size()) + gap) * CellPixels * scale;
  }
}

void ShowProgress(TGame& g) {
  const TLayout l = LayoutOf(g);
  const int moves = FilmMoves(g), played = MovesPlayed(g);
  // A film without moves counts as fully played, which also avoids a division by zero.
  const float share = moves > 0 ? static_cast<float>(played) / static_cast<float>(moves) : 1.0f;
  TSceneNode& layer = *g.Form.WindowLayer4;
  if (TSceneNode* fill = layer.FindChild("HSTheatreFill")) {
    fill->Hud.Width = (l.Right - l.Left) * share;
    // The sprite is placed by its centre, so the centre moves by half the width to hold the left
    // end still: a quarter played on a span from 40 to 760 gives width 180 and centre 130.
    fill->Position.x = l.Left + fill->Hud.Width / 2;
  }
  if (TSceneNode* knob = layer.FindChild("HSTheatreKnob")) knob->Position.x = l.Left + (l.Right - l.Left) * share;
  if (TSceneNode* count = Named(g, "HTTheatreMoves")) count->Hud.Text = Say(g, "move %1$d of %2$d", played, moves);
}

void LeaveFor(TGame& g, TTheatreFilm film) {
  if (film == TTheatreFilm::Solution) {
    ShowGameMenu(g);  // the game kept is back under it
    return;
  }
  // The level selection, on the level watched, with the menu's music.
  const int level = g.Session.CurrentLevel;
  PlaceBars(g, false);
  PlayMusic(g, 0);
  ShowLevelSelect(g);
  // Put back after ShowLevelSelect and before RefreshScreen, so that the redraw is for the level
  // that was watched.
  g.Session.CurrentLevel = level;
  RefreshScreen(g);
}

}  // namespace

void WatchSolution(TGame& g) {
  Guarded(g, "{TH4U1-SOLN-3RX-8ZPA1-TS01}", [&] {
    // A copy of the player's own steps, because LoadSolution leaves its film in the same
    // ReplaySteps. They are put back before OpenTheatre, so the world it opens over holds them
    // again.
    const std::vector<TReplay> mine = g.World.ReplaySteps;
    LoadSolution(g);
    std::vector<TReplay> film = std::move(g.World.ReplaySteps);
    g.World.ReplaySteps = mine;
    g.Ui.ShowLevelNumber = false;
    OpenTheatre(g, TTheatreFilm::Solution, std::move(film), true, false);
    g.Session.SolutionWatched = true;  // it may open the next level, but it scores nothing
    ShowTheatre(g);
  });
}

bool WatchBest(TGame& g) {
  return Guarded(g, "{TH4U2-BEST-6QL-1MVE2-TS02}", [&] {
    const TLevelPack* pack = CurrentPackOf(g);
    if (pack == nullptr || pack->CompletedLevels < g.Session.CurrentLevel) return false;
    auto film = LoadBestReplay(g, pack->FileName, g.Session.CurrentLevel);
    if (!film || film->empty()) return false;
    // Each return of false comes before this line, so a missing recording does not start the
    // level.
    StartChosenLevel(g, *pack, false);
    OpenTheatre(g, TTheatreFilm::Best, std::move(*film), false, true);
    return true;
  });
}

void ShowWatchBest(TGame& g) {
  const TLevelPack* pack = CurrentPackOf(g);
  const bool open = pack != nullptr && g.Session.CurrentLevel <= pack->CompletedLevels;
  // The test of open comes first, so a null pack is not dereferenced.
  const bool kept = open && FileExists(BestReplayPath(g, pack->FileName, g.Session.CurrentLevel));
  for (TSceneNode* layer : {g.Form.Buttons, g.Form.Labels}) {
    for (int i = 0; i < layer->ChildCount(); ++i) {
      if (layer->Child(i).Tag == WatchBestTag) layer->Child(i).Visible = kept;
    }
  }
}

void LevelSelectKey(TGame& g, int key) {
  if (key == 'W' || key == 'H') {
    WatchBest(g);
    return;
  }
  MenuKey(g, key);
}

void ShowTheatre(TGame& g) {
  Guarded(g, "{TH4U3-SHOW-2WB-5NKD3-TS03}", [&] {
    TFormObjects& f = g.Form;
    ClearScreen(g);
    f.Pointer->Visible = false;  // until the mouse moves
    const TLayout l = LayoutOf(g);
    const char* title = g.Theatre.Film == TTheatreFilm::Solution ? SayLater("solution")
                        : g.Theatre.Film == TTheatreFilm::Best   ? SayLater("your best")
                                                                 : SayLater("replay");
    NamedText(g, "HTTheatreTitle", l.Left, l.TopY, 0.5f, THudAlign::Left, ColorTitle, 0).Hud.Text = Say(g, title);
    NamedText(g, "HTTheatreMoves", l.Right, l.TopY, 0.5f, THudAlign::Right, ColorLabel, 0);
    const float length = l.Right - l.Left;
    CreatePlainSprite("HSTheatreBar", (l.Left + l.Right) / 2, l.BarY, length, BarHeight, {0.25f, 0.25f, 0.3f, 1.0f}, 0,
                      *f.WindowLayer4);
    CreatePlainSprite("HSTheatreFill", l.Left, l.BarY, 0, BarHeight, {1.0f, 0.84f, 0.05f, 1.0f}, 0, *f.WindowLayer4);
    CreatePlainSprite("HSTheatreKnob", l.Left, l.BarY, 6, 20, {1.0f, 1.0f, 1.0f, 1.0f}, 0, *f.WindowLayer4);
    // Creation in tag order fixes the order from left to right, since LayRow walks the children as
    // they stand. LayRow also fills in the texts and their places.
    for (int tag = Back; tag <= ControlCount; ++tag) {
      CreateText(g, "", 0, l.RowY, tag, RowScale, THudAlign::Left, ColorLabel, *f.Texts);
    }
    LayRow(g);
    ShowProgress(g);
    // WatchSolution calls this directly and needs the change of state; when the state is already
    // set, it is not entered a second time.
    if (g.Ui.GameState != TGameState::ViewReplay) ChangeState(g, TGameState::ViewReplay);
  });
}

void TheatreKey(TGame& g, int key) {
  Guarded(g, "{TH4U4-KEYS-7TC-4BHJ4-TS04}", [&] {
    TTheatre& th = g.Theatre;
    if (!th.Open) {
      LeaveTheatre(g);  // a recording played without its controls ends at any key
      return;
    }
    switch (key) {
      case vk::Escape:
        LeaveTheatre(g);
        return;
      case vk::Space:
      case 'P':
      case vk::Backspace:  // the pad's X
        PauseTheatre(g, !th.Paused);
        return;
      case vk::Left:
        MoveBack(g);
        return;
      case vk::Right:
        MoveOn(g);
        return;
      case vk::Up:
        SetTheatreSpeed(g, th.Speed + 1);
        return;
      case vk::Down:
        SetTheatreSpeed(g, th.Speed - 1);
        return;
      case vk::Comma:
        StepTheatreFrameBack(g);
        return;
      case vk::Period:
      case 'F':
      case 'Y':  // the pad's right shoulder
        StepTheatreFrame(g);
        return;
      case vk::Home:
        SeekMove(g, 0, !th.Paused);
        return;
      case vk::End:
        SeekMove(g, FilmMoves(g), !th.Paused);
        return;
      case vk::Enter:
        // The control the pointer is on, else the game from here (the pad's A).
        if (g.Form.Pointer->Visible && g.Ui.SelectedButton > 0) {
          TheatreClick(g, g.Ui.SelectedButton);
        } else {
          PlayFromHere(g);
        }
        return;
      default:
        return;
    }
  });
}

void TheatreClick(TGame& g, int tag) {
  Guarded(g, "{TH4U5-CLIK-9YF-6PLM5-TS05}", [&] {
    TTheatre& th = g.Theatre;
    switch (tag) {
      case Back:
        MoveBack(g);
        return;
      case Pause:
        PauseTheatre(g, !th.Paused);
        return;
      case On:
        MoveOn(g);
        return;
      case Frame:
        StepTheatreFrame(g);
        return;
      case Speed:
        // Wraps from the last speed to the first, as one button has to reach all four; the Up and
        // Down keys step both ways.
        SetTheatreSpeed(g, (th.Speed + 1) % 4);
        return;
      case Take:
        PlayFromHere(g);
        return;
      case Leave:
        LeaveTheatre(g);
        return;
      case Bar: {
        const TLayout l = LayoutOf(g);
        // The hit test accepts 6 pixels past each end, hence the clamp. On a span from 40 to 760,
        // MouseX 400 gives 0.5; with 21 moves lround turns 10.5 into move 11.
        const float share = std::clamp((static_cast<float>(g.Ui.MouseX) - l.Left) / (l.Right - l.Left), 0.0f, 1.0f);
        SeekMove(g, static_cast<int>(std::lround(share * static_cast<float>(FilmMoves(g)))), !th.Paused);
        return;
      }
      default:
        return;
    }
  });
}

bool TheatreFrame(TGame& g, double time) {
  if (PlaybackTick(g, time)) return true;  // the last pass is over: nothing else this frame
  if (HeroChecksDue(g, time, ReplayContactPeriod)) MonsterContact(g);
  // WatchBest opens the theatre without building the screen itself, so the title's presence tells
  // whether there are controls to lay out.
  if (g.Theatre.Open && g.Form.Texts->FindChild("HTTheatreTitle") != nullptr) {
    LayRow(g);
    ShowProgress(g);
  }
  return false;
}

int TheatreHitTest(TGame& g) {
  const TLayout l = LayoutOf(g);
  const float x = static_cast<float>(g.Ui.MouseX), y = static_cast<float>(g.Ui.MouseY);
  // Tested before the row, so the bar wins where the two zones meet, 12 pixels below its middle.
  // Its tag is 8, past ControlCount, so the loops over the controls leave it out.
  if (x >= l.Left - 6 && x <= l.Right + 6 && std::abs(y - l.BarY) <= 12) return Bar;
  const TSceneNode& texts = *g.Form.Texts;
  for (int i = 0; i < texts.ChildCount(); ++i) {
    const TSceneNode& n = texts.Child(i);
    if (n.Tag < Back || n.Tag > ControlCount) continue;
    const float w = static_cast<float>(n.Hud.Text.size()) * CellPixels * n.Hud.ScaleX;
    const float h = CellPixels * n.Hud.ScaleY;
    if (x >= n.Position.x - 8 && x <= n.Position.x + w + 8 && y >= n.Position.y - 6 && y <= n.Position.y + h + 6) {
      return n.Tag;
    }
  }
  return -1;
}

void LightTheatre(TGame& g) {
  TSceneNode& texts = *g.Form.Texts;
  const bool canTake = g.Theatre.Open && g.World.HeroAction != maDead && !g.World.HeroDoomed;
  for (int i = 0; i < texts.ChildCount(); ++i) {
    TSceneNode& n = texts.Child(i);
    if (n.Tag < Back || n.Tag > ControlCount) continue;
    // Grey wins over the hover colour. This only colours the text: a click still calls
    // PlayFromHere, which can itself return false.
    const bool off = n.Tag == Take && !canTake;
    n.Hud.Color = TintOf(off ? 0x808080u : n.Tag == g.Ui.SelectedButton ? ColorHover : ColorLabel);
  }
}

void LeaveTheatre(TGame& g) {
  Guarded(g, "{TH4U6-LEAV-5GE-2QRS6-TS06}", [&] {
    const TTheatreFilm film = g.Theatre.Film;
    if (!g.Theatre.Open || film == TTheatreFilm::Console) {
      // As a replay from the console always ended: the game on from here.
      if (PlayFromHere(g)) return;
      // Reached when PlayFromHere returns false: the film is closed and the bars lead to the Game
      // state, which is set as the next one before CinemaBarsOut is called.
      CloseTheatre(g);
      g.Ui.CinemaNextState = TGameState::Game;
      CinemaBarsOut(g);
      return;
    }
    // The film's kind was read before this call, because LeaveFor still needs it to choose between
    // the pause menu and the level selection.
    CloseTheatre(g);
    LeaveFor(g, film);
  });
}

}  // namespace ug
