#include "ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/Trace.h"
#include "platform/FontPage.h"
#include "effects/Sound.h"
#include "replay/ReplayFiles.h"
#include "rules/Bonuses.h"
#include "rules/HeroActions.h"
#include "rules/LevelStart.h"
#include "rules/MoveHistory.h"
#include "rules/SceneRestart.h"
#include "ui/Editor.h"
#include "ui/Hud.h"
#include "ui/InputHandlers.h"
#include "ui/Menus.h"
#include "ui/Options.h"
#include "ui/Theatre.h"
#include "ui/Windows.h"
#include "world/Game.h"
#include "world/SayLater.h"

namespace ug {
namespace {

// Dialogs stand on the white veil.
void BeginDialog(TGame& g) {
  BeginScreen(g);
  g.Form.WhiteScreen->Visible = true;
}

void EndDialog(TGame& g, TGameState state, bool showCursor) {
  if (showCursor) g.Form.Pointer->Visible = true;
  EndScreen(g, state);
}

// The small window with a picture, a question and two buttons standing apart, either side
// of the middle: "yes" (1) and "no" (2), or other labels on wider buttons.
struct TAnswers {
  const char* First = SayLater("yes");
  const char* Second = SayLater("no");
  float Width = 160;
};

void ShowQuestion(TGame& g, const char* picture, float px, float py, std::string_view question, float qy,
                  TGameState state, bool showCursor, const TAnswers& answers = {}) {
  Guarded(g, "{Q1K99-WLL3-MVY-4458X-6FS0}", [&] {
    TFormObjects& f = g.Form;
    BeginDialog(g);
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    CreateWindowSprite(g, "HSSWin", "win_small.tga", 400 + ox, 300 + oy, 512, 512, *f.WindowLayer1);
    CreateWindowSprite(g, "HSPicExit", picture, px + ox, py + oy, 448, 224, *f.WindowLayer2);
    const float apart = answers.Width / 2 + 10;
    CreateButton(g, "HSYes", "SButton1", 400 - apart + ox, 409 + oy, answers.Width, 64, 1, *f.Buttons);
    CreateButton(g, "HSNo", "SButton2", 400 + apart + ox, 409 + oy, answers.Width, 64, 2, *f.Buttons);
    CreateLabel(g, answers.First, 400 - apart + ox, 400 + oy, 1);
    CreateLabel(g, answers.Second, 400 + apart + ox, 400 + oy, 2);
    CreateText(g, Say(g, question), 400 + ox, qy + oy, 0, 0.5f, THudAlign::Centre, ColorQuestion, *f.Texts);
    EndDialog(g, state, showCursor);
  });
}

// The pack-complete and game-over dialogs: a picture, a title, lines of text (the score
// last) and the one button "to menu" that ends the game.
void ShowEndingDialog(TGame& g, const char* picture, float px, float py, std::string_view title,
                      std::initializer_list<std::pair<std::string, float>> lines, int music, TGameState state) {
  Guarded(g, "{ZIAY5-S3EY-ONS-VNZ5C-RXK0}", [&] {
    TFormObjects& f = g.Form;
    BeginDialog(g);
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    CreateWindowSprite(g, "HSWin", "win_middle.tga", 400 + ox, 300 + oy, 512, 512, *f.WindowLayer1);
    CreateWindowSprite(g, "HSPic", picture, px + ox, py + oy, 448, 224, *f.WindowLayer2);
    CreateButton(g, "HSNext", "Button02", 400 + ox, 470 + oy, 256, 64, 1, *f.Buttons);
    CreateLabel(g, "to menu", 400 + ox, 462 + oy, 1);
    CreateText(g, Say(g, title), 400 + ox, 100 + oy, 0, 0.8f, THudAlign::Centre, ColorTitle, *f.Texts);
    for (const auto& [text, y] : lines) {
      CreateText(g, text, 400 + ox, y + oy, 0, 0.5f, THudAlign::Centre, ColorLabel, *f.Texts);
    }
    PlayMusic(g, music);
    EndDialog(g, state, true);
  });
}

void BackToPlay(TGame& g) {
  g.Ui.CinemaNextState = TGameState::Game;
  CinemaBarsOut(g);
}

}  // namespace

void ShowGameHud(TGame& g) {
  Guarded(g, "{949NI-TY67-41L-BSHXW-H3CN}", [&] {
    TFormObjects& f = g.Form;
    BeginScreen(g);
    for (TSceneNode* group : {f.HudGroup, f.HudPanel, f.HudTextGroup}) group->Visible = true;
    f.WhiteScreen->Visible = false;
    // The two buttons fill the bottom corners beside the panel (512 wide, in the middle), so
    // the panel covers neither: narrower at the smaller size. A wider view moves them out to
    // its corners.
    const float W = static_cast<float>(g.Settings.ScreenWidth), H = static_cast<float>(g.Settings.ScreenHeight);
    const float m = SideMargin(g.Video, g.Settings.ScreenWidth, g.Settings.ScreenHeight);
    const float w = std::min(256.0f, (W + 2 * m - 512.0f) / 2.0f), y = H - 32.0f;
    CreateButton(g, "HSMenu", "SButton1", w / 2 - m, y, w, 64, 1, *f.Buttons);
    CreateButton(g, "HSRestart", "SButton2", W + m - w / 2, y, w, 64, 2, *f.Buttons);
    CreateLabel(g, "menu", w / 2 - m, y - 8.0f, 1);
    CreateLabel(g, "again", W + m - w / 2, y - 8.0f, 2);
    // The pointer stays where it is, shown or hidden.
    f.Hero->Visible = true;
    g.Cadencer.SetEnabled(true);
    ChangeState(g, TGameState::Game);
  });
}

void GameHudClick(TGame& g, int tag) {
  Guarded(g, "{FGMK3-U8XZ-Q23-CK6MU-4HB3}", [&] {
    TWorld& w = g.World;
    if (tag == 1 && EditorTestPlaying(g)) {
      // Test play has no pause menu of its own: "menu" goes back to the editor, as Escape does.
      LeaveTestPlay(g);
    } else if (tag == 1) {
      g.Ui.CinemaNextState = TGameState::GameMenu;
      CinemaBarsIn(g);
    } else if (tag == 2 && w.HeroAction == maDead) {
      // No need to watch the ghost rise: on at once to what comes after it.
      SetHeroMotion(g, THeroMotion::Still);
      HeroGone(g);
    } else if (tag == 2 && w.HeroAction == maWait) {
      g.Ui.CinemaNextState = TGameState::Restart;
      CinemaBarsIn(g);
    }
  });
}

void PlayLevel(TGame& g, const std::string& packOrFile, int number) {
  Guarded(g, "{O93HI-NFW0-OPI-NOVYC-7SJH}", [&] {
    ChangeState(g, TGameState::Load);
    g.Session.SolutionWatched = false;
    LoadLevel(g, packOrFile, number);
    ClearScreen(g);
    ShowGameHud(g);
    CountersChanged(g);
    ChangeState(g, TGameState::Game);
  });
}

void ShowLevelComplete(TGame& g) {
  Guarded(g, "{K6UXO-KTRQ-UNV-Y5ZZI-QO76}", [&] {
    if (EditorTestPlaying(g)) {
      ShowTestPlayComplete(g);
      return;
    }
    TFormObjects& f = g.Form;
    BeginDialog(g);
    // Centred on the screen, and lower at the larger size, unlike the other dialogs.
    const int x = g.Settings.ScreenWidth / 2;
    const float X = static_cast<float>(x);
    const float oy = g.Settings.ScreenWidth == 1024 ? 100.0f : 0.0f;
    CreateWindowSprite(g, "HSWin", "win_middle.tga", X, 300 + oy, 512, 512, *f.WindowLayer1);
    CreateWindowSprite(g, "HSPic", "pic_levelcomplete.tga", X, 230 + oy, 448, 224, *f.WindowLayer2);
    // The bonus bar is half the hunger left, its left end 60 pixels left of the middle.
    const int d = static_cast<int>(std::lround(g.World.Hunger / 2.0f));
    CreateButton(g, "HSBonus", "HungerGreen", static_cast<float>(x + 10 - (140 - d) / 2), 340 + oy,
                 static_cast<float>(d), 32, 0, *f.WindowLayer3);
    CreateButton(g, "HSBonusPanel", "Bonus", X, 340 + oy, 256, 64, 0, *f.WindowLayer4);
    TSceneNode& next = CreateButton(g, "HSNext", "Button02", X, 470 + oy, 256, 64, 1, *f.Buttons);
    TSceneNode& label = CreateLabel(g, "next", X, 462 + oy, 1);
    CreateText(g, Say(g, "level complete"), X, 100 + oy, 0, 0.7f, THudAlign::Centre, ColorTitle, *f.Texts);
    CreateText(g, Say(g, "bonus: %d", 0), X, 365 + oy, 0, 0.5f, THudAlign::Centre, ColorLabel, *f.Texts);
    CreateText(g, "", X, 390 + oy, 0, 0.5f, THudAlign::Centre, ColorLabel, *f.Texts);
    CreateText(g, "", X, 415 + oy, 0, 0.5f, THudAlign::Centre, ColorLabel, *f.Texts);
    CreateText(g, "", X, 145 + oy, 0, 0.5f, THudAlign::Centre, ColorLabel, *f.Texts);  // the run against par
    // "CalculateScore" shows the button once the bonus is counted.
    next.Visible = false;
    label.Visible = false;
    EndDialog(g, TGameState::Complete, false);
  });
}

void LevelCompleteClick(TGame& g, int tag) {
  Guarded(g, "{CQPR4-DFJ9-8ZB-0XQRS-QMWZ}", [&] {
    TFormObjects& f = g.Form;
    // Inert until the bonus is counted.
    if (tag != 1 || f.Buttons->ChildCount() == 0 || !f.Buttons->Child(0).Visible) return;
    TLevelPack* pack = CurrentPackOf(g);
    ChangeState(g, TGameState::Load);
    ShowLoading(g);
    if (pack == nullptr || g.Session.CurrentLevel >= pack->LevelCount) {
      ShowPackComplete(g);
      return;
    }
    ++g.Session.CurrentLevel;
    pack->CompletedLevels = std::max(pack->CompletedLevels, g.Session.CurrentLevel);
    g.Session.ScorePending = 0;
    g.Session.LevelScore = 0;
    g.Ui.Camera.SpeedX = g.Ui.Camera.SpeedY = 0;
    g.Ui.ShowLevelNumber = true;
    PlayMusic(g, LevelMusicTrack(g));
    const std::string file = pack->FileName;
    PlayLevel(g, file, g.Session.CurrentLevel);
    g.Ui.CinemaNextState = TGameState::Game;
    CinemaBarsOut(g);
  });
}

void ShowPackComplete(TGame& g) {
  Guarded(g, "{T6RSZ-92YR-RG1-N6AUX-O0CW}", [&] {
    ShowEndingDialog(g, "pic_packcomplete.tga", 410, 240, "congratulations!",
                     {{Say(g, "you finished every level"), 340.0f},
                      {Say(g, "your score"), 390.0f},
                      {std::to_string(g.Session.Score), 415.0f}},
                     6, TGameState::Congratulations);
  });
}

void ShowGameOver(TGame& g) {
  Guarded(g, "{ZR8O3-VHT2-JZ5-X1Z9F-HLQA}", [&] {
    ShowEndingDialog(g, "pic_dead.tga", 400, 270, "game over",
                     {{Say(g, "your score"), 370.0f}, {std::to_string(g.Session.Score), 400.0f}}, 5,
                     TGameState::GameOver);
  });
}

void EndOfGame(TGame& g, int tag) {
  Guarded(g, "{WJKCZ-BX32-JLG-5S430-8D76}", [&] {
    if (tag != 1) return;
    if (InsertHighScore(g, g.Session.Score)) {
      ShowEnterName(g);
      return;
    }
    g.Cadencer.SetEnabled(false);
    PlayMusic(g, 0);
    g.Ui.CinemaNextState = TGameState::MainMenu;
    CinemaBarsOut(g);
    g.Cadencer.SetEnabled(true);
  });
}

void ShowGameMenu(TGame& g) {
  Guarded(g, "{QVBMQ-12LO-KSR-MZCOM-ACK7}", [&] {
    TFormObjects& f = g.Form;
    BeginDialog(g);
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    CreateWindowSprite(g, "HSWin", "win_middle.tga", 400 + ox, 300 + oy, 512, 512, *f.WindowLayer1);
    // The sprite names of buttons 3 and 4 do not match their labels: the tags decide.
    const char* names[] = {"HSContinue", "HSRestart", "HSOptions", "HSHelp", "HSToMenu"};
    const char* materials[] = {"Button03", "Button04", "Button03", "Button01", "Button02"};
    const char* labels[] = {SayLater("continue"), SayLater("restart"), SayLater("solution"), SayLater("options"),
                            SayLater("quit")};
    for (int i = 0; i < 5; ++i) {
      CreateButton(g, names[i], materials[i], 400 + ox, 200 + 59 * i + oy, 256, 64, i + 1, *f.Buttons);
    }
    for (int i = 0; i < 5; ++i) CreateLabel(g, labels[i], 400 + ox, 192 + 59 * i + oy, i + 1);
    // The hint under the five: a plain button, as the main menu's editor.
    CreatePlainSprite("HSHint", 400 + ox, 493 + oy, 200, 26, {0.1f, 0.1f, 0.25f, 0.6f}, 6, *f.Buttons);
    CreateLabel(g, "hint", 400 + ox, 483 + oy, 6);
    CreateText(g, Say(g, "pause"), 400 + ox, 110 + oy, 0, 0.8f, THudAlign::Centre, ColorTitle, *f.Texts);
    EndDialog(g, TGameState::GameMenu, true);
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
      case 4:
        // The options come back here through the bars.
        g.Ui.ReturnState = TGameState::GameMenu;
        g.Ui.CinemaNextState = TGameState::Options;
        CinemaBarsOut(g);
        return;
      case 5:
        ShowQuitLevel(g);
        return;
      case 6:
        g.Ui.HintOnReturn = true;
        BackToPlay(g);
        return;
      default:
        return;
    }
  });
}

