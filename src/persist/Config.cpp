/*
 * Turns the text of the settings file into a TSettings and back, and carries those values into and
 * out of the running game. Parsing needs no game: values that had to be corrected are collected as
 * clamps, which loading later logs beside the setting they belong to. Loading copies the parsed
 * values into the game's settings and video state, and applies the video mode partway through,
 * once the screen settings and language are in place. Saving reads the file again and edits that
 * text, so lines it has no value for survive. One table of key bindings drives reading, loading
 * and saving alike.
 */
#include "persist/Config.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Trace.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/Input.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr char Options[] = "options";
constexpr char Keys[] = "keys";

const std::string& ConfigPath(const TGame& g) { return g.Paths.ConfigFile; }

// No settings file is this big: a larger one is neither read nor written over.
constexpr std::size_t MaxConfigBytes = 1u << 20;

// The player's file; nullopt when there is none or it cannot be read (why says which).
std::optional<std::string> ReadConfig(const std::string& path, std::string* why = nullptr) {
  return ReadWholeFile(path, MaxConfigBytes, why);
}

// Also the default for a missing volume line, so a file without one gets full volume and no clamp.
constexpr int MaxVolume = 10;

// The what text is the wording for the log, not the ini key: ("music volume", 15, 10) gives
// "Config music volume 15 out of range, using 10".
std::string OutOfRange(const char* what, int value, int used) {
  return std::string("Config ") + what + " " + std::to_string(value) + " out of range, using " + std::to_string(used);
}

using TClamps = std::vector<TConfigClamp>;

// A volume past 0..10 takes the nearest end: a huge one would draw bars without end.
int Volume(std::string_view key, const char* what, int value, TClamps& clamps) {
  const int used = std::clamp(value, 0, MaxVolume);
  // The clamp keeps only a view of key, so key must outlive the clamps; the callers pass literals
  // or names from KeySettings.
  if (used != value) clamps.push_back({key, OutOfRange(what, value, used)});
  return used;
}

// A code no binding can hold takes the key's default rather than wrapping into another key.
std::uint16_t Key(std::string_view key, const char* what, int value, int fallback, TClamps& clamps) {
  // The test comes before the cast: cut to 16 bits, 65574 would become 38 and pass for a different
  // key.
  if (IsBindableKey(value)) return static_cast<std::uint16_t>(value);
  clamps.push_back({key, OutOfRange(what, value, fallback)});
  return static_cast<std::uint16_t>(fallback);
}

// Logs only the clamps filed under key, so that loading can place each one just before the setting
// it explains. A key without a clamp logs nothing.
void LogClamps(TGame& g, const TClamps& clamps, std::string_view key) {
  for (const TConfigClamp& c : clamps) {
    if (c.Key == key) LogLine(g, c.Message);
  }
}

// The game's own values on their way out are put in range the same way, with the log line.
int Volume(TGame& g, const char* what, int value) {
  TClamps clamps;
  const int used = Volume({}, what, value, clamps);
  // The clamp was filed under the same empty key a line earlier, so the filter lets it through.
  LogClamps(g, clamps, {});
  return used;
}

// Used on saving, where a game is at hand: the message is logged at once instead of being
// collected.
std::uint16_t Key(TGame& g, const char* what, int value, int fallback) {
  TClamps clamps;
  const std::uint16_t used = Key({}, what, value, fallback, clamps);
  LogClamps(g, clamps, {});
  return used;
}

// Name is both the ini key and the tag of the clamp, What is the wording in the log. Field is a
// pointer to member, so the same row serves any TSettings, and Default stands in for a missing
// line as well as for a refused code.
struct TKeySetting {
  const char* Name;
  const char* What;
  std::uint16_t TSettings::*Field;
  int Default;
};

// A row added here is read, loaded, checked and saved by the loops below with no further change to
// them. Its order is also the order of the key clamps and their log lines.
constexpr TKeySetting KeySettings[] = {
    {"key_up", "key up", &TSettings::KeyUp, vk::Up},
    {"key_down", "key down", &TSettings::KeyDown, vk::Down},
    {"key_right", "key right", &TSettings::KeyRight, vk::Right},
    {"key_left", "key left", &TSettings::KeyLeft, vk::Left},
    {"key_blow", "key blow", &TSettings::KeyBlow, vk::Space},
};

}  // namespace

