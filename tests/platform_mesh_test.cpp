// Model loaders (MD2, MD3, 3DS) on small files written here or by an outside exporter,
// damaged files of each kind, and the animation list parser.
#include <gtest/gtest.h>

#include "support/MeshFixtures.h"
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/mesh/AnimationList.h"
#include "platform/mesh/Mesh.h"

namespace ug {
namespace {

using namespace test;


// Model files are built byte by byte in memory and loaded, and the mesh is compared with the
// values they were built from. The MD2 and MD3 writers can also report where their blocks start,
// so that Patch can overwrite one field at a known offset. DamagedFiles collects broken variants
// as functions, which one test builds and loads in turn, while another edits sound files at
// random. ExpectWellFormed holds the rules a loaded mesh must keep, whichever format it came from.
// The animation list parser is tested apart, on a text of good and bad lines.
template <class T>
void Patch(std::string& bytes, size_t at, T value) {
  // A failed ASSERT returns from this function only, before the copy, and the macro needs a void
  // function. memcpy takes an offset of any alignment and writes in the machine's byte order.
  ASSERT_LE(at + sizeof(T), bytes.size());
  std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// The tolerance bounds the distance between the two points, not each coordinate; 0 asks for an
// exact match. A NaN compares false and so fails.
void ExpectNear(glm::vec3 got, glm::vec3 want, float tolerance, const std::string& what) {
  EXPECT_LE(glm::length(got - want), tolerance)
      << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x
      << ", " << want.y << ", " << want.z << ")";
}

void ExpectNear(glm::vec2 got, glm::vec2 want, float tolerance, const std::string& what) {
  EXPECT_LE(glm::length(got - want), tolerance) << what << ": got (" << got.x << ", " << got.y
                                                << ") want (" << want.x << ", " << want.y << ")";
}

// Every mesh a loader returns must be self-consistent, whatever file it came from.
void ExpectWellFormed(const TMesh& mesh) {
  ASSERT_FALSE(mesh.Frames.empty());
  ASSERT_EQ(mesh.Indices.size() % 3, 0u);
  // The texture coordinates are shared by the frames, so their number is the vertex count that the
  // indices and each frame are held to.
  const size_t vertices = mesh.TexCoords.size();
  for (std::uint32_t index : mesh.Indices) ASSERT_LT(index, vertices);
  for (const TMeshFrame& frame : mesh.Frames) {
    ASSERT_EQ(frame.VertexCount(), vertices);
    // One form or the other: floats, or the packed vertices alone.
    if (frame.Packed.empty())
      ASSERT_EQ(frame.Normals.size(), vertices);
    else
      ASSERT_TRUE(frame.Positions.empty() && frame.Normals.empty());
    for (const glm::vec3& n : frame.NormalList()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const glm::vec3& p : frame.PositionList())
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
}

// --- MD2 ---

// One position met by 96 texture coordinates in every one of frames frames: a small file
// that unpacks to 96 * frames vertex-frames.
std::string BloatedMd2(int frames) {
  // A frame is 40 bytes plus 4 for its one vertex, 44. The header is 68 bytes, so the triangles
  // start at 68 + 384 = 452 and the frames at 836, and 100 frames end at 5236.
  constexpr int kTexCoords = 96, kTriangles = kTexCoords / 3, kFrameSize = 44;
  const int texCoordAt = 68, triangleAt = texCoordAt + kTexCoords * 4;
  const int frameAt = triangleAt + kTriangles * 12, end = frameAt + frames * kFrameSize;
  TWriter w;
  w.Text("IDP2", 4);
  // Sixteen numbers after the four-byte tag make up the 68-byte header. Counts and offsets must
  // agree with the blocks below, or the file could be refused for that and not for its unpacked
  // size.
  for (int v : {8, 64, 64, kFrameSize, 0, 1, kTexCoords, kTriangles, 0, frames, 68, texCoordAt,
                triangleAt, frameAt, end, end})
    w.I32(v);
  for (int i = 0; i < kTexCoords; ++i) {
    w.I16(static_cast<std::int16_t>(i));
    w.I16(0);
  }
  for (int t = 0; t < kTriangles; ++t) {
    for (int c = 0; c < 3; ++c) w.U16(0);
    // The corners all use position 0, but each has a texture coordinate of its own, 0 to 95, so
    // none can be shared and the one position splits into 96 vertices.
    for (int c = 0; c < 3; ++c) w.U16(static_cast<std::uint16_t>(t * 3 + c));
  }
  w.Bytes.resize(static_cast<size_t>(end), '\0');  // frames of zero scale: all at the origin
  return w.Bytes;
}

// The refused file is just over 1 << 22: 4194304 / 96 + 1 = 43691 frames make 43691 * 96 = 4194336
// vertex-frames, 32 too many. The 100 frames before it make 9600 and load, so it is the amount and
// not the shape of the file that is refused.
TEST(LoadMd2, RefusesFilesThatUnpackPastTheSizeLimit) {
  std::string error;
  EXPECT_TRUE(LoadMd2(BloatedMd2(100), &error)) << error;
  // About 1.9 MB that would unpack to over four million vertex-frames.
  EXPECT_FALSE(LoadMd2(BloatedMd2((1 << 22) / 96 + 1), &error));
  EXPECT_EQ(error, "MD2 model too large");
}

TEST(LoadMd2, ReadsEveryFrameAndSplitsSeams) {
  std::string error;
  const auto mesh = LoadMd2(WriteMd2(), &error);
  ASSERT_TRUE(mesh) << error;
  ExpectWellFormed(*mesh);
  ASSERT_EQ(mesh->Frames.size(), 2u);
  ASSERT_EQ(mesh->Indices.size(), 12u);
  EXPECT_EQ(mesh->TexCoords.size(), 5u);  // four positions, one of them on a seam
  for (int f = 0; f < 2; ++f) {
    const TMeshFrame& frame = mesh->Frames[f];
    const glm::vec3 centre = kMd2Shift[f];
    for (int t = 0; t < 4; ++t) {
      for (int c = 0; c < 3; ++c) {
        const std::string what = "frame " + std::to_string(f) + " triangle " + std::to_string(t) +
                                 " corner " + std::to_string(c);
        // The mesh is read through its indices, so the loader may number vertices as it likes, but
        // each triangle and corner must keep its place in the file.
        const std::uint32_t v = mesh->Indices[t * 3 + c];
        const int source = kMd2Triangles[t].Vertex[c];
        const auto* st = kMd2TexCoords[kMd2Triangles[t].TexCoord[c]];
        ExpectNear(frame.Positions[v], Md2Position(f, source), 1e-5f, what);
        ExpectNear(mesh->TexCoords[v],
                   {st[0] / float(kMd2SkinWidth), st[1] / float(kMd2SkinHeight)}, 1e-6f, what);
        // A regular tetrahedron's smooth normals point straight out of its centre, on both
        // sides of the seam.
        ExpectNear(frame.Normals[v], glm::normalize(Md2Position(f, source) - centre), 1e-5f, what);
      }
    }
  }
}

// --- MD3 ---

// Normals packed as the exporters do: high byte the angle around Z, low byte the angle
// down from +Z, in 255ths of a turn.
std::uint16_t PackMd3Normal(glm::vec3 n) {
  // Unit +Y has both angles at a quarter turn, 63.75 rounded to 64, and packs to 0x4040. atan2
  // gives a negative angle for a negative Y; the mask keeps its low byte, so -64 is stored as 192.
  // acos needs a unit vector.
  constexpr double kTurn = 2.0 * 3.14159265358979;
  const auto around = static_cast<long>(std::lround(std::atan2(n.y, n.x) * 255.0 / kTurn));
  const auto down = static_cast<long>(std::lround(std::acos(n.z) * 255.0 / kTurn));
  return static_cast<std::uint16_t>((around & 0xFF) << 8 | (down & 0xFF));
}

struct TMd3Surface {
  // Its length is the surface's vertex count; the inner lists of Positions and Normals must have
  // the same length in each frame.
  std::vector<glm::vec2> TexCoords;
  std::vector<std::int32_t> Indices;
  // [frame][vertex]: positions in 64ths, normals unit length.
  std::vector<std::vector<glm::ivec3>> Positions;
  std::vector<std::vector<glm::vec3>> Normals;
};

// Feeds both the writer and the expected mesh: 4 + 3 vertices and 6 + 3 indices in two frames.
// Values at both ends of a signed 16-bit number, a texture coordinate of 2 and a triangle wound 2,
// 1, 0 show that nothing is clamped or reordered.
std::vector<TMd3Surface> Md3Surfaces() {
  const glm::vec3 slanted = glm::normalize(glm::vec3(1, 2, 3));
  const glm::vec3 back = glm::normalize(glm::vec3(-2, -1, -0.5f));
  TMd3Surface quad;
  quad.TexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad.Indices = {0, 1, 2, 0, 2, 3};
  quad.Positions = {{{0, 0, 0}, {64, 0, 0}, {64, 64, 0}, {0, 64, 0}},
                    {{-32, 5, 1}, {96, 5, -7}, {96, 133, 0}, {-32, -32768, 32767}}};
  quad.Normals = {{{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                  {slanted, back, {0, -1, 0}, {-1, 0, 0}}};
  TMd3Surface triangle;
  triangle.TexCoords = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 2.0f}};
  triangle.Indices = {2, 1, 0};
  triangle.Positions = {{{10, 20, 30}, {-10, 20, 30}, {0, 0, 64}},
                        {{11, 21, 31}, {-11, 21, 31}, {1, 1, 65}}};
  triangle.Normals = {{slanted, slanted, back}, {back, slanted, {0, 0, 1}}};
  return {quad, triangle};
}

struct TMd3Layout {
  size_t FrameAt, TagAt, SurfaceAt[2];
};

std::string WriteMd3(TMd3Layout* layout = nullptr) {
  const std::vector<TMd3Surface> surfaces = Md3Surfaces();
  constexpr int kFrames = 2, kTags = 1, kHeader = 108;
  const int frameAt = kHeader;
  const int tagAt = frameAt + kFrames * 56;
  // A 108-byte header, two frames of 56 bytes and two tags of 112 put the surfaces at 108 + 112 +
  // 224 = 444.
  const int surfaceAt = tagAt + kFrames * kTags * 112;
  // They are written first, into a writer of their own, because the file header must hold the
  // offset of the end of the file.
  TWriter body;  // the surfaces
  std::vector<size_t> starts;
  for (const TMd3Surface& s : surfaces) {
    const int verts = static_cast<int>(s.TexCoords.size());
    const int tris = static_cast<int>(s.Indices.size() / 3);
    // These offsets count from the start of the surface. The quad has triangles at 176, texture
    // coordinates at 200, positions at 232 and its end at 296, so the second surface starts at 444
    // + 296 = 740 and the file is 1000 bytes long.
    const int shaderAt = 108, triangleAt = shaderAt + 68, stAt = triangleAt + tris * 12;
    const int xyzAt = stAt + verts * 8, end = xyzAt + kFrames * verts * 8;
    starts.push_back(surfaceAt + body.Size());
    body.Text("IDP3", 4);
    body.Text("surface", 64);
    for (int v : {0, kFrames, 1, verts, tris, triangleAt, shaderAt, stAt, xyzAt, end}) body.I32(v);
    body.Text("models/skin.tga", 64);
    body.I32(0);
    for (std::int32_t i : s.Indices) body.I32(i);
    for (const glm::vec2& st : s.TexCoords) {
      body.F32(st.x);
      body.F32(st.y);
    }
    for (int f = 0; f < kFrames; ++f) {
      for (int v = 0; v < verts; ++v) {
        // Each vertex is three 16-bit coordinates and the packed normal, 8 bytes; a frame's
        // vertices stand together, frame after frame.
        for (int k = 0; k < 3; ++k) body.I16(static_cast<std::int16_t>(s.Positions[f][v][k]));
        body.U16(PackMd3Normal(s.Normals[f][v]));
      }
    }
  }
  TWriter w;
  w.Text("IDP3", 4);
  w.I32(15);
  w.Text("models/players/tester/lower.md3", 64);
  const int end = surfaceAt + static_cast<int>(body.Size());
  for (int v :
       {0, kFrames, kTags, static_cast<int>(surfaces.size()), 0, frameAt, tagAt, surfaceAt, end})
    w.I32(v);
  for (int f = 0; f < kFrames; ++f) {
    w.Vec3({-1, -1, -1});
    w.Vec3({1, 1, 1});
    w.Vec3({0, 0, 0});
    w.F32(2);
    w.Text("frame", 16);
  }
  for (int t = 0; t < kFrames * kTags; ++t) {
    w.Text("tag_torso", 64);
    // The first three numbers are a zero origin; the ones at 3, 7 and 11 then fall on the diagonal
    // of the three axes.
    for (int k = 0; k < 12; ++k) w.F32(k % 4 == 3 ? 1.0f : 0.0f);
  }
  w.Bytes += body.Bytes;
  if (layout) {
    *layout = {static_cast<size_t>(frameAt), static_cast<size_t>(tagAt), {starts[0], starts[1]}};
  }
  return w.Bytes;
}

TEST(LoadMd3, MergesSurfacesWithTheirFrames) {
  std::string error;
  const auto mesh = LoadMd3(WriteMd3(), &error);
  ASSERT_TRUE(mesh) << error;
  ExpectWellFormed(*mesh);
  EXPECT_EQ(mesh->Name, "models/players/tester/lower.md3");
  ASSERT_EQ(mesh->Frames.size(), 2u);
  ASSERT_EQ(mesh->TexCoords.size(), 7u);
  ASSERT_EQ(mesh->Indices.size(), 9u);
  // Kept as the file packs them, 8 bytes a vertex: a long animation stays small.
  for (const TMeshFrame& frame : mesh->Frames) EXPECT_EQ(frame.Packed.size(), 7u);
  // Each surface's indices move past the vertices of the surfaces before it.
  size_t first = 0, firstIndex = 0;
  for (const TMd3Surface& s : Md3Surfaces()) {
    for (size_t i = 0; i < s.Indices.size(); ++i)
      EXPECT_EQ(mesh->Indices[firstIndex + i], first + static_cast<size_t>(s.Indices[i]));
    for (size_t v = 0; v < s.TexCoords.size(); ++v) {
      ExpectNear(mesh->TexCoords[first + v], s.TexCoords[v], 0, "texcoord");
      for (int f = 0; f < 2; ++f) {
        const std::string what = "frame " + std::to_string(f) + " vertex " + std::to_string(v);
        // Dividing by 64 is exact in a float, so no tolerance is allowed: 96 must come back as
        // 1.5.
        ExpectNear(mesh->Frames[f].Position(first + v), glm::vec3(s.Positions[f][v]) / 64.0f, 0, what);
        // One step of the packing is 1/255 of a turn; half a step on each angle stays
        // below 0.02.
        ExpectNear(mesh->Frames[f].Normal(first + v), s.Normals[f][v], 0.02f, what);
      }
    }
    // Moved on after each surface: the triangle's 2, 1, 0 must appear as 6, 5, 4 after the quad's
    // four vertices.
    first += s.TexCoords.size();
    firstIndex += s.Indices.size();
  }
  // +Z packs to 0 and comes back exact.
  EXPECT_EQ(mesh->Frames[0].Normal(0), glm::vec3(0, 0, 1));
}

// --- 3DS, written here ---

std::string Chunk(std::uint16_t id, const std::string& body, std::uint32_t length = 0) {
  // The stored length counts the 6-byte head as well: a body of 4 bytes gives 10. A length other
  // than 0 is stored in place of the true one, which lets the damaged cases lie about a chunk's
  // size.
  TWriter w;
  w.U16(id);
  w.U32(length ? length : static_cast<std::uint32_t>(body.size() + 6));
  return w.Bytes + body;
}

// A count of 0 or more is stored as given, whatever the list holds; the default of -1 stores the
// true one.
std::string VertexChunk(const std::vector<glm::vec3>& vertices, int count = -1) {
  TWriter w;
  w.U16(static_cast<std::uint16_t>(count >= 0 ? count : static_cast<int>(vertices.size())));
  for (const glm::vec3& v : vertices) w.Vec3(v);
  return Chunk(0x4110, w.Bytes);
}

// The indices must come in threes, as the loop reads three at a step. The tail follows the list
// inside the same chunk, where a nested chunk such as the smoothing groups goes.
std::string FaceChunk(const std::vector<std::uint16_t>& indices, const std::string& tail = "") {
  TWriter w;
  w.U16(static_cast<std::uint16_t>(indices.size() / 3));
  for (size_t i = 0; i < indices.size(); i += 3) {
    w.U16(indices[i]);
    w.U16(indices[i + 1]);
    w.U16(indices[i + 2]);
    w.U16(7);  // edge flags
  }
  return Chunk(0x4120, w.Bytes + tail);
}

std::string TexCoordChunk(const std::vector<glm::vec2>& uvs) {
  TWriter w;
  w.U16(static_cast<std::uint16_t>(uvs.size()));
  for (const glm::vec2& uv : uvs) {
    w.F32(uv.x);
    w.F32(uv.y);
  }
  return Chunk(0x4140, w.Bytes);
}

// The zero that ends the name is added as a one-character string, since a literal holding only a
// zero would add nothing. The nested chunks follow at once.
std::string Object(const std::string& name, const std::string& parts) {
  return Chunk(0x4000, name + std::string(1, '\0') + parts);
}

// The last chunk is filled with the letter k, which makes no sense as nested chunks, so the loader
// has to step over it by its length.
std::string File3ds(const std::string& editorBody) {
  return Chunk(0x4D4D, Chunk(0x0002, std::string(4, '\3')) + Chunk(0x3D3D, editorBody) +
                           Chunk(0xB000, std::string(10, 'k')));
}

// A square with texture coordinates and smoothing groups, and a triangle without them.
const std::vector<glm::vec3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<glm::vec3> kTri = {{0, 0, 5}, {0, 2, 5}, {0, 0, 7}};
// The matrix is all zeros: applied to the vertices it would draw them into one point, so the
// position checks show that it is not applied.
std::string SquareMesh() {
  const std::string smoothing = Chunk(0x4150, std::string(8, '\1'));
  const std::string matrix = Chunk(0x4160, std::string(48, '\0'));
  return Chunk(0x4100, VertexChunk(kSquare) + matrix + FaceChunk({0, 1, 2, 0, 2, 3}, smoothing) +
                           TexCoordChunk({{0, 0}, {1, 0}, {1, 1}, {0, 0.25f}}));
}
// Several chunks that add nothing to the mesh come first, among them a camera object. Tri has its
// faces before its vertices, so its indices can be checked only once the whole mesh has been read.
// Explicit lengths keep the zeros in the literals.
std::string Good3ds() {
  return File3ds(Chunk(0x3D3E, std::string("\3\0\0\0", 4)) +
                 Chunk(0xAFFF, Chunk(0xA000, std::string("Stone\0", 6))) +
                 Object("Camera01", Chunk(0x4700, std::string(32, '\0'))) +
                 Object("Square", SquareMesh()) +
                 Object("Tri", Chunk(0x4100, FaceChunk({0, 1, 2}) + VertexChunk(kTri))));
}

TEST(Load3ds, WalksTheChunkTreeAndMergesObjects) {
  std::string error;
  const auto mesh = Load3ds(Good3ds(), &error);
  ASSERT_TRUE(mesh) << error;
  ExpectWellFormed(*mesh);
  EXPECT_EQ(mesh->Name, "Square");  // the camera has no faces
  ASSERT_EQ(mesh->Frames.size(), 1u);
  // Tri's 0, 1, 2 become 4, 5, 6, past the square's four vertices.
  EXPECT_EQ(mesh->Indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
  const TMeshFrame& frame = mesh->Frames[0];
  ASSERT_EQ(frame.Positions.size(), 7u);
  for (size_t i = 0; i < 4; ++i) {
    ExpectNear(frame.Positions[i], kSquare[i], 0, "square");
    ExpectNear(frame.Normals[i], {0, 0, 1}, 1e-6f, "square normal");
  }
  for (size_t i = 0; i < 3; ++i) {
    ExpectNear(frame.Positions[4 + i], kTri[i], 0, "triangle");
    ExpectNear(frame.Normals[4 + i], {1, 0, 0}, 1e-6f, "triangle normal");
    // A mesh without texture coordinates gets 0, 0 as it stands, not turned over to 0, 1.
    ExpectNear(mesh->TexCoords[4 + i], {0, 0}, 0, "no texture coordinates");
  }
  // Stored v up, kept v down.
  ExpectNear(mesh->TexCoords[1], {1, 1}, 0, "texcoord 1");
  ExpectNear(mesh->TexCoords[2], {1, 0}, 0, "texcoord 2");
  ExpectNear(mesh->TexCoords[3], {0, 0.75f}, 0, "texcoord 3");
}

TEST(SmoothNormals, AveragesByAreaAndNeverLeavesAZeroNormal) {
  // Two faces meet along the X axis: a large one in the XY plane, a small one in XZ.
  const std::vector<glm::vec3> positions = {{0, 0, 0}, {1, 0, 0}, {0, 3, 0}, {0, 0, -1},
                                            {5, 5, 5}, {2, 2, 2}, {2, 2, 2}};
  // Vertex 4 is in no triangle, and the triangle 5, 6, 5 has no area, so neither vertex has a
  // direction to average. Both must get +Z, where dividing a zero vector by its length would give
  // no number.
  const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 1, 3, 5, 6, 5};
  // The edges' cross products are twice the areas, (0, 0, 3) for the large face and (0, 1, 0) for
  // the small one; their sum is the direction expected at the shared corners.
  const auto normals = SmoothNormals(positions, indices);
  ASSERT_EQ(normals.size(), positions.size());
  // Areas 1.5 (+Z) and 0.5 (+Y) weigh the shared corners three to one.
  ExpectNear(normals[0], glm::normalize(glm::vec3(0, 1, 3)), 1e-6f, "shared");
  ExpectNear(normals[2], {0, 0, 1}, 1e-6f, "large only");
  ExpectNear(normals[3], {0, 1, 0}, 1e-6f, "small only");
  ExpectNear(normals[4], {0, 0, 1}, 0, "unused");
  ExpectNear(normals[5], {0, 0, 1}, 0, "degenerate");
}

// --- 3DS, written by the assimp exporter from an OBJ file ---

struct TObjCorner {
  glm::vec3 Position;
  glm::vec2 TexCoord;  // as OBJ stores it: v up
};
struct TObjTriangle {
  TObjCorner Corners[3];
  glm::vec3 Normal;
};

TEST(Load3ds, ReadsAFileFromAnotherExporter) {
  // The shell's command -v gives a non-zero status when there is no such program; the test is then
  // skipped, not failed.
  if (std::system("command -v assimp >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "assimp is not installed (scripts/install-deps installs it)";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ug-mesh-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the stream at its end, so the text is written out before the exporter
    // starts.
    std::ofstream obj(dir / "model.obj");
    obj << "o Quad\n"
           "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\n"
           "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
           "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\n"
           "o Roof\n"
           "v 0 0 1\nv 1 0 2\nv 0 1 1\n"
           "vt 0.25 0.5\nvt 0.75 0.5\nvt 0.5 1\n"
           "f 5/5 6/6 7/7\n";
  }
  const glm::vec3 up(0, 0, 1), roof = glm::normalize(glm::vec3(-1, 0, 1));
  const std::vector<TObjTriangle> want = {
      {{{{0, 0, 0}, {0, 0}}, {{2, 0, 0}, {1, 0}}, {{2, 1, 0}, {1, 1}}}, up},
      {{{{0, 0, 0}, {0, 0}}, {{2, 1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}}, up},
      {{{{0, 0, 1}, {0.25f, 0.5f}}, {{1, 0, 2}, {0.75f, 0.5f}}, {{0, 1, 1}, {0.5f, 1}}}, roof}};
  const std::string command = "assimp export '" + (dir / "model.obj").string() + "' '" +
                              (dir / "model.3ds").string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(dir / "model.3ds", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The folder goes before the status is checked, because a failed ASSERT leaves the test at once
  // and would leave the files behind.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(status, 0) << command;

  std::string error;
  const auto mesh = LoadMesh(bytes.str(), "Exported.3DS", &error);
  ASSERT_TRUE(mesh) << error;
  ExpectWellFormed(*mesh);
  ASSERT_EQ(mesh->Frames.size(), 1u);
  ASSERT_EQ(mesh->Indices.size(), want.size() * 3);
  // The exporter may order and share vertices as it likes; match each triangle, in winding
  // order, to one of the OBJ's.
  std::vector<bool> matched(want.size(), false);
  const TMeshFrame& frame = mesh->Frames[0];
  for (size_t t = 0; t < want.size(); ++t) {
    const std::uint32_t* corner = &mesh->Indices[t * 3];
    bool found = false;
    for (size_t w = 0; w < want.size() && !found; ++w) {
      // Starting at each of the three corners allows a rotated triangle; a mirrored one has the
      // opposite order and matches at no turn.
      for (int turn = 0; turn < 3 && !found; ++turn) {
        bool same = true;
        for (int c = 0; c < 3; ++c) {
          const TObjCorner& o = want[w].Corners[(c + turn) % 3];
          same = same && glm::length(frame.Positions[corner[c]] - o.Position) < 1e-5f &&
                 glm::length(mesh->TexCoords[corner[c]] -
                             glm::vec2(o.TexCoord.x, 1.0f - o.TexCoord.y)) < 1e-5f;
        }
        // Each wanted triangle is used up by its first match. The mesh has as many triangles as
        // are wanted, so one that appears twice finds no partner the second time and fails.
        if (same && !matched[w]) {
          found = matched[w] = true;
          for (int c = 0; c < 3; ++c)
            ExpectNear(frame.Normals[corner[c]], want[w].Normal, 1e-5f, "normal");
        }
      }
    }
    EXPECT_TRUE(found) << "triangle " << t << " matches no OBJ triangle";
  }
}

// --- Damaged files ---

struct TDamage {
  const char* Name;
  std::function<std::string()> Make;
  std::function<std::optional<TMesh>(std::string_view, std::string*)> Load;
};

std::string Cut(std::string bytes, size_t size) {
  bytes.resize(std::min(size, bytes.size()));
  return bytes;
}

// The width of the write follows T: a character changes one byte, std::int32_t four. A caller that
// patches a whole field with a plain number names the type to be sure of its size.
template <class T>
std::string Patched(std::string bytes, size_t at, T value) {
  Patch(bytes, at, value);
  return bytes;
}

// Builds a sound file first and hands over its layout, so the damage is placed by block and not by
// a fixed number.
std::string Md2(const std::function<void(std::string&, const TMd2Layout&)>& damage) {
  TMd2Layout layout{};
  std::string bytes = WriteMd2(&layout);
  damage(bytes, layout);
  return bytes;
}

std::string Md3(const std::function<void(std::string&, const TMd3Layout&)>& damage) {
  TMd3Layout layout{};
  std::string bytes = WriteMd3(&layout);
  damage(bytes, layout);
  return bytes;
}

std::vector<TDamage> DamagedFiles() {
  // The largest 32-bit int, which overflows when multiplied by an element size. In the case that
  // patches both fields, kHuge / 8 vertices need 40 + 4 * 268435455 = 1073741860 bytes, less than
  // the claimed frame size, so comparing those two alone does not refuse the file.
  constexpr std::int32_t kHuge = 0x7fffffff;
  const auto md2 = [](std::string_view b, std::string* e) { return LoadMd2(b, e); };
  const auto md3 = [](std::string_view b, std::string* e) { return LoadMd3(b, e); };
  const auto tds = [](std::string_view b, std::string* e) { return Load3ds(b, e); };
  const size_t md2Size = WriteMd2().size();
  const size_t md3Size = WriteMd3().size();
  const size_t tdsSize = Good3ds().size();
  std::vector<TDamage> cases = {
      {"md2 empty", [] { return std::string(); }, md2},
      {"md2 wrong magic", [] { return Patched(WriteMd2(), 0, 'J'); }, md2},
      {"md2 wrong version", [] { return Patched<std::int32_t>(WriteMd2(), 4, 7); }, md2},
      {"md2 zero skin width", [] { return Patched<std::int32_t>(WriteMd2(), 8, 0); }, md2},
      {"md2 frame size below its vertices",
       [] { return Patched<std::int32_t>(WriteMd2(), 16, 40 + 4 * 3); }, md2},
      {"md2 huge vertex count", [] { return Patched<std::int32_t>(WriteMd2(), 24, kHuge); }, md2},
      {"md2 huge vertex count and frame size",
       [] { return Patched<std::int32_t>(Patched(WriteMd2(), 16, kHuge), 24, kHuge / 8); }, md2},
      {"md2 huge texcoord count", [] { return Patched<std::int32_t>(WriteMd2(), 28, kHuge); }, md2},
      {"md2 huge triangle count", [] { return Patched<std::int32_t>(WriteMd2(), 32, kHuge); }, md2},
      {"md2 huge frame count", [] { return Patched<std::int32_t>(WriteMd2(), 40, kHuge); }, md2},
      {"md2 negative triangle count", [] { return Patched<std::int32_t>(WriteMd2(), 32, -1); },
       md2},
      {"md2 texcoords past the end",
       [] { return Patched<std::int32_t>(WriteMd2(), 48, kHuge - 8); }, md2},
      {"md2 negative triangle offset", [] { return Patched<std::int32_t>(WriteMd2(), 52, -12); },
       md2},
      {"md2 frames start at the end",
       [md2Size] { return Patched<std::int32_t>(WriteMd2(), 56, static_cast<int>(md2Size)); }, md2},
      {"md2 end offset past the file",
       [md2Size] { return Patched<std::int32_t>(WriteMd2(), 64, static_cast<int>(md2Size + 1)); },
       md2},
      {"md2 triangle names a missing vertex",
       [] {
         return Md2([](std::string& b, const TMd2Layout& l) {
           // Triangle 1, second corner: 12 bytes a triangle and 2 an index. The four positions are
           // 0 to 3, so 4 is the first that is missing.
           Patch<std::uint16_t>(b, l.TriangleAt + 12 + 2, 4);
         });
       },
       md2},
      {"md2 triangle names a missing texcoord",
       [] {
         return Md2([](std::string& b, const TMd2Layout& l) {
           Patch<std::uint16_t>(b, l.TriangleAt + 6, 0xffff);
         });
       },
       md2},
      {"md2 frame scale not a number",
       [] {
         return Md2([](std::string& b, const TMd2Layout& l) {
           // The damage is in the second frame, so a check of the first alone would let it
           // through.
           Patch(b, l.FrameAt + l.FrameSize + 4, std::nanf(""));
         });
       },
       md2},

      {"md3 empty", [] { return std::string(); }, md3},
      {"md3 wrong magic", [] { return Patched(WriteMd3(), 3, '2'); }, md3},
      {"md3 wrong version", [] { return Patched<std::int32_t>(WriteMd3(), 4, 16); }, md3},
      {"md3 huge frame count", [] { return Patched<std::int32_t>(WriteMd3(), 76, kHuge); }, md3},
      {"md3 huge tag count", [] { return Patched<std::int32_t>(WriteMd3(), 80, kHuge); }, md3},
      {"md3 huge surface count", [] { return Patched<std::int32_t>(WriteMd3(), 84, kHuge); }, md3},
      {"md3 no surfaces", [] { return Patched<std::int32_t>(WriteMd3(), 84, 0); }, md3},
      {"md3 surfaces past the end",
       [md3Size] { return Patched<std::int32_t>(WriteMd3(), 100, static_cast<int>(md3Size)); },
       md3},
      {"md3 end offset past the file",
       [md3Size] { return Patched<std::int32_t>(WriteMd3(), 104, static_cast<int>(md3Size + 1)); },
       md3},
      {"md3 surface with a bad tag",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) { Patch(b, l.SurfaceAt[1], 'X'); });
       },
       md3},
      {"md3 surface frame count differs",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           // At 72 is the surface's own frame count; 1 disagrees with the file's 2.
           Patch<std::int32_t>(b, l.SurfaceAt[1] + 72, 1);
         });
       },
       md3},
      {"md3 surface huge vertex count",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           Patch<std::int32_t>(b, l.SurfaceAt[0] + 80, kHuge);
         });
       },
       md3},
      {"md3 surface huge triangle count",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           Patch<std::int32_t>(b, l.SurfaceAt[1] + 84, kHuge);
         });
       },
       md3},
      {"md3 surface negative vertex count",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           Patch<std::int32_t>(b, l.SurfaceAt[0] + 80, -4);
         });
       },
       md3},
      {"md3 surface size zero",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           // A surface's size is also the step to the next one, so with 0 a reader would stay
           // where it is.
           Patch<std::int32_t>(b, l.SurfaceAt[0] + 104, 0);
         });
       },
       md3},
      {"md3 surface runs past the end",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           Patch<std::int32_t>(b, l.SurfaceAt[1] + 104, kHuge);
         });
       },
       md3},
      {"md3 positions past their surface",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           // Inside the file (the next surface), outside this one.
           Patch<std::int32_t>(b, l.SurfaceAt[0] + 100,
                               static_cast<std::int32_t>(l.SurfaceAt[1] - l.SurfaceAt[0]));
         });
       },
       md3},
      {"md3 texcoords before their surface",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           // Counted from the second surface this falls inside the first: within the file, outside
           // its own block.
           Patch<std::int32_t>(b, l.SurfaceAt[1] + 96, -64);
         });
       },
       md3},
      {"md3 triangle names a missing vertex",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           // 108 bytes of head and 68 of shader come before the triangles. The surface's vertices
           // are 0 to 2.
           Patch<std::int32_t>(b, l.SurfaceAt[1] + 108 + 68, 3);
         });
       },
       md3},
      {"md3 negative triangle index",
       [] {
         return Md3([](std::string& b, const TMd3Layout& l) {
           // The second index of the first triangle; as an unsigned 32-bit number -1 would be
           // 4294967295.
           Patch<std::int32_t>(b, l.SurfaceAt[0] + 108 + 68 + 4, -1);
         });
       },
       md3},

      {"3ds empty", [] { return std::string(); }, tds},
      {"3ds wrong main chunk", [] { return Patched<std::uint16_t>(Good3ds(), 0, 0x4D4E); }, tds},
      {"3ds main chunk past the end",
       [tdsSize] {
         return Patched<std::uint32_t>(Good3ds(), 2, static_cast<std::uint32_t>(tdsSize + 1));
       },
       tds},
      {"3ds main chunk shorter than its head",
       [] { return Patched<std::uint32_t>(Good3ds(), 2, 5); }, tds},
      {"3ds no objects", [] { return File3ds(Chunk(0x3D3E, std::string("\3\0\0\0", 4))); }, tds},
      {"3ds child longer than its parent",
       [] { return File3ds(Object("Box", Chunk(0x4100, VertexChunk(kSquare), 0x1000))); }, tds},
      {"3ds child shorter than a chunk head",
       [] { return File3ds(Object("Box", Chunk(0x4100, VertexChunk(kSquare), 3))); }, tds},
      {"3ds trailing bytes too short for a chunk",
       [] { return File3ds(Object("Box", SquareMesh()) + "\1\2\3"); }, tds},
      {"3ds huge vertex count",
       [] {
         return File3ds(
             Object("Box", Chunk(0x4100, VertexChunk(kSquare, 0xffff) + FaceChunk({0, 1, 2}))));
       },
       tds},
      {"3ds vertex count one too many",
       [] {
         // One more than the chunk holds: a fifth vertex would be read from the face chunk that
         // follows.
         return File3ds(
             Object("Box", Chunk(0x4100, VertexChunk(kSquare, 5) + FaceChunk({0, 1, 2}))));
       },
       tds},
      {"3ds list chunk without its count",
       [] {
         return File3ds(Object("Box", Chunk(0x4100, Chunk(0x4110, "\1") + FaceChunk({0, 1, 2}))));
       },
       tds},
      {"3ds face names a missing vertex",
       [] {
         return File3ds(Object("Box", Chunk(0x4100, VertexChunk(kTri) + FaceChunk({0, 1, 3}))));
       },
       tds},
      {"3ds texcoord count differs",
       [] {
         return File3ds(Object("Box", Chunk(0x4100, VertexChunk(kTri) + FaceChunk({0, 1, 2}) +
                                                        TexCoordChunk({{0, 0}}))));
       },
       tds},
      {"3ds object name without its end", [] { return File3ds(Chunk(0x4000, "Box")); }, tds},
      {"3ds vertex not a number",
       [] {
         return File3ds(Object(
             "Box", Chunk(0x4100, VertexChunk({{0, 0, 0}, {1, 0, 0}, {0, std::nanf(""), 0}}) +
                                      FaceChunk({0, 1, 2}))));
       },
       tds},
  };
  // Every file cut short, at the head and at points through its blocks.
  for (size_t size :
       {size_t{3}, size_t{60}, size_t{67}, size_t{140}, size_t{200}, md2Size / 2, md2Size - 1})
    cases.push_back({"md2 truncated", [size] { return Cut(WriteMd2(), size); }, md2});
  for (size_t size : {size_t{4}, size_t{107}, size_t{300}, md3Size / 2, md3Size - 20, md3Size - 1})
    cases.push_back({"md3 truncated", [size] { return Cut(WriteMd3(), size); }, md3});
  for (size_t size : {size_t{5}, size_t{40}, tdsSize / 2, tdsSize - 1})
    cases.push_back({"3ds truncated", [size] { return Cut(Good3ds(), size); }, tds});
  // Cut short with the main chunk's length made to agree, so the cut lands inside the tree.
  for (size_t size :
       {size_t{6}, size_t{20}, size_t{100}, size_t{150}, size_t{250}, tdsSize - 30, tdsSize - 1}) {
    // The length takes bytes 2 to 5, so 6 is the smallest size it can be patched in. size is
    // captured by value, since the function runs after the loop has ended.
    cases.push_back(
        {"3ds truncated inside",
         [size] { return Patched(Cut(Good3ds(), size), 2, static_cast<std::uint32_t>(size)); },
         tds});
  }
  return cases;
}

