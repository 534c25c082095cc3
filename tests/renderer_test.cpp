// The renderer draws a level through SDL's offscreen driver (a real GL context, no X).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <tuple>
#include <set>

#include "platform/ScreenFit.h"
#include "platform/sdl/BackLayers.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "notation/LevelNotation.h"
#include "Verifier.h"
#include "resources/Package.h"
#include "resources/ResourcePacks.h"
#include "rules/LevelStart.h"
#include "support/TestGame.h"

namespace ug {
namespace {

TImage Solid(int width, int height, std::array<std::uint8_t, 4> rgba) {
  TImage image;
  image.Width = width;
  image.Height = height;
  for (int i = 0; i < width * height; ++i) image.Rgba.insert(image.Rgba.end(), rgba.begin(), rgba.end());
  return image;
}

// A square of side 2 in the XY plane facing the camera; each frame moves it along X.
std::shared_ptr<const TMesh> Square(std::initializer_list<float> frameX) {
  TMesh mesh;
  mesh.TexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh.Indices = {0, 1, 2, 0, 2, 3};
  for (float x : frameX) {
    TMeshFrame f;
    f.Positions = {{x - 1, 1, 0}, {x + 1, 1, 0}, {x + 1, -1, 0}, {x - 1, -1, 0}};
    f.Normals.assign(4, glm::vec3(0, 0, 1));
    mesh.Frames.push_back(f);
  }
  return std::make_shared<const TMesh>(std::move(mesh));
}

// Mesa's driver loses a few hundred bytes each time it is unloaded, in a module that is gone
// by the time LeakSanitizer looks: the tests keep it loaded from the first window on, as the
// game does for its whole run.
void OpenOffscreenGl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)held;
}

// Known scenes drawn through SDL's offscreen driver: a clean game, the camera looking at
// the origin from (0, 3, 10), nothing else in the level.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenOffscreenGl();
    Window = std::make_unique<SdlWindow>("test", 800, 600, false);
    if (!Window->Ready()) GTEST_SKIP() << "no offscreen GL context: " << SDL_GetError();
    Renderer = std::make_unique<GlRenderer>();
    for (TSceneNode* n : {g.Form.Pointer, g.Form.LoadingPicture, g.Form.HudPanel, g.Form.HudGroup, g.Form.HudTextGroup})
      n->Visible = false;
  }
  void TearDown() override {
    Renderer.reset();
    Window.reset();
  }

  const TImage& Draw() {
    Renderer->Draw(g.RenderView(), 800, 600);
    Picture = *Renderer->ReadPixels(800, 600);
    return Picture;
  }
  glm::ivec4 At(int x, int y) const {
    const std::uint8_t* p = Picture.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  static bool Sky(glm::ivec4 p) { return std::abs(p.r - 92) < 4 && std::abs(p.g - 140) < 4 && std::abs(p.b - 199) < 4; }

  TSceneNode& Actor(const char* material, std::shared_ptr<const TMesh> mesh) {
    TSceneNode& a = g.Form.MapGroup->AddChild(TNodeKind::Actor, "ATest");
    a.Actor.Model = std::move(mesh);
    a.Material = material;
    return a;
  }

  test::TTestGame t;
  TGame& g = *t;
  std::unique_ptr<SdlWindow> Window;
  std::unique_ptr<GlRenderer> Renderer;
  TImage Picture;
};

TEST_F(Drawing, AnActorShowsItsMaterial) {
  AddPictureMaterial(g.MLMainTextures, "Green", Solid(4, 4, {0, 255, 0, 255}));
  Actor("Green", Square({0}));
  Draw();
  const glm::ivec4 centre = At(400, 300);
  EXPECT_GT(centre.g, 150);
  EXPECT_LT(centre.r, 30);
  EXPECT_LT(centre.b, 30);
  EXPECT_TRUE(Sky(At(400, 40)));
}

TEST_F(Drawing, FramesAreInterpolated) {
  AddPictureMaterial(g.MLMainTextures, "Green", Solid(4, 4, {0, 255, 0, 255}));
  // Frame 0 far left, frame 1 far right: halfway between, the square is in the middle.
  TSceneNode& a = Actor("Green", Square({-6, 6}));
  a.Actor.Mode = TAnimationMode::Loop;
  a.Actor.StartFrame = 0;
  a.Actor.EndFrame = 1;
  a.Actor.CurrentFrame = 0;
  a.Actor.FrameProgress = 0.5;
  Draw();
  EXPECT_GT(At(400, 300).g, 150);
  a.Actor.FrameProgress = 0.0;
  Draw();
  EXPECT_TRUE(Sky(At(400, 300)));
  // Without interpolation the actor shows its current frame only.
  a.Actor.FrameProgress = 0.5;
  a.Actor.FrameInterpolation = false;
  Draw();
  EXPECT_TRUE(Sky(At(400, 300)));
}

