#pragma once
// The scene graph: plain data that the rules change and the renderer only reads.
// Nodes are found by exact name among their parent's children. Freeing a node takes it
// out of its parent at once, so a new node of the same name is found next, but destroys
// it only after the current traversal, so handlers may free anything, themselves included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/FireFx.h"
#include "platform/FrameClock.h"
#include "platform/mesh/AnimationList.h"
#include "platform/mesh/Mesh.h"

namespace ug {

class TScene;
class TSceneNode;

enum class TNodeKind : std::uint8_t {
  Group,        // the "DC..." dummies
  Actor,        // an animated mesh
  Proxy,        // draws its master's objects
  HudSprite,
  HudText,
  Camera,
  Light,
  FireManager,
};

// What an actor shows: the model, its animation state and its timing.
struct TActorState : TFrameClock {
  bool FrameInterpolation = true;
  int Mesh = -1;                  // model number in the model pack, -1 when none is loaded
  std::shared_ptr<const TMesh> Model;  // shared by every actor of the same model
  int FrameCount() const { return Model ? static_cast<int>(Model->Frames.size()) : 0; }
  std::vector<TAnimation> Animations;
};

enum class THudAlign : std::uint8_t { Left, Centre, Right };
// The game's bitmap font, or the small plain fonts of the overlay and the version text.
// SystemPanel: the editor's panels, where the bitmap font lacks signs like "@" and "~".
enum class THudFont : std::uint8_t { Bitmap, SystemSmall, SystemVersion, SystemPanel };

// What a HUD sprite or text shows; positions are in screen pixels. A sprite placed in the
// world instead (puffs, snow, points) faces the camera and its size is its scale.
struct THudState {
  float Width = 0.0f, Height = 0.0f;
  float Rotation = 0.0f;          // degrees in the screen plane
  std::string Text;
  glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};  // tint and alpha
  float ScaleX = 1.0f, ScaleY = 1.0f;
  THudAlign Align = THudAlign::Left;  // which end of the text its anchor is
  bool FromLeftEnd = false;  // a sprite whose position is its left end: it grows and shrinks rightward
  THudFont Font = THudFont::Bitmap;
};

struct TCameraState {
  float FieldOfView = 60.0f;  // vertical, degrees
  float NearPlane = 0.1f;
  float FarPlane = 200.0f;
};

struct TLightState {
  bool Shining = true;
  glm::vec4 Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
};

// A fire-particle manager's settings; the renderer emits and draws the particles.
struct TFireState {
  int MaxParticles = 100;
  float FireDensity = 1.0f;
  float ParticleSize = 0.1f;
  float FireRadius = 0.5f;
  float ParticleInterval = 0.1f;  // seconds between particles while emitting
  float ParticleLife = 1.0f;      // seconds
  std::uint32_t InnerColor = 0xFFFFFF;  // Windows colour values: red in the lowest byte
  std::uint32_t OuterColor = 0xFFFFFF;
  glm::vec3 FireDirection{0.0f, 1.0f, 0.0f};
  bool Continuous = true;          // emit all the time, or only on a burst
  TSceneNode* Reference = nullptr; // the object the fire sits on (not owned)
  int BurstRequests = 0;           // bursts asked for and not yet emitted
  bool RingBurst = false;
  std::vector<TFireParticle> Particles;  // living particles, in scene coordinates
  double EmitClock = 0.0;          // seconds since the last continuous particle
};

// Handlers get the node they belong to, so a copied node's handlers act on the copy.
using TFrameHandler = std::function<void(TSceneNode& self, double dt, double time)>;
using TNodeEvent = std::function<void(TSceneNode& self)>;
using TFrameEvent = std::function<void(TSceneNode& self, int frame)>;

