// Writers for the three model formats the game loads, and the shapes the models are made of.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "Forge.h"

namespace forge {
namespace {

constexpr float kPi = 3.14159265358979f;

// A vector too short to have a direction becomes +Z, which avoids a division by zero and the NaNs
// it would spread.
glm::vec3 Unit(glm::vec3 v) {
  const float len = glm::length(v);
  return len > 1e-9f ? v / len : glm::vec3(0, 0, 1);
}

// Smooth normals. Round shapes repeat the vertices of their texture seam and poles: those
// copies share their normals, so the seam does not show; copies whose faces turn more than
// 60 degrees apart (a box's corners) keep their own, so edges stay sharp.
std::vector<glm::vec3> FrameNormals(const std::vector<glm::vec3>& p, const std::vector<std::uint32_t>& tris) {
  std::vector<glm::vec3> sum(p.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const glm::vec3 a = p[tris[t]], b = p[tris[t + 1]], c = p[tris[t + 2]];
    // Left unnormalised on purpose: its length is twice the triangle's area, so large faces weigh
    // more in the sum than slivers.
    const glm::vec3 face = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) sum[tris[t + k]] += face;
  }
  std::vector<std::uint32_t> order(p.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting by exact coordinates puts copies of a point next to each other; the index settles
  // ties, so the order is the same on each run.
  auto less = [&](std::uint32_t x, std::uint32_t y) {
    if (p[x].x != p[y].x) return p[x].x < p[y].x;
    if (p[x].y != p[y].y) return p[x].y < p[y].y;
    if (p[x].z != p[y].z) return p[x].z < p[y].z;
    return x < y;
  };
  std::sort(order.begin(), order.end(), less);
  std::vector<glm::vec3> n(p.size());
  for (size_t first = 0; first < order.size();) {
    size_t last = first + 1;
    while (last < order.size() && p[order[last]] == p[order[first]]) ++last;
    // Each copy gathers the sums of those copies within 60 degrees of its own direction (cosine
    // above 0.5), itself included. At a box corner the three faces stand at right angles, the dot
    // products are 0, and each copy keeps its own normal.
    for (size_t i = first; i < last; ++i) {
      const glm::vec3 own = Unit(sum[order[i]]);
      glm::vec3 shared(0.0f);
      for (size_t k = first; k < last; ++k)
        if (glm::dot(own, Unit(sum[order[k]])) > 0.5f || glm::length(sum[order[k]]) < 1e-9f) shared += sum[order[k]];
      n[order[i]] = Unit(shared);
    }
    first = last;
  }
  return n;
}

// Starts with the limits inside out, so the first point replaces both. An empty list leaves lo
// above hi.
void Bounds(const std::vector<glm::vec3>& p, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(1e30f);
  hi = glm::vec3(-1e30f);
  for (const glm::vec3& v : p) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
}

// One position number per vertex: copies that stay together in every frame and whose faces
// turn less than 60 degrees apart share one (a box's corners keep theirs).
std::vector<std::uint32_t> WeldedPositions(const TMeshData& m) {
  // Normals and grouping come from the first frame alone; the later frames are consulted only in
  // together().
  const std::vector<glm::vec3>& p = m.Frames.front();
  const std::vector<glm::vec3> n = FrameNormals(p, m.Tris);
  std::vector<std::uint32_t> order(p.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
    if (p[x].x != p[y].x) return p[x].x < p[y].x;
    if (p[x].y != p[y].y) return p[x].y < p[y].y;
    if (p[x].z != p[y].z) return p[x].z < p[y].z;
    return x < y;
  });
  // Two parts may touch in the first frame and move apart later. Such points must not be joined,
  // because a shared position has just one place per frame.
  auto together = [&](std::uint32_t a, std::uint32_t b) {
    for (const auto& frame : m.Frames)
      if (frame[a] != frame[b]) return false;
    return glm::dot(n[a], n[b]) > 0.5f;
  };
  // Each vertex starts as its own representative; joining points it to an earlier one.
  std::vector<std::uint32_t> rep(p.size());
  for (std::uint32_t i = 0; i < rep.size(); ++i) rep[i] = i;
  for (size_t first = 0; first < order.size();) {
    size_t last = first + 1;
    while (last < order.size() && p[order[last]] == p[order[first]]) ++last;
    // Only a vertex that still represents itself can take others in, so links are one step deep.
    // Since equal points are sorted by index, a representative has the lowest index of its group.
    // If 7 joins 2 and 9 does not match 2, then 9 stays alone even if it matches 7.
    for (size_t i = first; i < last; ++i)
      for (size_t k = first; k < i; ++k)
        if (rep[order[k]] == order[k] && together(order[k], order[i])) {
          rep[order[i]] = order[k];
          break;
        }
    first = last;
  }
  // Numbered in vertex order, so the file does not depend on the sort.
  std::vector<std::uint32_t> number(p.size(), 0), out(p.size());
  std::uint32_t next = 0;
  // Representatives are numbered without gaps, then the others copy their number: rep {0, 1, 0, 3}
  // gives {0, 1, 0, 2}.
  for (std::uint32_t v = 0; v < rep.size(); ++v) {
    if (rep[v] == v) number[v] = next++;
  }
  for (std::uint32_t v = 0; v < rep.size(); ++v) out[v] = number[rep[v]];
  return out;
}

// The writers take their vertex count from Uv and index the frames with it, so each frame needs
// exactly one position per texture coordinate.
void Check(const TMeshData& m) {
  if (m.Frames.empty() || m.Tris.empty()) throw std::runtime_error("model without frames or triangles");
  for (const auto& f : m.Frames)
    if (f.size() != m.Uv.size()) throw std::runtime_error("model frame of the wrong size");
}

}  // namespace

