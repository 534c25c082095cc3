/*
 * Reads a pack's settings from "key: value" and legend lines, and merges the pack's legend into a
 * level's notation. ReadPackSettings goes through the text once, stops with an exception at the
 * first line it cannot accept, and looks for missing keys only at the end. The legend lines it
 * collects are kept whole, so WithPackLegend can append them to a level as they are.
 */
#include "PackSettings.h"

#include <set>
#include <stdexcept>

#include "world/TextFields.h"

namespace forge {
namespace {

// The carriage return counts as blank, so files with Windows line ends read the same.
std::string_view Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // The views point into text, which must outlive them. A text ending in a newline gives one more,
  // empty line.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The character a "legend X = ..." line defines, or 0 for another line.
char LegendCharacter(std::string_view line) {
  if (!line.starts_with("legend ")) return 0;
  const std::string_view rest = Trimmed(line.substr(7));
  // The character must be followed by a blank: "legend # = kind 1" gives "#", while "legend ab =
  // kind 1" gives 0.
  return rest.size() >= 2 && (rest[1] == ' ' || rest[1] == '\t') ? rest[0] : 0;
}

}  // namespace

bool IsPackStyle(std::string_view style) {
  return style == "tutorial" || style == "forest" || style == "caves" || style == "winter";
}

TPackSettings ReadPackSettings(std::string_view text) {
  TPackSettings s;
  std::set<std::string> seen;
  std::set<char> legend;
  int number = 0;
  auto fail = [&](const std::string& why) { throw std::runtime_error("line " + std::to_string(number) + ": " + why); };
  for (std::string_view raw : Lines(text)) {
    ++number;
    const std::string_view line = Trimmed(raw);
    if (line.empty() || line.front() == '#') continue;
    // Tested before the colon is looked for, so a legend line may hold one.
    if (const char c = LegendCharacter(line)) {
      if (!legend.insert(c).second) fail(std::string("the legend for \"") + c + "\" is given twice");
      s.Legend.emplace_back(line);
      continue;
    }
    // Only the first colon splits the line, so a title may hold more of them.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) fail("expected \"key: value\" or a legend line");
    const std::string key(Trimmed(line.substr(0, colon)));
    const std::string value(Trimmed(line.substr(colon + 1)));
    if (!seen.insert(key).second) fail(key + " is given twice");
    auto whole = [&](int low, int high) {
      const auto n = ug::ParseInt(value);
      if (!n || *n < low || *n > high) fail(key + " must be a number from " + std::to_string(low) + " to " + std::to_string(high));
      return *n;
    };
    if (key == "order") {
      s.Order = whole(1, 9999);
    } else if (key == "music") {
      s.Music = whole(1, 4);
    } else if (key == "title" || key == "name") {
      if (value.empty()) fail(key + " is empty");
      // info.txt is read line by line with "=" between key and value.
      if (value.find_first_of("=*\r\n") != std::string::npos) fail(key + " may not hold \"=\" or \"*\"");
      (key == "title" ? s.Title : s.Name) = value;
    } else if (key == "picture" || key == "backdrop") {
      if (!IsPackStyle(value)) fail(key + " \"" + value + "\" is none of tutorial, forest, caves, winter");
      (key == "picture" ? s.Picture : s.Backdrop) = value;
    } else if (key == "tutorial") {
      if (value != "yes" && value != "no") fail("tutorial must be yes or no");
      s.Tutorial = value == "yes";
    } else {
      fail("unknown key \"" + key + "\" (order, title, name, picture, backdrop, music, tutorial, legend)");
    }
  }
  number = 0;
  for (const char* key : {"title", "name", "picture"}) {
    if (!seen.contains(key)) fail(std::string("no ") + key);
  }
  return s;
}

std::string WithPackLegend(std::string_view level, const std::vector<std::string>& legend) {
  std::set<char> own;
  for (std::string_view line : Lines(level)) {
    if (const char c = LegendCharacter(line)) own.insert(c);
  }
  std::string out(level);
  // Without this newline the first added legend line would run on from the level's last line.
  if (!out.empty() && out.back() != '\n') out += '\n';
  for (const std::string& line : legend) {
    if (!own.contains(LegendCharacter(line))) out += line + "\n";
  }
  return out;
}

}  // namespace forge
