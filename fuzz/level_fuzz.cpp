// Level files: the input is Levels/f.vkl in a working folder whose data.hdp holds a
// small picture, so hint pictures get decoded too. A TProcessExit escaping means the game
// would have crashed, so it is left to abort the run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "resources/Package.h"
#include "world/LevelLoader.h"

namespace {

// A 2 x 1 true-colour TGA.
std::string TinyTga() {
  std::string t(18, '\0');
  t[2] = 2;
  t[12] = 2;
  t[14] = 1;
  t[16] = 24;
  return t + std::string("\x00\x00\xFF\x00\xFF\x00", 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string resources = ug::WritePackage({{"hint.tga", TinyTga()}});
  ug::test::TTestGame& g = ug::fuzz::Game();
  g.WriteFile("data.hdp", resources);
  g.WriteFile("Levels/f.vkl", std::string(reinterpret_cast<const char*>(data), size));
  ug::LoadLevel(*g, "f.vkl", -1);
  return 0;
}
