// The level editor's model: the document's edits and undo, the checks that name a cell, and
// the level's two stored forms read back unchanged (every shipped level included).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <variant>

#include "PackSettings.h"
#include "editor/Checks.h"
#include "editor/EditorLevel.h"
#include "editor/LevelText.h"
#include "platform/Files.h"
#include "world/Language.h"

namespace ug::editor {
namespace {

// ReadEditorLevel returns a level or an error text. An error is recorded as a failure that does
// not stop the test, and an empty level comes back, so the caller's later comparisons still run.
// Both stored forms go through here: the drawn notation and the level file that starts with
// "VKTA".
TEditorLevel Read(std::string_view text) {
  auto read = ReadEditorLevel(text);
  if (auto* error = std::get_if<std::string>(&read)) {
    ADD_FAILURE() << *error;
    return {};
  }
  // Moving out is fine because read is not used again; it saves copying the whole grid.
  return std::get<TEditorLevel>(std::move(read));
}

// Gives the level file's text, or an empty string with a recorded failure. The failure matters:
// without it, two levels that both fail to compile would give equal empty strings and pass a
// comparison.
std::string Compiled(const TEditorLevel& level) {
  auto compiled = CompileEditorLevel(level);
  if (auto* error = std::get_if<std::string>(&compiled)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::get<TCompiledLevel>(compiled).Text;
}

// An unreadable file becomes an empty string plus a recorded failure, so the caller carries on and
// the log names the path.
std::string FileText(const std::filesystem::path& path) {
  auto text = ReadWholeFile(path.string());
  if (!text) ADD_FAILURE() << "cannot read " << path;
  return text.value_or("");
}

// --- The document ---

TEST(EditorDocument, PlaceEraseUndoRedo) {
  // Cells are x, y, layer, counted from 0, so this level has x 0 to 5 and y 0 to 3, and x 6 below
  // is just outside. The edit calls return whether they changed anything, and a refused edit
  // leaves no undo step, which the undo counts further down rely on.
  TEditorDocument doc(TEditorLevel(6, 4));
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(doc.Place({1, 0, 1}, '#'));
  EXPECT_FALSE(doc.Place({1, 0, 1}, '#'));   // already there: no step
  EXPECT_FALSE(doc.Place({6, 0, 1}, '#'));   // outside
  EXPECT_FALSE(doc.Place({2, 0, 1}, '\x01')); // no legend entry
  EXPECT_TRUE(doc.SetParam({1, 0, 1}, 4));
  EXPECT_TRUE(doc.Place({1, 0, 1}, 'S'));    // the param goes with the ground
  EXPECT_EQ(doc.Level().At({1, 0, 1}), 'S');
  EXPECT_TRUE(doc.Level().Params.empty());
  EXPECT_TRUE(doc.Erase({1, 0, 1}));
  EXPECT_FALSE(doc.Erase({1, 0, 1}));
  EXPECT_EQ(doc.Level().At({1, 0, 1}), Empty);

  // Four steps stand here: place '#', set its param, place 'S', erase. The first undo brings back
  // 'S'; the second brings back '#' together with its param 4, as placing 'S' had removed both in
  // one step. The redo then reapplies 'S' and leaves the erase still to be redone.
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Level().At({1, 0, 1}), 'S');
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Level().Params.at({1, 0, 1}), 4);
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(doc.Level().At({1, 0, 1}), 'S');
  EXPECT_TRUE(doc.CanRedo());
  doc.Place({3, 0, 1}, '#');  // a new edit drops what could be redone
  EXPECT_FALSE(doc.CanRedo());
}

// The six placements and the erase between BeginStroke and EndStroke undo together: one undo
// empties the row and brings 'C' back. The next undo takes 'C' away, and CanUndo being false then
// proves there were exactly two steps.
TEST(EditorDocument, AStrokeIsOneUndoStep) {
  TEditorDocument doc(TEditorLevel(6, 4));
  doc.Place({0, 3, 1}, 'C');
  doc.BeginStroke();
  for (int x = 0; x < 6; ++x) doc.Place({x, 0, 1}, '#');
  doc.Erase({0, 3, 1});
  doc.EndStroke();
  ASSERT_TRUE(doc.Undo());
  for (int x = 0; x < 6; ++x) EXPECT_EQ(doc.Level().At({x, 0, 1}), Empty);
  EXPECT_EQ(doc.Level().At({0, 3, 1}), 'C');
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.CanUndo());
}

