// TGA pictures. A picture that decodes has exactly its width x height RGBA pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Tga.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto image = ug::DecodeTga(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (image && (image->Width <= 0 || image->Height <= 0 ||
                image->Rgba.size() != static_cast<std::size_t>(image->Width) * image->Height * 4)) {
    std::abort();
  }
  return 0;
}
