#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Image.h"

namespace ug {

// Decodes a JPEG picture into RGBA; nullopt (with a reason in error, when given) for a
// broken or truncated file.
std::optional<TImage> DecodeJpeg(std::string_view bytes, std::string* error = nullptr);

// The picture as a baseline JPEG file's bytes, without colour subsampling; nullopt for an
// empty picture.
std::optional<std::string> EncodeJpeg(const TImage& image, int quality);

// Writes the picture as a baseline JPEG without colour subsampling. Returns false (and
// leaves no file) when the file cannot be written.
bool WriteJpegFile(const std::string& path, const TImage& image, int quality);

}  // namespace ug
