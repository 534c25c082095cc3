// The level editor's reader: notation or level file text into the editor's characters. It
// never throws; a notation it reads is written back as text that reads back to the same
// text, and whatever it reads compiles or says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "editor/LevelText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = ug::editor::ReadEditorLevel(text);
  const auto* level = std::get_if<ug::editor::TEditorLevel>(&read);
  if (level == nullptr) {
    if (std::get<std::string>(read).empty()) std::abort();
    return 0;
  }
  const std::string written = ug::editor::NotationText(*level);
  const auto again = ug::editor::ReadEditorLevel(written);
  const auto* back = std::get_if<ug::editor::TEditorLevel>(&again);
  // A level file's names may hold what the notation cannot write; a notation's never do.
  if (!text.starts_with("VKTA 0.8") && (back == nullptr || ug::editor::NotationText(*back) != written)) {
    std::abort();
  }
  const auto compiled = ug::editor::CompileEditorLevel(*level);
  if (const auto* error = std::get_if<std::string>(&compiled); error != nullptr && error->empty()) std::abort();
  return 0;
}
