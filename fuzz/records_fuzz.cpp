// records.txt's text, read from memory without a game. What the reader accepts has plain
// pack names and levels from 1, and written anew reads back as the same text. A breach
// aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persist/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = ug::ReadRecordsText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read) return 0;
  bool ok = true;
  for (const ug::TLevelBest& b : *read) {
    ok &= !b.Pack.empty() && b.Pack.find_first_of("|\r\n") == std::string::npos && b.Level >= 1;
  }
  // Times are written to the hundredth: the first writing settles them.
  const std::string once = ug::WriteRecordsText(*read);
  const auto back = ug::ReadRecordsText(once);
  ok &= back && back->size() == read->size() && ug::WriteRecordsText(*back) == once;
  if (!ok) std::abort();
  return 0;
}
