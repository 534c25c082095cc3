/*
 * Turns a compiled level into the text of the level file. Objects are sorted by section into a
 * grid and a trigger list, and those with a model also go to the models and placements lists,
 * where both lines carry the object's name. The header lines and the five counted lists are then
 * joined in a fixed order.
 */
#include <charconv>

#include "notation/LevelNotation.h"

namespace ug {
namespace {

constexpr char LineEnd[] = "\r\n";

// The shortest text that reads back as value, always with a point: the file format's float.
std::string Real(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : "0";
}

// The space depends on the line having text, so an empty first field leaves no gap, while an empty
// later field still leaves its separator.
std::string Join(std::initializer_list<std::string> fields) {
  std::string line;
  for (const auto& f : fields) {
    if (!line.empty()) line += ' ';
    line += f;
  }
  return line;
}

std::string N(int value) { return std::to_string(value); }

// A list section: the index of its last item, then the items.
void Section(std::string& out, const std::vector<std::string>& items) {
  out += N(static_cast<int>(items.size()) - 1) + LineEnd;
  for (const auto& item : items) out += item + LineEnd;
}

}  // namespace

std::string LevelFileText(const TCompiledLevel& level) {
  std::vector<std::string> hints, grid, triggers, models, placements;
  for (const TCompiledHint& h : level.Hints) {
    std::string line = Join({N(h.X), N(h.Y), N(h.Z), h.Name});
    if (!h.Picture.empty()) line += " " + h.Picture;
    hints.push_back(std::move(line));
  }
  for (const TCompiledObject& o : level.Objects) {
    const std::string item = Join({N(o.X), N(o.Y), N(o.Z), o.Name, N(o.Kind), N(o.Param),
                                   N(o.LinkX), N(o.LinkY)});
    // A ModelOnly object matches neither test, so it appears only among the models and placements.
    if (o.Section == TCellSection::Grid) grid.push_back(item);
    if (o.Section == TCellSection::Trigger) triggers.push_back(item);
    if (!o.HasModel) continue;
    models.push_back(Join({o.Name, N(o.Kind), N(o.Mesh), o.Material}));
    // The object stands on the middle of its cell's floor.
    placements.push_back(Join({o.Name, Real(o.X + 0.5f), Real(static_cast<float>(o.Y)),
                               Real(o.Z + 0.5f), Real(o.Scale), Real(o.Pitch), Real(o.Roll)}));
  }
  std::string out = std::string("VKTA 0.8 Exp") + LineEnd;
  out += Join({N(level.MaxX), N(level.MaxY), N(level.HeroX), N(level.HeroY), N(level.HeroZ)}) +
         LineEnd;
  out += Join({N(level.Chests), N(level.Snow), N(level.Secrets)}) + LineEnd;
  Section(out, hints);
  Section(out, grid);
  Section(out, triggers);
  Section(out, models);
  Section(out, placements);
  return out;
}

}  // namespace ug
