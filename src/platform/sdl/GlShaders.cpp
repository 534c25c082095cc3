#include "platform/sdl/GlShaders.h"

namespace ug {
namespace {

// Light is worked out per vertex: the software renderer pays for every line of the
// fragment shader at every pixel, and the models are too coarse to show the difference.
constexpr char MeshVertex[] = R"(#version 330 core
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 Normal;
layout(location = 2) in vec2 Uv;
layout(location = 3) in vec4 Shade;
uniform mat4 ModelView;
uniform mat4 Projection;
uniform vec4 UvTransform;  // scale x, y, offset x, y
uniform bool Lit;
out vec2 TexCoord;
out vec4 VertexShade;
void main() {
  float light = 1.0;
  if (Lit) {
    vec3 normal = normalize(mat3(ModelView) * Normal);
    light = 0.45 + 0.65 * max(dot(normal, normalize(vec3(0.3, 0.6, 0.8))), 0.0);
  }
  VertexShade = vec4(Shade.rgb * light, Shade.a);
  TexCoord = Uv * UvTransform.xy + UvTransform.zw;
  gl_Position = Projection * ModelView * vec4(Position, 1.0);
}
)";

constexpr char MeshFragment[] = R"(#version 330 core
in vec2 TexCoord;
in vec4 VertexShade;
uniform sampler2D Picture;
uniform bool Textured;
uniform vec4 Tint;
out vec4 Colour;
void main() {
  vec4 base = Textured ? texture(Picture, TexCoord) : vec4(1.0);
  base *= Tint * VertexShade;
  if (base.a < 0.1) discard;
  Colour = base;
}
)";

// A picture copied as it is: the software renderer has fast paths for such a shader.
constexpr char CopyFragment[] = R"(#version 330 core
in vec2 TexCoord;
in vec4 VertexShade;
uniform sampler2D Picture;
out vec4 Colour;
void main() {
  Colour = texture(Picture, TexCoord);
}
)";

GLuint Compile(GLenum kind, const char* text) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

GLuint Program(const char* vertex, const char* fragment) {
  GLuint program = glCreateProgram();
  GLuint v = Compile(GL_VERTEX_SHADER, vertex);
  GLuint f = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  glDeleteShader(v);
  glDeleteShader(f);
  return program;
}

}  // namespace

GLuint MakeMeshProgram() { return Program(MeshVertex, MeshFragment); }
GLuint MakeCopyProgram() { return Program(MeshVertex, CopyFragment); }

}  // namespace ug