// Works on any text: an empty one yields the defaults given here, which is how a missing file is
// handled by both callers.
TConfigRead ReadConfigText(std::string_view text) {
  TConfigRead read;
  TSettings& s = read.Settings;
  const TIniFile ini(text);
  s.ScreenDepth = ini.ReadInteger(Options, "screen_depth", 16);
  s.RefreshRate = ini.ReadInteger(Options, "refresh_rate", 85);
  s.ScreenWidth = ini.ReadInteger(Options, "screen_width", 800);
  s.ScreenHeight = ini.ReadInteger(Options, "screen_height", 600);
  // The two sides count only as a pair: 1024x600 or 1280x1024 both end as 800x600, without a clamp
  // or a log line.
  if (!(s.ScreenWidth == 1024 && s.ScreenHeight == 768)) {
    s.ScreenWidth = 800;
    s.ScreenHeight = 600;
  }
  // Newer keys, which older readers skip: screen_width and screen_height keep their meaning.
  s.NativeResolution = ini.ReadBool(Options, "native_resolution", false);
  // Comes after the pair test so that it wins over whatever size the file names.
  if (s.NativeResolution) {
    s.ScreenWidth = 1024;
    s.ScreenHeight = 768;
  }
  const int windowWidth = ini.ReadInteger(Options, "window_width", 0);
  const int windowHeight = ini.ReadInteger(Options, "window_height", 0);
  // A size the window cannot take is forgotten.
  if (windowWidth >= MinWindowWidth && windowHeight >= MinWindowHeight && windowWidth <= 16384 &&
      windowHeight <= 16384) {
    // Both sides are taken or neither: if one is out of bounds, the two fields keep the values
    // TSettings starts with.
    s.WindowWidth = windowWidth;
    s.WindowHeight = windowHeight;
  }
  s.FullScreen = ini.ReadBool(Options, "full_screen", true);
  s.VSync = ini.ReadBool(Options, "vsync", true);
  s.Mute = ini.ReadBool(Options, "mute", false);
  s.DebugMode = ini.ReadBool(Options, "debug_mode", false);
  s.HighQuality = ini.ReadBool(Options, "high_quality", true);
  s.HighEffects = ini.ReadBool(Options, "high_effects", true);
  s.MusicVolume = Volume("music_volume", "music volume", ini.ReadInteger(Options, "music_volume", MaxVolume), read.Clamps);
  s.SoundVolume = Volume("sound_volume", "sound volume", ini.ReadInteger(Options, "sound_volume", MaxVolume), read.Clamps);
  s.Mp3Folder = ini.Read(Options, "mp3_folder").value_or("mp3\\");
  // An unknown language reads as Russian, the game's first; none at all leaves the choice to
  // the system's language (LoadConfig).
  const std::optional<std::string> language = ini.Read(Options, "language");
  // Noted from the raw line, because after the fallbacks below a missing language and an unknown
  // one both read as Russian.
  read.LanguageNamed = language.has_value();
  s.Language = ParseLanguage(language.value_or("ru")).value_or(TLanguage::Russian);
  for (const TKeySetting& k : KeySettings) {
    s.*k.Field = Key(k.Name, k.What, ini.ReadInteger(Keys, k.Name, k.Default), k.Default, read.Clamps);
  }
  return read;
}

// A missing or unreadable file gives the defaults, with no reason reported. Clamps and
// LanguageNamed are dropped, so Language is Russian when the file names none, where LoadConfig
// would ask the session first.
TSettings ReadConfigFile(const std::string& configFile) {
  return ReadConfigText(ReadConfig(configFile).value_or("")).Settings;
}

void LoadConfig(TGame& g) {
  Guarded(g, "{8BRFN-HFZQ-SMY-AQ17Y-K7YX}", [&] {
    TSettings& s = g.Settings;
    TVideo& v = g.Video;
    std::string why;
    const std::optional<std::string> text = ReadConfig(ConfigPath(g), &why);
    // A missing file is no error and is passed over in silence.
    if (!text && why != NoSuchFile) LogLine(g, "(Error) Cannot read file " + ConfigPath(g) + " (" + why + "), the defaults are used");
    const TConfigRead read = ReadConfigText(text.value_or(""));
    const TSettings& r = read.Settings;
    s.ScreenDepth = r.ScreenDepth;
    LogLine(g, "Config screen depth: " + std::to_string(s.ScreenDepth));
    // The setting keeps the number from the file and only the video gets the usable depth: 15
    // stays 15 in s, becomes 16 here, and is saved as 15 again.
    v.FullScreen.Depth = ViewDepth(s.ScreenDepth);
    // The rate goes to the video, not to s; SaveConfig fetches it from there.
    v.FullScreen.RefreshRate = r.RefreshRate;
    LogLine(g, "Config screen refresh rate: " + std::to_string(v.FullScreen.RefreshRate));
    s.ScreenWidth = r.ScreenWidth;
    s.ScreenHeight = r.ScreenHeight;
    s.NativeResolution = r.NativeResolution;
    s.WindowWidth = r.WindowWidth;
    s.WindowHeight = r.WindowHeight;
    LogLine(g, "Config screen resolution: " +
                   (s.NativeResolution ? std::string("native")
                                       : std::to_string(s.ScreenWidth) + "x" + std::to_string(s.ScreenHeight)));
    s.FullScreen = r.FullScreen;
    LogLine(g, std::string("Config fullscreen: ") + (s.FullScreen ? "True" : "False"));
    LogLine(g, "Switch resolution");
    // The language first: the mode's screen already shows texts (the version).
    s.Language = g.Session.StartLanguage.value_or(
        read.LanguageNamed ? r.Language : g.Session.SystemLanguage.value_or(TLanguage::Russian));
    // It is handed only the game, so depth, rate, sizes, the full-screen flag and the language
    // have to be stored before this call.
    g.ScreenCalls.ApplyVideoMode(g);
    s.VSync = r.VSync;
    LogLine(g, std::string("Config vsync: ") + (s.VSync ? "True" : "False"));
    v.FullScreen.VSync = v.Window.VSync = s.VSync;
    s.Mute = r.Mute;
    LogLine(g, std::string("Config music and sounds: ") + (s.Mute ? "Disabled" : "Enabled"));
    s.DebugMode = r.DebugMode;
    s.HighQuality = r.HighQuality;
    s.HighEffects = r.HighEffects;
    // The clamp line goes first, then the value in use: "out of range, using 10", then "Config
    // music volume: 10".
    LogClamps(g, read.Clamps, "music_volume");
    s.MusicVolume = r.MusicVolume;
    LogLine(g, "Config music volume: " + std::to_string(s.MusicVolume));
    LogClamps(g, read.Clamps, "sound_volume");
    s.SoundVolume = r.SoundVolume;
    LogLine(g, "Config sound volume: " + std::to_string(s.SoundVolume));
    // The joined path stays in memory: WriteConfigText writes no mp3_folder, so the working folder
    // cannot pile up in the file from run to run.
    s.Mp3Folder = g.Paths.WorkPath + r.Mp3Folder;
    LogLine(g, std::string("Config language: ") + LanguageCode(s.Language));
    for (const TKeySetting& k : KeySettings) {
      LogClamps(g, read.Clamps, k.Name);
      s.*k.Field = r.*k.Field;
    }
  });
}

