#include "platform/sdl/GlRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Picking.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr char MeshVertex[] = R"(#version 330 core
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 Normal;
layout(location = 2) in vec2 Uv;
uniform mat4 ModelView;
uniform mat4 Projection;
uniform vec4 UvTransform;  // scale x, y, offset x, y
out vec3 ViewNormal;
out vec2 TexCoord;
void main() {
  ViewNormal = mat3(ModelView) * Normal;
  TexCoord = Uv * UvTransform.xy + UvTransform.zw;
  gl_Position = Projection * ModelView * vec4(Position, 1.0);
}
)";

constexpr char MeshFragment[] = R"(#version 330 core
in vec3 ViewNormal;
in vec2 TexCoord;
uniform sampler2D Picture;
uniform bool Textured;
uniform vec4 Tint;
uniform bool Lit;
out vec4 Colour;
void main() {
  vec4 base = Textured ? texture(Picture, TexCoord) : vec4(1.0);
  base *= Tint;
  if (base.a < 0.1) discard;
  float light = 1.0;
  if (Lit) light = 0.45 + 0.65 * max(dot(normalize(ViewNormal), normalize(vec3(0.3, 0.6, 0.8))), 0.0);
  Colour = vec4(base.rgb * light, base.a);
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

struct TVertex {
  glm::vec3 Position, Normal;
  glm::vec2 Uv;
};

glm::mat4 ObjectMatrix(const TSceneNode& n, const glm::vec3& position) {
  // Models stand along their Z axis: pitch stands them up, roll turns them about it.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(n.Turn), {0, 1, 0});
  m = glm::rotate(m, glm::radians(-n.Pitch), {1, 0, 0});
  m = glm::rotate(m, glm::radians(n.Roll()), {0, 0, 1});
  return glm::scale(m, n.Scale);
}

}  // namespace

struct GlRenderer::TState {
  GLuint MeshProgram = 0;
  GLuint Vao = 0, Vbo = 0, Ebo = 0;
  std::map<const TImage*, GLuint> Textures;
  std::vector<TVertex> Scratch;
  GLint ModelView = -1, Projection = -1, Textured = -1, Tint = -1, Lit = -1, UvTransform = -1;