std::string WriteMd2(const TMeshData& m) {
  Check(m);
  constexpr int kSkin = 256;
  // MD2 keeps positions apart from texture coordinates: the seam copies of round shapes
  // become one position, so the game, which smooths over shared positions, shows no seam.
  const std::vector<std::uint32_t> xyzOf = WeldedPositions(m);
  // The numbers have no gaps, so the highest plus one is the count.
  const int nxyz = static_cast<int>(*std::max_element(xyzOf.begin(), xyzOf.end())) + 1;
  const int nv = static_cast<int>(m.Uv.size());
  const int nt = static_cast<int>(m.Tris.size() / 3);
  const int nf = static_cast<int>(m.Frames.size());
  // 40 bytes are the frame's scale (12), origin (12) and name (16); each position then takes 4
  // bytes.
  const int frameSize = 40 + 4 * nxyz;
  // The sections follow each other without gaps, in the order they are written below; a change to
  // one size moves the rest. With 4 vertices, 4 positions, 2 triangles and 1 frame: texture
  // coordinates at 68, triangles at 84, frames at 108, commands at 164, end at 168.
  const int stAt = 68, triAt = stAt + 4 * nv, frameAt = triAt + 12 * nt, glAt = frameAt + nf * frameSize;
  const int end = glAt + 4;
  std::vector<std::uint32_t> firstOf(static_cast<size_t>(nxyz));
  // Runs backwards so that the lowest vertex of each position is stored last and stays. It can
  // stand for the others because they coincide in every frame.
  for (size_t v = xyzOf.size(); v-- > 0;) firstOf[xyzOf[v]] = static_cast<std::uint32_t>(v);
  TOut o;
  o.Text("IDP2", 4);
  // The order is fixed by the format. There are no skins, so their offset simply repeats that of
  // the texture coordinates.
  for (int v : {8, kSkin, kSkin, frameSize, 0, nxyz, nv, nt, 1, nf, stAt, stAt, triAt, frameAt, glAt, end})
    o.I32(v);
  for (const glm::vec2& uv : m.Uv) {
    // Texture coordinates are stored in whole texels of the skin: 0.5 becomes 128.
    o.I16(static_cast<std::int16_t>(std::lround(uv.x * kSkin)));
    o.I16(static_cast<std::int16_t>(std::lround(uv.y * kSkin)));
  }
  for (int t = 0; t < nt; ++t) {
    // Position and texture indices are separate lists: the first uses the joined numbers, the
    // second the mesh's own vertices.
    for (int k = 0; k < 3; ++k) o.U16(static_cast<std::uint16_t>(xyzOf[m.Tris[3 * t + k]]));
    for (int k = 0; k < 3; ++k) o.U16(static_cast<std::uint16_t>(m.Tris[3 * t + k]));
  }
  for (int f = 0; f < nf; ++f) {
    glm::vec3 lo, hi;
    Bounds(m.Frames[f], lo, hi);
    // Each frame spreads its own box over the byte range. A height from 0 to 51 gives a scale of
    // 0.2, and a point at 10 is stored as 50. The lower limit keeps a flat axis from dividing by
    // zero.
    const glm::vec3 scale = glm::max((hi - lo) / 255.0f, glm::vec3(1e-4f));
    o.F32(scale.x); o.F32(scale.y); o.F32(scale.z);
    o.F32(lo.x); o.F32(lo.y); o.F32(lo.z);
    o.Text("frame" + std::to_string(f), 16);
    for (std::uint32_t first : firstOf) {
      const glm::vec3 p = m.Frames[f][first];
      for (int k = 0; k < 3; ++k)
        o.U8(static_cast<std::uint8_t>(std::clamp(std::lround((p[k] - lo[k]) / scale[k]), 0L, 255L)));
      o.U8(0);  // the game computes its own normals
    }
  }
  // A lone zero ends the drawing command list; the header counts it as its one command.
  o.I32(0);
  return o.Bytes;
}

