// The player's own packs: the editor adds levels with their pictures and solutions, the
// level selection lists the pack and the game plays its levels; a pack it cannot read and
// a name outside the folder are refused without a write.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "Verifier.h"
#include "editor/UserPack.h"
#include "notation/LevelNotation.h"
#include "platform/Cp1251.h"
#include "platform/JpegFile.h"
#include "platform/Tga.h"
#include "replay/ReplayFiles.h"
#include "resources/LevelPacks.h"
#include "resources/LevelPicture.h"
#include "resources/Package.h"
#include "support/PackFixtures.h"
#include "support/TestGame.h"
#include "world/Game.h"
#include "world/Language.h"

namespace ug::editor {
namespace {

namespace fs = std::filesystem;
using test::TTestGame;

const std::string& DataFile = test::GameDataFile;
constexpr const char* Walk = test::WalkLevel;

// The level as the editor has it after test play: its file, picture and recorded solution.
TUserLevel MakeLevel(const std::string& russian, const std::string& english) {
  TUserLevel level;
  auto compiled = CompileLevelNotation(Walk);
  EXPECT_TRUE(std::holds_alternative<TCompiledLevel>(compiled));
  // EXPECT_TRUE does not stop the function, and the ASSERT macros cannot be used in one that
  // returns a value. Without this return std::get would throw on a notation error.
  if (!std::holds_alternative<TCompiledLevel>(compiled)) return level;
  level.LevelText = std::get<TCompiledLevel>(compiled).Text;
  level.RussianTitle = russian;
  level.Title = english;
  // The level is played in a separate game, so neither the fixture's world nor its packs folder is
  // touched.
  TTestGame g;
  g.WriteFile(std::string("Levels/") + LooseLevelFile, level.LevelText);
  std::string why;
  EXPECT_TRUE(LoadVerifierModels(*g, DataFile, &why)) << why;
  EXPECT_TRUE(LoadLooseLevel(*g, "editor", 1));
  // Taken before the moves are recorded, while the world still shows the starting position.
  level.Picture = BuildLevelPicture(g->World);
  // Seven moves r, a wait of half a second and a move u. The recorded steps stay in the game, from
  // which ReplayText then writes the solution.
  EXPECT_TRUE(RecordMoves(*g, g.Clock, "r r r r r r r 0.5 u", TVerifyOptions{}, &why)) << why;
  level.Solution = ReplayText(*g);
  return level;
}

// The two lists run in parallel: Names[i] and Data[i] belong to the same entry, in directory
// order.
struct TEntries {
  std::vector<std::string> Names;
  std::vector<std::string> Data;
};

TEntries EntriesOf(const std::string& package) {
  TEntries e;
  const TPackageRead read = ReadPackageDirectory(package, package.size());
  EXPECT_EQ(read.Fault, TPackageFault::None);
  // Package records are numbered from 1, so record 1 lands at index 0 of the lists.
  for (int i = 1; i <= read.Directory.Header.Count; ++i) {
    const TPackageRecord record = read.Directory.Entry(i);
    e.Names.push_back(record.Name);
    // An entry whose data cannot be had reads as an empty string, which leaves the failure to the
    // caller's comparison.
    e.Data.push_back(std::string(PackageEntryData(package, record).value_or("")));
  }
  return e;
}

// Paths is the copy handed to AddToUserPack, while the scan reads the game's own Paths. Both must
// name the same packs folder, or a pack written through one would not be found through the other.
class UserPack : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths = Game->Paths;
    // The folder is only named here, not made: the test of refused names checks that it is still
    // absent.
    Paths.UserPackPath = (Game.Folder / "packs").string() + "/";
    // The game looks for packs in its own folder and the player's, as installed.
    Game->Paths.PackFolders = {Game->Paths.WorkPath, Paths.UserPackPath};
  }
  std::string PackBytes(const std::string& name = DefaultUserPack) const {
    // A missing file reads as an empty string.
    return Game.ReadFile("packs/" + name);
  }
  TTestGame Game;
  TPaths Paths;
};