std::string WriteConfigText(std::string_view old, const TSettings& s) {
  TIniFile ini(old);
  ini.WriteBool(Options, "full_screen", s.FullScreen);
  ini.WriteInteger(Options, "screen_depth", s.ScreenDepth);
  ini.WriteInteger(Options, "refresh_rate", s.RefreshRate);
  ini.WriteBool(Options, "vsync", s.VSync);
  ini.WriteInteger(Options, "music_volume", s.MusicVolume);
  ini.WriteInteger(Options, "sound_volume", s.SoundVolume);
  ini.WriteBool(Options, "high_quality", s.HighQuality);
  ini.WriteBool(Options, "high_effects", s.HighEffects);
  ini.WriteInteger(Options, "screen_width", s.ScreenWidth);
  ini.WriteInteger(Options, "screen_height", s.ScreenHeight);
  // Written once chosen, so that a file that never had it keeps its lines.
  if (s.NativeResolution || ini.Read(Options, "native_resolution")) {
    // A false is written too when the line exists; otherwise a file that once said true would keep
    // saying so after the player turned it off.
    ini.WriteBool(Options, "native_resolution", s.NativeResolution);
  }
  // Without a known size the old window lines, if there are any, stay as they were.
  if (s.WindowWidth > 0 && s.WindowHeight > 0) {
    ini.WriteInteger(Options, "window_width", s.WindowWidth);
    ini.WriteInteger(Options, "window_height", s.WindowHeight);
  }
  // Once this is written the file names a language, so later loads no longer turn to the system's.
  ini.Write(Options, "language", LanguageCode(s.Language));
  for (const TKeySetting& k : KeySettings) ini.WriteInteger(Keys, k.Name, s.*k.Field);
  return ini.Text();
}

void SaveConfig(TGame& g) {
  Guarded(g, "{NOUTR-4GPQ-KAJ-M2R84-RQS7}", [&] {
    LogLine(g, "Save file config.ini");
    const TSettings& s = g.Settings;
    // Every line this does not write (mute, debug_mode, mp3_folder, comments) stays.
    std::string why;
    const std::optional<std::string> old = ReadConfig(ConfigPath(g), &why);
    // Going on would start from an empty text and lose the lines that are only carried over. A
    // missing file has none to lose, so it is written anew.
    if (!old && why != NoSuchFile) {
      LogLine(g, "(Error) Cannot read file " + ConfigPath(g) + " (" + why + "), left as it is");
      return;
    }
    // Corrections go into a copy; the game's own settings are not changed by saving.
    TSettings out = s;
    // What is saved is the mode in effect now, not the one loaded at the start.
    out.FullScreen = g.Video.FullScreen.Active;
    out.RefreshRate = g.Video.FullScreen.RefreshRate;
    out.MusicVolume = Volume(g, "music volume", s.MusicVolume);
    out.SoundVolume = Volume(g, "sound volume", s.SoundVolume);
    for (const TKeySetting& k : KeySettings) out.*k.Field = Key(g, k.What, s.*k.Field, k.Default);
    if (!WriteFileAtomically(ConfigPath(g), WriteConfigText(old.value_or(""), out), &why)) {
      LogLine(g, "(Error) Cannot write file " + ConfigPath(g) + " (" + why + ")");
    }
  });
}

}  // namespace ug
