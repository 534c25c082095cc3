#include "ui/Options.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "effects/Sound.h"
#include "ui/VideoMode.h"
#include "platform/Trace.h"
#include "world/SayLater.h"
#include "ui/Hud.h"
#include "ui/InputHandlers.h"
#include "ui/Menus.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

// The binding each key slot stands for (slot tags 2 to 6); null for any other tag.
std::uint16_t* BindingOfSlot(TSettings& s, int tag) {
  switch (tag) {
    case 2:
      return &s.KeyUp;
    case 3:
      return &s.KeyDown;
    case 4:
      return &s.KeyLeft;
    case 5:
      return &s.KeyRight;
    case 6:
      return &s.KeyBlow;
    default:
      return nullptr;
  }
}

constexpr char PadLineName[] = "HTPad";

// The pad's name as the bitmap font shows it: ASCII letters, digits and the signs it has
// ("$" is its volume bar), single spaces, cut to fit the window.
std::string ShownPadName(const std::string& name) {
  constexpr size_t Longest = 21;
  std::string shown;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    const bool sign = u >= 32 && u <= 63 && u != '$';
    if (!letter && !sign) continue;
    if (u == ' ' && (shown.empty() || shown.back() == ' ')) continue;
    shown += c;
  }
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  if (shown.size() > Longest) shown = shown.substr(0, Longest - 3) + "...";
  return shown;
}

// "gamepad: NAME" while a pad is plugged in, else nothing.
std::string PadLine(TGame& g) {
  const std::string name = ShownPadName(g.Platform.Input.PadName());
  return name.empty() ? std::string() : Say(g, "gamepad: %s", name);
}

std::string Bars(int volume) { return std::string(static_cast<size_t>(volume > 0 ? volume : 0), '$'); }

// Texts of WindowLayer4 in order: the option values, or the key slots.
void SetValue(TGame& g, int child, const std::string& text) {
  TSceneNode& layer = *g.Form.WindowLayer4;
  if (child < layer.ChildCount()) layer.Child(child).Hud.Text = text;
}

// The start both screens share: the white sheet, the window picture and the title.
void BeginWindowScreen(TGame& g, std::string_view picture, std::string_view title, float titleY) {
  Guarded(g, "{VW5MR-10R2-10T-M1Y1J-1MBB}", [&] {
    TFormObjects& f = g.Form;
    BeginScreen(g);
    f.WhiteScreen->Visible = true;
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    CreateWindowSprite(g, "HSWin", picture, 400 + ox, 300 + oy, 512, 512, *f.WindowLayer1);
    CreateText(g, Say(g, title), 400 + ox, titleY + oy, 0, 0.8f, THudAlign::Centre, ColorTitle, *f.Texts);
  });
}

}  // namespace

void ShowOptions(TGame& g) {
  Guarded(g, "{XJIWQ-2BJU-UGC-E95AT-LY8A}", [&] {
    TFormObjects& f = g.Form;
    // Back from the key bindings the mode chosen so far stays; otherwise it starts as set.
    if (g.Ui.GameState != TGameState::DefineKeys && g.Ui.GameState != TGameState::DetectKey) {
      const TSettings& s = g.Settings;
      g.Ui.OptionsMode = {s.FullScreen, s.ScreenDepth, s.ScreenWidth, s.ScreenHeight, s.NativeResolution, s.Language};
    }
    BeginWindowScreen(g, "win_big.tga", "options", 75);
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    CreateButton(g, "HSDone", "Button02", 400 + ox, 490 + oy, 256, 64, 1, *f.Buttons);
    CreateButton(g, "HSKeys", "Button02", 400 + ox, 430 + oy, 256, 64, 2, *f.Buttons);
    // Six rows 46 apart: a caption, its value under it between two arrows.
    const char* rows[] = {"HSMusic", "HSSounds", "HSBit", "HSQuality", "HSVSync", "HSLanguage"};
    const char* captions[] = {SayLater("music"),      SayLater("sounds"), SayLater("colour depth"),
                              SayLater("resolution"), SayLater("mode"),   SayLater("language")};
    const auto rowY = [&](int i) { return static_cast<float>(120 + 46 * i) + oy; };
    for (int i = 0; i < 6; ++i) {
      // Wide of the captions (the Russian "colour depth" is 234 pixels), inside the window.
      CreateButton(g, std::string(rows[i]) + "Left", "LeftArrow", 215 + ox, rowY(i) + 20, 48, 48, 3 + 2 * i,
                   *f.Buttons);
      CreateButton(g, std::string(rows[i]) + "Right", "RightArrow", 585 + ox, rowY(i) + 20, 48, 48, 4 + 2 * i,
                   *f.Buttons);
    }
    CreateLabel(g, "accept", 400 + ox, 483 + oy, 1);
    CreateLabel(g, "keys", 400 + ox, 423 + oy, 2);
    for (int i = 0; i < 6; ++i) {
      CreateText(g, Say(g, captions[i]), 400 + ox, rowY(i), 0, 0.5f, THudAlign::Centre, ColorLabel, *f.Texts);
    }
    // Child i of the layer holds value i + 1; RefreshOptionValues writes them.
    const std::string full(10, '$');
    CreateText(g, full, 310 + ox, rowY(0) + 20, 1, 0.5f, THudAlign::Left, ColorHover, *f.WindowLayer4);
    CreateText(g, full, 310 + ox, rowY(1) + 20, 2, 0.5f, THudAlign::Left, ColorHover, *f.WindowLayer4);
    for (int i = 2; i < 6; ++i) {
      CreateText(g, "", 400 + ox, rowY(i) + 20, i + 1, 0.5f, THudAlign::Centre, ColorHover, *f.WindowLayer4);
    }
    // Small, between "accept" and the window's edge.
    CreateText(g, PadLine(g), 400 + ox, 525 + oy, 0, 0.4f, THudAlign::Centre, ColorLabel, *f.Texts).Name = PadLineName;
    EndScreen(g, TGameState::Options);
    RefreshScreen(g);
  });
}

