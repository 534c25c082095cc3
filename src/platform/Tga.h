#pragma once
// TGA pictures: true-colour (24/32 bit), grey (8 bit) and colour-mapped (8 bit) images,
// uncompressed or run-length encoded, stored from the top or from the bottom.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Image.h"

namespace ug {

// Decodes the picture into top-down RGBA; nullopt (with a reason in error, when given)
// for a truncated, inconsistent or unsupported file.
std::optional<TImage> DecodeTga(std::string_view bytes, std::string* error = nullptr);

// The picture as a true-colour 32-bit TGA, rows from the top, run-length encoded.
std::string EncodeTga(const TImage& image);

}  // namespace ug
