#pragma once
// The renderer's shader programs: lit or flat, textured or tinted meshes and quads, and a
// plain copy of a picture.
#include <epoxy/gl.h>

namespace ug {

// Compiles and links the program (needs a current GL context).
GLuint MakeMeshProgram();
// The same vertices and uniforms; the colour is the picture's, nothing else.
GLuint MakeCopyProgram();

}  // namespace ug