TEST_F(Drawing, HudSpritesAndTextsSitWhereTheyArePlacedInTheirTints) {
  AddPictureMaterial(g.MLInterface1, "White", Solid(2, 2, {255, 255, 255, 255}));
  TSceneNode& sprite = g.Form.InterfaceGroup->AddChild(TNodeKind::HudSprite, "HSTest");
  sprite.Material = "White";
  sprite.Position = {100, 80, 0};
  sprite.Hud.Width = 40;
  sprite.Hud.Height = 20;
  sprite.Hud.Color = {0, 0, 1, 1};
  // Every glyph of this font is a full white cell.
  g.BFont.Sheet = std::make_shared<const TImage>(Solid(36 * 4, 36 * 4, {255, 255, 255, 255}));
  g.BFont.CellSize = 36;
  g.BFont.Ranges = {{'A', 'Z', 0}};
  TSceneNode& text = g.Form.InterfaceGroup->AddChild(TNodeKind::HudText, "HTTest");
  text.Hud.Text = "AB\rABCD";
  text.Hud.ScaleX = text.Hud.ScaleY = 0.5f;
  text.Hud.Align = THudAlign::Centre;
  text.Hud.Color = {1, 0, 0, 1};
  text.Position = {400, 300, 0};
  // A sprite whose material is not loaded (yet) is left out, not drawn as a white sheet.
  TSceneNode& missing = g.Form.InterfaceGroup->AddChild(TNodeKind::HudSprite, "HSMissing");
  missing.Material = "NotLoaded";
  missing.Position = {600, 450, 0};
  missing.Hud.Width = missing.Hud.Height = 100;
  Draw();

  struct TProbe {
    int X, Y;
    glm::ivec3 Colour;  // -1: the sky
  };
  const TProbe probes[] = {
      {100, 80, {0, 0, 255}},  {82, 72, {0, 0, 255}},  {117, 88, {0, 0, 255}},  // the sprite
      {77, 80, {-1, -1, -1}},  {100, 93, {-1, -1, -1}},                          // beside it
      {383, 301, {255, 0, 0}}, {416, 316, {255, 0, 0}},                         // "AB": 36 wide, centred
      {379, 305, {-1, -1, -1}}, {420, 305, {-1, -1, -1}}, {400, 297, {-1, -1, -1}},
      {365, 320, {255, 0, 0}}, {434, 334, {255, 0, 0}},                         // "ABCD" on the next line
      {361, 325, {-1, -1, -1}}, {438, 325, {-1, -1, -1}},
      {600, 450, {-1, -1, -1}},                                                 // the missing one
  };
  for (const TProbe& p : probes) {
    const glm::ivec4 c = At(p.X, p.Y);
    if (p.Colour.r < 0) EXPECT_TRUE(Sky(c)) << p.X << "," << p.Y;
    else EXPECT_EQ(glm::ivec3(c), p.Colour) << p.X << "," << p.Y;
  }
}

TEST_F(Drawing, TheOverlayWritesInThePlainFont) {
  TSceneNode& console = *g.Form.ConsoleText;
  console.Visible = true;
  console.Hud.Text = "> MMMM\r\n> MMMM";
  console.Position = {205, 20, 0};
  Draw();
  // Black letters on two lines from the anchor rightwards; nothing left of it or far below.
  const auto dark = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y).r < 40 && At(x, y).b < 60;
    return n;
  };
  EXPECT_GT(dark(205, 20, 280, 33), 20);
  EXPECT_GT(dark(205, 33, 280, 48), 20);
  EXPECT_EQ(dark(150, 15, 204, 60), 0);
  EXPECT_EQ(dark(205, 52, 300, 90), 0);
}

TEST_F(Drawing, SpritesAndFireInTheLevelFaceTheCamera) {
  AddPictureMaterial(g.MLMainTextures, "Snow", Solid(2, 2, {255, 255, 255, 255}));
  TSceneNode& flake = g.Form.SpriteGroup->AddChild(TNodeKind::HudSprite, "");
  flake.Material = "Snow";
  flake.Scale = glm::vec3(1.0f);
  flake.Hud.Rotation = 45;
  Draw();
  EXPECT_EQ(glm::ivec3(At(400, 300)), glm::ivec3(255, 255, 255));
  flake.Visible = false;

  // A burst: bright additive particles where the emitter is, nothing far from it.
  TSceneNode& emitter = g.Form.ParticleGroup->AddChild(TNodeKind::Group, "DCBoom");
  TSceneNode& fire = emitter.AddChild(TNodeKind::FireManager, "");
  fire.Fire.Continuous = false;
  fire.Fire.MaxParticles = 25;
  fire.Fire.ParticleSize = 0.4f;
  fire.Fire.FireRadius = 0.1f;
  fire.Fire.FireDensity = 3;
  fire.Fire.InnerColor = 0x0000FF;  // red
  fire.Fire.OuterColor = 0x0000FF;
  fire.Fire.BurstRequests = 1;
  g.Scene.Progress(0.05, 0.05);
  ASSERT_EQ(fire.Fire.Particles.size(), 25u);
  Draw();
  EXPECT_GT(At(400, 300).r, 92 + 40);
  EXPECT_TRUE(Sky(At(100, 100)));
}

