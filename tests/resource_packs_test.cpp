// Texture packs and the model pack: materials from "textures#list", models with their
// animations from "models#list", and damaged collections.
#include <gtest/gtest.h>

#include "platform/Actor.h"
#include "platform/StreamCollection.h"
#include "resources/Package.h"
#include "resources/ResourcePacks.h"
#include "support/MeshFixtures.h"
#include "support/TestGame.h"
#include "support/TgaFixtures.h"

namespace ug {
namespace {

using test::TTestGame;

TEST(ResourcePacks, MaterialsFromTheTextureList) {
  TTestGame g;
  TStreamCollection pack;
  // Each line is one material, with fields split by "|": the name, the picture's extension, then
  // codes, with the three texture scales last. The fifth field is the blending: 4 is Transparency,
  // 3 Opaque and 1 AlphaTest100.
  pack.Add("textures#list",
           "Stone|.TGA|0|0|4|1|0|3|2|1|5|2.5|1|0\r\n"
           "Lower|.tga|0|0|3|0|0|0|0|0|0|1|1|1\r\n"
           "Odd|.TGA|0|0|9|9|9|9|99|9|9|1|1|1\r\n"
           "Bad|.TGA|0|0|1|x|1|3|6|1|3|4|4|4\r\n");
  // All four names get a picture, so a missing Image can only come from the list line and not from
  // a missing stream.
  for (const char* name : {"Stone", "Lower", "Odd", "Bad"}) pack.Add(name, test::OnePixelTga());
  TMaterialLibrary& lib = g->MLMainTextures;
  // Filling replaces what the library held, so this entry must be gone afterwards.
  lib.Add("Stale");
  FillMaterialLibrary(*g, pack, lib);
  ASSERT_EQ(lib.Count(), 4);
  EXPECT_EQ(lib.Find("Stale"), nullptr);

  const TMaterial& stone = *lib.Find("Stone");
  ASSERT_NE(stone.Image, nullptr);
  EXPECT_TRUE(stone.TextureEnabled);
  EXPECT_EQ(stone.Blending, TBlending::Transparency);
  EXPECT_EQ(stone.Compression, TCompression::HighQuality);
  EXPECT_EQ(stone.FilteringQuality, TFilteringQuality::Anisotropic);
  EXPECT_EQ(stone.TextureMode, TTextureMode::Replace);
  EXPECT_EQ(stone.ImageAlpha, TImageAlpha::InverseLuminance);
  EXPECT_EQ(stone.MagFilter, TMagFilter::Nearest);
  EXPECT_EQ(stone.MinFilter, TMinFilter::NearestMipmapNearest);
  EXPECT_EQ(stone.TextureScale, glm::vec3(2.5f, 1.0f, 0.0f));

  EXPECT_EQ(lib.Find("Lower")->Image, nullptr);  // ".tga" in lower case names no picture
  EXPECT_EQ(lib.Find("Lower")->Blending, TBlending::Opaque);

  // Codes outside their lists keep the defaults.
  const TMaterial& odd = *lib.Find("Odd");
  // Compared with a fresh material rather than fixed values, so the test still holds if the
  // defaults change.
  const TMaterial plain;
  EXPECT_EQ(odd.Blending, plain.Blending);
  EXPECT_EQ(odd.TextureMode, plain.TextureMode);
  EXPECT_EQ(odd.ImageAlpha, plain.ImageAlpha);
  EXPECT_EQ(odd.MinFilter, plain.MinFilter);

  // A bad number: one message, and every value from it on is 0.
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  // The single message is for "Bad" alone: the out-of-range codes of "Odd" are passed over
  // silently.
  EXPECT_EQ(g.Boxes.Shown[0].Text, "Error convert string.");
  EXPECT_EQ(g.Boxes.Shown[0].Caption, "Error");
  const TMaterial& bad = *lib.Find("Bad");
  EXPECT_NE(bad.Image, nullptr);
  EXPECT_EQ(bad.Blending, TBlending::AlphaTest100);  // before the bad field
  // The "x" stands in this field. The good numbers after it are not read either, so the remaining
  // codes become 0, which selects the entry numbered 0 in each list.
  EXPECT_EQ(bad.Compression, TCompression::Default);
  EXPECT_EQ(bad.FilteringQuality, TFilteringQuality::Anisotropic);
  EXPECT_EQ(bad.TextureMode, TTextureMode::Blend);
  EXPECT_EQ(bad.ImageAlpha, TImageAlpha::FromIntensity);
  EXPECT_EQ(bad.MinFilter, TMinFilter::Linear);
  // The line says 4|4|4, but these fields also come after the bad one.
  EXPECT_EQ(bad.TextureScale, glm::vec3(0.0f));
}

TEST(ResourcePacks, ModelsWithTheirAnimationsAndMaterials) {
  TTestGame g;
  TStreamCollection pack;
  // Each line gives mesh, material and animation stream. LoadModel's second argument is the line's
  // index from 0, so "odd.md2" is model 2.
  pack.Add("models#list", "hero.md2|Ugrak|hero.anim\nbox.md2|none|none\nodd.md2|Missing|other.anim\n");
  // Only "hero.anim" is listed. "other.anim" is in the pack as well, which shows that being listed
  // is what counts.
  pack.Add("animations#list", "hero.anim\n");
  // The first two numbers are the first frame and the number of frames: "0 2" ends at frame 0 + 2
  // - 1 = 1. The "BOTH" passed to LoadModel selects by prefix, so TORSO_X is left out and two
  // animations remain.
  pack.Add("hero.anim", "0 1 0 10 // BOTH_STAY1\n1 1 0 10 // TORSO_X\n0 2 0 10 // BOTH_RUN\n");
  pack.Add("other.anim", "0 2 0 10 // BOTH_WALK\n");
  const std::string md2 = test::WriteMd2();
  for (const char* name : {"hero.md2", "box.md2", "odd.md2"}) pack.Add(name, md2);
  TMaterialLibrary& lib = g->MLMainTextures;
  lib.Add("Ugrak");
  // An empty library under another name makes it visible whether a load changed the actor's
  // library.
  TMaterialLibrary other("MLOther");

  TSceneNode& actor = g->Form.MapGroup->AddChild(TNodeKind::Actor, "AObject");
  LoadModel(*g, 0, actor, pack, "BOTH", lib);
  ASSERT_NE(actor.Actor.Model, nullptr);
  // Kept for the comparison with the twin at the end, after the actor itself has gone on to other
  // models.
  const auto heroMesh = actor.Actor.Model;
  EXPECT_EQ(actor.Actor.FrameCount(), 2);
  EXPECT_EQ(actor.Material, "Ugrak");
  EXPECT_EQ(actor.MaterialLibrary, "MLMainTextures");
  ASSERT_EQ(actor.Actor.Animations.size(), 2u);
  EXPECT_EQ(actor.Actor.Animations[1].Name, "BOTH_RUN");
  EXPECT_EQ(actor.Actor.Animations[1].EndFrame, 1);

  // A new model plays none of its animations yet, whatever the actor played before.
  SwitchToAnimation(actor, "BOTH_RUN", false);
  LoadModel(*g, 0, actor, pack, "BOTH", lib);
  EXPECT_EQ(actor.Actor.Animation, "");
  EXPECT_EQ(actor.Actor.StartFrame, 0);
  // With no animation chosen the range covers the whole mesh, frames 0 to 1 of its two.
  EXPECT_EQ(actor.Actor.EndFrame, 1);

  // "none" keeps the material name but switches the library, and drops the animations.
  LoadModel(*g, 1, actor, pack, "BOTH", other);
  // The name is left from the earlier load, although the library now set has no such material.
  EXPECT_EQ(actor.Material, "Ugrak");
  EXPECT_EQ(actor.MaterialLibrary, "MLOther");
  EXPECT_TRUE(actor.Actor.Animations.empty());

  // A material the library lacks is not taken; an unlisted animation stream is not read.
  LoadModel(*g, 2, actor, pack, "BOTH", lib);
  EXPECT_EQ(actor.Material, "Ugrak");
  EXPECT_TRUE(actor.Actor.Animations.empty());
  EXPECT_EQ(actor.Actor.Mesh, 2);

  // Past the list: the actor stays as it was.
  LoadModel(*g, 3, actor, pack, "BOTH", other);
  // The list has indices 0 to 2. Passing the other library proves that nothing is touched before
  // the index is checked, since the library name would have changed too.
  EXPECT_EQ(actor.Actor.Mesh, 2);
  EXPECT_EQ(actor.MaterialLibrary, "MLMainTextures");

  // Actors of one model share its mesh.
  TSceneNode& twin = g->Form.MapGroup->AddChild(TNodeKind::Actor, "ATwin");
  LoadModel(*g, 0, twin, pack, "BOTH", lib);
  // This compares pointers, so an equal but separately loaded mesh would fail.
  EXPECT_EQ(twin.Actor.Model, heroMesh);
}

TEST(ResourcePacks, BrokenModelIsLoggedAndDrawnAsNothing) {
  TTestGame g;
  TStreamCollection pack;
  // Two different failures: the first mesh has no stream at all, while the second has one that
  // starts with the MD2 signature but ends before a full header.
  pack.Add("models#list", "gone.md3|none|none\nbroken.md2|none|none\n");
  pack.Add("broken.md2", "IDP2 but nothing else");
  TSceneNode& actor = g->Form.MapGroup->AddChild(TNodeKind::Actor, "A");
  LoadModel(*g, 0, actor, pack, "BOTH", g->MLMainTextures);
  LoadModel(*g, 1, actor, pack, "BOTH", g->MLMainTextures);
  // A failed load does not throw. It leaves the actor without a model and adds one log line for
  // each attempt.
  EXPECT_EQ(actor.Actor.Model, nullptr);
  const auto log = g.LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "[14:03:07]: (Error) Model not loaded gone.md3 (no stream)");
  // Finding the text at position 0 means "starts with". The reason in the brackets is left open,
  // so its wording may change.
  EXPECT_EQ(log[1].rfind("[14:03:07]: (Error) Model not loaded broken.md2 (", 0), 0u);
}

TEST(ResourcePacks, DamagedCollectionsAreReportedAndLeaveItEmpty) {
  TTestGame g;
  TStreamCollection pack;
  pack.Add("textures#list", "A|none|0|0|0|0|0|0|0|0|0|1|1|1");
  std::string bytes = pack.SaveToMemory();
  // The collection is read from the bytes into HKS. The file name serves the error message.
  LoadStreamCollection(*g, bytes, "textures.htp");
  EXPECT_TRUE(g->HKS.Find("textures#list"));
  EXPECT_TRUE(g.Boxes.Shown.empty());

  // One flipped bit in the middle is enough for the collection to be refused.
  bytes[bytes.size() / 2] ^= 0x40;
  LoadStreamCollection(*g, bytes, "textures.htp");
  // The good collection loaded before is not kept: after a failed load HKS is empty, so no stale
  // entries can be found in it.
  EXPECT_EQ(g->HKS.Count(), 0);
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  EXPECT_EQ(g.Boxes.Shown[0].Text, "File \"textures.htp\" corrupt.");
  EXPECT_EQ(g.Boxes.Shown[0].Caption, "Error");

  LoadStreamCollection(*g, "", "models.hmp");
  // Empty input cannot be read at all and gets a message of its own, without the file name,
  // instead of the "corrupt" one.
  EXPECT_EQ(g.Boxes.Shown.back().Text, "Stream read error.");
}

TEST(ResourcePacks, ListFilesAreLines) {
  TTestGame g;
  g.WriteFile("data.hdp", WritePackage({{"sounds.list", "step.wav\r\nfall.wav\r\n"}, {"empty.list", ""}}));
  // The line break at the end of the last line does not add an empty name.
  EXPECT_EQ(ReadListFile(*g, "sounds.list"), (std::vector<std::string>{"step.wav", "fall.wav"}));
  // An empty entry gives no lines, rather than one empty line.
  EXPECT_TRUE(ReadListFile(*g, "empty.list").empty());
}

}  // namespace
}  // namespace ug
