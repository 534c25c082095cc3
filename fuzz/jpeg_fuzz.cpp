// JPEG pictures (level pack pictures, menu pictures). A picture that decodes has exactly its
// width x height RGBA pixels, no side past MaxPictureSide; a refusal gives a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/JpegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto image = ug::DecodeJpeg(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  bool ok = image ? image->Width > 0 && image->Height > 0 && image->Width <= ug::MaxPictureSide &&
                        image->Height <= ug::MaxPictureSide &&
                        image->Rgba.size() == static_cast<std::size_t>(image->Width) * image->Height * 4
                  : !error.empty();
  if (!ok) std::abort();
  return 0;
}