void RefreshOptionValues(TGame& g) {
  Guarded(g, "{JD6K2-JFJ2-3BS-H96IJ-78A6}", [&] {
    const TSettings& s = g.Settings;
    const TInterfaceState::TOptionsMode& mode = g.Ui.OptionsMode;
    SetValue(g, 0, Bars(s.MusicVolume));
    SetValue(g, 1, Bars(s.SoundVolume));
    SetValue(g, 2, Say(g, "%d bit", mode.Depth));
    SetValue(g, 3, mode.Native ? Say(g, "native") : mode.Width == 1024 ? "1024x768" : "800x600");
    SetValue(g, 4, mode.FullScreen ? Say(g, "full screen") : Say(g, "window"));
    // Each language by its own name.
    static constexpr const char* Names[] = {SayLater("russian"), SayLater("english"), SayLater("german"),
                                            SayLater("french"),  SayLater("spanish"), SayLater("ukrainian")};
    SetValue(g, 5, Say(mode.Language, Names[static_cast<size_t>(mode.Language)]));
  });
}

bool OptionsFrame(TGame& g, double) {
  // A pad plugged in or out while the screen is open.
  if (TSceneNode* line = g.Form.Texts->FindChild(PadLineName)) {
    if (std::string text = PadLine(g); line->Hud.Text != text) line->Hud.Text = std::move(text);
  }
  return false;
}

void OptionsClick(TGame& g, int tag) {
  Guarded(g, "{K05NN-H5BU-H93-LXWPU-JVG6}", [&] {
    TSettings& s = g.Settings;
    TInterfaceState::TOptionsMode& mode = g.Ui.OptionsMode;
    switch (tag) {
      case 1:
        s.FullScreen = mode.FullScreen;
        s.ScreenDepth = mode.Depth;
        s.ScreenWidth = mode.Width;
        s.ScreenHeight = mode.Height;
        s.NativeResolution = mode.Native;
        s.Language = mode.Language;
        ClearScreen(g);
        ApplyVideoMode(g);  // the screens that follow are laid out for the new size
        if (g.Ui.ReturnState == TGameState::GameMenu) {
          g.Ui.CinemaNextState = TGameState::GameMenu;
          CinemaBarsIn(g);
        } else {
          ShowMainMenu(g);
        }
        return;
      case 2:
        ShowDefineKeys(g);
        return;
      // The file's volumes are clamped when read; one set past 10 stays until an arrow lowers it.
      case 3:
        if (s.MusicVolume < 1) return;
        --s.MusicVolume;
        ApplyMusicVolume(g);
        break;
      case 4:
        if (s.MusicVolume > 9) return;
        ++s.MusicVolume;
        ApplyMusicVolume(g);
        break;
      case 5:
        if (s.SoundVolume <= 0) return;
        --s.SoundVolume;
        break;
      case 6:
        if (s.SoundVolume >= 10) return;
        ++s.SoundVolume;
        break;
      // Both arrows of a row toggle; the mode changes only on "accept".
      case 7:
      case 8:
        mode.Depth = mode.Depth == 32 ? 16 : 32;
        break;
      case 9:
      case 10: {
        // 800 x 600, 1024 x 768 and the native size, round either way.
        const int now = mode.Native ? 2 : mode.Width == 1024 ? 1 : 0, next = (now + (tag == 9 ? 2 : 1)) % 3;
        mode.Native = next == 2;
        mode.Width = next == 0 ? 800 : 1024;
        mode.Height = next == 0 ? 600 : 768;
        break;
      }
      case 11:
      case 12:
        mode.FullScreen = !mode.FullScreen;
        break;
      case 13:
      case 14: {
        // The left arrow steps back through the languages, the right one on; both go round.
        const int count = static_cast<int>(AllLanguages.size()), step = tag == 13 ? count - 1 : 1;
        mode.Language = AllLanguages[static_cast<size_t>((static_cast<int>(mode.Language) + step) % count)];
        break;
      }
      default:
        return;
    }
    RefreshScreen(g);
  });
}

