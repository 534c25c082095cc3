#pragma once
// What the headless tools share: a game on the manual clock with its platform, the game's
// data file, and a temporary working folder where the game writes its log and reads the
// resource file.
#include <filesystem>
#include <string>

#include "app/Wiring.h"
#include "platform/Headless.h"
#include "world/Game.h"

namespace ug {

struct THeadless {
  explicit THeadless(const std::filesystem::path& folder) : Game(Services.Platform, folder.string()) {
    WireGame(Game);
    // Nothing is drawn: the level's objects and the hero, which only show the world, and the
    // HUD's pulses and letters, which no rule reads, stand still.
    Game.Scene.Drawn = false;
    for (TSceneNode* view : {Game.Form.WorldGroup, Game.Form.HeroGroup, Game.Form.HudPanel, Game.Form.HudGroup,
                             Game.Form.HudTextGroup, Game.Form.LetterGroup}) {
      view->ChildrenStill = true;
    }
  }
  THeadlessPlatform Services;
  ManualClock& Clock = Services.Clock;
  TGame Game;
};

// The game's data.hdp: beside the program in the build folder, else the install's.
std::filesystem::path DataFile();

// A fresh working folder under the system's temporary folder, named for the tool and the
// process, with the Levels and temp folders and data.hdp linked in; removed with the object.
class TWorkFolder {
 public:
  TWorkFolder(const std::string& tool, const std::filesystem::path& data);
  ~TWorkFolder();
  TWorkFolder(const TWorkFolder&) = delete;
  TWorkFolder& operator=(const TWorkFolder&) = delete;
  const std::filesystem::path& Path() const { return Folder; }

 private:
  std::filesystem::path Folder;
};

}  // namespace ug