// A level holds one hero, so placing a second moves the first. The move is a single step: one undo
// clears 4 2 and puts the hero back at 1 1. Layer 0 is refused because the hero belongs in layer
// 1, the play layer.
TEST(EditorDocument, TheHeroMovesAndStaysInThePlayLayer) {
  TEditorDocument doc(TEditorLevel(6, 4));
  EXPECT_FALSE(doc.Place({1, 1, 0}, HeroSymbol));
  EXPECT_TRUE(doc.Place({1, 1, 1}, HeroSymbol));
  EXPECT_TRUE(doc.Place({4, 2, 1}, HeroSymbol));
  EXPECT_EQ(doc.Level().At({1, 1, 1}), Empty);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments;
  // braces alone do not protect them from the preprocessor.
  EXPECT_EQ(doc.Level().Hero(), (TCell{4, 2, 1}));
  EXPECT_FALSE(doc.SetParam({4, 2, 1}, 1));
  doc.Undo();
  EXPECT_EQ(doc.Level().Hero(), (TCell{1, 1, 1}));
}

TEST(EditorDocument, LinksParamsAndHints) {
  TEditorDocument doc(TEditorLevel(8, 5));
  // Links and params need an item in the cell, so both calls fail on an empty one. A link's target
  // is a TPoint, x and y without a layer.
  EXPECT_FALSE(doc.SetLink({1, 0, 1}, TPoint{5, 0}));  // nothing there
  EXPECT_FALSE(doc.SetParam({1, 0, 1}, 2));
  doc.Place({1, 0, 1}, 'P');
  EXPECT_TRUE(doc.SetLink({1, 0, 1}, TPoint{5, 0}));
  EXPECT_EQ(doc.Level().Links.at({1, 0, 1}), (TPoint{5, 0}));
  // Passing nullopt removes the link, and the map entry goes with it rather than staying behind
  // empty.
  EXPECT_TRUE(doc.SetLink({1, 0, 1}, std::nullopt));
  EXPECT_TRUE(doc.Level().Links.empty());
  // Unlike a link or a param, a hint may stand on an empty cell. It still has to lie inside the
  // level: x 9 is refused at width 8.
  EXPECT_TRUE(doc.SetHint({2, 2, 1}, THintText{"Look", "%hint01.tga%"}));
  EXPECT_FALSE(doc.SetHint({9, 2, 1}, THintText{"Out", ""}));
  doc.Place({2, 2, 1}, 'K');
  EXPECT_TRUE(doc.Level().Hints.empty());  // the cell's old contents went, its hint with them
  doc.Undo();
  EXPECT_EQ(doc.Level().Hints.at({2, 2, 1}).Name, "Look");
}

// Shrinking 10 by 6 to 5 by 4 keeps cells with x below 5 and y below 4, since y counts up from the
// bottom. Params and hints go with their cells, and a link survives when both its plate and its
// target stay inside.
TEST(EditorDocument, ResizeKeepsWhatStaysInside) {
  TEditorLevel level(10, 6);
  level.Ref({1, 1, 1}) = 'P';
  level.Ref({8, 1, 1}) = 'P';
  level.Ref({2, 1, 1}) = 'K';
  level.Ref({2, 5, 1}) = 'K';
  level.Links[{1, 1, 1}] = {3, 1};  // both ends stay
  level.Links[{8, 1, 1}] = {3, 1};  // its plate goes
  level.Params[{2, 1, 1}] = 2;
  level.Params[{2, 5, 1}] = 3;      // above the new top
  level.Hints[{7, 0, 1}] = {"Far", ""};
  TEditorLevel pointsOut = level;
  pointsOut.Links[{1, 1, 1}] = {9, 0};  // its gate goes
  // The number is how many links should be left. In level, 1 1 -> 3 1 stays and the one from 8 1
  // goes, leaving 1. In pointsOut the first link leads to x 9, outside the new width, so none is
  // left.
  for (const auto& [start, links] : {std::pair{level, 1u}, std::pair{pointsOut, 0u}}) {
    TEditorDocument doc(start);
    ASSERT_TRUE(doc.Resize(5, 4));
    const TEditorLevel& small = doc.Level();
    EXPECT_EQ(small.Width, 5);
    EXPECT_EQ(small.Height, 4);
    EXPECT_EQ(small.At({2, 1, 1}), 'K');
    EXPECT_EQ(small.Links.size(), links);
    EXPECT_EQ(small.Params, (std::map<TCell, int>{{{2, 1, 1}, 2}}));
    EXPECT_TRUE(small.Hints.empty());
    doc.Undo();
    // Comparing whole levels shows that undo restores the cut cells along with their links, params
    // and hints.
    EXPECT_EQ(doc.Level(), start);
  }
  // Both ends of the allowed range: a side of 0 and a side one past MaxSide are refused.
  TEditorDocument doc(level);
  EXPECT_FALSE(doc.Resize(0, 4));
  EXPECT_FALSE(doc.Resize(MaxSide + 1, 4));
}