namespace {

constexpr int OptionRows = 6;

// The row of an arrow's tag (3 + 2 * row on the left, 4 + 2 * row on the right), or -1.
int RowOf(int tag) { return tag >= 3 && tag < 3 + 2 * OptionRows ? (tag - 3) / 2 : -1; }

// One step of count stops from stop (-1: none yet, so the first or the last).
int StepRound(int stop, int key, int count) {
  if (stop < 0) return key == vk::Down ? 0 : count - 1;
  return (stop + (key == vk::Down ? 1 : count - 1)) % count;
}

}  // namespace

TMenuMove OptionsNavigate(int s, int key) {
  const int row = RowOf(s);
  // Left and Right change the value of the row in focus, as its arrows do.
  if (key == vk::Left || key == vk::Right) {
    if (row < 0) return {};
    const int arrow = 3 + 2 * row + (key == vk::Right ? 1 : 0);
    return {.Focus = arrow, .Click = arrow};
  }
  if (key != vk::Up && key != vk::Down) return {};
  // The stops from the top: the six rows, "keys", "accept"; round.
  const int stop = row >= 0 ? row : s == 2 ? OptionRows : s == 1 ? OptionRows + 1 : -1;
  const int next = StepRound(stop, key, OptionRows + 2);
  if (next == OptionRows) return {.Focus = 2};
  if (next == OptionRows + 1) return {.Focus = 1};
  // A row keeps the side the focus was on; from the buttons, the right arrow.
  const bool left = row >= 0 && (s - 3) % 2 == 0;
  return {.Focus = 3 + 2 * next + (left ? 0 : 1)};
}

void LightOptionRow(TGame& g) {
  // The captions follow the title in the texts.
  TSceneNode& texts = *g.Form.Texts;
  const int row = RowOf(g.Ui.SelectedButton);
  for (int i = 0; i < OptionRows && i + 1 < texts.ChildCount(); ++i) {
    texts.Child(i + 1).Hud.Color = TintOf(i == row ? ColorHover : ColorLabel);
  }
}

void ShowDefineKeys(TGame& g) {
  Guarded(g, "{PB3VI-GLSE-QEO-CTI14-SM22}", [&] {
    TFormObjects& f = g.Form;
    BeginWindowScreen(g, "win_small.tga", "keys", 150);
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    CreateButton(g, "HSDone", "Button02", 400 + ox, 410 + oy, 256, 64, 1, *f.Buttons);
    CreateLabel(g, "accept", 400 + ox, 402 + oy, 1);
    const char* captions[] = {SayLater("up:"), SayLater("down:"), SayLater("left:"), SayLater("right:"),
                              SayLater("strike:")};
    for (int i = 0; i < 5; ++i) {
      const float y = static_cast<float>(210 + 30 * i) + oy;
      CreateText(g, Say(g, captions[i]), 390 + ox, y, 0, 0.5f, THudAlign::Right, ColorLabel, *f.Texts);
      CreateText(g, "$", 410 + ox, y, 2 + i, 0.5f, THudAlign::Left, ColorTitle, *f.WindowLayer4);
    }
    EndScreen(g, TGameState::DefineKeys);
    RefreshScreen(g);
  });
}

void RefreshKeySlots(TGame& g) {
  Guarded(g, "{7X1OP-ZLXW-L81-TNOB8-5UB5}", [&] {
    TSettings& s = g.Settings;
    for (int slot = 2; slot <= 6; ++slot) SetValue(g, slot - 2, KeyName(s.Language, *BindingOfSlot(s, slot)));
  });
}

