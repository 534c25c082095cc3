/*
 * Turns the text of a level into a playable world in one forward pass. LoadLevel empties the
 * world, fetches the lines from a package entry or a loose file, checks the first line, then hands
 * the following lines to the reader of their section. The readers write straight into the world,
 * and a line they refuse throws TReadError, which LoadLevel catches, so what was read earlier
 * remains. The order matters: placements look up models read before them, and the start grids are
 * copied once both grids are filled.
 */
#include "world/LevelLoader.h"

#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <unordered_map>

#include "effects/Snow.h"
#include "platform/Trace.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/Tga.h"
#include "resources/Package.h"
#include "rules/HeroAnimation.h"
#include "ui/Hud.h"
#include "world/Game.h"
#include "world/SceneBuilder.h"

namespace ug {
namespace {

// The whole first line must equal one of these two. The shorter one marks the format with an
// additional section after the hints, which LoadLevel steps over.
constexpr char MagicOld[] = "VKTA 0.8";
constexpr char MagicExp[] = "VKTA 0.8 Exp";

// A line the loader cannot read: stops the load with the read-error message.
struct TReadError {};

// Reads the level's lines strictly in order.
class TLineReader {
 public:
  // Keeps a reference, so the lines must outlive the reader; LoadLevel releases them only after
  // the last read.
  explicit TLineReader(const std::vector<std::string>& lines) : Lines(lines) {}

  // The next line; a missing line is a read error (its text is empty).
  const std::string& Next() {
    if (At >= Lines.size()) {
      // Cleared before the throw, so that the message shows an empty line and not the last good
      // one.
      Current.clear();
      throw TReadError{};
    }
    // The result refers to Current, so its text changes with the following call.
    Current = Lines[At++];
    return Current;
  }

  // The text of the line being read, for the error message.
  const std::string& CurrentText() const { return Current; }

