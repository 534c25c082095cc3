// The list files of the resource file (sounds, music, help, interface, backgrounds): one
// entry name a line. The lines hold every byte of the file but the line ends, in order, and a
// picture's material name is the line up to its first ".".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "world/LevelFile.h"
#include "world/TextFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string kept;
  for (char c : text) {
    if (c != '\r' && c != '\n') kept += c;
  }
  std::string joined;
  bool ok = true;
  std::size_t lineEnds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lineEnds;
  }
  const auto lines = ug::SplitLines(text);
  for (const std::string& line : lines) {
    ok &= line.find_first_of("\r\n") == std::string::npos;
    const std::string_view material = ug::FieldOf(line, 0, '.');
    ok &= line.starts_with(material) && material.find('.') == std::string_view::npos;
    joined += line;
  }
  // A last line without its end counts as a line; an empty file has none.
  const bool open = !text.empty() && text.back() != '\n' && text.back() != '\r';
  ok &= joined == kept && lines.size() == lineEnds + (open ? 1 : 0);
  if (!ok) std::abort();
  return 0;
}
