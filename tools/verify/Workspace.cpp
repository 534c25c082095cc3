/*
 * Locates the game's data file and keeps a temporary working folder that lives exactly as long as
 * its TWorkFolder object.
 */
#include "Workspace.h"

#include <unistd.h>

#include "platform/ChildProcess.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace ug {

fs::path DataFile() {
  const fs::path own = fs::path(ProgramFolder()) / "data.hdp";
  std::error_code ec;
  if (fs::is_regular_file(own, ec)) return own;
  const std::string installed = FindDataFolder(ProgramFolder());
  // With no install found, the path beside the program is returned though no file is there, so the
  // caller must check it.
  return installed.empty() ? own : fs::path(installed) / "data.hdp";
}

TWorkFolder::TWorkFolder(const std::string& tool, const fs::path& data)
    : Folder(fs::temp_directory_path() / (tool + "-" + std::to_string(::getpid()))) {
  fs::create_directories(Folder / "Levels");
  fs::create_directories(Folder / "temp");
  // Levels read their hint pictures from the resource file in the working folder.
  std::error_code linkError;
  fs::create_symlink(data, Folder / "data.hdp", linkError);
}

TWorkFolder::~TWorkFolder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(Folder, ec);
}

}  // namespace ug
