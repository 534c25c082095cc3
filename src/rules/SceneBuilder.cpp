#include "rules/SceneBuilder.h"

#include "platform/Trace.h"
#include "platform/Actor.h"
#include "resources/ResourcePacks.h"
#include "rules/CreatureFamilies.h"
#include "rules/Creatures.h"
#include "rules/Blocks.h"
#include "rules/Bonuses.h"
#include "rules/Furniture.h"
#include "world/Game.h"
#include "world/TextFields.h"

namespace ug {
namespace {

// How one kind of object is built.
struct TBuildRule {
  TSceneNode* TFormObjects::*Group = &TFormObjects::MapGroup;
  int Interval = 0;               // frame interval in ms; 0 for a still object
  const char* Animation = nullptr;
  bool Clone = false;             // identical decorations share one master
};

TBuildRule RuleFor(int kind, const std::string& material) {
  using F = TFormObjects;
  switch (kind) {
    case 0:
    case 18:
      return {&F::MapGroup};
    case cell::Stone:
    case cell::Crate:
      return {&F::StoneGroup};
    case cell::Mushroom:
      return {&F::BonusGroup, 400};
    case 5:
      return {&F::MapGroup, material == "Plant04" || material == "Plant05" ? 0 : 500};
    case 6:
      return {&F::MapGroup, 500};
    case 7:
      return {&F::MapGroup, 1000, nullptr, true};
    case cell::Spring:
      return {&F::SpringGroup};
    case cell::Door:
    case cell::Exit:
      return {&F::DoorGroup};
    case cell::Key:
      return {&F::BonusGroup, 300};
    case cell::WalkingMonster:
      return {&F::CreatureGroup, 70, "BOTH_WALK"};
    case cell::RunningMushroom:
      return {&F::BonusGroup, 400, "BOTH_SIT"};
    case cell::EvilMushroom:
      return {&F::CreatureGroup, 400, "BOTH_STAY"};
    case cell::Chest:
      return {&F::BonusGroup, 500};
    case cell::ExtraLife:
      return {&F::BonusGroup, 400};
    case cell::RollingMonster:
      return {&F::CreatureGroup, 80};
    case cell::Tunnel:
      return {&F::MapGroup, 200};
    case cell::Bridge:
      return {&F::BridgeGroup};
    case cell::ChasingMonster:
      return {&F::CreatureGroup, 300, "BOTH_STAY"};
    case cell::Gate:
      return {&F::DoorGroup, 200, "BOTH_CLOSED"};
    case cell::Plate:
      return {&F::DoorGroup};
    default:
      return {&F::MapGroup, 0, nullptr, kind <= 34};  // other scenery; kinds above 34 unique
  }
}

// A spring's two fountains of fire: a bluish one and a reddish one, as tall as its column.
TSceneNode& Flame(TSceneNode& group, int life, std::uint32_t inner, std::uint32_t outer, float rise) {
  TSceneNode& m = group.AddChild(TNodeKind::FireManager, "");
  TFireState& f = m.Fire;
  f.MaxParticles = 100;
  f.FireDensity = 20;
  f.ParticleSize = 0.1f;
  f.FireRadius = 0.4f;
  f.ParticleInterval = 0.1f;
  f.ParticleLife = static_cast<float>(life);
  f.InnerColor = inner;
  f.OuterColor = outer;
  f.FireDirection = {0.0f, rise, 0.0f};
  f.Continuous = true;
  return m;
}

// A further object with the model and material of one built before is a proxy of that
// first one (its master); false when there is none yet.
bool BuildClone(TGame& g, const std::string& modelKey, const std::string& name, glm::vec3 at, float scale,
                float pitch, float roll) {
  const TWorld& w = g.World;
  auto first = w.SceneModelFirst.find(modelKey);
  if (first == w.SceneModelFirst.end()) return false;
  const TModel& m = w.SceneModels[first->second];
  TSceneNode& proxy = g.Form.CloneGroup->AddChild(TNodeKind::Proxy, name);
  proxy.Master = g.Form.MapGroup->FindChild(m.Name);
  proxy.Position = at;
  proxy.Scale = {scale, scale, scale};
  proxy.Pitch = pitch;
  proxy.SetRoll(roll);
  return true;
}

void AddSpringFlames(TSpring& spring, TSceneNode& actor, int flameLife) {
  spring.Flame1 = &Flame(actor, flameLife, 16744576, 16711680, 0.01f);
  spring.Flame2 = &Flame(actor, flameLife, 8421631, 255, 0.02f);
  for (TSceneNode* flame : {spring.Flame1, spring.Flame2}) {
    flame->Fire.Reference = &actor;
    actor.Effects.push_back(flame);
  }
}

// The record of a stone or crate, found in the grid by its object's name.
void AddBox(TGame& g, TSceneNode& actor, int kind) {
  TWorld& w = g.World;
  const TCellTriple c = FindCellByName(w, actor.Name);
  TBox box;
  box.Name = actor.Name;
  box.Position = actor.Position;
  box.X = c.X;
  box.Y = c.Y;
  box.Z = c.Z;
  box.Content = c.X >= 0 ? w.LevelMap(c.X, c.Y, c.Z).Param : -1;
  box.BoxKind = kind == cell::Stone ? 1 : 2;
  w.Boxes.push_back(box);
  actor.Tag = static_cast<int>(w.Boxes.size()) - 1;
}

}  // namespace

TSceneNode& MakeObject(TGame& g, TSceneNode& group, const std::string& name, int kind, const TLook& look, glm::vec3 at,
                       int startFrame) {
  TSceneNode& actor = group.AddChild(TNodeKind::Actor, name);
  LoadModel(g, look.Mesh, actor, g.HKS, "BOTH", g.MLMainTextures);
  actor.Position = at;
  actor.Scale = {look.Scale, look.Scale, look.Scale};
  actor.Pitch = look.Pitch;
  actor.SetRoll(look.Roll);
  actor.Material = look.Material;
  if (kind == 6) actor.Actor.FrameInterpolation = false;
  const TBuildRule rule = RuleFor(kind, look.Material);
  if (rule.Interval > 0) {
    TActorState& a = actor.Actor;
    a.FrameInterval = rule.Interval;
    a.Mode = TAnimationMode::Loop;
    // A random start frame, so objects of one kind do not move in step (frame 0 when
    // the model has no frames).
    const int frames = a.FrameCount();
    a.CurrentFrame = frames <= 0 ? 0 : startFrame < 0 ? g.Random.Int(frames) : startFrame % frames;
    if (rule.Animation) SwitchToAnimation(actor, rule.Animation, false);
  }
  return actor;
}

TSceneNode* TFormObjects::*GroupFor(int kind) { return RuleFor(kind, "").Group; }

void BuildObject(TGame& g, const std::string& nameIn, const std::string& materialIn, float x,
                 float y, float z, float scale, float pitch, float roll, int kind, int meshIn) {
  Guarded(g, "{WXDM5-BCEI-HG2-V1W1O-4RF9}", [&] {
    TWorld& w = g.World;
    // Without high quality the far layer is left out.
    if (!g.Settings.HighQuality && z < 1.4f) return;
    std::string name = nameIn;
    std::string material = materialIn;
    int mesh = meshIn;
    const TBuildRule rule = RuleFor(kind, material);
    TSceneNode& group = *(g.Form.*rule.Group);

    // An evil mushroom named "Name_N" is an awake one rebuilt by its rules; a sleeping one
    // from the level looks like a mushroom.
    int awakeTag = -1;
    if (kind == cell::EvilMushroom) {
      const size_t cut = name.find('_');
      if (cut != std::string::npos) {
        awakeTag = ParseInt(FieldOf(name, 1, '_')).value_or(0);
        name = name.substr(0, cut);
      } else {
        material = "Mushroom" + (material.size() >= 2 ? material.substr(material.size() - 2) : material);
        mesh = MushroomMesh;
      }
    }

    // A spring's flames live as long as its column is tall.
    int flameLife = 0;
    if (kind == cell::Spring) {
      const TCellTriple c = FindCellByName(w, name);
      flameLife = c.X >= 0 ? w.LevelMap(c.X, c.Y, c.Z).Param : 0;
      w.Springs.push_back({});
    }

    const std::string modelKey = std::to_string(mesh) + "|" + material;
    if (rule.Clone && BuildClone(g, modelKey, name, {x, y, z}, scale, pitch, roll)) return;

    TSceneNode& actor = MakeObject(g, group, name, kind, {material, mesh, scale, pitch, roll}, {x, y, z}, -1);
    if (kind == cell::Spring) AddSpringFlames(w.Springs.back(), actor, flameLife);
    if (kind == cell::Stone || kind == cell::Crate) AddBox(g, actor, kind);
    // Creatures, bonuses and furniture take their records as the object stands, posed.
    StartCreature(g, actor, kind, mesh, awakeTag);
    if (HasBonusRecord(kind)) {
      w.Bonuses.push_back(
          {name, kind, {material, mesh, scale, pitch, actor.Roll()}, actor.Position, w.LivingObjectsBuilt++});
      actor.Tag = static_cast<int>(w.Bonuses.size()) - 1;
    }
    if (IsFurniture(kind)) AddFurniture(g, actor, kind, mesh);
    w.SceneModelFirst.emplace(modelKey, w.SceneModels.size());
    w.SceneModels.push_back({name, kind, mesh, material, false});
  });
}

}  // namespace ug
