/*
 * Converts text between code page 1251 and UTF-8 with iconv; both directions share one loop.
 */
#include "platform/Cp1251.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace ug {
namespace {

std::string Convert(std::string_view text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert text");
  std::string out;
  out.reserve(text.size() * 2);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buffer[256];
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    // E2BIG only means the 256-byte buffer is full: its contents are already appended and the next
    // pass goes on from in.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // An unmappable or broken sequence: one "?" for it, then go on.
      out.push_back('?');
      ++in;
      --inLeft;
      // In UTF-8 the bytes 0x80 to 0xBF continue a character, so the broken E2 86 92 yields one
      // "?", not three. In code page 1251 they are characters themselves and must stay.
      while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80 && from[0] == 'U') {
        ++in;
        --inLeft;
      }
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ToCp1251(std::string_view utf8) { return Convert(utf8, "CP1251", "UTF-8"); }
std::string FromCp1251(std::string_view cp1251) { return Convert(cp1251, "UTF-8", "CP1251"); }

}  // namespace ug
