#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "effects/Sound.h"
#include "persist/Records.h"
#include "persist/Config.h"
#include "app/FrameDriver.h"
#include "app/Wiring.h"
#include "editor/SolverRun.h"
#include "platform/Trace.h"
#include "persist/SaveData.h"
#include "platform/FontPage.h"
#include "platform/Files.h"
#include "platform/Tga.h"
#include "resources/Package.h"
#include "resources/ResourcePacks.h"
#include "rules/HeroAnimation.h"
#include "rules/LevelStart.h"
#include "ui/Editor.h"
#include "ui/Hints.h"
#include "world/LevelReset.h"
#include "resources/LevelPacks.h"
#include "world/TextFields.h"

namespace ug {
namespace {

namespace fs = std::filesystem;

// The lock lies in the folder the game writes, so there is one copy per player. The
// user's folders are made first: a fresh account has none of them.
std::string LockPath(const TPaths& paths) {
  std::error_code ec;
  for (const std::string& folder : {paths.WorkPath, paths.StatePath, fs::path(paths.ConfigFile).parent_path().string()}) {
    fs::create_directories(folder, ec);
  }
  return (fs::path(paths.WorkPath) / "ugrak.lock").string();
}

// What a copy killed while writing left behind: safe to remove, since this copy holds the
// lock and no other writes these folders.
void RemoveLeftovers(TGame& g) {
  const TPaths& p = g.Paths;
  std::set<std::string> folders;
  for (const std::string& folder : {p.WorkPath, p.WorkPath + "Levels/", p.UserPackPath, p.StatePath,
                                    fs::path(p.ConfigFile).parent_path().string() + "/", p.TempPath}) {
    if (!folders.insert(folder).second) continue;
    for (const std::string& name : RemoveStaleTemporaries(folder)) LogLine(g, "Removed a stale temporary file " + folder + name);
  }
  for (const std::string& name : editor::RemoveStaleSolverFolders(p.TempPath)) {
    LogLine(g, "Removed a stale solver folder " + p.TempPath + name);
  }
}

// A check of data.hdp failed: the log line, the message, the end.
[[noreturn]] void RefuseResources(TGame& g, const std::string& logLine, const char* message) {
  LogLine(g, logLine);
  g.Platform.Boxes.Show(message, "Error", TMsgIcon::Error);
  g.Platform.Exit(1);
  std::_Exit(1);
}

void CheckResourceFile(TGame& g) {
  const std::string& file = g.Paths.ResourceFile;
  if (!fs::is_regular_file(file)) {
    RefuseResources(g, "(Error) File not found " + file,
                    "Can not read the type of file resources.\r\nPlease reinstall game.");
  }
  const TPackageHeader header = ReadPackageHeader(g, file);
  if (header.Type != "HDP") {
    RefuseResources(g, "(Error) File not supported " + file + " (type: " + header.Type + ")",
                    "Could not read type of file resources, possibly it's damaged.\r\nPlease reinstall game.");
  }
  if (header.Version != PackageVersion) {
    RefuseResources(g, "(Error) File not supported " + file + " (ver: " + std::to_string(header.Version) + ")",
                    "File Resources version does't fit to game version.\r\nPlease reinstall game.");
  }
}

std::string ReadEntry(TGame& g, const std::string& name) {
  return ReadPackageEntryNamed(g, g.Paths.ResourceFile, name);
}

// The loading screen with one more mark, shown at once: loading runs inside one frame.
void Progress(TGame& g, int marks) {
  if (TSceneNode* progress = g.Form.InterfaceGroup->FindChild("HTProgress")) {
    progress->Hud.Text = std::string(static_cast<size_t>(marks), '$');
  }
  if (g.Repaint) g.Repaint();
}

// Every line of a list file names a TGA entry; each becomes a material named by the line up
// to its first ".".
void PicturesInto(TGame& g, const std::string& list, TMaterialLibrary& library) {
  for (const std::string& line : ReadListFile(g, list)) {
    LogLine(g, "Load file " + line);
    std::string why;
    auto file = std::make_shared<const std::string>(ReadEntry(g, line));
    auto image = DecodeTga(*file, &why);
    if (!image) {
      LogLine(g, "(Error) Picture not loaded " + line + " (" + why + ")");
      continue;
    }
    // Checked now, decoded again when first drawn: most of these pictures are the help
    // pages and questions of the other languages, never shown in this run.
    image->ReleasePixels();
    image->Decode = [file] {
      auto again = DecodeTga(*file);
      return again ? std::move(again->Rgba) : std::vector<std::uint8_t>();
    };
    AddPictureMaterial(library, std::string(FieldOf(line, 0, '.')), std::move(*image));
  }
}

// A node of the interface, directly in InterfaceGroup or in one of its groups.
TSceneNode* InterfaceNode(const TSceneNode& group, std::string_view name) {
  if (TSceneNode* n = group.FindChild(name)) return n;
  for (int i = 0; i < group.ChildCount(); ++i) {
    const TSceneNode& child = group.Child(i);
    if (child.Kind != TNodeKind::Group) continue;
    if (TSceneNode* n = InterfaceNode(child, name)) return n;
  }
  return nullptr;
}

void SetMaterial(TGame& g, const char* node, const char* material) {
  if (TSceneNode* n = InterfaceNode(*g.Form.InterfaceGroup, node)) n->Material = material;
}

// The bitmap font and the loading caption.
void LoadFont(TGame& g) {
  TFormObjects& f = g.Form;
  LogLine(g, "Load file font.tga");
  std::string why;
  if (auto sheet = DecodeTga(ReadEntry(g, "font.tga"), &why)) {
    g.BFont.Sheet = std::make_shared<const TImage>(std::move(*sheet));
  } else {
    LogLine(g, "(Error) Picture not loaded font.tga (" + why + ")");
  }
  g.BFont.CellSize = 36;
  // One case: small letters draw their capitals' cells ("Ё" draws "Е", which the sheet has).
  g.BFont.Ranges = FontPageRanges();
  if (TSceneNode* presents = f.InterfaceGroup->FindChild("HTPresents")) presents->Hud.Text = Say(g, "loading");
  Progress(g, 1);
}

// The texture, interface and model packs of the resource file.
void LoadDataPacks(TGame& g) {
  LogLine(g, "Load file textures.htp");
  LoadStreamCollection(g, ReadEntry(g, "textures.htp"), "textures.htp");
  FillMaterialLibrary(g, g.HKS, g.MLMainTextures);
  Progress(g, 2);
  LogLine(g, "Load file interface.htp");
  LoadStreamCollection(g, ReadEntry(g, "interface.htp"), "interface.htp");
  FillMaterialLibrary(g, g.HKS, g.MLInterface1);
  Progress(g, 3);
  LogLine(g, "Load file models.hmp");
  LoadStreamCollection(g, ReadEntry(g, "models.hmp"), "models.hmp");
  Progress(g, 4);
}

// The sounds, the music list, the player's own music and the sound output.
void LoadSounds(TGame& g) {
  LogLine(g, "Read file sounds.list");
  for (const std::string& line : ReadListFile(g, "sounds.list")) {
    LogLine(g, "Load file " + line);
    const std::string& package = g.Paths.ResourceFile;
    const int index = FindPackageEntry(g, package, line);
    if (index <= 0) {
      ExtractPackageEntry(g, package, index);  // the missing entry's warning and log line
      // A missing sound is heard as silence; the game still starts.
      LogLine(g, "(Error) File not found " + line);
      g.Sounds.push_back({line, {}});
      continue;
    }
    // Taken out of the package in memory: no temporary file to write and read back.
    std::string bytes;
    ReadPackageEntry(g, package, index, bytes);
    LogLine(g, "Exctract file " + line);  // the entry was found by exactly this name
    g.Sounds.push_back({line, std::move(bytes)});
  }
  Progress(g, 5);
  LogLine(g, "Read file music.list");
  g.MusicList = ReadListFile(g, "music.list");
  LogLine(g, "Search user music...");
  ScanUserMusic(g);
  LogLine(g, g.UserMusic.empty() ? "(Hint) User music disabled." : "(Hint) User music enabled.");
  LogLine(g, "Load file bass.dll");
  StartAudio(g);
  Progress(g, 6);
}

// The help, interface and background pictures, and the HUD's materials.
void LoadPictures(TGame& g) {
  TFormObjects& f = g.Form;
  g.MLInterface2.Clear();
  LogLine(g, "Read file help.list");
  PicturesInto(g, "help.list", g.MLInterface2);
  Progress(g, 7);
  LogLine(g, "Read file interface.list");
  PicturesInto(g, "interface.list", g.MLInterface2);
  LogLine(g, "Read file backgrounds.list");
  PicturesInto(g, "backgrounds.list", g.MLBackgrounds);
  SetMaterial(g, "HSBackground1", "BackLayer");
  SetMaterial(g, "HSBackground2", "Clouds");
  SetMaterial(g, "HSBackground3", "Layer");
  Progress(g, 8);

  const std::pair<const char*, const char*> hud[] = {
      {"HSPanel", "Panel"},     {"HSHungerPanel", "HungerPanel"}, {"HSHunger", "HungerGreen"},
      {"HSPresent", "HUDPresent"}, {"HSLife", "HUDLife"},        {"HSMush", "HUDMush"},
      {"HSCursor", "Cursor"},   {"HSWhiteBG", "WhiteBG"},         {"HSDebug", "WhiteBG"},
      {"HSConsole", "WhiteBG"}, {"HSTopLine", "BlackBG"},         {"HSBottomLine", "BlackBG"},
      {"HSAngleLT", "uglt"},    {"HSAngleLD", "ugld"},            {"HSAngleRD", "ugrd"},
      {"HSAngleRT", "ugrt"}};
  for (const auto& [node, material] : hud) SetMaterial(g, node, material);
  if (TSceneNode* solution = f.InterfaceGroup->FindChild("HTSolution")) solution->Hud.Text = Say(g, "solution");
}

// The first intro logo, fading in.
void ShowFirstLogo(TGame& g) {
  TFormObjects& f = g.Form;
  std::string why;
  for (const char* name : {"HTPresents", "HTProgress"}) {
    if (TSceneNode* n = f.InterfaceGroup->FindChild(name)) n->Visible = false;
  }
  TSceneNode& logo = f.InterfaceGroup->AddChild(TNodeKind::HudSprite, "HSLoadingLogo");
  logo.Position = {static_cast<float>(g.Settings.ScreenWidth / 2), static_cast<float>(g.Settings.ScreenHeight / 2), 0.0f};
  logo.Hud.Width = static_cast<float>(g.Settings.ScreenWidth);
  logo.Hud.Height = static_cast<float>(g.Settings.ScreenHeight);
  LogLine(g, "Load file logo1.tga");
  if (auto picture = DecodeTga(ReadEntry(g, "logo1.tga"), &why)) {
    AddPictureMaterial(g.MLInterface2, "logo1", std::move(*picture), TTextureMode::Modulate);
    logo.MaterialLibrary = "MLInterface2";
    logo.Material = "logo1";
  }
  logo.Hud.Color.a = 0.0f;
  StartLogoFadeIn(g, logo);
  logo.TagFloat = g.Cadencer.CurrentTime;
}

}  // namespace

TApplication::TApplication(TPlatform& platform, const std::string& workPath) : TApplication(platform, PortablePaths(workPath)) {}

TApplication::TApplication(TPlatform& platform, const TPaths& paths) : Lock(LockPath(paths)) {
  TraceTag tag("{BLYDI-WDFU-3KA-VHP7E-10K0}");
  if (!Lock.Held()) {
    // Before anything is touched: another copy's log stays as it is. Without the lock file,
    // nothing the game keeps (log, settings, save) could be written there either.
    const bool busy = Lock.State() == TInstanceLock::TState::Busy;
    platform.Boxes.Show(busy ? "Game has been allready running!\r\nThis game copy will be closed."
                             : "Game folder can not be written:\r\n" + fs::path(paths.WorkPath).parent_path().string() + "\r\nThis game copy will be closed.",
                        busy ? "Warning" : "Error", busy ? TMsgIcon::Warning : TMsgIcon::Error);
    platform.Exit(1);
    std::_Exit(1);
  }
  GameState = std::make_unique<TGame>(platform, paths);
  TGame& g = *GameState;
  g.Log.Milliseconds = std::getenv("UGRAK_REPORT_STARTUP") != nullptr;
  WireGame(g);
  Guarded(g, tag, [&] {
    std::error_code ec;
    fs::create_directories(g.Paths.TempPath, ec);
    g.Random.Seed(static_cast<std::uint32_t>(platform.Clock.Seconds() * 1000.0));
    const TLocalTime now = platform.Clock.Now();
    if (!StartGameLog(g.Log, "Game started: " + LogDate(now) + " " + LogTime(now))) {
      platform.Boxes.Show("Can not write log file:\r\n" + g.Paths.LogFile + "\r\nGame will run without log.",
                          "Warning", TMsgIcon::Warning);
    }
    WriteLog(g.Log, "Game version: Ugrak 1.2 - September 28 2006 (ru)", true);
    WriteLog(g.Log, "Working path: " + g.Paths.WorkPath, true);
    WriteLog(g.Log, "---", true);
    RemoveLeftovers(g);
    CheckResourceFile(g);
    InstallFrameDriver(g);
    g.Cadencer.FindEvent("LoadResources")->Handler = [this, &g](double) { LoadResources(g, Loaded); };
    g.Cadencer.SetEnabled(true);
  });
}

void TApplication::Close() {
  TGame& g = *GameState;
  Guarded(g, "{PXLHD-A36S-O2C-GAMSR-2C7L}", [&] {
    KeepUnsavedEditorLevel(g);
    if (Loaded.Config) SaveConfig(g);
    if (Loaded.SaveData) SaveGameData(g);
    // The screen saver is the window's to restore.
    StopMusicAtClose(g);
    g.Video.FullScreen.Active = false;
    std::error_code ec;
    fs::remove(g.Paths.TempPath, ec);  // only when empty
    const TLocalTime now = g.Platform.Clock.Now();
    WriteLog(g.Log, "---", true);
    WriteLog(g.Log, "End log: " + LogDate(now) + " " + LogTime(now), false);
  });
}

void LoadResources(TGame& g, TLoadedFiles& loaded) {
  Guarded(g, "{X8596-RELH-0OD-PR8Y0-SPTT}", [&] {
    ChangeState(g, TGameState::Load);
    g.Cadencer.SetEnabled(false);
    // Neither the pointer nor the corner ornaments stand over the loading screen and the
    // logos: the intro shows them when it ends.
    TFormObjects& f = g.Form;
    for (TSceneNode* n : {f.CornerTopLeft, f.CornerBottomLeft, f.CornerBottomRight, f.CornerTopRight, f.Pointer})
      n->Visible = false;
    LogLine(g, "Read file config.ini");
    LoadConfig(g);
    loaded.Config = true;
    LogLine(g, "<-- Start loading -->");
    ScanLevelPacks(g);
    LogLine(g, "Read file save.dat");
    loaded.SaveData = LoadGameData(g);
    LoadRecords(g);

    LoadFont(g);
    LoadDataPacks(g);
    LoadSounds(g);
    LoadPictures(g);

    g.Ui.ShowLevelNumber = false;
    LevelReset(g);
    LoadMenuBackgroundLevel(g);

    LoadHeroModel(g);

    ShowFirstLogo(g);
    LogLine(g, "<-- End loading -->");
    g.Ui.FocusHandlers = true;
    ChangeState(g, TGameState::Intro);
    g.Cadencer.SetEnabled(true);
  });
}

}  // namespace ug
