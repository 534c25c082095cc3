// Resource packages: the exact bytes the writer makes, the reader's lookups, its warnings
// and damaged files; level packs and their info.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "resources/Package.h"
#include "rules/LevelStart.h"
#include "support/TestGame.h"
#include "support/TgaFixtures.h"
#include "resources/LevelPacks.h"
#include "platform/FontPage.h"
#include "ui/Menus.h"
#include "world/Language.h"

namespace ug {
namespace {

using test::TTestGame;

std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
          static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// One length byte, the text padded with zeros to 32 bytes and two numbers make 1 + 32 + 4 + 4 = 41
// bytes. The text must fit in 32 bytes, or the padding length wraps around. The header has the
// same shape, with version and count as its numbers.
std::string Record(const std::string& text, std::uint32_t a, std::uint32_t b) {
  return std::string(1, static_cast<char>(text.size())) + text + std::string(32 - text.size(), '\0') +
         Le32(a) + Le32(b);
}

TEST(Package, WriterMakesTheExactLayout) {
  const std::string bytes = WritePackage({{"a.txt", "hello"}, {"001.vkl", ""}, {"b", "xy"}});
  // Header and three records take 4 * 41 = 164 bytes, so the first data starts there. The empty
  // 001.vkl starts at 164 + 5 = 169 and takes nothing, so b has the same offset; the file ends at
  // 171.
  const std::string expected = Record("HDP", 22, 3) + Record("a.txt", 164, 5) +
                               Record("001.vkl", 169, 0) + Record("b", 169, 2) + "hello" + "xy";
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), 4u * 41 + 7);
}

// Entries are numbered from 1. A name lookup is case-sensitive, gives the first of two equal names
// and -1 when there is none. Neither a failed lookup nor asking for the name of entry 0 shows a
// box.
TEST(Package, LookupsAndReads) {
  TTestGame g;
  g.WriteFile("p.hdp", WritePackage({{"same", "first"}, {"same", "second"}, {"empty", ""}}));
  const std::string path = (g.Folder / "p.hdp").string();
  const TPackageHeader header = ReadPackageHeader(*g, path);
  EXPECT_EQ(header.Type, "HDP");
  EXPECT_EQ(header.Version, 22);
  EXPECT_EQ(header.Count, 3);
  EXPECT_EQ(PackageEntryCount(*g, path), 3);
  EXPECT_EQ(PackageEntryName(*g, path, 3), "empty");
  EXPECT_EQ(PackageEntryName(*g, path, 0), "");
  EXPECT_EQ(FindPackageEntry(*g, path, "same"), 1);
  EXPECT_EQ(FindPackageEntry(*g, path, "SAME"), -1);
  // Text put in beforehand shows that a read appends to the stream instead of replacing it.
  std::string stream = "kept:";
  ReadPackageEntry(*g, path, 2, stream);
  EXPECT_EQ(stream, "kept:second");
  std::string empty;
  ReadPackageEntry(*g, path, 3, empty);
  EXPECT_EQ(empty, "");
  EXPECT_TRUE(g.Boxes.Shown.empty());

  // Outside 1..count: a warning, and the stream as it was.
  for (int index : {0, 4, -1}) {
    std::string s = "same";
    ReadPackageEntry(*g, path, index, s);
    EXPECT_EQ(s, "same");
    ASSERT_FALSE(g.Boxes.Shown.empty());
    EXPECT_EQ(g.Boxes.Shown.back().Text, "List index out of bounds (" + std::to_string(index) + ")");
    EXPECT_EQ(g.Boxes.Shown.back().Caption, "Warning");
  }
}