TEST_F(UserPack, MadeThenAddedToTheGameListsAndPlaysIt) {
  const TAddResult first = AddToUserPack(Paths, DefaultUserPack, MakeLevel("Первый", "First"));
  ASSERT_EQ(first.Number, 1) << first.Error << first.Detail;
  const TAddResult second = AddToUserPack(Paths, DefaultUserPack, MakeLevel("", "Second"));
  ASSERT_EQ(second.Number, 2) << second.Error << second.Detail;
  EXPECT_TRUE(second.Error.empty());

  const TEntries e = EntriesOf(PackBytes());
  EXPECT_EQ(e.Names, (std::vector<std::string>{"info.txt", "my.tga", "001.vkl", "001.ugr", "001.jpg", "002.vkl",
                                                "002.ugr", "002.jpg"}));
  ASSERT_EQ(e.Names.size(), 8u);
  // The pack's title in every language: old readers take "ru" and "en" and skip the rest.
  EXPECT_EQ(e.Data[0], "ru=" + CodedTitle("Мои уровни") +
                           "\r\nen=My levels\r\nde=Meine Level\r\nfr=Mes niveaux\r\nes=Mis niveles\r\nuk=Мої рівні\r\n"
                           "pic=my.tga\r\nlevels=2\r\nru.1=" +
                           CodedTitle("Первый") + "\r\nen.1=First\r\nen.2=Second\r\n");
  // Each solution is placed at its level in this pack, whatever the editor recorded it as.
  EXPECT_EQ(e.Data[3].rfind("ZPT replay v0.1\r\nmy.lp|1\r\n", 0), 0u);
  EXPECT_EQ(e.Data[6].rfind("ZPT replay v0.1\r\nmy.lp|2\r\n", 0), 0u);
  const auto level = DecodeJpeg(e.Data[4]);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->Width, LevelPictureWidth);
  // The pack picture is the first level's map: the hero's orange start shows in it.
  const auto pack = DecodeTga(e.Data[1]);
  ASSERT_TRUE(pack.has_value());
  EXPECT_EQ(pack->Width, PackPictureSide);
  EXPECT_EQ(pack->Height, PackPictureSide);
  bool hero = false;
  for (int y = 0; y < pack->Height; ++y) {
    for (int x = 0; x < pack->Width; ++x) hero = hero || (pack->Pixel(x, y)[0] > 200 && pack->Pixel(x, y)[2] < 100);
  }
  EXPECT_TRUE(hero);

  ScanLevelPacks(*Game);
  ASSERT_EQ(Game->Session.LevelPacks.size(), 1u);
  const TLevelPack& listed = Game->Session.LevelPacks[0];
  EXPECT_EQ(listed.FileName, "my.lp");
  EXPECT_EQ(listed.LevelCount, 2);
  EXPECT_EQ(listed.Title, ToCp1251("Мои уровни"));
  EXPECT_EQ(listed.TitleEnglish, "My levels");
  EXPECT_EQ(listed.LevelTitles, (std::vector<std::string>{ToCp1251("Первый")}));
  EXPECT_EQ(listed.LevelTitlesEnglish, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(listed.Picture, "my");

  // The level loads from the pack and its own solution brings the hero out.
  std::string why;
  ASSERT_TRUE(LoadVerifierModels(*Game, DataFile, &why)) << why;
  const TVerifyResult r = VerifyPackLevel(*Game, Game.Clock, "my.lp", 2, TVerifyOptions{});
  EXPECT_TRUE(r.Passed) << r.Reason;
  EXPECT_TRUE(Game.Boxes.Shown.empty());
}

TEST_F(UserPack, AddingKeepsEveryOtherKeyAndEntry) {
  // Besides the keys the add itself writes, this holds order, music and future, and the pack has a
  // notes.txt. They stand for content the add must carry over untouched.
  const std::string info = "ru=Old\nen=Old\npic=old.tga\nlevels=1\norder=5\nmusic=2\nru.1=A\nfuture=x\n";
  const std::vector<TPackageEntry> old{{"info.txt", info}, {"old.tga", "picture"}, {"001.vkl", "level"},
                                       {"notes.txt", "kept"}};
  Game.WriteFile("packs/old.lp", WritePackage(old));
  const TAddResult r = AddToUserPack(Paths, "old.lp", MakeLevel("", "Two"));
  ASSERT_EQ(r.Number, 2) << r.Error << r.Detail;
  const TEntries e = EntriesOf(PackBytes("old.lp"));
  ASSERT_EQ(e.Names, (std::vector<std::string>{"info.txt", "old.tga", "001.vkl", "notes.txt", "002.vkl", "002.ugr",
                                                "002.jpg"}));
  // Only the count changes in place, from 1 to 2. The old lines keep their bare \n, while the
  // added en.2 line ends in \r\n; the empty Russian title again adds no key.
  EXPECT_EQ(e.Data[0], "ru=Old\nen=Old\npic=old.tga\nlevels=2\norder=5\nmusic=2\nru.1=A\nfuture=x\nen.2=Two\r\n");
  // Starts at 1 because info.txt, at 0, is the one entry meant to change. New entries go to the
  // end, so the old ones keep their indices.
  for (size_t i = 1; i < old.size(); ++i) EXPECT_EQ(e.Data[i], old[i].Data) << old[i].Name;
}

