// Level packs: the input is the info.txt of a pack whose picture entry is a small TGA;
// the pack is read as the start-up scan reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "resources/Package.h"
#include "support/TgaFixtures.h"
#include "resources/LevelPacks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ug::test::TTestGame& g = ug::fuzz::Game();
  const std::string info(reinterpret_cast<const char*>(data), size);
  g.WriteFile("f.lp", ug::WritePackage({{"info.txt", info}, {"pic.tga", ug::test::OnePixelTga()}}));
  g->Session.LevelPacks.clear();
  ug::ReadPackInfo(*g, "f.lp");
  return 0;
}