TEST(Package, MissingFileWarnsFromEveryOperation) {
  TTestGame g;
  const std::string path = (g.Folder / "none.hdp").string();
  const std::string warning = "File not found (" + path + ")";
  EXPECT_EQ(PackageEntryCount(*g, path), -1);
  EXPECT_EQ(PackageEntryName(*g, path, 1), "");
  const TPackageHeader h = ReadPackageHeader(*g, path);
  EXPECT_EQ(h.Type, "");
  EXPECT_EQ(h.Version, 0);
  EXPECT_EQ(FindPackageEntry(*g, path, "x"), -1);
  ASSERT_EQ(g.Boxes.Shown.size(), 4u);
  for (const auto& box : g.Boxes.Shown) EXPECT_EQ(box.Text, warning);
  std::string s;
  // Reading an entry shows two boxes, the missing file and then the index, so the four become six.
  ReadPackageEntry(*g, path, 1, s);
  ASSERT_EQ(g.Boxes.Shown.size(), 6u);
  EXPECT_EQ(g.Boxes.Shown[4].Text, warning);
  EXPECT_EQ(g.Boxes.Shown[5].Text, "List index out of bounds (1)");
}

TEST(Package, TypeLengthIsPartOfTheType) {
  TTestGame g;
  std::string bytes = WritePackage({});
  // The first byte is the length of the type. At 4 it takes in one zero of the padding, which is
  // why the expected string is built with an explicit length: a plain literal would end at the
  // zero.
  bytes[0] = 4;  // "HDP" plus one padding byte
  g.WriteFile("p.hdp", bytes);
  EXPECT_EQ(ReadPackageHeader(*g, (g.Folder / "p.hdp").string()).Type, std::string("HDP\0", 4));
}

// The sound file has 3 * 41 = 123 bytes of directory and 13 of data. Record 1 starts at 41, so its
// offset is at 41 + 33 = 74 and its size at 78. Cut to 91 bytes, the file ends inside record 2;
// without its last 5 bytes it keeps 8 of the 10 bytes of a and none of b.
TEST(Package, DamagedFilesAreRefusedNotReadPastTheirEnd) {
  const std::string good = WritePackage({{"a", "0123456789"}, {"b", "xyz"}});
  auto patch = [](std::string s, size_t at, std::uint32_t v) {
    s.replace(at, 4, Le32(v));
    return s;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"directory cut short", good.substr(0, 41 + 50)},
      {"count past the directory", patch(good, 37, 1000)},
      {"offset past the end", patch(good, 41 + 33, 5000)},
      {"size of 2 GB", patch(good, 41 + 37, 0x7fffffffu)},
      {"negative size", patch(good, 41 + 37, 0xfffffff0u)},
      {"data cut short", good.substr(0, good.size() - 5)},
  };
  for (const auto& [why, bytes] : cases) {
    SCOPED_TRACE(why);
    TTestGame g;
    g.WriteFile("p.hdp", bytes);
    const std::string path = (g.Folder / "p.hdp").string();
    std::string s;
    // Whatever the damage, the reads end in a refusal (or plain data), never a crash.
    const int a = FindPackageEntry(*g, path, "a");
    ReadPackageEntry(*g, path, a < 0 ? 1 : a, s);
    ReadPackageEntry(*g, path, 2, s);
    EXPECT_LE(s.size(), good.size());
    bool refused = false;
    for (const auto& box : g.Boxes.Shown) refused |= box.Caption == "Error";
    EXPECT_TRUE(refused);
    EXPECT_EQ(g.LogLines().front().rfind("[14:03:07]: (Error) Package ", 0), 0u);
  }
}

