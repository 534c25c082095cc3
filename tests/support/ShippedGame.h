#pragma once
// The built game's files (UG_GAME_DIR) copied into a test game's folder and run by the
// real application on the manual clock, a frame every 0.02 s.
#include <filesystem>
#include <initializer_list>

#include "app/Application.h"
#include "support/TestGame.h"

namespace ug::test {

// The files are in place before the application starts.
struct TShippedFiles {
  TShippedFiles(std::initializer_list<const char*> files) {
    for (const char* file : files)
      std::filesystem::copy_file(std::filesystem::path(UG_GAME_DIR) / file, Test.Folder / file);
  }
  TTestGame Test;
};

struct TShippedGame : TShippedFiles {
  explicit TShippedGame(std::initializer_list<const char*> files)
      : TShippedFiles(files), App(Test.Platform, Test.Folder.string()) {}
  TGame& Game() { return App.Game(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Test.Clock.Advance(0.02);
      Game().Cadencer.Tick(Test.Clock.Seconds(), Game().Scene);
    }
  }
  TApplication App;
};

}  // namespace ug::test
