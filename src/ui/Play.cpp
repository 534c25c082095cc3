#include "ui/Play.h"

#include <cmath>
#include <optional>

#include "platform/Trace.h"
#include "platform/Picking.h"
#include "replay/Replay.h"
#include "rules/Creatures.h"
#include "rules/HeroChecks.h"
#include "rules/HeroActions.h"
#include "rules/HeroAnimation.h"
#include "rules/HeroMove.h"
#include "rules/MoveHistory.h"
#include "ui/Console.h"
#include "ui/Editor.h"
#include "ui/Hint.h"
#include "ui/Hints.h"
#include "ui/Hud.h"
#include "ui/InputHandlers.h"
#include "ui/Menus.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

// A key acting on an in-game button: the next screen puts the pointer on its first button.
void Activate(TGame& g, int tag) {
  g.Ui.KeyboardActivated = true;
  ChooseButton(g, tag);
}

void PollKeys(TGame& g) {
  if (g.Ui.MouseButtons[1] || g.Ui.MouseButtons[2]) {
    g.Calls.MouseSteer(g);
    return;
  }
  // The player's key for each move, and the key a gamepad holds for it whatever the bindings.
  struct TBinding {
    int Key, PadKey;
    THeroInput Input;
  };
  const TSettings& s = g.Settings;
  const TBinding bindings[] = {{s.KeyLeft, vk::Left, THeroInput::Left},
                               {s.KeyRight, vk::Right, THeroInput::Right},
                               {s.KeyUp, vk::Up, THeroInput::Up},
                               {s.KeyDown, vk::Down, THeroInput::Down},
                               {s.KeyBlow, vk::Space, THeroInput::Strike}};
  IInput& input = g.Platform.Input;
  for (auto [key, padKey, heroInput] : bindings) {
    if (input.IsKeyDown(key) || input.IsPadDown(padKey)) {
      PlayerMove(g, heroInput);
      return;
    }
  }
}

void HintCell(TGame& g) {
  TWorld& w = g.World;
  const THint& hint = w.HintMap(w.HeroX, w.HeroY, w.HeroZ);
  if (hint.Present) {
    if (!g.Ui.HintShown) ShowHint(g, hint.Picture);
    if (hint.Picture != g.Ui.ShownHint) CloseHintWindow(g);
  } else if (g.Ui.HintShown && g.Form.WindowLayer1->ChildCount() > 0 &&
             g.Cadencer.CurrentTime - g.Form.WindowLayer1->Child(0).TagFloat > 2.0) {
    CloseHintWindow(g);
  }
}

void PickTile(TGame& g) {
  if (!g.Scene.Drawn) return;  // nothing on screen to point at
  const glm::ivec2 size = g.Platform.Input.ViewSize();
  const glm::ivec2 p = g.Platform.Input.PointerInView();
  // The world is seen beyond the screen's sides in a wide view.
  const TView view = ScreenView(*g.Form.Camera, size, SideMargin(g.Video, size.x, size.y));
  if (p.x < view.Left || p.y < 0 || p.x >= view.Left + view.Size.x || p.y >= size.y) return;
  const auto hit = PickOnPlaneZ(view, glm::vec2(p), 2.0f);
  if (!hit) return;
  // Round to nearest, ties to even.
  g.Ui.TileX = static_cast<int>(std::nearbyint(hit->x - 0.5f));
  g.Ui.TileY = static_cast<int>(std::nearbyint(hit->y - 0.5f));
}

// The hero's checks, then the hint under him and the tile under the pointer, then the
// monsters' touch.
// Keys the player gave to the hero's moves keep that meaning.
bool BoundToAMove(const TSettings& s, int key) {
  return key == s.KeyLeft || key == s.KeyRight || key == s.KeyUp || key == s.KeyDown || key == s.KeyBlow;
}

void PlayChecks(TGame& g, double time) {
  HeroChecks(g, time);
  HintCell(g);
  PickTile(g);
  MonsterContact(g);
}

}  // namespace

void PlayKey(TGame& g, int key) {
  TWorld& w = g.World;
  g.Form.Pointer->Visible = false;
  if (key == vk::F2 && !(w.HeroAction == maDead && g.Session.Lives == 0)) Activate(g, 2);  // "again"
  // Only "again" acts while the hero is dead.
  if (w.HeroAction == maDead) return;
  if (key == vk::Escape && EditorTestPlaying(g)) {
    LeaveTestPlay(g);
  } else if (key == vk::Escape) {
    Activate(g, 1);  // "menu"
  } else if (key == vk::Backquote && g.Settings.DebugMode) {
    OpenConsole(g);
  } else if (key == vk::F12) {
    g.Session.HungerFrozen = !g.Session.HungerFrozen;
  } else if (key == vk::F1) {
    g.Ui.KeyboardActivated = true;
    g.Ui.ReturnState = g.Ui.GameState;
    ShowHelp(g);
  } else if ((key == vk::Backspace || key == 'Z' || key == 'Y') && !BoundToAMove(g.Settings, key)) {
    // Shift+Backspace and Y make again what Backspace and Z took back.
    const bool again = key == 'Y' || (key == vk::Backspace && g.Platform.Input.IsKeyDown(vk::Shift));
    if (again ? RedoMove(g) : UndoMove(g)) ShowWorld(g);
    return;
  } else if (key == 'H' && !BoundToAMove(g.Settings, key)) {
    AskHint(g);
    return;
  }
  // A pad's A strikes in play: the Enter it sends clicks no button a key left selected.
  if (key == vk::Enter && g.Platform.Input.IsPadDown(vk::Space)) return;
  NavigateMenu(g, key);
}

bool PlayFrame(TGame& g, double time) {
  PollKeys(g);
  HintFrame(g);
  if (HeroChecksDue(g, time, PlayCheckPeriod)) PlayChecks(g, time);
  return false;
}

void MouseSteer(TGame& g) {
  Guarded(g, "{9FUZ9-4UV2-MYL-4PGI8-UN6Q}", [&] {
    const TWorld& w = g.World;
    const int hx = w.HeroX, hy = w.HeroY, tx = g.Ui.TileX, ty = g.Ui.TileY;
    // Whether the spring column the hero is in goes on up (1) or down (-1).
    auto column = [&](int dy) { return InsideSpringColumn(g, hx, dy > 0 ? hy + 1 : hy, w.HeroZ); };
    if (g.Ui.MouseButtons[1]) {
      using enum THeroInput;
      std::optional<THeroInput> input;
      if (tx > hx && ty > hy) input = column(1) ? Up : Right;
      else if (tx < hx && ty > hy) input = column(1) ? Up : Left;
      else if (tx > hx && ty < hy) input = column(-1) ? Down : Right;
      else if (tx < hx && ty < hy) input = column(-1) ? Down : Left;
      else if (tx > hx) input = Right;
      else if (tx < hx) input = Left;
      else if (ty > hy) input = Up;
      else if (ty < hy) input = Down;
      if (input) PlayerMove(g, *input);
    } else if (g.Ui.MouseButtons[2]) {
      if (tx > hx && (w.HeroFacing == 1 || w.HeroFacing == 0))
        PlayerMove(g, THeroInput::Right);
      else if (tx < hx && (w.HeroFacing == 2 || w.HeroFacing == 0))
        PlayerMove(g, THeroInput::Left);
      else
        PlayerMove(g, THeroInput::Strike);
    }
  });
}

}  // namespace ug
