#include "support/TestContent.h"

#include <string>

#include "platform/Actor.h"
#include "resources/ResourcePacks.h"
#include "rules/HeroAnimation.h"
#include "support/MeshFixtures.h"

namespace ug::test {
namespace {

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
    "395 16 0 10 // BOTH_JUMP\n";

constexpr char ObjectAnimations[] =
    "0 2 0 10 // BOTH_WALK\n0 2 0 10 // BOTH_STAY\n0 2 0 10 // BOTH_SIT\n"
    "0 2 0 10 // BOTH_LEFT\n0 2 0 10 // BOTH_RIGHT\n0 2 0 10 // BOTH_DOWN\n0 2 0 10 // BOTH_UP\n"
    "0 2 0 10 // BOTH_OPEN\n0 2 0 10 // BOTH_OPENED\n0 2 0 10 // BOTH_CLOSE\n"
    "0 2 0 10 // BOTH_CLOSED\n"
    "0 3 0 10 // BOTH_STAY1\n0 3 0 10 // BOTH_STAY2\n0 2 0 10 // BOTH_RUN\n0 2 0 10 // BOTH_JUMP\n"
    "20 12 0 10 // BOTH_BEAT\n";

}  // namespace

void LoadTestContent(TGame& g) {
  g.HKS.Clear();
  g.MeshCache.clear();
  std::string models = "hero.md2|Ugrak|hero.anim\n";
  for (int n = 1; n < 100; ++n) models += "object.md2|none|object.anim\n";
  g.HKS.Add("models#list", models);
  g.HKS.Add("animations#list", "hero.anim\nobject.anim\n");
  g.HKS.Add("hero.anim", HeroAnimations);
  g.HKS.Add("object.anim", ObjectAnimations);
  const std::string mesh = WriteMd2();
  g.HKS.Add("hero.md2", mesh);
  g.HKS.Add("object.md2", mesh);
  g.MLMainTextures.Add("Ugrak");
  TSceneNode& hero = *g.Form.AUgrak;
  LoadModel(g, 0, hero, g.HKS, "BOTH", g.MLMainTextures);
  hero.Scale = glm::vec3(0.0075f);
  hero.Pitch = 90.0f;
  hero.Material = "Ugrak";
  hero.Actor.Mode = TAnimationMode::Loop;
  SetHeroAnimation(g, haStand);
  g.World.HeroAction = maWait;
  g.World.HeroFacing = 0;
}

}  // namespace ug::test
