#include "ui/Menus.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/FontPage.h"
#include "platform/TextFormat.h"
#include "platform/JpegFile.h"
#include "resources/LevelPacks.h"
#include "resources/Package.h"
#include "ui/Dialogs.h"
#include "ui/Editor.h"
#include "ui/Hints.h"
#include "ui/Hud.h"
#include "ui/InputHandlers.h"
#include "ui/Options.h"
#include "ui/Theatre.h"
#include "ui/Screens.h"
#include "ui/Windows.h"
#include "world/Game.h"
#include "world/HelpPages.h"
#include "world/SayLater.h"

namespace ug {
namespace {

// The menus are laid out for 800 x 600 and move down and right as a whole at 1024 x 768.
float Wide(const TGame& g) { return g.Settings.ScreenWidth == 1024 ? 100.0f : 0.0f; }

// The menu backdrop and logo that the main menu and the level selection share.
void MenuBackdrop(TGame& g, float o) {
  TFormObjects& f = g.Form;
  CreateWindowSprite(g, "HSBGb", "m_bg_b.tga", 525 + o, 655 + o, 512, 512, *f.WindowLayer1);
  CreateWindowSprite(g, "HSBGt", "m_bg_t.tga", 525 + o, 155 + o, 512, 512, *f.WindowLayer1);
  CreateWindowSprite(g, "HSULogo", "ugralogo.tga", 525 + o, 120 + o, 512, 256, *f.WindowLayer2);
}

// High scores and name entry: the window, one button with its label, the title
// "high scores" and the nine rows. The
// entry with an empty name (the new one) is lit; its row is returned, or -1.
int ScoreTable(TGame& g, const char* button, std::string_view label, bool lightNew) {
  return Guarded(g, "{DJYPT-29IH-L3P-96TDS-K3MD}", [&] {
    TFormObjects& f = g.Form;
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    f.WhiteScreen->Visible = true;
    CreateWindowSprite(g, "HSWin", "win_middle.tga", 400 + ox, 300 + oy, 512, 512, *f.WindowLayer1);
    CreateButton(g, button, "Button02", 400 + ox, 470 + oy, 256, 64, 1, *f.Buttons);
    CreateLabel(g, label, 400 + ox, 462 + oy, 1);
    CreateText(g, Say(g, "high scores"), 400 + ox, 100 + oy, 0, 0.8f, THudAlign::Centre, ColorTitle, *f.Texts);
    int row = -1;
    for (int i = 0; i < 9; ++i) {
      const THighScore& entry = g.Session.HighScores[static_cast<size_t>(i)];
      const bool lit = lightNew && entry.Name.empty();
      const float y = static_cast<float>(160 + 30 * i) + oy;
      CreateText(g, entry.Name, 240 + ox, y, 0, 0.5f, THudAlign::Left, lit ? ColorHover : ColorLabel, *f.Texts);
      if (lit) {
        g.Ui.NameRowText = f.Texts->ChildCount() - 1;
        row = i;
      }
      CreateText(g, std::to_string(entry.Score), 560 + ox, y, 0, 0.5f, THudAlign::Right, lit ? ColorHover : ColorLabel,
                 *f.Texts);
    }
    return row;
  });
}

// The name typed goes to the new entry, and the table is shown.
void StoreTypedName(TGame& g) {
  Guarded(g, "{AB5M9-T3JT-0MZ-E2UHY-ZTFO}", [&] {
    // Without a name nothing happens: the screen stays and the entry keeps the empty name that
    // marks it as new.
    if (g.Ui.TypedName.empty()) return;
    for (THighScore& entry : g.Session.HighScores) {
      if (entry.Name.empty()) entry.Name = g.Ui.TypedName;
    }
    // ShowEnterName does not clear the typed name, so it is emptied here; otherwise the next new
    // entry would start with this one.
    g.Ui.TypedName.clear();
    PlayMusic(g, 0);
    ShowHighScores(g);
  });
}

// The picture of CurrentLevel ("007.jpg" in the pack) drawn opaque on the level sprite;
// a level without a picture leaves the sprite hidden.
void LoadLevelPicture(TGame& g, const TLevelPack& pack, TSceneNode& sprite) {
  Guarded(g, "{A0Y2K-WD0R-VC5-WQJUT-B32V}", [&] {
    // Sixteen bytes fit any int: the longest result, "-2147483648.jpg", is 15 characters and a
    // terminator.
    char name[16];
    std::snprintf(name, sizeof name, "%03d.jpg", g.Session.CurrentLevel);
    LogLine(g, std::string("Load file ") + name);
    // Hidden before anything can fail, so that the early returns below do not leave the previous
    // level's picture on display.
    sprite.Visible = false;
    const std::string path = PackFilePath(g, pack.FileName);
    const int index = FindPackageEntry(g, path, name);
    if (index < 0) {
      LogLine(g, std::string("(Error) Picture not loaded ") + name + " (not in " + pack.FileName + ")");
      return;
    }
    std::string bytes;
    ReadPackageEntry(g, path, index, bytes);
    std::string why;
    auto picture = DecodeJpeg(bytes, &why);
    if (!picture) {
      LogLine(g, std::string("(Error) Picture not loaded ") + name + " (" + why + ")");
      return;
    }
    // One material serves all levels: it is added on the first picture and afterwards only given a
    // new image.
    TMaterial* m = g.MLLevelPacks.Find("HSLevelLogo");
    if (m == nullptr) m = &g.MLLevelPacks.Add("HSLevelLogo");
    // The image is replaced as a whole, not altered: whoever still shares the old one keeps it
    // unchanged until letting go.
    m->Image = std::make_shared<const TImage>(std::move(*picture));
    m->TextureEnabled = true;
    m->Blending = TBlending::Opaque;
    m->TextureMode = TTextureMode::Replace;
    sprite.MaterialLibrary = "MLLevelPacks";
    sprite.Material = "HSLevelLogo";
    sprite.Visible = true;
  });
}

}  // namespace

namespace {

// The titles of a pack in a language other than Russian and English, if it has them.
const TLevelPack::TLocalTitles* LocalTitlesOf(TLanguage language, const TLevelPack& pack) {
  for (const TLevelPack::TLocalTitles& t : pack.LocalTitles) {
    if (t.Language == LanguageCode(language)) return &t;
  }
  return nullptr;
}

std::string NthTitle(const std::vector<std::string>& titles, int level) {
  const size_t i = static_cast<size_t>(level - 1);
  return level >= 1 && i < titles.size() ? titles[i] : "";
}

}  // namespace

// A level's title in the language: its own, else the English one, else the Russian.
static std::string TitleIn(TLanguage language, const TLevelPack& pack, int level) {
  if (language == TLanguage::Russian) return NthTitle(pack.LevelTitles, level);
  if (const auto* local = LocalTitlesOf(language, pack); local && !NthTitle(local->LevelTitles, level).empty()) {
    return NthTitle(local->LevelTitles, level);
  }
  const std::string english = NthTitle(pack.LevelTitlesEnglish, level);
  return english.empty() ? NthTitle(pack.LevelTitles, level) : english;
}

std::string LevelCaption(TLanguage language, const TLevelPack& pack, int level) {
  std::string caption = Say(language, "level %1$d of %2$d", level, pack.LevelCount);
  const std::string title = TitleIn(language, pack, level);
  if (!title.empty()) caption += "\r" + title;
  return caption;
}

std::string PackTitle(TLanguage language, const TLevelPack& pack) {
  if (language == TLanguage::Russian) return pack.Title;
  if (const auto* local = LocalTitlesOf(language, pack); local && !local->Title.empty()) return local->Title;
  return pack.TitleEnglish.empty() ? pack.Title : pack.TitleEnglish;
}

void StartChosenLevel(TGame& g, const TLevelPack& pack, bool showNumber) {
  ShowLoading(g);
  g.Session.Lives = 5;
  g.Session.Score = g.Session.ScorePending = g.Session.LevelScore = 0;
  g.Ui.ShowLevelNumber = showNumber;
  const std::string file = pack.FileName;
  PlayLevel(g, file, g.Session.CurrentLevel);
  PlayMusic(g, LevelMusicTrack(g));
}

namespace {

void StartSelectedLevel(TGame& g) {
  Guarded(g, "{3F4SA-7Q69-KKT-OQZJ2-SKT2}", [&] {
    const TLevelPack* pack = CurrentPackOf(g);
    if (pack == nullptr || pack->CompletedLevels < g.Session.CurrentLevel) {
      PlaySound(g, sound::Patter, g.Form.Hero, true);  // locked
      if (g.Form.Texts->ChildCount() > 2) {
        g.Form.Texts->Child(2).Hud.Text = Say(g, "first finish level %d", pack ? pack->CompletedLevels : 1);
      }
      return;
    }
    StartChosenLevel(g, *pack, true);
  });
}

}  // namespace

// The result points into LevelPacks, so it must not be kept across a change to that list. The
// index is checked on both sides; with an empty list any index gives null.
TLevelPack* CurrentPackOf(TGame& g) {
  if (g.Session.CurrentPack < 0 || g.Session.CurrentPack >= static_cast<int>(g.Session.LevelPacks.size())) return nullptr;
  return &g.Session.LevelPacks[static_cast<size_t>(g.Session.CurrentPack)];
}

void ShowMainMenu(TGame& g) {
  Guarded(g, "{YXXEJ-G8M6-CUT-1UMIG-1Y7O}", [&] {
    TFormObjects& f = g.Form;
    f.TopBar->Position.y = -50;
    f.BottomBar->Position.y = static_cast<float>(g.Settings.ScreenHeight) + 50;
    BeginScreen(g);
    const float o = Wide(g);
    MenuBackdrop(g, o);
    const char* materials[] = {"Button02", "Button03", "Button04", "Button01", "Button02"};
    const char* names[] = {"HSNewGame", "HSHighScore", "HSOptions", "HSHelp", "HSExit"};
    for (int i = 0; i < 5; ++i) {
      CreateButton(g, names[i], materials[i], 525 + o, 286 + 60 * i + o, 256, 64, i + 1, *f.Buttons);
    }
    CreateLabel(g, "new game", 525 + o, 278 + o, 1);
    CreateLabel(g, "high scores", 525 + o, 337 + o, 2);
    CreateLabel(g, "options", 525 + o, 396 + o, 3);
    CreateLabel(g, "help", 525 + o, 455 + o, 4);
    CreateLabel(g, "quit", 525 + o, 518 + o, 5);
    // The editor under the five: a plain button, so the menu keeps its shape.
    CreatePlainSprite("HSEditor", 525 + o, 580 + o, 200, 26, {0.1f, 0.1f, 0.25f, 0.6f}, 6, *f.Buttons);
    CreateLabel(g, "editor", 525 + o, 570 + o, 6);
    f.Hero->Visible = false;
    if (TSceneNode* version = f.InterfaceGroup->FindChild("htVersion")) version->Visible = true;
    EndScreen(g, TGameState::MainMenu);
  });
}

void MainMenuClick(TGame& g, int tag) {
  Guarded(g, "{Q5S2T-CH31-7CQ-ML6IC-MUYK}", [&] {
    switch (tag) {
      case 1:
        ShowLevelSelect(g);
        return;
      case 2:
        ShowHighScores(g);
        return;
      case 3:
        g.Ui.ReturnState = TGameState::MainMenu;
        ShowOptions(g);
        return;
      case 4:
        g.Ui.ReturnState = TGameState::MainMenu;
        ShowHelp(g);
        return;
      case 5:
        ShowQuitGame(g);
        return;
      case 6:
        OpenEditor(g, "");
        return;
      default:
        return;
    }
  });
}

void ShowLevelSelect(TGame& g) {
  Guarded(g, "{MO39K-DDLG-BBX-DA83G-UIL1}", [&] {
    TFormObjects& f = g.Form;
    BeginScreen(g);
    f.WhiteScreen->Visible = true;
    const float o = Wide(g);
    MenuBackdrop(g, o);
    // The pack column, left of the menu's panel: its picture between the arrows that change the pack, its title
    // under the picture; the level's picture between the arrows that change the level,
    // its number and title above it. Nothing covers a picture.
    CreateWindowSprite(g, "HSPrepack", "s_bg.tga", 160 + o, 330 + o, 208, 208, *f.WindowLayer2);
    CreateButton(g, "HSGo", "Button02", 525 + o, 466 + o, 256, 64, 1, *f.Buttons);
    CreateButton(g, "HSMenu", "Button03", 525 + o, 526 + o, 256, 64, 2, *f.Buttons);
    CreateButton(g, "HSUp", "UpArrow", 160 + o, 183 + o, 80, 80, 3, *f.Buttons);
    CreateButton(g, "HSDown", "DownArrow", 160 + o, 537 + o, 80, 80, 4, *f.Buttons);
    CreateButton(g, "HSLeft", "LeftArrow", 355 + o, 360 + o, 64, 64, 5, *f.Buttons);
    CreateButton(g, "HSRight", "RightArrow", 695 + o, 360 + o, 64, 64, 6, *f.Buttons);
    // The pack picture and the level picture: RefreshScreen gives them their pictures.
    TSceneNode& pack = f.WindowLayer3->AddChild(TNodeKind::HudSprite, "HSPackLogo");
    pack.Position = {160 + o, 330 + o, 0.0f};
    pack.Hud.Width = pack.Hud.Height = 192;
    pack.MaterialLibrary = "MLLevelPacks";
    TSceneNode& level = f.WindowLayer3->AddChild(TNodeKind::HudSprite, "HSLevelLogo");
    level.Position = {525 + o, 360 + o, 0.0f};
    level.Hud.Width = 256;
    level.Hud.Height = 128;
    CreateLabel(g, "start", 525 + o, 455 + o, 1);
    CreateLabel(g, "to menu", 525 + o, 518 + o, 2);
    // On the level's picture, while the player's best of it is kept (ShowWatchBest).
    CreatePlainSprite("HSBest", 525 + o, 411 + o, 256, 26, {0.05f, 0.05f, 0.2f, 0.8f}, 7, *f.Buttons).Visible = false;
    CreateLabel(g, "watch best", 525 + o, 403 + o, 7).Visible = false;
    // Refreshed: the level's number and title, the pack's title, why a level is locked.
    CreateText(g, "", 525 + o, 250 + o, 0, 0.5f, THudAlign::Centre, ColorLabel, *f.Texts);
    CreateText(g, "", 160 + o, 446 + o, 0, 0.5f, THudAlign::Centre, ColorLabel, *f.Texts);
    CreateText(g, "", 525 + o, 566 + o, 0, 0.42f, THudAlign::Centre, ColorQuestion, *f.Texts);
    g.Session.CurrentLevel = 1;
    EndScreen(g, TGameState::Select);
    RefreshScreen(g);
  });
}

void LevelSelectClick(TGame& g, int tag) {
  Guarded(g, "{BE0GT-XQ2Z-BEK-NV2L2-5H0R}", [&] {
    const TLevelPack* pack = CurrentPackOf(g);
    const int packs = static_cast<int>(g.Session.LevelPacks.size());
    switch (tag) {
      case 1:
        StartSelectedLevel(g);
        return;
      case 2:
        ShowMainMenu(g);
        return;
      case 3:
        if (g.Session.CurrentPack < 1) return;
        --g.Session.CurrentPack;
        g.Session.CurrentLevel = 1;
        break;
      case 4:
        if (g.Session.CurrentPack >= packs - 1) return;
        ++g.Session.CurrentPack;
        g.Session.CurrentLevel = 1;
        break;
      case 5:
        if (g.Session.CurrentLevel <= 1) return;
        --g.Session.CurrentLevel;
        break;
      case 6:
        if (pack == nullptr || g.Session.CurrentLevel >= pack->LevelCount) return;
        ++g.Session.CurrentLevel;
        break;
      case 7:
        WatchBest(g);
        return;
      default:
        return;
    }
    RefreshScreen(g);
  });
}

void ShowLoading(TGame& g) {
  Guarded(g, "{ULTXM-UK5O-WWM-AU61U-TCLI}", [&] {
    TFormObjects& f = g.Form;
    BeginScreen(g);
    const float x = static_cast<float>(g.Settings.ScreenWidth / 2);
    const float y = static_cast<float>(g.Settings.ScreenHeight / 2);
    CreateButton(g, "HSMsg", "Loading", x, y, 256, 128, 0, *f.WindowLayer1);
    CreateText(g, Say(g, "loading"), x, y - 10, 0, 0.5f, THudAlign::Centre, ColorTitle, *f.Texts);
    f.Pointer->Visible = false;
    // Shown now: the load that follows keeps the window busy.
    if (g.Repaint) g.Repaint();
  });
}

void ShowHighScores(TGame& g) {
  Guarded(g, "{XQITK-8Q87-HUD-FOZ8I-WUZJ}", [&] {
    SortHighScores(g);
    BeginScreen(g);
    ScoreTable(g, "HSMenu", "to menu", false);
    EndScreen(g, TGameState::HighScores);
  });
}

void HighScoresClick(TGame& g, int tag) {
  Guarded(g, "{M39K2-KEKB-2E1-5YSK6-UBWN}", [&] {
    if (tag != 1) return;
    g.Ui.CinemaNextState = TGameState::MainMenu;
    CinemaBarsOut(g);
  });
}

void SortHighScores(TGame& g) {
  Guarded(g, "{9QWG2-DLPP-A63-GOJ5J-QX7D}", [&] {
    auto& table = g.Session.HighScores;
    // The comparison must stay strict: with >= two equal scores would each come before the other,
    // which the sort does not allow.
    std::stable_sort(table.begin(), table.end(),
                     [](const THighScore& a, const THighScore& b) { return a.Score > b.Score; });
  });
}

// Searches from the last entry upwards, so it finds the lowest beaten score only if the table is
// already sorted best first; it also needs at least one entry. With 900, 500, 300 and a score of
// 400, the 300 is replaced and the sort gives 900, 500, 400.
bool InsertHighScore(TGame& g, int score) {
  return Guarded(g, "{OHF5D-WLII-Z50-0PLE1-FV0U}", [&] {
    auto& table = g.Session.HighScores;
    // The first entry is never replaced, even by a higher score.
    for (size_t i = table.size() - 1; i >= 1; --i) {
      // An equal score is not beaten: 300 against a lowest entry of 300 is turned away.
      if (table[i].Score < score) {
        // The empty name marks the entry as new: ScoreTable lights it by that and StoreTypedName
        // fills it in. The sort then moves it up, below older entries with the same score.
        table[i] = {"", score};
        SortHighScores(g);
        return true;
      }
    }
    return false;
  });
}

void ShowEnterName(TGame& g) {
  Guarded(g, "{WU4C0-ATUJ-7UK-6BPAR-DE6F}", [&] {
    TFormObjects& f = g.Form;
    BeginScreen(g);
    const int row = ScoreTable(g, "HSOK", "ok", true);
    // The caret, last of the texts, blinks after the name as it grows.
    const float y = static_cast<float>(160 + 30 * std::max(row, 0)) + DialogOffsetY(g);
    CreateText(g, "$", 240 + DialogOffsetX(g), y, 0, 0.5f, THudAlign::Left, ColorHover, *f.Texts);
    // The pointer stays where it is: the name is typed.
    g.Cadencer.SetEnabled(true);
    ChangeState(g, TGameState::EnterName);
  });
}

void EnterNameClick(TGame& g, int tag) {
  Guarded(g, "{78DFR-H1CH-7K8-QGRCG-FU35}", [&] {
    if (tag == 1) StoreTypedName(g);
  });
}

void EnterNameKey(TGame& g, int key) {
  // A pad cannot type: its B, Escape, keeps the score under a name of the game's.
  if (key != vk::Escape) return;
  if (g.Ui.TypedName.empty()) g.Ui.TypedName = Say(g, "player");
  StoreTypedName(g);
}

void TypeNameCharacter(TGame& g, unsigned char ch) {
  Guarded(g, "{1K3IT-GDLE-9ND-4A8OC-A2P5}", [&] {
    TFormObjects& f = g.Form;
    if (ch == '\r') {
      StoreTypedName(g);
      return;
    }
    if (IsRejectedCharacter(ch)) return;
    if (ch == '\b') {
      if (!g.Ui.TypedName.empty()) g.Ui.TypedName.pop_back();
    } else if (g.Ui.TypedName.size() > 8) {
      return;  // nine characters at most
    } else {
      g.Ui.TypedName += static_cast<char>(ch);
    }
    const int texts = f.Texts->ChildCount();
    if (texts == 0) return;
    f.Texts->Child(texts - 1).Position.x = static_cast<float>(18 * g.Ui.TypedName.size() + 240) + DialogOffsetX(g);
    if (g.Ui.NameRowText >= 0 && g.Ui.NameRowText < texts) f.Texts->Child(g.Ui.NameRowText).Hud.Text = g.Ui.TypedName;
  });
}

void NameCaretTick(TGame& g) {
  Guarded(g, "{8DV1T-06K0-20A-31OI0-84ZM}", [&] {
    TFormObjects& f = g.Form;
    if (g.Ui.GameState != TGameState::EnterName || f.Texts->ChildCount() == 0) return;
    TSceneNode& caret = f.Texts->Child(f.Texts->ChildCount() - 1);
    // Shown for two ticks, hidden for two.
    if (caret.Tag == 0) {
      caret.Tag = 1;
      return;
    }
    caret.Tag = 0;
    // assign/clear, not "= cond ? "$" : """: GCC 12 at -O3 sees a false -Wrestrict there.
    if (caret.Hud.Text.empty()) caret.Hud.Text.assign(1, '$');
    else caret.Hud.Text.clear();
  });
}

void ShowHelp(TGame& g) {
  Guarded(g, "{5O6CQ-XP4F-WWC-0DOV3-WBHN}", [&] {
    TFormObjects& f = g.Form;
    DropHintWindow(g);
    BeginScreen(g);
    f.WhiteScreen->Visible = true;
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    CreateWindowSprite(g, "HSWin", "win_big.tga", 400 + ox, 300 + oy, 512, 512, *f.WindowLayer1);
    CreateText(g, Say(g, "help"), 400 + ox, 75 + oy, 0, 0.8f, THudAlign::Centre, ColorTitle, *f.Texts);
    CreateButton(g, "HSOk", "SOk", 400 + ox, 500 + oy, 64, 64, 1, *f.Buttons);
    CreateButton(g, "HSLeft", "LeftArrow", 330 + ox, 500 + oy, 64, 64, 2, *f.Buttons);
    CreateButton(g, "HSRight", "RightArrow", 470 + ox, 500 + oy, 64, 64, 3, *f.Buttons);
    g.Ui.HelpPage = 1;
    CreateWindowSprite(g, "HSText", "help_1of7.tga", 400 + ox, 300 + oy, 512, 512, *f.WindowLayer2);
    f.Pointer->Visible = true;
    EndScreen(g, TGameState::Help);
  });
}

void HelpClick(TGame& g, int tag) {
  Guarded(g, "{N5B4R-AMOZ-JAK-QSFM7-YWLG}", [&] {
    if (tag == 1) {
      if (g.Ui.ReturnState == TGameState::MainMenu) ShowMainMenu(g);
      if (g.Ui.ReturnState == TGameState::Game) ShowGameHud(g);
      return;
    }
    if (tag == 2 && g.Ui.HelpPage > 1) --g.Ui.HelpPage;
    else if (tag == 3 && g.Ui.HelpPage < HelpPageCount)
      ++g.Ui.HelpPage;
    else return;
    RefreshScreen(g);
  });
}

TMenuMove HelpNavigate(int, int key) {
  // Left and Right turn the page; the focus stays on "ok".
  if (key == vk::Left) return {.Click = 2};
  if (key == vk::Right) return {.Click = 3};
  return {};
}

void HelpRefresh(TGame& g) {
  TSceneNode& layer = *g.Form.WindowLayer2;
  if (layer.ChildCount() > 0) layer.Child(0).Material = LocalPicture(g, HelpPictureName(g.Ui.HelpPage));
}

void RefreshScreen(TGame& g) {
  Guarded(g, "{IGR5T-OK1S-I17-F8A3H-KFKH}", [&] {
    // A screen may have no refresh function, in which case nothing happens.
    if (const auto refresh = ScreenOf(g.Ui.GameState).Refresh) refresh(g);
  });
}

namespace {

// Up and Down round buttons 1 to count; from no focus, onto the first.
TMenuMove RoundColumn(int s, int key, int count) {
  if (key != vk::Up && key != vk::Down) return {};
  if (s < 1 || s > count) return {.Focus = 1};
  if (key == vk::Up) return {.Focus = s == 1 ? count : s - 1};
  return {.Focus = s == count ? 1 : s + 1};
}

}  // namespace

TMenuMove FiveButtonNavigate(int s, int key) { return RoundColumn(s, key, 5); }

// The five, then the editor under them.
TMenuMove MainMenuNavigate(int s, int key) { return RoundColumn(s, key, 6); }

TMenuMove FirstButtonNavigate(int s, int) { return {.Focus = s == -1 ? 1 : 0}; }

TMenuMove LevelSelectNavigate(int s, int key) {
  // The arrows point the way they go: Left and Right the level, Up and Down the pack. The
  // focus stays, or comes back to "start" from none, so Enter starts the level shown.
  const int focus = s == -1 ? 1 : 0;
  switch (key) {
    case vk::Left:
      return {.Focus = focus, .Click = 5};
    case vk::Right:
      return {.Focus = focus, .Click = 6};
    case vk::Up:
      return {.Focus = focus, .Click = 3};
    case vk::Down:
      return {.Focus = focus, .Click = 4};
    default:
      return {};
  }
}

// The level's best run, as the level selection shows it under the buttons.
std::string BestLine(TGame& g, const TLevelBest& b) {
  const int seconds = static_cast<int>(b.Seconds + 0.5);
  const std::string time =
      std::to_string(seconds / 60) + (seconds % 60 < 10 ? ":0" : ":") + std::to_string(seconds % 60);
  const char* medal = b.Medal == TMedal::Gold     ? SayLater("gold")
                      : b.Medal == TMedal::Silver ? SayLater("silver")
                                                  : SayLater("bronze");
  const TLanguage l = g.Settings.Language;
  // The counts in their plural forms, still UTF-8: they fill the line's placeholders.
  auto counted = [](const std::string& format, int n) {
    const std::string args[] = {std::to_string(n)};
    return FormatText(format, args);
  };
  // TRANSLATORS: the medal of the level's best finish, then its moves, time and score.
  return Say(g, "%4$s: %1$s, %2$s, %3$s", counted(TranslatePlural(l, "%d move", "%d moves", b.Moves), b.Moves), time,
             counted(TranslatePlural(l, "%d point", "%d points", b.Score), b.Score), Translate(l, medal));
}

void LevelSelectRefresh(TGame& g) {
  TFormObjects& f = g.Form;
  if (f.WindowLayer3->ChildCount() < 2 || f.Texts->ChildCount() < 3) return;
  TLevelPack* pack = CurrentPackOf(g);
  // Packs that could not be read: one line under the buttons, the reasons are in the log.
  const std::string skipped =
      g.Session.SkippedPacks.empty() ? std::string() : Say(g, "packs not read: %d", g.Session.SkippedPacks.size());
  if (pack == nullptr) {  // no level pack in the working folder
    f.Texts->Child(0).Hud.Text = Say(g, "no level packs");
    f.Texts->Child(2).Hud.Text = skipped;
    return;
  }
  LoadLevelPicture(g, *pack, f.WindowLayer3->Child(1));
  f.WindowLayer3->Child(0).Material = pack->Picture;
  f.Texts->Child(0).Hud.Text = LevelCaption(g.Settings.Language, *pack, g.Session.CurrentLevel);
  std::string packTitle = MultiLineText(PackTitle(g.Settings.Language, *pack));
  if (const int medals = MedalsWon(g.Session.Bests, pack->FileName); medals > 0) {
    packTitle += "\r" + SayPlural(g, "%d medal", "%d medals", medals);
  }
  f.Texts->Child(1).Hud.Text = packTitle;
  // The level's par (or that it has none), then the player's best of it.
  const TLevelBest* best = BestOf(g.Session.Bests, pack->FileName, g.Session.CurrentLevel);
  const std::optional<int> par = pack->ParOf(g.Session.CurrentLevel);
  std::string line = par ? Say(g, "par %d", *par) : Say(g, "no par");
  if (best != nullptr) line += "\r" + BestLine(g, *best);  // a line of its own: it is long
  f.Texts->Child(2).Hud.Text = skipped.empty() ? line : skipped;
  if (pack->CompletedLevels == 0) pack->CompletedLevels = 1;
  const float o = Wide(g);
  TSceneNode& layer = *f.WindowLayer3;
  if (pack->CompletedLevels < g.Session.CurrentLevel) {
    CreateButton(g, "HSLock", "Lock", 525 + o, 360 + o, 256, 128, 0, layer);
  } else if (layer.Child(layer.ChildCount() - 1).Name == "HSLock") {
    layer.FreeChild(layer.ChildCount() - 1);
  }
  ShowWatchBest(g);
}

}  // namespace ug
