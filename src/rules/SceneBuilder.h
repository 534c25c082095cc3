#pragma once
// Makes the scene object of one level object.
#include <string>

namespace ug {

struct TGame;

void BuildObject(TGame& g, const std::string& name, const std::string& material, float x,
                 float y, float z, float scale, float pitch, float roll, int kind, int mesh);

}  // namespace ug
