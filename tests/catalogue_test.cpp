// The catalogues of the interface: the .mo reader and its plural rules, the placeholders,
// the font's page, and the translations themselves: every catalogue holds every id of the
// code, msgfmt finds their placeholders and plurals sound, and the template is the one the
// code gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/Catalogue.h"
#include "platform/FontPage.h"
#include "platform/TextFormat.h"
#include "world/Language.h"

namespace ug {
namespace {

const std::string Source = UG_SOURCE_DIR;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The ids of a template or catalogue: each entry's context (or empty), id and plural id.
struct TEntry {
  std::string Context, Id, Plural;
  auto operator<=>(const TEntry&) const = default;
};

std::string Unquote(std::string_view quoted) {
  std::string out;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != '\\') {
      out.push_back(quoted[i]);
      continue;
    }
    const char c = quoted[++i];
    out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
  }
  return out;
}

std::set<TEntry> EntriesOf(const std::string& text) {
  std::set<TEntry> entries;
  TEntry entry;
  std::string* field = nullptr;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("msgctxt "))
      field = &entry.Context, line = line.substr(8);
    else if (line.starts_with("msgid_plural "))
      field = &entry.Plural, line = line.substr(13);
    else if (line.starts_with("msgid "))
      field = &entry.Id, line = line.substr(6);
    else if (line.starts_with("msgstr")) {
      if (!entry.Id.empty()) entries.insert(entry);
      entry = {};
      field = nullptr;
      continue;
    } else if (!line.starts_with("\""))
      continue;
    if (field) *field += Unquote(line);
  }
  return entries;
}

int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

TEST(Catalogue, ReadsTheCompiledCataloguesIdsPluralsAndHeader) {
  const TCatalogue russian(CatalogueBytes(TLanguage::Russian));
  ASSERT_TRUE(russian.Valid());
  EXPECT_EQ(russian.Find("new game"), "новая игра");
  EXPECT_EQ(russian.Find("no such text"), std::nullopt);
  EXPECT_EQ(russian.Find("new game", "some context"), std::nullopt);
  // The Russian plural rule: 1 and 21 take the first form, 2..4 and 22 the second, the rest
  // (5, 11..14, 111) the third.
  for (const auto& [n, form] :
       {std::pair{1, 0}, {21, 0}, {2, 1}, {4, 1}, {22, 1}, {5, 2}, {11, 2}, {14, 2}, {111, 2}, {0, 2}}) {
    EXPECT_EQ(russian.PluralForm(n), form) << n;
  }
  const TCatalogue ukrainian(CatalogueBytes(TLanguage::Ukrainian));
  for (const auto& [n, text] : {std::pair{1L, "рішення знайдено: 1 хід"},
                                {3L, "рішення знайдено: 3 ходи"},
                                {12L, "рішення знайдено: 12 ходів"}}) {
    EXPECT_EQ(FromFontPage(SayPlural(TLanguage::Ukrainian, "solution found: %d move", "solution found: %d moves", n)),
              text);
  }
  // English is the ids, with its own two forms.
  EXPECT_EQ(SayPlural(TLanguage::English, "solution found: %d move", "solution found: %d moves", 1),
            "solution found: 1 move");
  EXPECT_EQ(SayPlural(TLanguage::English, "solution found: %d move", "solution found: %d moves", 2),
            "solution found: 2 moves");
  EXPECT_TRUE(TCatalogue(CatalogueBytes(TLanguage::English)).Find("new game") == std::nullopt);
  EXPECT_EQ(Say(TLanguage::English, "new game"), "new game");
}

TEST(Catalogue, DamagedBytesFindNothing) {
  const std::string_view good = CatalogueBytes(TLanguage::German);
  std::string cut(good.substr(0, good.size() / 2));
  std::string badTable(good);
  badTable[15] = '\x7F';  // the ids' table far past the end
  // A translation's offset past the end: the first entry of the table the header names.
  std::string badString(good);
  std::uint32_t translations = 0;
  std::memcpy(&translations, badString.data() + 16, 4);
  const std::uint32_t far = 0x7FFFFFF0;
  std::memcpy(badString.data() + translations + 4, &far, 4);
  for (const std::string& bytes : {std::string(), std::string("\xde\x12\x04\x95"), cut, badTable, badString}) {
    const TCatalogue c(bytes);
    for (const char* id : {"new game", "quit", "", "level %d"}) (void)c.Find(id);  // must not crash
    (void)c.FindPlural("solution found: %d move", 3);
  }
  EXPECT_FALSE(TCatalogue("").Valid());
  EXPECT_FALSE(TCatalogue(badTable).Valid());
  EXPECT_EQ(TCatalogue(cut).Find("zzz"), std::nullopt);
}