// Makes 50 edits more than the history holds and expects exactly UndoDepth of them to be undone.
TEST(EditorDocument, UndoReachesBackItsDepth) {
  TEditorDocument doc(TEditorLevel(MaxSide, MaxSide));
  const int edits = static_cast<int>(UndoDepth) + 50;
  // Fills row after row so that every edit hits a fresh cell; a repeated cell would make no step
  // and spoil the count. The checks below need a MaxSide of 50: edits 0 to 49 then fill row 0 and
  // stay, while edit 50 at 0 1 is the oldest one that can be undone.
  for (int i = 0; i < edits; ++i) doc.Place({i % MaxSide, i / MaxSide, 1}, '#');
  int undone = 0;
  while (doc.Undo()) ++undone;
  EXPECT_EQ(undone, static_cast<int>(UndoDepth));
  // The oldest edits are past the depth and stay.
  EXPECT_EQ(doc.Level().At({0, 0, 1}), '#');
  EXPECT_EQ(doc.Level().At({49, 0, 1}), '#');
  EXPECT_EQ(doc.Level().At({0, 1, 1}), Empty);
  while (doc.Redo()) {}
  EXPECT_EQ(doc.Level().At({(edits - 1) % MaxSide, (edits - 1) / MaxSide, 1}), '#');
}

// Modified follows the saved state, not the number of edits: undoing past the save makes the
// document modified, and redoing back to it makes it unmodified again.
TEST(EditorDocument, ModifiedUntilSavedOrUndoneBack) {
  TEditorDocument doc(TEditorLevel(6, 4));
  doc.Place({0, 0, 1}, '#');
  EXPECT_TRUE(doc.Modified());
  doc.MarkSaved();
  EXPECT_FALSE(doc.Modified());
  doc.Undo();
  EXPECT_TRUE(doc.Modified());
  doc.Redo();
  EXPECT_FALSE(doc.Modified());
  TEditorLevel titled = doc.Level();
  titled.Title = "Named";
  // Change takes a whole level, so a new title alone counts as an edit although no cell differs.
  doc.Change(titled);
  EXPECT_TRUE(doc.Modified());
}

// --- The checks ---

// A closed room: the hero at 1 1, the exit at 5 1; the cases draw over it.
constexpr char Room[] = R"(layer 1:
  #######
  #.....#
  #.....#
  #@...E#
  #######
)";

// Notation is read first, then Edit alters the level in place. Edit writes past TEditorDocument,
// so a case can hold what the document refuses, such as a param on the hero. It is a plain
// function pointer, so its lambdas cannot capture. An empty At means the problem belongs to no
// single cell.
struct TCheckCase {
  const char* Name;
  std::string Notation;
  void (*Edit)(TEditorLevel&);
  std::optional<TCell> At;
  std::string_view Message;  // empty: the level passes
};

// Wraps bare rows into a notation with a play layer. Rows need their two-space indent and a
// closing newline; lines holds what follows the drawing, such as param, link or legend lines. The
// bottom row is y 0, so in a three-row drawing the hero's row is y 1.
std::string Drawn(std::string_view rows, std::string_view lines = {}) {
  return "layer 1:\n" + std::string(rows) + std::string(lines);
}

// Lets cases that are complete as drawn fill the Edit slot, so the loop can call it without a null
// check.
void NoEdit(TEditorLevel&) {}

