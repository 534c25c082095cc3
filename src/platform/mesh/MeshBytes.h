#pragma once
// Bounded little-endian reads shared by the model loaders. Every read checks its range, so
// a loader that forgot a check gets zeros rather than bytes past the end; the loaders still
// check each block with Holds() first so a bad file is refused, not read as zeros.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/mesh/Mesh.h"

namespace ug::mesh {

// The most vertex-frames (frames x vertices) a model may unpack to: far above any model
// the game ships, and small enough that a crafted file cannot ask for gigabytes.
inline constexpr std::uint64_t kMaxVertexFrames = std::uint64_t{1} << 22;

inline std::optional<TMesh> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

class TBytes {
 public:
  explicit TBytes(std::string_view bytes) : Data(bytes) {}

  std::size_t Size() const { return Data.size(); }

  // True when count records of stride bytes starting at offset lie inside the data.
  // Takes signed values so negative counts and offsets from a file are simply refused.
  bool Holds(std::int64_t offset, std::int64_t count, std::int64_t stride) const {
    if (offset < 0 || count < 0 || stride < 0) return false;
    const auto size = static_cast<std::uint64_t>(Data.size());
    const auto at = static_cast<std::uint64_t>(offset);
    if (at > size) return false;
    if (stride == 0 || count == 0) return true;
    return static_cast<std::uint64_t>(count) <= (size - at) / static_cast<std::uint64_t>(stride);
  }

  std::uint8_t U8(std::size_t at) const { return Read<std::uint8_t>(at); }
  std::uint16_t U16(std::size_t at) const { return Read<std::uint16_t>(at); }
  std::int16_t I16(std::size_t at) const { return Read<std::int16_t>(at); }
  std::uint32_t U32(std::size_t at) const { return Read<std::uint32_t>(at); }
  std::int32_t I32(std::size_t at) const { return Read<std::int32_t>(at); }
  float F32(std::size_t at) const { return Read<float>(at); }
  glm::vec3 Vec3(std::size_t at) const { return {F32(at), F32(at + 4), F32(at + 8)}; }
  bool Tag(std::size_t at, std::string_view tag) const {
    return at <= Data.size() && Data.substr(at, tag.size()) == tag;
  }
  // A NUL-padded name field of at most width bytes.
  std::string Text(std::size_t at, std::size_t width) const {
    if (at >= Data.size()) return {};
    const std::string_view field = Data.substr(at, width);
    return std::string(field.substr(0, field.find('\0')));
  }

 private:
  // The formats are little-endian, as is every machine the game runs on.
  static_assert(std::endian::native == std::endian::little);
  template <class T>
  T Read(std::size_t at) const {
    T value{};
    if (at <= Data.size() && sizeof(T) <= Data.size() - at)
      std::memcpy(&value, Data.data() + at, sizeof(T));
    return value;
  }

  std::string_view Data;
};

inline bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace ug::mesh
