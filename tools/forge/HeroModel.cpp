// The hero: a jointed figure, Z up, built facing +X and turned to face -Y (the camera at
// roll 0), about 118 units tall in his cap (the game scales him by 0.0075, one cell being
// 133 units). The parts are round and smooth; each joint is one rigid part.
#include <algorithm>
#include <functional>

#include "HeroPoses.h"
#include "Painting.h"

namespace forge {
namespace {

TUvRect Swatch(int swatch) {
  int column = 0, row = 0;
  HeroSwatchCell(swatch, column, row);
  // Sampled well inside the square, so the mipmaps of the neighbours do not bleed in.
  const float u = static_cast<float>(column) * 0.25f, v = static_cast<float>(row) * 0.25f;
  return {u + 0.05f, v + 0.05f, u + 0.2f, v + 0.2f};
}

constexpr TUvRect kFace{0, 0, 0.5f, 0.5f};
constexpr glm::vec2 kBodySquash{0.78f, 1.0f};  // the body is wider than it is deep

TPart Torso() {
  const TUvRect tunic = Swatch(hsTunic), trim = Swatch(hsTrim), belt = Swatch(hsBelt);
  TPart t = Lathe({{-6, 0}, {-9.5f, 15.8f}, {-4, 14.2f}, {2, 12.6f}, {8, 12.6f}, {16, 13.6f}, {24, 14.6f},
                   {29, 14.2f}, {33, 11}, {35.5f, 6}, {36, 0}},
                  16, tunic, kBodySquash);
  t = Joined(t, Lathe({{-10.4f, 14}, {-10.4f, 16.6f}, {-7.2f, 15.6f}, {-6.6f, 14}}, 16, trim, kBodySquash));
  t = Joined(t, Lathe({{0.6f, 12}, {1, 13.5f}, {6, 13.5f}, {6.4f, 12}}, 16, belt, kBodySquash));
  t = Joined(t, Moved(Ellipsoid({0, 0, 0}, {1.6f, 3.4f, 3}, 8, 4, Swatch(hsGold)), T(10.4f, 0, 3.5f)));
  return Joined(t, Cylinder(5.5f, 5, 32, 39, 10, Swatch(hsSkin)));
}

TPart Head() {
  const TUvRect skin = Swatch(hsSkin), hair = Swatch(hsHair);
  TPart h = Ellipsoid({1.5f, 0, 13}, {12.5f, 12, 13.5f}, 18, 12, kFace);
  h = Joined(h, Ellipsoid({14.2f, 0, 10.5f}, {4.2f, 3.6f, 4.4f}, 10, 6, skin));  // a big round nose
  for (float side : {-1.0f, 1.0f}) {
    h = Joined(h, Ellipsoid({0.5f, side * 12, 12}, {3, 2.2f, 4}, 8, 5, skin));
    h = Joined(h, Ellipsoid({-5, side * 9.5f, 16}, {6, 4, 4.5f}, 8, 5, hair));  // tufts under the cap
  }
  h = Joined(h, Ellipsoid({-9.5f, 0, 15}, {4.5f, 9, 6}, 10, 5, hair));
  // A knitted cap: a rolled band, a crown that flops backwards and a bobble on its tip.
  h = Joined(h, Lathe({{19.2f, 10.6f, 1.5f}, {19.6f, 12.6f, 1.5f}, {23.4f, 12.2f, 1.2f}, {24.6f, 10.8f, 1.2f}},
                      18, Swatch(hsBand), {1.03f, 1}));
  h = Joined(h, Lathe({{23.8f, 11.2f, 1.2f}, {27.5f, 10.4f, 0.5f}, {31, 8.4f, -1.2f}, {34.2f, 6, -4},
                       {36.8f, 4, -7.5f}, {38.6f, 2.4f, -11.5f}, {39.4f, 0, -14.5f}},
                      16, Swatch(hsHat), {1.03f, 1}));
  return Joined(h, Ellipsoid({-15, 0, 39}, {4, 4, 4}, 10, 6, Swatch(hsPompom)));
}

TPart UpperArm() {
  const TUvRect tunic = Swatch(hsTunic);
  TPart a = Ellipsoid({0, 0, -1}, {6, 6, 6.5f}, 10, 6, tunic);
  return Joined(a, Lathe({{-17.5f, 0}, {-17, 4.4f}, {-9, 5.1f}, {-2, 5.7f}, {1, 0}}, 12, tunic));
}

TPart Forearm() {
  TPart a = Lathe({{-13, 0}, {-12.5f, 3.7f}, {-8, 4.1f}, {1.5f, 4.4f}, {2, 0}}, 12, Swatch(hsTunic));
  a = Joined(a, Lathe({{-14.2f, 3.4f}, {-13.8f, 4.9f}, {-10, 4.8f}, {-9.5f, 3.6f}}, 12, Swatch(hsTrim)));
  // Mittened hands: round and big enough to read at a distance, with a thumb.
  a = Joined(a, Ellipsoid({0.6f, 0, -18}, {4.4f, 3.4f, 5.2f}, 10, 6, Swatch(hsSkin)));
  return Joined(a, Ellipsoid({3.4f, 0, -15.4f}, {2, 1.7f, 2.8f}, 6, 4, Swatch(hsSkin)));
}

TPart Thigh() {
  return Lathe({{-20.5f, 0}, {-19.5f, 4.8f}, {-16, 5.4f}, {-8, 6.4f}, {1, 6.3f}, {2.5f, 0}}, 12,
               Swatch(hsTrousers));
}

TPart Shin() {
  TPart s = Lathe({{-12.5f, 0}, {-12, 4.3f}, {-9, 4.6f}, {1, 5}, {1.8f, 0}}, 12, Swatch(hsTrousers));
  return Joined(s, Lathe({{-19, 0}, {-18.4f, 4.6f}, {-16.5f, 5.3f}, {-11, 5.5f}, {-10, 6.2f}, {-8.2f, 6.2f},
                          {-8.2f, 0}},
                         12, Swatch(hsBoots)));
}

TPart Foot() {
  TPart f = Ellipsoid({3.5f, 0, -2.8f}, {8.6f, 5.3f, 4.2f}, 12, 6, Swatch(hsBoots));
  return Joined(f, Ellipsoid({3.5f, 0, -6.1f}, {9, 5.6f, 1.1f}, 12, 4, Swatch(hsSole)));
}

TRig HeroRig() {
  TRig rig;
  rig.Add(Torso());
  rig.Add(Head());
  for (int side = 0; side < 2; ++side) rig.Add(UpperArm());
  for (int side = 0; side < 2; ++side) rig.Add(Forearm());
  for (int side = 0; side < 2; ++side) rig.Add(Thigh());
  for (int side = 0; side < 2; ++side) rig.Add(Shin());
  for (int side = 0; side < 2; ++side) rig.Add(Foot());
  return rig;
}

}  // namespace

std::vector<glm::mat4> Pose(const THeroPose& p) {
  std::vector<glm::mat4> m(kHeroParts);
  const glm::mat4 root = T(p.Root.x, p.Root.y, p.Root.z + kHipHeight) * RZ(p.Turn) * RY(p.Lean) * RX(p.Tilt);
  m[kTorso] = root;
  m[kHead] = root * T(0, 0, 36) * RZ(p.HeadYaw) * RY(p.HeadNod);
  for (int s = 0; s < 2; ++s) {
    const float side = s ? -1.0f : 1.0f;
    m[kUpperArmL + s] = root * T(0, side * 15.5f, 30) * RY(-p.ArmSwing[s]) * RX(side * p.ArmSpread[s]);
    m[kForearmL + s] = m[kUpperArmL + s] * T(0, 0, -16) * RY(-p.Elbow[s]);
    m[kThighL + s] = root * T(0, side * 6.5f, 0) * RY(-p.LegSwing[s]) * RX(side * p.LegSpread[s]);
    m[kShinL + s] = m[kThighL + s] * T(0, 0, -kThigh) * RY(p.Knee[s]);
    // Feet keep level with the ground unless a pose tips them.
    const float level = std::clamp(p.LegSwing[s] - p.Knee[s] - p.Lean, -80.0f, 80.0f);
    m[kFootL + s] = m[kShinL + s] * T(0, 0, -kShin) * RY(level + p.Foot[s]);
  }
  return m;
}

// The hero's picture: the face wraps his head (u from his nose round the back and to his
// nose again, v from crown to chin); the squares of colour are laid out by HeroSwatchCell.
TPicture HeroPicture(bool dead) {
  // Colours are 0xBBGGRR like the rest of the game's colour numbers. Dead, all goes grey.
  auto tone = [dead](std::uint32_t c) {
    if (!dead) return c;
    const float l = 0.3f * static_cast<float>(c & 255) + 0.59f * static_cast<float>((c >> 8) & 255) +
                    0.11f * static_cast<float>(c >> 16);
    return static_cast<std::uint32_t>(std::lround(0.8f * l)) | static_cast<std::uint32_t>(std::lround(0.85f * l)) << 8 |
           static_cast<std::uint32_t>(std::lround(0.95f * l)) << 16;
  };
  TPicture p(256, 256);
  auto paste = [&p](const TPicture& q, int x0, int y0) {
    for (int y = 0; y < q.H; ++y)
      for (int x = 0; x < q.W; ++x) {
        const std::uint8_t* s = q.Px.data() + (static_cast<size_t>(y) * q.W + x) * 4;
        p.Set(x0 + x, y0 + y, static_cast<std::uint32_t>(s[0]) | s[1] << 8 | s[2] << 16);
      }
  };
  const std::uint32_t skin = tone(0x80B4F0), hair = tone(0x287AD8);
  constexpr std::uint32_t colours[hsCount] = {0x2C38C8, 0x60D0F0, 0x1C365A, 0x40D8FF, 0x9C5A3C, 0x1A345A,
                                              0x48A034, 0xE0F0F4, 0x80B4F0, 0x287AD8, 0xF0FFFF, 0x182230};
  for (int s = 0; s < hsCount; ++s) {
    int column = 0, row = 0;
    HeroSwatchCell(s, column, row);
    TPicture q(64, 64);
    Mottled(q, Shade(tone(colours[s]), 0.86f), tone(colours[s]), 10u + static_cast<std::uint32_t>(s), 4);
    paste(q, column * 64, row * 64);
  }
  TPicture face(128, 128);
  Mottled(face, Shade(skin, 0.92f), skin, 1, 4);
  paste(face, 0, 0);
  // Hair over the back of the head, below the cap.
  for (int y = 0; y < 100; ++y)
    for (int x = 30; x < 98; ++x) {
      const float edge = std::min({static_cast<float>(x - 30), static_cast<float>(97 - x), static_cast<float>(99 - y)});
      if (edge < 0) continue;
      p.Set(x, y, Mix(Shade(hair, 0.85f), hair, 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.9f)));
    }
  // Eyes and brows about 28 degrees either side of the nose, a smile and cheeks under it.
  for (float side : {-1.0f, 1.0f}) {
    const float ex = side < 0 ? 10.0f : 118.0f;
    Disc(p, ex + side * 8, 72, 6, tone(0x8090F0), 0.35f);
    Disc(p, ex, 55, 6, 0xFFFFFF);
    Disc(p, ex - side * 1.5f, 55.5f, 3.2f, tone(0x402010));
    Disc(p, ex - side * 2.2f, 54.2f, 1, 0xFFFFFF);
    for (int k = -5; k <= 5; ++k)
      Disc(p, ex + static_cast<float>(k), 45.5f + 0.05f * static_cast<float>(k * k), 1.6f, Shade(hair, 0.6f));
  }
  for (int k = -7; k <= 7; ++k) {
    const float x = static_cast<float>((k + 128) % 128);
    Disc(p, x, 92.0f - 0.07f * static_cast<float>(k * k), 1.7f, tone(0x20206A));
  }
  return p;
}