 private:
  const std::vector<std::string>& Lines;
  size_t At = 0;
  std::string Current;
};

// The space-separated fields of one line, split once.
class TFields {
 public:
  // The fields are views into the line, which must outlive them. Two spaces in a row make an empty
  // field: "3  5" splits into "3", "" and "5". Text after the eighth field is dropped.
  explicit TFields(std::string_view line) {
    size_t start = 0;
    while (Count < static_cast<int>(Parts.size())) {
      const size_t end = line.find(' ', start);
      Parts[static_cast<size_t>(Count++)] = line.substr(start, end == std::string_view::npos ? end : end - start);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  // A missing field is empty.
  std::string_view operator[](int n) const {
    return n < Count ? Parts[static_cast<size_t>(n)] : std::string_view();
  }

 private:
  // Eight covers the longest line read here, a cell line with its fields 0 to 7.
  std::array<std::string_view, 8> Parts{};
  int Count = 0;
};

// A number that does not parse stops the load, unlike a float, which falls back to 0.
int IntField(const TFields& fields, int n) {
  auto value = ParseInt(fields[n]);
  if (!value) throw TReadError{};
  return *value;
}
// Splits the line anew for each number, which suits the short header lines; the cell, model and
// placement readers split once and pass the fields.
int IntField(const std::string& line, int n) { return IntField(TFields(line), n); }

// A float that does not parse, or is missing, reads as 0.
float FloatField(const TFields& fields, int n) { return ParseFloatOrZero(fields[n]); }

// Both bounds are allowed values. It refuses instead of clamping, so a bad coordinate is stopped
// before it indexes a grid.
int Within(int value, int lo, int hi) {
  if (value < lo || value > hi) throw TReadError{};
  return value;
}

// The count line of a list section: the highest item index; negative means no items.
// The largest int is kept as the count rather than overflowing: no file has that many
// lines, so either way the section runs out of lines.
int ItemCount(TLineReader& in) {
  // A count line of 4 announces five items, 0 to 4. A line of -1 gives 0, and a lower one gives a
  // negative count, for which the callers' loops do not run.
  const int highest = IntField(in.Next(), 0);
  return highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
}

// A cell with its place, as grid and trigger lines share one layout. The coordinates are checked
// against the full grid size, not against the level's own extent.
struct TCellItem {
  int X, Y, Z;
  TMapCell Cell;
};

TCellItem ReadCellItem(const std::string& line) {
  const TFields f(line);
  TCellItem item;
  item.X = Within(IntField(f, 0), 0, MapSizeX - 1);
  item.Y = Within(IntField(f, 1), 0, MapSizeY - 1);
  item.Z = Within(IntField(f, 2), 0, MapLayers - 1);
  // Occupied is left to the caller, because it depends on the section and the kind.
  item.Cell.Name = std::string(f[3]);
  item.Cell.Kind = IntField(f, 4);
  item.Cell.Param = IntField(f, 5);
  item.Cell.Link = {IntField(f, 6), IntField(f, 7)};
  return item;
}

// Hint pictures come from the resource file: "%name.tga%" becomes material "name".
void ImportHintPicture(TGame& g, const std::string& fileName) {
  Guarded(g, "{T2HOA-099E-6BN-ZWFWY-6PGR}", [&] {
    // The part before the first dot names the material: "sign.tga" becomes "sign".
    const std::string materialName(FieldOf(fileName, 0, '.'));
    // Several hints may show the same picture; it is decoded for the first of them. PrepareScreen
    // empties this library on each load, so pictures of an earlier level are not found here.
    if (g.MLTutorial.Find(materialName) != nullptr) return;
    std::string why;
    auto image = DecodeTga(ReadPackageEntryNamed(g, g.Paths.ResourceFile, fileName), &why);
    if (!image) {
      // A level that names a missing or broken picture still plays, without the picture.
      LogLine(g, "(Error) Picture not loaded " + fileName + " (" + why + ")");
      return;
    }
    AddPictureMaterial(g.MLTutorial, materialName, std::move(*image));
  });
}

std::optional<std::vector<std::string>> ReadLevelLines(TGame& g, const std::string& packOrFile,
                                                       int number) {
  // With -1 the name is a path below "Levels/"; any other number is looked up as an entry of the
  // pack.
  if (number == -1) {
    const std::string path = g.Paths.WorkPath + "Levels/" + NormalizeSeparators(packOrFile);
    auto text = ReadWholeFile(path);
    if (!text) {
      LogLine(g, "(Error) File not found " + path);
      char message[1024];
      std::snprintf(message, sizeof message, "File not found (%s)", path.c_str());
      g.Platform.Boxes.Show(message, "Warning", TMsgIcon::Warning);
      return std::nullopt;
    }
    return SplitLines(*text);
  }
  const std::string entry = LevelEntryName(number);
  LogLine(g, "Load file " + entry);
  const std::string pack = g.Paths.WorkPath + packOrFile;
  std::string text;
  // A number outside 1 to 999 has no entry name, so the search is skipped and -1 is passed as the
  // index.
  ReadPackageEntry(g, pack, entry.empty() ? -1 : FindPackageEntry(g, pack, entry), text);
  // Empty text is the only sign of failure tested, so an entry that holds nothing is reported as
  // not found too.
  if (text.empty()) {
    // The package reader has shown its warning; the world stays reset.
    LogLine(g, "(Error) Level not found " + entry + " in " + packOrFile);
    return std::nullopt;
  }
  return SplitLines(text);
}

// Runs once the lines are in hand, so a level that cannot be found leaves the score, clock and
// hunger bar as they were.
void PrepareScreen(TGame& g) {
  TWorld& w = g.World;
  g.MLTutorial.Clear();
  // The hunger is the width of this bar, so this line refills it; RestartLevel uses the same
  // number.
  g.Form.HSHunger->Hud.Width = 280;
  g.Form.HTClock->Hud.Color = {1.0f, 1.0f, 1.0f, 1.0f};
  g.Ui.HintShown = false;
  g.Form.HTScore->Hud.Text = std::to_string(g.Session.Score);
  w.CameraSpeedX = w.CameraSpeedY = 0;
  w.DeathTime = 0;
  w.MonsterNear = false;
  w.MushroomAhead = false;
}

void ReadHeader(TGame& g, const std::string& line) {
  TWorld& w = g.World;
  // All five numbers are read and checked before the first write, so a broken header changes
  // neither the map size nor the hero.
  const int maxX = Within(IntField(line, 0), 0, MapSizeX - 1);
  const int maxY = Within(IntField(line, 1), 0, MapSizeY - 1);
  const int heroX = Within(IntField(line, 2), 0, MapSizeX - 1);
  const int heroY = Within(IntField(line, 3), 0, MapSizeY - 1);
  const int heroZ = Within(IntField(line, 4), 0, MapLayers - 1);
  // These are the highest indexes, not counts: a first field of 19 means 20 columns, and
  // DebugGridX becomes 20.
  w.MapMaxX = maxX;
  w.MapMaxY = maxY;
  // The start cell is kept beside the current one, because RestartLevel puts the hero back from
  // it.
  w.HeroX = w.HeroStartX = heroX;
  w.HeroY = w.HeroStartY = heroY;
  w.HeroZ = w.HeroStartZ = heroZ;
  w.HeroFacing = 0;
  g.DebugGridX = w.MapMaxX + 1;
  g.DebugGridY = w.MapMaxY + 1;
  // The hero stands in the middle of the cell in x and z, and y stays whole: cell (4, 2, 1) gives
  // 4.5, 2, 1.5.
  const glm::vec3 at{w.HeroX + 0.5f, static_cast<float>(w.HeroY), w.HeroZ + 0.5f};
  g.Form.AUgrak->Position = at;
  g.Form.DCTarget->Position = at;
  g.Form.AUgrak->SetRoll(0.0f);
  g.Form.AUgrak->Material = "Ugrak";
  w.HeroDoomed = false;
  w.HeroFallsAfterStep = false;
  w.HeroAction = maWait;
  SetHeroAnimation(g, haStand);
}

void ReadCounters(TGame& g, const std::string& line) {
  TWorld& w = g.World;
  // Parsed in full before anything is stored, as in ReadHeader.
  const int chests = IntField(line, 0);
  const int snow = IntField(line, 1);
  const int secrets = IntField(line, 2);
  w.ChestsLeft = chests;
  w.SnowAmount = snow;
  w.SecretsTotal = secrets;
  w.SecretsFound = 0;
  // RestartLevel refills ChestsLeft from this copy.
  w.ChestsAtStart = w.ChestsLeft;
  // The grids are still empty at this point, so LoadLevel calls this again once they are filled.
  UpdateHudCounters(g);
  if (w.ChestsLeft == 0) g.Form.HSPresent->Visible = false;
}

void ReadHint(TGame& g, const std::string& line) {
  const int x = Within(IntField(line, 0), 0, MapSizeX - 1);
  const int y = Within(IntField(line, 1), 0, MapSizeY - 1);
  const int z = Within(IntField(line, 2), 0, MapLayers - 1);
  // The hint is written in place, so a later line for the same cell replaces its name and picture.
  THint& hint = g.World.HintMap(x, y, z);
  hint.Name = std::string(FieldOf(line, 3, ' '));
  hint.Picture = std::string(FieldOf(line, 4, ' '));
  hint.Present = true;
  if (!hint.Picture.empty() && hint.Picture.front() == '%') {
    // Splitting "%sign.tga%" at the percent signs gives an empty field 0 and "sign.tga" as field
    // 1.
    ImportHintPicture(g, std::string(FieldOf(hint.Picture, 1, '%')));
  }
}

void ReadGridItem(TWorld& w, const std::string& line) {
  TCellItem item = ReadCellItem(line);
  // The hero's place comes from the header. The marker's numbers have been checked by now, so a
  // broken marker line still stops the load.
  if (item.Cell.Name == "AUgrak") return;  // the editor's hero marker
  const int kind = item.Cell.Kind;
  const int param = item.Cell.Param;
  // Columns and gates must fit in the grid before anything is written.
  if (kind == cell::Spring && param >= 0 && static_cast<long long>(item.Y) + param - 1 >= MapSizeY) {
    // The sum is taken in long long, because a param near the largest int would overflow an int
    // before the comparison could refuse it.
    throw TReadError{};
  }
  // A gate fills its own cell and the two above it, so MapSizeY - 3 is the highest y it may have.
  if (kind == cell::Gate && item.Y + 2 >= MapSizeY) throw TReadError{};
  item.Cell.Occupied = kind != cell::Spring;
  w.LevelMap(item.X, item.Y, item.Z) = std::move(item.Cell);
  if (kind == cell::Spring) {
    // The column starts at the spring's own cell: y 2 with param 3 marks trigger cells 2, 3 and 4.
    // With param 0 nothing is marked.
    for (int r = item.Y; r <= item.Y + param - 1; ++r) {
      TMapCell& column = w.TriggerMap(item.X, r, item.Z);
      column.Kind = cell::SpringColumn;
      column.Occupied = true;
    }
  } else if (kind == cell::Gate) {
    // A gate at y 3 also takes cells 4 and 5. Only their kind and occupancy are set, so name,
    // param and link stay with the lowest cell.
    for (int r = item.Y + 1; r <= item.Y + 2; ++r) {
      TMapCell& upper = w.LevelMap(item.X, r, item.Z);
      upper.Kind = cell::Gate;
      upper.Occupied = true;
    }
  }
}

void ReadTriggerItem(TWorld& w, const std::string& line) {
  TCellItem item = ReadCellItem(line);
  item.Cell.Occupied = true;
  // Triggers are read after the grid, so a trigger line on a spring's column replaces the column
  // cell there.
  w.TriggerMap(item.X, item.Y, item.Z) = std::move(item.Cell);
}

// Placements name their models: a first-match index keeps a full level linear.
using TModelIndex = std::unordered_map<std::string, int>;

void ReadModel(TWorld& w, TModelIndex& index, const std::string& line) {
  const TFields f(line);
  TModel m;
  m.Name = std::string(f[0]);
  m.Kind = IntField(f, 1);
  m.Mesh = IntField(f, 2);
  m.Material = std::string(f[3]);
  m.Loaded = true;
  // The index is the place the model is about to get, so this must come before the push, and also
  // before m is moved away. emplace leaves an existing name alone.
  index.emplace(m.Name, static_cast<int>(w.LevelModels.size()));
  w.LevelModels.push_back(std::move(m));
}

void ReadPlacement(TGame& g, const TModelIndex& index, const std::string& line) {
  TWorld& w = g.World;
  const TFields f(line);
  auto found = index.find(std::string(f[0]));
  // A placement of a model that the section before did not list is a read error.
  if (found == index.end()) throw TReadError{};
  const TModel& m = w.LevelModels[static_cast<size_t>(found->second)];
  // Missing trailing numbers read as 0, so a line that stops after the scale gives an object
  // without pitch and roll.
  TRestoreObject o{m.Name,       m.Material,       m.Kind,           m.Mesh,
                   FloatField(f, 1), FloatField(f, 2), FloatField(f, 3), FloatField(f, 4),
                   FloatField(f, 5), FloatField(f, 6)};
  BuildObject(g, o.Name, o.Material, o.PosX, o.PosY, o.PosZ, o.Scale, o.Pitch, o.Roll, o.Kind,
              o.Mesh);
  // Moved only after BuildObject has used it. This list is what RestartLevel builds again.
  if (IsRestoreKind(m.Kind)) w.RestoreObjects.push_back(std::move(o));
}

void CopyStartGrids(TWorld& w) {
  // Covers the level's own cells, the range that RestartLevel copies back and the snapshots
  // compare.
  for (int z = 0; z < MapLayers; ++z) {
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) {
        w.LevelMapStart(x, y, z) = w.LevelMap(x, y, z);
        w.TriggerMapStart(x, y, z) = w.TriggerMap(x, y, z);
      }
    }
  }
}

}  // namespace

std::string LevelEntryName(int number) {
  if (number < 1 || number > 999) return {};
  char name[16];
  std::snprintf(name, sizeof name, "%03d.vkl", number);
  return name;
}

// A line end after the last line adds no empty line: "a\r\nb\r\n" gives "a" and "b". An empty line
// in the middle is kept, so line order and count hold.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = text.size();
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(start, end - start));
    if (end == n) break;
    start = end + 1;
    // Steps over the LF of a CR LF pair, which would otherwise count as an empty line.
    if (text[end] == '\r' && start < n && text[start] == '\n') ++start;
  }
  return lines;
}

