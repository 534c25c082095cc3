/*
 * Turns the text of an animation list into frame ranges. ParseAnimationList cuts off one line at a
 * time and hands it to ParseLine, which reads the numbers before "//" and the name after it. A
 * line that does not fit yields nothing and is dropped without an error.
 */
#include "platform/mesh/AnimationList.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace ug {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of text, removed from it; empty at the end.
std::string_view NextWord(std::string_view& text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  size_t end = start;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const std::string_view word = text.substr(start, end - start);
  text.remove_prefix(end);
  return word;
}

bool ParseInt(std::string_view word, int& value) {
  if (word.empty()) return false;
  const char* last = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), last, value);
  // The whole word must be used up, so "12x" fails rather than reading as 12.
  return ec == std::errc() && ptr == last;
}

std::optional<TAnimation> ParseLine(std::string_view line, std::string_view prefix) {
  const size_t comment = line.find("//");
  if (comment == std::string_view::npos) return std::nullopt;
  std::string_view numbers = line.substr(0, comment);
  std::string_view rest = line.substr(comment + 2);
  int values[4];
  // All four numbers must parse, though only the first two are kept.
  for (int& value : values) {
    if (!ParseInt(NextWord(numbers), value)) return std::nullopt;
  }
  const int first = values[0];
  const int count = values[1];
  if (first < 0 || count < 1) return std::nullopt;
  // Added in 64 bits because the sum can pass the int range: first 90 and count 40 give 129, while
  // first 2147483647 and count 2 give 2147483648, which is rejected.
  const std::int64_t last = std::int64_t{first} + count - 1;
  if (last > std::numeric_limits<int>::max()) return std::nullopt;
  const std::string_view name = NextWord(rest);
  if (name.empty() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  return TAnimation{std::string(name), first, static_cast<int>(last)};
}

}  // namespace

std::vector<TAnimation> ParseAnimationList(std::string_view text, std::string_view prefix) {
  std::vector<TAnimation> list;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
      text = {};
    } else {
      // CR LF is removed as one line end.
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      text.remove_prefix(end + (crlf ? 2 : 1));
    }
    if (auto animation = ParseLine(line, prefix)) list.push_back(std::move(*animation));
  }
  return list;
}

}  // namespace ug