void ShowQuitGame(TGame& g) {
  Guarded(g, "{EX0CU-0P5Q-ZO5-G0YZM-0RPO}", [&] {
    ShowQuestion(g, "pic_gamequit.tga", 400, 290, "do you want\nto quit?", 155, TGameState::QuitGame, false);
  });
}

void QuitGameClick(TGame& g, int tag) {
  Guarded(g, "{73FJ6-5VJ0-QLC-SQBMU-ADOK}", [&] {
    // Closing the main window: the main loop runs the close sequence.
    if (tag == 1) g.Session.CloseRequested = true;
    if (tag == 2) ShowMainMenu(g);
  });
}

void ShowQuitLevel(TGame& g) {
  Guarded(g, "{APW1Z-ZD2X-X4X-A0US5-Q5M9}", [&] {
    ShowQuestion(g, "pic_levelquit.tga", 410, 300, "leave for\nthe main menu?", 160, TGameState::QuitLevel, true);
  });
}

void QuitLevelClick(TGame& g, int tag) {
  Guarded(g, "{2JQE9-FSUE-J1A-IT1K2-8CNG}", [&] {
    // Leaving a level ends the game: the score may still enter the table.
    if (tag == 1) EndOfGame(g, 1);
    if (tag == 2) ShowGameMenu(g);
  });
}