void LevelReset(TGame& g) {
  Guarded(g, "{3H1GZ-KUWC-14W-2ZL3H-L8EU}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    f.AUgrak->OnProgress = nullptr;
    f.AUgrak->OnAnimationEnd = nullptr;
    f.DCPlayer->TagFloat = g.Cadencer.CurrentTime;
    w.LevelMap.Fill(TMapCell{});
    w.TriggerMap.Fill(TMapCell{});
    w.HintMap.Fill(THint{});
    for (TSceneNode* group : {f.DCMap, f.DCClones, f.DCStones, f.DCBonuses, f.DCDoors,
                              f.DCMonsters, f.DCBridge, f.DCSprings, f.DCEffects, f.DCParticles,
                              f.DCSprites, f.DCPoints, f.DCClouds}) {
      // Springs and boom emitters hold pointers to scene nodes, so their lists are cleared below
      // in the same pass.
      group->FreeChildren();
    }
    w.LevelModels.clear();
    w.SceneModels.clear();
    w.SceneModelFirst.clear();
    w.Springs.clear();
    w.BoomEmitters.clear();
    w.SnowFlakes.clear();
    w.Creatures.clear();
    w.RestoreObjects.clear();
    w.ReplaySteps.clear();
    w.Boxes.clear();
    w.ChestsLeft = w.SnowAmount = w.SecretsTotal = w.SecretsFound = 0;
    w.Inventory = TInventoryItem{};
    f.HSItem1->Visible = false;
  });
}

