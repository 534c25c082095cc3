/*
 * Reads the notation line by line into a TSource, which keeps the line number of each item for
 * later messages. An indented line is a row of the open layer; the first word of other lines picks
 * the method that reads them. Syntax, number ranges and repeated settings, layers or legends are
 * checked here, while questions about the drawing, such as what stands in a cell, are left to the
 * compiler. Characters are not looked up yet, so legend, param and link lines may come before or
 * after the layers.
 */
#include "notation/NotationParser.h"

#include <charconv>

#include "world/LevelFile.h"
#include "world/Grid.h"
#include "world/TextFields.h"

namespace ug::notation {

// Never returns. Callers rely on that: Whole, for one, reads its optional right after the test
// that calls Fail.
void Fail(int line, std::string message) { throw TNotationError{line, std::move(message)}; }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Outside the rows a "#" starts a comment.
std::string_view StripComment(std::string_view s) { return Trim(s.substr(0, s.find('#'))); }

// The tokens are views into s and are good only as long as its text. Runs of blanks count as one
// separator, so no token is empty.
std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < s.size()) {
    while (at < s.size() && IsBlank(s[at])) ++at;
    const size_t start = at;
    while (at < s.size() && !IsBlank(s[at])) ++at;
    if (at > start) out.push_back(s.substr(start, at - start));
  }
  return out;
}

// Appended, not "\"" + string: GCC 12 at -O3 sees a false -Wrestrict in the latter.
std::string Quoted(std::string_view s) {
  std::string quoted(1, '"');
  quoted.append(s).append(1, '"');
  return quoted;
}

int Whole(int line, std::string_view token, std::string_view what) {
  auto value = ParseInt(token);
  if (!value) Fail(line, std::string(what) + ": " + Quoted(token) + " is not a whole number");
  return *value;
}

// Both bounds are allowed values.
int InRange(int line, std::string_view token, std::string_view what, int lo, int hi) {
  const int value = Whole(line, token, what);
  if (value < lo || value > hi) {
    Fail(line, std::string(what) + " " + std::to_string(value) + " is outside " +
                   std::to_string(lo) + ".." + std::to_string(hi));
  }
  return value;
}

// The whole token has to be used up: "0,5" stops at the comma and is refused. from_chars ignores
// the locale, so the decimal sign is a point everywhere.
float Real(int line, std::string_view token, std::string_view what) {
  float value = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc{} || end != token.data() + token.size()) {
    Fail(line, std::string(what) + ": " + Quoted(token) + " is not a number (use a point)");
  }
  return value;
}

