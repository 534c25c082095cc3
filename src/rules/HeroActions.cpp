/*
 * Moves the hero each frame and turns key frames of his animation into game actions. HeroStep
 * picks a handler by HeroMotion; it moves HeroPosition toward a target set beforehand, snaps to it
 * on passing and then waits, falls, rises or jumps on. Death takes two stages: StartHeroDeath
 * marks him and sets the Dying motion, and DeathHandler turns him into the ghost on its first
 * frame. HeroFrame plays the pose after the step, and AUgrakFrameChanged does the tunnel passage
 * and the strike at their frames.
 */
#include "rules/HeroActions.h"

#include <cmath>

#include "effects/Particles.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/Blocks.h"
#include "rules/Bonuses.h"
#include "rules/Doors.h"
#include "rules/HeroAnimation.h"
#include "rules/HeroMove.h"
#include "rules/Sounds.h"
#include "world/Game.h"

namespace ug {
namespace {

// Speeds are in cells per second, a cell being one unit wide: at 3.0 a run of one cell takes a
// third of a second.
constexpr float RunSpeed = 3.0f;
constexpr float PushSpeed = 1.5f;
constexpr float FallSpeed = 3.0f;
constexpr float FlySpeed = 2.0f;
constexpr float RiseSpeed = 1.4f;
constexpr float TurnSpeed = 500.0f;  // degrees per second
constexpr float GhostSpeed = 1.0f;

// Stops the movement only; HeroAction and the animation are left to the caller.
void Detach(TGame& g) { SetHeroMotion(g, THeroMotion::Still); }

// "Past" in the direction of motion.
bool Past(float value, float limit, bool increasing) { return increasing ? value > limit : value < limit; }

// The doomed hero dies when he passes his doom line; true when he did.
bool DoomCheck(TGame& g, bool upward) {
  // HeroDoomY counts only while HeroDoomed is set. On true the caller must return at once, because
  // its own Detach would replace the Dying motion just set.
  if (g.World.HeroDoomed && Past(g.World.HeroPosition.y, g.World.HeroDoomY, upward)) {
    StartHeroDeath(g);
    return true;
  }
  return false;
}

void RunHandler(TGame& g, bool left, double dt) {
  TWorld& w = g.World;
  glm::vec3& p = w.HeroPosition;
  const float d = left ? -1.0f : 1.0f;
  p.x += d * RunSpeed * static_cast<float>(dt);
  // Past the edge he already sinks while still moving sideways, so the fall begins as a slant and
  // not as a corner.
  if (w.HeroFallsAfterStep && Past(p.x, w.HeroEdgeX, !left)) {
    SetHeroAnimation(g, haFall);
    p.y -= FallSpeed * static_cast<float>(dt);
  }
  if (DoomCheck(g, false)) return;
  if (Past(p.x, w.HeroMoveTarget, !left)) {
    // Takes back the overshoot: with a target of 4.5 and steps of 0.05, 4.47 becomes 4.52 and is
    // set to 4.5.
    p.x = w.HeroMoveTarget;
    w.HeroAction = maWait;
    Detach(g);
    if (w.HeroFallsAfterStep) {
      w.HeroAction = maFall;
      w.HeroFallsAfterStep = false;
      // Has to follow Detach, which would otherwise leave him standing still in the air.
      SetHeroMotion(g, THeroMotion::Fall);
    } else {
      // Only when he stays in this cell; after a fall FallHandler looks for the secret where he
      // lands.
      CheckSecret(g);
    }
  }
}

void PushHandler(TGame& g, bool left, double dt) {
  TWorld& w = g.World;
  glm::vec3& p = w.HeroPosition;
  p.x += (left ? -1.0f : 1.0f) * PushSpeed * static_cast<float>(dt);
  if (w.HeroFallsAfterStep && Past(p.x, w.HeroEdgeX, !left)) {
    SetHeroAnimation(g, haFall);
    p.y -= FallSpeed * static_cast<float>(dt);
    if (w.HeroCollectAtEdge) CollectAt(g, w.HeroX, w.HeroY, w.HeroZ);
  }
  if (!Past(p.x, w.HeroMoveTarget, !left)) return;
  p.x = w.HeroMoveTarget;
  if (w.HeroAction == maDead) return;  // the death handler has taken over
  if (w.HeroFallsAfterStep) {
    w.HeroAction = maFall;
    w.HeroFallsAfterStep = false;
    SetHeroMotion(g, THeroMotion::Fall);
    return;
  }
  if (w.HeroRidesPlate) {
    // The plate is in the cell under him. As it comes up it carries him along, so the push turns
    // into a rise toward HeroTargetY.
    ReleasePlate(g, w.HeroX, w.HeroY - 1, w.HeroZ);
    w.HeroAction = maUp;
    w.HeroRidesPlate = false;
    SetHeroAnimation(g, haStand);
    SetHeroMotion(g, THeroMotion::Rise);
    return;
  }
  w.HeroAction = maWait;
  Detach(g);
}

void FallHandler(TGame& g, double dt) {
  TWorld& w = g.World;
  w.HeroPosition.y -= FallSpeed * static_cast<float>(dt);
  if (DoomCheck(g, false)) return;
  if (!Past(w.HeroPosition.y, w.HeroTargetY, false)) return;
  w.HeroAction = maWait;
  w.HeroPosition.y = w.HeroTargetY;
  Detach(g);
  // He must be waiting and exactly on his row before this call. If another fall begins, HeroAction
  // is no longer maWait and the landing below is left out, so a drop of three cells lands once.
  HeroMove(g, THeroInput::Fall);  // keeps falling cell by cell
  // In row 0 there is no cell below to read, hence the test of the grid first.
  if (w.HeroAction == maWait && TGrid<TMapCell>::Contains(w.HeroX, w.HeroY - 1, w.HeroZ) &&
      w.LevelMap(w.HeroX, w.HeroY - 1, w.HeroZ).Occupied) {
    const glm::vec3 p = w.HeroPosition;
    ParticleBurst(g, 0, p.x, p.y, p.z);
    HeroSound(g, sound::HeroLands, true);
    SetHeroAnimation(g, haLand);
    CheckSecret(g);
  }
}

// HeroMoveTarget is a height here, whereas running and pushing use it as a column position. The
// doom line is tested in the direction of flight.
void FlyHandler(TGame& g, bool up, double dt) {
  TWorld& w = g.World;
  w.HeroPosition.y += (up ? 1.0f : -1.0f) * FlySpeed * static_cast<float>(dt);
  if (DoomCheck(g, up)) return;
  if (Past(w.HeroPosition.y, w.HeroMoveTarget, up)) {
    w.HeroAction = maWait;
    w.HeroPosition.y = w.HeroMoveTarget;
    Detach(g);
  }
}

void RiseHandler(TGame& g, double dt) {
  TWorld& w = g.World;
  w.HeroPosition.y += RiseSpeed * static_cast<float>(dt);
  // Checked before the target, so a doom line reached in the same frame wins over a normal
  // arrival.
  if (DoomCheck(g, true)) return;
  if (Past(w.HeroPosition.y, w.HeroTargetY, true)) {
    w.HeroAction = maWait;
    w.HeroPosition.y = w.HeroTargetY;
    Detach(g);
  }
}

void TurnHandler(TGame& g, bool left, double dt) {
  TWorld& w = g.World;
  const float step = TurnSpeed * static_cast<float>(dt);
  SetHeroRoll(g, w.HeroRoll + (left ? -step : step));
  // Read back after SetHeroRoll, since the wrapped angle is what the tests below compare.
  const float roll = w.HeroRoll;
  const bool reached = left ? roll <= w.HeroTurnTo : roll >= w.HeroTurnTo;
  // A half turn away from the camera wraps past 180 degrees: the sign flips.
  const bool wrapped = left ? roll > 0.0f : roll < 0.0f;
  // Wrapped does not count for a plain turn: a left turn from 90 to -90 starts with a positive
  // roll and would end at once.
  if (reached && !w.HeroEntersTunnel) {
    w.HeroAction = maWait;
    SetHeroRoll(g, w.HeroTurnTo);
    // 1 is left and 2 is right; the strike below reads this to place its burst.
    w.HeroFacing = left ? 1 : 2;
    Detach(g);
  } else if (w.HeroEntersTunnel && (reached || wrapped)) {
    // Whichever test sees the turn end, a tunnel turn ends in the jump.
    HeroSound(g, sound::TunnelJump, true);
    SetHeroRoll(g, w.HeroTurnTo);
    SetHeroAnimation(g, haJump);
    w.HeroAction = maJump;
    w.HeroEntersTunnel = false;
    Detach(g);
  }
  // Tested apart from the branches above, because a plain turn that reached its angle has just
  // been finished there and must still lead out of the level.
  if (w.HeroLeavesByExit && (reached || wrapped)) {
    SetHeroRoll(g, w.HeroTurnTo);
    w.HeroLeavesByExit = false;
    SetHeroAnimation(g, haStand);
    w.HeroAction = maWait;
    Detach(g);
    g.Ui.CinemaNextState = TGameState::Complete;
    g.ScreenCalls.CinemaBarsIn(g);
  }
}

void DeathHandler(TGame& g, double dt, double t) {
  TWorld& w = g.World;
  w.HeroPosition.y += GhostSpeed * static_cast<float>(dt);
  // Here the flag means that the death has just begun. It is cleared below, so this block runs
  // once and later frames only let the ghost rise.
  if (w.HeroDoomed) {
    HeroSound(g, sound::HeroDies, true);
    SetHeroFrameInterval(g, 40);
    w.HeroGhost = true;
    SetHeroAnimation(g, haDead);
    SetHeroRoll(g, 0.0f);
    w.HeroFacing = 0;
    // Out of play, so no rule finds him.
    w.HeroX = 0;
    w.HeroY = 0;
    w.HeroZ = 1;
    w.HeroDoomed = false;
    w.MonsterNear = false;
    w.MushroomAhead = false;
    w.DeathTime = static_cast<float>(t);
    g.Ui.CinemaNextState = TGameState::Game;
    g.ScreenCalls.CinemaBarsIn(g);
  }
  // A hero who died at 12.0 is reported gone in the first frame after 17.0, and only in a played
  // run. DeathTime above 0 shows that a death was timed.
  if (w.DeathTime > 0 && t - w.DeathTime > 5.0 && g.World.Run == TRunMode::Played) {
    // Leaving the Dying motion keeps HeroGone from being called again next frame.
    Detach(g);
    g.ScreenCalls.HeroGone(g);
  }
}

// The hero's step this frame, by how he moves.
void HeroStep(TGame& g, double dt, double t) {
  // The motion is read once, so one that a handler sets takes its first step in the next frame.
  switch (g.World.HeroMotion) {
    case THeroMotion::TurnLeft: TurnHandler(g, true, dt); break;
    case THeroMotion::TurnRight: TurnHandler(g, false, dt); break;
    case THeroMotion::RunLeft: RunHandler(g, true, dt); break;
    case THeroMotion::RunRight: RunHandler(g, false, dt); break;
    case THeroMotion::PushLeft: PushHandler(g, true, dt); break;
    case THeroMotion::PushRight: PushHandler(g, false, dt); break;
    case THeroMotion::FlyUp: FlyHandler(g, true, dt); break;
    case THeroMotion::FlyDown: FlyHandler(g, false, dt); break;
    case THeroMotion::Fall: FallHandler(g, dt); break;
    case THeroMotion::Rise: RiseHandler(g, dt); break;
    case THeroMotion::Dying: DeathHandler(g, dt, t); break;
    case THeroMotion::Still: break;
  }
}

}  // namespace

void SetHeroRoll(TGame& g, float degrees) { g.World.HeroRoll = WrapDegrees(degrees); }

void SetHeroMotion(TGame& g, THeroMotion motion) { g.World.HeroMotion = motion; }

void HeroFrame(TGame& g, double dt, double time) {
  // The step goes first, so effects started by animation frames appear at the hero's new place.
  HeroStep(g, dt, time);
  AdvanceFrames(
      g.World.HeroPose, dt, [&g](int frame) { AUgrakFrameChanged(g, frame); }, [&g] { HeroAnimationEnded(g); });
}

void HeroAnimationEnded(TGame& g) {
  Guarded(g, "{SZY6D-XRD1-JKX-8BH11-0URU}", [&] {
    if (!g.World.HeroWaitsAtAnimationEnd) return;
    // Cleared even for a dead hero, who keeps his animation and is not set back to standing.
    g.World.HeroWaitsAtAnimationEnd = false;
    if (g.World.HeroAction != maDead) {
      g.World.HeroAction = maWait;
      SetHeroAnimation(g, haStand);
    }
  });
}

// Only starts the death; the ghost, the move out of play and the cinema bars follow in
// DeathHandler. Called on a dead hero it would start everything over, so callers that may meet one
// test for maDead.
void StartHeroDeath(TGame& g) {
  Guarded(g, "{UTC8O-MMH7-VDT-5LKFD-6EGF}", [&] {
    g.World.HeroDoomed = true;
    g.World.HeroAction = maDead;
    SetHeroAnimation(g, haDead);
    const glm::vec3 p = g.World.HeroPosition;
    ParticleBurst(g, 6, p.x, p.y, p.z);
    SpritePuff(g, 2, p.x, p.y, p.z);
    SetHeroMotion(g, THeroMotion::Dying);
  });
}

void AUgrakFrameChanged(TGame& g, int frame) {
  Guarded(g, "{2GRL3-R2YB-TJG-YME0N-K3QE}", [&] {
    TWorld& w = g.World;
    if (frame == 402) {
      // Reads the position at each call, so the same burst shows where he goes in and, after the
      // move, where he comes out.
      auto effects = [&] {
        const glm::vec3 p = w.HeroPosition;
        ParticleBurst(g, 6, p.x, p.y + 0.5f, p.z);
        SpritePuff(g, 2, p.x, p.y + 0.3f, p.z - 0.2f);
      };
      effects();
      SetHeroRoll(g, 0.0f);
      w.HeroFacing = 0;
      const TPoint link = TGrid<TMapCell>::Contains(w.HeroX, w.HeroY, w.HeroZ)
                              ? w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ).Link
                              : TPoint{};
      // A link outside the grid leads nowhere: the hero comes out where he went in.
      if (TGrid<TMapCell>::Contains(link.X, link.Y, w.HeroZ)) {
        w.HeroX = link.X;
        w.HeroY = link.Y;
      }
      // The middle of the cell across and its floor in height: cell (7, 2, 1) gives (7.5, 2.0,
      // 1.5). The tunnel keeps him in his layer, as HeroZ is not changed.
      w.HeroPosition = {w.HeroX + 0.5f, static_cast<float>(w.HeroY), w.HeroZ + 0.5f};
      effects();
      SetHeroAnimation(g, haStand);
      w.HeroAction = maWait;
      // Needs maWait set first; it lets him fall if the tunnel ends above a gap.
      HeroMove(g, THeroInput::Fall);
    } else if (frame == 127) {
      const glm::vec3 p = w.HeroPosition;
      HeroSound(g, sound::HeroStrikes, true);
      if (w.HeroFacing == 1) ParticleBurst(g, 2, p.x - 1.0f, p.y, p.z);
      if (w.HeroFacing == 2) ParticleBurst(g, 2, p.x + 1.0f, p.y, p.z);
      // A strike may hit nothing: the sound and burst have already come, and no box is touched.
      if (w.KickTarget < 0 || w.KickTarget >= static_cast<int>(w.Boxes.size())) return;
      TBox& b = w.Boxes[static_cast<size_t>(w.KickTarget)];
      const int bx = b.X, by = b.Y, bz = b.Z;
      if (!TGrid<TMapCell>::Contains(bx, by, bz)) return;
      const bool onPlate = w.TriggerMap(bx, by, bz).Kind == cell::Plate;
      // A struck box with room below drops whole. One held in a plate, or in row 0, breaks
      // instead.
      if (!onPlate && TestCell(g, bx, by - 1, bz, ctStoneFall) && by >= 1) {
        DropStruckBox(g, w.KickTarget);
        return;
      }
      // Otherwise it breaks.
      if (onPlate) {
        // The box held the plate down, so breaking it lets the plate up and its gate close;
        // elsewhere emptying the cell is enough.
        ReleasePlate(g, bx, by, bz);
      } else {
        ClearCell(w, CellTriple(bx, by, bz));
      }
      // The broken box stays in the list, so the indexes of the others still hold.
      b.Intact = false;
      const glm::vec3 s = b.Position;
      ParticleBurst(g, 3, s.x, s.y + 0.5f, s.z);
      ExplodeStone(g, w.KickTarget, s.x, s.y, s.z);
    }
  });
}

}  // namespace ug
