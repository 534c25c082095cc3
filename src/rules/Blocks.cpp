/*
 * Moves blocks one cell at a time: sideways when pushed, down when nothing holds them, up in a
 * spring column. StartBoxSlide and DropStruckBox set a motion and a target; StepBox then advances
 * the position each frame, and once the target is passed the step snaps to it and picks the next
 * motion or rest. The grid runs ahead of the picture, since a block takes its next cell when the
 * motion starts. On the way a block can crush monsters, kill the hero and press plates, and a
 * broken crate goes through ExplodeStone to CreateBonus.
 */
#include "rules/Blocks.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "effects/Particles.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/HeroMove.h"
#include "resources/ResourcePacks.h"
#include "rules/Creatures.h"
#include "rules/Doors.h"
#include "rules/HeroActions.h"
#include "rules/Score.h"
#include "rules/SceneBuilder.h"
#include "rules/Sounds.h"
#include "world/Game.h"
#include "world/SceneNames.h"

namespace ug {
namespace {

// Cells per second.
constexpr float SlideSpeed = 1.5f;
constexpr float FallSpeed = 6.0f;
// At this speed a cell takes about 0.91 s, against 0.17 s at FallSpeed.
constexpr float PlateFallSpeed = 1.1f;
constexpr float RiseSpeed = 3.0f;

bool InGrid(int x, int y, int z) { return TGrid<TMapCell>::Contains(x, y, z); }

// The block record at index; nullptr for a stray index.
TBox* BoxAt(TGame& g, int index) { return RecordIn(g.World.Boxes, index); }

// A block in a spring column goes on up while the column goes on and the cell above is free.
bool RoomToRise(TGame& g, const TBox& b) {
  return Guarded(g, "{B9JQU-G18D-KTX-QKLEY-6DX5}", [&] {
    const TWorld& w = g.World;
    // InGrid comes first because the lookups after it need valid cells. The trigger map still
    // knows the column while the block stands in the level map's cell.
    return InGrid(b.X, b.Y + 1, b.Z) && w.TriggerMap(b.X, b.Y, b.Z).Kind == cell::SpringColumn &&
           w.TriggerMap(b.X, b.Y + 1, b.Z).Kind == cell::SpringColumn &&
           !w.LevelMap(b.X, b.Y + 1, b.Z).Occupied;
  });
}

// One cell up: the block takes the cell above at once and marks the one it leaves.
void RiseOneCell(TWorld& w, TBox& b) {
  b.RiseToY = b.Position.y + 1.0f;
  // Copied up before the mark is set, or the mark would be copied too. Only Kind changes in the
  // cell left behind, so its Occupied stays as it was until RiseStep clears the cell on arrival.
  w.LevelMap(b.X, b.Y + 1, b.Z) = w.LevelMap(b.X, b.Y, b.Z);
  w.LevelMap(b.X, b.Y, b.Z).Kind = cell::Leaving;
  ++b.Y;
  b.Motion = TBoxMotion::Rise;
}

// One cell down; a cell that is a plate is pressed and entered slowly.
void EnterCellBelow(TGame& g, TBox& b) {
  Guarded(g, "{GNKQ5-G6VA-JO0-Y4NKW-HR56}", [&] {
    TWorld& w = g.World;
    // The plate is noted and pressed before the block's cell is copied over it, which wipes the
    // Plate kind. The caller has to know that the cell below is in the grid, and afterwards deals
    // with the old cell and lowers b.Y.
    b.OnPlate = w.LevelMap(b.X, b.Y - 1, b.Z).Kind == cell::Plate;
    if (b.OnPlate) PressPlate(g, b.X, b.Y - 1, b.Z);
    w.LevelMap(b.X, b.Y - 1, b.Z) = w.LevelMap(b.X, b.Y, b.Z);
  });
}

void SlideStep(TGame& g, TBox& b, int direction, double dt) {
  Guarded(g, "{4BEEM-NVH5-7BY-KT84M-P1Q4}", [&] {
    TWorld& w = g.World;
    float& sx = b.Position.x;
    sx += static_cast<float>(direction * SlideSpeed * dt);
    // Sliding right from 2.5 to 3.5 with dt 0.1 adds 0.15 a step: the seventh step reaches 3.55,
    // passes the target and is set back to 3.5.
    if (direction < 0 ? sx >= b.SlideToX : sx <= b.SlideToX) return;
    sx = b.SlideToX;
    b.Motion = TBoxMotion::Still;
    if (!InGrid(b.X, b.Y, b.Z)) {
      b.Moving = false;
      return;
    }
    // StartBoxSlide decided at the push whether a fall follows; the cell below is not tested again
    // here.
    if (b.FallStarted && InGrid(b.X, b.Y - 1, b.Z)) {
      // The first cell of a fall after a push is not counted toward breaking a crate.
      b.FallStarted = false;
      b.FallToY = b.Position.y - 1.0f;
      EnterCellBelow(g, b);
      // Marked only after EnterCellBelow has copied the cell; FallStep clears it once the block is
      // a row lower.
      w.LevelMap(b.X, b.Y, b.Z).Kind = cell::Leaving;
      --b.Y;
      b.Motion = TBoxMotion::Fall;
      return;
    }
    b.FallStarted = false;
    if (RoomToRise(g, b)) {
      RiseOneCell(w, b);
      return;
    }
    b.Moving = false;
  });
}

void FallStep(TGame& g, int index, double dt) {
  Guarded(g, "{IT8NJ-YDPZ-N3X-V2ZZT-YJND}", [&] {
    TWorld& w = g.World;
    TBox* b = BoxAt(g, index);
    b->Position.y -= static_cast<float>((b->OnPlate ? PlateFallSpeed : FallSpeed) * dt);
    if (glm::distance(b->Position, w.HeroPosition) < 1.0f && w.HeroAction != maDead) {
      StartHeroDeath(g);
    }
    CrushMonster(g, b->Position, b->Name, crFalling);
    // Looked up again instead of relying on the old pointer across everything CrushMonster calls;
    // a record that is gone ends the step.
    b = BoxAt(g, index);
    if (b == nullptr || b->Position.y >= b->FallToY) return;

    // Arrived one row lower.
    const int bx = b->X, by = b->Y, bz = b->Z;
    b->Position.y = b->FallToY;
    b->Motion = TBoxMotion::Still;
    if (!InGrid(bx, by, bz)) {
      b->Moving = false;
      return;
    }
    // Only a cell still marked Leaving is cleared, so one that something else has taken since is
    // kept.
    if (InGrid(bx, by + 1, bz) && w.LevelMap(bx, by + 1, bz).Kind == cell::Leaving) {
      ClearCell(w, {bx, by + 1, bz});
    }
    const bool inPlate = w.TriggerMap(bx, by, bz).Kind == cell::Plate;
    if (!inPlate && TestCell(g, bx, by - 1, bz, ctStoneFall)) {
      EnterCellBelow(g, *b);
      ClearCell(w, {bx, by, bz});
      // From a count of 0, a crate pushed off a ledge three cells high counts its second and third
      // cells, reaches 2 and breaks; off two cells it reaches 1 and holds.
      ++b->FallCount;
      --b->Y;
      b->FallToY = b->Position.y - 1.0f;
      b->Motion = TBoxMotion::Fall;
      return;
    }

    // Landed; a block resting in a pressed plate lands softly and never breaks there.
    b->Moving = false;
    if (inPlate) return;
    const glm::vec3 at = b->Position;
    if (TestCell(g, bx, by - 1, bz, ctLanding)) {
      w.Events.push_back({TWorldEventKind::HardLanding});
      ParticleBurst(g, 1, at.x, at.y, at.z);
      SoundOn(g, sound::StoneLands, b->Name, true);
    }
    if (b->FallCount >= 2 && b->BoxKind == 2) {
      // Cleared before ExplodeStone, because CreateBonus may put the crate's content in this very
      // cell and a later clear would remove it.
      ClearCell(w, {bx, by, bz});
      b->Intact = false;
      ParticleBurst(g, 3, at.x, at.y + 0.5f, at.z);
      ExplodeStone(g, index, at.x, at.y, at.z);
    }
  });
}

void RiseStep(TGame& g, int index, double dt) {
  Guarded(g, "{68588-33UZ-WXV-ULFBP-5TRY}", [&] {
    TWorld& w = g.World;
    TBox* b = BoxAt(g, index);
    b->Position.y += static_cast<float>(RiseSpeed * dt);
    CrushMonster(g, b->Position, b->Name, crRising);
    b = BoxAt(g, index);
    if (b == nullptr || b->Position.y <= b->RiseToY) return;
    const int bx = b->X, by = b->Y, bz = b->Z;
    b->Position.y = b->RiseToY;
    b->Motion = TBoxMotion::Still;
    if (!InGrid(bx, by, bz)) {
      b->Moving = false;
      return;
    }
    if (InGrid(bx, by - 1, bz) && w.LevelMap(bx, by - 1, bz).Kind == cell::Leaving) {
      ClearCell(w, {bx, by - 1, bz});
    }
    // Asked again at each arrival: in a free column from Y 2 to 5 a block at 2 rises three times
    // and stays at 5, as 6 is no column cell.
    if (RoomToRise(g, *b)) {
      RiseOneCell(w, *b);
      return;
    }
    b->Moving = false;  // held at the column's top
  });
}

// A block's step this frame, by how it moves.
void BoxStep(TGame& g, int index, double dt) {
  TBox* b = BoxAt(g, index);
  if (b == nullptr) return;
  switch (b->Motion) {
    case TBoxMotion::SlideLeft:
      SlideStep(g, *b, -1, dt);
      break;
    case TBoxMotion::SlideRight:
      SlideStep(g, *b, 1, dt);
      break;
    case TBoxMotion::Fall:
      FallStep(g, index, dt);
      break;
    case TBoxMotion::Rise:
      RiseStep(g, index, dt);
      break;
    case TBoxMotion::Still:
      break;
  }
}

}  // namespace

void StepBox(TGame& g, int index, double dt) {
  const TBox* b = BoxAt(g, index);
  if (b != nullptr && b->Motion != TBoxMotion::Still) BoxStep(g, index, dt);
}

// The caller must pass a valid index, a direction of -1 or 1 and a neighbour cell in the grid that
// the block may enter. A true result tells it that the block left a plate, whose cell is not
// cleared here.
bool StartBoxSlide(TGame& g, int index, int direction) {
  return Guarded(g, "{B7XSL-PU5H-KQ2-M4DV8-ZS3C}", [&] {
    TWorld& w = g.World;
    TBox& b = w.Boxes[static_cast<size_t>(index)];
    b.Moving = true;
    const int bx = b.X, by = b.Y, bz = b.Z;
    w.LevelMap(bx + direction, by, bz) = w.LevelMap(bx, by, bz);
    if (TestCell(g, bx + direction, by - 1, bz, ctStoneFall)) b.FallStarted = true;
    const bool fromPlate = w.TriggerMap(bx, by, bz).Kind == cell::Plate;
    if (!fromPlate) ClearCell(w, CellTriple(bx, by, bz));
    b.X = bx + direction;
    b.SlideToX = b.Position.x + static_cast<float>(direction);
    b.Motion = direction < 0 ? TBoxMotion::SlideLeft : TBoxMotion::SlideRight;
    return fromPlate;
  });
}

void DropStruckBox(TGame& g, int index) {
  Guarded(g, "{QD4LW-8R2N-KXT-5PVZA-N7CE}", [&] {
    TWorld& w = g.World;
    TBox* b = BoxAt(g, index);
    if (b == nullptr || !InGrid(b->X, b->Y, b->Z) || !InGrid(b->X, b->Y - 1, b->Z)) return;
    const int bx = b->X, by = b->Y, bz = b->Z;
    const bool intoPlate = w.LevelMap(bx, by - 1, bz).Kind == cell::Plate;
    if (intoPlate) PressPlate(g, bx, by - 1, bz);
    b->OnPlate = intoPlate;
    w.LevelMap(bx, by - 1, bz) = w.LevelMap(bx, by, bz);
    ClearCell(w, CellTriple(bx, by, bz));
    b->Y = by - 1;
    // There is no slide before this fall, so its first cell counts toward breaking: a struck crate
    // that drops two cells reaches 2, where a pushed one would reach 1.
    b->FallCount += 1;
    b->FallToY = b->Position.y - 1.0f;
    b->Motion = TBoxMotion::Fall;
  });
}

// An empty name gives -1 even when a block has no name.
int BoxNamed(const TWorld& w, std::string_view name) {
  for (size_t i = 0; i < w.Boxes.size(); ++i) {
    if (!name.empty() && w.Boxes[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

void ExplodeStone(TGame& g, int index, float x, float y, float z) {
  Guarded(g, "{FVYQV-O9JB-TF8-R1TFA-KQ70}", [&] {
    TWorld& w = g.World;
    if (index < 0 || index >= static_cast<int>(w.Boxes.size())) return;
    // The record stays in the list, so the indices of the other blocks hold.
    w.Boxes[static_cast<size_t>(index)].Intact = false;
    const TBox box = w.Boxes[static_cast<size_t>(index)];
    const bool crate = box.BoxKind == 2;
    TBlast blast;
    blast.Box = box.Name;
    blast.Mesh = crate ? CrateBlastMesh : StoneBlastMesh;
    blast.Position = {x, y, z};
    blast.Pose.Mode = TAnimationMode::PlayOnce;
    blast.Pose.FrameInterval = crate ? 45 : 100;
    blast.Pose.EndFrame = std::max(0, ModelFrameCount(g, blast.Mesh, g.HKS) - 1);
    if (crate) CreateBonus(g, {box.X, box.Y, box.Z}, box.Content);
    w.Blasts.push_back(std::move(blast));
    TWorldEvent started{TWorldEventKind::BlastStarted};
    started.Index = static_cast<int>(w.Blasts.size()) - 1;
    w.Events.push_back(started);
    HeroSound(g, sound::Explosion, true);
  });
}

int CrushMonster(TGame& g, glm::vec3 near, std::string_view by, int crusher) {
  return Guarded(g, "{51N7G-5ERJ-8KI-8LWKJ-LFPG}", [&] {
    TWorld& w = g.World;
    const int m = FindMonsterNear(g, near, by, 1.0f);
    if (m < 0) return -1;
    const glm::vec3 at = w.Creatures[static_cast<size_t>(m)].Position;
    ParticleBurst(g, 6, at.x, at.y + 0.5f, at.z);
    SpritePuff(g, 2, at.x, at.y + 0.3f, at.z - 0.2f);
    ShowPoints(g, 100, at.x, at.y + 0.5f, at.z);
    TCreature& crushed = w.Creatures[static_cast<size_t>(m)];
    const int kind = crushed.Kind;
    // A chaser stands in the grid; a rising block has already taken its cell over.
    if (crusher != crRising && kind == cell::ChasingMonster && InGrid(crushed.X, crushed.Y, crushed.Z)) {
      ClearCell(w, {crushed.X, crushed.Y, crushed.Z});
    }
    // The crushed creature stays in the list, hidden, so m is still valid for the sounds below.
    // Its cell numbers are zeroed only after ClearCell has used them.
    crushed.X = crushed.Y = crushed.Z = 0;
    crushed.Shown = false;
    crushed.Doing = nullptr;
    ShowCreatureChange(g, m);
    // A blow the monster had started no longer lands.
    if (w.HeroDoomed && w.HeroAction != maDead) w.HeroDoomed = false;
    auto sound = [&](int number) { CreatureSound(g, m, number, true); };
    switch (kind) {
      case cell::WalkingMonster:
        sound(sound::WalkerDies);
        break;
      case cell::EvilMushroom:
        sound(sound::EvilMushroomDies);
        if (crusher == crFalling) w.MonsterNear = false;
        break;
      case cell::RollingMonster:
        sound(sound::RollerDies);
        break;
      default:
        break;
    }
    SoundOn(g, sound::MonsterCrushed, by, false);
    return m;
  });
}

void CreateBonus(TGame& g, TCellTriple at, int bonus) {
  Guarded(g, "{5ZURM-KAZQ-J68-O7Q12-XL8D}", [&] {
    TWorld& w = g.World;
    if (bonus < 1 || bonus > 8 || !InGrid(at.X, at.Y, at.Z)) return;
    // Names are the objects' own: a bonus's or a creature's, taken or not.
    auto used = [&](const std::string& n) {
      return std::any_of(w.Bonuses.begin(), w.Bonuses.end(), [&](const TBonus& b) { return b.Name == n; }) ||
             std::any_of(w.Creatures.begin(), w.Creatures.end(), [&](const TCreature& c) { return c.Name == n; });
    };
    auto unique = [&](const std::string& prefix) {
      // The first free number: with ARAM0 and ARAM1 in use the result is ARAM2.
      for (int i = 0;; ++i) {
        if (!used(prefix + std::to_string(i))) return prefix + std::to_string(i);
      }
    };
    const std::string cellName =
        std::to_string(at.X) + "_" + std::to_string(at.Y) + "_" + std::to_string(at.Z);
    // Drawn for each bonus, even one whose material ignores it; moving it into the cases would
    // shift the random numbers drawn later.
    const std::string shade = std::to_string(1 + g.Random.Int(3));
    std::string name, material;
    int kind = 0, mesh = 0, param = 0;
    float scale = 0.0255f, roll = 0.0f;
    switch (bonus) {
      case 1:
        name = "AMush" + cellName, material = "Mushroom0" + shade, mesh = MushroomMesh, kind = cell::Mushroom;
        roll = static_cast<float>(g.Random.Int(360));
        break;
      case 2:
        name = "AChest" + cellName, material = "Chest", mesh = 46, kind = cell::Chest;
        break;
      case 3:
        name = "ALife" + cellName, material = "Life", mesh = 47, kind = cell::ExtraLife;
        break;
      case 4:
        name = unique("ARAM"), material = "Mushroom0" + shade, mesh = 37;
        kind = cell::RunningMushroom;
        break;
      case 5:
        name = unique("AEvilMush"), material = "EvilMush0" + shade, mesh = MushroomMesh;
        kind = cell::EvilMushroom;
        break;
      default:  // keys 1, 2 and 3 open the doors of the same colour
        // Bonus 7 gives param 2 and the material Door02.
        param = bonus - 5;
        name = "AKey" + cellName, material = "Door0" + std::to_string(param), mesh = 30;
        kind = cell::Key, scale = 0.018f;
        break;
    }
    // Cell-based names allow one bonus of a kind per cell: a second chest at 4, 2, 7 finds
    // AChest4_2_7 in use and is not made.
    if (used(name)) return;
    w.LevelMap(at.X, at.Y, at.Z) = TMapCell{name, kind, param, {-1, -1}, true};
    // The object stands in the middle of the cell in X and Z and at its whole number in Y: cell 4,
    // 2, 7 becomes 4.5, 2.0, 7.5.
    BuildObject(g, name, material, at.X + 0.5f, static_cast<float>(at.Y), at.Z + 0.5f, scale, 90.0f,
                roll, kind, mesh);
  });
}

}  // namespace ug
