#include "ui/Input.h"

#include <cstddef>

#include "platform/Trace.h"
#include "ui/Console.h"
#include "ui/Menus.h"
#include "ui/Options.h"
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

// The Right key copies the newest history line letter by letter, from after its ": ".
void CopyHistoryLetter(TInterfaceState& ui) {
  const std::string& newest = ui.ConsoleHistory.back();
  const size_t at = ui.ConsoleLine.size() + 2;
  if (at < newest.size()) ui.ConsoleLine += newest[at];
}

// A key acting as a click on button tag of the screen.
void Choose(TGame& g, int tag) {
  g.Ui.SelectedButton = tag;
  DispatchClick(g);
}

// The same from a key in play: the next screen puts the pointer on its first button.
void Activate(TGame& g, int tag) {
  g.Ui.KeyboardActivated = true;
  Choose(g, tag);
}

void LeaveReplay(TGame& g) {
  g.Ui.CinemaNextState = gsGame;
  CinemaBarsOut(g);
}

}  // namespace

bool IsRejectedBindingKey(int key) {
  static constexpr TRange rejected[] = {{8, 8},     {16, 16},   {18, 20},   {27, 27},  {33, 36},
                                        {46, 46},   {96, 107},  {109, 111}, {112, 123}, {192, 192}};
  return key >= 8 && key <= 199 && InAny(key, rejected);
}

bool IsRejectedCharacter(unsigned char ch) {
  static constexpr TRange rejected[] = {{13, 13}, {27, 27},   {33, 35},   {37, 47}, {58, 64},
                                        {91, 96}, {123, 126}, {168, 168}, {184, 185}};
  return ch >= 8 && ch <= 191 && InAny(ch, rejected);
}

void FormKeyDown(TGame& g, int keyIn) {
  Guarded(g, "{H2HFX-AW6V-N0Q-NCWGH-1RRV}", [&] {
    TWorld& w = g.World;
    // Alt counts as no key: on the key-binding screen it clears a slot.
    const int key = keyIn == vk::Alt ? 0 : keyIn;
    switch (g.Ui.GameState) {
      case gsGame:
        g.Form.HSCursor->Visible = false;
        if (key == vk::F2 && !(w.HeroAction == maDead && g.Session.Lives == 0)) Activate(g, 2);  // "again"
        // Only "again" acts while the hero is dead.
        if (w.HeroAction == maDead) return;
        if (key == vk::Escape) {
          Activate(g, 1);  // "menu"
        } else if (key == vk::Backquote && g.Settings.DebugMode) {
          OpenConsole(g);
        } else if (key == vk::F12) {
          g.Session.HungerFrozen = !g.Session.HungerFrozen;
        } else if (key == vk::F1) {
          g.Ui.KeyboardActivated = true;
          g.Ui.ReturnState = g.Ui.GameState;
          ShowHelp(g);
        }
        NavigateMenu(g, key);
        return;
      case gsConsole:
        if (key == vk::Backquote) {
          CloseConsole(g);
        } else if (key == vk::Right) {
          CopyHistoryLetter(g.Ui);
        }
        return;
      case gsViewReplay:
        LeaveReplay(g);
        return;
      case gsMainMenu:
        if (key == vk::Escape) Choose(g, 5);  // the quit question
        NavigateMenu(g, key);
        return;
      case gsSelect:
      case gsDefineKeys:
        NavigateMenu(g, key);
        return;
      case gsDetectKey:
        CaptureKey(g, key);
        return;
      case gsComplete:
      case gsCongratulations:
      case gsGameOver:
        // Any key is the one button, once level complete has shown it.
        if (g.Ui.GameState == gsComplete &&
            (g.Form.DCButtons->ChildCount() == 0 || !g.Form.DCButtons->Child(0).Visible)) {
          return;
        }
        Choose(g, 1);
        g.Ui.KeyboardActivated = true;
        return;
      case gsQuitGame:
      case gsRestart:
      case gsQuitLevel:
      case gsSolution:
        if (key == vk::Escape) Choose(g, 2);  // "no"
        NavigateMenu(g, key);
        return;
      case gsHighScores:
      case gsHelp:
      case gsOptions:
      case gsGameMenu:
        if (key == vk::Escape) Choose(g, 1);  // the way back
        NavigateMenu(g, key);
        return;
      default:
        // Loading, transitions, the name entry and the intro take no keys.
        return;
    }
  });
}