TEST_F(UserPack, APackItCannotReadIsLeftAsItWas) {
  const std::string notes = WritePackage({{"notes.txt", "no info"}});
  const std::string badCount = WritePackage({{"info.txt", "ru=A\npic=a.tga\nlevels=many\n"}});
  const std::string badTitle = WritePackage({{"info.txt", "ru=*x.*\npic=a.tga\nlevels=1\n"}});
  std::string cut = WritePackage({{"info.txt", "ru=A\npic=a.tga\nlevels=1\n"}});
  cut.resize(cut.size() - 5);  // the entry's data lies past the end
  const TUserLevel level = MakeLevel("", "");
  for (const std::string& bytes : {std::string("not a package"), notes, badCount, badTitle, cut}) {
    Game.WriteFile("packs/my.lp", bytes);
    const TAddResult r = AddToUserPack(Paths, DefaultUserPack, level);
    EXPECT_EQ(r.Number, 0);
    EXPECT_EQ(Translate(TLanguage::Russian, r.Error), "набор уровней повреждён");
    EXPECT_FALSE(r.Detail.empty());
    EXPECT_EQ(PackBytes(), bytes);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(Game.Folder / "packs"), fs::directory_iterator()), 1);
}

// A count at or past the most a pack holds is checked before it is used: no level
// -2147483648, and the pack stays as it was.
TEST_F(UserPack, AFullPackOrOneThatSaysItIsPastFullIsLeftAsItWas) {
  const TUserLevel level = MakeLevel("", "");
  for (const char* count : {"999", "2147483647"}) {
    const std::string bytes = WritePackage({{"info.txt", std::string("ru=A\npic=a.tga\nlevels=") + count + "\n"}});
    Game.WriteFile("packs/my.lp", bytes);
    const TAddResult r = AddToUserPack(Paths, DefaultUserPack, level);
    EXPECT_EQ(r.Number, 0) << count;
    EXPECT_EQ(Translate(TLanguage::Russian, r.Error), "в наборе нет места для уровня") << count;
    EXPECT_EQ(PackBytes(), bytes) << count;
  }
}

TEST_F(UserPack, RefusesNamesOutsideTheFolderAndBrokenInput) {
  const TUserLevel level = MakeLevel("", "");
  for (const std::string& name : std::vector<std::string>{"", "../my.lp", "a/b.lp", "/tmp/x.lp", "..lp", ".lp", "a\\b.lp", "my.txt",
                                 "..", std::string(29, 'a') + ".lp"}) {
    const TAddResult r = AddToUserPack(Paths, name, level);
    EXPECT_EQ(r.Number, 0) << name;
    EXPECT_EQ(Translate(TLanguage::Russian, r.Error), "недопустимое имя набора") << name;
  }
  EXPECT_FALSE(fs::exists(Game.Folder / "packs"));
  EXPECT_FALSE(fs::exists(Game.Folder / "my.lp"));
  EXPECT_FALSE(fs::exists(Game.Folder / "b.lp"));

  TUserLevel broken = level;
  broken.Solution = "not a replay";
  EXPECT_EQ(Translate(TLanguage::Russian, AddToUserPack(Paths, DefaultUserPack, broken).Error),
            "прохождение уровня повреждено");
  TUserLevel empty = level;
  empty.LevelText.clear();
  EXPECT_EQ(Translate(TLanguage::Russian, AddToUserPack(Paths, DefaultUserPack, empty).Error), "уровень пуст");
  EXPECT_FALSE(fs::exists(Game.Folder / "packs"));

  // The longest name that fits: its picture entry's name fills a record.
  const std::string longest = std::string(28, 'a') + ".lp";
  ASSERT_EQ(AddToUserPack(Paths, longest, level).Number, 1);
  EXPECT_EQ(EntriesOf(PackBytes(longest)).Names.at(1), std::string(28, 'a') + ".tga");
}

}  // namespace
}  // namespace ug::editor
