#include "platform/sdl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Picking.h"
#include "platform/RenderView.h"
#include "platform/ScreenFit.h"
#include "platform/sdl/BackLayers.h"
#include "platform/sdl/GlShaders.h"
#include "platform/sdl/GlTextures.h"
#include "platform/sdl/TextLines.h"
#include "platform/sdl/SystemFont.h"

namespace ug {
namespace {

struct TVertex {
  glm::vec3 Position, Normal;
  glm::vec2 Uv;
  glm::vec4 Shade{1.0f};
};

glm::vec4 WindowsColour(std::uint32_t c, float alpha) {
  return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
          static_cast<float>((c >> 16) & 0xFF) / 255.0f, alpha};
}

// A soft round spot for fire particles.
TImage Spot() {
  TImage image;
  image.Width = image.Height = 32;
  image.Rgba.resize(32 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float dx = (static_cast<float>(x) - 15.5f) / 16.0f, dy = (static_cast<float>(y) - 15.5f) / 16.0f;
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = &image.Rgba[static_cast<size_t>(y * 32 + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(a * a * 255.0f);
    }
  }
  return image;
}

bool IsWorldSprite(const TSceneNode& n) { return n.Kind == TNodeKind::HudSprite; }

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
  GLuint MeshProgram = 0, CopyProgram = 0;
  GLint CopyModelView = -1, CopyProjection = -1, CopyUvTransform = -1;
  // The HUD's reach in the screen's pixels this frame (beyond 0 and its width in a wider
  // view), its projection, and the one the copy program was last given.
  float Left = 0.0f, Right = 800.0f;
  glm::mat4 Screen{1.0f};
  glm::mat4 CopyScreen{0.0f};
  GLuint Vao = 0, Vbo = 0, Ebo = 0;
  std::vector<TVertex> Scratch;
  std::vector<TVertex> Batch;
  GLint ModelView = -1, Projection = -1, Textured = -1, Tint = -1, Lit = -1, UvTransform = -1;
  std::shared_ptr<const TImage> SpotImage = std::make_shared<const TImage>(Spot());
  // The sky and the background layers are drawn at half the view's resolution (their
  // pictures are no sharper) and then stretched over it: a third of the fill work.
  GLuint BackFbo = 0, BackTexture = 0;
  glm::ivec2 BackSize{0, 0};
  std::vector<double> BackKey;  // what the picture shows (BackLayersKey), redrawn when it changes

  void PrepareBack(glm::ivec2 size) {
    if (size == BackSize && BackFbo != 0) return;
    if (BackFbo == 0) {
      glGenFramebuffers(1, &BackFbo);
      glGenTextures(1, &BackTexture);
    }
    BackSize = size;
    glBindTexture(GL_TEXTURE_2D, BackTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, BackFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, BackTexture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Rasterised when first drawn: the loading screen and the intro need neither.
  std::optional<TSystemFont> SmallFont, VersionFont, PanelFont;
  const TSystemFont& SystemFont(THudFont font) {
    std::optional<TSystemFont>& f = font == THudFont::SystemSmall ? SmallFont
                                    : font == THudFont::SystemPanel ? PanelFont
                                                                    : VersionFont;
    const int height = font == THudFont::SystemSmall ? 11 : font == THudFont::SystemPanel ? 14 : 10;
    if (!f) f = RasteriseSystemFont(SystemFontFile(), height);
    return *f;
  }

  GlTextures Textures;

  // The node's material from its own library, or from the fallback when it names none.
  static const TMaterial* FindMaterial(const TRenderView& v, const TSceneNode& n, const char* fallback) {
    TMaterialLibrary* lib = v.Library(n.MaterialLibrary.empty() ? fallback : n.MaterialLibrary);
    return lib ? lib->Find(n.Material) : nullptr;
  }

  // Binds a material for the node; none, or one with no picture, is drawn in the node's
  // tint. True when what it draws is fully opaque.
  bool Material(const TSceneNode& n, const TMaterial* m, bool mipmaps, bool repeats = true) {
    const bool textured = m && m->Image && m->TextureEnabled;
    bool opaque = true;
    if (textured) {
      opaque = Textures.Bind(m->Image, mipmaps, repeats).Opaque;
    }
    const glm::vec4 uv = m ? glm::vec4(m->TextureScale.x, m->TextureScale.y, m->TextureOffset.x, m->TextureOffset.y)
                           : glm::vec4(1, 1, 0, 0);
    glUniform4fv(UvTransform, 1, glm::value_ptr(uv));
    glUniform1i(Textured, textured);
    glm::vec4 tint = n.Hud.Color;
    if (m && n.Kind != TNodeKind::HudSprite && n.Kind != TNodeKind::HudText) tint *= m->Diffuse;
    glUniform4fv(Tint, 1, glm::value_ptr(tint));
    return opaque && tint.a >= 1.0f;
  }

  // Binds a plain picture with no tint of its own.
  void Picture(const std::shared_ptr<const TImage>& image, glm::vec4 tint, bool mipmaps, bool repeats = true) {
    Textures.Bind(image, mipmaps, repeats);
    glUniform1i(Textured, 1);
    glUniform4f(UvTransform, 1, 1, 0, 0);
    glUniform4fv(Tint, 1, glm::value_ptr(tint));
  }

  void Upload(const std::vector<TVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TVertex)), vertices.data(),
                 GL_STREAM_DRAW);
  }

