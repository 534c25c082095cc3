#include "rules/LevelStart.h"

#include "rules/MoveHistory.h"

#include <cstdio>

#include "effects/Letters.h"
#include "effects/Snow.h"
#include "platform/Trace.h"
#include "platform/Cp1251.h"
#include "platform/Tga.h"
#include "resources/Package.h"
#include "rules/Bonuses.h"
#include "rules/HeroActions.h"
#include "rules/HeroAnimation.h"
#include "rules/SceneBuilder.h"
#include "world/Game.h"
#include "resources/LevelLoader.h"
#include "resources/LevelPacks.h"
#include "world/LevelReset.h"
#include "world/TextFields.h"

namespace ug {
namespace {

// Hint pictures come from the resource file: "%name.tga%" becomes material "name".
void ImportHintPicture(TGame& g, const std::string& fileName) {
  Guarded(g, "{T2HOA-099E-6BN-ZWFWY-6PGR}", [&] {
    const std::string materialName(FieldOf(fileName, 0, '.'));
    if (g.MLTutorial.Find(materialName) != nullptr) return;
    // Outside Russian the picture of the language, "name_de.tga", else "name_en.tga", when
    // the resource file has one.
    std::string entry = fileName;
    for (const char* code : {LanguageCode(g.Settings.Language), "en"}) {
      const std::string local = materialName + "_" + code + ".tga";
      if (g.Settings.Language != TLanguage::Russian && FindPackageEntry(g, g.Paths.ResourceFile, local) >= 0) {
        entry = local;
        break;
      }
    }
    std::string why;
    auto image = DecodeTga(ReadPackageEntryNamed(g, g.Paths.ResourceFile, entry), &why);
    if (!image) {
      // A level that names a missing or broken picture still plays, without the picture.
      LogLine(g, "(Error) Picture not loaded " + fileName + " (" + why + ")");
      return;
    }
    AddPictureMaterial(g.MLTutorial, materialName, std::move(*image));
  });
}

// What any level starts with on screen, even one whose file is refused.
void PrepareScreen(TGame& g) {
  TWorld& w = g.World;
  g.MLTutorial.Clear();
  w.Events.push_back({TWorldEventKind::ViewRebuilt});
  g.Ui.HintShown = false;
  w.DeathTime = 0;
  ResetPlayPanel(g);
}

void StartHeader(TGame& g, const TLevelHeader& h) {
  TWorld& w = g.World;
  w.MapMaxX = h.MaxX;
  w.MapMaxY = h.MaxY;
  w.HeroStartX = h.HeroX;
  w.HeroStartY = h.HeroY;
  w.HeroStartZ = h.HeroZ;
  // MapMaxX and MapMaxY are the last valid indexes, so the counts are one more: a MaxX of 19 means
  // 20 columns.
  g.DebugGridX = w.MapMaxX + 1;
  g.DebugGridY = w.MapMaxY + 1;
  // Before the grids: the hero stands, whatever cell he starts in.
  PlaceHeroAtStart(g);
}

void StartCounters(TGame& g, const TLevelCounters& c) {
  TWorld& w = g.World;
  w.ChestsLeft = c.Chests;
  w.SnowAmount = c.Snow;
  w.SecretsTotal = c.Secrets;
  w.SecretsFound = 0;
  w.ChestsAtStart = w.ChestsLeft;
  // No exit exists yet to open: only the counters are shown.
  w.Events.push_back({TWorldEventKind::CountersChanged});
}

void StartHint(TGame& g, const TLevelHint& h) {
  THint& hint = g.World.HintMap(h.X, h.Y, h.Z);
  hint.Name = h.Name;
  hint.Picture = h.Picture;
  hint.Present = true;
  if (!hint.Picture.empty() && hint.Picture.front() == '%') {
    // Field 0 is the empty text before the first sign, so "%door.tga%" gives "door.tga" as field
    // 1.
    ImportHintPicture(g, std::string(FieldOf(hint.Picture, 1, '%')));
  }
}

// A spring raises its column in the trigger grid, a gate fills the two cells above it.
void PutGridCell(TWorld& w, const TLevelCell& item) {
  const int kind = item.Cell.Kind;
  w.LevelMap(item.X, item.Y, item.Z) = item.Cell;
  // Param is the height: a spring at Y 5 with Param 3 marks rows 5, 6 and 7, its own included;
  // zero or less marks none.
  if (kind == cell::Spring) {
    // Counted from the spring's row, so no column height can overflow.
    for (int r = item.Y; r - item.Y < item.Cell.Param; ++r) {
      TMapCell& column = w.TriggerMap(item.X, r, item.Z);
      column.Kind = cell::SpringColumn;
      column.Occupied = true;
    }
  } else if (kind == cell::Gate) {
    for (int r = item.Y + 1; r <= item.Y + 2; ++r) {
      // Just Kind and Occupied are set here: the gate's name stays in its lowest cell, where a
      // plate's link finds it.
      TMapCell& upper = w.LevelMap(item.X, r, item.Z);
      upper.Kind = cell::Gate;
      upper.Occupied = true;
    }
  }
}

void CopyStartGrids(TWorld& w) {
  for (int z = 0; z < MapLayers; ++z) {
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) {
        w.LevelMapStart(x, y, z) = w.LevelMap(x, y, z);
        w.TriggerMapStart(x, y, z) = w.TriggerMap(x, y, z);
      }
    }
  }
  w.LevelMap.ForgetChanges();
  w.TriggerMap.ForgetChanges();
}

