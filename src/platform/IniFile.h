#pragma once
// INI files as the game keeps config.ini: "[section]" headers and "key=value" lines.
// Section and key names match without regard to case; writing a key changes its line in
// place (or adds it) and keeps every other line of the file as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ug {

class TIniFile {
 public:
  TIniFile() = default;
  explicit TIniFile(std::string_view text);

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // A missing key or a value that is no decimal integer gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // Read as an integer: true when it is not 0.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  void Write(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // The file's text, lines ended by CR LF.
  std::string Text() const;

 private:
  // Index of the section's header line, or -1.
  int FindSection(std::string_view section) const;
  // Index of the key's line within the section, or -1.
  int FindKey(int sectionLine, std::string_view key) const;

  // The line after the section's last: the next header, or the end of the file.
  size_t SectionEnd(size_t sectionLine) const;

  std::vector<std::string> Lines;
  std::vector<size_t> Headers;  // indexes of the header lines, in order
};

}  // namespace ug
