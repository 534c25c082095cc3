// The renderer draws a level through SDL's offscreen driver (a real GL context, no X).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "LevelNotation.h"
#include "Verifier.h"
#include "resources/Package.h"
#include "resources/ResourcePacks.h"
#include "support/TestGame.h"
#include "world/LevelLoader.h"

namespace ug {
namespace {


TEST(Renderer, DrawsTheLevelAndTheHud) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlWindow window("test", 800, 600, false);
  if (!window.Ready()) GTEST_SKIP() << "no offscreen GL context: " << SDL_GetError();
  GlRenderer renderer;
  // The shipped models and textures, as the game shows them.
  test::TTestGame t;
  TGame& g = *t;
  const std::string data = std::string(UG_GAME_DIR) + "/data.hdp";
  std::string why;
  ASSERT_TRUE(LoadVerifierModels(g, data, &why)) << why;
  LoadStreamCollection(g, ReadPackageEntryNamed(g, data, "textures.htp"), "textures.htp");
  FillMaterialLibrary(g, g.HKS, g.MLMainTextures);
  ASSERT_TRUE(LoadVerifierModels(g, data, &why)) << why;  // the model pack back in the collection
  auto level = std::get<TCompiledLevel>(CompileLevelNotation(R"(
layer 1:
  ........
  ...@..S.
  ########
)"));
  t.WriteFile("Levels/r.vkl", level.Text);
  LoadLevel(g, "r.vkl", -1);
  g.Form.DCTarget->Position = g.Form.AUgrak->Position;
  // A red HUD square in the top-left corner.
  TImage red;
  red.Width = red.Height = 2;
  red.Rgba = std::vector<std::uint8_t>(16, 0);
  for (int i = 0; i < 4; ++i) red.Rgba[static_cast<size_t>(i * 4)] = red.Rgba[static_cast<size_t>(i * 4 + 3)] = 255;
  TMaterial& m = g.MLInterface1.Add("Red");
  m.Image = std::make_shared<const TImage>(red);
  m.TextureEnabled = true;
  TSceneNode& square = g.Form.DCInterface->AddChild(TNodeKind::HudSprite, "HSTest");
  square.Material = "Red";
  square.Position = {50, 50, 0};
  square.Hud.Width = square.Hud.Height = 40;

  renderer.Draw(g, 800, 600);
  const auto picture = renderer.ReadPixels(800, 600);
  ASSERT_TRUE(picture);
  const std::uint8_t* corner = picture->Pixel(50, 50);
  EXPECT_GT(corner[0], 200);
  EXPECT_LT(corner[1], 40);
  // The level's blocks and the hero stand out from the sky: several colours in the middle.
  std::set<std::uint32_t> colours;
  for (int y = 200; y < 400; y += 4) {
    for (int x = 200; x < 600; x += 4) {
      const std::uint8_t* p = picture->Pixel(x, y);
      colours.insert(static_cast<std::uint32_t>(p[0] >> 4) << 8 | static_cast<std::uint32_t>(p[1] >> 4) << 4 | (p[2] >> 4));
    }
  }
  EXPECT_GT(colours.size(), 3u);
}

}  // namespace
}  // namespace ug
