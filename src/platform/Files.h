#pragma once
// Whole-file reads and safe writes in the working folder.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ug {

inline constexpr std::size_t MaxReadBytes = 256u << 20;

// Reads a whole file; nullopt when it cannot be opened or is larger than maxBytes, with
// the reason in why when it is given ("no such file" only when nothing is there).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes = MaxReadBytes,
                                         std::string* why = nullptr);
inline constexpr char NoSuchFile[] = "no such file";

// Writes to a temporary name beside the file, then renames it over the file, so a crash
// or a full disk never leaves a half-written file. Returns false on any failure, with the
// reason in why when it is given. The temporary name is the file's with ".tmp" and the
// process id after it (RemoveStaleTemporaries knows it).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* why = nullptr);

// Removes what WriteFileAtomically left in folder when its process was killed while
// writing: plain files named "NAME.tmpPID", owned by this user, whose process no longer
// runs. Returns the names removed. Call it only on folders no other copy writes to.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder);

// A stored path may use backslashes (the game's data does); read them as separators.
std::string NormalizeSeparators(std::string path);

bool FileExists(const std::string& path);

}  // namespace ug
