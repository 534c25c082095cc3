#pragma once
// Whole-file reads and safe writes in the working folder.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ug {

// Reads a whole file; nullopt when it cannot be opened or is larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::size_t maxBytes = 256u << 20);

// Writes to a temporary name beside the file, then renames it over the file, so a crash
// or a full disk never leaves a half-written file. Returns false on any failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// A stored path may use backslashes (the game's data does); read them as separators.
std::string NormalizeSeparators(std::string path);

bool FileExists(const std::string& path);

}  // namespace ug
