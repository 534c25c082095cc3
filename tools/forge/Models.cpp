// The model pack: every model is put together from boxes, balls and cylinders and posed
// frame by frame in code.
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "Posing.h"
#include "platform/StreamCollection.h"

namespace forge {
namespace {

// One line for each animation: first frame, frame count, frames to loop (0 when it plays once),
// then the fixed 10. First must already be filled in by Animated. The door's second line is "1 10
// 0 10 // BOTH_LEFT", since BOTH_CLOSED takes frame 0.
std::string AnimText(const std::vector<TAnim>& anims) {
  std::ostringstream s;
  s << "sex m\n";
  for (const TAnim& a : anims)
    s << a.First << ' ' << a.Count << ' ' << (a.Loops ? a.Count : 0) << " 10 // " << a.Name << '\n';
  return s.str();
}

// --- Objects: Y up, standing on the middle of the cell's floor, one unit a cell ---

TMeshData Still(const std::vector<TPart>& parts) {
  TRig rig;
  for (const TPart& p : parts) rig.Add(p);
  rig.AddStill();
  return rig.Mesh();
}

// One numbered model. The last three letters of Stream choose the file format, Anim is "none" when
// no animation table is to be written, and an entry whose Mesh has no frames gets a line in the
// list but no stream. Note only feeds ModelTable.
struct TModelEntry {
  std::string Stream, Material, Anim;
  TMeshData Mesh;
  std::vector<TAnim> Anims;
  std::string Note;
};

TMeshData Block(float top) { return Still({Box({-0.5f, 0, -0.5f}, {0.5f, top, 0.5f})}); }

using TModelMap = std::map<int, TModelEntry>;

// Blocks, springs, water, tunnels and bridge planks.
void AddBlocks(TModelMap& m) {
  m[3] = {"stone.3ds", "Stone", "none",
          Still({Moved(Ellipsoid({0, 0, 0}, {0.46f, 0.44f, 0.42f}, 10, 7), T(0, 0.44f, 0) * Up())}), {}, "stone"};
  // The second box is a band 0.02 wider than the crate on each side, so their faces never
  // coincide.
  m[4] = {"crate.3ds", "Crate", "none",
          Still({Box({-0.47f, 0, -0.47f}, {0.47f, 0.94f, 0.47f}), Box({-0.49f, 0.4f, -0.49f}, {0.49f, 0.54f, 0.49f}, {0, 0, 0.2f, 0.2f})}),
          {}, "crate"};
  // Cylinders are made along Z; Up stands them along Y. The three stack without gaps: 0 to 0.08,
  // on to 0.3, on to 0.36.
  m[8] = {"spring.3ds", "Spring", "none",
          Still({Moved(Cylinder(0.42f, 0.42f, 0, 0.08f, 12), Up()), Moved(Cylinder(0.25f, 0.15f, 0.08f, 0.3f, 8), Up()),
                 Moved(Cylinder(0.2f, 0.2f, 0.3f, 0.36f, 8), Up())}),
          {}, "spring (jet nozzle)"};
  // The surface at 0.8 lies a fifth of a cell below the top of a ground block.
  m[9] = {"water.3ds", "Water", "none", Still({Box({-0.5f, 0, -0.5f}, {0.5f, 0.8f, 0.5f})}), {}, "water"};
  m[12] = {"ground01.3ds", "Ground01", "none", Block(1.0f), {}, "ground block"};
  // The cap from 0.9 to 1.0 brings this block to the same height as the first sort, so the two lie
  // level side by side.
  m[13] = {"ground02.3ds", "Ground02", "none",
           Still({Box({-0.5f, 0, -0.5f}, {0.5f, 0.9f, 0.5f}), Box({-0.48f, 0.9f, -0.48f}, {0.48f, 1.0f, 0.48f}, {0, 0, 1, 0.2f})}),
           {}, "ground block, second sort"};
  {
    TModelEntry plank{"bridge.md2", "Bridge", "bridge.anim", {}, {}, "bridge plank"};
    std::vector<TPart> parts{Box({-0.5f, 0.85f, -0.4f}, {0.5f, 0.95f, 0.4f})};
    // Only BOTH_DOWN moves: the sine takes the plank down and back up within the animation, so it
    // ends where it began. With 8 frames the lowest are the fourth and fifth, at t 3/7 and 4/7,
    // about 0.078 down.
    plank.Mesh = Animated(parts,
                          {{"BOTH_UP", 0, 1}, {"BOTH_DOWN", 0, 8, false}, {"BOTH_LEFT", 0, 1}, {"BOTH_RIGHT", 0, 1},
                           {"BOTH_OPEN", 0, 1}, {"BOTH_OPENED", 0, 1}, {"BOTH_CLOSE", 0, 1}, {"BOTH_CLOSED", 0, 1}},
                          [](const std::string& name, float t, int) {
                            return Same(1, name == "BOTH_DOWN" ? T(0, -0.08f * std::sin(kPi * t), 0) : glm::mat4(1.0f));
                          },
                          plank.Anims);
    m[25] = std::move(plank);
  }
  // The narrow cylinder is 0.02 longer at each end, so its ends stand in front of the wide one's
  // and draw the opening.
  m[27] = {"tunnel.3ds", "Tunnel", "none",
           Still({Moved(Cylinder(0.42f, 0.42f, -0.5f, 0.5f, 14), T(0, 0.45f, 0) * RY(90)),
                  Moved(Cylinder(0.3f, 0.3f, -0.52f, 0.52f, 14, {0, 0, 0.1f, 0.1f}), T(0, 0.45f, 0) * RY(90))}),
           {}, "tunnel mouth"};
}

// What opens and closes: doors, the exit, gates and plates.
void AddMechanisms(TModelMap& m) {
  {
    TModelEntry door{"door.md2", "Door", "door.anim", {}, {}, "door"};
    // Three parts, in the order the pose returns its matrices: two posts, then the leaf. The leaf
    // is made with its hinge edge at x 0, because a turn goes round the origin; the pose then
    // shifts it by -0.4 to fill the space between the posts.
    std::vector<TPart> parts{Box({-0.5f, 0, -0.1f}, {-0.4f, 1, 0.1f}, {0, 0, 0.1f, 1}),
                             Box({0.4f, 0, -0.1f}, {0.5f, 1, 0.1f}, {0, 0, 0.1f, 1}),
                             Box({0, 0, -0.05f}, {0.8f, 0.98f, 0.05f}, {0.1f, 0, 1, 1})};
    door.Mesh = Animated(parts, {{"BOTH_CLOSED", 0, 1, false}, {"BOTH_LEFT", 0, 10, false}, {"BOTH_RIGHT", 0, 10, false}},
                         [&](const std::string& name, float t, int) {
                           std::vector<glm::mat4> p = Same(3);
                           // The swing ends at 95 degrees, a little past square. With 10 frames t
                           // goes up by 1/9, so the fourth frame of a swing stands at about 31.7
                           // degrees.
                           const float open = name == "BOTH_CLOSED" ? 0.0f : 95.0f * t;
                           // The leaf hangs on the left post and swings towards the side the hero comes from.
                           p[2] = T(-0.4f, 0, 0) * RY(name == "BOTH_RIGHT" ? -open : open);
                           return p;
                         },
                         door.Anims);
    m[10] = std::move(door);
  }
  {
    // Exit: an arch whose doorway panel shines open when every chest is found.
    TModelEntry exit{"exit.md2", "Exit", "exit.anim", {}, {}, "exit arch"};
    // The arch is joined into one part because it never moves; only the panel, part 1, gets a
    // matrix of its own.
    std::vector<TPart> parts{Joined(Joined(Box({-0.5f, 0, -0.15f}, {-0.35f, 1.2f, 0.15f}, {0, 0, 0.2f, 1}),
                                           Box({0.35f, 0, -0.15f}, {0.5f, 1.2f, 0.15f}, {0, 0, 0.2f, 1})),
                                    Box({-0.5f, 1.2f, -0.15f}, {0.5f, 1.35f, 0.15f}, {0, 0, 0.2f, 1})),
                             Box({-0.35f, 0, -0.05f}, {0.35f, 1.2f, 0.05f}, {0.2f, 0, 1, 1})};
    std::vector<TAnim> anims{{"BOTH_CLOSED", 0, 1}, {"BOTH_OPEN", 0, 10, false}, {"BOTH_OPENED", 0, 1},
                             {"BOTH_CLOSE", 0, 10, false}, {"BOTH_LEFT", 0, 1}, {"BOTH_RIGHT", 0, 1},
                             {"BOTH_DOWN", 0, 1}, {"BOTH_UP", 0, 1}};
    exit.Mesh = Animated(parts, anims, [](const std::string& name, float t, int) {
      // A name not tested below keeps the panel shut. BOTH_OPEN ends in the pose of BOTH_OPENED,
      // and BOTH_CLOSE runs from there back to the shut one, so nothing jumps between them. The
      // single frame of BOTH_OPENED has t 0, which is why it needs its own line.
      float open = 0;
      if (name == "BOTH_OPEN") open = t;
      if (name == "BOTH_OPENED") open = 1;
      if (name == "BOTH_CLOSE") open = 1 - t;
      std::vector<glm::mat4> p = Same(2);
      p[1] = glm::scale(glm::mat4(1.0f), {1, 1 - 0.95f * open, 1});  // the panel rolls up
      return p;
    }, exit.Anims);
    m[22] = std::move(exit);
  }
  {
    // A gate is three cells tall; its bars drop back down over BOTH_CLOSE and hit the
    // floor at frame 37, where they crush whatever stands under them.
    TModelEntry gate{"gate.md2", "Gate", "gate.anim", {}, {}, "gate (three cells tall)"};
    std::vector<TPart> parts{Joined(Box({-0.5f, 0, -0.12f}, {-0.42f, 3, 0.12f}, {0, 0, 0.2f, 1}),
                                    Box({0.42f, 0, -0.12f}, {0.5f, 3, 0.12f}, {0, 0, 0.2f, 1}))};
    TPart bars = Box({-0.42f, 0.0f, -0.03f}, {0.42f, 0.08f, 0.03f}, {0.2f, 0, 1, 0.1f});
    for (int k = 0; k < 5; ++k) {
      // The five bars stand at -0.34, -0.17, 0, 0.17 and 0.34. The outermost edge is at 0.37,
      // clear of the posts at 0.42.
      const float x = -0.34f + 0.17f * static_cast<float>(k);
      bars = Joined(bars, Box({x - 0.03f, 0, -0.03f}, {x + 0.03f, 2.95f, 0.03f}, {0.2f, 0, 1, 1}));
    }
    parts.push_back(bars);
    std::vector<TAnim> anims{{"BOTH_CLOSED", 0, 1}, {"BOTH_OPEN", 0, 20, false}, {"BOTH_OPENED", 0, 1},
                             {"BOTH_CLOSE", 0, 20, false}};
    // This pose counts by the frame number in the whole model, not by t. The table puts
    // BOTH_CLOSED at 0, BOTH_OPEN at 1 to 20, BOTH_OPENED at 21 and BOTH_CLOSE at 22 to 41, so a
    // changed count or order there must be matched by the 1 and the 22 below.
    gate.Mesh = Animated(parts, anims, [](const std::string& name, float, int frame) {
      float lift = 0;  // 0 shut, 1 the bars hidden in the top of the gate
      if (name == "BOTH_OPEN") lift = static_cast<float>(frame - 1) / 19.0f;
      if (name == "BOTH_OPENED") lift = 1;
      // The fall takes 15 frames: lift is 1 at frame 22, 0.4 at frame 31 and 0 at frame 37. The
      // limit at 0 holds the bars on the floor for frames 38 to 41 instead of sinking them through
      // it.
      if (name == "BOTH_CLOSE") lift = std::max(0.0f, 1.0f - static_cast<float>(frame - 22) / 15.0f);
      std::vector<glm::mat4> p = Same(2);
      // The bars are shortened first and raised after; the other way round the raise would be
      // shortened too. Fully lifted, 2.95 shrinks to about 0.09 and sits from 2.9 to 2.99, within
      // the three cells of the posts.
      p[1] = T(0, 2.9f * lift, 0) * glm::scale(glm::mat4(1.0f), {1, 1 - 0.97f * lift, 1});
      return p;
    }, gate.Anims);
    m[33] = std::move(gate);
  }
  {
    TModelEntry plate{"plate.md2", "Plate", "plate.anim", {}, {}, "pressure plate"};
    std::vector<TPart> parts{Box({-0.45f, 0, -0.45f}, {0.45f, 0.04f, 0.45f}, {0, 0, 1, 0.2f}),
                             Box({-0.35f, 0, -0.35f}, {0.35f, 0.1f, 0.35f})};
    // BOTH_UP begins pressed and ends raised, BOTH_DOWN the reverse, so each starts where the
    // other stops. Pressed, the middle sinks by 0.06 and its top, at 0.1, comes level with the rim
    // at 0.04.
    plate.Mesh = Animated(parts, {{"BOTH_UP", 0, 6, false}, {"BOTH_DOWN", 0, 6, false}},
                          [](const std::string& name, float t, int) {
                            const float down = name == "BOTH_DOWN" ? t : 1 - t;
                            std::vector<glm::mat4> p = Same(2);
                            p[1] = T(0, -0.06f * down, 0);
                            return p;
                          },
                          plate.Anims);
    m[34] = std::move(plate);
  }
}

// The hero and the creatures.
void AddCreatures(TModelMap& m) {
  {
    // Slot 0 keeps the axes and units HeroMesh gives it; Models converts every other slot.
    TModelEntry hero{"hero.md3", "Ugrak", "hero.anim", {}, {}, "the hero, jointed figure"};
    hero.Mesh = HeroMesh(hero.Anims);
    m[0] = std::move(hero);
  }
  {
    TModelEntry walker{"walker.md2", "Walker", "walker.anim", {}, {}, "walking monster"};
    walker.Mesh = WalkerMesh(walker.Anims);
    m[14] = std::move(walker);
  }
  {
    TModelEntry roller{"roller.md2", "Roller", "roller.anim", {}, {}, "rolling monster (spiked ball)"};
    TPart ball = Moved(Ellipsoid({0, 0, 0}, {0.36f, 0.36f, 0.36f}, 12, 8), Up());
    // Each spike starts at 0.3, inside the ball's radius of 0.36, so no gap shows at its foot, and
    // its point reaches 0.48.
    for (int k = 0; k < 6; ++k) {
      const glm::mat4 spin = RZ(60.0f * static_cast<float>(k)) * RX(k % 2 ? 45.0f : -45.0f);
      ball = Joined(ball, Moved(Cylinder(0.07f, 0, 0.3f, 0.48f, 5, {0, 0, 0.2f, 0.2f}), spin));
    }
    roller.Mesh = Animated({ball}, {{"BOTH_STAY", 0, 1}, {"BOTH_RUN", 0, 12}},
                           [](const std::string&, float t, int) {
                             // The factor 11/12 makes each of the 12 frames a step of 30 degrees.
                             // The last one stands at 330, and the loop back to the first
                             // completes the turn; without the factor the first and last frames
                             // would be the same pose and the roll would hesitate.
                             return Same(1, T(0, 0.42f, 0) * RZ(-360.0f * t * 11.0f / 12.0f));
                           },
                           roller.Anims);
    m[21] = std::move(roller);
  }
  {
    TModelEntry mush{"mushroom.md2", "Mushroom", "mushroom.anim", {}, {}, "mushroom; asleep evil mushroom"};
    mush.Mesh = MushroomMesh(0.3f, 0.6f, {{"BOTH_STAY", 0, 12}, {"BOTH_SIT", 0, 6}}, mush.Anims, 0);
    m[23] = std::move(mush);
  }
  {
    TModelEntry run{"runmush.md2", "RunningMushroom", "runmush.anim", {}, {}, "running mushroom"};
    run.Mesh = MushroomMesh(0.26f, 0.55f, {{"BOTH_SIT", 0, 8}, {"BOTH_RUN", 0, 8}, {"BOTH_STAY", 0, 8}}, run.Anims, 1);
    m[37] = std::move(run);
  }
  {
    TModelEntry chaser{"chaser.md2", "Chaser", "chaser.anim", {}, {}, "chasing monster"};
    chaser.Mesh = ChaserMesh(chaser.Anims);
    m[32] = std::move(chaser);
  }
  {
    TModelEntry evil{"evilmush.md2", "EvilMushroom", "evilmush.anim", {}, {}, "awake evil mushroom"};
    evil.Mesh = MushroomMesh(0.33f, 0.65f, {{"BOTH_STAY", 0, 12}, {"BOTH_JUMP", 0, 8}, {"BOTH_SIT", 0, 6}}, evil.Anims, 2);
    m[38] = std::move(evil);
  }
}

// What the hero collects: keys, chests and lives.
void AddBonuses(TModelMap& m) {
  {
    // The ring's lower edge at 0.48 overlaps the shaft, which ends at 0.5. All pieces are joined
    // into one part, as the pose gives a single matrix.
    TPart key = Moved(Cylinder(0.12f, 0.12f, -0.03f, 0.03f, 10), T(0, 0.6f, 0));
    key = Joined(key, Box({-0.03f, 0.18f, -0.025f}, {0.03f, 0.5f, 0.025f}));
    key = Joined(key, Box({0.03f, 0.2f, -0.025f}, {0.12f, 0.26f, 0.025f}));
    key = Joined(key, Box({0.03f, 0.3f, -0.025f}, {0.1f, 0.35f, 0.025f}));
    // Keys and lives turn and beat over all their frames: the game loops them without
    // naming an animation.
    std::vector<TAnim> unused;
    // Animated still needs a table to write to, but it is dropped: with Anim "none" no table goes
    // into the pack.
    m[30] = {"key.md2", "Key", "none",
             Animated({key}, {{"spin", 0, 12}}, [](const std::string&, float t, int) {
               return Same(1, RY(360.0f * t * 11.0f / 12.0f));
             }, unused),
             {}, "key, turning (placed at scale 0.018)"};
  }
  // The lid is a cylinder laid along X, centred on the top of the box and as wide as the box is
  // deep. Its lower half is hidden inside, so only the rounded upper half shows.
  m[46] = {"chest.3ds", "Chest", "none",
           Still({Box({-0.35f, 0, -0.25f}, {0.35f, 0.35f, 0.25f}), Moved(Cylinder(0.25f, 0.25f, -0.35f, 0.35f, 10, {0, 0, 1, 0.3f}), T(0, 0.35f, 0) * RY(90)),
                  Box({-0.05f, 0.25f, 0.24f}, {0.05f, 0.4f, 0.28f}, {0.9f, 0.9f, 1, 1})}),
           {}, "treasure chest"};
  {
    std::vector<TAnim> unused;
    const std::vector<TPart> heart{Moved(Ellipsoid({0, 0, 0}, {0.15f, 0.15f, 0.12f}, 8, 6), T(-0.11f, 0.55f, 0)),
                                   Moved(Ellipsoid({0, 0, 0}, {0.15f, 0.15f, 0.12f}, 8, 6), T(0.11f, 0.55f, 0)),
                                   Moved(Cylinder(0.001f, 0.25f, 0, 0.35f, 8), T(0, 0.2f, 0) * Up())};
    m[47] = {"life.md2", "Life", "none",
             Animated(heart, {{"beat", 0, 8}}, [](const std::string&, float t, int) {
               // The three parts share one matrix that scales about height 0.45, so the heart
               // swells in place instead of growing up from the floor. The size is 1 at both ends
               // of the beat, so the loop closes smoothly.
               const float k = 1.0f + 0.12f * std::sin(kPi * t);
               return Same(3, T(0, 0.45f, 0) * S(k) * T(0, -0.45f, 0));
             }, unused),
             {}, "extra life (a beating heart)"};
  }
}

// Scenery, and the bursts of stones and crates.
void AddScenery(TModelMap& m) {
  m[50] = {"bush.3ds", "Bush", "none",
           Still({Moved(Ellipsoid({0, 0, 0}, {0.4f, 0.35f, 0.3f}, 10, 6), T(0, 0.3f, 0) * Up()),
                  Moved(Ellipsoid({0, 0, 0}, {0.25f, 0.25f, 0.25f}, 8, 5), T(0.2f, 0.5f, 0.1f) * Up())}),
           {}, "scenery: bush"};
  m[51] = {"post.3ds", "Post", "none", Still({Moved(Cylinder(0.08f, 0.07f, 0, 1.2f, 8), Up())}), {}, "scenery: post"};
  // The middle is at 0.2, less than the smallest radius, so the rock sits partly sunk in the
  // floor.
  m[52] = {"rock.3ds", "Rock", "none",
           Still({Moved(Ellipsoid({0, 0, 0}, {0.45f, 0.35f, 0.3f}, 7, 5), T(0, 0.2f, 0) * RY(20) * Up())}), {}, "scenery: rock"};
  {
    // The rails run the full width of the cell, so fences in neighbouring cells join up; the posts
    // are thicker than the rails and stand out on both faces.
    TPart fence = Box({-0.5f, 0.3f, -0.03f}, {0.5f, 0.38f, 0.03f}, {0, 0, 1, 0.1f});
    fence = Joined(fence, Box({-0.5f, 0.6f, -0.03f}, {0.5f, 0.68f, 0.03f}, {0, 0, 1, 0.1f}));
    for (float x : {-0.4f, 0.0f, 0.4f}) fence = Joined(fence, Box({x - 0.05f, 0, -0.05f}, {x + 0.05f, 0.85f, 0.05f}, {0, 0.1f, 0.2f, 1}));
    m[53] = {"fence.3ds", "Fence", "none", Still({fence}), {}, "scenery: fence"};
  }
  // The trunk ends at 1.4, inside the lower cone, and the upper cone starts at 1.5, below the
  // lower one's tip at 2.2, so no gap shows.
  m[54] = {"tree.3ds", "Tree", "none",
           Still({Moved(Cylinder(0.1f, 0.07f, 0, 1.4f, 8, {0, 0.5f, 1, 1}), Up()),
                  Moved(Cylinder(0.6f, 0, 0.8f, 2.2f, 10, {0, 0, 1, 0.5f}), Up()),
                  Moved(Cylinder(0.45f, 0, 1.5f, 2.7f, 10, {0, 0, 1, 0.5f}), Up())}),
           {}, "scenery: fir tree"};
  // Explosions: fragments fly apart and fall over the whole animation.
  for (int n : {71, 72}) {
    const bool crate = n == 72;
    TModelEntry boom{crate ? "boom_crate.md2" : "boom_stone.md2", crate ? "Crate" : "Stone",
                     crate ? "boom_crate.anim" : "boom_stone.anim", {}, {},
                     crate ? "crate bursting into planks" : "stone bursting into pieces"};
    std::vector<TPart> parts;
    std::vector<glm::vec3> velocity;
    // A fixed seed for each burst keeps its pieces the same from run to run. An added or removed
    // draw changes all the pieces after it.
    TRandom rnd(crate ? 72u : 71u);
    for (int k = 0; k < 10; ++k) {
      const glm::vec3 at(rnd.Unit() * 0.6f - 0.3f, 0.2f + rnd.Unit() * 0.5f, rnd.Unit() * 0.6f - 0.3f);
      parts.push_back(crate ? Box({-0.2f, -0.03f, -0.06f}, {0.2f, 0.03f, 0.06f}) : Moved(Ellipsoid({0, 0, 0}, glm::vec3(0.1f + 0.05f * rnd.Unit()), 5, 4), glm::mat4(1.0f)));
      parts.back() = Moved(parts.back(), T(at.x, at.y, at.z));
      // The sideways speed grows with the distance from the middle, so pieces fly outwards, and
      // each starts with an upward push.
      velocity.push_back(glm::vec3(at.x * 3.0f, 1.5f + rnd.Unit(), at.z * 3.0f));
    }
    boom.Mesh = Animated(parts, {{"BOTH_BLOW", 0, 10, false}}, [&](const std::string&, float t, int) {
      std::vector<glm::mat4> p;
      for (size_t k = 0; k < parts.size(); ++k) {
        // The rise grows with t and the fall with its square, so pieces go up first and then drop.
        // A piece at x 0.2 has a sideways speed of 0.6 and is carried 0.36 by the end.
        const glm::vec3 d = velocity[k] * t * 0.6f + glm::vec3(0, -1.6f * t * t, 0);
        // The parts already stand at their places, so shrinking to 0.3 also draws them towards the
        // model's origin: the piece from x 0.2 ends at 0.06 + 0.36 = 0.42.
        p.push_back(T(d.x, d.y, d.z) * S(1.0f - 0.7f * t));
      }
      return p;
    }, boom.Anims);
    m[n] = std::move(boom);
  }
}

// The place in the returned list is the model's number, which BuildModelPack and ModelTable rely
// on, so gaps must be filled and not skipped.
std::vector<TModelEntry> Models() {
  TModelMap m;
  AddBlocks(m);
  AddMechanisms(m);
  AddCreatures(m);
  AddBonuses(m);
  AddScenery(m);
  // Objects are made standing along Y in cell units; the game places them like the
  // hero, Z up and pitched by 90 degrees, at scale 0.0255 (keys 0.018).
  for (auto& [n, e] : m) {
    if (n == 0) continue;
    // Dividing by the scale the game applies makes one cell come out as one cell again: the top of
    // a ground block, 1 along Y, becomes about 39.2 along Z.
    const float units = 1.0f / (n == 30 ? 0.018f : 0.0255f);
    for (auto& frame : e.Mesh.Frames)
      for (glm::vec3& p : frame) p = glm::vec3(p.x, -p.z, p.y) * units;
  }
  std::vector<TModelEntry> list;
  // The highest number used sets the length: 72 gives 73 entries.
  const int last = m.rbegin()->first;
  for (int n = 0; n <= last; ++n) {
    auto found = m.find(n);
    if (found != m.end()) list.push_back(std::move(found->second));
    else list.push_back({"spare.3ds", "none", "none", {}, {}, "spare: a plain cube, used by nothing"});
  }
  // Number 1 is one of the gaps. It alone gets a mesh, while the other spares name the same stream
  // and stay empty. It is filled after the conversion above, so it needs its own turn and scale. A
  // real model given number 1 would be overwritten here.
  list[1].Mesh = Block(1.0f);  // the spare cube, written once
  for (glm::vec3& p : list[1].Mesh.Frames[0]) p = glm::vec3(p.x, -p.z, p.y) / 0.0255f;
  list[1].Stream = "spare.3ds";
  return list;
}

}  // namespace

// Lays the animations end to end and poses every frame. The First given by the caller is replaced
// by the running count, and the finished entries are appended to table. pose must return one
// matrix for each part, in the order of parts; it gets t from 0 to 1 within the animation, both
// ends included, and the frame number in the whole model. For the door, frame 5 is BOTH_LEFT with
// t 4/9.
TMeshData Animated(const std::vector<TPart>& parts, std::vector<TAnim> anims,
                   const std::function<std::vector<glm::mat4>(const std::string&, float, int)>& pose,
                   std::vector<TAnim>& table) {
  TRig rig;
  for (const TPart& p : parts) rig.Add(p);
  int next = 0;
  for (TAnim& a : anims) {
    a.First = next;
    // An animation of one frame would divide by zero, so the divisor is at least 1 and its t is 0.
    for (int f = 0; f < a.Count; ++f)
      rig.AddFrame(pose(a.Name, static_cast<float>(f) / static_cast<float>(std::max(1, a.Count - 1)), next + f));
    next += a.Count;
    table.push_back(a);
  }
  return rig.Mesh();
}

std::string BuildModelPack() {
  std::vector<TModelEntry> list = Models();
  ug::TStreamCollection pack;
  std::string models, animations;
  std::map<std::string, bool> written;
  // Every number gets a line, spares too, so that a line's position gives the model's number.
  for (const TModelEntry& e : list) models += e.Stream + "|" + e.Material + "|" + e.Anim + "\n";
  pack.Add("models#list", models);
  for (const TModelEntry& e : list) {
    if (e.Anim != "none") animations += e.Anim + "\n";
  }
  pack.Add("animations#list", animations);
  for (const TModelEntry& e : list) {
    // Empty meshes are passed over before the stream is marked as written, so a spare without a
    // mesh cannot keep the real one out.
    if (e.Mesh.Frames.empty() || written[e.Stream]) continue;
    written[e.Stream] = true;
    // Names must end in a dot and three letters: "crate.3ds" splits into "3ds" and "crate".
    // Anything but md3 and md2 is written as 3ds.
    const std::string ext = e.Stream.substr(e.Stream.size() - 3);
    const std::string base = e.Stream.substr(0, e.Stream.size() - 4);
    pack.Add(e.Stream, ext == "md3" ? WriteMd3(e.Mesh, base) : ext == "md2" ? WriteMd2(e.Mesh) : Write3ds(e.Mesh, base));
    if (e.Anim != "none") pack.Add(e.Anim, AnimText(e.Anims));
  }
  return pack.SaveToMemory();
}

// Builds all the models afresh and gives a table row for each number. Keys and lives show no
// animations, since their names were dropped.
std::string ModelTable() {
  std::ostringstream s;
  int n = 0;
  for (const TModelEntry& e : Models()) {
    s << "| " << n++ << " | " << e.Note << " | " << e.Stream << " | " << e.Material << " | ";
    for (size_t k = 0; k < e.Anims.size(); ++k) s << (k ? ", " : "") << e.Anims[k].Name;
    s << " |\n";
  }
  return s.str();
}

}  // namespace forge