void LoadLevel(TGame& g, const std::string& packOrFile, int number) {
  TraceTag tag(levelstage::Load);
  Guarded(g, tag, [&] {
    TWorld& w = g.World;
    // Comes before the search for the file, so a level that is not found leaves an empty world.
    LevelReset(g);
    auto lines = ReadLevelLines(g, packOrFile, number);
    if (!lines) return;
    PrepareScreen(g);

    if (lines->empty() || ((*lines)[0] != MagicOld && (*lines)[0] != MagicExp)) {
      g.Platform.Boxes.Show("The unsupported level type.", "Warning", TMsgIcon::Warning);
      return;
    }
    const bool oldFormat = (*lines)[0] == MagicOld;

    TLineReader in(*lines);
    bool triggersRead = false;
    try {
      in.Next();  // the magic
      tag.Stage(levelstage::Header);
      ReadHeader(g, in.Next());
      tag.Stage(levelstage::Counters);
      ReadCounters(g, in.Next());
      tag.Stage(levelstage::Hints);
      // The count line is read once, when the loop starts; the items follow it directly.
      for (int i = 0, n = ItemCount(in); i < n; ++i) ReadHint(g, in.Next());
      if (oldFormat) {
        tag.Stage(levelstage::OldSection);
        // The lines are consumed unread, to bring the reader to the grid's count line.
        for (int i = 0, n = ItemCount(in); i < n; ++i) in.Next();
      }
      tag.Stage(levelstage::Grid);
      for (int i = 0, n = ItemCount(in); i < n; ++i) ReadGridItem(w, in.Next());
      tag.Stage(levelstage::Triggers);
      for (int i = 0, n = ItemCount(in); i < n; ++i) ReadTriggerItem(w, in.Next());
      // Done before the models, so a broken model or placement line still leaves full start grids
      // for a restart.
      CopyStartGrids(w);
      triggersRead = true;
      tag.Stage(levelstage::Models);
      TModelIndex models;
      for (int i = 0, n = ItemCount(in); i < n; ++i) ReadModel(w, models, in.Next());
      tag.Stage(levelstage::Placements);
      TCellNameIndex names(w);
      for (int i = 0, n = ItemCount(in); i < n; ++i) ReadPlacement(g, models, in.Next());
    } catch (const TReadError&) {
      // tag.Current is still the stage that was running when the line was refused.
      LogLine(g, std::string("Read level error. Code: ") + tag.Current + ", Line: " + in.CurrentText());
      g.Platform.Boxes.Show(std::string("The mistake of level loading.\r\n\r\nError: ") + tag.Current +
                                "\r\nLine: " + in.CurrentText(),
                            "Error", TMsgIcon::Error);
    }
    lines.reset();
    tag.Stage(levelstage::Finish);
    // The exits of a level without chests open as soon as its exits exist.
    if (triggersRead) UpdateHudCounters(g);
    // Reached after a read error as well: snow falls if the counters had been read.
    if (w.SnowAmount > 0) SnowFall(g, w.SnowAmount, true);
    if (g.Ui.ShowLevelNumber) {
      char text[64];
      std::snprintf(text, sizeof text, "%s %d", ToCp1251("уровень").c_str(), g.Session.CurrentLevel);
      ShowFloatingMessage(g, text, 11777023);
    }
  });
}

}  // namespace ug
