// Compiled message catalogues (.mo) and their plural rules. A lookup never reads outside the
// bytes (the sanitizers watch) and a translation found lies inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ug::TCatalogue catalogue(bytes);
  const auto inside = [&](std::string_view text) {
    return text.data() >= bytes.data() && text.data() + text.size() <= bytes.data() + bytes.size();
  };
  for (const char* id : {"", "new game", "level %d", "solution found: %d move"}) {
    if (auto text = catalogue.Find(id); text && !inside(*text)) std::abort();
    for (long n : {0L, 1L, 2L, 5L, 21L, -1L}) {
      if (auto text = catalogue.FindPlural(id, n); text && !inside(*text)) std::abort();
    }
  }
  // The bytes as a plural rule, as a header would give it.
  for (long n : {0L, 1L, 7L, 1000000L}) (void)ug::EvaluatePlural(bytes, n);
  return 0;
}
