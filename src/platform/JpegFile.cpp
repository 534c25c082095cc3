#include "platform/JpegFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "platform/Files.h"

namespace ug {
namespace {

struct JpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->Jump, 1);
}

// Compresses into a malloc'd buffer; no C++ object lives across the setjmp.
bool Compress(const TImage& image, int quality, unsigned char** out, unsigned long* size,
              const std::uint8_t* rgb) {
  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = OnJpegError;
  if (setjmp(error.Jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(image.Width);
  info.image_height = static_cast<JDIMENSION>(image.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c) {  // no chroma subsampling
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * image.Width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool WriteJpegFile(const std::string& path, const TImage& image, int quality) {
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Rgba.size() != static_cast<size_t>(image.Width) * image.Height * 4) {
    return false;
  }
  std::vector<std::uint8_t> rgb(static_cast<size_t>(image.Width) * image.Height * 3);
  for (size_t i = 0, n = static_cast<size_t>(image.Width) * image.Height; i < n; ++i) {
    rgb[i * 3 + 0] = image.Rgba[i * 4 + 0];
    rgb[i * 3 + 1] = image.Rgba[i * 4 + 1];
    rgb[i * 3 + 2] = image.Rgba[i * 4 + 2];
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = Compress(image, quality, &buffer, &size, rgb.data());
  if (ok) {
    ok = WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(buffer), size));
  }
  std::free(buffer);
  return ok;
}

}  // namespace ug
