// The creatures: the walking and the chasing monster and the mushrooms. Each stands along Y
// on its cell's floor and faces +Z, towards the camera at roll 0; the rules turn it by 90
// degrees to go left or right, so legs and arms swing about X. Their pictures keep small
// squares of white, black and wood for eyes, mouths and clubs (see Pictures.cpp).
#include <algorithm>

#include "Posing.h"

namespace forge {
namespace {

constexpr TUvRect kWhite{0.02f, 0.77f, 0.1f, 0.85f}, kBlack{0.02f, 0.9f, 0.1f, 0.98f},
    kWood{0.15f, 0.9f, 0.23f, 0.98f}, kHide{0.3f, 0, 1, 1}, kDark{0.3f, 0.5f, 1, 1};

// Lathe shapes are made along Z; creatures stand along Y.
TPart Upright(const std::vector<TRing>& rings, int slices, TUvRect uv, glm::vec2 squash = {1, 1}) {
  return Moved(Lathe(rings, slices, uv, squash), Up());
}
TPart Ball(glm::vec3 centre, glm::vec3 radii, TUvRect uv, int slices = 10, int stacks = 6) {
  return Moved(Ellipsoid({0, 0, 0}, {radii.x, radii.z, radii.y}, slices, stacks, uv), T(centre.x, centre.y, centre.z) * Up());
}
// A horn or fang: a cone from base along the direction.
TPart Cone(glm::vec3 base, float radius, float length, float tiltX, float tiltZ, TUvRect uv) {
  return Moved(Cylinder(radius, 0, 0, length, 8, uv), T(base.x, base.y, base.z) * RZ(tiltZ) * RX(tiltX) * Up());
}

// Eyes looking forward from the face, each a white ball and a black pupil.
TPart Eyes(float x, float y, float z, float r, TUvRect white, TUvRect pupil) {
  TPart e = Ball({-x, y, z}, glm::vec3(r), white, 8, 5);
  e = Joined(e, Ball({x, y, z}, glm::vec3(r), white, 8, 5));
  e = Joined(e, Ball({-x, y, z + r * 0.75f}, glm::vec3(r * 0.5f), pupil, 6, 4));
  return Joined(e, Ball({x, y, z + r * 0.75f}, glm::vec3(r * 0.5f), pupil, 6, 4));
}

// A phase over a looping animation's frames that does not repeat its first frame.
float Loop(float t, int count) { return t * static_cast<float>(count - 1) / static_cast<float>(count); }

}  // namespace

// The walker: a pot-bellied brute on stumpy legs with a club in his right fist. Its blow
// lands at frame 28, which the rules read, in the middle of BOTH_BEAT.
TMeshData WalkerMesh(std::vector<TAnim>& table) {
  TPart body = Upright({{0.28f, 0}, {0.3f, 0.17f}, {0.42f, 0.25f}, {0.55f, 0.26f}, {0.68f, 0.21f}, {0.77f, 0.12f}, {0.8f, 0}},
                       14, kHide, {1, 0.85f});
  TPart head = Ball({0, 0.9f, 0.02f}, {0.16f, 0.15f, 0.15f}, kHide, 12, 8);
  head = Joined(head, Eyes(0.065f, 0.94f, 0.13f, 0.045f, kWhite, kBlack));
  head = Joined(head, Ball({0, 0.84f, 0.14f}, {0.085f, 0.022f, 0.03f}, kBlack));
  for (float side : {-1.0f, 1.0f}) {
    head = Joined(head, Cone({side * 0.05f, 0.835f, 0.16f}, 0.014f, 0.04f, 180, 0, kWhite));  // tusks
    head = Joined(head, Cone({side * 0.1f, 1.0f, 0}, 0.035f, 0.11f, -10, -side * 30, kDark));
  }
  auto leg = [] {
    TPart l = Upright({{-0.27f, 0}, {-0.26f, 0.05f}, {-0.1f, 0.06f}, {0, 0.07f}, {0.03f, 0}}, 10, kDark);
    return Joined(l, Ball({0, -0.28f, 0.04f}, {0.075f, 0.035f, 0.11f}, kDark));
  };
  auto arm = [] {
    TPart a = Upright({{-0.3f, 0}, {-0.28f, 0.04f}, {-0.1f, 0.05f}, {0, 0.06f}, {0.03f, 0}}, 10, kHide);
    return Joined(a, Ball({0, -0.33f, 0}, glm::vec3(0.065f), kHide));
  };
  // The club: a knotted stick held forward out of the fist.
  TPart club = Moved(Lathe({{0, 0}, {0.01f, 0.025f}, {0.2f, 0.035f}, {0.28f, 0.06f}, {0.34f, 0.06f}, {0.37f, 0}}, 8, kWood),
                     T(0, -0.33f, -0.05f));
  const std::vector<TPart> parts{body, head, leg(), leg(), arm(), Joined(arm(), club)};
  return Animated(
      parts,
      {{"BOTH_STAY", 0, 1}, {"BOTH_WALK", 0, 10}, {"BOTH_BLOW", 0, 10, false}, {"BOTH_BEAT", 0, 12, false},
       {"BOTH_STAY1", 0, 16, false}, {"BOTH_STAY2", 0, 16, false}},
      [](const std::string& name, float t, int frame) {
        const float w = std::sin(2 * kPi * Loop(t, 10));
        float leg = 0, arm = 0, club = 0, bob = 0, head = 0, lean = 0, sway = 0;
        if (name == "BOTH_WALK") leg = 32 * w, arm = -24 * w, bob = 0.025f * std::abs(w), sway = 5 * w;
        if (name == "BOTH_BEAT" || name == "BOTH_BLOW") {
          // Raised high behind over five frames, down at the sixth (28 in BOTH_BEAT), held, back.
          const int k = name == "BOTH_BEAT" ? frame - 23 : static_cast<int>(std::lround(t * 9)) - 1;
          const float up = std::clamp(static_cast<float>(k + 1) / 5.0f, 0.0f, 1.0f);
          club = k < 5 ? 200 * up : k < 9 ? 70 : 70 * std::max(0.0f, 1.0f - static_cast<float>(k - 8) / 2.0f);
          lean = k < 5 ? -8 * up : k < 9 ? 15 : 0;
        }
        if (name == "BOTH_STAY1") head = 35 * std::sin(2 * kPi * t);
        if (name == "BOTH_STAY2") arm = 150 * std::sin(kPi * t), bob = 0.05f * std::sin(kPi * t);
        const glm::mat4 root = T(0, bob, 0) * T(0, 0.3f, 0) * RX(lean) * RZ(sway) * T(0, -0.3f, 0);
        std::vector<glm::mat4> p = Same(6, root);
        p[1] = root * T(0, 0.8f, 0) * RY(head) * T(0, -0.8f, 0);
        p[2] = T(0, bob, 0) * T(-0.1f, 0.3f, 0) * RX(-leg);
        p[3] = T(0, bob, 0) * T(0.1f, 0.3f, 0) * RX(leg);
        p[4] = root * T(-0.26f, 0.66f, 0) * RX(-arm) * RZ(-10);
        p[5] = root * T(0.26f, 0.66f, 0) * RX(arm - club) * RZ(10);
        return p;
      },
      table);
}

// The chaser: a horned, toothy lump on four legs.
TMeshData ChaserMesh(std::vector<TAnim>& table) {
  TPart body = Ball({0, 0.4f, 0}, {0.25f, 0.22f, 0.3f}, kHide, 14, 8);
  body = Joined(body, Eyes(0.09f, 0.5f, 0.25f, 0.06f, kWhite, kBlack));
  body = Joined(body, Ball({0, 0.35f, 0.27f}, {0.13f, 0.03f, 0.04f}, kBlack));
  for (float side : {-1.0f, 1.0f}) {
    body = Joined(body, Cone({side * 0.11f, 0.56f, 0.08f}, 0.07f, 0.2f, -25, -side * 20, kDark));
    body = Joined(body, Cone({side * 0.06f, 0.345f, 0.3f}, 0.02f, 0.05f, 180, 0, kWhite));
  }
  std::vector<TPart> parts{body};
  for (int k = 0; k < 4; ++k) {
    TPart leg = Upright({{-0.2f, 0}, {-0.19f, 0.035f}, {-0.05f, 0.045f}, {0, 0.05f}, {0.03f, 0}}, 8, kDark);
    parts.push_back(Joined(leg, Ball({0, -0.21f, 0.03f}, {0.05f, 0.025f, 0.07f}, kDark)));
  }
  return Animated(parts, {{"BOTH_STAY", 0, 10}, {"BOTH_SIT", 0, 6}, {"BOTH_RUN", 0, 8}},
                  [](const std::string& name, float t, int) {
                    const float w = std::sin(2 * kPi * Loop(t, name == "BOTH_RUN" ? 8 : 10));
                    float leg = 0, body = 0.22f, squash = 1, pitch = 0;
                    if (name == "BOTH_STAY") squash = 1 + 0.05f * w;
                    if (name == "BOTH_SIT") body = 0.08f, squash = 0.85f;
                    if (name == "BOTH_RUN") leg = 40 * w, body = 0.22f + 0.04f * std::abs(w), pitch = 8 + 4 * w;
                    const glm::mat4 b = T(0, body - 0.22f, 0) * T(0, 0.4f, 0) * RX(pitch) *
                                        glm::scale(glm::mat4(1.0f), {1, squash, 1}) * T(0, -0.4f, 0);
                    std::vector<glm::mat4> p{b};
                    for (int k = 0; k < 4; ++k) {
                      const float front = k < 2 ? 1.0f : -1.0f, side = k % 2 ? 1.0f : -1.0f;
                      // Diagonal pairs step together; legs fold when it sits.
                      p.push_back(T(side * 0.15f, body, front * 0.15f) * RX(leg * side * front) *
                                  glm::scale(glm::mat4(1.0f), {1, body / 0.22f, 1}));
                    }
                    return p;
                  },
                  table);
}

TMeshData MushroomMesh(float capRadius, float h, std::vector<TAnim> anims, std::vector<TAnim>& table, int kind) {
  constexpr TUvRect cap{0, 0, 1, 0.45f}, stem{0.2f, 0.55f, 0.8f, 1}, red{0.85f, 0.85f, 0.97f, 0.97f};
  TPart m = Upright({{0, 0}, {0.005f, 0.1f}, {0.06f, 0.135f}, {0.25f * h, 0.14f}, {0.45f * h, 0.12f}, {0.56f * h, 0.1f}},
                    14, stem);
  m = Joined(m, Upright({{0.5f * h, 0}, {0.5f * h, 0.1f}, {0.54f * h, capRadius}}, 16, stem));  // gills
  m = Joined(m, Upright({{0.54f * h, capRadius}, {0.7f * h, capRadius * 0.93f}, {0.84f * h, capRadius * 0.72f},
                         {0.93f * h, capRadius * 0.4f}, {0.96f * h, 0}},
                        16, cap));
  if (kind == 1) m = Joined(m, Eyes(0.052f, 0.32f * h, 0.105f, 0.046f, kWhite, kBlack));
  if (kind == 2) {
    m = Joined(m, Eyes(0.05f, 0.36f * h, 0.11f, 0.034f, red, kBlack));
    for (float side : {-1.0f, 1.0f})  // frowning brows
      m = Joined(m, Moved(Box({-0.04f, -0.008f, -0.01f}, {0.04f, 0.008f, 0.01f}, kBlack),
                          T(side * 0.05f, 0.36f * h + 0.045f, 0.14f) * RZ(side * 25)));
    m = Joined(m, Ball({0, 0.22f * h, 0.13f}, {0.05f, 0.014f, 0.02f}, kBlack));
  }
  const std::vector<TPart> parts{m};
  return Animated(parts, std::move(anims), [](const std::string& name, float t, int) {
    const float w = std::sin(2 * kPi * t);
    glm::mat4 body(1.0f);
    if (name == "BOTH_STAY") body = glm::scale(glm::mat4(1.0f), {1 + 0.04f * w, 1 - 0.04f * w, 1 + 0.04f * w});
    if (name == "BOTH_SIT") body = glm::scale(glm::mat4(1.0f), {1.1f, 0.75f + 0.03f * w, 1.1f});
    if (name == "BOTH_RUN") body = T(0, 0.05f * std::abs(w), 0) * RX(12 + 6 * w) * RZ(6 * w);
    if (name == "BOTH_JUMP")
      body = T(0, 0.35f * std::sin(kPi * t), 0) * glm::scale(glm::mat4(1.0f), {1, 1 + 0.2f * std::sin(kPi * t), 1});
    return Same(1, body);
  }, table);
}

}  // namespace forge