std::string WriteMd3(const TMeshData& m, std::string_view name) {
  Check(m);
  const int nv = static_cast<int>(m.Uv.size());
  const int nt = static_cast<int>(m.Tris.size() / 3);
  const int nf = static_cast<int>(m.Frames.size());
  const int frameAt = 108, surfaceAt = frameAt + 56 * nf;
  // These offsets count from the start of the surface, not of the file. With 4 vertices, 2
  // triangles and 1 frame: triangles at 176, texture coordinates at 200, vertices at 232, surface
  // size 264.
  const int shaderAt = 108, triAt = shaderAt + 68, stAt = triAt + 12 * nt, xyzAt = stAt + 8 * nv;
  const int surfaceSize = xyzAt + 8 * nv * nf;
  TOut o;
  o.Text("IDP3", 4);
  o.I32(15);
  o.Text(name, 64);
  // No tags and a single surface, so the tag offset is the same as the surface's.
  for (int v : {0, nf, 0, 1, 0, frameAt, surfaceAt, surfaceAt, surfaceAt + surfaceSize}) o.I32(v);
  for (int f = 0; f < nf; ++f) {
    glm::vec3 lo, hi;
    Bounds(m.Frames[f], lo, hi);
    for (float v : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, 0.0f, 0.0f, 0.0f}) o.F32(v);
    // Radius around the origin that holds the whole box: lo (-3, 0, 0) and hi (1, 4, 0) give (3,
    // 4, 0), so 5.
    o.F32(glm::length(glm::max(glm::abs(lo), glm::abs(hi))));
    o.Text("frame" + std::to_string(f), 16);
  }
  o.Text("IDP3", 4);
  o.Text(name, 64);
  for (int v : {0, nf, 1, nv, nt, triAt, shaderAt, stAt, xyzAt, surfaceSize}) o.I32(v);
  o.Text("skin", 64);
  o.I32(0);
  for (std::uint32_t i : m.Tris) o.I32(static_cast<std::int32_t>(i));
  for (const glm::vec2& uv : m.Uv) {
    o.F32(uv.x);
    o.F32(uv.y);
  }
  for (const auto& frame : m.Frames) {
    // Worked out anew for each frame, because posing the parts turns their faces.
    const std::vector<glm::vec3> normals = FrameNormals(frame, m.Tris);
    for (int v = 0; v < nv; ++v) {
      for (int k = 0; k < 3; ++k) {
        // Coordinates are stored in steps of 1/64, so 1.5 becomes 96, and a 16-bit value reaches
        // just under 512 units. Beyond that the vertex would wrap round to the other side, hence
        // the throw.
        const long q = std::lround(frame[v][k] * 64.0f);
        if (q < -32768 || q > 32767) throw std::runtime_error("MD3 vertex out of range");
        o.I16(static_cast<std::int16_t>(q));
      }
      const glm::vec3 n = normals[v];
      // The normal is packed as two angles in steps of 1/255 turn: around the vertical in the high
      // byte, down from +Z in the low one. (0, 1, 0) gives 63.75 for both, rounded to 64, so 64 *
      // 256 + 64 = 16448.
      const float step = 2.0f * kPi / 255.0f;
      float around = std::atan2(n.y, n.x);
      if (around < 0) around += 2.0f * kPi;
      // Rounding can push n.z slightly past 1, where acos would give NaN.
      const float down = std::acos(std::clamp(n.z, -1.0f, 1.0f));
      // An angle that rounds up to a full turn, 255, is the same direction as 0.
      const auto a = static_cast<std::uint16_t>(std::lround(around / step) % 255);
      const auto d = static_cast<std::uint16_t>(std::lround(down / step));
      o.U16(static_cast<std::uint16_t>(a << 8 | d));
    }
  }
  return o.Bytes;
}

