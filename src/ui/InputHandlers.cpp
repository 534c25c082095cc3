#include "ui/InputHandlers.h"

#include <cstddef>

#include "platform/Trace.h"
#include "rules/MoveHistory.h"
#include "ui/Dialogs.h"
#include "ui/Editor.h"
#include "ui/Play.h"
#include "ui/Screens.h"
#include "ui/Theatre.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

struct TRange {
  int Low, High;
};

template <size_t N>
bool InAny(int value, const TRange (&ranges)[N]) {
  for (const TRange& r : ranges) {
    if (value >= r.Low && value <= r.High) return true;
  }
  return false;
}

}  // namespace

bool IsRejectedCharacter(unsigned char ch) {
  static constexpr TRange rejected[] = {{13, 13}, {27, 27},   {33, 35},   {37, 47}, {58, 64},
                                        {91, 96}, {123, 126}, {168, 168}, {184, 185}};
  return ch >= 8 && ch <= 191 && InAny(ch, rejected);
}

void FormKeyDown(TGame& g, int keyIn) {
  Guarded(g, "{H2HFX-AW6V-N0Q-NCWGH-1RRV}", [&] {
    // Alt counts as no key: on the key-binding screen it clears a slot. Loading,
    // transitions, the name entry and the intro take no keys.
    const int key = keyIn == vk::Alt ? 0 : keyIn;
    if (const auto handler = ScreenOf(g.Ui.GameState).Key) handler(g, key);
  });
}

void FormKeyRepeat(TGame& g, int key) {
  // Nor the prompt for a key, which the held Enter that opened it would answer.
  if (ScreenOf(g.Ui.GameState).Key == &AnyKeyButton || g.Ui.GameState == TGameState::DetectKey) return;
  FormKeyDown(g, key);
}

void MenuKey(TGame& g, int key) {
  if (const int back = ScreenOf(g.Ui.GameState).EscapeButton; key == vk::Escape && back > 0) {
    ChooseButton(g, back);
  }
  NavigateMenu(g, key);
}

void NavigateMenu(TGame& g, int key) {
  Guarded(g, "{FUD4G-FV98-L81-6GRYP-XQD9}", [&] {
    const int s = g.Ui.SelectedButton;
    if (key == vk::Enter) {
      if (s != -1) {
        g.Ui.KeyboardActivated = true;
        ClickButton(g, s);
      }
      return;
    }
    const auto navigate = ScreenOf(g.Ui.GameState).Navigate;
    const TMenuMove move = navigate ? navigate(s, key) : TMenuMove{};
    if (move.Focus > 0) FocusButton(g, move.Focus);
    if (move.Click > 0) ClickButton(g, move.Click);
  });
}

void FormKeyPress(TGame& g, unsigned char ch) {
  Guarded(g, "{O8AYO-20O6-UGX-L3ZJT-1HR6}", [&] {
    if (const auto handler = ScreenOf(g.Ui.GameState).Char) handler(g, ch);
  });
}

void FormMouseMove(TGame& g, int x, int y) {
  Guarded(g, "{L35EC-GWC3-9YB-DDXKK-MXSY}", [&] {
    // A real movement brings the pointer back; a replay keeps it out of the picture.
    // Nor while loading or in the intro, which shows it when it ends.
    const TGameState state = g.Ui.GameState;
    const bool replay = state == TGameState::ViewReplay && !g.Theatre.Open;  // the theatre's controls want it
    const bool shown = !replay && state != TGameState::Intro && state != TGameState::Load;
    if (!g.Form.Pointer->Visible && shown && (x != g.Ui.MouseX || y != g.Ui.MouseY)) {
      g.Form.Pointer->Visible = true;
    }
    g.Ui.MouseX = x;
    g.Ui.MouseY = y;
  });
}

void FormMouseDown(TGame& g, int button) {
  Guarded(g, "{R0RF1-A6CG-8NB-A2KSF-DH66}", [&] {
    TWorld& w = g.World;
    // The pointer may have moved since the last frame's hover: hit-test where it is now.
    UpdateHover(g, true);
    PressButton(g);
    // A press on a button is the button's alone.
    if (g.Ui.SelectedButton >= 0) return;
    if (g.Ui.GameState == TGameState::Editor) {
      EditorMouse(g, button, true);
      return;
    }
    // While the left or right button is held the frame driver steers the hero by the mouse.
    g.Ui.MouseButtons[1] = button == MouseLeft;
    g.Ui.MouseButtons[2] = button == MouseRight;
    if (g.Ui.TileX != w.HeroX || g.Ui.TileY != w.HeroY || !TGrid<TMapCell>::Contains(w.HeroX, w.HeroY, w.HeroZ)) return;
    const TMapCell& trigger = w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ);
    const bool openExit = trigger.Kind == cell::Exit && trigger.Param == cell::ExitOpen;
    if (openExit || trigger.Kind == cell::Tunnel) PlayerMove(g, THeroInput::Up);
  });
}

void FormMouseWheel(TGame& g, int notches) {
  Guarded(g, "{WHL1M-WH2L-6RT-4KQ8E-ED21}", [&] {
    if (g.Ui.GameState == TGameState::Editor) EditorWheel(g, notches);
  });
}

void FormMouseUp(TGame& g, int button) {
  Guarded(g, "{A1XGL-51F0-01B-KCNYO-G101}", [&] {
    (void)button;  // any button
    if (g.Ui.GameState == TGameState::ViewReplay && !g.Theatre.Open) LeaveTheatre(g);
    if (g.Ui.GameState == TGameState::Editor) EditorMouse(g, button, false);
    UpdateHover(g, true);
    ReleaseButton(g);
    g.Ui.MouseButtons[1] = g.Ui.MouseButtons[2] = false;
  });
}

}  // namespace ug
