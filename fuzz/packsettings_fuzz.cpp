// A pack's settings file, pack.txt, as forge reads it. Read, it has its titles and picture,
// a music track and order in range, and legend lines that go onto any level text whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "PackSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  forge::TPackSettings s;
  try {
    s = forge::ReadPackSettings(text);
  } catch (const std::runtime_error& e) {
    if (std::string_view(e.what()).substr(0, 5) != "line ") std::abort();
    return 0;
  }
  bool ok = !s.Title.empty() && !s.Name.empty() && forge::IsPackStyle(s.Picture) &&
            (s.Backdrop.empty() || forge::IsPackStyle(s.Backdrop)) && s.Music >= 0 && s.Music <= 4 && s.Order >= 0;
  const std::string level = forge::WithPackLegend(text, s.Legend);
  ok &= level.size() >= text.size();
  if (!ok) std::abort();
  return 0;
}