  GLuint Texture(const TImage& image) {
    auto it = Textures.find(&image);
    if (it != Textures.end()) return it->second;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);  // backgrounds scroll
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Textures[&image] = t;
    return t;
  }

  // Binds the node's material; false for a material with no picture (drawn in its tint).
  void Material(TGame& g, const TSceneNode& n) {
    // The HUD's pictures are the interface's; the level's are the main textures.
    const char* fallback = n.Kind == TNodeKind::HudSprite ? "MLInterface1" : "MLMainTextures";
    TMaterialLibrary* lib = g.Library(n.MaterialLibrary.empty() ? fallback : n.MaterialLibrary);
    const TMaterial* m = lib ? lib->Find(n.Material) : nullptr;
    const bool textured = m && m->Image && m->TextureEnabled;
    if (textured) glBindTexture(GL_TEXTURE_2D, Texture(*m->Image));
    const glm::vec4 uv = m ? glm::vec4(m->TextureScale.x, m->TextureScale.y, m->TextureOffset.x, m->TextureOffset.y)
                           : glm::vec4(1, 1, 0, 0);
    glUniform4fv(UvTransform, 1, glm::value_ptr(uv));
    glUniform1i(Textured, textured);
    glm::vec4 tint = n.Hud.Color;
    if (m && n.Kind != TNodeKind::HudSprite && n.Kind != TNodeKind::HudText) tint *= m->Diffuse;
    glUniform4fv(Tint, 1, glm::value_ptr(tint));
  }

  void Upload(const std::vector<TVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TVertex)), vertices.data(),
                 GL_STREAM_DRAW);
  }

  void DrawActor(TGame& g, const TSceneNode& n, const TSceneNode& shape, const glm::mat4& view) {
    const TMesh* mesh = shape.Actor.Model.get();
    if (!mesh || mesh->Frames.empty() || mesh->Indices.empty()) return;
    const TActorState& a = shape.Actor;
    const int count = static_cast<int>(mesh->Frames.size());
    const int f0 = std::clamp(a.CurrentFrame, 0, count - 1);
    int f1 = f0 + 1 > a.EndFrame ? a.StartFrame : f0 + 1;
    f1 = std::clamp(f1, 0, count - 1);
    const float t = a.FrameInterpolation && a.Mode != TAnimationMode::None ? static_cast<float>(a.FrameProgress) : 0.0f;
    const TMeshFrame& A = mesh->Frames[static_cast<size_t>(f0)];
    const TMeshFrame& B = mesh->Frames[static_cast<size_t>(f1)];
    Scratch.resize(A.Positions.size());
    for (size_t i = 0; i < Scratch.size(); ++i) {
      Scratch[i] = {glm::mix(A.Positions[i], B.Positions[i], t), glm::mix(A.Normals[i], B.Normals[i], t),
                    i < mesh->TexCoords.size() ? mesh->TexCoords[i] : glm::vec2(0)};
    }
    Upload(Scratch);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices.size() * 4), mesh->Indices.data(),
                 GL_STREAM_DRAW);
    Material(g, shape);  // a proxy shows its master's material
    glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(view * ObjectMatrix(n, WorldPosition(n))));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->Indices.size()), GL_UNSIGNED_INT, nullptr);
  }

  void Quad(float x0, float y0, float x1, float y1, glm::vec2 uv0, glm::vec2 uv1) {
    const TVertex v[6] = {{{x0, y0, 0}, {0, 0, 1}, {uv0.x, uv0.y}}, {{x1, y0, 0}, {0, 0, 1}, {uv1.x, uv0.y}},
                          {{x1, y1, 0}, {0, 0, 1}, {uv1.x, uv1.y}}, {{x0, y0, 0}, {0, 0, 1}, {uv0.x, uv0.y}},
                          {{x1, y1, 0}, {0, 0, 1}, {uv1.x, uv1.y}}, {{x0, y1, 0}, {0, 0, 1}, {uv0.x, uv1.y}}};
    Upload(std::vector<TVertex>(v, v + 6));
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }

  static bool IsBackground(const TSceneNode& n) { return n.Name.rfind("HSBackground", 0) == 0; }

  void DrawSprite(TGame& g, const TSceneNode& n) {
    Material(g, n);
    const float w = n.Hud.Width / 2, h = n.Hud.Height / 2;
    glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    Quad(n.Position.x - w, n.Position.y - h, n.Position.x + w, n.Position.y + h, {0, 0}, {1, 1});
  }

  void DrawHud(TGame& g, const TSceneNode& group) {
    for (int i = 0; i < group.ChildCount(); ++i) {
      const TSceneNode& n = group.Child(i);
      if (!n.Visible || IsBackground(n)) continue;
      if (n.Kind == TNodeKind::HudSprite) {
        DrawSprite(g, n);
      } else if (n.Kind == TNodeKind::HudText && g.BFont.Sheet) {
        DrawText(g, n);
      } else if (n.Kind == TNodeKind::Group) {
        DrawHud(g, n);
      }
    }
  }

  void DrawText(TGame& g, const TSceneNode& n) {
    const TImage& sheet = *g.BFont.Sheet;
    const int cell = g.BFont.CellSize;
    const int columns = std::max(1, sheet.Width / cell);
    glBindTexture(GL_TEXTURE_2D, Texture(sheet));
    glUniform1i(Textured, 1);
    glUniform4f(UvTransform, 1, 1, 0, 0);
    glUniform4fv(Tint, 1, glm::value_ptr(n.Hud.Color));
    glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    const float w = static_cast<float>(cell) * n.Hud.ScaleX, h = static_cast<float>(cell) * n.Hud.ScaleY;
    float x = n.Position.x, y = n.Position.y;
    for (unsigned char c : n.Hud.Text) {
      if (c == '\r') continue;
      if (c == '\n') {
        x = n.Position.x;
        y += h;
        continue;
      }
      const int glyph = g.BFont.Glyph(c);
      if (glyph >= 0) {
        const float u = static_cast<float>((glyph % columns) * cell) / static_cast<float>(sheet.Width);
        const float v = static_cast<float>((glyph / columns) * cell) / static_cast<float>(sheet.Height);
        Quad(x, y, x + w, y + h, {u, v},
             {u + static_cast<float>(cell) / static_cast<float>(sheet.Width), v + static_cast<float>(cell) / static_cast<float>(sheet.Height)});
      }
      x += w * 0.5f;
    }
  }
};

