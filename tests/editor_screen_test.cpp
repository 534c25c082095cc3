// The level editor's screen on a headless game: painting with the mouse where the pointer
// shows a cell, undo, test play and the way back, the recording kept at the exit and the
// level added to the player's pack, the question on leaving, and a file that is no level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/FrameDriver.h"
#include "editor/LevelText.h"
#include "platform/Cp1251.h"
#include "platform/Picking.h"
#include "resources/LevelPacks.h"
#include "support/TestContent.h"
#include "support/TestGame.h"
#include "ui/Editor.h"
#include "ui/EditorActions.h"
#include "ui/EditorState.h"
#include "ui/EditorView.h"
#include "ui/InputHandlers.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

using editor::TCell;

// Walk right to the exit; closed at the right.
constexpr char Corridor[] = R"(snow: 0
chests: auto
secrets: auto
layer 1:
  ........
  .@...E.#
  ########
)";

class EditorScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LoadTestContent(*g);
    InstallFrameDriver(*g);
  }
  void Frame(double seconds = 0.02) {
    for (double t = 0; t < seconds - 1e-9; t += 0.02) {
      g.Clock.Advance(0.02);
      g->Cadencer.Tick(g.Clock.Seconds(), g->Scene);
    }
  }
  TEditorState& E() { return *g->Ui.Editor; }
  const editor::TEditorLevel& Level() { return E().Doc.Level(); }
  // Where the middle of cell c shows: the pointer put there must pick c back.
  void PointAtCell(const TCell& c) {
    const TView view = CameraView(*g->Form.Camera, g.Input.Size);
    const auto at = ProjectToView(view, {c.X + 0.5f, c.Y + 0.5f, c.Z + 1.0f});
    ASSERT_TRUE(at.has_value());
    g.Input.Pointer = glm::ivec2(*at);
    FormMouseMove(*g, g.Input.Pointer.x, g.Input.Pointer.y);
    Frame();
  }
  void Press(int button) { FormMouseDown(*g, button); Frame(); }
  void Release(int button) { FormMouseUp(*g, button); Frame(); }
  void Type(char c) { FormKeyPress(*g, static_cast<unsigned char>(c)); }
  void ControlKey(int key) {
    g.Input.Down.insert(vk::Control);
    FormKeyDown(*g, key);
    g.Input.Down.erase(vk::Control);
    Frame();
  }
  void OpenCorridor() {
    g.WriteFile("Levels/corridor.txt", Corridor);
    OpenEditor(*g, (g.Folder / "Levels/corridor.txt").string());
    Frame();
    ASSERT_EQ(g->Ui.GameState, TGameState::Editor);
  }

  test::TTestGame g;
};

TEST_F(EditorScreen, PaintsAStrokeWithTheMouseAndUndoesItAsOne) {
  OpenEditor(*g, "");
  Frame();
  ASSERT_EQ(g->Ui.GameState, TGameState::Editor);
  Type('#');
  PointAtCell({2, 0, 1});
  Press(MouseLeft);
  PointAtCell({9, 0, 1});  // a long way in one frame: the cells between are painted too
  Release(MouseLeft);
  for (int x = 0; x < Level().Width; ++x) EXPECT_EQ(Level().At({x, 0, 1}), x >= 2 && x <= 9 ? '#' : '.') << x;
  // The right button erases; the layer key moves the brush to near scenery.
  PointAtCell({5, 0, 1});
  Press(MouseRight);
  Release(MouseRight);
  EXPECT_EQ(Level().At({5, 0, 1}), '.');
  FormKeyDown(*g, vk::Tab);
  Type('&');
  PointAtCell({3, 4, 2});
  Press(MouseLeft);
  Release(MouseLeft);
  EXPECT_EQ(Level().At({3, 4, 2}), '&');
  ControlKey('Z');
  ControlKey('Z');
  EXPECT_EQ(Level().At({5, 0, 1}), '#');
  EXPECT_EQ(Level().At({3, 4, 2}), '.');
  ControlKey('Z');
  EXPECT_EQ(Level().At({2, 0, 1}), '.') << "the stroke is undone whole";
  ControlKey('Y');
  EXPECT_EQ(Level().At({9, 0, 1}), '#');
}

