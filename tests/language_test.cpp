// Both languages: every screen and dialog is built in each, at both sizes; its texts fit
// their buttons and windows and are all in the one language; every Russian text the code
// shows has an English form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/FrameDriver.h"
#include "editor/Checks.h"
#include "platform/Cp1251.h"
#include "support/TestContent.h"
#include "support/TestGame.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "ui/Options.h"
#include "ui/VideoMode.h"
#include "world/Game.h"
#include "world/Language.h"

namespace ug {
namespace {

using test::TTestGame;

struct TScreenCase {
  const char* Name;
  void (*Build)(TGame&);
};

const TScreenCase Screens[] = {
    {"main menu", ShowMainMenu},        {"level selection", ShowLevelSelect},
    {"loading", ShowLoading},           {"high scores", ShowHighScores},
    {"name entry", ShowEnterName},      {"help", ShowHelp},
    {"options", ShowOptions},           {"key bindings", ShowDefineKeys},
    {"press a key", ShowPressKey},      {"game", ShowGameHud},
    {"pause", ShowGameMenu},            {"quit game", ShowQuitGame},
    {"quit level", ShowQuitLevel},      {"restart", ShowRestartQuestion},
    {"solution", ShowSolutionQuestion}, {"level complete", ShowLevelComplete},
    {"pack complete", ShowPackComplete}, {"game over", ShowGameOver},
};

// The widest line of a bitmap-font text, in pixels: every character is one cell.
float LineWidth(const TSceneNode& t) {
  float widest = 0;
  std::istringstream lines(t.Hud.Text);
  for (std::string line; std::getline(lines, line, '\r');) {
    const auto chars = std::count_if(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 32; });
    widest = std::max(widest, static_cast<float>(chars) * 36.0f * t.Hud.ScaleX);
  }
  return widest;
}

float LeftOf(const TSceneNode& t, float width) {
  return t.Hud.Align == THudAlign::Centre ? t.Position.x - width / 2
         : t.Hud.Align == THudAlign::Right ? t.Position.x - width
                                           : t.Position.x;
}

// Russian shows no Latin word (a lone "x" of "800x600" is no word); English no Cyrillic.
bool InOtherLanguage(TLanguage language, const std::string& text) {
  if (language == TLanguage::English) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
  }
  return std::regex_search(text, std::regex("[A-Za-z]{2,}"));
}

class Languages : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LoadTestContent(*g);
    InstallFrameDriver(*g);
    TLevelPack pack{"forest.lp", ToCp1251("Лес"), "forest", 3, 1, {ToCp1251("Опушка")}, "Forest", {"The edge"}};
    g->Session.LevelPacks = {pack};
    g->Session.CurrentPack = 0;
    g->Session.HighScores[8] = {"", 100};
  }
  TTestGame g;
};

TEST_F(Languages, EveryScreenFitsAndSpeaksOneLanguage) {
  for (TLanguage language : {TLanguage::Russian, TLanguage::English}) {
    for (int width : {800, 1024}) {
      g->Settings.Language = language;
      g->Settings.ScreenWidth = width;
      g->Settings.ScreenHeight = width == 1024 ? 768 : 600;
      ApplyVideoMode(*g);
      for (const TScreenCase& screen : Screens) {
        screen.Build(*g);
        SCOPED_TRACE(std::string(screen.Name) + " " + LanguageCode(language) + " " + std::to_string(width));
        const TFormObjects& f = g->Form;
        // A window's texts stay inside it, a bare screen's inside the screen.
        float left = 0, right = static_cast<float>(width);
        if (f.WindowLayer1->ChildCount() > 0 && f.WindowLayer1->Child(0).Name.find("Win") != std::string::npos) {
          const TSceneNode& window = f.WindowLayer1->Child(0);
          left = window.Position.x - window.Hud.Width / 2 + 24;
          right = window.Position.x + window.Hud.Width / 2 - 24;
        }
        for (const TSceneNode* layer : {f.Labels, f.Texts, f.WindowLayer4}) {
          for (int i = 0; i < layer->ChildCount(); ++i) {
            const TSceneNode& t = layer->Child(i);
            if (t.Kind != TNodeKind::HudText) continue;
            EXPECT_FALSE(InOtherLanguage(language, t.Hud.Text)) << FromCp1251(t.Hud.Text);
            const float w = LineWidth(t), x0 = LeftOf(t, w);
            EXPECT_GE(x0, left) << FromCp1251(t.Hud.Text);
            EXPECT_LE(x0 + w, right) << FromCp1251(t.Hud.Text);
            if (layer != f.Labels) continue;
            // A label fits its button, clear of the ends.
            for (int b = 0; b < f.Buttons->ChildCount(); ++b) {
              const TSceneNode& button = f.Buttons->Child(b);
              if (button.Tag == t.Tag) {
                EXPECT_LE(w, button.Hud.Width - 16) << FromCp1251(t.Hud.Text);
              }
            }
          }
        }
      }
    }
  }
}

// Every Russian text the interface code passes to Say or to a label, or marks with SayLater,
// has an English form: the code is read, so a new text without one fails here.
TEST(LanguageTable, EveryTextTheCodeShowsHasAnEnglishForm) {
  const std::vector<std::string_view> known = TranslatedTexts();
  const std::regex said(R"re((?:Say\((?:g|language|mode\.Language), |SayLater\(|CreateLabel\(g, |ShowQuestion\(g, "[^"]*", [\d., ]+|ShowEndingDialog\(g, "[^"]*", [\d., ]+|BeginWindowScreen\(g, "[^"]*", )"((?:[^"\\]|\\.)*)")re");
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(UG_SOURCE_DIR) + "/src")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(code.begin(), code.end(), said), end; m != end; ++m) {
      std::string text = (*m)[1];
      for (size_t at; (at = text.find("\\r")) != std::string::npos;) text.replace(at, 2, "\r");
      for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
      ++found;
      EXPECT_NE(std::find(known.begin(), known.end(), text), known.end())
          << entry.path().filename() << ": \"" << text << "\" has no English form";
    }
  }
  EXPECT_GT(found, 50);
  // The level editor's checks keep their messages in a table that the screen says.
  for (std::string_view text : editor::ProblemMessages()) {
    EXPECT_NE(std::find(known.begin(), known.end(), text), known.end()) << "\"" << text << "\" has no English form";
  }
  EXPECT_EQ(Say(TLanguage::English, "новая игра"), "new game");
  EXPECT_EQ(Say(TLanguage::Russian, "новая игра"), ToCp1251("новая игра"));
  EXPECT_EQ(ParseLanguage("en"), TLanguage::English);
  EXPECT_EQ(ParseLanguage("de"), std::nullopt);
}

}  // namespace
}  // namespace ug
