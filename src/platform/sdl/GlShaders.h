#pragma once
// The renderer's one shader program: lit or flat, textured or tinted meshes and quads.
#include <epoxy/gl.h>

namespace ug {

// Compiles and links the program (needs a current GL context).
GLuint MakeMeshProgram();

}  // namespace ug
