#include "ui/Dialogs.h"

#include <string_view>

#include "frame/UGAssert.h"
#include "platform/Cp1251.h"
#include "replay/ReplayFiles.h"
#include "ui/Hud.h"
#include "ui/Menus.h"
#include "ui/Windows.h"
#include "world/LevelLoader.h"
#include "world/Game.h"
#include "world/SceneRestart.h"

namespace ug {
namespace {

// Dialogs are laid out for 800 x 600 and move as a whole at 1024 x 768.
float WideX(const TGame& g) { return g.World.Settings.ScreenWidth == 1024 ? 112.0f : 0.0f; }
float WideY(const TGame& g) { return g.World.Settings.ScreenWidth == 1024 ? 84.0f : 0.0f; }

// Dialogs stand on the white veil.
void BeginDialog(TGame& g) {
  BeginScreen(g);
  g.Form.HSWhiteBG->Visible = true;
}

void EndDialog(TGame& g, TGameState state, bool showCursor) {
  if (showCursor) g.Form.HSCursor->Visible = true;
  EndScreen(g, state);
}

// The small window with a picture, a question and the buttons "да" (1) and "нет" (2).
void ShowQuestion(TGame& g, const char* picture, float px, float py, std::string_view question, float qy,
                  TGameState state, bool showCursor) {
  Guarded(g, "{Q1K99-WLL3-MVY-4458X-6FS0}", [&] {
    TFormObjects& f = g.Form;
    BeginDialog(g);
    const float ox = WideX(g), oy = WideY(g);
    CreateWindowSprite(g, "HSSWin", "win_small.tga", 400 + ox, 300 + oy, 512, 512, *f.DCWinLayer1);
    CreateWindowSprite(g, "HSPicExit", picture, px + ox, py + oy, 512, 256, *f.DCWinLayer2);
    CreateButton(g, "HSYes", "SButton1", 316 + ox, 409 + oy, 256, 64, 1, *f.DCButtons);
    CreateButton(g, "HSNo", "SButton2", 495 + ox, 409 + oy, 256, 64, 2, *f.DCButtons);
    CreateLabel(g, "да", 316 + ox, 400 + oy, 1);
    CreateLabel(g, "нет", 495 + ox, 400 + oy, 2);
    CreateText(g, ToCp1251(question), 400 + ox, qy + oy, 0, 0.5f, THudAlign::Centre, ColorQuestion, *f.DCTexts);
    EndDialog(g, state, showCursor);
  });
}

void BackToPlay(TGame& g) {
  g.World.CinemaNextState = gsGame;
  CinemaBarsOut(g);
}

}  // namespace

void ShowGameHud(TGame& g) {
  Guarded(g, "{949NI-TY67-41L-BSHXW-H3CN}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    BeginScreen(g);
    for (TSceneNode* group : {f.DCGameHUD, f.DCGamePanel, f.DCGameText}) group->Visible = true;
    f.HSWhiteBG->Visible = false;
    // The two buttons sit in the bottom corners of either screen size.
    const bool wide = w.Settings.ScreenWidth == 1024;
    CreateButton(g, "HSMenu", "SButton1", wide ? 240 : 120, wide ? 752 : 582, 256, 64, 1, *f.DCButtons);
    CreateButton(g, "HSRestart", "SButton2", wide ? 785 : 680, wide ? 752 : 582, 256, 64, 2, *f.DCButtons);
    CreateLabel(g, "меню", wide ? 234 : 120, wide ? 740 : 570, 1);
    CreateLabel(g, "снова", wide ? 790 : 682, wide ? 740 : 570, 2);
    // The pointer stays where it is, shown or hidden.
    f.AUgrak->Visible = true;
    g.Cadencer.SetEnabled(true);
    w.GameState = gsGame;
  });
}

void GameHudClick(TGame& g, int tag) {
  Guarded(g, "{FGMK3-U8XZ-Q23-CK6MU-4HB3}", [&] {
    TWorld& w = g.World;
    if (tag == 1) {
      w.CinemaNextState = gsGameMenu;
      CinemaBarsIn(g);
    } else if (tag == 2 && w.HeroAction == maDead) {
      // The death sequence has already asked for play next: restart at once.
      RestartLevel(g);
      ShowGameHud(g);
      CinemaBarsOut(g);
    } else if (tag == 2 && w.HeroAction == maWait) {
      w.CinemaNextState = gsRestart;
      CinemaBarsIn(g);
    }
  });
}

void PlayLevel(TGame& g, const std::string& packOrFile, int number) {
  Guarded(g, "{O93HI-NFW0-OPI-NOVYC-7SJH}", [&] {
    TWorld& w = g.World;
    w.GameState = gsLoad;
    LoadLevel(g, packOrFile, number);
    ClearScreen(g);
    ShowGameHud(g);
    UpdateHudCounters(g);
    w.GameState = gsGame;
  });
}

// The game-over dialog comes with the end-of-game screens; the state already moves on.
void ShowGameOver(TGame& g) {
  Guarded(g, "{ZR8O3-VHT2-JZ5-X1Z9F-HLQA}", [&] { g.World.GameState = gsGameOver; });
}

