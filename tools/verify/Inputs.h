#pragma once
// The files a tool's command line names, checked and copied into its working folder before
// any level is played, so a file that cannot be used stops the tool with the reason.
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSource.h"

namespace ug {

// Copies the file named on the command line to `to`; why it cannot, or empty.
std::string CopyInput(const std::string& file, const std::filesystem::path& to);
// Copies a single level file into work as the tools' loose level (Verifier.h).
std::string CopyLevelFile(const std::string& file, const std::filesystem::path& work);

// The levels a run plays once its files are in the working folder, or why they cannot be.
struct TStagedLevels {
  std::vector<TLevelSource> Levels;
  std::string Error;  // empty when the files can be played
};

// Copies the pack file into work and reads it (PackLevels.h): the levels named, else every
// level of the pack.
TStagedLevels StagePack(const std::string& file, const std::vector<int>& named, const std::filesystem::path& work);

// Why file cannot be written later (its folder is missing, or it is a folder), or empty.
std::string CheckOutputFile(const std::string& file);
// Makes the folder solutions go into; why it cannot, or empty.
std::string MakeOutputFolder(const std::string& folder);

}  // namespace ug