TEST(Viewport, TheGameScreenIsScaledToTheHeightAndAWiderViewWidensIt) {
  struct TCase {
    int W, H, Width, Height;
    TScreenFit Expected;
  } const cases[] = {
      {800, 600, 800, 600, {0, 0, 800, 600, 0.0f, 1.0}},
      {1024, 768, 1024, 768, {0, 0, 1024, 768, 0.0f, 1.0}},
      // 16:9 and 21:9: the whole view, the interface reaching out at the sides.
      {800, 600, 1920, 1080, {0, 0, 1920, 1080, 400.0f / 3.0f, 1.8}},
      {1024, 768, 2560, 1080, {0, 0, 2560, 1080, (2560.0f / 1.40625f - 1024.0f) / 2.0f, 1.40625}},
      // Taller than 4:3: the screen whole, bars above and below.
      {1024, 768, 1280, 1024, {0, 32, 1280, 960, 0.0f, 1.25}},
      {800, 600, 0, 0, {0, 0, 0, 0, 0.0f, 1.0}},
  };
  for (const TCase& c : cases) {
    const TScreenFit v = FitScreen(c.W, c.H, c.Width, c.Height);
    EXPECT_EQ(std::tie(v.X, v.Y, v.Width, v.Height),
              std::tie(c.Expected.X, c.Expected.Y, c.Expected.Width, c.Expected.Height))
        << c.Width << "x" << c.Height;
    EXPECT_NEAR(v.Margin, c.Expected.Margin, 1e-3f) << c.Width << "x" << c.Height;
    EXPECT_NEAR(v.Scale, c.Expected.Scale, 1e-9) << c.Width << "x" << c.Height;
  }
}

// The background layers are drawn again only when they have moved by a pixel of their
// half-size picture, or changed otherwise.
TEST(Viewport, TheBackgroundIsRedrawnWhenItMovesByAPixel) {
  test::TTestGame t;
  TGame& g = *t;
  TSceneNode& clouds = *g.Form.InterfaceGroup->FindChild("HSBackground2");
  clouds.Visible = true;
  clouds.MaterialLibrary = g.MLBackgrounds.Name;
  clouds.Material = "Clouds";
  clouds.Hud.Width = 800;  // as the video mode sizes it
  TMaterial& m = g.MLBackgrounds.Add("Clouds");
  const glm::ivec2 back{400, 300};  // one picture pixel is two of the screen's, 1/400 of the layer
  const auto key = [&] { return BackLayersKey(g.RenderView(), back, 0, 800); };
  const std::vector<double> still = key();
  m.TextureOffset.x += 0.4f / 400;
  EXPECT_EQ(key(), still) << "under a pixel";
  m.TextureOffset.x += 0.7f / 400;
  const std::vector<double> moved = key();
  EXPECT_NE(moved, still) << "a pixel on";
  clouds.Hud.Color.a = 0.5f;
  EXPECT_NE(key(), moved) << "fading";
  clouds.Hud.Color.a = 1.0f;
  EXPECT_NE(BackLayersKey(g.RenderView(), back, -100, 900), moved) << "a wider view";
  clouds.Visible = false;
  EXPECT_NE(key(), moved) << "hidden";
}

TEST(Renderer, DrawsTheLevelAndTheHud) {
  OpenOffscreenGl();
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
)", {.OpenEdges = true}));
  t.WriteFile("Levels/r.vkl", level.Text);
  LoadLevel(g, "r.vkl", -1);
  g.Form.CameraTarget->Position = g.Form.Hero->Position;
  // A red HUD square in the top-left corner.
  TImage red;
  red.Width = red.Height = 2;
  red.Rgba = std::vector<std::uint8_t>(16, 0);
  for (int i = 0; i < 4; ++i) red.Rgba[static_cast<size_t>(i * 4)] = red.Rgba[static_cast<size_t>(i * 4 + 3)] = 255;
  TMaterial& m = g.MLInterface1.Add("Red");
  m.Image = std::make_shared<const TImage>(red);
  m.TextureEnabled = true;
  TSceneNode& square = g.Form.InterfaceGroup->AddChild(TNodeKind::HudSprite, "HSTest");
  square.Material = "Red";
  square.Position = {50, 50, 0};
  square.Hud.Width = square.Hud.Height = 40;

  renderer.Draw(g.RenderView(), 800, 600);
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