TEST_F(EditorScreen, TestPlayAndEscapeComeBackToTheEditorAsItWas) {
  OpenCorridor();
  Type('S');
  FormKeyDown(*g, vk::Tab);
  E().CameraX = 3.25f;
  E().Zoom = 2.0f;
  const editor::TEditorLevel before = Level();
  FormKeyDown(*g, vk::F5);
  Frame();
  EXPECT_EQ(g->Ui.GameState, TGameState::Game);
  EXPECT_TRUE(EditorTestPlaying(*g));
  EXPECT_EQ(g->World.HeroX, 1);
  g->Calls.HeroMove(*g, THeroInput::Right);
  Frame(1.0);
  FormKeyDown(*g, vk::Escape);
  Frame();
  EXPECT_EQ(g->Ui.GameState, TGameState::Editor);
  EXPECT_FALSE(EditorTestPlaying(*g));
  // The in-game "меню" button leads back too, not to the pause menu.
  FormKeyDown(*g, vk::F5);
  Frame();
  ASSERT_TRUE(EditorTestPlaying(*g));
  ClickButton(*g, 1);
  Frame();
  EXPECT_EQ(g->Ui.GameState, TGameState::Editor);
  EXPECT_FALSE(EditorTestPlaying(*g));
  EXPECT_EQ(Level(), before);
  EXPECT_EQ(E().Brush, 'S');
  EXPECT_EQ(E().Layer, 2);
  EXPECT_FLOAT_EQ(E().CameraX, 3.25f);
  EXPECT_FLOAT_EQ(E().Zoom, 2.0f);
}

TEST_F(EditorScreen, TheExitKeepsTheRecordingAndThePackPlaysIt) {
  OpenCorridor();
  // Not yet played through: nothing to share.
  AddEditorLevelToPack(*g);
  EXPECT_FALSE(std::filesystem::exists(g.Folder / "my.lp"));
  FormKeyDown(*g, vk::F5);
  Frame();
  for (int i = 0; i < 400 && g->Ui.GameState != TGameState::EditorAsk; ++i) {
    if (g->World.HeroAction == maWait) g->Calls.HeroMove(*g, g->World.HeroX < 5 ? THeroInput::Right : THeroInput::Up);
    Frame();
  }
  ASSERT_EQ(g->Ui.GameState, TGameState::EditorAsk) << "the hero did not leave by the exit";
  EXPECT_FALSE(E().Recording.empty());
  ClickButton(*g, 1);  // "да"
  Frame();
  EXPECT_EQ(g->Ui.GameState, TGameState::Editor);
  EXPECT_EQ(E().Solution, E().Recording);
  AddEditorLevelToPack(*g);
  ASSERT_TRUE(std::filesystem::exists(g.Folder / "my.lp"));
  ScanLevelPacks(*g);
  const auto& packs = g->Session.LevelPacks;
  const auto mine = std::find_if(packs.begin(), packs.end(), [](const TLevelPack& p) { return p.FileName == "my.lp"; });
  ASSERT_NE(mine, packs.end());
  EXPECT_EQ(mine->LevelCount, 1);
  // A changed level no longer has that solution.
  E().Doc.Place({6, 1, 1}, 'S');
  AddEditorLevelToPack(*g);
  ScanLevelPacks(*g);
  EXPECT_EQ(std::find_if(packs.begin(), packs.end(), [](const TLevelPack& p) { return p.FileName == "my.lp"; })->LevelCount, 1);
}

TEST_F(EditorScreen, LeavingWithChangesAsksAndSavingWritesBothForms) {
  OpenCorridor();
  E().Doc.Place({3, 2, 1}, 'C');
  FormKeyDown(*g, vk::Escape);
  Frame();
  ASSERT_EQ(g->Ui.GameState, TGameState::EditorAsk);
  ClickButton(*g, 2);  // "нет": back, nothing lost
  Frame();
  EXPECT_EQ(g->Ui.GameState, TGameState::Editor);
  EXPECT_EQ(Level().At({3, 2, 1}), 'C');
  ControlKey('S');
  const std::string notation = g.ReadFile("Levels/corridor.txt");
  EXPECT_NE(notation.find("...C...."), std::string::npos) << notation;
  const auto read = editor::ReadEditorLevel(g.ReadFile("Levels/corridor.vkl"));
  ASSERT_TRUE(std::holds_alternative<editor::TEditorLevel>(read));
  EXPECT_EQ(std::get<editor::TEditorLevel>(read).At({3, 2, 1}), 'C');
  FormKeyDown(*g, vk::Escape);  // saved: no question
  Frame();
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  EXPECT_EQ(g->Ui.Editor, nullptr);
}

TEST_F(EditorScreen, ClosingTheGameKeepsUnsavedChangesBesideTheFile) {
  OpenCorridor();
  KeepUnsavedEditorLevel(*g);  // nothing changed: nothing written
  EXPECT_FALSE(std::filesystem::exists(g.Folder / "Levels/corridor.unsaved.txt"));
  E().Doc.Place({3, 2, 1}, 'C');
  KeepUnsavedEditorLevel(*g);
  EXPECT_EQ(g.ReadFile("Levels/corridor.txt"), Corridor);
  const auto kept = editor::ReadEditorLevel(g.ReadFile("Levels/corridor.unsaved.txt"));
  ASSERT_TRUE(std::holds_alternative<editor::TEditorLevel>(kept));
  EXPECT_EQ(std::get<editor::TEditorLevel>(kept), Level());
}

