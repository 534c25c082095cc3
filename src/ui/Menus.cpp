#include "ui/Menus.h"

#include <cstdio>
#include <string>

#include "effects/Sound.h"
#include "frame/UGAssert.h"
#include "platform/Cp1251.h"
#include "platform/JpegFile.h"
#include "resources/Package.h"
#include "ui/Dialogs.h"
#include "ui/Hud.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

// The menus are laid out for 800 x 600 and move down and right as a whole at 1024 x 768.
float Wide(const TGame& g) { return g.World.Settings.ScreenWidth == 1024 ? 100.0f : 0.0f; }

// The menu backdrop and logo that the main menu and the level selection share.
void MenuBackdrop(TGame& g, float o) {
  TFormObjects& f = g.Form;
  CreateWindowSprite(g, "HSBGb", "m_bg_b.tga", 525 + o, 655 + o, 512, 512, *f.DCWinLayer1);
  CreateWindowSprite(g, "HSBGt", "m_bg_t.tga", 525 + o, 155 + o, 512, 512, *f.DCWinLayer1);
  CreateWindowSprite(g, "HSULogo", "ugralogo.tga", 525 + o, 120 + o, 512, 256, *f.DCWinLayer2);
}

TLevelPack* CurrentPackOf(TGame& g) {
  TWorld& w = g.World;
  if (w.CurrentPack < 0 || w.CurrentPack >= static_cast<int>(w.LevelPacks.size())) return nullptr;
  return &w.LevelPacks[static_cast<size_t>(w.CurrentPack)];
}

// The picture of CurrentLevel ("007.jpg" in the pack) drawn opaque on the level sprite;
// a level without a picture leaves the sprite hidden.
void LoadLevelPicture(TGame& g, const TLevelPack& pack, TSceneNode& sprite) {
  Guarded(g, "{A0Y2K-WD0R-VC5-WQJUT-B32V}", [&] {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.jpg", g.World.CurrentLevel);
    LogLine(g, std::string("Load file ") + name);
    sprite.Visible = false;
    const std::string path = g.World.WorkPath + pack.FileName;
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
    TMaterial* m = g.MLLevelPacks.Find("HSLevelLogo");
    if (m == nullptr) m = &g.MLLevelPacks.Add("HSLevelLogo");
    m->Image = std::make_shared<const TImage>(std::move(*picture));
    m->TextureEnabled = true;
    m->Blending = TBlending::Opaque;
    m->TextureMode = TTextureMode::Replace;
    sprite.MaterialLibrary = "MLLevelPacks";
    sprite.Material = "HSLevelLogo";
    sprite.Visible = true;
  });
}

void StartSelectedLevel(TGame& g) {
  Guarded(g, "{3F4SA-7Q69-KKT-OQZJ2-SKT2}", [&] {
    TWorld& w = g.World;
    const TLevelPack* pack = CurrentPackOf(g);
    if (pack == nullptr || pack->CompletedLevels < w.CurrentLevel) {
      PlaySound(g, 22, g.Form.AUgrak, true);  // locked
      return;
    }
    ShowLoading(g);
    w.Lives = 5;
    w.Score = w.ScorePending = w.LevelScore = 0;
    w.ShowLevelNumber = true;
    const std::string file = pack->FileName;
    PlayLevel(g, file, w.CurrentLevel);
    PlayMusic(g, 1 + g.Random.Int(4));
  });
}

}  // namespace

void ShowMainMenu(TGame& g) {
  Guarded(g, "{YXXEJ-G8M6-CUT-1UMIG-1Y7O}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    f.HSTopLine->Position.y = -50;
    f.HSBottomLine->Position.y = static_cast<float>(w.Settings.ScreenHeight) + 50;
    BeginScreen(g);
    const float o = Wide(g);
    MenuBackdrop(g, o);
    const char* materials[] = {"Button02", "Button03", "Button04", "Button01", "Button02"};
    const char* names[] = {"HSNewGame", "HSHighScore", "HSOptions", "HSHelp", "HSExit"};
    for (int i = 0; i < 5; ++i) {
      CreateButton(g, names[i], materials[i], 525 + o, 286 + 60 * i + o, 256, 64, i + 1, *f.DCButtons);
    }
    CreateLabel(g, "новая игра", 525 + o, 278 + o, 1);
    CreateLabel(g, "результаты", 525 + o, 337 + o, 2);
    CreateLabel(g, "настройки", 525 + o, 396 + o, 3);
    CreateLabel(g, "помощь", 525 + o, 455 + o, 4);
    CreateLabel(g, "выход", 525 + o, 518 + o, 5);
    f.AUgrak->Visible = false;
    if (TSceneNode* version = f.DCInterface->FindChild("htVersion")) version->Visible = true;
    EndScreen(g, gsMainMenu);
  });
}

void MainMenuClick(TGame& g, int tag) {
  Guarded(g, "{Q5S2T-CH31-7CQ-ML6IC-MUYK}", [&] {
    switch (tag) {
      case 1:
        ShowLevelSelect(g);
        return;
      case 5:
        ShowQuitGame(g);
        return;
      default:
        // The high scores (2), the options (3) and the help (4) come with their screens.
        return;
    }
  });
}