void DefineKeysClick(TGame& g, int tag) {
  Guarded(g, "{BAFOO-S8C0-E6K-70AQL-RM87}", [&] {
    if (tag == 1) {
      ShowOptions(g);
      return;
    }
    if (BindingOfSlot(g.Settings, tag) == nullptr) return;
    g.Ui.HoveredKeySlot = tag;
    ShowPressKey(g);
  });
}

TMenuMove DefineKeysNavigate(int s, int key) {
  // Down the five slots (tags 2 to 6), then "accept" (1); round.
  if (key != vk::Up && key != vk::Down) return {};
  const int stop = s >= 2 && s <= 6 ? s - 2 : s == 1 ? 5 : -1;
  const int next = StepRound(stop, key, 6);
  return {.Focus = next == 5 ? 1 : next + 2};
}

int KeySlotAt(TGame& g) {
  return Guarded(g, "{JO6CP-TTRI-13O-LRFIX-IBYL}", [&] {
    const TSceneNode& slots = *g.Form.WindowLayer4;
    const float x = static_cast<float>(g.Ui.MouseX), y = static_cast<float>(g.Ui.MouseY);
    int hit = -1;
    // A slot is as wide as its name at 18 pixels a character; a later match wins.
    for (int i = 0; i < slots.ChildCount(); ++i) {
      const TSceneNode& t = slots.Child(i);
      const float width = 18.0f * static_cast<float>(t.Hud.Text.size());
      if (t.Position.x < x && x < t.Position.x + width && t.Position.y < y && y < t.Position.y + 18) hit = t.Tag;
    }
    return hit;
  });
}

void LightKeySlots(TGame& g) {
  TSceneNode& slots = *g.Form.WindowLayer4;
  const int focus = g.Ui.SelectedButton;
  g.Ui.HoveredKeySlot = BindingOfSlot(g.Settings, focus) != nullptr ? focus : -1;
  for (int i = 0; i < slots.ChildCount(); ++i) {
    slots.Child(i).Hud.Color = TintOf(slots.Child(i).Tag == focus ? ColorHover : ColorTitle);
  }
}

void ShowPressKey(TGame& g) {
  Guarded(g, "{VOYM3-RY2K-VB2-1YMYI-MC2C}", [&] {
    TFormObjects& f = g.Form;
    ChangeState(g, TGameState::Load);
    g.Cadencer.SetEnabled(false);
    // The veil stays as the key bindings left it.
    const bool veiled = f.WhiteScreen->Visible;
    ClearScreen(g);
    f.WhiteScreen->Visible = veiled;
    const float x = static_cast<float>(g.Settings.ScreenWidth / 2);
    const float y = static_cast<float>(g.Settings.ScreenHeight / 2);
    CreateButton(g, "HSMsg", "Loading", x, y, 256, 128, 0, *f.WindowLayer1);
    CreateText(g, Say(g, "press\na key"), x, y - 20, 0, 0.5f, THudAlign::Centre, ColorTitle, *f.Texts);
    g.Cadencer.SetEnabled(true);
    ChangeState(g, TGameState::DetectKey);
  });
}

void CaptureKey(TGame& g, int key) {
  Guarded(g, "{WBCYU-IWBP-ZUX-4PWGM-1BZS}", [&] {
    TSettings& s = g.Settings;
    const int slot = g.Ui.HoveredKeySlot;
    // Escape (a pad's B) leaves the slot as it was.
    if (key == vk::Escape) {
      ShowDefineKeys(g);
      FocusButton(g, slot);
      return;
    }
    if (IsRejectedBindingKey(key)) {
      PlaySound(g, sound::Patter, g.Form.Hero, false);
      return;
    }
    // One key never drives two actions. Alt comes as 0 and so clears the slot.
    const auto code = static_cast<std::uint16_t>(key);
    for (int slot = 2; slot <= 6; ++slot) {
      std::uint16_t* binding = BindingOfSlot(s, slot);
      if (*binding == code) *binding = 0;
    }
    if (std::uint16_t* binding = BindingOfSlot(s, slot)) *binding = code;
    ShowDefineKeys(g);
    FocusButton(g, slot);  // back on the slot just bound
  });
}

std::string KeyName(TLanguage language, int key) {
  switch (key) {
    case 0:
      return "$";
    case vk::Enter:
      return Say(language, "enter");
    case vk::Control:
      return "ctrl";
    case vk::Space:
      return Say(language, "space");
    case vk::Left:
      return Say(language, "left");
    case vk::Up:
      return Say(language, "up");
    case vk::Right:
      return Say(language, "right");
    case vk::Down:
      return Say(language, "down");
    default:
      return std::string(1, static_cast<char>(key));
  }
}

}  // namespace ug