TEST(EditorChecks, EachFaultNamesItsCell) {
  const TCheckCase cases[] = {
      {"a closed room", Room, NoEdit, std::nullopt, ""},
      {"an own exit character", Drawn("  #######\n  #@...x#\n  #######\n", "legend x = kind 22\n"), NoEdit,
       std::nullopt, ""},
      {"no hero", Drawn("  #######\n  #....E#\n  #######\n"), NoEdit, std::nullopt, "нет героя"},
      {"two heroes", Drawn("  #######\n  #@.@.E#\n  #######\n"), NoEdit, TCell{3, 1, 1}, "второй герой"},
      {"no exit", Drawn("  #######\n  #@....#\n  #######\n"), NoEdit, std::nullopt, "нет выхода"},
      {"an exit far behind", Room, [](TEditorLevel& l) { l.Ref({2, 1, 0}) = 'E'; }, TCell{2, 1, 0},
       "выход только в игровом слое"},
      {"a gate near", Room, [](TEditorLevel& l) { l.Ref({2, 1, 2}) = 'G'; }, TCell{2, 1, 2},
       "ворота только в игровом слое"},
      {"a gate under the top", Room, [](TEditorLevel& l) { l.Ref({3, 3, 1}) = 'G'; }, TCell{3, 3, 1},
       "ворота не помещаются в уровень"},
      {"a stone over a gate", Room,
       [](TEditorLevel& l) {
         // A gate takes three cells, here y 1 to 3, and the stone sits in the topmost. The problem
         // names the gate's bottom cell, not the stone's.
         l.Ref({3, 1, 1}) = 'G';
         l.Ref({3, 3, 1}) = 'S';
       },
       TCell{3, 1, 1}, "над воротами нужны две пустые клетки"},
      {"a spring through the roof", Room,
       [](TEditorLevel& l) {
         // Room is five rows high, y 0 to 4, so a column of 5 starting from y 1 cannot fit.
         l.Ref({2, 1, 1}) = '^';
         l.Params[{2, 1, 1}] = 5;
       },
       TCell{2, 1, 1}, "столб пружины не помещается в уровень"},
      {"a spring under a secret", Room,
       [](TEditorLevel& l) {
         // No param is set here, so the spring's default height applies; the case relies on it
         // reaching the secret two cells up.
         l.Ref({2, 1, 1}) = '^';
         l.Ref({2, 3, 1}) = '?';
       },
       TCell{2, 1, 1}, "столб пружины упирается в выход, туннель или секрет"},
      {"a plate alone", Room, [](TEditorLevel& l) { l.Ref({2, 1, 1}) = 'P'; }, TCell{2, 1, 1},
       "плита не связана с воротами"},
      {"a plate to a stone", Drawn("  #######\n  #.....#\n  #.....#\n  #@PS.E#\n  #######\n", "link 2 1 1 -> 3 1\n"),
       NoEdit, TCell{2, 1, 1}, "плита должна вести к нижней клетке ворот"},
      {"a plate to its gate", Drawn("  #######\n  #.....#\n  #.....#\n  #@PG.E#\n  #######\n", "link 2 1 1 -> 3 1\n"),
       NoEdit, std::nullopt, ""},
      {"a tunnel nowhere", Room, [](TEditorLevel& l) { l.Ref({2, 1, 1}) = 'T'; }, TCell{2, 1, 1},
       "туннель никуда не ведёт"},
      {"a tunnel out", Room,
       [](TEditorLevel& l) {
         // The target's x of 30 lies far outside Room, which is 7 wide.
         l.Ref({2, 1, 1}) = 'T';
         l.Links[{2, 1, 1}] = {30, 1};
       },
       TCell{2, 1, 1}, "туннель ведёт за пределы уровня"},
      {"a link from a stone", Room,
       [](TEditorLevel& l) {
         l.Ref({2, 1, 1}) = 'S';
         l.Links[{2, 1, 1}] = {3, 1};
       },
       TCell{2, 1, 1}, "этому предмету связь не нужна"},
      {"a param on the hero", Room, [](TEditorLevel& l) { l.Params[{1, 1, 1}] = 2; }, TCell{1, 1, 1},
       "этому предмету параметр не нужен"},
      {"a door without its key", Drawn("  #######\n  #@K.DE#\n  #######\n", "param 4 1 1 = 2\n"), NoEdit,
       TCell{4, 1, 1}, "у двери нет ключа"},
      {"a door keyed by a crate", Drawn("  #######\n  #@.BDE#\n  ###B###\n", "param 3 1 1 = 7\nparam 4 1 1 = 2\n"),
       NoEdit, std::nullopt, ""},
      {"an own key character", Drawn("  #######\n  #@k.DE#\n  #######\n", "param 4 1 1 = 2\nlegend k = kind 11 param 2\n"),
       NoEdit, std::nullopt, ""},
      {"an open right wall", Drawn("  #######\n  #.....#\n  #@...E.\n  #######\n"), NoEdit, TCell{6, 1, 1},
       "герой может уйти за край уровня"},
      {"a crate's bad param", Room,
       [](TEditorLevel& l) {
         // The compiler refuses this param, so the fault arrives as the general "does not build"
         // message without a cell in At. The cell is named in the Detail text, which
         // CompilerMessagesNameTheCell checks.
         l.Ref({2, 1, 1}) = 'B';
         l.Params[{2, 1, 1}] = 9;
       },
       std::nullopt, "уровень не собирается"},
  };
  // Each case expects exactly one problem, so a new drawing must be legal in everything but the
  // fault it shows; a missing exit, say, would add a second problem.
  for (const TCheckCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditorLevel level = Read(c.Notation);
    c.Edit(level);
    const std::vector<TProblem> problems = CheckLevel(level);
    if (c.Message.empty()) {
      // front() is safe to write here because the streamed part is evaluated when the expectation
      // fails, which means the list is not empty.
      EXPECT_TRUE(problems.empty()) << problems.front().Message << " " << problems.front().Detail;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << problems.front().Message;
    // The check names a message id; the Russian player reads this text.
    EXPECT_EQ(Translate(TLanguage::Russian, problems[0].Message), c.Message);
    EXPECT_EQ(problems[0].At, c.At);
    // Detail carries the compiler's own text, so it must be filled for these two messages and
    // empty for the others. The hero leaving through the edge has both a Detail and a cell.
    const bool fromCompiler = c.Message == "уровень не собирается" || c.Message == "герой может уйти за край уровня";
    EXPECT_EQ(problems[0].Detail.empty(), !fromCompiler) << problems[0].Detail;
  }
}

// Uses the crate with the bad param again, to show that the compile error begins with the cell and
// layer and that CheckLevel hands the same text on unchanged as Detail.
TEST(EditorChecks, CompilerMessagesNameTheCell) {
  TEditorLevel level = Read(Room);
  level.Ref({2, 1, 1}) = 'B';
  level.Params[{2, 1, 1}] = 9;
  const auto compiled = CompileEditorLevel(level);
  ASSERT_TRUE(std::holds_alternative<std::string>(compiled));
  EXPECT_TRUE(std::get<std::string>(compiled).starts_with("cell 2, 1 (layer 1): ")) << std::get<std::string>(compiled);
  EXPECT_EQ(CheckLevel(level).at(0).Detail, std::get<std::string>(compiled));
}

// --- The stored forms ---

// One of each line the notation has, with fractions that must survive the trip.
constexpr char Everything[] = R"(name: Everything # kept
title: Всё сразу
snow: 12
chests: 3
secrets: auto
layer 1:
  ##########
  #........#
  #....x...#
  #.^...G..#
  #@KDP.T?E#
  ####B#####
layer 0:
  &&t&&&&&&&
layer 2:
  .+..
param 2 1 1 = 2
param 3 1 1 = 2
param 4 0 1 = 2
param 2 2 1 = 2
link 4 1 1 -> 6 2
link 6 1 1 -> 1 4
hint 1 1 1 = Welcome %hint01.tga%
hint 5 3 1 = Plain
legend x = kind 3 mesh 3 material Marble scale 0.0123457 pitch 90.5 roll -12.75 param 4
legend t = kind 18 mesh 54 material Pine scale 0.1 nogrid
legend # = kind 1 material ForestGround01
legend ? = kind 35 param 2
)";

