#pragma once
// Scene children by name: finding one, and a name no child bears yet.
#include <string>
#include <string_view>

namespace ug {

class TSceneNode;

// Index of the first child of group named exactly name, or -1.
int ChildByName(const TSceneNode& group, std::string_view name);
// The first of prefix+"0", prefix+"1", ... that no child of group bears.
std::string UniqueChildName(const TSceneNode& group, std::string_view prefix);

}  // namespace ug
