// The built data.hdp against what the game reads from it: the entries of the loading
// sequence, every model the level notation and the rules place, the animations the rules
// switch to, the materials, and the glyph sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <set>

#include <glm/geometric.hpp>

#include "Forge.h"
#include "notation/NotationLegend.h"
#include "platform/Materials.h"
#include "platform/Scene.h"
#include "platform/StreamCollection.h"
#include "platform/FontPage.h"
#include "platform/Tga.h"
#include "platform/mesh/Mesh.h"
#include "resources/Package.h"
#include "resources/ResourcePacks.h"
#include "rules/HeroAnimation.h"
#include "rules/LevelStart.h"
#include "support/TestGame.h"
#include "world/Grid.h"

namespace ug {
namespace {

using test::TTestGame;

// UG_GAME_DIR must expand to a string literal, because it is joined to the file name at compile
// time.
const std::string DataFile = UG_GAME_DIR "/data.hdp";

class Content : public ::testing::Test {
 protected:
  std::string Entry(const std::string& name) {
    std::string bytes;
    const int index = FindPackageEntry(*g, DataFile, name);
    EXPECT_GT(index, 0) << name;
    if (index > 0) ReadPackageEntry(*g, DataFile, index, bytes);
    return bytes;
  }
  TStreamCollection Pack(const std::string& name) {
    TStreamCollection pack;
    std::string why;
    EXPECT_TRUE(pack.LoadFromMemory(Entry(name), &why)) << name << ": " << why;
    return pack;
  }
  // Loads model n as the scene builder does and returns the actor.
  TSceneNode& Model(const TStreamCollection& pack, int n) {
    TSceneNode& actor = g->Form.MapGroup->AddChild(TNodeKind::Actor, "AModel" + std::to_string(n));
    LoadModel(*g, n, actor, pack, "BOTH", g->MLMainTextures);
    return actor;
  }
  static const TAnimation* Find(const TSceneNode& actor, const std::string& name) {
    for (const TAnimation& a : actor.Actor.Animations)
      if (a.Name == name) return &a;
    return nullptr;
  }

