// Every language: every screen and dialog is built in each, at both sizes; its texts fit
// their buttons and windows and are all in the one language. A text left untranslated
// shows as its English id in Russian and Ukrainian, and fails here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/FrameDriver.h"
#include "platform/Cp1251.h"
#include "platform/FontPage.h"
#include "support/TestContent.h"
#include "support/TestGame.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "ui/Options.h"
#include "ui/VideoMode.h"
#include "ui/Windows.h"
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

// Russian and Ukrainian show no Latin word (a lone "x" of "800x600" is no word), nor an
// accented Latin letter; the other languages no Cyrillic letter.
bool InOtherLanguage(TLanguage language, const std::string& text) {
  // UTF-8 lead bytes: 0xD0..0xD2 begin Cyrillic letters, 0xC3 and 0xC5 accented Latin ones.
  const std::string utf8 = FromFontPage(text);
  const bool cyrillic = utf8.find_first_of("\xD0\xD1\xD2") != std::string::npos;
  if (language != TLanguage::Russian && language != TLanguage::Ukrainian) return cyrillic;
  const bool accented = utf8.find_first_of("\xC3\xC5") != std::string::npos;
  return accented || std::regex_search(text, std::regex("[A-Za-z]{2,}"));
}

class Languages : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LoadTestContent(*g);
    InstallFrameDriver(*g);
    TLevelPack pack{"forest.lp", ToCp1251("Лес"), "forest", 3, 1, {ToCp1251("Опушка")}, "Forest", {"The edge"}};
    pack.LocalTitles = {{"uk", ToFontPage("Ліс"), {ToFontPage("Узлісся")}}, {"de", ToFontPage("Wald"), {}}};
    g->Session.LevelPacks = {pack};
    g->Session.CurrentPack = 0;
    g->Session.HighScores[8] = {"", 100};
  }
  TTestGame g;
};

TEST_F(Languages, EveryScreenFitsAndSpeaksOneLanguage) {
  for (TLanguage language : AllLanguages) {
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
            EXPECT_FALSE(InOtherLanguage(language, t.Hud.Text)) << FromFontPage(t.Hud.Text);
            const float w = LineWidth(t), x0 = LeftOf(t, w);
            EXPECT_GE(x0, left) << FromFontPage(t.Hud.Text);
            EXPECT_LE(x0 + w, right) << FromFontPage(t.Hud.Text);
            if (layer != f.Labels) continue;
            // A label fits its button, clear of the ends.
            for (int b = 0; b < f.Buttons->ChildCount(); ++b) {
              const TSceneNode& button = f.Buttons->Child(b);
              if (button.Tag == t.Tag) {
                EXPECT_LE(w, button.Hud.Width - 16) << FromFontPage(t.Hud.Text);
              }
            }
          }
        }
      }
    }
  }
}

// A picture with words in the game's language: its own, else the English one (read by more
// players than Russian), else the one without a suffix.
TEST(LocalPicture, TheLanguagesOwnElseTheEnglishElseThePlainOne) {
  TTestGame g;
  for (const char* name : {"cap", "cap_en", "cap_de", "plain"}) g->MLInterface2.Add(name);
  struct TCase {
    TLanguage Language;
    const char *Asked, *Shown;
  };
  const TCase cases[] = {{TLanguage::Russian, "cap", "cap"},    {TLanguage::German, "cap", "cap_de"},
                         {TLanguage::French, "cap", "cap_en"},  {TLanguage::English, "cap", "cap_en"},
                         {TLanguage::German, "plain", "plain"}, {TLanguage::Ukrainian, "plain", "plain"}};
  for (const TCase& c : cases) {
    g->Settings.Language = c.Language;
    EXPECT_EQ(LocalPicture(*g, c.Asked), c.Shown) << LanguageCode(c.Language) << " " << c.Asked;
  }
}

// With no language in config.ini the game speaks the first language of the environment
// it has: LANGUAGE's list first, then LC_ALL, LC_MESSAGES and LANG; "C" and languages it
// lacks are passed over.
TEST(SystemLanguage, TakesTheFirstLanguageOfTheEnvironmentItHas) {
  struct TCase {
    const char *Language, *All, *Messages, *Lang;
    std::optional<TLanguage> Expected;
  };
  const TCase cases[] = {
      {nullptr, nullptr, nullptr, nullptr, std::nullopt},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", TLanguage::German},
      {nullptr, nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", TLanguage::French},
      {nullptr, "C", "es_ES@euro", "de_DE", TLanguage::Spanish},
      {"pt_BR:uk:en", "de_DE.UTF-8", nullptr, nullptr, TLanguage::Ukrainian},
      {"pt_BR", "C.UTF-8", "POSIX", "ja_JP.UTF-8", std::nullopt},
      {"", nullptr, nullptr, "en_GB.UTF-8", TLanguage::English},
      {nullptr, nullptr, nullptr, "ru", TLanguage::Russian},
  };
  for (const TCase& c : cases) {
    static const TCase* now;
    now = &c;
    const auto env = [](const char* name) -> const char* {
      const std::string_view n = name;
      return n == "LANGUAGE"      ? now->Language
             : n == "LC_ALL"      ? now->All
             : n == "LC_MESSAGES" ? now->Messages
                                  : now->Lang;
    };
    EXPECT_EQ(SystemLanguage(env), c.Expected) << (c.Lang ? c.Lang : "") << " " << (c.Language ? c.Language : "");
  }
  for (TLanguage language : AllLanguages) EXPECT_EQ(ParseLanguage(LanguageCode(language)), language);
  EXPECT_EQ(ParseLanguage("de_DE"), std::nullopt);  // config.ini writes the bare code
}

}  // namespace
}  // namespace ug