TEST(LoadMesh, RefusesDamagedFilesWithAReason) {
  for (const TDamage& c : DamagedFiles()) {
    const std::string bytes = c.Make();
    std::string error;
    // A copy of exactly the file's size, so a read past its end shows under a sanitizer.
    const std::vector<char> exact(bytes.begin(), bytes.end());
    const auto mesh = c.Load(std::string_view(exact.data(), exact.size()), &error);
    EXPECT_FALSE(mesh) << c.Name << " (" << bytes.size() << " bytes) was accepted";
    EXPECT_FALSE(error.empty()) << c.Name << " gave no reason";
  }
}

// Random damage anywhere: each file is either refused with a reason or loads into a mesh
// whose indices, frames and normals hold together.
TEST(LoadMesh, SurvivesRandomDamage) {
  const std::pair<std::string, const char*> originals[] = {
      {WriteMd2(), "a.md2"}, {WriteMd3(), "a.md3"}, {Good3ds(), "a.3ds"}};
  // The fixed seed repeats the same damage in each run, so a failing round can be found again by
  // its number.
  std::mt19937 random(20240611);
  for (const auto& [original, name] : originals) {
    for (int round = 0; round < 3000; ++round) {
      std::string bytes = original;
      std::uniform_int_distribution<size_t> anywhere(0, bytes.size() - 1);
      const int edits = 1 + static_cast<int>(random() % 4);
      for (int e = 0; e < edits; ++e) {
        const size_t at = anywhere(random);
        switch (random() % 4) {
          case 0:
            bytes[at] = static_cast<char>(random());
            break;
          case 1:
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
            break;
          case 2:  // a whole 32-bit field, often a count or an offset
            if (at + 4 <= bytes.size()) {
              const std::uint32_t values[] = {
                  0, 1, 0xffffffffu, 0x7fffffffu, 0xffffu, static_cast<std::uint32_t>(random())};
              // Rounding down to a multiple of four hits a whole field: 79 becomes 76, the MD3
              // frame count.
              Patch(bytes, at & ~size_t{3}, values[random() % 6]);
            }
            break;
          default:
            bytes.resize(at);
            break;
        }
        if (bytes.empty()) break;
      }
      const std::vector<char> exact(bytes.begin(), bytes.end());
      std::string error;
      const auto mesh = LoadMesh(std::string_view(exact.data(), exact.size()), name, &error);
      if (mesh) {
        ExpectWellFormed(*mesh);
      } else {
        EXPECT_FALSE(error.empty()) << name << " round " << round;
      }
      // A failed ASSERT in ExpectWellFormed returns only from there, so the failure is asked for
      // here; FAIL then ends the test at the first bad round and names it.
      if (HasFailure()) FAIL() << name << " round " << round;
    }
  }
}

