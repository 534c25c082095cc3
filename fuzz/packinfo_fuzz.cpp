// A level pack's info.txt, read from memory without a game. An accepted info must read
// back the same when written anew with its title encoded as codes (the lines ordered so
// the title is decoded once); a refused one names its reason. A breach aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "resources/LevelPacks.h"

namespace {

std::string EncodeTitle(const std::string& title) {
  std::string out = "*";
  for (char c : title) out += std::to_string(static_cast<unsigned char>(c)) + ".";
  return out + "*";
}

bool ReadsBack(const ug::TPackInfo& info) {
  const std::string text = "pic=" + info.Picture + "\r\nlevels=" + std::to_string(info.LevelCount) +
                           "\r\nru=" + EncodeTitle(info.Title) + "\r\n";
  const ug::TPackInfoRead back = ug::ReadPackInfoText(text);
  return !back.Error && back.Info.Title == info.Title && back.Info.Picture == info.Picture &&
         back.Info.LevelCount == info.LevelCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ug::TPackInfoRead read = ug::ReadPackInfoText(std::string_view(reinterpret_cast<const char*>(data), size));
  bool ok = true;
  if (read.Error) {
    const std::string& e = *read.Error;
    ok &= e.starts_with("bad title code in \"") || e.starts_with("bad levels value \"");
  } else {
    ok &= read.Info.Picture.find_first_of("=\r\n") == std::string::npos && ReadsBack(read.Info);
  }
  if (!ok) std::abort();
  return 0;
}
