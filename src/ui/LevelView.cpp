/*
 * Copies the state of the world's records onto the scene's nodes; the Show functions only read the
 * records. ShowLevel walks the node groups and finds most records by the node's Tag, so a Tag has
 * to stay in step with its record's index. Blast nodes are built here as well, and from then on
 * the same walk keeps them up to date.
 */
#include "ui/LevelView.h"

#include "effects/Snow.h"
#include "platform/Trace.h"
#include "resources/ResourcePacks.h"
#include "rules/CreatureFamilies.h"
#include "rules/Furniture.h"
#include "world/Game.h"
#include "world/SceneNames.h"

namespace ug {
namespace {

// Only the TFrameClock part of the actor is overwritten, so the rest of what the actor holds
// survives. A blast whose mode is None has ended: its node is hidden, not freed.
void ShowBlast(TSceneNode& boom, const TBlast& b) {
  static_cast<TFrameClock&>(boom.Actor) = b.Pose;
  boom.Visible = b.Pose.Mode != TAnimationMode::None;
}

void ShowCreaturesOf(TGame& g, TSceneNode& group) {
  for (int i = 0; i < group.ChildCount(); ++i) {
    TSceneNode& o = group.Child(i);
    if (!o.FramesPlayedByOwner) continue;  // a bonus, or a woken mushroom's sleeping mask
    // The Tag alone is not enough: the name must match too, or a node could take the pose of
    // another creature that now has its index.
    const TCreature* c = RecordIn(g.World.Creatures, o.Tag);
    if (c != nullptr && c->Name == o.Name) ShowCreature(o, *c);
  }
}

}  // namespace

void ShowLevel(TGame& g) {
  if (!g.Scene.Drawn) return;
  TFormObjects& f = g.Form;
  const TWorld& w = g.World;
  for (int i = 0; i < f.StoneGroup->ChildCount(); ++i) {
    TSceneNode& stone = f.StoneGroup->Child(i);
    if (const TBox* b = RecordIn(w.Boxes, stone.Tag)) ShowBox(stone, *b);
  }
  ShowCreaturesOf(g, *f.BonusGroup);
  ShowCreaturesOf(g, *f.CreatureGroup);
  for (TSceneNode* group : {f.DoorGroup, f.BridgeGroup}) {
    for (int i = 0; i < group->ChildCount(); ++i) {
      TSceneNode& object = group->Child(i);
      // Doors and bridges are matched through FurnitureOf instead of a direct lookup by Tag; a
      // node without a piece keeps its present look.
      if (const TFurniture* piece = FurnitureOf(g, object)) ShowFurniture(object, *piece);
    }
  }
  for (int i = 0; i < f.EffectGroup->ChildCount(); ++i) {
    TSceneNode& boom = f.EffectGroup->Child(i);
    if (const TBlast* b = RecordIn(w.Blasts, boom.Tag)) ShowBlast(boom, *b);
  }
  for (int i = 0; i < f.SpriteGroup->ChildCount(); ++i) {
    TSceneNode& sprite = f.SpriteGroup->Child(i);
    if (const TFloater* floater = RecordIn(w.Floaters, sprite.Tag)) ShowFloater(sprite, *floater);
  }
  ShowHero(g);
}

void ShowBox(TSceneNode& stone, const TBox& b) {
  stone.Position = b.Position;
  stone.Visible = b.Intact;
}

void ShowCreature(TSceneNode& object, const TCreature& c) {
  object.Position = c.Position;
  object.SetRoll(c.Roll);
  static_cast<TFrameClock&>(object.Actor) = c.Pose;
  object.Visible = c.Shown;
}

// The family of the creature's kind names the group to search, and the creature's name picks the
// node in it. An index without a record or a kind without a family gives nullptr.
TSceneNode* CreatureObject(TGame& g, int index) {
  const TCreature* c = RecordIn(g.World.Creatures, index);
  const TCreatureFamily* family = c != nullptr ? FamilyOf(c->Kind) : nullptr;
  return family != nullptr ? (g.Form.*family->Group)->FindChild(c->Name) : nullptr;
}

void ShowFurniture(TSceneNode& object, const TFurniture& f) {
  static_cast<TFrameClock&>(object.Actor) = f.Pose;
  object.Visible = f.Shown;
}

void ShowHero(TGame& g) {
  const TWorld& w = g.World;
  TSceneNode& hero = *g.Form.Hero;
  hero.Position = w.HeroPosition;
  hero.SetRoll(w.HeroRoll);
  hero.Material = w.HeroGhost ? "Ugrakd" : "Ugrak";
  static_cast<TFrameClock&>(hero.Actor) = w.HeroPose;
}

void BuildBlastObject(TGame& g, int index) {
  Guarded(g, "{BL4ST-OBJ7-KQ3-V8ZRD-2NWE}", [&] {
    if (!g.Scene.Drawn || index < 0 || index >= static_cast<int>(g.World.Blasts.size())) return;
    const TBlast& b = g.World.Blasts[static_cast<size_t>(index)];
    TSceneNode& effects = *g.Form.EffectGroup;
    TSceneNode& boom = effects.AddChild(TNodeKind::Actor, UniqueChildName(effects, "ExploBox"));
    boom.Position = b.Position;
    boom.Pitch = 90.0f;
    LoadModel(g, b.Mesh, boom, g.HKS, "BOTH", g.MLMainTextures);
    // In the look of the block it was.
    if (const TSceneNode* stone = b.Box.empty() ? nullptr : g.Form.StoneGroup->FindChild(b.Box)) {
      boom.Material = stone->Material;
      boom.MaterialLibrary = stone->MaterialLibrary;
      boom.Scale = stone->Scale;
    }
    // ShowLevel finds the blast again by this index.
    boom.Tag = index;
    boom.FramesPlayedByOwner = true;
    // Posed at once, so the new node is right before the next ShowLevel.
    ShowBlast(boom, b);
  });
}

void MatchBlastObjects(TGame& g) {
  // The old nodes go first, or blasts still playing would be shown twice.
  g.Form.EffectGroup->FreeChildren();
  const auto& all = g.World.Blasts;
  for (size_t i = 0; i < all.size(); ++i) {
    // Ended blasts are passed over but still counted: if only the first of three has ended, the
    // nodes get Tags 1 and 2, their true places in Blasts.
    if (all[i].Pose.Mode != TAnimationMode::None) BuildBlastObject(g, static_cast<int>(i));
  }
}

}  // namespace ug