void ShowGameMenu(TGame& g) {
  Guarded(g, "{QVBMQ-12LO-KSR-MZCOM-ACK7}", [&] {
    TFormObjects& f = g.Form;
    BeginDialog(g);
    const float ox = WideX(g), oy = WideY(g);
    CreateWindowSprite(g, "HSWin", "win_middle.tga", 400 + ox, 300 + oy, 512, 512, *f.DCWinLayer1);
    // The sprite names of buttons 3 and 4 do not match their labels: the tags decide.
    const char* names[] = {"HSContinue", "HSRestart", "HSOptions", "HSHelp", "HSToMenu"};
    const char* materials[] = {"Button03", "Button04", "Button03", "Button01", "Button02"};
    const char* labels[] = {"продолжить", "переиграть", "прохождение", "настройки", "выход"};
    for (int i = 0; i < 5; ++i) {
      CreateButton(g, names[i], materials[i], 400 + ox, 200 + 59 * i + oy, 256, 64, i + 1, *f.DCButtons);
    }
    for (int i = 0; i < 5; ++i) CreateLabel(g, labels[i], 400 + ox, 192 + 59 * i + oy, i + 1);
    CreateText(g, ToCp1251("пауза"), 400 + ox, 110 + oy, 0, 0.8f, THudAlign::Centre, ColorQuestion, *f.DCTexts);
    EndDialog(g, gsGameMenu, true);
  });
}

void GameMenuClick(TGame& g, int tag) {
  Guarded(g, "{K8JEM-QVHA-WKL-PQU74-1QXC}", [&] {
    switch (tag) {
      case 1:
        BackToPlay(g);
        return;
      case 2:
        ShowRestartQuestion(g);
        return;
      case 3:
        ShowSolutionQuestion(g);
        return;
      default:
        // The options (4) and leaving the level (5) come with their screens.
        return;
    }
  });
}

void ShowQuitGame(TGame& g) {
  Guarded(g, "{EX0CU-0P5Q-ZO5-G0YZM-0RPO}", [&] {
    ShowQuestion(g, "pic_gamequit.tga", 400, 290, "хотите выйти\rиз игры?", 155, gsQuitGame, false);
  });
}

void QuitGameClick(TGame& g, int tag) {
  Guarded(g, "{73FJ6-5VJ0-QLC-SQBMU-ADOK}", [&] {
    // Closing the main window: the main loop runs the close sequence.
    if (tag == 1) g.World.CloseRequested = true;
    if (tag == 2) ShowMainMenu(g);
  });
}

void ShowRestartQuestion(TGame& g) {
  Guarded(g, "{WDLP8-92IF-SUK-FIKE8-PY40}", [&] {
    ShowQuestion(g, "pic_restart.tga", 410, 300, "начать уровень\rсначала?", 160, gsRestart, true);
  });
}

void RestartQuestionClick(TGame& g, int tag) {
  Guarded(g, "{6TGOL-MCYM-CLW-0AOEN-CEQ4}", [&] {
    TWorld& w = g.World;
    if (tag == 1 && w.Lives == 0) {
      ShowGameOver(g);
    } else if (tag == 1) {
      w.ShowLevelNumber = true;
      RestartLevel(g);
      BackToPlay(g);
    } else if (tag == 2) {
      BackToPlay(g);
    }
  });
}

void ShowSolutionQuestion(TGame& g) {
  Guarded(g, "{2W55K-BK1A-IDK-I80MH-DBF0}", [&] {
    ShowQuestion(g, "pic_replay.tga", 400, 300, "хотите посмотреть\r\nпрохождение?", 160, gsSolution, true);
  });
}

void SolutionQuestionClick(TGame& g, int tag) {
  Guarded(g, "{41EMG-X9BQ-14W-VIQER-7FJ7}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    if (tag == 2) {
      ShowGameMenu(g);
    } else if (tag == 1 && w.Lives == 0) {
      ShowGameOver(g);
    } else if (tag == 1) {
      // The level starts over and the pack's solution plays it; the bars stay in.
      w.GameState = gsViewReplay;  // so the restart keeps the steps
      w.ShowLevelNumber = false;
      RestartLevel(g);
      LoadSolution(g);
      w.GameState = gsViewReplay;
      ClearScreen(g);
      if (TSceneNode* caption = f.DCInterface->FindChild("HTSolution")) {
        caption->Position = {static_cast<float>(w.Settings.ScreenWidth / 2),
                             static_cast<float>(w.Settings.ScreenHeight - 50), 0.0f};
        caption->Visible = true;
      }
      f.HSCursor->Visible = false;
      w.ReplayIndex = 0;
      w.ReplayRepeatsDone = 0;
    }
  });
}

void BuildDialog(TGame& g, int state) {
  Guarded(g, "{CFQ75-4CR5-JN1-T7RU9-N27A}", [&] {
    // The level-complete and game-over dialogs come with the end-of-level screens.
    if (state == gsRestart) ShowRestartQuestion(g);
    if (state == gsGameMenu) ShowGameMenu(g);
  });
}

void BuildScreen(TGame& g, int state) {
  Guarded(g, "{HVQN3-TTC3-S3K-RYYHA-EE6Y}", [&] {
    // The options screen comes with the menus that lead to it.
    if (state == gsGame) ShowGameHud(g);
    if (state == gsMainMenu) ShowMainMenu(g);
  });
}

}  // namespace ug