class TParser {
 public:
  // Lines are numbered from 1, which leaves 0 free to mean "not given". The result is moved out,
  // so a parser serves one text.
  TSource Parse(std::string_view text) {
    const auto lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) ParseLine(static_cast<int>(i) + 1, lines[i]);
    return std::move(Source);
  }

 private:
  void ParseLine(int line, std::string_view text) {
    // Also guards the front() calls below, which need a text that is not empty. A blank line
    // leaves the current layer open.
    if (Trim(text).empty()) return;
    if (IsBlank(text.front())) {
      // Indented lines are the rows of the layer above them.
      if (CurrentLayer == nullptr) {
        Fail(line, "an indented line outside a layer: rows go under a \"layer N:\" line");
      }
      // Spaces inside a row stay and count as empty cells, but those at its ends are trimmed, so
      // an empty cell there has to be written as ".". Comments are not stripped, as "#" is a
      // character of the drawing.
      CurrentLayer->Rows.push_back({line, std::string(Trim(text))});
      return;
    }
    if (text.front() == '#') return;  // a comment between rows keeps the layer open
    // From here the line is neither a row nor a comment, so it closes the layer; an indented line
    // after, say, a param line is refused.
    CurrentLayer = nullptr;
    size_t wordEnd = 0;
    while (wordEnd < text.size() && !IsBlank(text[wordEnd]) && text[wordEnd] != ':') ++wordEnd;
    const std::string_view word = text.substr(0, wordEnd);
    const std::string_view rest = text.substr(wordEnd);
    // Gets the raw rest of the line, because stripping comments first would cut off a legend for
    // "#".
    if (word == "legend") return ParseLegend(line, rest);
    if (word == "name" || word == "title" || word == "snow" || word == "chests" || word == "secrets") {
      return ParseSetting(line, word, rest);
    }
    // The leading word stays in as tokens[0], so the arguments the methods below read start at
    // tokens[1].
    const auto tokens = Tokens(StripComment(text));
    if (word == "layer") return ParseLayer(line, tokens);
    if (word == "param") return ParseParam(line, tokens);
    if (word == "link") return ParseLink(line, tokens);
    if (word == "hint") return ParseHint(line, tokens);
    Fail(line, "unknown line " + Quoted(Trim(text)) +
                   " (rows must be indented; lines start with name:, title:, snow:, chests:, secrets:,"
                   " layer, param, link, hint or legend)");
  }

  void ParseSetting(int line, std::string_view word, std::string_view rest) {
    // A "#" starts a comment here too, so a name or title ends before it.
    rest = StripComment(rest);
    if (rest.empty() || rest.front() != ':') Fail(line, std::string(word) + " needs a colon");
    const std::string_view value = Trim(rest.substr(1));
    if (word == "name") {
      Once(NameLine, line, word);
      Source.Title = std::string(value);
      return;
    }
    if (word == "title") {
      Once(TitleLine, line, word);
      Source.RussianTitle = std::string(value);
      return;
    }
    TCounter& counter = word == "snow" ? Source.Snow : word == "chests" ? Source.Chests
                                                                         : Source.Secrets;
    Once(counter.Line, line, word);
    // "auto" leaves Value empty, which has the compiler count the objects. Snow has nothing to
    // count, so there "auto" goes on to InRange and is refused as no number.
    if (value == "auto" && word != "snow") return;
    counter.Value = InRange(line, value, word, 0, 1000000);
  }

  // Settings are given once; firstLine is 0 until then.
  static void Once(int& firstLine, int line, std::string_view word) {
    if (firstLine != 0) {
      Fail(line, std::string(word) + " is given twice (first on line " +
                     std::to_string(firstLine) + ")");
    }
    firstLine = line;
  }


  void ParseLayer(int line, std::vector<std::string_view> tokens) {
    // "layer 1:" and "layer 1 :" both read as the two words "layer 1".
    if (!tokens.empty() && tokens.back() == ":") tokens.pop_back();
    if (!tokens.empty() && tokens.back().size() > 1 && tokens.back().back() == ':') {
      tokens.back().remove_suffix(1);
    }
    if (tokens.size() != 2) Fail(line, "a layer line reads \"layer N:\" with N 0, 1 or 2");
    const int z = InRange(line, tokens[1], "layer", 0, MapLayers - 1);
    TLayer& layer = Source.Layers[static_cast<size_t>(z)];
    if (layer.Line != 0) {
      Fail(line, "layer " + std::to_string(z) + " is given twice (first on line " +
                     std::to_string(layer.Line) + ")");
    }
    layer.Line = line;
    // Points into Source, so Source must not be moved before the last line is read; Parse moves it
    // out only after its loop.
    CurrentLayer = &layer;
  }

  // Reads tokens 1 to 3 without checking that they exist, so callers test the number of tokens
  // first.
  TCellLine Cell(int line, const std::vector<std::string_view>& tokens) {
    TCellLine c;
    c.Line = line;
    c.X = InRange(line, tokens[1], "column", 0, MapSizeX - 1);
    c.Y = InRange(line, tokens[2], "row", 0, MapSizeY - 1);
    c.Z = InRange(line, tokens[3], "layer", 0, MapLayers - 1);
    return c;
  }

  void ParseParam(int line, const std::vector<std::string_view>& tokens) {
    // "param 4 2 1 = 3" makes six tokens, the "=" being tokens[4]. The blanks around "=" are
    // needed, as "=3" would be a single token.
    if (tokens.size() != 6 || tokens[4] != "=") {
      Fail(line, "a param line reads \"param x y z = P\"");
    }
    TParamLine p;
    // Assigns only the cell part of the line, leaving the fields of its own to be set next.
    static_cast<TCellLine&>(p) = Cell(line, tokens);
    p.Value = Whole(line, tokens[5], "param");
    Source.Params.push_back(p);
  }

  void ParseLink(int line, const std::vector<std::string_view>& tokens) {
    if (tokens.size() != 7 || tokens[4] != "->") {
      Fail(line, "a link line reads \"link x y z -> X Y\"");
    }
    TLinkLine l;
    static_cast<TCellLine&>(l) = Cell(line, tokens);
    l.ToX = InRange(line, tokens[5], "link column", 0, MapSizeX - 1);
    l.ToY = InRange(line, tokens[6], "link row", 0, MapSizeY - 1);
    Source.Links.push_back(l);
  }

  void ParseHint(int line, const std::vector<std::string_view>& tokens) {
    if ((tokens.size() != 6 && tokens.size() != 7) || tokens[4] != "=") {
      Fail(line, "a hint line reads \"hint x y z = name\" or \"hint x y z = name %file.tga%\"");
    }
    THintLine h;
    static_cast<TCellLine&>(h) = Cell(line, tokens);
    h.Name = std::string(tokens[5]);
    if (h.Name.find('%') != std::string::npos) Fail(line, "a hint name has no \"%\"");
    if (tokens.size() == 7) {
      std::string_view file = tokens[6];
      // The percent signs around the picture are optional: "a.tga" and "%a.tga%" are both stored
      // as "%a.tga%". One sign alone, or one inside the name, is refused below.
      if (file.size() >= 2 && file.front() == '%' && file.back() == '%') {
        file = file.substr(1, file.size() - 2);
      }
      if (file.empty() || file.find('%') != std::string_view::npos) {
        Fail(line, "the hint picture " + Quoted(tokens[6]) + " is not a file name");
      }
      h.Picture.assign(1, '%').append(file).append(1, '%');
    }
    Source.Hints.push_back(std::move(h));
  }

  void ParseLegend(int line, std::string_view rest) {
    // The character comes before comments are stripped: it may well be a "#".
    const size_t at = rest.find_first_not_of(" \t");
    // The word before ends at a blank or a colon, so at is 0 only when a colon follows "legend"
    // directly.
    if (at == std::string_view::npos || at == 0) {
      Fail(line, "a legend line reads \"legend X = kind K ...\"");
    }
    const char symbol = rest[at];
    if (at + 1 < rest.size() && !IsBlank(rest[at + 1])) {
      Fail(line, "a legend character is a single character");
    }
    // "." and "@" already mean an empty cell and the hero. PlaceCell tests for those before it
    // asks the legend, so an entry for them would have no effect.
    if (symbol < '!' || symbol > '~' || symbol == '.' || symbol == HeroSymbol) {
      Fail(line, "the legend character " + Quoted(std::string(1, symbol)) +
                     " cannot be used: it must be printable, not \".\", \"@\" or a space");
    }
    // With the character out of the way a "#" starts a comment again: "legend # = kind 3 # note"
    // defines "#" and drops the note.
    const auto tokens = Tokens(StripComment(rest.substr(at + 1)));
    if (tokens.size() < 3 || tokens[0] != "=" || tokens[1] != "kind") {
      Fail(line, "a legend line reads \"legend X = kind K ...\"");
    }
    if (auto it = Source.Legend.find(symbol); it != Source.Legend.end()) {
      Fail(line, "the legend for " + Quoted(std::string(1, symbol)) +
                     " is given twice (first on line " + std::to_string(it->second.Line) + ")");
    }
    const int kind = InRange(line, tokens[2], "kind", 0, 1000);
    // What the line leaves out comes from the default entry of the same kind, so giving just a
    // mesh keeps that kind's material, scale and pitch. A kind without a default starts from an
    // empty entry, with no mesh and param -1.
    const TLegendEntry* base = DefaultEntryOfKind(kind);
    TLegendEntry e = base != nullptr ? *base : TLegendEntry{};
    e.Kind = kind;
    // Words come in any order, and a repeated one overrides the earlier. Each takes the token
    // after it as its value, except "nogrid", which stands alone.
    for (size_t i = 3; i < tokens.size(); ++i) {
      const std::string_view key = tokens[i];
      if (key == "nogrid") {
        e.ModelOnly = true;
        continue;
      }
      if (i + 1 >= tokens.size()) Fail(line, "legend: " + Quoted(key) + " needs a value");
      const std::string_view value = tokens[++i];
      if (key == "mesh") {
        e.Mesh = value == "none" ? -1 : InRange(line, value, "mesh", 0, 100000);
      } else if (key == "material") {
        e.Material = std::string(value);
      } else if (key == "scale") {
        e.Scale = Real(line, value, "scale");
      } else if (key == "pitch") {
        e.Pitch = Real(line, value, "pitch");
      } else if (key == "roll") {
        e.Roll = Real(line, value, "roll");
      } else if (key == "param") {
        e.Param = Whole(line, value, "param");
      } else {
        Fail(line, "legend: unknown word " + Quoted(key) +
                       " (kind, mesh, material, scale, pitch, roll, param, nogrid)");
      }
    }
    // Checked after the loop, since material or mesh may come later in the line than the word that
    // needs it. "mesh none" passes without a material, but not together with nogrid, which would
    // leave nothing to draw.
    if (e.HasModel() && e.Material.empty()) {
      Fail(line, "legend: a character with a mesh needs a material");
    }
    if (e.ModelOnly && !e.HasModel()) Fail(line, "legend: a nogrid character needs a mesh");
    Source.Legend[symbol] = {line, e};
  }

  TSource Source;
  int NameLine = 0, TitleLine = 0;
  TLayer* CurrentLayer = nullptr;
};

}  // namespace

TSource ParseNotation(std::string_view text) { return TParser().Parse(text); }

}  // namespace ug::notation
