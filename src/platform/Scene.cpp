#include "platform/Scene.h"

#include <cmath>

#include "platform/Actor.h"
#include "platform/Picking.h"

namespace ug {

TSceneNode::TSceneNode(TScene& scene, TNodeKind kind, std::string name) : TNodeLinks(scene) {
  Kind = kind;
  Name = std::move(name);
}

TSceneNode::~TSceneNode() = default;

float WrapDegrees(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r > 180.0f) r -= 360.0f;
  if (r < -180.0f) r += 360.0f;
  return r;
}

void TSceneNode::SetRoll(float degrees) { RollAngle = WrapDegrees(degrees); }

TSceneNode& TSceneNode::AddChild(TNodeKind kind, std::string name) {
  ChildNodes.push_back(std::make_unique<TSceneNode>(Owner, kind, std::move(name)));
  ChildNodes.back()->ParentNode = this;
  return *ChildNodes.back();
}

int TSceneNode::IndexOfChild(std::string_view name) const {
  for (size_t i = 0; i < ChildNodes.size(); ++i) {
    if (ChildNodes[i]->Name == name) return static_cast<int>(i);
  }
  return -1;
}

TSceneNode* TSceneNode::FindChild(std::string_view name) const {
  int i = IndexOfChild(name);
  return i < 0 ? nullptr : ChildNodes[static_cast<size_t>(i)].get();
}

void TSceneNode::FreeChild(int index) {
  if (index < 0 || index >= ChildCount()) return;
  auto it = ChildNodes.begin() + index;
  std::unique_ptr<TSceneNode> node = std::move(*it);
  ChildNodes.erase(it);
  node->ParentNode = nullptr;
  if (Owner.InTraversal()) {
    Owner.Bury(std::move(node));
  }
}

void TSceneNode::FreeChildren() {
  std::vector<std::unique_ptr<TSceneNode>> freed;
  freed.swap(ChildNodes);
  for (auto& node : freed) {
    node->ParentNode = nullptr;
    if (Owner.InTraversal()) Owner.Bury(std::move(node));
  }
}

void TSceneNode::SortChildren(const std::function<bool(const TSceneNode&, const TSceneNode&)>& less) {
  std::stable_sort(
      ChildNodes.begin(), ChildNodes.end(),
      [&](const std::unique_ptr<TSceneNode>& a, const std::unique_ptr<TSceneNode>& b) { return less(*a, *b); });
}

void TSceneNode::Free() {
  if (ParentNode == nullptr) return;
  for (int i = 0; i < ParentNode->ChildCount(); ++i) {
    if (&ParentNode->Child(i) == this) {
      ParentNode->FreeChild(i);  // may destroy this node: nothing may follow
      return;
    }
  }
}

TScene::TScene() : RootNode(std::make_unique<TSceneNode>(*this, TNodeKind::Group, "Scene")) {}

TScene::~TScene() = default;

void TScene::Bury(std::unique_ptr<TSceneNode> node) { Graveyard.push_back(std::move(node)); }

void TScene::Progress(double dt, double time) {
  ++TraversalDepth;
  try {
    ProgressNode(*RootNode, dt, time, 0);
  } catch (...) {
    --TraversalDepth;
    throw;
  }
  if (--TraversalDepth == 0) Graveyard.clear();
}

void TScene::ProgressNode(TSceneNode& node, double dt, double time, size_t depth) {
  if (node.OnProgress) {
    // A handler may detach or replace itself: call a copy.
    TFrameHandler handler = node.OnProgress;
    handler(node, dt, time);
  }
  if (node.ParentNode == nullptr && &node != RootNode.get()) return;  // freed by its handler
  if (node.Kind == TNodeKind::Actor && !node.FramesPlayedByOwner) AdvanceActor(node, dt);
  if (node.Kind == TNodeKind::FireManager && Drawn) {
    const TSceneNode* at = node.Fire.Reference ? node.Fire.Reference : node.ParentNode;
    AdvanceFire(node.Fire, WorldPosition(*at), dt, FireRandom);
  }
  if (node.ParentNode == nullptr && &node != RootNode.get()) return;  // freed by an event
  // Handlers may add or free children while we walk: walk a copy of the list (one list per
  // depth, kept between frames), and skip the nodes freed meanwhile (they stay alive,
  // buried, until the traversal ends).
  if (node.ChildNodes.empty() || node.ChildrenStill) return;
  // Deeper walks may grow Lists: index it afresh each time.
  if (Lists.size() <= depth) Lists.resize(depth + 1);
  Lists[depth].clear();
  for (auto& child : node.ChildNodes) Lists[depth].push_back(child.get());
  for (size_t i = 0; i < Lists[depth].size(); ++i) {
    TSceneNode* child = Lists[depth][i];
    if (child->ParentNode != &node) continue;
    // Most interface nodes are still leaves: nothing to visit.
    if (!child->OnProgress && (child->ChildNodes.empty() || child->ChildrenStill) && child->Kind != TNodeKind::Actor &&
        child->Kind != TNodeKind::FireManager) {
      continue;
    }
    ProgressNode(*child, dt, time, depth + 1);
  }
}

}  // namespace ug
