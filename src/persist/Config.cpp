#include "persist/Config.h"

#include "platform/Trace.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/Input.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr char Options[] = "options";
constexpr char Keys[] = "keys";

std::string ConfigPath(const TGame& g) { return g.Paths.WorkPath + "config.ini"; }

}  // namespace

void LoadConfig(TGame& g) {
  Guarded(g, "{8BRFN-HFZQ-SMY-AQ17Y-K7YX}", [&] {
    TSettings& s = g.Settings;
    TVideo& v = g.Video;
    const TIniFile ini(ReadWholeFile(ConfigPath(g), 1u << 20).value_or(""));
    s.ScreenDepth = ini.ReadInteger(Options, "screen_depth", 16);
    LogLine(g, "Config screen depth: " + std::to_string(s.ScreenDepth));
    v.FullScreen.Depth = ViewDepth(s.ScreenDepth);
    v.FullScreen.RefreshRate = ini.ReadInteger(Options, "refresh_rate", 85);
    LogLine(g, "Config screen refresh rate: " + std::to_string(v.FullScreen.RefreshRate));
    s.ScreenWidth = ini.ReadInteger(Options, "screen_width", 800);
    s.ScreenHeight = ini.ReadInteger(Options, "screen_height", 600);
    if (!(s.ScreenWidth == 1024 && s.ScreenHeight == 768)) {
      s.ScreenWidth = 800;
      s.ScreenHeight = 600;
    }
    LogLine(g, "Config screen resolution: " + std::to_string(s.ScreenWidth) + "x" + std::to_string(s.ScreenHeight));
    s.FullScreen = ini.ReadBool(Options, "full_screen", true);
    LogLine(g, std::string("Config fullscreen: ") + (s.FullScreen ? "True" : "False"));
    LogLine(g, "Switch resolution");
    g.ScreenCalls.ApplyVideoMode(g);
    s.VSync = ini.ReadBool(Options, "vsync", true);
    LogLine(g, std::string("Config vsync: ") + (s.VSync ? "True" : "False"));
    v.FullScreen.VSync = v.Window.VSync = s.VSync;
    s.Mute = ini.ReadBool(Options, "mute", false);
    LogLine(g, std::string("Config music and sounds: ") + (s.Mute ? "Disabled" : "Enabled"));
    s.DebugMode = ini.ReadBool(Options, "debug_mode", false);
    s.HighQuality = ini.ReadBool(Options, "high_quality", true);
    s.HighEffects = ini.ReadBool(Options, "high_effects", true);
    s.MusicVolume = ini.ReadInteger(Options, "music_volume", 10);
    LogLine(g, "Config music volume: " + std::to_string(s.MusicVolume));
    s.SoundVolume = ini.ReadInteger(Options, "sound_volume", 10);
    LogLine(g, "Config sound volume: " + std::to_string(s.SoundVolume));
    s.Mp3Folder = g.Paths.WorkPath + ini.Read(Options, "mp3_folder").value_or("mp3\\");
    s.KeyUp = static_cast<std::uint16_t>(ini.ReadInteger(Keys, "key_up", vk::Up));
    s.KeyDown = static_cast<std::uint16_t>(ini.ReadInteger(Keys, "key_down", vk::Down));
    s.KeyRight = static_cast<std::uint16_t>(ini.ReadInteger(Keys, "key_right", vk::Right));
    s.KeyLeft = static_cast<std::uint16_t>(ini.ReadInteger(Keys, "key_left", vk::Left));
    s.KeyBlow = static_cast<std::uint16_t>(ini.ReadInteger(Keys, "key_blow", vk::Space));
  });
}

void SaveConfig(TGame& g) {
  Guarded(g, "{NOUTR-4GPQ-KAJ-M2R84-RQS7}", [&] {
    LogLine(g, "Save file config.ini");
    const TSettings& s = g.Settings;
    // Every line this does not write (mute, debug_mode, mp3_folder, comments) stays.
    TIniFile ini(ReadWholeFile(ConfigPath(g), 1u << 20).value_or(""));
    ini.WriteBool(Options, "full_screen", g.Video.FullScreen.Active);
    ini.WriteInteger(Options, "screen_depth", s.ScreenDepth);
    ini.WriteInteger(Options, "refresh_rate", g.Video.FullScreen.RefreshRate);
    ini.WriteBool(Options, "vsync", s.VSync);
    ini.WriteInteger(Options, "music_volume", s.MusicVolume);
    ini.WriteInteger(Options, "sound_volume", s.SoundVolume);
    ini.WriteBool(Options, "high_quality", s.HighQuality);
    ini.WriteBool(Options, "high_effects", s.HighEffects);
    ini.WriteInteger(Options, "screen_width", s.ScreenWidth);
    ini.WriteInteger(Options, "screen_height", s.ScreenHeight);
    ini.WriteInteger(Keys, "key_up", s.KeyUp);
    ini.WriteInteger(Keys, "key_down", s.KeyDown);
    ini.WriteInteger(Keys, "key_right", s.KeyRight);
    ini.WriteInteger(Keys, "key_left", s.KeyLeft);
    ini.WriteInteger(Keys, "key_blow", s.KeyBlow);
    if (!WriteFileAtomically(ConfigPath(g), ini.Text())) {
      LogLine(g, "(Error) Cannot write file " + ConfigPath(g));
    }
  });
}

}  // namespace ug
