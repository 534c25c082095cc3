// Stream collections from memory. The input is tried as it is and again with its file
// checksum made right, so the checks behind the checksum get fuzzed too. What loads must
// save and load back to the same streams.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <zlib.h>

#include "platform/StreamCollection.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void LoadAndCopy(std::string_view bytes) {
  ug::TStreamCollection c;
  std::string error;
  if (!c.LoadFromMemory(bytes, &error)) {
    Check(c.Count() == 0 && !error.empty());
    return;
  }
  ug::TStreamCollection again;
  Check(again.LoadFromMemory(c.SaveToMemory()));
  Check(again.Count() == c.Count());
  for (int i = 0; i < c.Count(); ++i) {
    const std::string& name = c.NameAt(i);
    Check(c.Find(name) && again.NameAt(i) == name);
    Check(c.Copy(name) == again.Copy(name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  LoadAndCopy(bytes);
  if (size >= 4) {
    const uLong crc = crc32(0L, data, static_cast<uInt>(size - 4));
    for (int i = 0; i < 4; ++i) bytes[size - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    LoadAndCopy(bytes);
  }
  return 0;
}
