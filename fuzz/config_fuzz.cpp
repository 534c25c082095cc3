// config.ini as the game reads it. Every setting lands inside its range, each value put
// back in range says so once, and the settings the game writes at close read back as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persist/Config.h"
#include "platform/Input.h"

namespace {

bool InRange(const ug::TSettings& s) {
  const bool resolution = (s.ScreenWidth == 800 && s.ScreenHeight == 600) || (s.ScreenWidth == 1024 && s.ScreenHeight == 768);
  const bool volumes = s.MusicVolume >= 0 && s.MusicVolume <= 10 && s.SoundVolume >= 0 && s.SoundVolume <= 10;
  bool keys = true;
  for (int key : {s.KeyUp, s.KeyDown, s.KeyRight, s.KeyLeft, s.KeyBlow}) keys &= ug::IsBindableKey(key);
  const int depth = ug::ViewDepth(s.ScreenDepth);
  return resolution && volumes && keys && (depth == 8 || depth == 16 || depth == 24 || depth == 32);
}

bool SameSettings(const ug::TSettings& a, const ug::TSettings& b) {
  return a.FullScreen == b.FullScreen && a.ScreenDepth == b.ScreenDepth && a.RefreshRate == b.RefreshRate &&
         a.ScreenWidth == b.ScreenWidth && a.ScreenHeight == b.ScreenHeight && a.VSync == b.VSync &&
         a.Mute == b.Mute && a.DebugMode == b.DebugMode && a.HighQuality == b.HighQuality &&
         a.HighEffects == b.HighEffects && a.MusicVolume == b.MusicVolume && a.SoundVolume == b.SoundVolume &&
         a.Mp3Folder == b.Mp3Folder && a.KeyUp == b.KeyUp && a.KeyDown == b.KeyDown && a.KeyRight == b.KeyRight &&
         a.KeyLeft == b.KeyLeft && a.KeyBlow == b.KeyBlow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ug::TConfigRead read = ug::ReadConfigText(text);
  bool ok = InRange(read.Settings) && read.Clamps.size() <= 7;
  for (const ug::TConfigClamp& c : read.Clamps) ok &= !c.Key.empty() && c.Message.starts_with("Config ");
  // What the game writes at close over the player's file reads back as it was.
  const ug::TConfigRead again = ug::ReadConfigText(ug::WriteConfigText(text, read.Settings));
  ok &= again.Clamps.empty() && SameSettings(again.Settings, read.Settings);
  if (!ok) std::abort();
  return 0;
}
