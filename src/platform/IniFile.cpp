/*
 * Keeps an INI text as a list of lines plus the sorted indexes of those that are headers, so a
 * write touches one entry and the other lines stay as they were. A lookup goes from the section
 * name to its header line, then over the lines up to the next header, and the first match wins at
 * both steps. Reads and writes share these lookups. Code that adds a line must also keep the
 * header indexes right, or sections would end in the wrong place.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ug {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The casts matter: a letter above 127 may be a negative char, and std::tolower is undefined for
// negative values other than EOF.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// "key=..." with blanks allowed around the key: compared in place, as a lookup runs over
// every line of its section.
bool KeyIs(std::string_view line, std::string_view key) {
  size_t i = 0;
  while (i < line.size() && Blank(line[i])) ++i;
  // The subtraction cannot wrap, as i stops at line.size() at the latest.
  if (line.size() - i < key.size() || !SameName(line.substr(i, key.size()), key)) return false;
  i += key.size();
  while (i < line.size() && Blank(line[i])) ++i;
  // Without this test the key "Speed" would also match the line "Speedy=1".
  return i < line.size() && line[i] == '=';
}

bool IsHeader(std::string_view line) {
  if (line.find('[') == std::string_view::npos) return false;  // most lines, found fast
  line = Trim(line);
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

}  // namespace

TIniFile::TIniFile(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    // CR LF, a lone CR and a lone LF each end one line: "a\r\n\r\nb" gives "a", "" and "b". A line
    // end that closes the text adds no empty line.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    Lines.emplace_back(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (IsHeader(Lines[i])) Headers.push_back(i);
  }
}

size_t TIniFile::SectionEnd(size_t sectionLine) const {
  // Finds the first header strictly after this one: with headers at 0 and 4 in a file of 9 lines,
  // section 0 ends at 4 and section 4 at 9.
  const auto next = std::upper_bound(Headers.begin(), Headers.end(), sectionLine);
  return next == Headers.end() ? Lines.size() : *next;
}

int TIniFile::FindSection(std::string_view section) const {
  for (size_t i : Headers) {
    const std::string_view line = Trim(Lines[i]);
    // IsHeader has made sure of both brackets, so size() - 2 cannot wrap. Blanks inside them are
    // dropped: "[ Video ]" matches "Video".
    if (SameName(Trim(line.substr(1, line.size() - 2)), section)) return static_cast<int>(i);
  }
  return -1;
}

int TIniFile::FindKey(int sectionLine, std::string_view key) const {
  const size_t end = SectionEnd(static_cast<size_t>(sectionLine));
  for (size_t i = static_cast<size_t>(sectionLine) + 1; i < end; ++i) {
    if (KeyIs(Lines[i], key)) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> TIniFile::Read(std::string_view section, std::string_view key) const {
  const int s = FindSection(section);
  if (s < 0) return std::nullopt;
  const int k = FindKey(s, key);
  if (k < 0) return std::nullopt;
  const std::string& line = Lines[static_cast<size_t>(k)];
  // Splits at the first '=', so a value may hold more of them: "a = b=c" reads as "b=c".
  return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const auto text = Read(section, key);
  if (!text || text->empty()) return fallback;
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The number must fill the whole value and fit an int: "-3" is read, while "12px" and "+5" give
  // the fallback.
  return ec == std::errc() && end == text->data() + text->size() ? value : fallback;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  int s = FindSection(section);
  if (s < 0) {
    // Taken before the header line is pushed, so it is that line's index; being the highest, it
    // keeps Headers sorted.
    Headers.push_back(Lines.size());
    // Appending (not "[" + string) keeps GCC 12 at -O3 from a false -Wrestrict alarm.
    std::string header(1, '[');
    header.append(section).append(1, ']');
    Lines.push_back(std::move(header));
    Lines.push_back(line);
    return;
  }
  const int k = FindKey(s, key);
  if (k >= 0) {
    Lines[static_cast<size_t>(k)] = line;
    return;
  }
  // After the section's last key line.
  const size_t end = SectionEnd(static_cast<size_t>(s));
  // Ends up one past the last line that is not blank, so blank lines before the next header stay
  // below the new key. With the header at 3, keys at 4 and 5, a blank at 6 and the next header at
  // 7, the key goes in at 6 and that header moves to 8.
  size_t last = static_cast<size_t>(s) + 1;
  for (size_t at = last; at < end; ++at) {
    if (!Trim(Lines[at]).empty()) last = at + 1;
  }
  Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(last), line);
  for (size_t& h : Headers) h += h >= last ? 1 : 0;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  Write(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  Write(section, key, value ? "1" : "0");
}

std::string TIniFile::Text() const {
  std::string out;
  for (const auto& line : Lines) out += line + "\r\n";
  return out;
}

}  // namespace ug