  void DrawBatch() {
    if (Batch.empty()) return;
    Upload(Batch);
    SetLayout();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Batch.size()));
    Batch.clear();
  }

  // A model frame kept on the GPU: still objects are drawn from here, not sent every frame.
  struct TGpuFrame {
    GLuint Vbo = 0, Ebo = 0;
    std::weak_ptr<const TMesh> Owner;
  };
  std::map<std::pair<const TMesh*, int>, TGpuFrame> StillFrames;

  void Vertices(const TMesh& mesh, int f0, int f1, float t) {
    const TMeshFrame& A = mesh.Frames[static_cast<size_t>(f0)];
    const TMeshFrame& B = mesh.Frames[static_cast<size_t>(f1)];
    Scratch.resize(A.VertexCount());
    for (size_t i = 0; i < Scratch.size(); ++i) {
      Scratch[i] = {glm::mix(A.Position(i), B.Position(i), t), glm::mix(A.Normal(i), B.Normal(i), t),
                    i < mesh.TexCoords.size() ? mesh.TexCoords[i] : glm::vec2(0), glm::vec4(1.0f)};
    }
  }

  void BindStill(const std::shared_ptr<const TMesh>& mesh, int frame) {
    auto [it, added] = StillFrames.try_emplace({mesh.get(), frame});
    TGpuFrame& gpu = it->second;
    if (!added && gpu.Owner.lock() != mesh) {
      glDeleteBuffers(1, &gpu.Vbo);
      glDeleteBuffers(1, &gpu.Ebo);
      added = true;
    }
    if (added) {
      gpu.Owner = mesh;
      Vertices(*mesh, frame, frame, 0.0f);
      glGenBuffers(1, &gpu.Vbo);
      glGenBuffers(1, &gpu.Ebo);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Scratch.size() * sizeof(TVertex)), Scratch.data(),
                   GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ebo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices.size() * 4), mesh->Indices.data(),
                   GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ebo);
    SetLayout();
  }

  // Frees the GPU copies of models and pictures nobody holds any more (a new level brings
  // its own).
  void ForgetFreed() {
    for (auto it = StillFrames.begin(); it != StillFrames.end();) {
      if (!it->second.Owner.expired()) {
        ++it;
        continue;
      }
      glDeleteBuffers(1, &it->second.Vbo);
      glDeleteBuffers(1, &it->second.Ebo);
      it = StillFrames.erase(it);
    }
    Textures.ForgetFreed();
  }

  // The vertex layout of whichever buffer is bound.
  static void SetLayout() {
    const auto attribute = [](GLuint index, GLint size, size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(TVertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(TVertex, Position));
    attribute(1, 3, offsetof(TVertex, Normal));
    attribute(2, 2, offsetof(TVertex, Uv));
    attribute(3, 4, offsetof(TVertex, Shade));
  }

  void DrawActor(const TRenderView& v, const TSceneNode& n, const TSceneNode& shape, const glm::mat4& view) {
    const std::shared_ptr<const TMesh>& mesh = shape.Actor.Model;
    if (!mesh || mesh->Frames.empty() || mesh->Indices.empty()) return;
    const TActorState& a = shape.Actor;
    const int count = static_cast<int>(mesh->Frames.size());
    int f0 = std::clamp(a.CurrentFrame, 0, count - 1);
    int f1 = f0 + 1 > a.EndFrame ? a.StartFrame : f0 + 1;
    f1 = std::clamp(f1, 0, count - 1);
    // A blended switch eases from the frame it left into the new animation's first.
    if (a.BlendFrom >= 0) {
      f1 = f0;
      f0 = std::clamp(a.BlendFrom, 0, count - 1);
    }
    const float t = a.FrameInterpolation && a.Mode != TAnimationMode::None ? static_cast<float>(a.FrameProgress) : 0.0f;
    if (t == 0.0f || f0 == f1) {
      BindStill(mesh, f0);
    } else {
      Vertices(*mesh, f0, f1, t);
      Upload(Scratch);
      SetLayout();
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Ebo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices.size() * 4), mesh->Indices.data(),
                   GL_STREAM_DRAW);
    }
    // A proxy shows its master's material. Models have no colours of their own, so an opaque
    // material draws an opaque model: blending it would only cost the renderer.
    const bool opaque = Material(shape, FindMaterial(v, shape, "MLMainTextures"), true);
    glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(view * ObjectMatrix(n, WorldPosition(n))));
    if (opaque) glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->Indices.size()), GL_UNSIGNED_INT, nullptr);
    if (opaque) glEnable(GL_BLEND);
  }

  // Two triangles from four corners, in the order top-left, top-right, bottom-right, bottom-left.
  void AddQuad(const glm::vec3 (&c)[4], glm::vec2 uv0, glm::vec2 uv1, glm::vec4 shade = glm::vec4(1.0f)) {
    const glm::vec3 normal{0, 0, 1};
    const TVertex v[4] = {{c[0], normal, {uv0.x, uv0.y}, shade}, {c[1], normal, {uv1.x, uv0.y}, shade},
                          {c[2], normal, {uv1.x, uv1.y}, shade}, {c[3], normal, {uv0.x, uv1.y}, shade}};
    for (int i : {0, 1, 2, 0, 2, 3}) Batch.push_back(v[i]);
  }

  void AddRect(float x0, float y0, float x1, float y1, glm::vec2 uv0, glm::vec2 uv1) {
    const glm::vec3 c[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    AddQuad(c, uv0, uv1);
  }

  static bool IsBackground(const TSceneNode& n) { return n.Name.rfind("HSBackground", 0) == 0; }

  // A background layer in its picture's own colours goes through the copy program, which
  // the software renderer runs faster (for the small HUD sprites switching programs costs
  // what it saves); anything tinted or fading needs the full program. A sprite whose
  // material is not in its library (not loaded yet, or missing from the data) is left out:
  // drawn in its tint it would be a blank white sheet.
  void DrawSprite(const TRenderView& v, const TSceneNode& n) {
    const TMaterial* m = FindMaterial(v, n, "MLInterface1");
    if (m == nullptr) return;
    const bool mipmaps = IsBackground(n);  // layers are drawn at half size
    bool opaque = false;
    if (mipmaps && m->Image && m->TextureEnabled && n.Hud.Color == glm::vec4(1.0f)) {
      UseCopy();
      opaque = Textures.Bind(m->Image, mipmaps).Opaque;
      glUniform4f(CopyUvTransform, m->TextureScale.x, m->TextureScale.y, m->TextureOffset.x, m->TextureOffset.y);
    } else {
      // Only a picture that scrolls wraps round: a sprite drawn once would show its
      // opposite edge as a thin line along its border.
      const bool scrolls = glm::vec2(m->TextureScale) != glm::vec2(1.0f) || m->TextureOffset != glm::vec2(0.0f);
      opaque = Material(n, m, mipmaps, mipmaps || scrolls);
      glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    }
    // Blending a whole screen of opaque picture costs the software renderer dearly.
    if (opaque) glDisable(GL_BLEND);
    if (mipmaps) {
      AddWideQuad(n);
    } else {
      AddSpriteQuad(n);
    }
    DrawBatch();
    glEnable(GL_BLEND);
    glUseProgram(MeshProgram);
  }

  // A sprite's quad, turned about its centre by its rotation.
  void AddSpriteQuad(const TSceneNode& n) {
    const float w = n.Hud.Width / 2, h = n.Hud.Height / 2;
    const float a = glm::radians(n.Hud.Rotation), cs = std::cos(a), sn = std::sin(a);
    const float cx = n.Hud.FromLeftEnd ? n.Position.x + w : n.Position.x;
    const auto at = [&](float x, float y) { return glm::vec3(cx + x * cs - y * sn, n.Position.y + x * sn + y * cs, 0); };
    const glm::vec3 c[4] = {at(-w, -h), at(w, -h), at(w, h), at(-w, h)};
    AddQuad(c, {0, 0}, {1, 1});
  }

  // A background layer across the HUD's whole reach: its picture goes on round beyond the
  // sprite's own edges (the layers wrap as they scroll), so a wide view is not stretched.
  void AddWideQuad(const TSceneNode& n) {
    const float w = std::max(1.0f, n.Hud.Width), left = n.Hud.FromLeftEnd ? n.Position.x : n.Position.x - w / 2;
    const float top = n.Position.y - n.Hud.Height / 2, bottom = n.Position.y + n.Hud.Height / 2;
    AddRect(Left, top, Right, bottom, {(Left - left) / w, 0}, {(Right - left) / w, 1});
  }

  // The copy program, drawing in the game's screen pixels.
  // A program keeps its uniforms, so the projection is sent again only when it changes.
  void UseCopy() {
    glUseProgram(CopyProgram);
    if (CopyScreen != Screen) {
      CopyScreen = Screen;
      glUniformMatrix4fv(CopyProjection, 1, GL_FALSE, glm::value_ptr(Screen));
      glUniformMatrix4fv(CopyModelView, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    }
    glUniform4f(CopyUvTransform, 1, 1, 0, 0);
  }

  void DrawHud(const TRenderView& v, const TSceneNode& group) {
    for (int i = 0; i < group.ChildCount(); ++i) {
      const TSceneNode& n = group.Child(i);
      if (!n.Visible || IsBackground(n) || n.Hud.Color.a <= 0.0f) continue;
      if (n.Kind == TNodeKind::HudSprite) {
        DrawSprite(v, n);
      } else if (n.Kind == TNodeKind::HudText) {
        if (n.Hud.Font == THudFont::Bitmap) DrawText(v, n);
        else DrawPlainText(n, SystemFont(n.Hud.Font));
      } else if (n.Kind == TNodeKind::Group) {
        DrawHud(v, n);
      }
    }
  }

  void DrawText(const TRenderView& v, const TSceneNode& n) {
    if (!v.Font.Sheet) return;
    const std::shared_ptr<const TImage>& sheetPicture = v.Font.Sheet;
    const TImage& sheet = *sheetPicture;
    const int cell = v.Font.CellSize;
    const int columns = std::max(1, sheet.Width / cell);
    const float w = static_cast<float>(cell) * n.Hud.ScaleX, h = static_cast<float>(cell) * n.Hud.ScaleY;
    const float du = static_cast<float>(cell) / static_cast<float>(sheet.Width);
    const float dv = static_cast<float>(cell) / static_cast<float>(sheet.Height);
    const auto printable = [](unsigned char c) { return c >= 32; };
    Lines(
        n.Hud.Text,
        [&](std::string_view line) {
          return w * static_cast<float>(std::count_if(line.begin(), line.end(), printable));
        },
        [&](std::string_view line, float width, int row) {
          float x = LineStart(n, width);
          const float y = n.Position.y + h * static_cast<float>(row);
          for (unsigned char c : line) {
            if (!printable(c)) continue;
            const int glyph = v.Font.Glyph(c);
            if (glyph >= 0) {
              const float u = static_cast<float>((glyph % columns) * cell) / static_cast<float>(sheet.Width);
              const float v = static_cast<float>((glyph / columns) * cell) / static_cast<float>(sheet.Height);
              AddRect(x, y, x + w, y + h, {u, v}, {u + du, v + dv});
            }
            x += w;  // cells have no extra spacing
          }
        });
    Picture(sheetPicture, n.Hud.Color, true, false);  // letters are drawn smaller than their cells
    glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    DrawBatch();
  }

  void DrawPlainText(const TSceneNode& n, const TSystemFont& font) {
    if (!font.Ready()) return;
    const std::shared_ptr<const TImage>& sheetPicture = font.Sheet;
    const TImage& sheet = *sheetPicture;
    const float sw = static_cast<float>(sheet.Width), sh = static_cast<float>(sheet.Height);
    const auto glyphOf = [&](unsigned char c) -> const TSystemGlyph& { return font.Glyphs[c]; };
    Lines(
        n.Hud.Text,
        [&](std::string_view line) {
          int width = 0;
          for (unsigned char c : line) width += c >= 32 ? glyphOf(c).Advance : 0;
          return static_cast<float>(width);
        },
        [&](std::string_view line, float width, int row) {
          float pen = LineStart(n, width);
          const float baseline = n.Position.y + static_cast<float>(font.Ascent + font.LineHeight * row);
          for (unsigned char c : line) {
            if (c < 32) continue;
            const TSystemGlyph& q = glyphOf(c);
            const float x0 = std::round(pen) + static_cast<float>(q.Left), y0 = baseline - static_cast<float>(q.Top);
            if (q.Width > 0) {
              AddRect(x0, y0, x0 + static_cast<float>(q.Width), y0 + static_cast<float>(q.Height),
                      {static_cast<float>(q.X) / sw, static_cast<float>(q.Y) / sh},
                      {static_cast<float>(q.X + q.Width) / sw, static_cast<float>(q.Y + q.Height) / sh});
            }
            pen += static_cast<float>(q.Advance);
          }
        });
    Picture(sheetPicture, n.Hud.Color, true, false);  // letters are drawn smaller than their cells
    glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    DrawBatch();
  }

  // A quad facing the camera: corners from the view's right and up axes.
  void AddBillboard(const glm::mat4& view, glm::vec3 centre, float width, float height, float degrees,
                    glm::vec4 shade) {
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]}, up{view[0][1], view[1][1], view[2][1]};
    const float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
    const glm::vec3 r = (right * cs + up * sn) * (width / 2), u = (up * cs - right * sn) * (height / 2);
    const glm::vec3 c[4] = {centre - r + u, centre + r + u, centre + r - u, centre - r - u};
    AddQuad(c, {0, 0}, {1, 1}, shade);
  }

  // Puffs, snow and points: sprites in the level, as big as their scale.
  void DrawWorldSprite(const TRenderView& v, const TSceneNode& n, const glm::mat4& view) {
    Material(n, FindMaterial(v, n, "MLMainTextures"), true);
    glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(view));
    AddBillboard(view, WorldPosition(n), n.Scale.x, n.Scale.y, n.Hud.Rotation, glm::vec4(1.0f));
    DrawBatch();
  }

  // Every living particle of a fire manager, glowing from its inner to its outer colour.
  void AddFire(const TFireState& f, const glm::mat4& view) {
    const float glow = std::clamp(0.25f * f.FireDensity, 0.15f, 1.0f);
    for (const TFireParticle& p : f.Particles) {
      const float t = p.Life > 0 ? std::clamp(p.Age / p.Life, 0.0f, 1.0f) : 1.0f;
      const glm::vec4 shade = glm::mix(WindowsColour(f.InnerColor, glow), WindowsColour(f.OuterColor, 0.0f), t);
      const float size = f.ParticleSize * 2.0f * (1.0f + t);
      AddBillboard(view, p.Position, size, size, 0.0f, shade);
    }
  }

  // The sky and the background layers behind everything, then stretched over the view.
  void DrawBack(const TRenderView& v, const TScreenFit& port, int width, int height) {
    PrepareBack({std::max(1, port.Width / 2), std::max(1, port.Height / 2)});
    if (std::vector<double> key = BackLayersKey(v, BackSize, Left, Right); key != BackKey) {
      BackKey = std::move(key);
      glBindFramebuffer(GL_FRAMEBUFFER, BackFbo);
      glViewport(0, 0, BackSize.x, BackSize.y);
      glClearColor(0.36f, 0.55f, 0.78f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      for (int i = 0; i < v.Hud.ChildCount(); ++i) {
        const TSceneNode& n = v.Hud.Child(i);
        if (n.Visible && IsBackground(n)) DrawSprite(v, n);
      }
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Black bars beside a scaled screen; otherwise the background covers every pixel.
    const bool bars = port.Width < width || port.Height < height;
    glClear(bars ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    glViewport(port.X, port.Y, port.Width, port.Height);
    glScissor(port.X, port.Y, port.Width, port.Height);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    UseCopy();
    glBindTexture(GL_TEXTURE_2D, BackTexture);
    // The texture's rows run bottom-up.
    AddRect(Left, 0, Right, static_cast<float>(v.ScreenHeight), {0, 1}, {1, 0});
    DrawBatch();
    glUseProgram(MeshProgram);
    glEnable(GL_BLEND);
  }

  // The level and the hero, lit, with depth; sprites and fire after the solid shapes.
  void DrawLevel(const TRenderView& v, const TScreenFit& port) {
    const TView view = CameraView(v.Camera, {port.Width, port.Height});
    glUniformMatrix4fv(Projection, 1, GL_FALSE, glm::value_ptr(view.Projection));
    glUniform1i(Lit, 1);
    glEnable(GL_DEPTH_TEST);
    std::vector<const TSceneNode*> sprites, fires;
    std::vector<const TSceneNode*> stack{&v.Root};
    while (!stack.empty()) {
      const TSceneNode* n = stack.back();
      stack.pop_back();
      if (!n->Visible || n == &v.Hud) continue;
      if (n->Kind == TNodeKind::Actor) DrawActor(v, *n, *n, view.View);
      if (n->Kind == TNodeKind::Proxy && n->Master) DrawActor(v, *n, *n->Master, view.View);
      if (IsWorldSprite(*n)) sprites.push_back(n);
      if (n->Kind == TNodeKind::FireManager && !n->Fire.Particles.empty()) fires.push_back(n);
      for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(&n->Child(i));
    }
    glUniform1i(Lit, 0);
    glDepthMask(GL_FALSE);
    for (const TSceneNode* n : sprites) DrawWorldSprite(v, *n, view.View);
    if (!fires.empty()) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // fire adds light
      for (const TSceneNode* n : fires) AddFire(n->Fire, view.View);
      Picture(SpotImage, glm::vec4(1.0f), true);
      glUniformMatrix4fv(ModelView, 1, GL_FALSE, glm::value_ptr(view.View));
      DrawBatch();
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(GL_TRUE);
  }
};

GlRenderer::GlRenderer() : S(std::make_unique<TState>()) {
  S->MeshProgram = MakeMeshProgram();
  S->CopyProgram = MakeCopyProgram();
  S->CopyModelView = glGetUniformLocation(S->CopyProgram, "ModelView");
  S->CopyProjection = glGetUniformLocation(S->CopyProgram, "Projection");
  S->CopyUvTransform = glGetUniformLocation(S->CopyProgram, "UvTransform");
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
  TState::SetLayout();
}

GlRenderer::~GlRenderer() {
  for (auto& [key, frame] : S->StillFrames) {
    glDeleteBuffers(1, &frame.Vbo);
    glDeleteBuffers(1, &frame.Ebo);
  }
  glDeleteBuffers(1, &S->Vbo);
  glDeleteBuffers(1, &S->Ebo);
  glDeleteVertexArrays(1, &S->Vao);
  glDeleteProgram(S->MeshProgram);
  glDeleteProgram(S->CopyProgram);
  if (S->BackFbo) {
    glDeleteFramebuffers(1, &S->BackFbo);
    glDeleteTextures(1, &S->BackTexture);
  }
}

void GlRenderer::Draw(const TRenderView& v, int width, int height) {
  // The world fills the view; the HUD is the game's screen scaled to the view's height.
  const TScreenFit port = FitScreen(v.ScreenWidth, v.ScreenHeight, width, height);
  S->Left = -port.Margin;
  S->Right = static_cast<float>(v.ScreenWidth) + port.Margin;
  S->Screen = glm::ortho(S->Left, S->Right, static_cast<float>(v.ScreenHeight), 0.0f);
  S->ForgetFreed();
  glUseProgram(S->MeshProgram);
  glBindVertexArray(S->Vao);
  glActiveTexture(GL_TEXTURE0);
  glUniformMatrix4fv(S->Projection, 1, GL_FALSE, glm::value_ptr(S->Screen));
  glUniformMatrix4fv(S->ModelView, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
  glUniform1i(S->Lit, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  S->DrawBack(v, port, width, height);
  S->DrawLevel(v, port);

  // The HUD, flat, in child order, pixels from the top-left corner.
  glDisable(GL_DEPTH_TEST);
  glUniformMatrix4fv(S->Projection, 1, GL_FALSE, glm::value_ptr(S->Screen));
  S->DrawHud(v, v.Hud);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::ReleaseUploadedPictures() { S->Textures.ReleaseUploaded(); }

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
