// Where the game's files go: everything in its own folder when run from the build folder,
// the XDG folders when installed, and level packs from both the install and the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/Paths.h"
#include "resources/LevelLoader.h"
#include "resources/LevelPacks.h"
#include "support/TestGame.h"
#include "world/Game.h"

namespace ug {
namespace {

namespace fs = std::filesystem;

TEnvironment Env(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> const char* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(Paths, InstalledFilesGoToTheXdgFoldersOrTheirDefaults) {
  struct TCase {
    std::map<std::string, std::string> Env;
    std::string Config, Work, State;
  };
  const TCase cases[] = {
      {{{"HOME", "/home/ann"}}, "/home/ann/.config/ugrak/config.ini", "/home/ann/.local/share/ugrak/",
       "/home/ann/.local/state/ugrak/"},
      {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d/"}, {"XDG_STATE_HOME", "/s"}},
       "/c/ugrak/config.ini", "/d/ugrak/", "/s/ugrak/"},
      // A relative value is no XDG folder: the default stands.
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", ""}},
       "/home/ann/.config/ugrak/config.ini", "/home/ann/.local/share/ugrak/", "/home/ann/.local/state/ugrak/"},
  };
  for (const TCase& c : cases) {
    const TPaths p = InstalledPaths("/usr/share/games/ugrak", Env(c.Env));
    EXPECT_EQ(p.ConfigFile, c.Config);
    EXPECT_EQ(p.WorkPath, c.Work);
    EXPECT_EQ(p.StatePath, c.State);
    EXPECT_EQ(p.LogFile, c.State + "log.txt");
    EXPECT_EQ(p.ResourceFile, "/usr/share/games/ugrak/data.hdp");
    EXPECT_EQ(p.PackFolders, (std::vector<std::string>{"/usr/share/games/ugrak/", c.Work + "packs/"}));
  }
}

// Without an absolute HOME the password database names the home folder; with neither,
// nothing goes to a shared folder: the paths say why the game cannot start.
TEST(Paths, WithoutHomeThePasswordDatabaseElseARefusal) {
  struct TCase {
    std::map<std::string, std::string> Env;
    std::string PasswdHome, Work, Error;
  };
  const TCase cases[] = {
      {{}, "/home/bob", "/home/bob/.local/share/ugrak/", ""},
      {{{"HOME", "rel"}}, "/home/bob", "/home/bob/.local/share/ugrak/", ""},
      {{{"HOME", "/home/ann"}}, "", "/home/ann/.local/share/ugrak/", ""},
      {{}, "", "", "no home folder"},
      {{{"XDG_DATA_HOME", "/d"}}, "", "", "no home folder"},  // the others would still be shared
      {{{"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CACHE_HOME", "/c"}, {"XDG_CONFIG_HOME", "/g"}},
       "", "/d/ugrak/", ""},
  };
  for (const TCase& c : cases) {
    const TPaths p = InstalledPaths("/usr/share/games/ugrak", Env(c.Env), [&] { return c.PasswdHome; });
    if (!c.Error.empty()) {
      EXPECT_EQ(p.Error.rfind(c.Error, 0), 0u) << p.Error;
      continue;
    }
    EXPECT_EQ(p.Error, "");
    EXPECT_EQ(p.WorkPath, c.Work);
    for (const std::string& path : {p.WorkPath, p.StatePath, p.TempPath, p.ConfigFile}) {
      EXPECT_EQ(path.rfind("/tmp/", 0), std::string::npos) << path;
    }
  }
  EXPECT_EQ(PasswdHome().rfind('/', 0), 0u) << "this user has a home folder";
}

TEST(Paths, PortableInTheBuildFolderInstalledElsewhere) {
  test::TTestGame scratch;  // only its fresh folder
  const fs::path root = scratch.Folder / "root";
  const auto env = Env({{"HOME", "/home/ann"}});
  auto touch = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  };

  touch(root / "build" / "game" / "data.hdp");
  const TPaths build = ChoosePaths((root / "build" / "game").string(), env);
  EXPECT_EQ(build.WorkPath, (root / "build" / "game").string() + "/");
  EXPECT_EQ(build.ConfigFile, build.WorkPath + "config.ini");
  EXPECT_EQ(build.LogFile, build.WorkPath + "log.txt");
  EXPECT_EQ(build.PackFolders, std::vector<std::string>{build.WorkPath});

  for (const char* layout : {"share/ugrak", "share/games/ugrak"}) {
    fs::remove_all(root / "usr");
    touch(root / "usr" / layout / "data.hdp");
    fs::create_directories(root / "usr" / "games");
    const TPaths installed = ChoosePaths((root / "usr" / "games").string(), env);
    EXPECT_EQ(fs::path(installed.ResourceFile), root / "usr" / layout / "data.hdp") << layout;
    EXPECT_EQ(installed.WorkPath, "/home/ann/.local/share/ugrak/") << layout;
  }
}

// The shipped packs and the player's own are listed together; the player's pack of a
// shipped pack's name is left out (save.dat knows packs by name), and a level of the
// player's pack is read from where it lies.
TEST(Paths, PacksFromTheInstallAndThePlayer) {
  test::TTestGame g;
  const fs::path shipped = g.Folder / "share", own = g.Folder / "mine";
  fs::create_directories(shipped);
  fs::create_directories(own);
  fs::copy_file(fs::path(UG_GAME_DIR) / "tutorial.lp", shipped / "tutorial.lp");
  fs::copy_file(fs::path(UG_GAME_DIR) / "tutorial.lp", own / "tutorial.lp");
  fs::copy_file(fs::path(UG_GAME_DIR) / "tutorial.lp", own / "extra.lp");
  g->Paths.PackFolders = {shipped.string() + "/", own.string() + "/"};

  ScanLevelPacks(*g);
  std::vector<std::string> listed;
  for (const TLevelPack& p : g->Session.LevelPacks) listed.push_back(p.Path);
  EXPECT_EQ(listed, (std::vector<std::string>{(shipped / "tutorial.lp").string(), (own / "extra.lp").string()}));
  bool logged = false;
  for (const std::string& line : g.LogLines()) logged |= line.find("Level pack skipped " + (own / "tutorial.lp").string()) != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(PackFilePath(*g, "extra.lp"), (own / "extra.lp").string());
  EXPECT_TRUE(ReadLevelText(*g, "extra.lp", 1).has_value());
}

}  // namespace
}  // namespace ug