// Everything a node is and does apart from its place in the tree: a plain record, so a
// node's state can be copied aside and put back (the world's snapshots do).
struct TNodeFields {
  // What the scene's walk reads for every node each frame comes first, so it shares a few
  // cache lines.
  TNodeKind Kind = TNodeKind::Group;
  TFrameHandler OnProgress;
  TActorState Actor;
  TNodeEvent OnAnimationEnd;
  TFrameEvent OnFrameChanged;
  std::string Name;
  glm::vec3 Position{0.0f};
  float Pitch = 0.0f, Turn = 0.0f;
  glm::vec3 Scale{1.0f};
  bool Visible = true;
  int Tag = 0;
  double TagFloat = 0.0;
  std::string MaterialLibrary;
  std::string Material;
  THudState Hud;
  TCameraState Camera;
  TLightState Light;
  TFireState Fire;
  std::vector<TSceneNode*> Effects;  // fire managers drawn on this object (not owned)
  std::vector<int> Voices;           // sounds playing on this object, the first one first
  TSceneNode* Master = nullptr;   // for a proxy: the node it draws (not owned)
  TSceneNode* Target = nullptr;   // for a camera: the node it looks at (not owned)
  float RollAngle = 0.0f;         // kept in [-180, 180]: set it through SetRoll
};

// A node's place in the tree, laid out before its fields for the same reason.
struct TNodeLinks {
  explicit TNodeLinks(TScene& owner) : Owner(owner) {}
  TScene& Owner;
  TSceneNode* ParentNode = nullptr;
  std::vector<std::unique_ptr<TSceneNode>> ChildNodes;
};

// An angle in degrees brought into [-180, 180]; an angle already there stays as it is.
float WrapDegrees(float degrees);

class TSceneNode : private TNodeLinks, public TNodeFields {
 public:
  TSceneNode(TScene& scene, TNodeKind kind, std::string name);
  TSceneNode(const TSceneNode&) = delete;
  TSceneNode& operator=(const TSceneNode&) = delete;
  ~TSceneNode();

  float Roll() const { return RollAngle; }
  // Roll is kept in [-180, 180].
  void SetRoll(float degrees);

  TSceneNode* Parent() const { return ParentNode; }
  TScene& Scene() const { return Owner; }
  int ChildCount() const { return static_cast<int>(ChildNodes.size()); }
  TSceneNode& Child(int index) const { return *ChildNodes.at(static_cast<size_t>(index)); }

  TSceneNode& AddChild(TNodeKind kind, std::string name);
  // Index of the first child with exactly this name, or -1.
  int IndexOfChild(std::string_view name) const;
  TSceneNode* FindChild(std::string_view name) const;
  void FreeChild(int index);
  void FreeChildren();
  // Puts the children in order by less, keeping the order of equals; not during a traversal.
  void SortChildren(const std::function<bool(const TSceneNode&, const TSceneNode&)>& less);
  // Takes this node out of its parent and frees it.
  void Free();

  // Set on an actor whose frames its owner plays (the hero's, from the world): progress
  // leaves them alone.
  bool FramesPlayedByOwner = false;
  // Set on a group whose children never move or animate by themselves (the level's clones of
  // its scenery): progress passes them by, which keeps a frame's cost to what can move.
  bool ChildrenStill = false;

 private:
  friend class TScene;
};

class TScene {
 public:
  TScene();
  TScene(const TScene&) = delete;
  TScene& operator=(const TScene&) = delete;
  ~TScene();

  TSceneNode& Root() { return *RootNode; }

  // Calls every visible-or-not node's per-frame handler, parents before children, in
  // child order, but not below a node whose children are still. Nodes freed meanwhile are
  // destroyed when the traversal ends.
  void Progress(double dt, double time);

  bool InTraversal() const { return TraversalDepth > 0; }
  // Off where nothing is drawn (the tools): the fire's particles, which only the renderer
  // reads, are then not simulated, and objects that show a record of the world need not.
  bool Drawn = true;
  // Holds a node freed during a traversal until it ends.
  void Bury(std::unique_ptr<TSceneNode> node);

 private:
  void ProgressNode(TSceneNode& node, double dt, double time, size_t depth);

  std::unique_ptr<TSceneNode> RootNode;
  int TraversalDepth = 0;
  std::vector<std::unique_ptr<TSceneNode>> Graveyard;
  std::vector<std::vector<TSceneNode*>> Lists;  // the children being walked, by depth
  std::minstd_rand FireRandom{20061};  // for the look of fire only, never for the rules
};

}  // namespace ug