TEST(LoadMesh, PicksTheLoaderByExtension) {
  std::string error;
  auto mesh = LoadMesh(WriteMd2(), "models/Hero.MD2", &error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->Frames.size(), 2u);
  EXPECT_EQ(mesh->Name, "models/Hero.MD2");  // MD2 names no model: the file name stands in
  mesh = LoadMesh(WriteMd3(), "lower.Md3", &error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->Name, "models/players/tester/lower.md3");
  mesh = LoadMesh(Good3ds(), "box.3ds", &error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->Name, "Square");

  // Only what follows the last dot counts: md2 without a dot is a bare name, and hero.md2.bak ends
  // in bak.
  for (const char* name : {"hero.obj", "hero", "md2", "hero.md2.bak"}) {
    error.clear();
    EXPECT_FALSE(LoadMesh(WriteMd2(), name, &error)) << name;
    EXPECT_NE(error.find("unknown model format"), std::string::npos) << name << ": " << error;
  }
  // The right extension on the wrong contents is the loader's refusal.
  EXPECT_FALSE(LoadMesh(WriteMd2(), "hero.md3", &error));
  EXPECT_EQ(error, "not an MD3 file");
}

// --- Animation lists ---

TEST(ParseAnimationList, KeepsWellFormedLinesOfThePrefix) {
  // A line is kept when it has four whole numbers and a comment that starts with a name; later
  // words such as still are dropped. Line ends of CR LF, LF and a lone CR are mixed, and the last
  // line has none. The lines that begin with 60 are each wrong in one way: no frames, a negative
  // count, a letter in a number, no comment, an empty name.
  const std::string text =
      "// animation config file\r\n"
      "sex m\r\n"
      "headoffset 0 0 0\n"
      "footsteps normal\r"
      "\r\n"
      "0\t30\t0\t25\t\t// BOTH_DEATH1\r\n"
      "30  1 0 25 //BOTH_DEAD1 still\r"
      "31\t10\t10\t15\t// TORSO_GESTURE\n"
      "41 12 12 20 // BOTH_RUN\n"
      "53 5 0 // BOTH_SHORT three numbers\n"
      "-1 5 0 20 // BOTH_NEGATIVE\n"
      "60 0 0 20 // BOTH_EMPTY\n"
      "60 -3 0 20 // BOTH_BACKWARDS\n"
      "60 2x 0 20 // BOTH_JUNK\n"
      "60 5 0 20\n"
      "60 5 0 20 //\n"
      "2147483647 2 0 20 // BOTH_OVERFLOW\n"
      "99999999999 1 0 20 // BOTH_TOOBIG\n"
      "both 1 2 3 4 // BOTH_WORD\n"
      "70 3 0 20 // both_lower\n"
      "2147483647 1 0 20 // BOTH_LAST";
  // The last frame is the first plus the count less one: 41 and 12 give 41 to 52. 2147483647 with
  // a count of 1 just fits an int; with 2 it would overflow, so that line is dropped.
  const std::vector<TAnimation> want = {{"BOTH_DEATH1", 0, 29},
                                        {"BOTH_DEAD1", 30, 30},
                                        {"BOTH_RUN", 41, 52},
                                        {"BOTH_LAST", 2147483647, 2147483647}};
  EXPECT_EQ(ParseAnimationList(text, "BOTH"), want);
  EXPECT_EQ(ParseAnimationList(text, "TORSO_"),
            (std::vector<TAnimation>{{"TORSO_GESTURE", 31, 40}}));
  // An empty prefix takes the well-formed lines of any name: the four above, TORSO_GESTURE and
  // both_lower, which BOTH misses because case counts.
  EXPECT_EQ(ParseAnimationList(text, "").size(), 6u);
  EXPECT_TRUE(ParseAnimationList(text, "LEGS").empty());
  EXPECT_TRUE(ParseAnimationList("", "BOTH").empty());
}

}  // namespace
}  // namespace ug
