#pragma once
// config.ini: the settings, read once at loading and written once at close.
#include <string>
#include <string_view>
#include <vector>

#include "world/Settings.h"

namespace ug {

struct TGame;

// A value of config.ini put back in range, and the log line that says so.
struct TConfigClamp {
  std::string_view Key;  // "music_volume", "key_up", ...
  std::string Message;
};

// config.ini as the game reads it, without a game: every setting inside its range (the
// refresh rate in RefreshRate, the music folder as written, without the working folder).
struct TConfigRead {
  TSettings Settings;
  std::vector<TConfigClamp> Clamps;  // in the order the settings are read
  bool LanguageNamed = false;        // the file has a language line (known or not)
};

TConfigRead ReadConfigText(std::string_view text);
// The player's file old with the settings the game keeps written over their lines (the
// values as given: the caller puts them in range); every other line stays.
std::string WriteConfigText(std::string_view old, const TSettings& settings);

// The settings of the config.ini at configFile as loading will read them, without a game or a
// log: the window opens in the mode they ask for.
TSettings ReadConfigFile(const std::string& configFile);

// Reads the settings and puts the video mode they ask for into effect.
void LoadConfig(TGame& g);
void SaveConfig(TGame& g);

// The colour depth a full screen can use: 8, 16, 24 or 32 bits, otherwise 16.
inline int ViewDepth(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32 ? bits : 16; }

}  // namespace ug
