#include "ui/Windows.h"

#include <cmath>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "ui/Dialogs.h"
#include "ui/Hints.h"
#include "ui/Hud.h"
#include "platform/FontPage.h"
#include "ui/Menus.h"
#include "ui/Options.h"
#include "ui/Screens.h"
#include "world/Game.h"

namespace ug {
namespace {

// Bars and corners both travel 70 pixels (the top bar from -50 to 20, a corner from 14 to 84), so
// a transition takes about 0.35 seconds.
constexpr float BarSpeed = 200.0f;  // pixels per second
constexpr float HoverGrowth = 4.0f;  // pixels a hovered button without a label grows
constexpr float PressShift = 2.0f;   // pixels a pressed button and its label move

// Moves button k (child k - 1) and its label, when it has one, by d pixels both ways.
void ShiftButton(TGame& g, int k, float d) {
  for (TSceneNode* layer : {g.Form.Buttons, g.Form.Labels}) {
    if (k >= 1 && layer->ChildCount() >= k) {
      TSceneNode& n = layer->Child(k - 1);
      n.Position.x += d;
      n.Position.y += d;
    }
  }
}

// The screen the bars lead to is built as they close in (a dialog between the bars) or
// as they open out (any other screen).
void OpenBehindBars(TGame& g, TGameState next, bool closingIn) {
  const TScreen& screen = ScreenOf(next);
  // A screen is built in only one of the two directions. When the direction does not match,
  // nothing is built, yet the caller still changes the state.
  if (screen.Open && screen.BetweenBars == closingIn) screen.Open(g);
}

void DetachBars(TGame& g) {
  g.Form.TopBar->OnProgress = nullptr;
  g.Form.BottomBar->OnProgress = nullptr;
}

void BarsInStep(TGame& g, TSceneNode& bar, double dt) {
  TFormObjects& f = g.Form;
  const float H = static_cast<float>(g.Settings.ScreenHeight);
  const float step = BarSpeed * static_cast<float>(dt);
  if (bar.Tag == 2) {
    if (bar.Position.y > H - 20.0f) {
      bar.Position.y -= step;
      f.CornerBottomLeft->Position.y -= step;
      f.CornerBottomRight->Position.y = f.CornerBottomLeft->Position.y;
    }
    return;
  }
  if (bar.Position.y < 20.0f) {
    bar.Position.y += step;
    f.CornerTopLeft->Position.y += step;
    f.CornerTopRight->Position.y = f.CornerTopLeft->Position.y;
  }
  if (bar.Position.y >= 20.0f) {
    DetachBars(g);
    PlaceBars(g, true);
    OpenBehindBars(g, g.Ui.CinemaNextState, true);
    ChangeState(g, g.Ui.CinemaNextState);
  }
}

void BarsOutStep(TGame& g, TSceneNode& bar, double dt) {
  TFormObjects& f = g.Form;
  const float H = static_cast<float>(g.Settings.ScreenHeight);
  const float step = BarSpeed * static_cast<float>(dt);
  if (bar.Tag == 2) {
    if (bar.Position.y < H + 50.0f) {
      bar.Position.y += step;
      f.CornerBottomLeft->Position.y += step;
      f.CornerBottomRight->Position.y = f.CornerBottomLeft->Position.y;
    }
    return;
  }
  if (bar.Position.y > -50.0f) {
    bar.Position.y -= step;
    f.CornerTopLeft->Position.y -= step;
    f.CornerTopRight->Position.y = f.CornerTopLeft->Position.y;
  }
  if (bar.Position.y <= -50.0f) {
    DetachBars(g);
    PlaceBars(g, false);
    g.Ui.HintShown = false;
    OpenBehindBars(g, g.Ui.CinemaNextState, false);
    ChangeState(g, g.Ui.CinemaNextState);
  }
}

void Attach(TGame& g, void (*step)(TGame&, TSceneNode&, double)) {
  for (TSceneNode* bar : {g.Form.TopBar, g.Form.BottomBar}) {
    bar->OnProgress = [&g, step](TSceneNode& self, double dt, double) { step(g, self, dt); };
  }
}

}  // namespace

void PlaceBars(TGame& g, bool in) {
  TFormObjects& f = g.Form;
  const float W = static_cast<float>(g.Settings.ScreenWidth);
  const float H = static_cast<float>(g.Settings.ScreenHeight);
  const float m = SideMargin(g.Video, g.Settings.ScreenWidth, g.Settings.ScreenHeight);  // the view's edges
  const float corner = in ? 84.0f : 14.0f;
  f.TopBar->Position.y = in ? 20.0f : -50.0f;
  f.BottomBar->Position.y = in ? H - 20.0f : H + 50.0f;
  f.CornerTopLeft->Position = {14.0f - m, corner, 0.0f};
  f.CornerBottomLeft->Position = {14.0f - m, H - corner, 0.0f};
  f.CornerBottomRight->Position = {W - 14.0f + m, H - corner, 0.0f};
  f.CornerTopRight->Position = {W - 14.0f + m, corner, 0.0f};
}

void CinemaBarsIn(TGame& g) {
  Guarded(g, "{4I08G-10Q7-WYS-FNBFL-2BI0}", [&] {
    ChangeState(g, TGameState::Cinema);
    Attach(g, BarsInStep);
    DropHintWindow(g);
  });
}

void CinemaBarsOut(TGame& g) {
  Guarded(g, "{IY2KE-YMR3-T0Z-PCV9W-XDU1}", [&] {
    if (g.Ui.CinemaNextState == TGameState::Game) ShowGameHud(g);
    ChangeState(g, TGameState::Cinema);
    Attach(g, BarsOutStep);
  });
}

namespace {

// A named interface sprite, or the one the layer already has under that name.
TSceneNode& LayerSprite(TSceneNode& layer, const std::string& name, const char* library, std::string material,
                        float x, float y, float width, float height) {
  // An existing sprite comes back untouched: the size, position and material passed in are ignored
  // until the layer is cleared.
  if (TSceneNode* old = layer.FindChild(name)) return *old;
  TSceneNode& n = layer.AddChild(TNodeKind::HudSprite, name);
  n.Hud.Width = width;
  n.Hud.Height = height;
  n.Position = {x, y, 0.0f};
  n.MaterialLibrary = library;
  n.Material = std::move(material);
  return n;
}

}  // namespace

std::string LocalPicture(TGame& g, std::string material) {
  if (g.Settings.Language == TLanguage::Russian) return material;
  // The language's own picture, else the English one (read by more players than Russian).
  for (const char* code : {LanguageCode(g.Settings.Language), "en"}) {
    const std::string local = material + "_" + code;
    if (g.MLInterface2.Find(local) != nullptr) return local;
  }
  return material;
}

TSceneNode& CreateWindowSprite(TGame& g, const std::string& name, std::string_view picture, float x, float y,
                               float width, float height, TSceneNode& layer) {
  // The lambda spells out its reference return type; a deduced one would drop the reference and
  // return a copy of the node.
  return Guarded(g, "{DGV5Z-N8NM-N5Q-7XNWF-FH7Q}", [&]() -> TSceneNode& {
    // The name is cut at its first dot, so "Help.jpg" looks up "Help". Without a dot, find gives
    // npos and substr keeps the whole name.
    return LayerSprite(layer, name, "MLInterface2", LocalPicture(g, std::string(picture.substr(0, picture.find('.')))),
                       x, y, width, height);
  });
}

TSceneNode& CreateButton(TGame& g, const std::string& name, const std::string& material, float x, float y,
                         float width, float height, int tag, TSceneNode& layer) {
  return Guarded(g, "{E3W63-0K4H-0DD-IYB8F-EX1P}", [&]() -> TSceneNode& {
    // Asked before LayerSprite, after which the name exists in either case. A button that was
    // already there keeps its tag.
    const bool existed = layer.FindChild(name) != nullptr;
    TSceneNode& n = LayerSprite(layer, name, "MLInterface1", material, x, y, width, height);
    if (!existed) n.Tag = tag;
    return n;
  });
}

TSceneNode& CreatePlainSprite(const std::string& name, float x, float y, float width, float height, glm::vec4 colour,
                              int tag, TSceneNode& layer) {
  // Unlike LayerSprite this does not look for the name, so a second call adds a second sprite.
  TSceneNode& n = layer.AddChild(TNodeKind::HudSprite, name);
  n.Hud.Width = width;
  n.Hud.Height = height;
  n.Position = {x, y, 0.0f};
  n.MaterialLibrary = "MLInterface1";
  n.Material = "WhiteBG";
  n.Hud.Color = colour;
  n.Tag = tag;
  return n;
}

TSceneNode& CreateText(TGame& g, const std::string& text, float x, float y, int tag, float scale, THudAlign align,
                       std::uint32_t colour, TSceneNode& layer) {
  return Guarded(g, "{0ET0X-EYSO-S0U-2FMGF-G6PY}", [&]() -> TSceneNode& {
    // The node has no name, so each call adds another text; to change one later, keep the
    // reference or find it by its tag or place.
    TSceneNode& n = layer.AddChild(TNodeKind::HudText, "");
    n.Hud.Align = align;
    n.Hud.Text = text;
    n.Position = {x, y, 0.0f};
    n.Tag = tag;
    n.Hud.Font = THudFont::Bitmap;
    n.Hud.ScaleX = n.Hud.ScaleY = scale;
    n.Hud.Color = TintOf(colour);
    return n;
  });
}

TSceneNode& CreateLabel(TGame& g, std::string_view utf8, float x, float y, int tag) {
  return Guarded(g, "{UZFVR-7SF3-E57-7IXW7-U2RY}", [&]() -> TSceneNode& {
    return CreateText(g, Say(g, utf8), x, y, tag, 0.5f, THudAlign::Centre, ColorLabel, *g.Form.Labels);
  });
}

// Dialogs are laid out for 800 x 600 and centred on the larger screen: (1024 - 800) / 2 = 112
// across and (768 - 600) / 2 = 84 down.
float DialogOffsetX(const TGame& g) { return g.Settings.ScreenWidth == 1024 ? 112.0f : 0.0f; }
float DialogOffsetY(const TGame& g) { return g.Settings.ScreenWidth == 1024 ? 84.0f : 0.0f; }

void BeginScreen(TGame& g) {
  Guarded(g, "{1CKT7-QXQO-4XT-RTOE6-ZV2E}", [&] {
    ChangeState(g, TGameState::Load);
    g.Cadencer.SetEnabled(false);
    ClearScreen(g);
  });
}

void EndScreen(TGame& g, TGameState state) {
  Guarded(g, "{5NW4T-NPXG-0YN-G9AMP-I0QN}", [&] {
    g.Cadencer.SetEnabled(true);
    ChangeState(g, state);
    FocusFirstButton(g);  // the state's own first button
  });
}

void ClearScreen(TGame& g) {
  Guarded(g, "{37KZ6-CTLZ-C4Z-R6POS-1KZW}", [&] {
    TFormObjects& f = g.Form;
    g.Ui.SelectedButton = -1;
    g.Ui.HoverSeenX = g.Ui.HoverSeenY = -1;  // the next hover looks under the pointer
    for (TSceneNode* layer :
         {f.WindowLayer1, f.WindowLayer2, f.WindowLayer3, f.WindowLayer4, f.Buttons, f.Labels, f.Texts}) {
      layer->FreeChildren();
    }
    // An open hint window went with the first two layers: the hint may open again.
    g.Ui.HintShown = false;
    g.Ui.ShownHint.clear();
    for (TSceneNode* group : {f.HudGroup, f.HudPanel, f.HudTextGroup}) group->Visible = false;
    f.WhiteScreen->Visible = false;  // each screen that stands on the veil shows it again
    for (const char* name : {"HTSolution", "htVersion"}) {
      if (TSceneNode* n = f.InterfaceGroup->FindChild(name)) n->Visible = false;
    }
  });
}

int HitTestButtons(TGame& g) {
  return Guarded(g, "{EZCC2-DOYL-2HI-6EYUS-UORQ}", [&] {
    // The in-game buttons and the yes/no buttons are wide pictures: only their middle counts
    // (all but 50 pixels of 256 at each end).
    const bool wide = ScreenOf(g.Ui.GameState).WideButtons;
    const TSceneNode& buttons = *g.Form.Buttons;
    for (int i = 0; i < buttons.ChildCount(); ++i) {
      const TSceneNode& b = buttons.Child(i);
      const long m = wide ? std::lround(b.Hud.Width * 50.0f / 256.0f) : 10;
      const long left = std::lround(b.Position.x - b.Hud.Width / 2);
      const long right = std::lround(b.Position.x + b.Hud.Width / 2);
      const long top = std::lround(b.Position.y - b.Hud.Height / 2);
      const long bottom = std::lround(b.Position.y + b.Hud.Height / 2);
      if (b.Visible && left + m < g.Ui.MouseX && g.Ui.MouseX < right - m && top + 10 < g.Ui.MouseY && g.Ui.MouseY < bottom - 10) {
        g.Ui.LastButtonHit = i;
        return b.Tag;
      }
    }
    return -1;
  });
}

namespace {

// The focus shown: the label of the selected button lit, or the button grown when it has
// none, and whatever the screen lights of its own.
void LightSelection(TGame& g) {
  TSceneNode& labels = *g.Form.Labels;
  TSceneNode& buttons = *g.Form.Buttons;
  if (const auto light = ScreenOf(g.Ui.GameState).LightFocus) light(g);
  const int t = g.Ui.SelectedButton;
  if (t == -1) return;
  for (int i = 0; i < labels.ChildCount(); ++i) {
    if (labels.Child(i).Tag == t) {
      labels.Child(i).Hud.Color = TintOf(ColorHover);
      return;
    }
  }
  for (int i = 0; i < buttons.ChildCount(); ++i) {
    TSceneNode& b = buttons.Child(i);
    if (b.Tag == t && b.TagFloat == 0.0) {
      b.Hud.Width += HoverGrowth;
      b.Hud.Height += HoverGrowth;
      b.TagFloat = 1.0;
    }
  }
}

}  // namespace

void UpdateHover(TGame& g, bool atPointer) {
  Guarded(g, "{A38OW-2CRJ-25N-J3DD5-E5RY}", [&] {
    TFormObjects& f = g.Form;
    TInterfaceState& ui = g.Ui;
    TSceneNode& labels = *f.Labels;
    TSceneNode& buttons = *f.Buttons;
    for (int i = 0; i < labels.ChildCount(); ++i) labels.Child(i).Hud.Color = TintOf(ColorLabel);
    // In play without the pointer (a key was pressed) nothing is lit; Enter keeps the selection.
    if (!f.Pointer->Visible && ui.GameState == TGameState::Game && !atPointer) return;
    for (int i = 0; i < buttons.ChildCount(); ++i) {
      TSceneNode& b = buttons.Child(i);
      if (b.TagFloat == 1.0) {
        b.Hud.Width -= HoverGrowth;
        b.Hud.Height -= HoverGrowth;
        b.TagFloat = 0.0;
      }
    }
    // The pointer takes the focus only when it moves (or clicks): resting, it leaves the
    // keys' focus where they put it.
    const bool moved = ui.MouseX != ui.HoverSeenX || ui.MouseY != ui.HoverSeenY;
    if (atPointer || (f.Pointer->Visible && moved)) {
      ui.HoverSeenX = ui.MouseX;
      ui.HoverSeenY = ui.MouseY;
      int t = HitTestButtons(g);
      if (const auto hit = ScreenOf(ui.GameState).HitTest; t == -1 && hit) t = hit(g);
      if (t != -1 && t != ui.SelectedButton) PlaySound(g, sound::ButtonHover, f.Hero, true);
      ui.SelectedButton = t;
    }
    LightSelection(g);
  });
}

void PressButton(TGame& g) {
  Guarded(g, "{HOY5Q-XTG4-NFM-RXQL1-41YT}", [&] {
    if (g.Ui.GameState == TGameState::Load || g.Ui.SelectedButton == -1) return;
    g.Ui.PressedButton = g.Ui.SelectedButton;
    ShiftButton(g, g.Ui.PressedButton, PressShift);
    PlaySound(g, sound::ButtonPress, g.Form.Hero, true);
  });
}

void ReleaseButton(TGame& g) {
  Guarded(g, "{XBV34-P5TA-47G-SYO5G-6QR7}", [&] {
    if (g.Ui.GameState == TGameState::Load || g.Ui.PressedButton == -1) return;
    ShiftButton(g, g.Ui.PressedButton, -PressShift);
    const bool sameButton = g.Ui.PressedButton == g.Ui.SelectedButton;
    g.Ui.PressedButton = -1;
    // Released off the button it went down on: no click, not even on another button.
    if (sameButton) DispatchClick(g);
  });
}

// The tag can be -1 here, when a key slot is clicked with no button under the pointer.
void DispatchClick(TGame& g) { ClickButton(g, g.Ui.SelectedButton); }

void ClickButton(TGame& g, int tag) {
  Guarded(g, "{57UEB-VX7E-UIO-5AGY8-VWID}", [&] {
    // Loading, the console, a replay, a transition, the key prompt and the intro take no
    // clicks.
    if (const auto click = ScreenOf(g.Ui.GameState).Click) click(g, tag);
  });
}

void ChooseButton(TGame& g, int tag) {
  // The button becomes the selection, as a click with the pointer leaves it.
  g.Ui.SelectedButton = tag;
  ClickButton(g, tag);
}

void MovePointerTo(TGame& g, int x, int y) {
  // The platform places it in the window or on the full screen; the pointer-move event
  // that follows updates MouseX and MouseY.
  Guarded(g, "{1DYJZ-BT8K-ICV-2R3T9-M9KA}", [&] { g.Platform.Input.MovePointer({x, y}); });
}

void PointAtButton(TGame& g, int tag) {
  Guarded(g, "{9F8M4-W7KU-G7G-81KB8-I3Q2}", [&] {
    const TSceneNode& buttons = *g.Form.Buttons;
    for (int i = 0; i < buttons.ChildCount(); ++i) {
      const TSceneNode& b = buttons.Child(i);
      if (b.Tag != tag) continue;
      MovePointerTo(g, static_cast<int>(std::lround(b.Position.x)), static_cast<int>(std::lround(b.Position.y)));
      return;
    }
  });
}

void FocusButton(TGame& g, int tag) {
  Guarded(g, "{F0CU5-BT7N-K3Y-2PADS-MV01}", [&] {
    if (tag != g.Ui.SelectedButton) PlaySound(g, sound::ButtonHover, g.Form.Hero, true);
    g.Ui.SelectedButton = tag;
    // The pointer goes with it, when it is a button; the hover then finds it there.
    PointAtButton(g, tag);
  });
}

void FocusFirstButton(TGame& g) {
  Guarded(g, "{CHJUM-GDOE-8XM-49GLE-5WB8}", [&] {
    TInterfaceState& ui = g.Ui;
    const int first = ScreenOf(ui.GameState).FirstFocus;
    const int under = g.Form.Pointer->Visible && !ui.KeyboardActivated ? HitTestButtons(g) : -1;
    if (ui.KeyboardActivated) PointAtButton(g, first);
    ui.KeyboardActivated = false;
    // The first arrow key then moves on from it; a pointer resting on a button keeps that one.
    ui.SelectedButton = under != -1 ? under : first > 0 ? first : -1;
    ui.HoverSeenX = ui.MouseX;
    ui.HoverSeenY = ui.MouseY;
  });
}

// Each '#' becomes a carriage return, and one more ends the last line: "A#B" gives "A\rB\r". Text
// without '#' comes back unchanged, with no return added.
std::string MultiLineText(std::string_view text) {
  if (text.find('#') == std::string_view::npos) return std::string(text);
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find('#', from);
    out.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    out += '\r';
    if (at == std::string_view::npos) return out;
    // After a '#' at the very end, from equals the length, which substr accepts: the last piece is
    // empty and "A#" gives "A\r\r".
    from = at + 1;
  }
}

}  // namespace ug
