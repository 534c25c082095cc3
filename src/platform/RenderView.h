#pragma once
// What the renderer reads to draw one frame: the scene, where its HUD and camera are, the
// font and the material libraries. A read-only window on the game, built per frame.
#include <span>
#include <string_view>

#include "platform/BitmapFont.h"
#include "platform/Materials.h"
#include "platform/Scene.h"

namespace ug {

struct TRenderView {
  const TSceneNode& Root;
  const TSceneNode& Hud;     // drawn flat over the level, in child order
  const TSceneNode& Camera;
  const TBitmapFont& Font;
  std::span<TMaterialLibrary* const> Libraries;
  int ScreenWidth = 800, ScreenHeight = 600;  // the game's own screen, in pixels

  // The library a node names, or nullptr.
  TMaterialLibrary* Library(std::string_view name) const {
    for (TMaterialLibrary* lib : Libraries)
      if (lib->Name == name) return lib;
    return nullptr;
  }
};

}  // namespace ug
