#pragma once
// Where the game's files are. Run from its own folder (the build folder), it reads and
// writes there; installed, it reads its data from the install and writes each kind of
// file to the user's folder for it (XDG base directories).
#include <functional>
#include <string>
#include <vector>

namespace ug {

struct TPaths {
  std::string WorkPath;      // save.dat, replays, the Levels folder; ends in "/"
  std::string DataPath;      // data.hdp and the shipped level packs; ends in "/"
  std::string StatePath;     // the log and crash reports; ends in "/"
  std::string TempPath;
  std::string ResourceFile;
  std::string ConfigFile;
  std::string LogFile;
  std::string UserPackPath;  // where the player's own packs go; ends in "/"
  std::vector<std::string> PackFolders;  // searched for level packs, in this order
  // Why the player's folders cannot be named (no home folder at all); empty when they can.
  std::string Error;
};

// Everything in one folder, as in the build folder.
TPaths PortablePaths(const std::string& folder);

// Reads an environment variable: null when unset.
using TEnvironment = std::function<const char*(const char*)>;
// The user's home folder as the password database has it; empty when it has none.
using THomeLookup = std::function<std::string()>;
std::string PasswdHome();

// Installed: data from dataFolder, the rest under the user's XDG folders (HOME's usual
// defaults when a variable is unset or not an absolute path). Without an absolute HOME the
// home folder comes from the password database, never the shared temporary folder; with
// none there either, Error says so.
TPaths InstalledPaths(const std::string& dataFolder, const TEnvironment& env, const THomeLookup& home = PasswdHome);

// The install's data folder for a program in programFolder: share/ugrak or
// share/games/ugrak beside the program's bin/ or games/, else the folder configured at
// build time; empty when none holds data.hdp.
std::string FindDataFolder(const std::string& programFolder);

// Portable when programFolder holds data.hdp and can be written, installed otherwise.
TPaths ChoosePaths(const std::string& programFolder, const TEnvironment& env, const THomeLookup& home = PasswdHome);

}  // namespace ug