void ShowKeepSolutionQuestion(TGame& g) {
  Guarded(g, "{EDQ1S-KS8L-6TP-0VN3X-ED08}", [&] {
    ShowQuestion(g, "pic_levelcomplete.tga", 410, 300, "level complete!\nkeep the solution?", 160,
                 TGameState::EditorAsk, true);
  });
}

void ShowKeepSolverSolutionQuestion(TGame& g) {
  Guarded(g, "{EDQ2V-SV9R-1HB-7MK4Y-ED09}", [&] {
    ShowQuestion(g, "pic_levelcomplete.tga", 410, 300, "solution found!\nkeep it?", 160, TGameState::EditorAsk, true);
  });
}

void ShowLeaveEditorQuestion(TGame& g) {
  Guarded(g, "{EDQ3L-LV0E-5WS-3QJ6Z-ED10}", [&] {
    ShowQuestion(g, "pic_levelquit.tga", 410, 300, "the level is not saved.\nleave?", 160, TGameState::EditorAsk, true);
  });
}

void ShowRestartQuestion(TGame& g) {
  Guarded(g, "{WDLP8-92IF-SUK-FIKE8-PY40}", [&] {
    ShowQuestion(g, "pic_restart.tga", 410, 300, "start the level\nover?", 160, TGameState::Restart, true);
    // Under the question, which stays as it always was: what the answer costs.
    const float ox = DialogOffsetX(g), oy = DialogOffsetY(g);
    CreateText(g, Say(g, "it costs a life"), 400 + ox, 205 + oy, 0, 0.5f, THudAlign::Centre, ColorLabel, *g.Form.Texts);
  });
}

