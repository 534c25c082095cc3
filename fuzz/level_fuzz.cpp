// Level files: the input is Levels/f.vkl in a working folder whose data.hdp holds a
// small picture, so hint pictures get decoded too. A TProcessExit escaping means the game
// would have crashed, so it is left to abort the run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "resources/Package.h"
#include "support/TgaFixtures.h"
#include "world/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string resources = ug::WritePackage({{"hint.tga", ug::test::TinyTga()}});
  ug::test::TTestGame& g = ug::fuzz::Game();
  g.WriteFile("data.hdp", resources);
  g.WriteFile("Levels/f.vkl", std::string(reinterpret_cast<const char*>(data), size));
  ug::LoadLevel(*g, "f.vkl", -1);
  return 0;
}
