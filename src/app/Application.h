#pragma once
// The application: creating the game (one copy per folder, the log, the resource file's
// checks), the loading sequence that the first frame runs, and the orderly close.
#include <memory>
#include <string>

#include "platform/InstanceLock.h"
#include "platform/Platform.h"
#include "world/Game.h"

namespace ug {

// The settings and save files that loading has read (or found absent and took the defaults
// for): only these are written back at close, so a close during start-up loses nothing.
struct TLoadedFiles {
  bool Config = false;
  bool SaveData = false;
};

class TApplication {
 public:
  // A second copy, or a missing, foreign or outdated data.hdp, shows its message and ends
  // the process with code 1 (through the platform's exit).
  TApplication(TPlatform& platform, const TPaths& paths);
  TApplication(TPlatform& platform, const std::string& workPath);  // everything in one folder

  TGame& Game() { return *GameState; }
  bool SettingsLoaded() const { return Loaded.Config; }
  // The close: settings and save data written (those that were loaded), temp folder
  // removed, log ended.
  void Close();

 private:
  TInstanceLock Lock;
  std::unique_ptr<TGame> GameState;
  TLoadedFiles Loaded;
};

// The loading sequence ("LoadResources", run by the first cadencer tick): settings, packs,
// save data, font, textures, models, sounds, music, pictures, the menu's background level
// and the hero; it ends in the intro. loaded records the settings and save files read.
void LoadResources(TGame& g, TLoadedFiles& loaded);

}  // namespace ug