void NavigateMenu(TGame& g, int key) {
  Guarded(g, "{FUD4G-FV98-L81-6GRYP-XQD9}", [&] {
    const int s = g.Ui.SelectedButton;
    if (key == vk::Enter) {
      if (s != -1) {
        g.Ui.KeyboardActivated = true;
        DispatchClick(g);
      }
      return;
    }
    // The button each key leads to; 0 stays, -1 clicks the one selected.
    int to = 0;
    switch (g.Ui.GameState) {
      case gsMainMenu:
      case gsGameMenu:
        // Up and Down go round the five buttons.
        if (key == vk::Up) to = s < 1 || s > 5 ? 1 : (s == 1 ? 5 : s - 1);
        if (key == vk::Down) to = s < 1 || s > 5 ? 1 : (s == 5 ? 1 : s + 1);
        break;
      case gsSelect:
        // Up and Down between the two big buttons; Left and Right on the level arrows,
        // clicking them once there, so a held key steps through the levels.
        if (key == vk::Up || key == vk::Down) to = s == 1 ? 2 : 1;
        if (key == vk::Left) to = s == 5 ? -1 : 5;
        if (key == vk::Right) to = s == 6 ? -1 : 6;
        break;
      case gsHelp:
        // Left and Right go to the page arrows, and turn the page once there.
        if (key == vk::Left) to = s == -1 || s == 3 ? 1 : s == 1 ? 2 : -1;
        if (key == vk::Right) to = s == -1 || s == 2 ? 1 : s == 1 ? 3 : -1;
        break;
      case gsOptions:
        // Up and Down between "принять" and "клавиатура"; from an arrow to "принять".
        if (key == vk::Up && s != 1) to = 1;
        if (key == vk::Down) to = s == 1 ? 2 : s == 2 ? 0 : 1;
        break;
      case gsHighScores:
      case gsDefineKeys:
        if (s == -1) to = 1;
        break;
      case gsQuitGame:
      case gsRestart:
      case gsQuitLevel:
      case gsSolution:
        if (key == vk::Left && (s == -1 || s == 2)) to = 1;
        if (key == vk::Right && (s == -1 || s == 1)) to = 2;
        break;
      default:
        break;
    }
    if (to == -1) {
      DispatchClick(g);
    } else if (to > 0) {
      PointAtButton(g, to);
    }
  });
}

void FormKeyPress(TGame& g, unsigned char ch) {
  Guarded(g, "{O8AYO-20O6-UGX-L3ZJT-1HR6}", [&] {
    if (g.Ui.GameState == gsEnterName) {
      TypeNameCharacter(g, ch);
      return;
    }
    if (g.Ui.GameState != gsConsole) return;
    if (ch == vk::Enter) {
      SubmitConsoleLine(g);
    } else if (IsRejectedCharacter(ch)) {
      return;
    } else if (ch == vk::Backspace) {
      if (!g.Ui.ConsoleLine.empty()) g.Ui.ConsoleLine.pop_back();
    } else {
      g.Ui.ConsoleLine += static_cast<char>(ch);
    }
  });
}

void FormMouseMove(TGame& g, int x, int y) {
  Guarded(g, "{L35EC-GWC3-9YB-DDXKK-MXSY}", [&] {
    // A real movement brings the pointer back; a replay keeps it out of the picture.
    if (!g.Form.HSCursor->Visible && g.Ui.GameState != gsViewReplay && (x != g.Ui.MouseX || y != g.Ui.MouseY)) {
      g.Form.HSCursor->Visible = true;
    }
    g.Ui.MouseX = x;
    g.Ui.MouseY = y;
  });
}

void FormMouseDown(TGame& g, int button) {
  Guarded(g, "{R0RF1-A6CG-8NB-A2KSF-DH66}", [&] {
    TWorld& w = g.World;
    PressButton(g);
    // A press on a button is the button's alone.
    if (g.Ui.SelectedButton >= 0) return;
    // While the left or right button is held the frame driver steers the hero by the mouse.
    g.Ui.MouseButtons[1] = button == MouseLeft;
    g.Ui.MouseButtons[2] = button == MouseRight;
    if (g.Ui.TileX != w.HeroX || g.Ui.TileY != w.HeroY || !TGrid<TMapCell>::Contains(w.HeroX, w.HeroY, w.HeroZ)) return;
    const TMapCell& trigger = w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ);
    const bool openExit = trigger.Kind == cell::Exit && trigger.Param == cell::ExitOpen;
    if (openExit || trigger.Kind == cell::Tunnel) g.Calls.HeroMove(g, 3);
  });
}

void FormMouseUp(TGame& g, int button) {
  Guarded(g, "{A1XGL-51F0-01B-KCNYO-G101}", [&] {
    (void)button;  // any button
    if (g.Ui.GameState == gsViewReplay) LeaveReplay(g);
    ReleaseButton(g);
    g.Ui.MouseButtons[1] = g.Ui.MouseButtons[2] = false;
  });
}

}  // namespace ug