// Builds a placed object; the dynamic ones are kept for a restart.
void PlaceObject(TGame& g, const TLevelRecord& level, const TLevelPlacement& p) {
  const TModel& m = level.Models[static_cast<size_t>(p.Model)];
  BuildObject(g, m.Name, m.Material, p.X, p.Y, p.Z, p.Scale, p.Pitch, p.Roll, m.Kind, m.Mesh);
  if (IsRestoreKind(m.Kind)) {
    g.World.RestoreObjects.push_back({m.Name, m.Material, m.Kind, m.Mesh, p.X, p.Y, p.Z, p.Scale,
                                      p.Pitch, p.Roll});
  }
}

// The sections in file order, each under its stage's trace tag.
void BuildLevel(TGame& g, const TLevelRecord& level, TraceTag& tag) {
  TWorld& w = g.World;
  if (level.Header) {
    tag.Stage(levelstage::Header);
    StartHeader(g, *level.Header);
  }
  if (level.Counters) {
    tag.Stage(levelstage::Counters);
    StartCounters(g, *level.Counters);
  }
  tag.Stage(levelstage::Hints);
  for (const TLevelHint& hint : level.Hints) StartHint(g, hint);
  tag.Stage(levelstage::Grid);
  for (const TLevelCell& item : level.Grid) PutGridCell(w, item);
  tag.Stage(levelstage::Triggers);
  // Comes after the grid, so a trigger listed on a spring's column replaces that column cell
  // whole.
  for (const TLevelCell& item : level.Triggers) w.TriggerMap(item.X, item.Y, item.Z) = item.Cell;
  // Without GridsRead there are no start copies, and StartLevel leaves the exits alone too.
  if (level.GridsRead) CopyStartGrids(w);
  tag.Stage(levelstage::Models);
  w.LevelModels.insert(w.LevelModels.end(), level.Models.begin(), level.Models.end());
  tag.Stage(levelstage::Placements);
  // Made after the grids are filled, since their cells carry the names, and kept alive through the
  // loop, where BuildObject looks up springs, stones and crates by name.
  TCellNameIndex names(w);
  for (const TLevelPlacement& p : level.Placements) PlaceObject(g, level, p);
}

}  // namespace

void StartLevel(TGame& g, const TLevelRecord& level, const TLevelError* brokenLine) {
  ForgetMoves(g);
  TraceTag tag(levelstage::Load);
  Guarded(g, tag, [&] {
    BuildLevel(g, level, tag);
    if (brokenLine != nullptr) {
      LogLine(g, brokenLine->LogText());
      g.Platform.Boxes.Show(brokenLine->Message(), "Error", TMsgIcon::Error);
    }
    tag.Stage(levelstage::Finish);
    // The exits of a level without chests open as soon as its exits exist.
    if (level.GridsRead) CountersChanged(g);
    AnnounceLevel(g);
  });
}

void LoadLevel(TGame& g, const std::string& packOrFile, int number) {
  Guarded(g, levelstage::Load, [&] {
    // The steps below assume an emptied world; when no text can be read, the return leaves it with
    // no level started.
    LevelReset(g);
    ShowPackBackdrop(g, packOrFile);
    std::optional<std::string> text = ReadLevelText(g, packOrFile, number);
    if (!text) return;
    StartLevelText(g, *text);
  });
}

void StartLevelText(TGame& g, std::string_view text) {
  Guarded(g, levelstage::Load, [&] {
    PrepareScreen(g);
    const TLevelRead read = ReadLevelFile(text);
    // An unsupported file is refused whole, before a cell is written; another error still starts
    // the part that was read.
    if (read.Error && read.Error->Unsupported) {
      LogLine(g, read.Error->LogText());
      g.Platform.Boxes.Show(read.Error->Message(), "Warning", TMsgIcon::Warning);
      return;
    }
    StartLevel(g, read.Level, read.Error ? &*read.Error : nullptr);
  });
}

void LoadMenuBackgroundLevel(TGame& g) {
  Guarded(g, "{S6DJ2-D8CO-595-VK1JJ-8NUH}", [&] { LoadLevel(g, "data.hdp", g.Random.Int(3) + 1); });
}

void ResetPlayPanel(TGame& g) {
  Guarded(g, "{7I5J1-RK20-LK9-WC176-IK26}", [&] {
    TWorld& w = g.World;
    w.Hunger = FullHunger;
    w.Events.push_back({TWorldEventKind::ScoreChanged});
    w.MonsterNear = w.MushroomAhead = false;
  });
}

void PlaceHeroAtStart(TGame& g) {
  Guarded(g, "{0F8WD-DK7S-IJ0-WQ12T-JQIR}", [&] {
    TWorld& w = g.World;
    w.HeroFacing = 0;
    w.HeroX = w.HeroStartX;
    w.HeroY = w.HeroStartY;
    w.HeroZ = w.HeroStartZ;
    const glm::vec3 at{w.HeroX + 0.5f, static_cast<float>(w.HeroY), w.HeroZ + 0.5f};
    w.HeroPosition = at;
    w.HeroRoll = 0.0f;
    w.HeroGhost = false;
    w.HeroDoomed = w.HeroFallsAfterStep = false;
    w.HeroAction = maWait;
    SetHeroAnimation(g, haStand);
  });
}

void AnnounceLevel(TGame& g) {
  Guarded(g, "{DG7AD-NJWV-IRV-D3LIH-CQ7A}", [&] {
    const TWorld& w = g.World;
    if (w.SnowAmount > 0) SnowFall(g, w.SnowAmount, true);
    if (g.Ui.ShowLevelNumber) {
      ShowFloatingMessage(g, Say(g, "level %d", g.Session.CurrentLevel), ColorTitle);
    }
  });
}

}  // namespace ug