// Writes a still model: only the first frame is used. Chunks carry the length of what they hold,
// so the file is built from the innermost chunk outwards.
std::string Write3ds(const TMeshData& m, std::string_view name) {
  Check(m);
  // Vertex and face counts, and the indices in the faces, are 16 bits wide in this format.
  if (m.Uv.size() > 65535 || m.Tris.size() / 3 > 65535) throw std::runtime_error("3DS model too large");
  auto chunk = [](std::uint16_t id, const std::string& body) {
    TOut o;
    o.U16(id);
    // The length includes the chunk's own header of 6 bytes, 2 for the id and 4 for the length: a
    // body of 4 bytes is written as 10.
    o.U32(static_cast<std::uint32_t>(6 + body.size()));
    return o.Bytes + body;
  };
  TOut vertices, uvs, faces;
  vertices.U16(static_cast<std::uint16_t>(m.Uv.size()));
  for (const glm::vec3& p : m.Frames.front()) {
    vertices.F32(p.x); vertices.F32(p.y); vertices.F32(p.z);
  }
  uvs.U16(static_cast<std::uint16_t>(m.Uv.size()));
  for (const glm::vec2& uv : m.Uv) {
    uvs.F32(uv.x);
    uvs.F32(1.0f - uv.y);  // 3DS counts v up
  }
  faces.U16(static_cast<std::uint16_t>(m.Tris.size() / 3));
  // Reads three indices per step, so the list must hold whole triangles.
  for (size_t t = 0; t < m.Tris.size(); t += 3) {
    for (int k = 0; k < 3; ++k) faces.U16(static_cast<std::uint16_t>(m.Tris[t + k]));
    faces.U16(7);
  }
  const std::string trimesh = chunk(0x4100, chunk(0x4110, vertices.Bytes) + chunk(0x4140, uvs.Bytes) +
                                                chunk(0x4120, faces.Bytes));
  // The added zero byte ends the name; a reader finds the mesh chunk right after it.
  const std::string object = chunk(0x4000, std::string(name) + '\0' + trimesh);
  TOut version;
  version.U32(3);
  return chunk(0x4D4D, chunk(0x0002, version.Bytes) + chunk(0x3D3D, object));
}

// Makes 24 points and 12 triangles. The six faces share no points, so each shows the whole texture
// rectangle and the edges can stay sharp.
TPart Box(glm::vec3 lo, glm::vec3 hi, TUvRect r) {
  TPart part;
  for (int a = 0; a < 3; ++a) {
    // b and c follow a in cyclic order, so b cross c points along +a. The winding below relies on
    // this.
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      const auto first = static_cast<std::uint32_t>(part.Points.size());
      const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (const auto& k : corners) {
        glm::vec3 p;
        p[a] = side ? hi[a] : lo[a];
        p[b] = k[0] ? hi[b] : lo[b];
        p[c] = k[1] ? hi[c] : lo[c];
        part.Points.push_back(p);
        part.Uv.push_back({k[0] ? r.U1 : r.U0, k[1] ? r.V0 : r.V1});
      }
      // The far side faces +a with this order; the near side is wound the other way.
      if (side) {
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) part.Tris.push_back(first + i);
      } else {
        for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) part.Tris.push_back(first + i);
      }
    }
  }
  return part;
}

