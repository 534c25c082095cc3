/*
 * Turns the streams of a collection into materials, cached meshes and actor state, following list
 * streams whose lines are split at "|". LoadStreamCollection comes first: it replaces what g.HKS
 * holds and empties g.MeshCache, which the model functions fill on demand. FillMaterialLibrary
 * must have run on a library before LoadModel uses it, because an actor only gets a material that
 * the library already holds. ReadListFile stands apart and reads the resource file itself.
 */
#include "resources/ResourcePacks.h"

#include <array>
#include <cstdio>

#include "platform/Trace.h"
#include "platform/JpegFile.h"
#include "platform/StreamCollection.h"
#include "platform/Tga.h"
#include "resources/Package.h"
#include "world/Game.h"
#include "world/LevelFile.h"
#include "world/TextFields.h"

namespace ug {
namespace {

// A missing list stream gives no lines, so the library stays empty and each model number counts as
// past the list.
std::vector<std::string> StreamLines(const TStreamCollection& collection, const std::string& name) {
  auto bytes = collection.Copy(name);
  return bytes ? SplitLines(*bytes) : std::vector<std::string>{};
}

// Sets an enum from a code when the code is one of its values; otherwise keeps it.
template <class E>
void SetCode(E& field, int code, int count) {
  if (code >= 0 && code < count) field = static_cast<E>(code);
}

// The codes in "textures#list" are positions in these two tables, so their order is part of the
// format: code 3 is Opaque. Reordering them would change how existing lists are read.
constexpr TBlending BlendingCodes[] = {TBlending::Additive, TBlending::AlphaTest100,
                                       TBlending::AlphaTest50, TBlending::Opaque,
                                       TBlending::Transparency};
constexpr TTextureMode TextureModeCodes[] = {TTextureMode::Blend, TTextureMode::Decal,
                                             TTextureMode::Modulate, TTextureMode::Replace};

}  // namespace

void LoadStreamCollection(TGame& g, const std::string& bytes, const std::string& entryName) {
  Guarded(g, "{HB8C4-QJ2A-7X4-WEQDQ-TO15}", [&] {
    g.HKS.Clear();
    // Meshes are cached by name alone, so the cache has to go with the collection; otherwise a
    // name in the new one could bring back the old one's mesh.
    g.MeshCache.clear();
    if (bytes.empty()) {
      g.Platform.Boxes.Show("Stream read error.", "Error", TMsgIcon::Error);
      return;
    }
    std::string why;
    if (!g.HKS.LoadFromMemory(bytes, &why)) {
      LogLine(g, "(Error) File " + entryName + " corrupt (" + why + ")");
      char text[256];
      std::snprintf(text, sizeof text, "File \"%s\" corrupt.", entryName.c_str());
      g.Platform.Boxes.Show(text, "Error", TMsgIcon::Error);
    }
  });
}

void FillMaterialLibrary(TGame& g, const TStreamCollection& collection, TMaterialLibrary& library) {
  Guarded(g, "{9NQ8G-H34D-QQ6-W4YR1-SFCP}", [&] {
    const std::vector<std::string> lines = StreamLines(collection, "textures#list");
    library.Clear();
    for (const std::string& line : lines) {
      // Fields 2 to 10 are whole numbers; from a bad one on, every value is 0.
      std::array<int, 11> codes{};
      std::array<float, 3> scale{};
      bool bad = false;
      for (int f = 2; f <= 10 && !bad; ++f) {
        auto value = ParseInt(FieldOf(line, f, '|'));
        if (!value) {
          bad = true;
          g.Platform.Boxes.Show("Error convert string.", "Error", TMsgIcon::Error);
        } else {
          codes[static_cast<size_t>(f)] = *value;
        }
      }
      // Skipped too after a bad field: with field 6 unreadable, codes 2 to 5 keep their values,
      // codes 6 to 10 and the scale are 0, and one message is shown for the line.
      for (int f = 11; f <= 13 && !bad; ++f) {
        scale[static_cast<size_t>(f - 11)] = ParseFloatOrZero(FieldOf(line, f, '|'));
      }
      const std::string name(FieldOf(line, 0, '|'));
      const std::string_view type = FieldOf(line, 1, '|');
      TMaterial& m = library.Add(name);
      if (type == ".TGA" || type == ".JPG") {
        auto bytes = collection.Copy(name);
        // This text is logged when the collection has no stream of that name, so no decoder ran to
        // give a reason.
        std::string why = "no stream";
        std::optional<TImage> image;
        if (bytes) image = type == ".TGA" ? DecodeTga(*bytes, &why) : DecodeJpeg(*bytes, &why);
        if (image) {
          m.Image = std::make_shared<const TImage>(std::move(*image));
        } else {
          // A missing or broken picture leaves the material plain; the game goes on.
          LogLine(g, "(Error) Texture not loaded " + name + " (" + why + ")");
        }
      }
      // A code outside the table keeps the material's own default. The 0 left by a bad field is in
      // range, so it is applied: here it gives Additive.
      if (codes[4] >= 0 && codes[4] < 5) m.Blending = BlendingCodes[codes[4]];
      SetCode(m.Compression, codes[5], 5);
      SetCode(m.FilteringQuality, codes[6], 2);
      if (codes[7] >= 0 && codes[7] < 4) m.TextureMode = TextureModeCodes[codes[7]];
      SetCode(m.ImageAlpha, codes[8], 9);
      SetCode(m.MagFilter, codes[9], 2);
      SetCode(m.MinFilter, codes[10], 6);
      m.TextureScale = {scale[0], scale[1], scale[2]};
      m.TextureEnabled = true;
    }
  });
}

namespace {

// The mesh of the name from the cache, loaded into it the first time; nullptr (logged
// once) when it cannot be.
const std::shared_ptr<const TMesh>& CachedMesh(TGame& g, const TStreamCollection& collection,
                                               const std::string& meshName) {
  // A failed load is stored as a null mesh, so it is neither tried nor logged again until the
  // cache is emptied. The reference handed back is to the cache's own entry and must not outlive
  // it.
  auto cached = g.MeshCache.find(meshName);
  if (cached == g.MeshCache.end()) {
    std::shared_ptr<const TMesh> mesh;
    std::string why = "no stream";
    if (auto bytes = collection.Copy(meshName)) {
      if (auto loaded = LoadMesh(*bytes, meshName, &why)) {
        mesh = std::make_shared<const TMesh>(std::move(*loaded));
      }
    }
    // A broken model is drawn as nothing and logged once; the level still plays.
    if (!mesh) LogLine(g, "(Error) Model not loaded " + meshName + " (" + why + ")");
    cached = g.MeshCache.emplace(meshName, std::move(mesh)).first;
  }
  return cached->second;
}

}  // namespace

// Goes through the same cache as LoadModel, so asking for the count loads the mesh.
int ModelFrameCount(TGame& g, int n, const TStreamCollection& collection) {
  return Guarded(g, "{MF4C7-QK2D-WB8-J5XNR-3TLE}", [&] {
    const std::vector<std::string> models = StreamLines(collection, "models#list");
    if (n < 0 || n >= static_cast<int>(models.size())) return 0;
    const std::shared_ptr<const TMesh>& mesh =
        CachedMesh(g, collection, std::string(FieldOf(models[static_cast<size_t>(n)], 0, '|')));
    return mesh ? static_cast<int>(mesh->Frames.size()) : 0;
  });
}

void LoadModel(TGame& g, int n, TSceneNode& actor, const TStreamCollection& collection,
               const std::string& prefix, TMaterialLibrary& library) {
  Guarded(g, "{BT57V-TNPZ-HRM-3DUGU-S91E}", [&] {
    const std::vector<std::string> models = StreamLines(collection, "models#list");
    if (n < 0 || n >= static_cast<int>(models.size())) return;
    const std::string& line = models[static_cast<size_t>(n)];
    const std::string meshName(FieldOf(line, 0, '|'));
    const std::string_view material = FieldOf(line, 1, '|');
    const std::string_view animations = FieldOf(line, 2, '|');

    TActorState& a = actor.Actor;
    a.Model = CachedMesh(g, collection, meshName);
    a.Mesh = n;
    a.Animations.clear();
    a.StartFrame = 0;
    // EndFrame is the last frame's number, not a count: 20 frames give 19, and none gives 0.
    a.EndFrame = std::max(0, a.FrameCount() - 1);
    a.CurrentFrame = 0;
    a.FrameProgress = 0.0;
    a.BlendFrom = -1;
    // The range is the whole new model now, so no animation of it is playing: a name kept
    // from before would stop the next switch to that name and leave every frame looping.
    a.Animation.clear();
    actor.MaterialLibrary = library.Name;
    // With "none" or a name the library lacks, the actor keeps the material it had.
    if (material != "none" && library.Find(material) != nullptr) actor.Material = std::string(material);
    if (animations != "none") {
      // The stream is loaded only if "animations#list" names it, and the first match ends the
      // search; otherwise the list cleared above stays empty.
      for (const std::string& listed : StreamLines(collection, "animations#list")) {
        if (listed != animations) continue;
        auto text = collection.Copy(listed);
        if (text) a.Animations = ParseAnimationList(*text, prefix);
        break;
      }
    }
  });
}

std::vector<std::string> ReadListFile(TGame& g, const std::string& entry) {
  return Guarded(g, "{998SE-HUIQ-AQF-1F382-DN5J}", [&] {
    return SplitLines(ReadPackageEntryNamed(g, g.Paths.ResourceFile, entry));
  });
}

}  // namespace ug
