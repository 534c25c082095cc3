/*
 * Turns JPEG bytes into RGBA pictures and back with libjpeg, in memory. The library expects its
 * fatal error handler not to return, so both directions set a jump point first; the handler leaps
 * back there, the codec is destroyed and false is returned. The vectors and strings belong to the
 * callers of the functions that are jumped within, so their destructors still run. Encoding drops
 * alpha, and decoding sets it to 255.
 */
#include "platform/JpegFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "platform/Files.h"

namespace ug {
namespace {

// Manager must stay the first member: libjpeg hands back only a pointer to it, and the handlers
// cast that pointer to the whole struct to reach Jump.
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
  // Set before jpeg_create_compress, which can already fail. As info starts zeroed, the destroy
  // then finds nothing to release.
  if (setjmp(error.Jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  // With a null buffer on entry the library allocates one itself and passes its address and length
  // back through out and size.
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(image.Width);
  info.image_height = static_cast<JDIMENSION>(image.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space to be set already, and must come before the quality and sampling calls,
  // whose settings it would overwrite.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c) {  // no chroma subsampling
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines moves next_scanline on, which both picks the row and ends the loop. The
    // cast is there because libjpeg's row type is not const.
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * image.Width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// Lives in the caller's frame, so the message outlasts Decompress and the codec's state keeps its
// value across the jump.
struct TDecodeState {
  jpeg_decompress_struct Info{};
  JpegError Error{};
  char Message[JMSG_LENGTH_MAX] = {};
};

void OnDecodeError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->Jump, 1);
}

// Huffman coding spends at least two bits on each 8 x 8 block, 256 pixels a byte; 4096
// pixels a byte leaves room for progressive and arithmetic coding of plain pictures.
constexpr unsigned long MaxPixelsPerByte = 4096;

// The product is taken in 64 bits. A file of 300 bytes may claim 300 * 4096 = 1228800 pixels, so
// 1000 x 1000 passes, while the full 4096 x 4096 needs at least 4096 bytes.
bool PlausibleSize(JDIMENSION width, JDIMENSION height, unsigned long bytes) {
  constexpr JDIMENSION side = MaxPictureSide;
  return width <= side && height <= side &&
         static_cast<unsigned long long>(width) * height <= static_cast<unsigned long long>(bytes) * MaxPixelsPerByte;
}

// Decodes into the caller's buffer; no C++ object with a destructor lives across setjmp.
bool Decompress(TDecodeState& s, const unsigned char* data, unsigned long size, TImage& out,
                std::vector<std::uint8_t>& row) {
  s.Info.err = jpeg_std_error(&s.Error.Manager);
  s.Error.Manager.error_exit = OnDecodeError;
  // Warnings ("corrupt data", the picture still decodes) are not the player's terminal's.
  s.Error.Manager.output_message = [](j_common_ptr) {};
  if (setjmp(s.Error.Jump)) {
    s.Error.Manager.format_message(reinterpret_cast<j_common_ptr>(&s.Info), s.Message);
    jpeg_destroy_decompress(&s.Info);
    return false;
  }
  jpeg_create_decompress(&s.Info);
  jpeg_mem_src(&s.Info, data, size);
  jpeg_read_header(&s.Info, TRUE);
  // Set after the header is read, since reading it puts in a default. Grey pictures then also come
  // out as three samples a pixel, which the copy loop relies on.
  s.Info.out_color_space = JCS_RGB;
  // Fills in the output size without starting the decoder, so the size check runs before memory
  // for the picture is taken.
  jpeg_calc_output_dimensions(&s.Info);
  // A header may claim any size: a few hundred bytes would cost gigabytes and seconds.
  if (!PlausibleSize(s.Info.output_width, s.Info.output_height, size)) {
    std::snprintf(s.Message, sizeof s.Message, "picture %u x %u too large for the game or for its %lu bytes",
                  static_cast<unsigned>(s.Info.output_width), static_cast<unsigned>(s.Info.output_height), size);
    jpeg_destroy_decompress(&s.Info);
    return false;
  }
  jpeg_start_decompress(&s.Info);
  out.Width = static_cast<int>(s.Info.output_width);
  out.Height = static_cast<int>(s.Info.output_height);
  // Alpha gets its 255 here, so the loop below writes just the three colour bytes.
  out.Rgba.assign(static_cast<size_t>(out.Width) * out.Height * 4, 255);
  row.resize(static_cast<size_t>(out.Width) * 3);
  while (s.Info.output_scanline < s.Info.output_height) {
    const int y = static_cast<int>(s.Info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&s.Info, rows, 1);
    for (int x = 0; x < out.Width; ++x) {
      std::uint8_t* d = out.Pixel(x, y);
      d[0] = row[static_cast<size_t>(x) * 3];
      d[1] = row[static_cast<size_t>(x) * 3 + 1];
      d[2] = row[static_cast<size_t>(x) * 3 + 2];
    }
  }
  jpeg_finish_decompress(&s.Info);
  jpeg_destroy_decompress(&s.Info);
  return true;
}

}  // namespace

std::optional<TImage> DecodeJpeg(std::string_view bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "empty JPEG";
    return std::nullopt;
  }
  TDecodeState state;
  TImage image;
  std::vector<std::uint8_t> row;
  if (!Decompress(state, reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<unsigned long>(bytes.size()), image, row)) {
    if (error) *error = state.Message;
    return std::nullopt;
  }
  return image;
}

std::optional<std::string> EncodeJpeg(const TImage& image, int quality) {
  // The length must match the sides exactly, as the copy below reads Width * Height * 4 bytes
  // without further checks.
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Rgba.size() != static_cast<size_t>(image.Width) * image.Height * 4) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> rgb(static_cast<size_t>(image.Width) * image.Height * 3);
  for (size_t i = 0, n = static_cast<size_t>(image.Width) * image.Height; i < n; ++i) {
    rgb[i * 3 + 0] = image.Rgba[i * 4 + 0];
    rgb[i * 3 + 1] = image.Rgba[i * 4 + 1];
    rgb[i * 3 + 2] = image.Rgba[i * 4 + 2];
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::optional<std::string> bytes;
  if (Compress(image, quality, &buffer, &size, rgb.data())) {
    bytes = std::string(reinterpret_cast<const char*>(buffer), size);
  }
  std::free(buffer);
  return bytes;
}

bool WriteJpegFile(const std::string& path, const TImage& image, int quality) {
  const std::optional<std::string> bytes = EncodeJpeg(image, quality);
  // The picture is encoded in full before the file is touched, so a failed encoding leaves the
  // path alone.
  return bytes && WriteFileAtomically(path, *bytes);
}

}  // namespace ug
