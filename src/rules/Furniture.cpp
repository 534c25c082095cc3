/*
 * Keeps the records of doors, exits, plates, gates and bridge planks and plays their frames.
 * AddFurniture makes the record from a built object and ties the two by index and name.
 * PlayFurnitureOnce starts an animation and notes in AtEnd what should follow; StepFurniture
 * advances the pose, and at its end FurnitureEnded carries that out. The index must stay valid, so
 * a piece that is gone is hidden and not removed.
 */
#include "rules/Furniture.h"

#include <glm/geometric.hpp>

#include "platform/Trace.h"
#include "rules/Blocks.h"
#include "rules/HeroActions.h"
#include "world/Game.h"

namespace ug {
namespace {

// The closing gate's model frame at which its bars come down.
constexpr int GateCrushFrame = 37;

// The hero never stands in the grid, so he cannot hold a gate open: it comes down on him.
void GateCrushCheck(TGame& g, const TFurniture& gate, int frame) {
  Guarded(g, "{CT5B7-SE7M-KBP-BR0IZ-TF9R}", [&] {
    if (frame != GateCrushFrame) return;
    const glm::vec3 at = gate.Position;
    CrushMonster(g, at, gate.Name, crGate);
    // The test for maDead keeps a hero who is already dying from starting his death again.
    if (glm::distance(at, g.World.HeroPosition) < 1.0f && g.World.HeroAction != maDead) StartHeroDeath(g);
  });
}

// What the end of the animation a piece of furniture played leaves it doing.
void FurnitureEnded(TGame& g, TFurniture& f) {
  const TFurnitureEnd end = f.AtEnd;
  // Cleared before acting, so that a later end of the same pose does not repeat the action.
  f.AtEnd = TFurnitureEnd::Nothing;
  switch (end) {
    case TFurnitureEnd::Nothing: break;
    case TFurnitureEnd::PlankGone: f.Shown = false; break;
    case TFurnitureEnd::PlateStops: f.Pose.Mode = TAnimationMode::None; break;
    case TFurnitureEnd::GateStaysOpen:
      SwitchFurniture(g, f, "BOTH_OPENED", true);
      f.Pose.FrameInterval = 300;
      f.Pose.Mode = TAnimationMode::Loop;
      break;
    case TFurnitureEnd::GateStaysShut:
      SwitchFurniture(g, f, "BOTH_CLOSED", true);
      f.Pose.FrameInterval = 200;
      f.Pose.Mode = TAnimationMode::Loop;
      // The shut gate now loops its closed pose, which must not strike anyone.
      f.CrushesAtFrame = false;
      break;
  }
}

}  // namespace

void StepFurniture(TGame& g, int index, double dt) {
  // The pose is advanced in place, unlike a creature's, so no callback may add furniture: a grown
  // vector would move the record under AdvanceFrames. The index is not checked and must be valid.
  auto record = [&g, index]() -> TFurniture& { return g.World.Furniture[static_cast<size_t>(index)]; };
  AdvanceFrames(
      record().Pose, dt,
      [&](int frame) {
        if (record().CrushesAtFrame) GateCrushCheck(g, record(), frame);
      },
      [&] { FurnitureEnded(g, record()); });
}

bool IsFurniture(int kind) {
  return kind == cell::Door || kind == cell::Exit || kind == cell::Plate || kind == cell::Gate || kind == cell::Bridge;
}

void AddFurniture(TGame& g, TSceneNode& object, int kind, int mesh) {
  TWorld& w = g.World;
  TFurniture f;
  f.Name = object.Name;
  f.Kind = kind;
  f.Mesh = mesh;
  f.Position = object.Position;
  f.Pose = object.Actor;
  KeepAnimations(w, f.Mesh, object.Actor.Animations);
  w.Furniture.push_back(std::move(f));
  // Set after the push, so the first piece gets 0.
  object.Tag = static_cast<int>(w.Furniture.size()) - 1;
  object.FramesPlayedByOwner = true;
}

TFurniture* FurnitureOf(TGame& g, const TSceneNode& object) {
  std::vector<TFurniture>& all = g.World.Furniture;
  if (!object.FramesPlayedByOwner || object.Tag < 0 || object.Tag >= static_cast<int>(all.size())) return nullptr;
  TFurniture& f = all[static_cast<size_t>(object.Tag)];
  // Creature objects carry the same flag and a Tag into another list, so only the matching name
  // proves that this record belongs to the object.
  return f.Name == object.Name ? &f : nullptr;
}

// The pointer holds only until the next piece of furniture is added.
TFurniture* FurnitureNamed(TGame& g, std::string_view name) {
  if (name.empty()) return nullptr;
  for (TFurniture& f : g.World.Furniture) {
    if (f.Name == name) return &f;
  }
  return nullptr;
}

void SwitchFurniture(TGame& g, TFurniture& f, const char* animation, bool blended) {
  SwitchModelFrames(g.World, f.Pose, f.Mesh, animation, blended);
}

void PlayFurnitureOnce(TGame& g, TFurniture& f, const char* animation, bool blended, int interval,
                       TFurnitureEnd atEnd) {
  f.Pose.Mode = TAnimationMode::PlayOnce;
  if (animation != nullptr) SwitchFurniture(g, f, animation, blended);
  f.Pose.FrameInterval = interval;
  // Replaces an ending still pending from an earlier animation, which then never happens.
  f.AtEnd = atEnd;
  ShowFurnitureChange(g, f);
}

void ShowFurnitureChange(TGame& g, const TFurniture& f) {
  TWorldEvent e{TWorldEventKind::FurnitureChanged};
  // The index comes from the address, so f must be the element in World.Furniture itself; a copy
  // would give nonsense.
  e.Index = static_cast<int>(&f - g.World.Furniture.data());
  g.World.Events.push_back(std::move(e));
}

}  // namespace ug
