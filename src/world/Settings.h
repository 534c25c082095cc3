#pragma once
// The settings of config.ini.
#include <cstdint>
#include <string>

#include "platform/Input.h"
#include "world/Language.h"

namespace ug {

struct TSettings {
  bool FullScreen = true;
  std::int32_t ScreenDepth = 16;
  std::int32_t RefreshRate = 85;
  std::int32_t ScreenWidth = 800;
  std::int32_t ScreenHeight = 600;
  // "native": the screen laid out at 1024 x 768 and shown at the size of the window or the
  // display, which the player chooses; the window opens at its remembered size.
  bool NativeResolution = false;
  std::int32_t WindowWidth = 0, WindowHeight = 0;  // the window as the player left it; 0: none
  bool VSync = true;
  bool Mute = false;
  bool DebugMode = false;
  bool HighQuality = true;
  bool HighEffects = true;
  std::int32_t MusicVolume = 10;
  std::int32_t SoundVolume = 10;
  std::string Mp3Folder = "mp3\\";
  TLanguage Language = TLanguage::Russian;
  std::uint16_t KeyUp = vk::Up, KeyDown = vk::Down, KeyRight = vk::Right, KeyLeft = vk::Left, KeyBlow = vk::Space;
};

}  // namespace ug
