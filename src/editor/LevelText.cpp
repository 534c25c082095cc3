/*
 * Turns an editor level into notation text and back, and compiles it through that text. Reading
 * tries the level file format first and falls back to notation, where the rows fix the size, the
 * legend is filled next, and then cells and their lines are checked against both. Helpers report
 * bad input by throwing through Fail, and ReadEditorLevel turns that into a message. Writing
 * records what each line is about, so CompileEditorLevel can translate a line number into a place
 * in the level.
 */
#include "editor/LevelText.h"

#include <charconv>
#include <exception>

#include "editor/LevelDecompile.h"
#include "notation/NotationParser.h"

namespace ug::editor {
namespace {

using notation::Fail;

// The shortest text that reads back as the same float.
std::string Real(float value) {
  char buffer[32];
  // to_chars ignores the locale, so the decimal mark is a point, and it adds no terminating zero,
  // hence the string built from the range. 0.1f gives "0.1" and 1.0f gives "1".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : "0";
}

std::string N(int value) { return std::to_string(value); }

std::string CellName(const TCell& c) {
  return "cell " + N(c.X) + ", " + N(c.Y) + " (layer " + N(c.Z) + ")";
}

std::string Where(const TCell& c) { return N(c.X) + " " + N(c.Y) + " " + N(c.Z); }

// Every field is written, so the line reads back equal whatever the default of its kind.
std::string LegendLine(char symbol, const TLegendEntry& e) {
  std::string line = std::string("legend ") + symbol + " = kind " + N(e.Kind);
  // A negative mesh number means no model and is written as the word none.
  line += e.Mesh < 0 ? " mesh none" : " mesh " + N(e.Mesh);
  if (!e.Material.empty()) line += " material " + e.Material;
  line += " scale " + Real(e.Scale) + " pitch " + Real(e.Pitch) + " roll " + Real(e.Roll);
  line += " param " + N(e.Param);
  if (e.ModelOnly) line += " nogrid";
  return line;
}

// The notation and, for each of its lines, what the line is about (empty: the whole level),
// so a compiler message can name the cell rather than a line the user never sees.
struct TWritten {
  std::string Text;
  std::vector<std::string> About;