void HeroGone(TGame& g) {
  Guarded(g, "{HG0N3-D34T-H7Q-2MV8C-UND0}", [&] {
    if (g.Session.Lives == 0) {
      ShowGameOver(g);
    } else if (MovesMade(g) > 0) {
      ShowDeathQuestion(g);
    } else {
      RestartLevel(g);
      ShowGameHud(g);
      CinemaBarsOut(g);
    }
  });
}

void ShowDeathQuestion(TGame& g) {
  Guarded(g, "{DQ5H0-W1FE-L0S-T8KQP-ASK2}", [&] {
    ShowQuestion(g, "pic_restart.tga", 410, 300, "a life is lost.\nundo the last move?", 160, TGameState::DeathAsk,
                 true, {SayLater("undo move"), SayLater("start over"), 224});
  });
}

void DeathQuestionClick(TGame& g, int tag) {
  Guarded(g, "{DQC1K-UND0-F4T-4LMV3-R3ST}", [&] {
    if (tag == 1 && UndoFatalMove(g)) {
      --g.Session.Lives;  // the death costs its life either way
      ShowWorld(g);
      BackToPlay(g);
    } else if (tag == 1 || tag == 2) {
      g.Ui.ShowLevelNumber = true;
      RestartLevel(g);
      BackToPlay(g);
    }
  });
}

