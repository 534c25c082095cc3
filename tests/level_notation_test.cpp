// The level notation compiler: compiled levels go through the real loader, and broken
// notation is refused with its line.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <variant>

#include "notation/LevelNotation.h"
#include "resources/Package.h"
#include "rules/LevelStart.h"
#include "support/TestGame.h"
#include "support/TgaFixtures.h"
#include "world/TextFields.h"

namespace ug {
namespace {

using test::TTestGame;

// Turns a notation into a level for the tests below. Edges are left open because most fixtures are
// tiny maps the hero could walk out of, and the edge check has a test of its own. A refused
// notation is a non-fatal failure: the test is marked failed with the described error, then goes
// on with an empty level.
TCompiledLevel Compile(std::string_view notation) {
  auto result = CompileLevelNotation(notation, {.OpenEdges = true});
  if (auto* error = std::get_if<TNotationError>(&result)) {
    ADD_FAILURE() << Describe(*error);
    return {};
  }
  // The move lets std::get hand the level out of the variant instead of copying it. The error case
  // has already returned, so the variant holds a level here.
  return std::get<TCompiledLevel>(std::move(result));
}

// The loader gets nothing but the level's text, through a file in the game's own folder, so
// whatever a test reads from the world afterwards has survived writing and parsing. A second call
// on the same game overwrites x.vkl.
void Load(TTestGame& g, const TCompiledLevel& level) {
  g.WriteFile("Levels/x.vkl", level.Text);
  LoadLevel(*g, "x.vkl", -1);
}

// The scene node of a placed object, whichever group the scene builder chose.
const TSceneNode* SceneObject(TTestGame& g, const std::string& name) {
  const TFormObjects& f = g->Form;
  // The groups are tried in this order and the first match is returned, which is unambiguous only
  // while object names are unique. A group missing from this list makes its objects look unplaced.
  for (const TSceneNode* group : {f.MapGroup, f.CloneGroup, f.StoneGroup, f.BonusGroup, f.DoorGroup, f.CreatureGroup,
                                  f.BridgeGroup, f.SpringGroup}) {
    if (const TSceneNode* node = group->FindChild(name)) return node;
  }
  // Callers must check for this before using the node.
  return nullptr;
}

// Rows 4 (top) to 0; layer 0 is shorter and layer 2 narrower than layer 1.
constexpr char Sample[] = R"(# one of everything the compiler has rules for
name: Sample
snow: 0
layer 1:
  ............
  .....S......
  ...^........
  .@.KD.C??G.E
  ##=#~_B#P##T
layer 0:
  %%&
  ***
# a comment between layers
layer 2:
  ......+
param 3 2 1 = 2        # a short spring
param 3 1 1 = 2
param 4 1 1 = 2
param 6 0 1 = 2        # the crate holds a chest
param 8 1 1 = 2        # a sound-only secret
link 8 0 1 -> 9 1
link 11 0 1 -> 0 4
hint 2 1 1 = FirstHint
)";

// Loads the sample and compares the world with coordinates worked out by hand. A column is the
// character's place in its row from 0, and rows count up from the bottom one. So the "B" in the
// lowest row of layer 1, seventh character, is cell 6 0 1, and its param line makes it hold 2.
TEST(LevelNotation, CompiledLevelLoadsCellForCell) {
  const TCompiledLevel level = Compile(Sample);
  EXPECT_EQ(level.Title, "Sample");
  TTestGame g;
  Load(g, level);
  const TWorld& w = g->World;
  EXPECT_TRUE(g.Boxes.Shown.empty());
  // The limits are the highest indices, not counts: layer 1 is 12 columns by 5 rows, which gives
  // 11 and 4. The other layers are smaller and do not shrink them.
  EXPECT_EQ(w.MapMaxX, 11);
  EXPECT_EQ(w.MapMaxY, 4);
  EXPECT_EQ((TCellTriple{w.HeroX, w.HeroY, w.HeroZ}), (TCellTriple{1, 1, 1}));
  EXPECT_EQ(w.LevelMap(1, 1, 1), TMapCell{});  // the hero takes no cell

  // Trigger says which of the two grids must hold the cell. A Param of -1 stands for no param, and
  // an empty Link for no link line.
  struct TExpected {
    int X, Y, Z, Kind;
    bool Trigger;
    int Param;
    TPoint Link;
  };
  // One cell for each kind of thing in the sample, not every cell. The two "?" at 7 1 1 and 8 1 1
  // are both listed because the first keeps its default param 1 while the second is changed to 2
  // by its param line.
  const TExpected cells[] = {
      {0, 0, 1, 1, false, -1, {}},   {2, 0, 1, 24, false, -1, {}}, {4, 0, 1, 9, false, -1, {}},
      {5, 0, 1, 25, false, -1, {}},  {6, 0, 1, 30, false, 2, {}}, {8, 0, 1, 34, false, -1, {9, 1}},
      {11, 0, 1, 23, true, -1, {0, 4}}, {3, 1, 1, 11, false, 2, {}}, {4, 1, 1, 10, false, 2, {}},
      {6, 1, 1, 19, false, -1, {}},  {7, 1, 1, 35, true, 1, {}},   {8, 1, 1, 35, true, 2, {}},
      {9, 1, 1, 33, false, -1, {}},  {11, 1, 1, 22, true, -1, {}}, {3, 2, 1, 8, false, 2, {}},
      {5, 3, 1, 3, false, -1, {}},   {0, 1, 0, 0, false, -1, {}},  {2, 1, 0, 18, false, -1, {}},
      {1, 0, 0, 6, false, -1, {}},   {6, 0, 2, 7, false, -1, {}},
  };
  for (const TExpected& e : cells) {
    SCOPED_TRACE(testing::Message() << e.X << " " << e.Y << " " << e.Z);
    // The start copy holds the grid as read, before walkers and rollers left their cells.
    const TMapCell& c = e.Trigger ? w.TriggerMap(e.X, e.Y, e.Z) : w.LevelMapStart(e.X, e.Y, e.Z);
    EXPECT_EQ(c.Name, ObjectName(e.Kind, e.X, e.Y, e.Z));
    EXPECT_EQ(c.Kind, e.Kind);
    EXPECT_EQ(c.Param, e.Param);
    EXPECT_EQ(c.Link, e.Link);
    // Nothing lands in the other grid (a spring's own cell starts its column).
    const TMapCell& other = e.Trigger ? w.LevelMap(e.X, e.Y, e.Z) : w.TriggerMap(e.X, e.Y, e.Z);
    // The spring is the one exception: it sits in the level grid at 3 2 1, while the trigger grid
    // holds 69 at the same cell. For the rest, the other grid must be empty, which reads as kind
    // -1.
    EXPECT_EQ(other.Kind, e.Kind == 8 ? 69 : -1);
  }

  // The loader raises the gate and the spring's column from their one grid line.
  EXPECT_EQ(w.LevelMap(9, 2, 1).Kind, 33);
  // A gate fills three cells. This one stands at 9 1 1, so rows 2 and 3 are also kind 33, and row
  // 4 is free again. The raised cells carry no name; that stays with the bottom cell.
  EXPECT_EQ(w.LevelMap(9, 3, 1).Kind, 33);
  EXPECT_EQ(w.LevelMap(9, 2, 1).Name, "");
  EXPECT_EQ(w.LevelMap(9, 4, 1).Kind, -1);
  // The column counts the spring's own cell: with param 2, the spring in row 2 covers rows 2 and 3
  // and leaves row 4 empty.
  EXPECT_EQ(w.TriggerMap(3, 3, 1).Kind, 69);
  EXPECT_EQ(w.TriggerMap(3, 4, 1).Kind, -1);
  int gateItems = 0;  // the kind is the fifth field of a grid item only
  // FieldOf counts from 0, so 4 is the fifth field. The comparison adds 1 for each line that
  // matches, and the total must be 1 because the file lists just the gate's bottom cell.
  for (const auto& line : SplitLines(level.Text)) gateItems += FieldOf(line, 4, ' ') == "33";
  EXPECT_EQ(gateItems, 1);

  EXPECT_TRUE(w.HintMap(2, 1, 1).Present);
  EXPECT_EQ(w.HintMap(2, 1, 1).Name, "FirstHint");
  EXPECT_EQ(w.HintMap(2, 1, 1).Picture, "");

  // A chest and a crate holding one; one counted secret and one for the sound.
  EXPECT_EQ(w.ChestsLeft, 2);
  EXPECT_EQ(w.SecretsTotal, 1);
  EXPECT_EQ(w.SnowAmount, 0);

  // Every object but the secrets has its own model, placed mid-cell on the cell's floor.
  EXPECT_EQ(w.LevelModels.size(), level.Objects.size() - 2);
  EXPECT_EQ(FindModelByName(w, ObjectName(35, 7, 1, 1)), -1);
  std::set<std::string> names;
  for (const TCompiledObject& o : level.Objects) {
    SCOPED_TRACE(o.Name);
    // The insert reports false for a name already in the set. Names have to be unique because
    // models and scene nodes are looked up by them.
    EXPECT_TRUE(names.insert(o.Name).second);
    // Grid items are split at spaces, so a space inside a name would shift the fields after it.
    EXPECT_EQ(o.Name.find_first_of("_ "), std::string::npos);
    EXPECT_NE(o.Name, "AUgrak");
    if (!o.HasModel) continue;
    const TSceneNode* node = SceneObject(g, o.Name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Position, glm::vec3(o.X + 0.5f, static_cast<float>(o.Y), o.Z + 0.5f));
  }
  // Layer 1 gives 21 objects (12 in its lowest row, 7 in the next, then the spring and the stone),
  // layer 0 gives 6 and layer 2 gives 1. The hero is not an object.
  EXPECT_EQ(names.size(), 28u);
}

// Pins the bytes of the file's head and its line ends, which reading the file back would not show
// if writer and reader changed together.
TEST(LevelNotation, FileTextIsTheLevelFormat) {
  const TCompiledLevel level = Compile(Sample);
  const auto lines = SplitLines(level.Text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "VKTA 0.8 Exp");
  // Highest column, highest row, then the hero's cell.
  EXPECT_EQ(lines[1], "11 4 1 1 1");
  // Chests, snow, secrets. The chests are the one standing in the open and the one in the crate.
  EXPECT_EQ(lines[2], "2 0 1");
  // The number is one less than the count of hints that follow, hence 0 here.
  EXPECT_EQ(lines[3], "0");  // one hint
  EXPECT_EQ(lines[4], "2 1 1 FirstHint");
  // CR LF after every line, and nothing else.
  size_t breaks = 0;
  for (size_t i = 0; i < level.Text.size(); ++i) {
    if (level.Text[i] == '\n') {
      ++breaks;
      EXPECT_EQ(level.Text[i - 1], '\r');
    }
  }
  // As many breaks as lines means that the last line is closed as well, and that SplitLines
  // reports no extra empty line after it.
  EXPECT_EQ(breaks, lines.size());
  EXPECT_EQ(level.Text.back(), '\n');
  // A notation saved with CR LF line ends compiles the same.
  std::string crlf;
  for (char c : std::string(Sample)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(Compile(crlf).Text, level.Text);
}

// The game's reader takes the compiled file back to exactly what the compiler built.
TEST(LevelNotation, CompiledFileReadsBackAsTheCompiledLevel) {
  // Compares the reader's record with the compiler's own structures, without a game or world in
  // between, so a difference found here lies in the text format and not in how a level is started.
  const TCompiledLevel level = Compile(Sample);
  const TLevelRead read = ReadLevelFile(level.Text);
  ASSERT_FALSE(read.Error) << read.Error->Message();
  const TLevelRecord& r = read.Level;
  // Both parts are optional in the record and are dereferenced just below, so a missing one has to
  // end the test here.
  ASSERT_TRUE(r.Header && r.Counters);
  EXPECT_EQ((std::vector<int>{r.Header->MaxX, r.Header->MaxY, r.Header->HeroX, r.Header->HeroY,
                              r.Header->HeroZ, r.Counters->Chests, r.Counters->Snow, r.Counters->Secrets}),
            (std::vector<int>{level.MaxX, level.MaxY, level.HeroX, level.HeroY, level.HeroZ,
                              level.Chests, level.Snow, level.Secrets}));
  ASSERT_EQ(r.Hints.size(), level.Hints.size());
  for (size_t i = 0; i < r.Hints.size(); ++i) {
    const TCompiledHint& h = level.Hints[i];
    EXPECT_EQ((TCellTriple{r.Hints[i].X, r.Hints[i].Y, r.Hints[i].Z}), (TCellTriple{h.X, h.Y, h.Z}));
    EXPECT_EQ(r.Hints[i].Name, h.Name);
    EXPECT_EQ(r.Hints[i].Picture, h.Picture);
  }
  // One cursor for each list of the file. The compiled objects are a single list, so each object
  // takes the next entry of the section it belongs to; this works only while the file keeps the
  // objects' order within every section.
  size_t grid = 0, trigger = 0, placed = 0;
  for (const TCompiledObject& o : level.Objects) {
    SCOPED_TRACE(o.Name);
    if (o.Section != TCellSection::ModelOnly) {
      const bool isGrid = o.Section == TCellSection::Grid;
      const std::vector<TLevelCell>& cells = isGrid ? r.Grid : r.Triggers;
      // A reference, so that the increment below moves the cursor of the chosen grid and leaves
      // the other alone.
      size_t& at = isGrid ? grid : trigger;
      ASSERT_LT(at, cells.size());
      const TLevelCell& c = cells[at++];
      EXPECT_EQ((TCellTriple{c.X, c.Y, c.Z}), (TCellTriple{o.X, o.Y, o.Z}));
      // The last field is false for a spring in the level grid and true for every other cell,
      // triggers included.
      EXPECT_EQ(c.Cell, (TMapCell{o.Name, o.Kind, o.Param, {o.LinkX, o.LinkY}, !isGrid || o.Kind != cell::Spring}));
    }
    if (!o.HasModel) continue;
    ASSERT_LT(placed, r.Placements.size());
    // A placement does not hold its model but an index into the record's models, so name, kind,
    // mesh and material are checked through that index and the transform on the placement itself.
    const TLevelPlacement& p = r.Placements[placed++];
    const TModel& m = r.Models[static_cast<size_t>(p.Model)];
    EXPECT_EQ(m.Name, o.Name);
    EXPECT_EQ((std::vector<int>{m.Kind, m.Mesh}), (std::vector<int>{o.Kind, o.Mesh}));
    EXPECT_EQ(m.Material, o.Material);
    EXPECT_EQ((std::vector<float>{p.X, p.Y, p.Z, p.Scale, p.Pitch, p.Roll}),
              (std::vector<float>{o.X + 0.5f, static_cast<float>(o.Y), o.Z + 0.5f, o.Scale, o.Pitch, o.Roll}));
  }
  // The loop proves that every compiled object was found; these totals prove that the file holds
  // nothing beyond them. The last one also means that no model is shared between placements.
  EXPECT_EQ(grid, r.Grid.size());
  EXPECT_EQ(trigger, r.Triggers.size());
  EXPECT_EQ(placed, r.Placements.size());
  EXPECT_EQ(r.Models.size(), placed);
}

// Runs over the default legend itself, so a character added there is tested without a change here,
// as long as it fits this small map and the rules for kinds 19, 22 and 35 below.
TEST(LevelNotation, EveryDefaultCharacterLandsWhereItsKindBelongs) {
  for (const TLegendChar& d : DefaultLegend()) {
    SCOPED_TRACE(testing::Message() << "'" << d.Symbol << "' " << d.Meaning);
    // The symbol lands at 1 1 1 with the hero at 0 0 1. The two rows above are needed: a gate
    // fills rows 1 to 3, and a spring with its default height of 3 reaches the same row, which is
    // the top one.
    const std::string notation =
        std::string("layer 1:\n  ...\n  ...\n  .") + d.Symbol + ".\n  @..\n";
    TTestGame g;
    Load(g, Compile(notation));
    const TWorld& w = g->World;
    EXPECT_TRUE(g.Boxes.Shown.empty());
    const TLegendEntry& e = d.Entry;
    const bool trigger = e.Section() == TCellSection::Trigger;
    const TMapCell& c = trigger ? w.TriggerMap(1, 1, 1) : w.LevelMapStart(1, 1, 1);
    EXPECT_EQ(c.Kind, e.Kind);
    // Without chests to find, the loader opens an exit at once.
    EXPECT_EQ(c.Param, e.Kind == 22 ? 77 : e.Param);
    EXPECT_EQ(c.Name, ObjectName(e.Kind, 1, 1, 1));
    EXPECT_EQ(w.ChestsLeft, e.Kind == 19 ? 1 : 0);
    EXPECT_EQ(w.SecretsTotal, e.Kind == 35 ? 1 : 0);
    const int model = FindModelByName(w, c.Name);
    // Secrets, kind 35, are the only default characters without a model, so the model checks that
    // follow are skipped for them.
    ASSERT_EQ(model >= 0, e.Kind != 35);
    if (model < 0) continue;
    const TModel& m = w.LevelModels[static_cast<size_t>(model)];
    EXPECT_EQ(m.Kind, e.Kind);
    EXPECT_EQ(m.Mesh, e.Mesh);
    EXPECT_EQ(m.Material, e.Material);
    EXPECT_FALSE(m.Material.empty());
  }
}

// Covers a default character redefined ("#"), one that gives only a kind and a param ("k"), a
// decoration with its full transform ("t") and a character with its own kind, mesh and material
// ("x"). The bottom row is row 0, which puts "t" at 1 2 1, "k" at 1 1 1 and "x" at 2 1 1.
TEST(LevelNotation, LevelLegendOverridesAndAddsCharacters) {
  const TCompiledLevel level = Compile(R"(
legend # = kind 1 mesh 12 material Ground02     # ground of another colour
legend k = kind 11 param 7
legend t = kind 18 mesh 60 material Pine scale 0.5 pitch 90 roll -45 nogrid
legend x = kind 40 mesh 61 material Crystal
chests: 4
secrets: 3
snow: 2
layer 1:
  .t.
  @kx
  ###
)");
  TTestGame g;
  Load(g, level);
  const TWorld& w = g->World;
  EXPECT_TRUE(g.Boxes.Shown.empty());
  const TModel& ground = w.LevelModels[static_cast<size_t>(FindModelByName(w, "ABlock0x0x1"))];
  EXPECT_EQ(ground.Material, "Ground02");
  EXPECT_EQ(w.LevelMap(1, 1, 1).Param, 7);
  // Fields left out come from the kind's default character.
  const int key = FindModelByName(w, ObjectName(11, 1, 1, 1));
  ASSERT_GE(key, 0);
  // The "k" line names no material, so the expected value is read from the default legend and
  // follows any change made there.
  EXPECT_EQ(w.LevelModels[static_cast<size_t>(key)].Material, DefaultEntryOfKind(11)->Material);
  EXPECT_EQ(w.LevelMap(2, 1, 1).Kind, 40);
  // A decoration: placed with its transform, but in neither grid.
  const std::string tree = ObjectName(18, 1, 2, 1);
  // An untouched cell equals a default TMapCell, so this checks every field and not just the kind.
  EXPECT_EQ(w.LevelMap(1, 2, 1), TMapCell{});
  EXPECT_EQ(w.TriggerMap(1, 2, 1), TMapCell{});
  const TSceneNode* node = SceneObject(g, tree);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Position, glm::vec3(1.5f, 2.0f, 1.5f));
  EXPECT_EQ(node->Scale, glm::vec3(0.5f));
  EXPECT_FLOAT_EQ(node->Pitch, 90.0f);
  EXPECT_FLOAT_EQ(node->Roll(), -45.0f);
  EXPECT_EQ(node->Material, "Pine");
  const int model = FindModelByName(w, tree);
  ASSERT_GE(model, 0);
  EXPECT_EQ(w.LevelModels[static_cast<size_t>(model)].Mesh, 60);
  // Counters given in the notation are taken as they are.
  EXPECT_EQ(w.ChestsLeft, 4);
  EXPECT_EQ(w.SecretsTotal, 3);
  EXPECT_EQ(w.SnowAmount, 2);
}


TEST(LevelNotation, HintPicturesComeFromTheResourceFile) {
  // The file name may be written with or without percent signs. Both spellings must end up as
  // "%tip.tga%" in the hint, while the material is found under the bare name without its
  // extension.
  for (const char* picture : {"%tip.tga%", "tip.tga"}) {
    SCOPED_TRACE(picture);
    TTestGame g;
    // The package has to be in the game's folder before the level is loaded, since the picture is
    // taken from it.
    g.WriteFile("data.hdp", WritePackage({{"tip.tga", test::OnePixelTga()}}));
    Load(g, Compile(std::string("layer 1:\n  @.\nhint 1 0 1 = Tip ") + picture + "\n"));
    EXPECT_TRUE(g.Boxes.Shown.empty());
    EXPECT_EQ(g->World.HintMap(1, 0, 1).Picture, "%tip.tga%");
    EXPECT_NE(g->MLTutorial.Find("tip"), nullptr);
  }
}

// Fills all 50 columns and 50 rows, with a gate and a spring column that both end exactly in the
// last row, so an off-by-one in a limit shows up as a refusal or an empty cell.
TEST(LevelNotation, LargestLevelFitsTheGrid) {
  std::string notation = "layer 1:\n";
  // Rows are written top first, so the loop counts down. Row 0 is all ground, the hero stands on
  // it in row 1, and the gate in row 47 fills rows 47 to 49.
  for (int y = 49; y >= 0; --y) {
    std::string row(50, y == 0 ? '#' : '.');
    if (y == 1) row[0] = '@';
    if (y == 47) row[49] = 'G';  // the gate's top is row 49
    notation += "  " + row + "\n";
  }
  // Layer 0 has a single row, so the spring is at 0 0 0. Its own cell counts, and a height of 50
  // therefore covers rows 0 to 49.
  notation += "layer 0:\n  ^\nparam 0 0 0 = 50\n";
  TTestGame g;
  Load(g, Compile(notation));
  EXPECT_TRUE(g.Boxes.Shown.empty());
  EXPECT_EQ(g->World.MapMaxX, 49);
  EXPECT_EQ(g->World.MapMaxY, 49);
  EXPECT_EQ(g->World.LevelMap(49, 49, 1).Kind, 33);
  EXPECT_EQ(g->World.TriggerMap(0, 49, 0).Kind, 69);
  EXPECT_EQ(g->World.LevelMap(49, 0, 1).Name, "ABlock49x0x1");
}

// The pack makers' guide shows whole levels; they must keep compiling.
// Past the last column and above the top row the grid is empty over an unseen floor: a level
// whose hero can get there is refused, naming the first such cell.
TEST(LevelNotation, RefusesALevelTheHeroCanLeave) {
  // Outside is the cell the message must name. The first map has columns 0 to 3 and the hero in
  // row 1, so walking right brings him to 4 1 1. In the spring case the column starts in row 1 and
  // reaches row 3, above the wall, and the way out is 6 3 1. Most refused maps have a closed twin,
  // which keeps the check from refusing too much.
  const struct {
    const char* Notation;
    const char* Outside;  // nullptr: the level is closed
  } cases[] = {
      {"layer 1:\n  ....\n  .@..\n  ####\n", "4 1 1"},
      {"layer 1:\n  ....\n  .@.#\n  ####\n", nullptr},
      {"layer 1:\n  ....\n  .@.=\n  ####\n", nullptr},
      // Over a gap only a stone pushed in can fill.
      {"layer 1:\n  @.S.....\n  ###.####\n", "8 1 1"},
      {"layer 1:\n  @.......\n  ###.####\n", nullptr},
      // Up a spring column, then along the top row.
      {"layer 1:\n  ......\n  ..####\n  @^.#..\n  ######\n", "6 3 1"},
      // Through a tunnel to the far side of a wall.
      {"layer 1:\n  @T..#...\n  ########\nlink 1 1 1 -> 6 1\n", "8 1 1"},
      {"layer 1:\n  @T..#..#\n  ########\nlink 1 1 1 -> 6 1\n", nullptr},
      // Water ends the way.
      {"layer 1:\n  @.~...\n  ######\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Notation);
    // Compiled without options, unlike in Compile above, because the edge check is on by default
    // and is what is tested here.
    const auto result = CompileLevelNotation(c.Notation);
    const auto* error = std::get_if<TNotationError>(&result);
    if (c.Outside == nullptr) {
      EXPECT_EQ(error, nullptr) << (error ? error->Message : "");
    } else {
      ASSERT_NE(error, nullptr);
      // The word before the cell and the space after it mark its ends, so "4 1 1" cannot match
      // inside "14 1 1" or "4 1 12".
      EXPECT_NE(error->Message.find(std::string("to ") + c.Outside + " "), std::string::npos) << error->Message;
    }
  }
  // Fixtures that never reach a player may leave the edges open.
  EXPECT_TRUE(std::holds_alternative<TCompiledLevel>(CompileLevelNotation(cases[0].Notation, {.OpenEdges = true})));
}

// Collects the fenced blocks of the guide and compiles each one that holds a layer 1, with the
// edge check on, as a pack maker's level would be.
TEST(LevelNotation, GuideExamplesCompile) {
  std::ifstream in(std::string(UG_SOURCE_DIR) + "/data/levels/README.md");
  std::string line, block;
  bool inBlock = false;
  int levels = 0;
  while (std::getline(in, line)) {
    // True only when the line starts with the fence, so an opening fence followed by a language
    // name counts too.
    if (line.rfind("```", 0) == 0) {
      // The line break in the search text means that "layer 1:" must start a line after the first.
      // A block that opens with it is passed over, and so are fragments without that layer.
      if (inBlock && block.find("\nlayer 1:") != std::string::npos) {
        SCOPED_TRACE(block);
        auto result = CompileLevelNotation(block);
        if (auto* error = std::get_if<TNotationError>(&result)) ADD_FAILURE() << Describe(*error);
        ++levels;
      }
      // Every fence switches between inside and outside, so a fence left unclosed in the guide
      // would swap text and examples from there on.
      inBlock = !inBlock;
      block.clear();
    } else if (inBlock) {
      block += line + "\n";
    }
  }
  // The exact number guards against a test that checks nothing: a guide that cannot be opened
  // gives 0. Adding or removing a whole level in the guide means changing it.
  EXPECT_EQ(levels, 2);
}

// Line counts from 1 in the notation. It is 0 when the fault belongs to no single line, such as a
// missing hero. Notation is a bare pointer, so the text behind it must outlive the table.
struct TErrorCase {
  const char* Notation;
  int Line;
  const char* Message;  // a part of the message
};

TEST(LevelNotation, ErrorsNameTheirLine) {
  // The hero and 50 free cells make 51, one more than a row may have.
  const std::string wide = "layer 1:\n  @" + std::string(50, '.') + "\n";
  std::string tall = "layer 1:\n  @\n";
  for (int i = 0; i < 50; ++i) tall += "  #\n";
  const TErrorCase cases[] = {
      {"layer 1:\n  @.X\n", 2, "unknown character \"X\" in column 3"},
      {"layer 1:\n  @..\n  ##\n", 3, "2 cells wide, the first row of layer 1 is 3"},
      {"layer 1:\n  ...\n", 0, "no hero"},
      {"", 0, "no hero"},
      {"layer 1:\n  @.\nlayer 2:\n  .@\n", 4, "a second hero at 1 0 2 (the first is on line 2)"},
      {wide.c_str(), 2, "51 cells wide; a level is at most 50"},
      {tall.c_str(), 52, "taller than 50 rows"},
      {"  ##\n", 1, "indented line outside a layer"},
      {"layer 1:\n  @.\nwall 1 2\n", 3, "unknown line \"wall 1 2\""},
      {"layer 3:\n  @\n", 1, "layer 3 is outside 0..2"},
      {"layer 1:\n  @\nlayer 1:\n  .\n", 3, "layer 1 is given twice (first on line 1)"},
      {"layer 1:\n\nlayer 0:\n  @\n", 1, "layer 1 has no rows"},
      {"snow: lots\nlayer 1:\n  @\n", 1, "snow: \"lots\" is not a whole number"},
      {"snow: auto\nlayer 1:\n  @\n", 1, "\"auto\" is not a whole number"},
      {"chests: -1\nlayer 1:\n  @\n", 1, "chests -1 is outside"},
      {"name: A\nname: B\nlayer 1:\n  @\n", 2, "name is given twice (first on line 1)"},
      {"chests 3\nlayer 1:\n  @\n", 1, "chests needs a colon"},
      {"layer 1:\n  @K\nparam 1 0 1 = 2\nparam 1 0 1 = 3\n", 4,
       "a second param for the \"K\" (kind 11) at 1 0 1 (the first is on line 3)"},
      {"layer 1:\n  @K\nparam 0 0 1 = 2\n", 3, "param 0 0 1: the cell is empty"},
      {"layer 1:\n  @K\nparam 7 0 1 = 2\n", 3, "the cell is empty (outside the level)"},
      {"layer 1:\n  @#\nparam 1 0 1 = 2\n", 3, "the \"#\" (kind 1) at 1 0 1 takes no param"},
      {"layer 1:\n  @K\nparam 1 0 1 = two\n", 3, "param: \"two\" is not a whole number"},
      {"layer 1:\n  @K\nparam 1 0 1 2\n", 3, "a param line reads"},
      {"layer 1:\n  @K\nparam 60 0 1 = 2\n", 3, "column 60 is outside 0..49"},
      {"layer 1:\n  @B\nparam 1 0 1 = 9\n", 3, "a crate holds"},
      {"layer 1:\n  @?\nparam 1 0 1 = 0\n", 3, "a secret is 1 (counted) or 2"},
      {"layer 1:\n  @K\nparam 1 0 1 = -2\n", 3, "a key number is 0 or more"},
      {"layer 1:\n  @S\nlink 1 0 1 -> 0 0\n", 3, "takes no link"},
      {"layer 1:\n  @T\nlink 1 0 1 -> 5 0\n", 3, "the link to 5 0 points outside the level"},
      {"layer 1:\n  @.\nlink 1 0 1 -> 0 0\n", 3, "link 1 0 1: the cell is empty"},
      {"layer 1:\n  @P#\nlink 1 0 1 -> 2 0\n", 3, "which is no gate's bottom cell in layer 1"},
      {"layer 1:\n  @P\nlink 1 0 1 > 2 0\n", 3, "a link line reads"},
      {"layer 1:\n  ..\n  ..\n  .#\n  @G\n", 5, "needs the two cells above it free, but row 1 "
                                              "holds the \"#\" (kind 1) at 1 1 1"},
      {"layer 1:\n  .@\n  ..\n  .G\n", 4, "needs the two cells above it free, but row 2 holds "
                                          "the hero"},
      {"layer 1:\n  ..\n  @G\n", 3, "three cells tall and runs past the top row 1"},
      {"layer 0:\n  .\n  .\n  G\nlayer 1:\n  @\n", 4, "belongs in layer 1"},
      {"layer 2:\n  E\nlayer 1:\n  @\n", 2, "belongs in layer 1"},
      {"layer 1:\n  .\n  ^\n  @\n", 3, "shoots 3 rows high, past the top row 2"},
      {"layer 1:\n  .\n  .\n  ^\n  @\nparam 0 1 1 = 60\n", 6, "shoots 60 rows high"},
      {"layer 1:\n  .\n  ^\n  @\nparam 0 1 1 = 0\n", 5, "a spring column is 1 cell or more"},
      {"layer 1:\n  .\n  E\n  ^\n  @\n", 4, "the column of the \"^\" (kind 8) at 0 1 1 runs into "
                                            "the \"E\" (kind 22) at 0 2 1"},
      {"layer 1:\n  @.\nhint 5 0 1 = Far\n", 3, "the hint at 5 0 1 is outside the level"},
      {"layer 1:\n  @.\nhint 1 0 1 = A\nhint 1 0 1 = B\n", 4, "a second hint at 1 0 1"},
      {"layer 1:\n  @.\nhint 1 0 1 A\n", 3, "a hint line reads"},
      {"layer 1:\n  @.\nhint 1 0 1 = A %%\n", 3, "is not a file name"},
      {"legend XY = kind 1\nlayer 1:\n  @\n", 1, "a legend character is a single character"},
      {"legend . = kind 1\nlayer 1:\n  @\n", 1, "cannot be used"},
      {"legend X = kind 1\nlegend X = kind 3\nlayer 1:\n  @\n", 2, "given twice (first on line 1)"},
      {"legend X = mesh 1\nlayer 1:\n  @\n", 1, "a legend line reads"},
      {"legend X = kind 1 colour red\nlayer 1:\n  @\n", 1, "unknown word \"colour\""},
      {"legend X = kind 1 scale 1,5\nlayer 1:\n  @\n", 1, "scale: \"1,5\" is not a number"},
      {"legend X = kind 1 mesh\nlayer 1:\n  @\n", 1, "\"mesh\" needs a value"},
      {"legend X = kind 41 mesh 3\nlayer 1:\n  @\n", 1, "a mesh needs a material"},
      {"legend X = kind 41 nogrid\nlayer 1:\n  @\n", 1, "a nogrid character needs a mesh"},
      {"legend t = kind 5 nogrid\nlayer 1:\n  @t\nparam 1 0 1 = 1\n", 4, "nogrid decoration"},
  };
  for (const TErrorCase& c : cases) {
    SCOPED_TRACE(c.Notation);
    // The edge check is on here as well, and several of these maps are open at the side, so the
    // fault listed has to be reported ahead of an open edge.
    auto result = CompileLevelNotation(c.Notation);
    const auto* error = std::get_if<TNotationError>(&result);
    // A case that compiles by mistake ends the whole test, because the error is dereferenced next;
    // a wrong line or message lets the remaining cases run.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Line, c.Line) << error->Message;
    // Only a part of the message is compared, so the wording around it may change freely. The full
    // message is printed on failure.
    EXPECT_NE(error->Message.find(c.Message), std::string::npos) << error->Message;
  }
  TNotationError e{7, "unknown character \"X\""};
  EXPECT_EQ(Describe(e), "line 7: unknown character \"X\"");
}

}  // namespace
}  // namespace ug