// Rows run from the pole at +Z down to the one at -Z. Each row has slices + 1 points: the last
// lies on the first but carries U1, so the texture does not run backwards over the final slice. 8
// slices and 4 stacks give 45 points and 64 triangles. Both counts must be at least 1.
TPart Ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks, TUvRect r) {
  TPart part;
  for (int i = 0; i <= stacks; ++i) {
    const float th = kPi * static_cast<float>(i) / static_cast<float>(stacks);
    for (int j = 0; j <= slices; ++j) {
      const float ph = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      part.Points.push_back(centre + radii * glm::vec3(std::sin(th) * std::cos(ph),
                                                       std::sin(th) * std::sin(ph), std::cos(th)));
      part.Uv.push_back({r.U0 + (r.U1 - r.U0) * static_cast<float>(j) / static_cast<float>(slices),
                         r.V0 + (r.V1 - r.V0) * static_cast<float>(i) / static_cast<float>(stacks)});
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (int i = 0; i < stacks; ++i) {
    for (int j = 0; j < slices; ++j) {
      const std::uint32_t a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
      // a and d lie on the upper row, b and c below them, which winds both triangles outwards. At
      // a pole one of the two has practically no area and adds next to nothing to the normals.
      const std::uint32_t b = a + row, c = b + 1, d = a + 1;
      for (std::uint32_t k : {a, b, c, a, c, d}) part.Tris.push_back(k);
    }
  }
  return part;
}

// The wall faces outwards only when z0 is below z1. Different radii make a cone.
TPart Cylinder(float r0, float r1, float z0, float z1, int slices, TUvRect r) {
  TPart part;
  for (int ring = 0; ring < 2; ++ring) {
    for (int j = 0; j <= slices; ++j) {
      const float ph = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      const float rad = ring ? r1 : r0;
      part.Points.push_back({rad * std::cos(ph), rad * std::sin(ph), ring ? z1 : z0});
      part.Uv.push_back({r.U0 + (r.U1 - r.U0) * static_cast<float>(j) / static_cast<float>(slices),
                         ring ? r.V0 : r.V1});
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
    const std::uint32_t a = j, b = j + 1, c = row + j + 1, d = row + j;
    for (std::uint32_t k : {a, b, c, a, c, d}) part.Tris.push_back(k);
  }
  for (int cap = 0; cap < 2; ++cap) {
    const float rad = cap ? r1 : r0;
    // A ring of radius 0 is already a point and needs no cap.
    if (rad <= 0.0f) continue;
    const auto centre = static_cast<std::uint32_t>(part.Points.size());
    part.Points.push_back({0, 0, cap ? z1 : z0});
    part.Uv.push_back({(r.U0 + r.U1) / 2, (r.V0 + r.V1) / 2});
    // Caps reuse the wall's ring points and add only a centre, so normals at the rim mix wall and
    // cap. The bottom ring starts at 0, the top one at row.
    const std::uint32_t ring = cap ? row : 0;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
      if (cap) {
        for (std::uint32_t k : {centre, ring + j, ring + j + 1}) part.Tris.push_back(k);
      } else {
        for (std::uint32_t k : {centre, ring + j + 1, ring + j}) part.Tris.push_back(k);
      }
    }
  }
  return part;
}

// Joins the rings in the order given and adds no caps: an end is closed only if its ring has
// radius 0. Each ring can be shifted along X, and squash flattens the circle into an ellipse
// around that centre.
TPart Lathe(const std::vector<TRing>& rings, int slices, TUvRect r, glm::vec2 squash) {
  TPart part;
  const size_t n = rings.size();
  for (size_t i = 0; i < n; ++i) {
    const TRing& ring = rings[i];
    for (int j = 0; j <= slices; ++j) {
      const float ph = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      part.Points.push_back({ring.X + squash.x * ring.R * std::cos(ph), squash.y * ring.R * std::sin(ph), ring.Z});
      // The first ring gets V1 and the last V0. The max keeps a single ring from dividing by zero.
      part.Uv.push_back({r.U0 + (r.U1 - r.U0) * static_cast<float>(j) / static_cast<float>(slices),
                         r.V1 + (r.V0 - r.V1) * static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, n - 1))});
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(n); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
      const std::uint32_t a = i * row + j, b = a + row, c = b + 1, d = a + 1;
      // Wound the opposite way to Ellipsoid, because rows here are expected to climb in Z; rings
      // given from top to bottom would face inwards.
      for (std::uint32_t k : {a, d, c, a, c, b}) part.Tris.push_back(k);
    }
  }
  return part;
}

// The returned number is also the place of the part's matrix in the poses given to AddFrame.
int TRig::Add(TPart part) {
  Parts.push_back(std::move(part));
  return static_cast<int>(Parts.size()) - 1;
}

// Add all parts before the first frame. Frames made earlier are not extended, and the writers
// refuse a mesh whose frames and texture coordinates differ in number.
void TRig::AddFrame(const std::vector<glm::mat4>& pose) {
  if (pose.size() != Parts.size()) throw std::runtime_error("pose of the wrong size");
  std::vector<glm::vec3> frame;
  for (size_t i = 0; i < Parts.size(); ++i)
    for (const glm::vec3& p : Parts[i].Points) frame.push_back(glm::vec3(pose[i] * glm::vec4(p, 1.0f)));
  Frames.push_back(std::move(frame));
}

// Joins the parts in the same order as AddFrame, so indices and points agree. A part's indices
// start at 0 and are shifted by the points before it: after a box of 24 points, the next part's
// index 0 becomes 24. Each part needs as many texture coordinates as points.
TMeshData TRig::Mesh() const {
  TMeshData m;
  for (const TPart& part : Parts) {
    const auto first = static_cast<std::uint32_t>(m.Uv.size());
    m.Uv.insert(m.Uv.end(), part.Uv.begin(), part.Uv.end());
    for (std::uint32_t i : part.Tris) m.Tris.push_back(first + i);
  }
  m.Frames = Frames;
  return m;
}

}  // namespace forge