  // Adds one entry to About per line, so line n of Text is About[n - 1]. The text must hold no
  // line break of its own, or later entries would name the wrong place.
  void Line(std::string text, std::string about = {}) {
    Text += text;
    Text += '\n';
    About.push_back(std::move(about));
  }
};

bool LayerEmpty(const TEditorLevel& level, int z) {
  for (char c : level.Layers[static_cast<std::size_t>(z)]) {
    if (!IsEmptySymbol(c)) return false;
  }
  return true;
}

void WriteLayers(TWritten& out, const TEditorLevel& level) {
  for (int z : {PlayLayer, 0, 2}) {
    // Blank scenery layers are left out, but the play layer is written even when blank, so the
    // text still carries the level's size.
    if (z != PlayLayer && LayerEmpty(level, z)) continue;
    out.Line("layer " + N(z) + ":", "layer " + N(z));
    // Rows go out top first while row 0 is the bottom: a level 12 high starts with row 11.
    // CopyRows turns them round again.
    for (int y = level.Height - 1; y >= 0; --y) {
      std::string row = "  ";
      for (int x = 0; x < level.Width; ++x) {
        const char c = level.At({x, y, z});
        row += IsEmptySymbol(c) ? Empty : c;
      }
      out.Line(std::move(row), "layer " + N(z) + ", row " + N(y));
    }
  }
}

std::string Counter(const std::optional<int>& value) { return value ? N(*value) : "auto"; }

// The legend, params, links and hints come from ordered maps, so equal levels give identical text.
// The header lines leave About empty because they concern no single cell.
TWritten Write(const TEditorLevel& level) {
  TWritten out;
  if (!level.Title.empty()) out.Line("name: " + level.Title);
  if (!level.RussianTitle.empty()) out.Line("title: " + level.RussianTitle);
  out.Line("snow: " + N(level.Snow));
  out.Line("chests: " + Counter(level.Chests));
  out.Line("secrets: " + Counter(level.Secrets));
  WriteLayers(out, level);
  for (const auto& [symbol, entry] : level.Legend) {
    out.Line(LegendLine(symbol, entry), std::string("the legend of \"") + symbol + "\"");
  }
  for (const auto& [c, value] : level.Params) out.Line("param " + Where(c) + " = " + N(value), CellName(c));
  for (const auto& [c, to] : level.Links) {
    out.Line("link " + Where(c) + " -> " + N(to.X) + " " + N(to.Y), CellName(c));
  }
  for (const auto& [c, hint] : level.Hints) {
    std::string line = "hint " + Where(c) + " = " + hint.Name;
    if (!hint.Picture.empty()) line += " " + hint.Picture;
    out.Line(std::move(line), CellName(c));
  }
  return out;
}

// --- Reading notation ---

// The level's size from its layers: rows of a layer equally long, at most MaxSide each way.
std::pair<int, int> MeasureLayers(const notation::TSource& s) {
  int width = 0, height = 0;
  for (int z = 0; z < LayerCount; ++z) {
    const auto& rows = s.Layers[static_cast<std::size_t>(z)].Rows;
    if (rows.size() > static_cast<std::size_t>(MaxSide)) {
      // Index MaxSide is the first row too many, the 51st, so the message points at it.
      Fail(rows[MaxSide].Line, "layer " + N(z) + " is taller than " + N(MaxSide) +
                                   " rows: the editor takes levels of at most " + N(MaxSide) + " x " +
                                   N(MaxSide));
    }
    for (const notation::TRow& row : rows) {
      if (row.Cells.size() > static_cast<std::size_t>(MaxSide)) {
        Fail(row.Line, "the row is " + N(static_cast<int>(row.Cells.size())) +
                           " cells wide: the editor takes levels of at most " + N(MaxSide) + " x " +
                           N(MaxSide));
      }
      if (row.Cells.size() != rows.front().Cells.size()) {
        Fail(row.Line, "the row is " + N(static_cast<int>(row.Cells.size())) +
                           " cells wide, the first row of layer " + N(z) + " is " +
                           N(static_cast<int>(rows.front().Cells.size())));
      }
      // Layers may differ in size and the level takes the largest of each side: one layer of 20 x
      // 12 and another of 30 x 5 give 30 x 12.
      width = std::max(width, static_cast<int>(row.Cells.size()));
    }
    height = std::max(height, static_cast<int>(rows.size()));
  }
  if (width == 0 || height == 0) Fail(0, "no level drawn: its rows go under a \"layer 1:\" line");
  return {width, height};
}

void CopyRows(TEditorLevel& level, const notation::TSource& s) {
  for (int z = 0; z < LayerCount; ++z) {
    const auto& rows = s.Layers[static_cast<std::size_t>(z)].Rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The last row written is the bottom one, so a layer with fewer rows than the level sits at
      // its foot: 5 rows fill y 4 down to 0.
      const int y = static_cast<int>(rows.size() - 1 - i);
      for (std::size_t x = 0; x < rows[i].Cells.size(); ++x) {
        const char c = rows[i].Cells[x];
        if (IsEmptySymbol(c)) continue;
        // EntryOf looks in the level's own legend as well as the default one, so the legend must
        // be filled before the rows are copied.
        if (c != HeroSymbol && level.EntryOf(c) == nullptr) {
          Fail(rows[i].Line, std::string("unknown character \"") + c + "\" in column " +
                                 N(static_cast<int>(x) + 1) + " of the row (add a legend line for it)");
        }
        level.Ref({static_cast<int>(x), y, z}) = c;
      }
    }
  }
}

// Lines about a cell: inside the level, one per cell.
template <class TLine, class TValue, class TMake>
void Collect(const TEditorLevel& level, const std::vector<TLine>& lines, std::map<TCell, TValue>& to,
             std::string_view what, TMake make) {
  for (const TLine& l : lines) {
    const TCell c{l.X, l.Y, l.Z};
    if (!level.Inside(c)) Fail(l.Line, std::string(what) + " " + Where(c) + ": outside the level");
    // emplace leaves the first line in place and reports the duplicate. make runs before the
    // insertion, so a fault it finds in a line is reported ahead of the duplicate.
    if (!to.emplace(c, make(l)).second) Fail(l.Line, "a second " + std::string(what) + " for " + Where(c));
  }
}

TEditorLevel FromNotation(std::string_view text) {
  const notation::TSource s = notation::ParseNotation(text);
  const auto [width, height] = MeasureLayers(s);
  TEditorLevel level(width, height);
  level.Title = s.Title;
  level.RussianTitle = s.RussianTitle;
  // A missing snow value becomes 0, while chests and secrets stay without a value, which means
  // counted when compiled.
  level.Snow = s.Snow.Value.value_or(0);
  level.Chests = s.Chests.Value;
  level.Secrets = s.Secrets.Value;
  for (const auto& [symbol, line] : s.Legend) level.Legend[symbol] = line.Entry;
  CopyRows(level, s);
  Collect(level, s.Params, level.Params, "param", [](const notation::TParamLine& l) { return l.Value; });
  Collect(level, s.Links, level.Links, "link", [&](const notation::TLinkLine& l) {
    // Collect checks only the cell a line belongs to, so the link's target needs its own check.
    if (!level.Inside(l.ToX, l.ToY)) Fail(l.Line, "the link points outside the level");
    return TPoint{l.ToX, l.ToY};
  });
  Collect(level, s.Hints, level.Hints, "hint",
          [](const notation::THintLine& l) { return THintText{l.Name, l.Picture}; });
  return level;
}

}  // namespace

std::string NotationText(const TEditorLevel& level) { return Write(level).Text; }

std::variant<TEditorLevel, std::string> ReadEditorLevel(std::string_view text) {
  try {
    const TLevelRead read = ReadLevelFile(text);
    // Only an Unsupported error sends the text on to the notation reader. Any other error goes to
    // FromLevelFile, which throws it, so a broken level file is reported as such and not as bad
    // notation.
    if (!read.Error || !read.Error->Unsupported) return FromLevelFile(read);
    return FromNotation(text);
  } catch (const TNotationError& error) {
    return Describe(error);
  } catch (const std::exception& error) {
    return std::string("the level cannot be read: ") + error.what();
  }
}

std::variant<TCompiledLevel, std::string> CompileEditorLevel(const TEditorLevel& level) {
  const TWritten written = Write(level);
  auto compiled = CompileLevelNotation(written.Text);
  if (auto* done = std::get_if<TCompiledLevel>(&compiled)) return std::move(*done);
  const TNotationError& error = std::get<TNotationError>(compiled);
  const auto line = static_cast<std::size_t>(error.Line);
  if (line >= 1 && line <= written.About.size() && !written.About[line - 1].empty()) {
    return written.About[line - 1] + ": " + error.Message;
  }
  return error.Message;
}

}  // namespace ug::editor
