#pragma once
#include <string>

#include "platform/Image.h"

namespace ug {

// Writes the picture as a baseline JPEG without colour subsampling. Returns false (and
// leaves no file) when the file cannot be written.
bool WriteJpegFile(const std::string& path, const TImage& image, int quality);

}  // namespace ug
