// The content tool's file writers against the game's own loaders: what goes in comes
// back out, within each format's precision.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Forge.h"
#include "platform/Tga.h"
#include "platform/mesh/Mesh.h"

namespace forge {
namespace {

// A box that grows and moves between its two frames, with a texture rectangle off centre.
TMeshData TwoFrameBox() {
  TRig rig;
  rig.Add(Box({-1, -2, 0}, {3, 2, 5}, {0.25f, 0.125f, 0.75f, 0.5f}));
  rig.AddStill();
  rig.AddFrame({glm::mat4{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, -4, 1, 1}});
  return rig.Mesh();
}

void ExpectSame(const TMeshData& in, const ug::TMesh& out, float tolerance, size_t frames) {
  ASSERT_EQ(out.Frames.size(), frames);
  ASSERT_EQ(out.Indices.size(), in.Tris.size());
  // The loaders may split or keep vertices; compare corner by corner.
  for (size_t f = 0; f < frames; ++f) {
    for (size_t i = 0; i < in.Tris.size(); ++i) {
      const glm::vec3 want = in.Frames[f][in.Tris[i]];
      const glm::vec3 got = out.Frames[f].Position(out.Indices[i]);
      EXPECT_LE(glm::length(want - got), tolerance) << "frame " << f << " corner " << i;
      const glm::vec2 uvWant = in.Uv[in.Tris[i]];
      const glm::vec2 uvGot = out.TexCoords[out.Indices[i]];
      EXPECT_LE(glm::length(uvWant - uvGot), 1.0f / 256) << "corner " << i;
    }
  }
}

TEST(ForgeWriters, ModelsComeBackThroughTheGamesLoaders) {
  const TMeshData box = TwoFrameBox();
  std::string why;
  auto md2 = ug::LoadMd2(WriteMd2(box), &why);
  ASSERT_TRUE(md2) << why;
  // MD2 packs each frame into bytes over its own bounds: half a step of 255 at most.
  ExpectSame(box, *md2, 0.5f * 12.0f / 255.0f * 1.8f, 2);

  auto md3 = ug::LoadMd3(WriteMd3(box, "box"), &why);
  ASSERT_TRUE(md3) << why;
  ExpectSame(box, *md3, 1.0f / 128, 2);
  EXPECT_EQ(md3->Name, "box");
  // Outward faces: each corner's normal points away from the box's centre.
  const glm::vec3 centre(1, 0, 2.5f);
  for (size_t v = 0; v < md3->Frames[0].VertexCount(); ++v)
    EXPECT_GT(glm::dot(md3->Frames[0].Normal(v), md3->Frames[0].Position(v) - centre), 0.0f);

  auto tds = ug::Load3ds(Write3ds(box, "box"), &why);
  ASSERT_TRUE(tds) << why;
  ExpectSame(box, *tds, 1e-6f, 1);
  EXPECT_EQ(tds->Name, "box");
}

TEST(ForgeWriters, ShapesAreClosedAndFaceOutward) {
  for (const TPart& part : {Box({0, 0, 0}, {1, 2, 3}), Ellipsoid({0, 0, 1.5f}, {1, 2, 1.5f}, 8, 6),
                            Cylinder(1, 0.5f, 0, 3, 8), Cylinder(1, 0, 0, 3, 8)}) {
    // The signed volume of a closed, outward-wound surface is positive.
    float volume = 0;
    for (size_t t = 0; t < part.Tris.size(); t += 3) {
      const glm::vec3 a = part.Points[part.Tris[t]], b = part.Points[part.Tris[t + 1]], c = part.Points[part.Tris[t + 2]];
      volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    EXPECT_GT(volume, 0.5f);
    EXPECT_EQ(part.Points.size(), part.Uv.size());
  }
}

TEST(ForgeWriters, PicturesComeBackThroughTheGamesTgaReader) {
  // Runs longer than a packet, single pixels, a run at a row's end and clear pixels.
  TPicture p(300, 3);
  for (int x = 0; x < 300; ++x) {
    p.Set(x, 0, 0x112233);
    p.Set(x, 1, static_cast<std::uint32_t>(x * 7919), static_cast<std::uint8_t>(x));
    p.Set(x, 2, x < 150 ? 0x0000FF : 0x00FF00, x % 3 ? 255 : 0);
  }
  std::string why;
  auto image = ug::DecodeTga(WriteTga(p), &why);
  ASSERT_TRUE(image) << why;
  ASSERT_EQ(image->Width, 300);
  ASSERT_EQ(image->Height, 3);
  EXPECT_EQ(image->Rgba, p.Px);
}

}  // namespace
}  // namespace forge