// Answering yes with no lives left ends the game instead of restarting. Answering no goes straight
// back to play, unlike the quit and solution questions, which return to the pause menu.
void RestartQuestionClick(TGame& g, int tag) {
  Guarded(g, "{6TGOL-MCYM-CLW-0AOEN-CEQ4}", [&] {
    if (tag == 1 && g.Session.Lives == 0) {
      ShowGameOver(g);
    } else if (tag == 1) {
      g.Ui.ShowLevelNumber = true;
      RestartLevel(g);
      BackToPlay(g);
    } else if (tag == 2) {
      BackToPlay(g);
    }
  });
}

void ShowSolutionQuestion(TGame& g) {
  Guarded(g, "{2W55K-BK1A-IDK-I80MH-DBF0}", [&] {
    ShowQuestion(g, "pic_replay.tga", 400, 300, "watch\nthe solution?", 160, TGameState::Solution, true);
  });
}

void SolutionQuestionClick(TGame& g, int tag) {
  Guarded(g, "{41EMG-X9BQ-14W-VIQER-7FJ7}", [&] {
    if (tag == 2) {
      ShowGameMenu(g);
    } else if (tag == 1 && g.Session.Lives == 0) {
      ShowGameOver(g);
    } else if (tag == 1) {
      WatchSolution(g);  // the level starts over and the pack's solution plays it; the bars stay in
    }
  });
}

TMenuMove YesNoNavigate(int s, int key) {
  if (key == vk::Left && s != 1) return {.Focus = 1};
  if (key == vk::Right && s != 2) return {.Focus = 2};
  return {};
}

void AnyKeyButton(TGame& g, int key) {
  // Level complete takes keys only once it has shown its button.
  TSceneNode& buttons = *g.Form.Buttons;
  const bool complete = g.Ui.GameState == TGameState::Complete;
  if (complete && (buttons.ChildCount() == 0 || !buttons.Child(0).Visible)) return;
  g.Ui.KeyboardActivated = true;
  if (complete && key == vk::Escape) {
    LeaveCompletedLevel(g);
    return;
  }
  ChooseButton(g, 1);
}

void LeaveCompletedLevel(TGame& g) {
  Guarded(g, "{L3AVE-C0MP-L3T-D2MNU-ESC1}", [&] {
    // The next level is open, as "next" would have left it; the game ends as leaving a level does.
    if (TLevelPack* pack = CurrentPackOf(g); pack != nullptr && g.Session.CurrentLevel < pack->LevelCount) {
      pack->CompletedLevels = std::max(pack->CompletedLevels, g.Session.CurrentLevel + 1);
    }
    EndOfGame(g, 1);
  });
}

}  // namespace ug
