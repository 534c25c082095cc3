/*
 * Decides where the game reads and writes: all in one folder, or spread over the user's XDG
 * folders with the data elsewhere. A program folder that holds the data and is writable gives the
 * first layout; data in a read-only program folder or an install folder gives the second. The
 * folder paths built here end in a slash, so file names are simply appended.
 */
#include "platform/Paths.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace ug {
namespace {

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// An XDG folder with "ugrak" under it: the variable when it is an absolute path, else
// HOME's default.
std::string UserFolder(const TEnvironment& env, const char* variable, const char* fallback) {
  // XDG_DATA_HOME=/d gives "/d/ugrak/". Unset or relative, with HOME=/home/u, it gives
  // "/home/u/.local/share/ugrak/"; without an absolute HOME the base is /tmp/.
  const char* value = env(variable);
  if (value != nullptr && value[0] == '/') return WithSlash(value) + "ugrak/";
  const char* home = env("HOME");
  const std::string base = home != nullptr && home[0] == '/' ? WithSlash(home) : std::string("/tmp/");
  return base + fallback + "/ugrak/";
}

bool HoldsData(const fs::path& folder) {
  // With an error code passed in, a folder that cannot be examined counts as holding no data
  // instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(folder / "data.hdp", ec);
}

}  // namespace

TPaths PortablePaths(const std::string& folder) {
  TPaths p;
  p.WorkPath = WithSlash(folder);
  p.DataPath = p.WorkPath;
  p.StatePath = p.WorkPath;
  p.TempPath = p.WorkPath + "temp/";
  p.ResourceFile = p.DataPath + "data.hdp";
  p.ConfigFile = p.WorkPath + "config.ini";
  p.LogFile = p.StatePath + "log.txt";
  p.UserPackPath = p.WorkPath;
  p.PackFolders = {p.WorkPath};
  return p;
}

TPaths InstalledPaths(const std::string& dataFolder, const TEnvironment& env) {
  TPaths p;
  p.DataPath = WithSlash(dataFolder);
  p.WorkPath = UserFolder(env, "XDG_DATA_HOME", ".local/share");
  p.StatePath = UserFolder(env, "XDG_STATE_HOME", ".local/state");
  p.TempPath = UserFolder(env, "XDG_CACHE_HOME", ".cache") + "temp/";
  p.ResourceFile = p.DataPath + "data.hdp";
  p.ConfigFile = UserFolder(env, "XDG_CONFIG_HOME", ".config") + "config.ini";
  p.LogFile = p.StatePath + "log.txt";
  p.UserPackPath = p.WorkPath + "packs/";
  p.PackFolders = {p.DataPath, p.UserPackPath};
  return p;
}

std::string FindDataFolder(const std::string& programFolder) {
  // "/usr/bin" gives "/usr", so /usr/share/ugrak is tried first. The folder must come without a
  // closing slash: "/usr/bin/" would give "/usr/bin".
  const fs::path prefix = fs::path(programFolder).parent_path();
  for (const fs::path& folder : {prefix / "share" / "ugrak", prefix / "share" / "games" / "ugrak"}) {
    if (HoldsData(folder)) return folder.string();
  }
#ifdef UG_INSTALL_DATA_DIR
  if (HoldsData(UG_INSTALL_DATA_DIR)) return UG_INSTALL_DATA_DIR;
#endif
  return {};
}

TPaths ChoosePaths(const std::string& programFolder, const TEnvironment& env) {
  const bool holds = HoldsData(programFolder);
  // Both are needed, as this layout puts config.ini and log.txt beside the data.
  if (holds && ::access(programFolder.c_str(), W_OK) == 0) return PortablePaths(programFolder);
  const std::string data = holds ? programFolder : FindDataFolder(programFolder);
  // Without an installed data folder the program's own folder is named, so the missing
  // resource file is reported where the player looks for it.
  return data.empty() ? PortablePaths(programFolder) : InstalledPaths(data, env);
}

}  // namespace ug