// The drawing gives the size: ten characters wide, six rows high. "secrets: auto" reads as no
// value, meaning they are to be counted, while "chests: 3" is kept as a fixed number.
TEST(EditorLevelText, NotationReadsBackEqual) {
  const TEditorLevel level = Read(Everything);
  EXPECT_EQ(level.Title, "Everything");
  EXPECT_EQ(level.RussianTitle, "Всё сразу");
  EXPECT_EQ(level.Chests, 3);
  EXPECT_EQ(level.Secrets, std::nullopt);
  EXPECT_EQ(level.Snow, 12);
  EXPECT_EQ(level.Width, 10);
  EXPECT_EQ(level.Height, 6);
  EXPECT_EQ(level.At({2, 0, 0}), 't');
  EXPECT_EQ(level.At({1, 0, 2}), '+');  // the short layer 2 stands at the bottom left
  EXPECT_FLOAT_EQ(level.Legend.at('x').Roll, -12.75f);
  EXPECT_EQ(level.Hints.at({5, 3, 1}), (THintText{"Plain", ""}));

  const std::string text = NotationText(level);
  // Three separate promises: the written text reads back to an equal level, writing that level
  // again gives the same text, and compiling through the editor gives the same file as compiling
  // the original notation directly.
  EXPECT_EQ(Read(text), level) << text;
  EXPECT_EQ(NotationText(Read(text)), text);
  EXPECT_EQ(Compiled(level), std::get<TCompiledLevel>(CompileLevelNotation(Everything)).Text);

  // Counters that count themselves, an empty play layer and no titles survive too.
  TEditorLevel bare(4, 3);
  // The single drawn cell lies in layer 0. Reading does not ask for a hero or an exit; that is
  // left to CheckLevel.
  bare.Ref({0, 0, 0}) = '%';
  EXPECT_EQ(Read(NotationText(bare)), bare) << NotationText(bare);
}