TEST_F(EditorScreen, TheWheelZoomsWithinItsBounds) {
  OpenCorridor();
  const float fitted = E().Zoom;
  FormMouseWheel(*g, 1);
  EXPECT_LT(E().Zoom, fitted);
  FormMouseWheel(*g, -100);
  EXPECT_FLOAT_EQ(E().Zoom, MaxZoom);
}

// A file that is no level, or cannot be read, opens a new level with the reason on the
// status line; the editor never writes over it.
TEST_F(EditorScreen, AFileThatIsNoLevelOrUnreadableOpensANewOneAndIsLeftAlone) {
  struct TCase {
    const char* File;
    std::function<void()> Make;
    const char* Reason;
  };
  const TCase cases[] = {
      {"notes.txt", [&] { g.WriteFile("Levels/notes.txt", "shopping: milk, bread\n"); }, "notes.txt: "},
      {"folder.txt", [&] { std::filesystem::create_directories(g.Folder / "Levels/folder.txt"); }, "it is a folder"},
      {"huge.txt",
       [&] {
         g.WriteFile("Levels/huge.txt", "");
         std::filesystem::resize_file(g.Folder / "Levels/huge.txt", (257u << 20));  // sparse: costs no disk
       },
       "larger than 256 MiB"},
      {"loop.txt", [&] { std::filesystem::create_symlink("loop.txt", g.Folder / "Levels/loop.txt"); }, "symbolic links"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    c.Make();
    const auto before = std::filesystem::symlink_status(g.Folder / "Levels" / c.File).type();
    const auto size = before == std::filesystem::file_type::regular ? std::filesystem::file_size(g.Folder / "Levels" / c.File) : 0;
    OpenEditor(*g, (g.Folder / "Levels" / c.File).string());
    Frame();
    EXPECT_EQ(g->Ui.GameState, TGameState::Editor);
    EXPECT_NE(E().Status.find(c.Reason), std::string::npos) << E().Status;
    EXPECT_EQ(E().Status.rfind(ToCp1251("не удалось открыть "), 0), 0u) << E().Status;
    EXPECT_TRUE(E().File.empty());
    E().Doc.Place({1, 1, 1}, '@');
    E().Doc.Place({6, 1, 1}, 'E');
    E().Doc.Place({3, 1, 1}, 'D');  // a door without its key: the check names the door's cell
    SaveEditorLevel(*g);
    Frame();
    EXPECT_EQ(E().Fault, (TCell{3, 1, 1}));
    EXPECT_EQ(std::filesystem::symlink_status(g.Folder / "Levels" / c.File).type(), before);
    if (before == std::filesystem::file_type::regular) {
      EXPECT_EQ(std::filesystem::file_size(g.Folder / "Levels" / c.File), size);
    }
    g->Ui.Editor.reset();
  }
  EXPECT_EQ(g.ReadFile("Levels/notes.txt"), "shopping: milk, bread\n");
  EXPECT_TRUE(std::filesystem::exists(g.Folder / "Levels/level01.txt"));
}

// A Levels folder that cannot be searched: saving says so and keeps the drawing; closing
// keeps it in the game's own folder.
TEST_F(EditorScreen, ALevelsFolderThatCannotBeUsedKeepsTheDrawing) {
  std::filesystem::create_symlink("Levels", g.Folder / "Levels");
  OpenEditor(*g, "");
  Frame();
  E().Doc.Place({1, 1, 1}, '@');
  ControlKey('S');
  EXPECT_EQ(g->Ui.GameState, TGameState::Editor);
  EXPECT_EQ(E().Status.rfind(ToCp1251("не удалось записать "), 0), 0u) << E().Status;
  EXPECT_NE(E().Status.find("symbolic links"), std::string::npos) << E().Status;
  EXPECT_TRUE(E().File.empty());
  EXPECT_TRUE(E().Doc.Modified());
  EXPECT_EQ(Level().At({1, 1, 1}), '@');
  KeepUnsavedEditorLevel(*g);
  const auto kept = editor::ReadEditorLevel(g.ReadFile("editor.unsaved.txt"));
  ASSERT_TRUE(std::holds_alternative<editor::TEditorLevel>(kept));
  EXPECT_EQ(std::get<editor::TEditorLevel>(kept), Level());
  EXPECT_TRUE(g.Boxes.Shown.empty());
}

}  // namespace
}  // namespace ug
