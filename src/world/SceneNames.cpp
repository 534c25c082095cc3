/*
 * Searches and names scene children by probing the group's own index lookup.
 */
#include "world/SceneNames.h"

#include "platform/Scene.h"

namespace ug {

int ChildByName(const TSceneNode& group, std::string_view name) { return group.IndexOfChild(name); }

std::string UniqueChildName(const TSceneNode& group, std::string_view prefix) {
  // Counting restarts at 0, so gaps are reused: beside "a0" and "a2" comes "a1".
  for (int i = 0;; ++i) {
    std::string name = std::string(prefix) + std::to_string(i);
    if (group.IndexOfChild(name) < 0) return name;
  }
}

}  // namespace ug
