/*
 * Brings the files named on the command line into the working folder and checks the places results
 * will go. Success is an empty text, or an empty Error in TStagedLevels. StagePack reads the level
 * count from its own copy, not from the user's file, so a later change to that file does not
 * matter.
 */
#include "Inputs.h"

#include <unistd.h>

#include "PackLevels.h"
#include "Verifier.h"

namespace fs = std::filesystem;

namespace ug {

std::string CopyInput(const std::string& file, const fs::path& to) {
  std::error_code ec;
  // With ec passed, a failure is reported instead of thrown. Links are followed, so a link to a
  // regular file passes and one to a device does not.
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return "cannot read " + file + ": " + (ec ? ec.message() : "no such file");
  if (fs::is_directory(status)) return "cannot read " + file + ": it is a folder";
  // A device or a pipe could be endless.
  if (!fs::is_regular_file(status)) return "cannot read " + file + ": it is no regular file";
  fs::copy_file(file, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return "cannot read " + file + ": " + ec.message();
  return "";
}

std::string CopyLevelFile(const std::string& file, const fs::path& work) {
  return CopyInput(file, work / "Levels" / LooseLevelFile);
}

TStagedLevels StagePack(const std::string& file, const std::vector<int>& named, const fs::path& work) {
  TStagedLevels staged;
  // Only the last part of the path is kept: packs/a.lp becomes a.lp in work, and the staged levels
  // carry that bare name.
  const std::string name = fs::path(file).filename().string();
  // The game lists only *.lp files as packs; any other name could also be one of the
  // working folder's own files.
  if (fs::path(name).extension() != ".lp") {
    staged.Error = "cannot read " + file + ": a level pack's file name ends in .lp";
    return staged;
  }
  staged.Error = CopyInput(file, work / name);
  if (!staged.Error.empty()) return staged;
  const TPackLevels pack = ReadPackLevels((work / name).string());
  if (!pack.Error.empty()) {
    staged.Error = file + " is no playable level pack: " + pack.Error;
    return staged;
  }
  // One number past the end refuses the whole request: with 20 levels, "3 25" also drops the 3
  // already staged. Numbers must be 1 or more on entry, which ReadPackWord ensures for the words
  // it reads. A level named twice is staged twice.
  for (int n : named) {
    if (n > pack.Count) {
      staged.Error = file + " has no level " + std::to_string(n) + " (it has " + std::to_string(pack.Count) + ")";
      staged.Levels.clear();
      return staged;
    }
    staged.Levels.push_back({name, "", n});
  }
  if (named.empty()) {
    for (int n = 1; n <= pack.Count; ++n) staged.Levels.push_back({name, "", n});
  }
  return staged;
}

std::string CheckOutputFile(const std::string& file) {
  const fs::path path(file);
  // A bare name such as a.ugr has an empty parent path, which means the current folder.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "cannot write " + file + ": no folder " + folder.string();
  if (fs::is_directory(path, ec)) return "cannot write " + file + ": it is a folder";
  return "";
}

std::string MakeOutputFolder(const std::string& folder) {
  std::error_code made, ec;
  // What counts is whether the folder is there afterwards, so one that already existed is fine;
  // made only supplies the reason.
  fs::create_directories(folder, made);
  if (!fs::is_directory(folder, ec)) {
    return "cannot write into " + folder + ": " + (made ? made.message() : "it is no folder");
  }
  if (::access(folder.c_str(), W_OK) != 0) return "cannot write into " + folder + ": no permission";
  return "";
}

}  // namespace ug
