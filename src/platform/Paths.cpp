/*
 * Picks between two layouts and spells out each path in them. ChoosePaths tests the program's
 * folder for data.hdp and write access, then hands over to PortablePaths or, with a data folder
 * from FindDataFolder, to InstalledPaths. Paths are joined as plain strings, so each folder must
 * end in "/" before a file name is added. No folder is created here.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace ug {
namespace {

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// An XDG folder with "ugrak" under it: the variable when it is an absolute path, else
// under the home folder (empty when there is none).
std::string UserFolder(const TEnvironment& env, const std::string& home, const char* variable, const char* fallback) {
  const char* value = env(variable);
  // XDG_CACHE_HOME=/var/c gives /var/c/ugrak/. A relative or empty value counts as unset, so home
  // /home/a with fallback .cache gives /home/a/.cache/ugrak/.
  if (value != nullptr && value[0] == '/') return WithSlash(value) + "ugrak/";
  return home.empty() ? std::string() : WithSlash(home) + fallback + "/ugrak/";
}

bool HoldsData(const fs::path& folder) {
  // With an error code, a missing or unreadable folder yields false instead of an exception.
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

std::string PasswdHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives result 0 and a null found, so both are tested. The entry's
  // strings lie in buffer, hence the copy on return.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return found->pw_dir != nullptr && found->pw_dir[0] == '/' ? std::string(found->pw_dir) : std::string();
}

TPaths InstalledPaths(const std::string& dataFolder, const TEnvironment& env, const THomeLookup& lookup) {
  TPaths p;
  const char* variable = env("HOME");
  const std::string home = variable != nullptr && variable[0] == '/' ? std::string(variable) : lookup();
  const std::string config = UserFolder(env, home, "XDG_CONFIG_HOME", ".config");
  p.DataPath = WithSlash(dataFolder);
  p.WorkPath = UserFolder(env, home, "XDG_DATA_HOME", ".local/share");
  p.StatePath = UserFolder(env, home, "XDG_STATE_HOME", ".local/state");
  p.TempPath = UserFolder(env, home, "XDG_CACHE_HOME", ".cache");
  // A missing home matters only if one of the four variables has to fall back on it. This test
  // must come before "temp/" is appended, which would make an empty TempPath look valid.
  if (p.WorkPath.empty() || p.StatePath.empty() || p.TempPath.empty() || config.empty()) {
    p.Error = "no home folder: HOME is not set and the password database names none for this user";
    return p;
  }
  p.TempPath += "temp/";
  p.ResourceFile = p.DataPath + "data.hdp";
  p.ConfigFile = config + "config.ini";
  p.LogFile = p.StatePath + "log.txt";
  p.UserPackPath = p.WorkPath + "packs/";
  p.PackFolders = {p.DataPath, p.UserPackPath};
  return p;
}

std::string FindDataFolder(const std::string& programFolder) {
  const fs::path prefix = fs::path(programFolder).parent_path();
  // For /opt/g/bin this tries /opt/g/share/ugrak, then /opt/g/share/games/ugrak.
  for (const fs::path& folder : {prefix / "share" / "ugrak", prefix / "share" / "games" / "ugrak"}) {
    if (HoldsData(folder)) return folder.string();
  }
#ifdef UG_INSTALL_DATA_DIR
  if (HoldsData(UG_INSTALL_DATA_DIR)) return UG_INSTALL_DATA_DIR;
#endif
  return {};
}

TPaths ChoosePaths(const std::string& programFolder, const TEnvironment& env, const THomeLookup& home) {
  const bool holds = HoldsData(programFolder);
  if (holds && ::access(programFolder.c_str(), W_OK) == 0) return PortablePaths(programFolder);
  // Data in a folder that cannot be written is still used, with the user's folders for the rest.
  const std::string data = holds ? programFolder : FindDataFolder(programFolder);
  // Without an installed data folder the program's own folder is named, so the missing
  // resource file is reported where the player looks for it.
  return data.empty() ? PortablePaths(programFolder) : InstalledPaths(data, env, home);
}

}  // namespace ug
