#include "platform/Materials.h"

namespace ug {

TMaterial& TMaterialLibrary::Add(std::string materialName) {
  Items.push_back(TMaterial{});
  Items.back().Name = std::move(materialName);
  return Items.back();
}

TMaterial* TMaterialLibrary::Find(std::string_view materialName) {
  for (auto& m : Items) {
    if (m.Name == materialName) return &m;
  }
  return nullptr;
}

}  // namespace ug