// Damage is reported at two levels. A header or directory that does not fit in the bytes is a
// fault and leaves no records. A bad offset or size in one record is no fault: only that entry's
// data comes back without a value, and the other still reads.
TEST(Package, ReadFromMemory) {
  const std::string good = WritePackage({{"a", "0123456789"}, {"b", "xyz"}});
  auto patch = [](std::string s, size_t at, std::uint32_t v) {
    s.replace(at, 4, Le32(v));
    return s;
  };
  using Data = std::optional<std::string>;
  struct TCase {
    const char* Why;
    std::string Bytes;
    TPackageFault Fault;
    Data A, B;  // the entries' data when the directory reads
  };
  // Forty bytes are one short of a header. Cut by 2, the file is 134 bytes: a ends at 133 and is
  // whole, while b has one of its three bytes left and is refused.
  const TCase cases[] = {
      {"intact", good, TPackageFault::None, "0123456789", "xyz"},
      {"under one record", good.substr(0, 40), TPackageFault::NoHeader, {}, {}},
      {"directory cut short", good.substr(0, 41 + 50), TPackageFault::ShortDirectory, {}, {}},
      {"count past the directory", patch(good, 37, 1000), TPackageFault::ShortDirectory, {}, {}},
      {"negative count", patch(good, 37, 0xffffffffu), TPackageFault::ShortDirectory, {}, {}},
      {"offset past the end", patch(good, 41 + 33, 5000), TPackageFault::None, {}, "xyz"},
      {"negative size", patch(good, 41 + 37, 0xfffffff0u), TPackageFault::None, {}, "xyz"},
      {"data cut short", good.substr(0, good.size() - 2), TPackageFault::None, "0123456789", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const TPackageRead read = ReadPackageDirectory(c.Bytes, c.Bytes.size());
    ASSERT_EQ(read.Fault, c.Fault);
    const TPackageDirectory& d = read.Directory;
    if (c.Fault != TPackageFault::None) {
      EXPECT_TRUE(d.Records.empty());
      continue;
    }
    EXPECT_EQ(d.Header.Count, 2);
    // Records holds the raw bytes of the directory without the header, not parsed entries, so its
    // size is in bytes.
    EXPECT_EQ(d.Records.size(), 2u * PackageRecordSize);
    EXPECT_EQ(d.Entry(2).Name, "b");
    EXPECT_EQ(d.Entry(3).Name, "");
    const Data a(PackageEntryData(c.Bytes, d.Entry(1)));
    const Data b(PackageEntryData(c.Bytes, d.Entry(2)));
    EXPECT_EQ(a, c.A);
    EXPECT_EQ(b, c.B);
  }
}

TEST(Package, ExtractStaysInTheTempFolder) {
  TTestGame g;
  std::filesystem::create_directories(g.Folder / "temp");
  g.WriteFile("p.hdp", WritePackage({{"click.wav", "RIFF"}, {"../escape.txt", "no"}}));
  const std::string path = (g.Folder / "p.hdp").string();
  EXPECT_EQ(ExtractPackageEntry(*g, path, 1), g->Paths.TempPath + "click.wav");
  EXPECT_EQ(g.ReadFile("temp/click.wav"), "RIFF");
  EXPECT_EQ(g.LogLines().back(), "[14:03:07]: Exctract file click.wav");
  // Joined as it stands, ../escape.txt would land one folder above temp. The folder part is
  // dropped, so the data goes to temp/escape.txt.
  ExtractPackageEntry(*g, path, 2);
  EXPECT_FALSE(std::filesystem::exists(g.Folder / "escape.txt"));
  EXPECT_EQ(g.ReadFile("temp/escape.txt"), "no");
}


// The info may claim more levels than the single one packed here. ScanLevelPacks takes the count
// from info.txt without looking for the level files, so a pack with levels=12 is still listed.
void WritePack(TTestGame& g, const std::string& file, const std::string& info,
               const std::string& picture = "forest.tga") {
  g.WriteFile(file, WritePackage({{"info.txt", info}, {picture, test::OnePixelTga()}, {"001.vkl", "VKTA 0.8 Exp"}}));
}

TEST(LevelPacks, InfoInAnyOrderAndTheLaterLineWins) {
  TTestGame g;
  WritePack(g, "b.lp", "levels=12\r\nru=Forest\r\npic=forest.tga\r\nignored=1\r\n");
  // The second ru line is empty and still wins over Old. The levels value ends at the second
  // equals sign, so 3=extra counts as 3. Lines may end in a bare line feed as well as in CR LF.
  WritePack(g, "a.lp", "ru=Old\nru=\nlevels=3=extra\npic=forest.tga\n");
  WritePack(g, "c.lp", "ru=x\nlevels=1\npic=forest.tga\n");
  std::string old = WritePackage({{"info.txt", "ru=x"}}, "HDP", 21);
  g.WriteFile("d.lp", old);  // another version: skipped without a word
  g.WriteFile("e.txt", "not a pack");
  ScanLevelPacks(*g);
  const auto& packs = g->Session.LevelPacks;
  ASSERT_EQ(packs.size(), 3u);
  EXPECT_EQ(packs[0].FileName, "a.lp");
  EXPECT_EQ(packs[0].Title, "");
  EXPECT_EQ(packs[0].LevelCount, 3);
  EXPECT_EQ(packs[1].FileName, "b.lp");
  EXPECT_EQ(packs[1].Title, "Forest");
  EXPECT_EQ(packs[1].LevelCount, 12);
  EXPECT_EQ(packs[1].Picture, "forest");
  EXPECT_EQ(packs[1].CompletedLevels, 0);
  ASSERT_NE(g->MLLevelPacks.Find("forest"), nullptr);
  EXPECT_EQ(g->MLLevelPacks.Find("forest")->Image->Width, 1);
  EXPECT_TRUE(g.Boxes.Shown.empty());
  for (const auto& line : g.LogLines()) EXPECT_EQ(line.find("d.lp"), std::string::npos);
  EXPECT_EQ(g.LogLines().front(), "[14:03:07]: Load file a.lp");
}

TEST(LevelPacks, LevelTitlesAreOptionalAndABadOneIsLeftOut) {
  // Level titles are stored at the level number less one, whatever their order. The list reaches
  // to level 3, the highest with a usable title, though the pack has 4; level 2 has a bad code and
  // stays empty.
  const TPackInfoRead read =
      ReadPackInfoText("ru=*65.*\r\nlevels=4\r\nru.3=*66.67.*\r\nru.1=Plain\r\nru.2=*6x.*\r\nru.x=No\r\nru.0=No\r\n");
  ASSERT_FALSE(read.Error);
  EXPECT_EQ(read.Info.Title, "A");
  EXPECT_EQ(read.Info.LevelTitles, (std::vector<std::string>{"Plain", "", "BC"}));
}

// Pars are optional: one that is no whole number of moves, or names no level, is left out
// with a warning and the level plays without a par.
TEST(LevelPacks, ParsAreOptionalAndABadOneIsLeftOut) {
  const TPackInfoRead read = ReadPackInfoText(
      "ru=A\r\nlevels=5\r\npar.1=9\r\npar.3=40\r\npar.2=x\r\npar.4=0\r\npar.0=5\r\npar.=5\r\n"
      "parmoves.3=r r 0.5 u\r\nparmoves.0=r\r\n");
  ASSERT_FALSE(read.Error);
  // A par is stored at its level less one, with 0 for none: par.2=x leaves a gap and par.4=0 does
  // not lengthen the list. The warnings are for par.2, par.4, par.0, the par without a number and
  // parmoves.0.
  EXPECT_EQ(read.Info.Pars, (std::vector<int>{9, 0, 40}));
  EXPECT_EQ(read.Info.ParMoves, (std::vector<std::string>{"", "", "r r 0.5 u"}));  // the shortest, for hints
  EXPECT_EQ(read.Warnings.size(), 5u);
  TLevelPack pack;
  pack.Pars = read.Info.Pars;
  EXPECT_EQ(pack.ParOf(1), 9);
  // Each level has no par for its own reason: 0 is no level, 2 is a gap holding 0, and 4 and 1000
  // lie past the list of three.
  for (int level : {0, 2, 4, 1000}) EXPECT_EQ(pack.ParOf(level), std::nullopt) << level;
}

// A title line per language: the game shows the language's own, else the English, else the
// Russian; keys of languages it lacks are skipped, as old readers skip all of them.
TEST(LevelPacks, TitlesInEveryLanguageFallBackToEnglishThenRussian) {
  const TPackInfoRead read = ReadPackInfoText(
      "ru=*192.*\r\nen=Forest\r\nde=Wald\r\nde.2=Lichtung\r\nuk=Ліс\r\nuk.1=Узлісся\r\nuk.x=No\r\n"
      "pt=Floresta\r\ndeep=No\r\nlevels=3\r\nru.1=*193.*\r\nru.2=*194.*\r\nru.3=*195.*\r\nen.1=Edge\r\n");
  ASSERT_FALSE(read.Error);
  // Only de and uk are in this list, and pt is skipped. deep begins like de but must not be read
  // as German.
  ASSERT_EQ(read.Info.LocalTitles.size(), 2u);
  EXPECT_EQ(read.Info.LocalTitles[0].Language, "de");
  EXPECT_EQ(read.Info.LocalTitles[0].Title, "Wald");
  EXPECT_EQ(read.Info.LocalTitles[0].LevelTitles, (std::vector<std::string>{"", "Lichtung"}));
  EXPECT_EQ(read.Info.LocalTitles[1].Title, "Ліс");

  TTestGame g;
  WritePack(g, "a.lp",
            "ru=*192.*\nen=Forest\nde=Wald\nde.2=Lichtung\nuk=Ліс\nuk.1=Узлісся\npic=forest.tga\n"
            "levels=3\nru.1=*193.*\nru.2=*194.*\nru.3=*195.*\nen.1=Edge\n");
  ScanLevelPacks(*g);
  ASSERT_EQ(g->Session.LevelPacks.size(), 1u);
  const TLevelPack& pack = g->Session.LevelPacks[0];
  struct TCase {
    TLanguage Language;
    const char *Pack, *Level1, *Level2, *Level3;
  };
  // The fallback is made for each title by itself. German has no title for level 1 and takes Edge,
  // has its own for level 2, and for level 3 finds no English one either and takes the Russian.
  const TCase cases[] = {
      {TLanguage::Russian, "А", "Б", "В", "Г"},
      {TLanguage::English, "Forest", "Edge", "В", "Г"},
      {TLanguage::German, "Wald", "Edge", "Lichtung", "Г"},
      {TLanguage::Ukrainian, "Ліс", "Узлісся", "В", "Г"},
      {TLanguage::French, "Forest", "Edge", "В", "Г"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(LanguageCode(c.Language));
    EXPECT_EQ(FromFontPage(PackTitle(c.Language, pack)), c.Pack);
    for (const auto& [level, title] : {std::pair{1, c.Level1}, {2, c.Level2}, {3, c.Level3}}) {
      const std::string caption = FromFontPage(LevelCaption(c.Language, pack, level));
      EXPECT_EQ(caption.substr(caption.find('\r') + 1), title);
    }
  }
}

// Each number ended by a dot gives one byte, and text outside the stars is dropped. 321 wraps to
// 321 - 256 = 65, an A. A number that is empty or holds a letter spoils the whole title.
TEST(LevelPacks, CodedTitles) {
  EXPECT_EQ(DecodePackTitle("*65.66.67.*"), "ABC");
  EXPECT_EQ(DecodePackTitle("x*65.66.67.68*y"), "ABC");  // the last number lacks its "."
  EXPECT_EQ(DecodePackTitle("*321.*"), "A");
  EXPECT_EQ(DecodePackTitle("*200.229.234.*"), "\xC8\xE5\xEA");
  EXPECT_EQ(DecodePackTitle("*6x.*"), std::nullopt);
  EXPECT_EQ(DecodePackTitle("*..*"), std::nullopt);

  TTestGame g;
  // A title coded on an earlier line is decoded after every line.
  WritePack(g, "a.lp", "ru=*72.73.*\npic=forest.tga\nlevels=2\n");
  ScanLevelPacks(*g);
  ASSERT_EQ(g->Session.LevelPacks.size(), 1u);
  EXPECT_EQ(g->Session.LevelPacks[0].Title, "HI");
}

// The sixth pack is sound and must be listed in spite of the five before it. A bad code in the
// pack's own title refuses the pack, while one in a level title only leaves that title out.
TEST(LevelPacks, BrokenPacksAreSkippedWithTheirReason) {
  TTestGame g;
  const std::pair<const char*, const char*> broken[] = {
      {"1.lp", "no entry info.txt"},
      {"2.lp", "no entry gone.tga"},
      {"3.lp", "bad levels value \"many\""},
      {"4.lp", "bad title code in \"*6x.*\""},
      {"5.lp", "picture forest.tga is no TGA image"},
  };
  g.WriteFile("1.lp", WritePackage({{"readme", "x"}}));
  WritePack(g, "2.lp", "pic=gone.tga\nlevels=1");
  WritePack(g, "3.lp", "pic=forest.tga\nlevels=many");
  WritePack(g, "4.lp", "ru=*6x.*\npic=forest.tga\nlevels=1");
  g.WriteFile("5.lp", WritePackage({{"info.txt", "pic=forest.tga\nlevels=1"}, {"forest.tga", "GIF89a"}}));
  WritePack(g, "6.lp", "ru=Fine\npic=forest.tga\nlevels=4");
  ScanLevelPacks(*g);
  ASSERT_EQ(g->Session.LevelPacks.size(), 1u);
  EXPECT_EQ(g->Session.LevelPacks[0].Title, "Fine");
  const auto log = g.LogLines();
  for (const auto& [file, reason] : broken) {
    const std::string expected = std::string("[14:03:07]: (Error) Level pack skipped ") + file + " (" + reason;
    bool found = false;
    for (const auto& line : log) found |= line.rfind(expected, 0) == 0;
    EXPECT_TRUE(found) << expected;
  }
}

// Packs with an order come first, by it; a value that cannot be used is logged and left
// out, and the pack still plays.
TEST(LevelPacks, OrderMusicAndBackdropKeys) {
  // A pack without a usable order has 0 and comes after those with one, by file name: z has 1, b
  // has 2, then a and c.
  TTestGame g;
  auto pack = [&](const std::string& file, const std::string& extra) {
    g.WriteFile(file, WritePackage({{"info.txt", "ru=" + file + "\npic=p.tga\nlevels=1\n" + extra},
                                    {"p.tga", test::OnePixelTga()},
                                    {"sky.tga", test::OnePixelTga()}}));
  };
  pack("z.lp", "order=1\nmusic=3\nsky=sky.tga\nclouds=gone.tga\n");
  pack("b.lp", "order=2\nmusic=7\n");
  pack("a.lp", "");
  pack("c.lp", "order=first\n");
  ScanLevelPacks(*g);
  const auto& packs = g->Session.LevelPacks;
  std::vector<std::string> names;
  for (const auto& p : packs) names.push_back(p.FileName);
  EXPECT_EQ(names, (std::vector<std::string>{"z.lp", "b.lp", "a.lp", "c.lp"}));
  EXPECT_EQ(packs[0].Music, 3);
  EXPECT_EQ(packs[0].Sky, "sky.tga");
  EXPECT_EQ(packs[0].Clouds, "");
  EXPECT_EQ(packs[1].Music, 0);
  EXPECT_EQ(packs[3].Order, 0);
  const std::string log = [&] {
    std::string all;
    for (const auto& line : g.LogLines()) all += line + "\n";
    return all;
  }();
  for (const char* expected : {"(Error) Level pack z.lp: no background picture gone.tga",
                               "(Error) Level pack b.lp: music value \"7\" left out (1..4)",
                               "(Error) Level pack c.lp: order value \"first\" left out"}) {
    EXPECT_NE(log.find(expected), std::string::npos) << expected;
  }
}

TEST(LevelPacks, MenuBackgroundIsOneOfThreeLevelsAtRandom) {
  TTestGame g;
  auto level = [](int width) {
    return "VKTA 0.8 Exp\r\n" + std::to_string(width) + " 5 1 1 1\r\n0 0 0\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n";
  };
  g.WriteFile("data.hdp", WritePackage({{"001.vkl", level(11)}, {"002.vkl", level(12)}, {"003.vkl", level(13)}}));
  std::set<int> seen;
  // Sixty even draws miss one of the three levels with a chance of about 3 * (2/3)^60, less than
  // one in a billion, so chance alone does not fail the test.
  for (int i = 0; i < 60; ++i) {
    LoadMenuBackgroundLevel(*g);
    seen.insert(g->World.MapMaxX);
  }
  EXPECT_EQ(seen, (std::set<int>{11, 12, 13}));
  EXPECT_TRUE(g.Boxes.Shown.empty());
}

TEST(LevelPacks, NoPacksAtAll) {
  TTestGame g;
  // A leftover entry shows that a scan replaces the list even when it finds nothing.
  g->Session.LevelPacks.push_back({});
  ScanLevelPacks(*g);
  EXPECT_TRUE(g->Session.LevelPacks.empty());
}

}  // namespace
}  // namespace ug
