/*
 * Decides whether an input may start an action and sets that action up. HeroMove lets an input
 * through only while the hero waits, then hands it to a helper that asks TestCell about the cells
 * around him. A started move changes the hero's grid cell at once, while his scene position only
 * gets targets, edges and doom heights for the motion to reach over later frames. Grid and scene
 * therefore disagree during a move, and maWait is what keeps a second move from starting in
 * between.
 */
#include "rules/HeroMove.h"

#include <glm/geometric.hpp>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/Recording.h"
#include "rules/Blocks.h"
#include "rules/Bonuses.h"
#include "rules/Creatures.h"
#include "rules/Doors.h"
#include "rules/HeroActions.h"
#include "rules/HeroAnimation.h"
#include "rules/Sounds.h"
#include "world/Game.h"

namespace ug {
namespace {

// Outside the grid everything is solid ground, and there are no triggers.
const TMapCell& LevelCell(const TWorld& w, int x, int y, int z) {
  // Static, so that a reference to it can be returned. Being an occupied Block, it fails ctWalk
  // and ctFall and passes ctLanding.
  static const TMapCell wall{"", cell::Block, -1, {-1, -1}, true};
  return TGrid<TMapCell>::Contains(x, y, z) ? w.LevelMap(x, y, z) : wall;
}

const TMapCell& TriggerCell(const TWorld& w, int x, int y, int z) {
  static const TMapCell none;
  return TGrid<TMapCell>::Contains(x, y, z) ? w.TriggerMap(x, y, z) : none;
}

// These occupy their cell yet do not stop the hero: ctWalk, ctFall and ctFly let him in.
// ctStoneFree does not, so a bonus blocks a pushed stone.
bool IsBonus(int kind) {
  return kind == cell::Mushroom || kind == cell::RunningMushroom || kind == cell::Chest ||
         kind == cell::ExtraLife || kind == cell::Key;
}

// Measures in x and y only, ignoring depth. For cell (5, 2) ctStoneFree passes the point (5.5, 2):
// a monster at x 6.4 in that row blocks the stone, one at 6.5 is exactly 1 away and does not.
bool NoMonsterNear(const TGame& g, float cx, float cy) {
  for (const TCreature& m : g.World.Creatures) {
    if (m.Shown && m.Kind != cell::RunningMushroom && glm::distance(glm::vec2(m.Position), glm::vec2(cx, cy)) < 1.0f) {
      return false;
    }
  }
  return true;
}

void Record(TGame& g, THeroInput input) { RecordStep(g, HeroStepKind, "AUgrak", static_cast<int>(input)); }

// A move into water dooms the hero half a cell past its edge.
void DoomIfWater(TGame& g, float doomY) {
  TWorld& w = g.World;
  // Tests the hero's present cell, so callers must update HeroX and HeroY first.
  if (TestCell(g, w.HeroX, w.HeroY, w.HeroZ, ctWater)) {
    w.HeroDoomY = doomY;
    w.HeroDoomed = true;
  }
}

// The sign of degrees must agree with left, which only picks the action and motion. HeroFacing is
// not changed here.
bool Turn(TGame& g, THeroInput input, float degrees, bool left) {
  TWorld& w = g.World;
  Record(g, input);
  w.HeroTurnTo = w.HeroRoll + degrees;
  w.HeroAction = left ? maRollLeft : maRollRight;
  SetHeroMotion(g, left ? THeroMotion::TurnLeft : THeroMotion::TurnRight);
  return true;
}

// A move to the left or right: its direction, the hero's cell and scene position.
struct TSideMove {
  bool Left;
  int D;
  int X, Y, Z;
  float SceneX, SceneY;
};

// Copies the start cell and position, so a move can still refer to them after it has changed HeroX
// and HeroY.
TSideMove SideMoveOf(const TGame& g, THeroInput input) {
  const TWorld& w = g.World;
  const bool left = input == THeroInput::Left;
  return {left, left ? -1 : 1, w.HeroX, w.HeroY, w.HeroZ, w.HeroPosition.x, w.HeroPosition.y};
}

// A step to the free cell beside the hero, falling on when there is no floor past it.
bool Step(TGame& g, THeroInput input) {
  TWorld& w = g.World;
  const auto [left, d, x, y, z, X, Y] = SideMoveOf(g, input);
  Record(g, input);
  w.HeroX = x + d;
  // HeroX has already moved, so this looks two cells from the start. It must come before the haRun
  // request, which picks the animation by this flag.
  if (LevelCell(w, w.HeroX + d, y, z).Kind == cell::RunningMushroom) w.MushroomAhead = true;
  CollectAt(g, w.HeroX, w.HeroY, w.HeroZ);
  if (TestCell(g, x, y - 1, z, ctBridge)) DropBridgePlank(g, x, y - 1, z);
  // The grid row drops now, the scene later. From X = 4.5 going right, the edge is at 5.0, the
  // move's target at 5.5, and the height to reach is Y - 1.
  if (TestCell(g, w.HeroX, y - 1, z, ctFall)) {
    w.HeroY = y - 1;
    DoomIfWater(g, Y - 0.5f);
    CollectAt(g, w.HeroX, w.HeroY, w.HeroZ);
    w.HeroFallsAfterStep = true;
    w.HeroEdgeX = X + 0.5f * static_cast<float>(d);
    w.HeroTargetY = Y - 1.0f;
  }
  w.HeroMoveTarget = X + static_cast<float>(d);
  w.HeroAction = left ? maRunLeft : maRunRight;
  SetHeroAnimation(g, InsideSpringColumn(g, w.HeroX, w.HeroY, w.HeroZ) ? haFlySide : haRun);
  SetHeroMotion(g, left ? THeroMotion::RunLeft : THeroMotion::RunRight);
  return true;
}

// Pushes the stone or crate beside the hero one cell on, when the cell past it is free.
bool Push(TGame& g, THeroInput input) {
  TWorld& w = g.World;
  const auto [left, d, x, y, z, X, Y] = SideMoveOf(g, input);
  const int index = BoxNamed(w, LevelCell(w, x + d, y, z).Name);
  // This and the next three refusals come before Record, so a refused push records and changes
  // nothing.
  if (index < 0) return false;
  TBox& b = w.Boxes[static_cast<size_t>(index)];
  if (b.Moving) return false;
  if (!TestCell(g, x + 2 * d, y, z, ctStoneFree)) return false;
  if (!TGrid<TMapCell>::Contains(b.X + d, b.Y, b.Z)) return false;
  Record(g, input);
  if (StartBoxSlide(g, index, d)) {
    // The stone stood in a pressed plate: the hero ends on the plate, which rises back.
    w.HeroY = y + 1;
    w.HeroRidesPlate = true;
    w.HeroTargetY = Y + 1.0f;
    if (LevelCell(w, x + d, w.HeroY, z).Occupied) {
      w.HeroDoomY = Y + 0.5f;
      w.HeroDoomed = true;
    }
  }
  // Rows count from HeroY, which a plate may just have raised: with y = 2 this tests row 1, or row
  // 2 after a rise. Hence it must follow StartBoxSlide.
  if (TestCell(g, x, w.HeroY - 1, z, ctBridge)) DropBridgePlank(g, x, w.HeroY - 1, z);
  if (TestCell(g, x + d, w.HeroY - 1, z, ctFall)) {
    w.HeroY = w.HeroY - 1;
    // DoomIfWater would not do here: HeroX still holds the old column.
    if (TestCell(g, x + d, w.HeroY, z, ctWater)) {
      w.HeroDoomY = Y - 0.5f;
      w.HeroDoomed = true;
    }
    // Unlike Step, which collects at once, a push leaves it to this flag.
    w.HeroCollectAtEdge = true;
    w.HeroFallsAfterStep = true;
    w.HeroEdgeX = X + 0.5f * static_cast<float>(d);
    w.HeroTargetY = Y - 1.0f;
  }
  w.HeroX = x + d;
  SetHeroMotion(g, left ? THeroMotion::PushLeft : THeroMotion::PushRight);
  w.HeroMoveTarget = X + static_cast<float>(d);
  w.HeroAction = left ? maPushLeft : maPushRight;
  SetHeroAnimation(g, haPush);
  HeroSound(g, sound::HeroPushes, true);
  return true;
}

// Facing 1 is left, 2 right, 0 the camera. A hero not yet facing the way asked only turns, and a
// further input moves him. Left while facing right gives -1 * 180, a half turn to the left.
bool Sideways(TGame& g, THeroInput input) {
  TWorld& w = g.World;
  const bool left = input == THeroInput::Left;
  const int d = left ? -1 : 1;
  const std::uint8_t opposite = left ? 2 : 1;
  const int x = w.HeroX, y = w.HeroY, z = w.HeroZ;

  if (w.HeroFacing == 0 || w.HeroFacing == opposite) {
    Turn(g, input, static_cast<float>(d) * (w.HeroFacing == 0 ? 90.0f : 180.0f), left);
    SetHeroAnimation(g, InsideSpringColumn(g, x, y, z) ? haHover : haRun);
    return true;
  }
  // Comes before the walk test, which reads the cell as OpenDoor leaves it.
  if (TestCell(g, x + d, y, z, ctDoor)) OpenDoor(g, x + d, y, z, left ? 1 : 2);

  if (TestCell(g, x + d, y, z, ctWalk)) return Step(g, input);
  if (TestCell(g, x + d, y, z, ctStone)) return Push(g, input);
  return false;
}

// Falls one row per call and, unlike a step, records nothing. From Y = 3 the target is 2, with
// doom at 2.5 if the new cell is water.
bool Fall(TGame& g) {
  TWorld& w = g.World;
  const float Y = g.World.HeroPosition.y;
  if (TestCell(g, w.HeroX, w.HeroY - 1, w.HeroZ, ctFall)) {
    w.HeroY = w.HeroY - 1;
    DoomIfWater(g, Y - 0.5f);
    CollectAt(g, w.HeroX, w.HeroY, w.HeroZ);
    w.HeroFallsAfterStep = true;
    w.HeroTargetY = Y - 1.0f;
    w.HeroAction = maFall;
    SetHeroAnimation(g, haFall);
    SetHeroMotion(g, THeroMotion::Fall);
    return true;
  }
  // Nothing to fall into: this ends a fall, so the state changes even though the result is false.
  w.HeroAction = maWait;
  w.HeroFallsAfterStep = false;
  SetHeroAnimation(g, haStand);
  return false;
}

// The half turn away from the camera before a tunnel jump or the exit.
bool TurnAway(TGame& g, bool& flag) {
  // Continues the turn he has already made: facing left he goes 90 degrees further left, facing
  // right 90 further right. Only from the camera is the side drawn at random. The caller's flag
  // tells what follows the turn.
  TWorld& w = g.World;
  Record(g, THeroInput::Up);
  const float roll = w.HeroRoll;
  bool left = false;
  if (w.HeroFacing == 1) {
    w.HeroTurnTo = roll - 90.0f;
    left = true;
  } else if (w.HeroFacing == 2) {
    w.HeroTurnTo = roll + 90.0f;
  } else if (g.Random.Int(2) == 0) {
    w.HeroTurnTo = roll + 180.0f;
  } else {
    w.HeroTurnTo = roll - 180.0f;
    left = true;
  }
  w.HeroAction = left ? maRollLeft : maRollRight;
  SetHeroMotion(g, left ? THeroMotion::TurnLeft : THeroMotion::TurnRight);
  flag = true;
  SetHeroAnimation(g, haRun);
  return true;
}

bool Fly(TGame& g, THeroInput input, int dy) {
  TWorld& w = g.World;
  // The cell flown to must itself be in a column. If a column covers rows 2 to 4, he can rise from
  // 3 to 4 but not from 4 to 5.
  if (!TestCell(g, w.HeroX, w.HeroY + dy, w.HeroZ, ctFly)) return false;
  const float Y = g.World.HeroPosition.y;
  Record(g, input);
  w.HeroY = w.HeroY + dy;
  DoomIfWater(g, Y + 0.5f * static_cast<float>(dy));
  CollectAt(g, w.HeroX, w.HeroY, w.HeroZ);
  // A height here, whereas Step and Push store an x in the same field.
  w.HeroMoveTarget = Y + static_cast<float>(dy);
  w.HeroAction = dy > 0 ? maFlyUp : maFlyDown;
  SetHeroAnimation(g, dy > 0 ? haFlyUp : haFlyDown);
  w.HeroFacing = 0;
  SetHeroRoll(g, 0.0f);
  SetHeroMotion(g, dy > 0 ? THeroMotion::FlyUp : THeroMotion::FlyDown);
  return true;
}

bool Strike(TGame& g) {
  TWorld& w = g.World;
  if (w.HeroFacing != 1 && w.HeroFacing != 2) return false;
  const int d = w.HeroFacing == 1 ? -1 : 1;
  const int x = w.HeroX + d, y = w.HeroY, z = w.HeroZ;
  if (!TestCell(g, x, y, z, ctKick)) return false;
  Record(g, THeroInput::Strike);
  // Stays -1 when a plain block lies below; a stone or crate gives its box index.
  w.KickTarget = -1;
  const TMapCell& below = LevelCell(w, x, y - 1, z);
  if (below.Kind == cell::Stone || below.Kind == cell::Crate) {
    w.KickTarget = BoxNamed(w, below.Name);
  }
  w.HeroAction = maKick;
  SetHeroAnimation(g, haBlow);
  // No motion is set, so the end of the animation is what returns him to waiting.
  w.HeroWaitsAtAnimationEnd = true;
  return true;
}

}  // namespace

// In a column over rows 2 to 4, rows 3 and 4 are inside and row 2 is not.
bool InsideSpringColumn(const TGame& g, int x, int y, int z) {
  return TriggerCell(g.World, x, y, z).Kind == cell::SpringColumn &&
         TriggerCell(g.World, x, y - 1, z).Kind == cell::SpringColumn;
}

bool TestCell(const TGame& g, int x, int y, int z, TCellTest test) {
  const TWorld& w = g.World;
  const TMapCell& L = LevelCell(w, x, y, z);
  const TMapCell& T = TriggerCell(w, x, y, z);
  const bool column = T.Kind == cell::SpringColumn;
  const bool columnTop = column && TriggerCell(w, x, y + 1, z).Kind != cell::SpringColumn;
  switch (test) {
    case ctWalk: return !L.Occupied || IsBonus(L.Kind);
    // An empty column cell can be fallen into only at its top, so a column over rows 2 to 4 takes
    // him in at row 4 and holds him there. Water counts although occupied, which lets him fall in
    // and be doomed.
    case ctFall:
      return (columnTop && !L.Occupied) || (!L.Occupied && !column) ||
             (L.Occupied && (IsBonus(L.Kind) || L.Kind == cell::Water));
    case ctWater: return L.Kind == cell::Water;
    case ctStoneFree: return !L.Occupied && NoMonsterNear(g, static_cast<float>(x) + 0.5f, static_cast<float>(y));
    case ctStone: return L.Occupied && (L.Kind == cell::Stone || L.Kind == cell::Crate);
    case ctFly: return column && (!L.Occupied || IsBonus(L.Kind));
    // The struck cell must be empty, with something solid below it. Within a column the cell below
    // must be column too, which rules out the lowest one.
    case ctKick: {
      const int belowKind = LevelCell(w, x, y - 1, z).Kind;
      return !L.Occupied &&
             (belowKind == cell::Block || belowKind == cell::Crate || belowKind == cell::Stone) &&
             !CreatureAt(g, x, y, -1) &&
             (!column || TriggerCell(w, x, y - 1, z).Kind == cell::SpringColumn);
    }
    case ctDoor: return L.Occupied && L.Kind == cell::Door;
    case ctBridge: return L.Occupied && L.Kind == cell::Bridge;
    case ctTunnel: return T.Occupied && T.Kind == cell::Tunnel;
    // As ctFall, but an occupied cell lets a stone in only if it is a plate; bonuses and water do
    // not.
    case ctStoneFall: return (columnTop && !L.Occupied) || (!L.Occupied && !column) || (L.Occupied && L.Kind == cell::Plate);
    case ctOpenExit: return T.Occupied && T.Kind == cell::Exit && T.Param == cell::ExitOpen;
    case ctLanding:
      return L.Kind == cell::Block || L.Kind == cell::Stone || L.Kind == cell::Support ||
             L.Kind == cell::Bridge || L.Kind == cell::Crate;
  }
  return false;
}

bool HeroMove(TGame& g, THeroInput input) {
  return Guarded(g, "{S9ZBN-OVGC-HUG-EW4N5-GTWT}", [&] {
    TWorld& w = g.World;
    if ((g.World.Run != TRunMode::Played && g.World.Run != TRunMode::Replayed) || w.HeroAction != maWait) return false;
    w.MushroomAhead = false;
    // Restarts the idle wait even if the input is then refused.
    w.HeroRestSince = g.Cadencer.CurrentTime;
    // The idle animation asked for a return to waiting at its end; that must not cut into the move
    // starting now.
    if (w.HeroPose.Animation == "BOTH_STAY2") w.HeroWaitsAtAnimationEnd = false;
    switch (input) {
      case THeroInput::Left:
      case THeroInput::Right:
        return Sideways(g, input);
      case THeroInput::Fall:
        return Fall(g);
      case THeroInput::Up:
        if (TestCell(g, w.HeroX, w.HeroY, w.HeroZ, ctTunnel)) return TurnAway(g, w.HeroEntersTunnel);
        if (TestCell(g, w.HeroX, w.HeroY, w.HeroZ, ctOpenExit)) return TurnAway(g, w.HeroLeavesByExit);
        if (Fly(g, input, 1)) return true;
        // Reached only when no tunnel, open exit or flight took the input.
        ReportClosedExit(g);  // the view says what it still wants
        return false;
      case THeroInput::Down:
        return Fly(g, input, -1);
      case THeroInput::Strike:
        return Strike(g);
      case THeroInput::Wait:
        SetHeroAnimation(g, haStand);
        return true;
    }
    return false;
  });
}

}  // namespace ug