TEST(Catalogue, PluralExpressions) {
  struct TCase {
    const char* Expression;
    long N;
    std::optional<long> Value;
  };
  const TCase cases[] = {
      {"n != 1", 1, 0},
      {"n != 1", 0, 1},
      {"(n > 1)", 1, 0},
      {"n>1", 2, 1},
      {"0", 7, 0},
      {"n%10==1 && n%100!=11 ? 0 : 1", 11, 1},
      {"n%10==1 && n%100!=11 ? 0 : 1", 31, 0},
      {"n==1 ? 0 : n==2 ? 1 : n<=10 ? 2 : 3", 2, 1},
      {"n==1 ? 0 : n==2 ? 1 : n<=10 ? 2 : 3", 10, 2},
      {"n==1 ? 0 : n==2 ? 1 : n<=10 ? 2 : 3", 11, 3},
      {"!(n>=2) || n-3*1/1+4 == 5", 4, 1},
      {"!(n>=2) || n-3*1/1+4 == 5", 3, 0},
      {"n % 0", 5, std::nullopt},
      {"n ==", 1, std::nullopt},
      {"n ? 1", 1, std::nullopt},
      {"(n", 1, std::nullopt},
      {"n 1", 1, std::nullopt},
      {"x", 1, std::nullopt},
      {"", 1, std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(EvaluatePlural(c.Expression, c.N), c.Value) << c.Expression << " n=" << c.N;
  // A hostile header nests too deep to evaluate, and says so instead of overflowing.
  EXPECT_EQ(EvaluatePlural(std::string(100000, '(') + "n" + std::string(100000, ')'), 1), std::nullopt);
  EXPECT_EQ(EvaluatePlural(std::string(100000, '!') + "n", 1), std::nullopt);
}

TEST(TextFormat, FillsPlaceholdersInTurnOrByNumber) {
  const std::vector<std::string> two = {"3", "14"};
  struct TCase {
    const char *Format, *Expected;
  };
  const TCase cases[] = {
      {"level %d of %d", "level 3 of 14"},
      {"%2$d: %1$d", "14: 3"},
      {"%d%%", "3%"},
      {"%s, %s, %s", "3, 14, "},
      {"%9$d!", "!"},
      {"100% sure", "100% sure"},
      {"end %", "end %"},
      {"%1$s %s", "3 14"},
      {"no placeholders", "no placeholders"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FormatText(c.Format, two), c.Expected) << c.Format;
}

// Every letter of every translation reaches the font: the page holds it and the sheet has a
// glyph for it, so no text turns into "?" or a gap on screen.
TEST(FontPage, CarriesEveryLetterOfEveryCatalogue) {
  TBitmapFont font;
  font.Ranges = FontPageRanges();
  for (TLanguage language : AllLanguages) {
    if (language == TLanguage::English) continue;
    const std::string po = ReadFile(Source + "/po/" + LanguageCode(language) + ".po");
    std::istringstream lines(po);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("msgstr")) continue;
      const std::string text = Unquote(line.substr(line.find('"')));
      const std::string page = ToFontPage(text);
      EXPECT_EQ(FromFontPage(page), text) << LanguageCode(language);
      for (unsigned char c : page) {
        // The sheet's ASCII is what it always was; every letter past it must draw.
        if (c < 0x80) continue;
        EXPECT_GE(font.Glyph(c), 0) << LanguageCode(language) << ": " << text;
      }
    }
  }
  // Russian keeps its bytes: code page 1251.
  EXPECT_EQ(ToFontPage("Ёжик Щука ёж"), "\xA8\xE6\xE8\xEA \xD9\xF3\xEA\xE0 \xB8\xE6");
  EXPECT_EQ(ToFontPage("Straße «x»"),
            "Stra\xA6"
            "e ?x?");
  // Both cases of a letter draw one glyph; Ukrainian "Ї" shares French "Ï", "і" Latin "I".
  EXPECT_EQ(font.Glyph(ToFontPage("é")[0]), font.Glyph(ToFontPage("É")[0]));
  EXPECT_EQ(font.Glyph(ToFontPage("ї")[0]), font.Glyph(ToFontPage("Ï")[0]));
  EXPECT_EQ(font.Glyph(ToFontPage("і")[0]), font.Glyph('I'));
  EXPECT_NE(font.Glyph(ToFontPage("é")[0]), font.Glyph('E'));
}

// The template in po/ is what xgettext finds in the code now; every catalogue translates
// every id of it, and msgfmt finds each sound (placeholders and plural forms match).
TEST(Catalogues, HoldEveryTextTheCodeShows) {
  const std::string pot = testing::TempDir() + "/ugrak-check.pot";
  ASSERT_EQ(Shell(Source + "/scripts/extract-messages " + pot), 0);
  const std::set<TEntry> fresh = EntriesOf(ReadFile(pot));
  EXPECT_EQ(fresh.size(), EntriesOf(ReadFile(Source + "/po/ugrak.pot")).size());
  EXPECT_TRUE(fresh == EntriesOf(ReadFile(Source + "/po/ugrak.pot"))) << "po/ugrak.pot is stale: run scripts/update-po";
  EXPECT_GT(fresh.size(), 150u);
  for (TLanguage language : AllLanguages) {
    if (language == TLanguage::English) continue;
    const std::string code = LanguageCode(language);
    SCOPED_TRACE(code);
    EXPECT_EQ(Shell("msgfmt --check -o /dev/null " + Source + "/po/" + code + ".po"), 0);
    const TCatalogue compiled(CatalogueBytes(language));
    for (const TEntry& e : fresh) {
      const bool found = e.Plural.empty() ? compiled.Find(e.Id, e.Context).has_value()
                                          : compiled.FindPlural(e.Id, 1) && compiled.FindPlural(e.Id, 5);
      EXPECT_TRUE(found) << "\"" << e.Id << "\" is not translated";
    }
  }
  std::remove(pot.c_str());
}

// The same for the shipped packs' titles, which the content tool writes into each pack.
TEST(Catalogues, TranslateEveryTitleOfTheShippedPacks) {
  const std::string pot = testing::TempDir() + "/ugrak-titles.pot";
  ASSERT_EQ(Shell(Source + "/scripts/extract-titles " + pot), 0);
  const std::set<TEntry> fresh = EntriesOf(ReadFile(pot));
  EXPECT_TRUE(fresh == EntriesOf(ReadFile(Source + "/po/levels/levels.pot")))
      << "po/levels/levels.pot is stale: run scripts/update-po";
  EXPECT_GT(fresh.size(), 60u);
  for (const char* code : {"de", "fr", "es", "uk"}) {
    SCOPED_TRACE(code);
    const std::string po = Source + "/po/levels/" + code + ".po";
    EXPECT_EQ(Shell("msgfmt --check -o /dev/null " + po), 0);
    // The translated ids, read from the catalogue's text: an entry with an empty msgstr lacks one.
    std::set<std::string> translated;
    std::istringstream lines(ReadFile(po));
    std::string id;
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("msgid ")) id = Unquote(line.substr(6));
      if (line.starts_with("msgstr ") && line != "msgstr \"\"") translated.insert(id);
    }
    for (const TEntry& e : fresh) EXPECT_TRUE(translated.count(e.Id)) << "\"" << e.Id << "\" is not translated";
  }
  std::remove(pot.c_str());
}

// A text the player reads is an id the template holds: no Cyrillic (or other non-ASCII)
// text is left in a string of the code, where no catalogue would find it.
TEST(Catalogues, NoTextOfTheCodeIsWrittenInAnotherLanguage) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Source + "/src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    ++files;
    const std::string code = ReadFile(entry.path().string());
    std::istringstream lines(code);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      const std::string body = line.substr(0, line.find("//"));
      const size_t quote = body.find('"');
      if (quote == std::string::npos) continue;
      const bool foreign = std::any_of(body.begin() + static_cast<long>(quote), body.end(),
                                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      EXPECT_FALSE(foreign) << entry.path().filename() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace ug
