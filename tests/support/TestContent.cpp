/*
 * Builds models, textures, sounds, lists and levels in memory, so that tests need no real data
 * file. TestModelPack is the shared base: LoadTestContent puts it straight into a game's
 * collection, while TestResourceFile saves it as one entry of a whole package. The textures and
 * pictures come from the TGA fixtures, and hero and objects share a single mesh.
 */
#include "support/TestContent.h"

#include <string>

#include "platform/Actor.h"
#include "resources/ResourcePacks.h"
#include "rules/HeroAnimation.h"
#include "resources/Package.h"
#include "support/MeshFixtures.h"
#include "support/TgaFixtures.h"

namespace ug::test {
namespace {

// A row begins with its first frame and its frame count. BOTH_BLOW, 120 16, covers frames 120 to
// 135 and so holds 127; BOTH_JUMP, 395 16, covers 395 to 410 and so holds 402.
constexpr char HeroAnimations[] =
    "0 10 0 10 // BOTH_STAY1\n"
    "10 10 0 10 // BOTH_STAYAIR\n"
    "20 20 0 10 // BOTH_STAY2\n"
    "40 10 0 10 // BOTH_RUN\n"
    "50 10 0 10 // BOTH_RUNAW\n"
    "60 10 0 10 // BOTH_RUNMSH\n"
    "70 10 0 10 // BOTH_FALL\n"
    "80 10 0 10 // BOTH_PUSH\n"
    "90 10 0 10 // BOTH_FLYUP\n"
    "100 10 0 10 // BOTH_FLYDOWN\n"
    "110 10 0 10 // BOTH_FLYSIDE\n"
    "120 16 0 10 // BOTH_BLOW\n"
    "140 11 0 10 // BOTH_DEAD\n"
    "160 10 0 10 // BOTH_HUNGER\n"
    "170 8 0 10 // BOTH_LAND\n"
    "395 16 0 10 // BOTH_JUMP\n";

// BOTH_BEAT, 20 12, covers frames 20 to 31 and so holds 28; the other rows start at frame 0.
constexpr char ObjectAnimations[] =
    "0 2 0 10 // BOTH_WALK\n0 2 0 10 // BOTH_STAY\n0 2 0 10 // BOTH_SIT\n"
    "0 2 0 10 // BOTH_LEFT\n0 2 0 10 // BOTH_RIGHT\n0 2 0 10 // BOTH_DOWN\n0 2 0 10 // BOTH_UP\n"
    "0 2 0 10 // BOTH_OPEN\n0 2 0 10 // BOTH_OPENED\n0 2 0 10 // BOTH_CLOSE\n"
    "0 2 0 10 // BOTH_CLOSED\n"
    "0 3 0 10 // BOTH_STAY1\n0 3 0 10 // BOTH_STAY2\n0 2 0 10 // BOTH_RUN\n0 2 0 10 // BOTH_JUMP\n"
    "20 12 0 10 // BOTH_BEAT\n";

}  // namespace

TStreamCollection TestModelPack() {
  TStreamCollection pack;
  std::string models = "hero.md2|Ugrak|hero.anim\n";
  // The hero's line and 99 object lines make a list of 100 models.
  for (int n = 1; n < 100; ++n) models += "object.md2|none|object.anim\n";
  pack.Add("models#list", models);
  pack.Add("animations#list", "hero.anim\nobject.anim\n");
  pack.Add("hero.anim", HeroAnimations);
  pack.Add("object.anim", ObjectAnimations);
  const std::string mesh = WriteMd2();
  pack.Add("hero.md2", mesh);
  pack.Add("object.md2", mesh);
  return pack;
}

std::string TestResourceFile(bool missingSound) {
  TStreamCollection textures;
  textures.Add("textures#list", "Ugrak|.TGA|0|0|3|0|1|2|1|0|1|1|1|1\nSnow|.TGA|0|0|4|0|1|3|1|0|1|1|1|1\n");
  textures.Add("Ugrak", OnePixelTga());
  textures.Add("Snow", OnePixelTga());
  TStreamCollection interface;
  interface.Add("textures#list", "Panel|.TGA|0|0|4|0|1|3|1|0|1|1|1|1\n");
  interface.Add("Panel", OnePixelTga());
  const char* level = "VKTA 0.8 Exp\r\n4 4 1 1 1\r\n0 0 0\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n";
  // With missingSound set, sounds.list names gone.wav but no such entry follows. The font's 36 *
  // 36 * 3 bytes are three per pixel, as the 24-bit header requires.
  std::vector<TPackageEntry> entries = {
      {"font.tga", TrueColourTga(36, 36, std::string(36 * 36 * 3, '\x7f'))},
      {"textures.htp", textures.SaveToMemory()},
      {"interface.htp", interface.SaveToMemory()},
      {"models.hmp", TestModelPack().SaveToMemory()},
      {"sounds.list", missingSound ? "click.wav\r\ngone.wav\r\n" : "click.wav\r\n"},
      {"click.wav", "RIFF....WAVE"},
      {"music.list", "menu.ogg\r\nlevel1.ogg\r\n"},
      {"help.list", "help1.tga\r\n"},
      {"help1.tga", OnePixelTga()},
      {"interface.list", "Cursor.tga\r\n"},
      {"Cursor.tga", OnePixelTga()},
      {"backgrounds.list", "BackLayer.tga\r\nClouds.tga\r\nLayer.tga\r\n"},
      {"BackLayer.tga", OnePixelTga()},
      {"Clouds.tga", OnePixelTga()},
      {"Layer.tga", OnePixelTga()},
      {"001.vkl", level},
      {"002.vkl", level},
      {"003.vkl", level},
      {"logo1.tga", TinyTga()},
  };
  return WritePackage(entries);
}

void LoadTestContent(TGame& g) {
  g.HKS = TestModelPack();
  // Cached meshes belong to the former collection, so they are dropped before the hero's model is
  // loaded from the new one.
  g.MeshCache.clear();
  // The hero's line in models#list carries this texture name, so it is registered before the model
  // loads.
  g.MLMainTextures.Add("Ugrak");
  LoadHeroModel(g);
}

}  // namespace ug::test
