#pragma once
// The content tool: builds data.hdp from code and the files in data/.
#include <cstdint>
#include <cstring>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace forge {

// Little-endian byte writer for the file formats.
struct TOut {
  std::string Bytes;
  template <class T>
  void Put(T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    Bytes.append(raw, sizeof(T));
  }
  void U8(std::uint8_t v) { Put(v); }
  void U16(std::uint16_t v) { Put(v); }
  void I16(std::int16_t v) { Put(v); }
  void I32(std::int32_t v) { Put(v); }
  void U32(std::uint32_t v) { Put(v); }
  void F32(float v) { Put(v); }
  void Text(std::string_view s, size_t width) {
    std::string field(s);
    field.resize(width, '\0');
    Bytes += field;
  }
  void PatchI32(size_t at, std::int32_t v) { std::memcpy(Bytes.data() + at, &v, 4); }
  void PatchU32(size_t at, std::uint32_t v) { std::memcpy(Bytes.data() + at, &v, 4); }
};

// A vertex-animated mesh: shared texture coordinates and triangles, positions per frame.
struct TMeshData {
  std::vector<glm::vec2> Uv;  // v down, 0..1
  std::vector<std::uint32_t> Tris;
  std::vector<std::vector<glm::vec3>> Frames;
};

std::string WriteMd2(const TMeshData& mesh);
std::string WriteMd3(const TMeshData& mesh, std::string_view name);
std::string Write3ds(const TMeshData& mesh, std::string_view name);

// A rigid part of a figure, in its own coordinates.
struct TPart {
  std::vector<glm::vec3> Points;
  std::vector<glm::vec2> Uv;
  std::vector<std::uint32_t> Tris;
};

struct TUvRect {
  float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
};

TPart Box(glm::vec3 lo, glm::vec3 hi, TUvRect uv = {});
// An ellipsoid around centre with the given radii; axis is Z.
TPart Ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks, TUvRect uv = {});
// A closed cylinder (a cone when top is 0) along Z from z0 to z1.
TPart Cylinder(float r0, float r1, float z0, float z1, int slices, TUvRect uv = {});

// A round shape along Z through rings, bottom to top; a ring of radius 0 closes it there.
// X moves a ring's centre (a bent shape); squash scales the rings' X and Y.
struct TRing {
  float Z = 0, R = 0, X = 0;
};
TPart Lathe(const std::vector<TRing>& rings, int slices, TUvRect uv = {}, glm::vec2 squash = {1, 1});

// The hero's picture: the face takes the top left quarter, each colour a 64-pixel square of
// the rest, given by its column and row.
enum THeroSwatch { hsTunic, hsTrim, hsBelt, hsGold, hsTrousers, hsBoots, hsHat, hsBand, hsSkin, hsHair, hsPompom, hsSole, hsCount };
inline void HeroSwatchCell(int swatch, int& column, int& row) {
  static constexpr int cells[hsCount][2] = {{2, 0}, {3, 0}, {2, 1}, {3, 1}, {0, 2}, {1, 2},
                                            {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}};
  column = cells[swatch][0];
  row = cells[swatch][1];
}

// Puts a figure together: one transform per part per frame.
class TRig {
 public:
  int Add(TPart part);
  void AddFrame(const std::vector<glm::mat4>& pose);
  void AddStill() { AddFrame(std::vector<glm::mat4>(Parts.size(), glm::mat4(1.0f))); }
  size_t PartCount() const { return Parts.size(); }
  TMeshData Mesh() const;

 private:
  std::vector<TPart> Parts;
  std::vector<std::vector<glm::vec3>> Frames;
};

// One named entry of a pack.
struct TNamed {
  std::string Name;
  std::string Bytes;
};

// models.hmp: the model pack with models#list and animations#list.
std::string BuildModelPack();
// The number of models#list lines and which need what, for the docs check.
std::string ModelTable();

// An RGBA picture, rows top down.
struct TPicture {
  int W = 0, H = 0;
  std::vector<std::uint8_t> Px;  // RGBA
  TPicture(int w, int h) : W(w), H(h), Px(static_cast<size_t>(w) * h * 4, 0) {}
  void Set(int x, int y, std::uint32_t rgb, std::uint8_t a = 255);
  std::uint8_t* At(int x, int y) { return &Px[(static_cast<size_t>(y) * W + x) * 4]; }
};
std::string WriteTga(const TPicture& p);

std::string BuildTexturePack();
std::string BuildInterfacePack();
std::vector<TNamed> BuildPictureEntries();  // list files and their pictures, logo1.tga
std::string BuildFont(const std::string& ttfPath);
std::vector<TNamed> BuildSoundEntries();   // sounds.list, its WAV files, music.list

// Deterministic noise.
struct TRandom {
  std::uint32_t State;
  explicit TRandom(std::uint32_t seed) : State(seed ? seed : 1) {}
  std::uint32_t Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
  }
  float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / 16777216.0f; }
};

}  // namespace forge
