// save.dat: the input is the "savedata" text inside a well-formed collection (the
// collection itself has its own target), read against three packs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "persist/SaveData.h"
#include "platform/StreamCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ug::test::TTestGame& g = ug::fuzz::Game();
  g->Session.LevelPacks = {{"a.lp", "", "", 5, 0}, {"b.lp", "", "", 5, 0}, {"c.lp", "", "", 5, 0}};
  ug::TStreamCollection save;
  save.Add("savedata", std::string(reinterpret_cast<const char*>(data), size));
  g.WriteFile("save.dat", save.SaveToMemory());
  ug::LoadGameData(*g);
  // An unknown text is kept aside under a new name each time: one is enough.
  std::filesystem::remove(g.Folder / "save.dat.bad");
  return 0;
}