GlRenderer::GlRenderer() : S(std::make_unique<TState>()) {
  S->MeshProgram = Program(MeshVertex, MeshFragment);
  S->ModelView = glGetUniformLocation(S->MeshProgram, "ModelView");
  S->Projection = glGetUniformLocation(S->MeshProgram, "Projection");
  S->Textured = glGetUniformLocation(S->MeshProgram, "Textured");
  S->Tint = glGetUniformLocation(S->MeshProgram, "Tint");
  S->Lit = glGetUniformLocation(S->MeshProgram, "Lit");
  S->UvTransform = glGetUniformLocation(S->MeshProgram, "UvTransform");
  glGenVertexArrays(1, &S->Vao);
  glBindVertexArray(S->Vao);
  glGenBuffers(1, &S->Vbo);
  glGenBuffers(1, &S->Ebo);
  glBindBuffer(GL_ARRAY_BUFFER, S->Vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TVertex), reinterpret_cast<void*>(offsetof(TVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(TVertex), reinterpret_cast<void*>(offsetof(TVertex, Normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(TVertex), reinterpret_cast<void*>(offsetof(TVertex, Uv)));
}

GlRenderer::~GlRenderer() {
  for (auto& [image, texture] : S->Textures) glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &S->Vbo);
  glDeleteBuffers(1, &S->Ebo);
  glDeleteVertexArrays(1, &S->Vao);
  glDeleteProgram(S->MeshProgram);
}

void GlRenderer::Draw(TGame& g, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.36f, 0.55f, 0.78f, 1.0f);  // the sky behind the level
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(S->MeshProgram);
  glBindVertexArray(S->Vao);
  glActiveTexture(GL_TEXTURE0);

  // The background layers behind everything.
  const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(g.World.Settings.ScreenWidth),
                                      static_cast<float>(g.World.Settings.ScreenHeight), 0.0f);
  glUniformMatrix4fv(S->Projection, 1, GL_FALSE, glm::value_ptr(screen));
  glUniform1i(S->Lit, 0);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int i = 0; i < g.Form.DCInterface->ChildCount(); ++i) {
    const TSceneNode& n = g.Form.DCInterface->Child(i);
    if (n.Visible && TState::IsBackground(n)) S->DrawSprite(g, n);
  }

  // The level and the hero, lit, with depth.
  const TView view = CameraView(*g.Form.Camera1, {width, height});
  glUniformMatrix4fv(S->Projection, 1, GL_FALSE, glm::value_ptr(view.Projection));
  glUniform1i(S->Lit, 1);
  glEnable(GL_DEPTH_TEST);
  std::vector<const TSceneNode*> stack{&g.Scene.Root()};
  while (!stack.empty()) {
    const TSceneNode* n = stack.back();
    stack.pop_back();
    if (!n->Visible || n == g.Form.DCInterface) continue;
    if (n->Kind == TNodeKind::Actor) S->DrawActor(g, *n, *n, view.View);
    if (n->Kind == TNodeKind::Proxy && n->Master) S->DrawActor(g, *n, *n->Master, view.View);
    for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(&n->Child(i));
  }

  // The HUD, flat, in child order, pixels from the top-left corner.
  glDisable(GL_DEPTH_TEST);
  glUniform1i(S->Lit, 0);
  glUniformMatrix4fv(S->Projection, 1, GL_FALSE, glm::value_ptr(screen));
  S->DrawHud(g, *g.Form.DCInterface);
}

std::optional<TImage> GlRenderer::ReadPixels(int width, int height) {
  TImage image;
  image.Width = width;
  image.Height = height;
  image.Rgba.resize(static_cast<size_t>(width) * height * 4);
  std::vector<std::uint8_t> rows(image.Rgba.size());
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  for (int y = 0; y < height; ++y) {  // GL counts rows from the bottom
    std::copy_n(&rows[static_cast<size_t>(height - 1 - y) * width * 4], static_cast<size_t>(width) * 4,
                &image.Rgba[static_cast<size_t>(y) * width * 4]);
  }
  return image;
}

}  // namespace ug