void ShowLevelSelect(TGame& g) {
  Guarded(g, "{MO39K-DDLG-BBX-DA83G-UIL1}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    BeginScreen(g);
    f.HSWhiteBG->Visible = true;
    const float o = Wide(g);
    MenuBackdrop(g, o);
    CreateWindowSprite(g, "HSPrepack", "s_bg.tga", 210 + o, 350 + o, 256, 256, *f.DCWinLayer2);
    CreateButton(g, "HSGo", "Button02", 525 + o, 466 + o, 256, 64, 1, *f.DCButtons);
    CreateButton(g, "HSMenu", "Button03", 525 + o, 526 + o, 256, 64, 2, *f.DCButtons);
    CreateButton(g, "HSUp", "UpArrow", 210 + o, 220 + o, 128, 128, 3, *f.DCButtons);
    CreateButton(g, "HSDown", "DownArrow", 210 + o, 470 + o, 128, 128, 4, *f.DCButtons);
    CreateButton(g, "HSLeft", "LeftArrow", 400 + o, 360 + o, 64, 64, 5, *f.DCButtons);
    CreateButton(g, "HSRight", "RightArrow", 650 + o, 360 + o, 64, 64, 6, *f.DCButtons);
    // The pack picture and the level picture: RefreshScreen gives them their pictures.
    TSceneNode& pack = f.DCWinLayer3->AddChild(TNodeKind::HudSprite, "HSPackLogo");
    pack.Position = {210 + o, 350 + o, 0.0f};
    pack.Hud.Width = pack.Hud.Height = 256;
    pack.MaterialLibrary = "MLLevelPacks";
    TSceneNode& level = f.DCWinLayer3->AddChild(TNodeKind::HudSprite, "HSLevelLogo");
    level.Position = {525 + o, 360 + o, 0.0f};
    level.Hud.Width = 256;
    level.Hud.Height = 128;
    CreateLabel(g, "начать", 525 + o, 455 + o, 1);
    CreateLabel(g, "в меню", 525 + o, 518 + o, 2);
    CreateText(g, "\r" + ToCp1251("выберите уровень"), 525 + o, 245 + o, 0, 0.5f, THudAlign::Centre, ColorLabel,
               *f.DCTexts);
    CreateText(g, "", 210 + o, 395 + o, 0, 0.5f, THudAlign::Centre, ColorLabel, *f.DCTexts);
    w.CurrentLevel = 1;
    EndScreen(g, gsSelect);
    RefreshScreen(g);
  });
}

void LevelSelectClick(TGame& g, int tag) {
  Guarded(g, "{BE0GT-XQ2Z-BEK-NV2L2-5H0R}", [&] {
    TWorld& w = g.World;
    const TLevelPack* pack = CurrentPackOf(g);
    const int packs = static_cast<int>(w.LevelPacks.size());
    switch (tag) {
      case 1:
        StartSelectedLevel(g);
        return;
      case 2:
        ShowMainMenu(g);
        return;
      case 3:
        if (w.CurrentPack < 1) return;
        --w.CurrentPack;
        w.CurrentLevel = 1;
        break;
      case 4:
        if (w.CurrentPack >= packs - 1) return;
        ++w.CurrentPack;
        w.CurrentLevel = 1;
        break;
      case 5:
        if (w.CurrentLevel <= 1) return;
        --w.CurrentLevel;
        break;
      case 6:
        if (pack == nullptr || w.CurrentLevel >= pack->LevelCount) return;
        ++w.CurrentLevel;
        break;
      default:
        return;
    }
    RefreshScreen(g);
  });
}

void ShowLoading(TGame& g) {
  Guarded(g, "{ULTXM-UK5O-WWM-AU61U-TCLI}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    BeginScreen(g);
    const float x = static_cast<float>(w.Settings.ScreenWidth / 2);
    const float y = static_cast<float>(w.Settings.ScreenHeight / 2);
    CreateButton(g, "HSMsg", "Loading", x, y, 256, 128, 0, *f.DCWinLayer1);
    CreateText(g, ToCp1251("загрузка"), x, y - 10, 0, 0.5f, THudAlign::Centre, ColorTitle, *f.DCTexts);
    f.HSCursor->Visible = false;
    // Shown now: the load that follows keeps the window busy.
    if (g.Repaint) g.Repaint();
  });
}

void RefreshScreen(TGame& g) {
  Guarded(g, "{IGR5T-OK1S-I17-F8A3H-KFKH}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    // Only the level selection changes in place so far.
    if (w.GameState != gsSelect || f.DCWinLayer3->ChildCount() < 2 || f.DCTexts->ChildCount() < 2) return;
    TLevelPack* pack = CurrentPackOf(g);
    if (pack == nullptr) return;  // no level pack in the working folder
    LoadLevelPicture(g, *pack, f.DCWinLayer3->Child(1));
    f.DCWinLayer3->Child(0).Material = pack->Picture;
    f.DCTexts->Child(1).Hud.Text = MultiLineText(pack->Title);
    if (pack->CompletedLevels == 0) pack->CompletedLevels = 1;
    const float o = Wide(g);
    TSceneNode& layer = *f.DCWinLayer3;
    if (pack->CompletedLevels < w.CurrentLevel) {
      CreateButton(g, "HSLock", "Lock", 525 + o, 360 + o, 256, 128, 0, layer);
    } else if (layer.Child(layer.ChildCount() - 1).Name == "HSLock") {
      layer.FreeChild(layer.ChildCount() - 1);
    }
  });
}

}  // namespace ug