  // g-> reaches the game itself, while g. reaches the harness around it: the boxes shown, the test
  // folder and the log.
  TTestGame g;
};

TEST_F(Content, EveryEntryOfTheLoadingSequenceIsThere) {
  ASSERT_EQ(ReadPackageHeader(*g, DataFile).Type, "HDP");
  for (const char* name : {"font.tga", "textures.htp", "interface.htp", "models.hmp", "music.list",
                           "001.vkl", "002.vkl", "003.vkl", "logo1.tga"})
    EXPECT_FALSE(Entry(name).empty()) << name;
  const std::vector<std::string> sounds = SplitLines(Entry("sounds.list"));
  EXPECT_EQ(sounds.size(), 37u);
  for (const std::string& s : sounds) EXPECT_EQ(Entry(s).substr(0, 4), "RIFF") << s;
  // Seven tracks (menu, four levels, death, finished pack), Ogg Vorbis.
  const std::vector<std::string> tracks = SplitLines(Entry("music.list"));
  EXPECT_EQ(tracks.size(), 7u);
  for (const std::string& m : tracks) {
    const std::string track = Entry(m);
    EXPECT_EQ(track.substr(0, 4), "OggS") << m;
    EXPECT_NE(track.find("vorbis"), std::string::npos) << m;
  }
  // Pictures of the list files become materials named up to the first ".": the names the
  // screens and the background sprites ask for must come out.
  std::set<std::string> materials;
  for (const char* list : {"help.list", "interface.list", "backgrounds.list"}) {
    for (const std::string& picture : SplitLines(Entry(list))) {
      std::string why;
      EXPECT_TRUE(DecodeTga(Entry(picture), &why)) << picture << ": " << why;
      materials.insert(picture.substr(0, picture.find('.')));
    }
  }
  for (const char* name : {"BackLayer", "Clouds", "Layer", "win_small", "win_middle", "win_big", "s_bg",
                           "m_bg_b", "m_bg_t", "ugralogo", "pic_dead", "help_1of7", "help_7of7"})
    EXPECT_TRUE(materials.count(name)) << name;
  // Each picture with words in every other language too, and each drawn from its catalogue.
  for (const char* code : {"en", "de", "fr", "es", "uk"}) {
    for (const std::string name : {"pic_dead", "pic_replay", "pic_restart", "help_1of7", "help_7of7"}) {
      EXPECT_TRUE(materials.count(name + "_" + code)) << name << "_" << code;
    }
    EXPECT_TRUE(Entry(std::string("pic_replay_") + code + ".tga") != Entry("pic_replay.tga")) << code;
  }
  std::string why;
  EXPECT_TRUE(DecodeTga(Entry("logo1.tga"), &why)) << why;
}

TEST_F(Content, EveryModelTheLevelsAndTheRulesPlaceLoads) {
  const TStreamCollection pack = Pack("models.hmp");
  // These numbers are checked whatever the legend holds. The set drops repeats, so a model that
  // many legend characters share is loaded once.
  std::set<int> numbers = {0, 23, 30, 37, 38, 46, 47, 71, 72};
  for (const TLegendChar& c : DefaultLegend())
    if (c.Entry.HasModel()) numbers.insert(c.Entry.Mesh);
  for (int n : numbers) {
    const TSceneNode& actor = Model(pack, n);
    // This has to be an ASSERT, since the lines below go through the Model pointer.
    ASSERT_TRUE(actor.Actor.Model) << "model " << n;
    EXPECT_FALSE(actor.Actor.Model->Indices.empty()) << "model " << n;
    // EndFrame is the last frame played, not one past it: with 10 frames the highest allowed value
    // is 9. A model without animations passes.
    for (const TAnimation& a : actor.Actor.Animations)
      EXPECT_LT(a.EndFrame, actor.Actor.FrameCount()) << "model " << n << " " << a.Name;
  }
}

TEST_F(Content, HeroHasEveryAnimationWithItsRuleFrames) {
  const TStreamCollection pack = Pack("models.hmp");
  const TSceneNode& hero = Model(pack, 0);
  ASSERT_TRUE(hero.Actor.Model);
  for (const char* name : {"BOTH_STAY1", "BOTH_STAYAIR", "BOTH_STAY2", "BOTH_RUN", "BOTH_RUNAW",
                           "BOTH_RUNMSH", "BOTH_FALL", "BOTH_PUSH", "BOTH_FLYUP", "BOTH_FLYDOWN",
                           "BOTH_FLYSIDE", "BOTH_BLOW", "BOTH_DEAD", "BOTH_JUMP", "BOTH_HUNGER", "BOTH_LAND"}) {
    const TAnimation* a = Find(hero, name);
    ASSERT_TRUE(a) << name;
    ASSERT_LT(a->EndFrame, hero.Actor.FrameCount()) << name;
    // Each animation moves: its frames are not all one pose.
    const auto& frames = hero.Actor.Model->Frames;
    bool moves = false;
    for (int f = a->StartFrame + 1; f <= a->EndFrame && !moves; ++f)
      moves =
          frames[static_cast<size_t>(f)].PositionList() != frames[static_cast<size_t>(a->StartFrame)].PositionList();
    EXPECT_TRUE(moves) << name;
  }
  // The file's packed normals point the way the faces do, so the hero is lit right.
  const TMesh& mesh = *hero.Actor.Model;
  for (int f : {0, 45, 127, 402}) {
    const TMeshFrame& frame = mesh.Frames[static_cast<size_t>(f)];
    const std::vector<glm::vec3> faces = SmoothNormals(frame.PositionList(), mesh.Indices);
    int agree = 0;
    for (size_t v = 0; v < faces.size(); ++v) agree += glm::dot(faces[v], frame.Normal(v)) > 0.9f;
    EXPECT_GT(agree, static_cast<int>(faces.size()) * 9 / 10) << "frame " << f;
  }
  const TAnimation* blow = Find(hero, "BOTH_BLOW");
  const TAnimation* jump = Find(hero, "BOTH_JUMP");
  ASSERT_TRUE(blow && jump);
  EXPECT_TRUE(blow->StartFrame <= 127 && 127 <= blow->EndFrame);
  EXPECT_TRUE(jump->StartFrame <= 402 && 402 <= jump->EndFrame);
}

TEST_F(Content, HeroStandsOnTheFloorAndHisFeetDoNotSlideWhenHeRuns) {
  const TStreamCollection pack = Pack("models.hmp");
  const TSceneNode& hero = Model(pack, 0);
  ASSERT_TRUE(hero.Actor.Model);
  const auto& frames = hero.Actor.Model->Frames;
  auto lowest = [&](int f) {
    const std::vector<glm::vec3> p = frames[static_cast<size_t>(f)].PositionList();
    return static_cast<size_t>(std::min_element(p.begin(), p.end(), [](const glm::vec3& a, const glm::vec3& b) {
                                 return a.z < b.z;
                               }) - p.begin());
  };
  // Standing, striking and pushing, his soles are on the floor: neither in it nor above it.
  for (const char* name : {"BOTH_STAY1", "BOTH_BLOW", "BOTH_PUSH", "BOTH_HUNGER", "BOTH_LAND", "BOTH_RUN"}) {
    const TAnimation* a = Find(hero, name);
    ASSERT_TRUE(a) << name;
    for (int f = a->StartFrame; f <= a->EndFrame; ++f) {
      const float z = frames[static_cast<size_t>(f)].Position(lowest(f)).z;
      EXPECT_GT(z, -1.0f) << name << " frame " << f;
      if (std::string(name) != "BOTH_RUN") {
        EXPECT_LT(z, 1.0f) << name << " frame " << f;
      }
    }
  }
  // A foot on the floor goes back exactly as fast as the hero runs on (3 cells a second in
  // the rules, at the rules' frame interval): it does not slide. He faces -Y: it goes to +Y.
  const TAnimation* run = Find(hero, "BOTH_RUN");
  ASSERT_TRUE(run);
  SetHeroAnimation(*g, haRun);
  const float step = 3.0f / 0.0075f * static_cast<float>(g->World.HeroPose.FrameInterval) / 1000.0f;
  int planted = 0;
  for (int f = run->StartFrame; f < run->EndFrame; ++f) {
    const size_t v = lowest(f);
    const glm::vec3 a = frames[static_cast<size_t>(f)].Position(v), b = frames[static_cast<size_t>(f) + 1].Position(v);
    if (a.z > 0.5f || b.z > 0.5f) continue;  // the foot is lifting
    ++planted;
    EXPECT_NEAR(b.y - a.y, step, 0.2f) << "frame " << f;
  }
  EXPECT_GE(planted, 4);
}

TEST_F(Content, ObjectsHaveTheAnimationsTheRulesStart) {
  const TStreamCollection pack = Pack("models.hmp");
  // Model number to the animations it must have. Further animations in a model are no failure.
  const std::map<int, std::vector<std::string>> wanted = {
      {10, {"BOTH_LEFT", "BOTH_RIGHT"}},
      {34, {"BOTH_DOWN", "BOTH_UP"}},
      {33, {"BOTH_OPEN", "BOTH_OPENED", "BOTH_CLOSE", "BOTH_CLOSED"}},
      {25, {"BOTH_DOWN", "BOTH_UP"}},
      {22, {"BOTH_OPEN", "BOTH_OPENED", "BOTH_CLOSE", "BOTH_CLOSED"}},
      {14, {"BOTH_WALK", "BOTH_BEAT", "BOTH_STAY1", "BOTH_STAY2"}},
      {32, {"BOTH_STAY", "BOTH_SIT", "BOTH_RUN"}},
      {23, {"BOTH_STAY"}},
      {38, {"BOTH_STAY", "BOTH_JUMP"}},
      {37, {"BOTH_SIT", "BOTH_RUN"}},
  };
  for (const auto& [n, names] : wanted) {
    const TSceneNode& actor = Model(pack, n);
    for (const std::string& name : names) EXPECT_TRUE(Find(actor, name)) << "model " << n << " " << name;
  }
  // The pointer stays good after this statement because the node belongs to the scene and is not a
  // temporary.
  const TAnimation* close = Find(Model(pack, 33), "BOTH_CLOSE");
  ASSERT_TRUE(close);
  EXPECT_TRUE(close->StartFrame <= 37 && 37 <= close->EndFrame);
  // The walker's blow lands at frame 28 of its strike.
  const TAnimation* beat = Find(Model(pack, 14), "BOTH_BEAT");
  ASSERT_TRUE(beat);
  EXPECT_TRUE(beat->StartFrame <= 28 && 28 <= beat->EndFrame);
}

TEST_F(Content, MaterialsExistWithTheirPictures) {
  const TStreamCollection textures = Pack("textures.htp");
  FillMaterialLibrary(*g, textures, g->MLMainTextures);
  std::vector<std::string> names = {"Ugrak", "Ugrakd", "Snow", "Star", "Bubble01", "Bubble02", "Plus",
                                    "Point0", "Point1", "Point2", "Point5", "Plant04", "Plant05", "Chest", "Life"};
  // Adds twelve names, from "Mushroom01" to "Key03".
  for (const char* k : {"01", "02", "03"})
    for (const char* stem : {"Mushroom", "EvilMush", "Door", "Key"}) names.push_back(stem + std::string(k));
  for (const TLegendChar& c : DefaultLegend()) {
    if (!c.Entry.HasModel()) continue;
    names.push_back(c.Entry.Material);
    // A sleeping evil mushroom takes "Mushroom" and the last two characters of its material.
    if (c.Entry.Kind == cell::EvilMushroom) names.push_back("Mushroom" + c.Entry.Material.substr(c.Entry.Material.size() - 2));
  }
  for (const std::string& name : names) {
    const TMaterial* m = g->MLMainTextures.Find(name);
    // A missing material stops the test here, before m is used. One that exists without a picture
    // is caught by the next check.
    ASSERT_TRUE(m) << name;
    EXPECT_TRUE(m->Image) << name;
  }
  // Interface pictures go into a library of their own, so a name found among the main textures
  // does not count here.
  const TStreamCollection ui = Pack("interface.htp");
  FillMaterialLibrary(*g, ui, g->MLInterface1);
  for (const char* name : {"Button01", "Button04", "SButton1", "SButton2", "SOk", "LeftArrow", "RightArrow",
                           "UpArrow", "DownArrow", "Loading", "Lock", "Bonus", "Panel", "HungerPanel",
                           "HungerGreen", "HungerOrange", "HungerRed", "HUDPresent", "HUDLife", "HUDMush",
                           "Cursor", "WhiteBG", "BlackBG", "uglt", "ugld", "ugrd", "ugrt", "Key01"}) {
    const TMaterial* m = g->MLInterface1.Find(name);
    ASSERT_TRUE(m) << name;
    EXPECT_TRUE(m->Image) << name;
  }
  // Neither fill may have brought up a message box.
  EXPECT_TRUE(g.Boxes.Shown.empty());
}

TEST_F(Content, MenuLevelsLoadWithTheirModelsAndMaterials) {
  std::filesystem::copy_file(DataFile, g.Folder / "data.hdp");
  g->HKS = Pack("models.hmp");
  FillMaterialLibrary(*g, Pack("textures.htp"), g->MLMainTextures);
  for (int n = 1; n <= 3; ++n) {
    LoadLevel(*g, "data.hdp", n);
    EXPECT_TRUE(g.Boxes.Shown.empty()) << "level " << n << ": " << g.Boxes.Shown.front().Text;
    int actors = 0;
    for (TSceneNode* group : {g->Form.MapGroup, g->Form.StoneGroup, g->Form.BonusGroup, g->Form.DoorGroup,
                              g->Form.CreatureGroup, g->Form.BridgeGroup, g->Form.SpringGroup}) {
      for (int c = 0; c < group->ChildCount(); ++c) {
        const TSceneNode& node = group->Child(c);
        if (node.Kind != TNodeKind::Actor) continue;
        ++actors;
        EXPECT_TRUE(node.Actor.Model) << "level " << n << " " << node.Name;
        EXPECT_TRUE(g->MLMainTextures.Find(node.Material)) << "level " << n << " " << node.Name << " " << node.Material;
      }
    }
    EXPECT_GT(actors, 20) << "level " << n;
  }
  for (const std::string& line : g.LogLines()) EXPECT_EQ(line.find("(Error)"), std::string::npos) << line;
}

TEST(ContentDocs, ModelTableMatchesTheModels) {
  std::ifstream in(UG_SOURCE_DIR "/data/models.md");
  std::stringstream text;
  // If the document cannot be opened the text stays empty, and the search for the table then
  // fails. The table must appear word for word in one piece, while the text around it is free.
  text << in.rdbuf();
  // Regenerate with "forge --models" when a model changes.
  EXPECT_NE(text.str().find(forge::ModelTable()), std::string::npos);
}

TEST_F(Content, FontSheetHoldsAGlyphForEveryLetterOfItsPage) {
  std::string why;
  const auto sheet = DecodeTga(Entry("font.tga"), &why);
  ASSERT_TRUE(sheet) << why;
  constexpr int kCell = 36;
  const int columns = sheet->Width / kCell;
  const int glyphs = 90 + static_cast<int>(FontPageExtraShapes().size());
  ASSERT_GE(columns * (sheet->Height / kCell), glyphs);
  auto inked = [&](int glyph) {
    const int ox = glyph % columns * kCell, oy = glyph / columns * kCell;
    int count = 0;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) count += sheet->Pixel(ox + x, oy + y)[3] > 128;
    return count;
  };
  // Ink on a cell's edge row or column would bleed into its neighbour when filtered.
  auto edge = [&](int glyph) {
    const int ox = glyph % columns * kCell, oy = glyph / columns * kCell;
    int count = 0;
    for (int i = 0; i < kCell; ++i) {
      count += sheet->Pixel(ox + i, oy)[3] > 0 || sheet->Pixel(ox + i, oy + kCell - 1)[3] > 0;
      count += sheet->Pixel(ox, oy + i)[3] > 0 || sheet->Pixel(ox + kCell - 1, oy + i)[3] > 0;
    }
    return count;
  };
  EXPECT_EQ(inked(0), 0);  // the space
  for (int glyph = 1; glyph < glyphs; ++glyph) {
    EXPECT_GT(inked(glyph), 10) << "glyph " << glyph;
    if (glyph >= 90) {
      EXPECT_EQ(edge(glyph), 0) << "glyph " << glyph;
    }
  }
  EXPECT_EQ(inked(glyphs), 0);  // past the last glyph the sheet is empty
  // "I" is narrower than "W", and Cyrillic "Ш" (glyph 58 + 24) is no copy of "W"; "É" has
  // more ink than "E", its accent.
  EXPECT_LT(inked(32 + 8), inked(32 + 22));
  EXPECT_NE(inked(58 + 24), inked(32 + 22));
  TBitmapFont font;
  font.Ranges = FontPageRanges();
  EXPECT_GT(inked(font.Glyph(ToFontPage("É")[0])), inked(32 + 4));
}

}  // namespace
}  // namespace ug