TMeshData HeroMesh(std::vector<TAnim>& table) {
  TRig rig = HeroRig();
  std::vector<THeroAnim> anims = HeroAnims();
  int last = 0;
  for (const THeroAnim& a : anims) last = std::max(last, a.Anim.First + a.Anim.Count);
  std::vector<const THeroAnim*> owner(static_cast<size_t>(last), nullptr);
  for (const THeroAnim& a : anims) {
    table.push_back(a.Anim);
    for (int f = a.Anim.First; f < a.Anim.First + a.Anim.Count; ++f) owner[static_cast<size_t>(f)] = &a;
  }
  for (int f = 0; f < last; ++f) {
    const THeroAnim* a = owner[static_cast<size_t>(f)];
    // Frames no animation uses stand still.
    const THeroPose pose = a ? a->At(static_cast<float>(f - a->Anim.First) / static_cast<float>(a->Anim.Count), f)
                             : THeroPose{};
    rig.AddFrame(Pose(pose));
  }
  // The game turns a model about its up axis by its roll, and roll 0 faces the camera: the
  // figure, built facing +X, is turned to face -Y.
  TMeshData mesh = rig.Mesh();
  const glm::mat4 face = RZ(-90.0f);
  for (auto& frame : mesh.Frames) {
    for (glm::vec3& p : frame) p = glm::vec3(face * glm::vec4(p, 1.0f));
  }
  return mesh;
}

}  // namespace forge