TEST(EditorLevelText, ALevelFileReadsIntoCharacters) {
  constexpr char file[] =
      "VKTA 0.8 Exp\r\n4 5 1 1 1\r\n1 0 0\r\n0\r\n1 1 1 Hello\r\n4\r\n"
      "3 1 1 AGate3x1x1 33 -1 -1 -1\r\n3 2 1 AGate3x2x1 33 -1 -1 -1\r\n3 3 1 AGate3x3x1 33 -1 -1 -1\r\n"
      "0 0 1 AThing 2 5 -1 -1\r\n2 1 1 ASpring 8 2 -1 -1\r\n"
      "1\r\n4 1 1 AExit 22 -1 -1 -1\r\n2 2 1 AColumn 69 -1 -1 -1\r\n"
      "2\r\nAGate3x1x1 33 33 Gate\r\nAThing 2 70 Odd\r\nATree 18 54 Tree\r\n"
      "3\r\nAGate3x1x1 3.5 1 1.5 0.0255 90 0\r\nAThing 0.5 0 1.5 0.5 0 0\r\nATree 1.7 2.2 0.5 0.0255 90 0\r\n"
      "ATree 1e38 -5 0.5 0.0255 90 0\r\n";
  const TEditorLevel level = Read(file);
  // The file's second line holds the highest x and y, 4 and 5, so the grid is one larger each way.
  // The hero's cell, 1 1 1, follows on the same line.
  EXPECT_EQ(level.Width, 5);
  EXPECT_EQ(level.Height, 6);
  EXPECT_EQ(level.Hero(), (TCell{1, 1, 1}));
  EXPECT_EQ(level.At({3, 1, 1}), 'G');
  EXPECT_EQ(level.At({3, 2, 1}), Empty);  // the gate's upper cells are the loader's
  EXPECT_EQ(level.At({2, 2, 1}), Empty);  // and so is the spring's column
  EXPECT_EQ(level.At({4, 1, 1}), 'E');
  EXPECT_EQ(level.Hints.at({1, 1, 1}), (THintText{"Hello", ""}));
  EXPECT_EQ(level.Chests, 1);  // none to count: the file's number stays
  EXPECT_EQ(level.Secrets, std::nullopt);

  // The spring has no model: the default "^" is free, so it is redefined; its param differs.
  const TLegendEntry* spring = level.EntryOf(level.At({2, 1, 1}));
  // Fatal on purpose, as the pointer is dereferenced right after.
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(spring->Kind, cell::Spring);
  EXPECT_EQ(spring->Mesh, -1);
  EXPECT_EQ(level.Params.at({2, 1, 1}), 2);

  // The character chosen for an item with no matching default is the reader's business, so it is
  // taken from the cell and then looked up in the legend.
  const char thing = level.At({0, 0, 1});
  ASSERT_EQ(level.Legend.count(thing), 1u);
  const TLegendEntry& t = level.Legend.at(thing);
  // The entry is gathered from three places joined by the name AThing: kind 2 and param 5 from its
  // cell line, mesh 70 and "Odd" from the material list, and scale 0.5 from the fourth number of
  // its placement line.
  EXPECT_EQ((std::tuple{t.Kind, t.Mesh, t.Material, t.Scale, t.Param}), (std::tuple{2, 70, std::string("Odd"), 0.5f, 5}));

  // A model without a cell is a decoration in the cell it stands in.
  const char tree = level.At({1, 2, 0});
  // The tree stands at 1.7 2.2 0.5, and rounding each down gives cell 1 2 0.
  ASSERT_EQ(level.Legend.count(tree), 1u);
  EXPECT_TRUE(level.Legend.at(tree).ModelOnly);
  EXPECT_EQ(level.Legend.at(tree).Material, "Tree");
  // One far outside the grid is left out.
  EXPECT_EQ(std::count(level.Layers[0].begin(), level.Layers[0].end(), tree), 1);

  EXPECT_EQ(Read(NotationText(level)), level);
}

