#pragma once
// Where the game's files are: the working folder it writes in, its scratch folder, the
// resource file and the log.
#include <string>

namespace ug {

struct TPaths {
  std::string WorkPath;      // ends in "/"
  std::string TempPath;
  std::string ResourceFile;
  std::string LogFile;
};

}  // namespace ug