// Every shipped level: its level file read into the editor compiles back byte for byte, and
// its notation read into the editor compiles as it does by itself.
TEST(EditorLevelText, ShippedLevelsRoundTrip) {
  int levels = 0;
  for (const auto& pack : std::filesystem::directory_iterator(std::string(UG_SOURCE_DIR) + "/data/levels")) {
    if (!pack.is_directory()) continue;
    // Stays empty for a pack without pack.txt; otherwise its legend lines are shared by all of the
    // pack's levels and must be joined to each notation before it is compiled.
    std::vector<std::string> legend;
    if (std::filesystem::exists(pack.path() / "pack.txt")) {
      legend = forge::ReadPackSettings(FileText(pack.path() / "pack.txt")).Legend;
    }
    for (const auto& entry : std::filesystem::directory_iterator(pack.path())) {
      const std::string name = entry.path().filename().string();
      // Seven characters ending in ".txt" leaves a three-character level name, such as 001.txt.
      if (name.size() != 7 || !name.ends_with(".txt") || name == "pack.txt") continue;
      SCOPED_TRACE(pack.path().filename().string() + "/" + name);
      const std::string notation = forge::WithPackLegend(FileText(entry.path()), legend);
      // This direct compile is the reference. The editor must reach the same bytes by two routes:
      // from the compiled file and from the notation.
      auto compiled = CompileLevelNotation(notation);
      ASSERT_TRUE(std::holds_alternative<TCompiledLevel>(compiled));
      const std::string file = std::get<TCompiledLevel>(compiled).Text;
      EXPECT_EQ(Compiled(Read(file)), file);
      EXPECT_EQ(Compiled(Read(notation)), file);
      ++levels;
    }
  }
  // Without a lower bound, a filter that matched no files would let the loops pass with nothing
  // compared.
  EXPECT_GT(levels, 40);
}

TEST(EditorLevelText, BadInputIsAMessage) {
  const std::string file = Compiled(Read(Room));
  // Both rows are 60 long, so the width is the one thing wrong and the uneven-rows message cannot
  // come first.
  const std::string wide = "layer 1:\n  " + std::string(60, '#') + "\n  @" + std::string(59, '.') + "\n";
  std::string tall = "layer 1:\n";
  for (int i = 0; i < 55; ++i) tall += "  #\n";
  const struct {
    const char* Name;
    std::string Text;
    std::string Says;
  } cases[] = {
      {"nothing", "", "no level drawn"},
      {"garbage", std::string("\x01\xff garbage\0\n\t?", 14), "line 1:"},
      {"a level file cut in its grid", file.substr(0, file.find("ABlock") + 10), "line 6: The mistake of level loading"},
      {"a level file ending early", "VKTA 0.8 Exp\r\n1 1 0 0 1\r\n", "line 3:"},
      {"60 wide", wide, "at most 50"},
      {"55 tall", tall, "at most 50"},
      {"uneven rows", "layer 1:\n  ###\n  @.\n", "line 3:"},
      {"an unknown character", "layer 1:\n  @\xe9#\n", "unknown character"},
      {"a param outside", "layer 1:\n  @#\nparam 4 0 1 = 2\n", "outside the level"},
      {"a second hint", "layer 1:\n  @#\nhint 1 0 1 = A\nhint 1 0 1 = B\n", "line 4: a second hint"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto read = ReadEditorLevel(c.Text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_NE(std::get<std::string>(read).find(c.Says), std::string::npos) << std::get<std::string>(read);
  }
}

}  // namespace
}  // namespace ug::editor
