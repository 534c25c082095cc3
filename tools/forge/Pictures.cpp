// Pictures made in code: the texture packs, the window and help pictures, the logo and the
// glyph sheet (rendered from DejaVu Sans Bold with FreeType).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "Icons.h"
#include "PackArt.h"
#include "Painting.h"
#include "platform/FontPage.h"
#include "platform/StreamCollection.h"
#include "platform/Tga.h"
#include "world/HelpPages.h"
#include "world/Language.h"
#include "world/SayLater.h"

namespace forge {
namespace {

constexpr float kPi = 3.14159265358979f;

// Text drawn with FreeType into a picture, alpha blended.
// The characters of UTF-8 text (the texts here are our own, so well formed).
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many continuation bytes follow, and the mask keeps its payload bits.
    // The bytes D0 90 give extra = 1 and 0x10, then 0x10 << 6 | 0x10 = 0x410, the letter А.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + static_cast<size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

struct TInk {
  int Left = 0, Width = 0;
  int Top = 0, Height = 0;  // from the baseline up to the ink's top row, and its rows
};

class TTextPen {
 public:
  explicit TTextPen(const std::string& ttf) {
    if (FT_Init_FreeType(&Library)) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(Library, ttf.c_str(), 0, &Face)) throw std::runtime_error("cannot open font " + ttf);
  }
  ~TTextPen() {
    FT_Done_Face(Face);
    FT_Done_FreeType(Library);
  }
  TTextPen(const TTextPen&) = delete;
  TTextPen& operator=(const TTextPen&) = delete;

  // Draws one character with its left edge at x and its baseline at y; returns the advance.
  int Char(TPicture& p, char32_t ch, int size, int x, int y, std::uint32_t colour) {
    FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(size));
    if (FT_Load_Char(Face, ch, FT_LOAD_RENDER)) return 0;
    const FT_GlyphSlot g = Face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        const int px = x + g->bitmap_left + static_cast<int>(col), py = y - g->bitmap_top + static_cast<int>(row);
        if (px < 0 || py < 0 || px >= p.W || py >= p.H) continue;
        const float k = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0f;
        if (k <= 0) continue;
        std::uint8_t* at = p.At(px, py);
        const std::uint32_t old = static_cast<std::uint32_t>(at[0]) | at[1] << 8 | at[2] << 16;
        p.Set(px, py, at[3] ? Mix(old, colour, k) : colour, std::max<std::uint8_t>(at[3], static_cast<std::uint8_t>(std::lround(k * 255))));
      }
    return static_cast<int>(g->advance.x >> 6);
  }
  // Where a character's ink lies: its left edge from the pen and its width.
  TInk InkOf(char32_t ch, int size) {
    FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(size));
    if (FT_Load_Char(Face, ch, FT_LOAD_RENDER)) return {};
    return {Face->glyph->bitmap_left, static_cast<int>(Face->glyph->bitmap.width), Face->glyph->bitmap_top,
            static_cast<int>(Face->glyph->bitmap.rows)};
  }
  // Texts are UTF-8.
  int Width(std::string_view text, int size) {
    FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(size));
    int w = 0;
    for (char32_t c : CodePoints(text))
      if (!FT_Load_Char(Face, c, FT_LOAD_DEFAULT)) w += static_cast<int>(Face->glyph->advance.x >> 6);
    return w;
  }
  void Centred(TPicture& p, std::string_view text, int size, int cy, std::uint32_t colour) {
    int x = (p.W - Width(text, size)) / 2;
    for (char32_t c : CodePoints(text)) x += Char(p, c, size, x, cy, colour);
  }

 private:
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;
};

// Set by BuildFont and read by BuildTexturePack, BuildInterfacePack and BuildPictureEntries when
// they open their pens, so BuildFont has to run before them.
std::string FontPath;

// --- Materials of the main library ---

struct TMaterialPic {
  std::string Name;
  int Blending;     // 3 opaque, 4 transparency, 1 alpha test
  int TextureMode;  // 2 modulate, 3 replace
  TPicture Pic;
};

TPicture Bricks(std::uint32_t stone, std::uint32_t mortar, std::uint32_t seed, bool grassTop) {
  TPicture p(128, 128);
  Mottled(p, Shade(stone, 0.7f), stone, seed);
  for (int row = 0; row < 4; ++row) {
    Rect(p, 0, row * 32, 128, row * 32 + 3, mortar);
    for (int k = 0; k < 3; ++k) {
      // Joints stand 48 pixels apart and odd rows shift by 24: 0, 48, 96 and then 24, 72, 120. The
      // brick that runs over the right edge is 32 wide.
      const int x = (k * 48 + (row % 2) * 24) % 128;
      Rect(p, x, row * 32, x + 3, row * 32 + 32, mortar);
    }
  }
  // Painted last, so it covers the top mortar line and the upper ends of the first row's joints.
  if (grassTop) Rect(p, 0, 0, 128, 14, 0x30A040);
  return p;
}

// A creature's hide, with squares for its eyes (white, black) and its club (wood) in the
// bottom left corner.
TPicture Creature(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
  TPicture p = Plain(a, b, seed);
  Rect(p, 0, 48, 8, 56, 0xFFFFFF);
  Rect(p, 0, 56, 8, 64, 0x101010);
  Rect(p, 8, 56, 16, 64, 0x1C4A7A);
  return p;
}

// A round sprite with a soft edge on a clear background.
TPicture Blob(std::uint32_t inner, std::uint32_t outer, float radius = 28) {
  TPicture p(64, 64);
  // Clear pixels still carry the outer colour, so texture filtering at the rim blends towards that
  // colour and not towards black. The other pictures with clear parts are filled first for the
  // same reason.
  Fill(p, [&](int, int) { return outer; }, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / radius;
      // d is 0 at the centre and 1 at the radius. Half way out the alpha is 255 * 0.75, about 191,
      // so the sprite stays dense inside and fades near its rim.
      if (d < 1) p.Set(x, y, Mix(inner, outer, d), static_cast<std::uint8_t>(std::lround(255 * (1 - d * d))));
    }
  return p;
}

// A five-pointed star about (cx, cy); k scales it (1: 56 pixels across).
void Star(TPicture& p, float cx, float cy, float k) {
  for (int y = 0; y < p.H; ++y)
    for (int x = 0; x < p.W; ++x) {
      const float dx = (static_cast<float>(x) - cx) / k, dy = (static_cast<float>(y) - cy) / k;
      const float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      // The outline's radius swings between 12 and 28; |cos(2.5a)| peaks five times a turn, once
      // for each point, and the cube narrows the points. Dividing by k above scales it: at 0.75 a
      // point reaches 21 pixels.
      const float edge = 12 + 16 * std::pow(std::abs(std::cos(2.5f * a)), 3.0f);
      if (r < edge) p.Set(x, y, Mix(0xC0FFFF, 0x00C0FF, r / edge), 255);
    }
}

TPicture StarPic() {
  TPicture p(64, 64);
  Fill(p, [](int, int) { return 0x40E0FFu; }, 0);
  Star(p, 31.5f, 31.5f, 1.0f);
  return p;
}

// The level-complete bonus bar's frame, drawn 1:1 over the bar (its pixels 68..208 across,
// 16..48 down, at the fullest) with a star before it; clear inside.
TPicture BonusFrame() {
  TPicture p(256, 64);
  Fill(p, [](int, int) { return 0x0BD6FFu; }, 0);
  // The inside left clear runs from 66 to 210 across and 14 to 50 down, a gap of 2 pixels around
  // the fullest bar. The star's points reach 36 + 21 = 57, short of the frame at 63.
  constexpr int x0 = 63, y0 = 11, x1 = 213, y1 = 53, t = 3;
  Rect(p, x0, y0, x1, y0 + t, 0x0BD6FF);
  Rect(p, x0, y1 - t, x1, y1, 0x0BD6FF);
  Rect(p, x0, y0, x0 + t, y1, 0x0BD6FF);
  Rect(p, x1 - t, y0, x1, y1, 0x0BD6FF);
  Star(p, 36.0f, 32.0f, 0.75f);
  return p;
}

std::vector<TMaterialPic> MainMaterials() {
  std::vector<TMaterialPic> m;
  auto add = [&](std::string name, TPicture pic, int blending = 3, int mode = 2) {
    m.push_back({std::move(name), blending, mode, std::move(pic)});
  };
  add("Ugrak", HeroPicture(false));
  add("Ugrakd", HeroPicture(true));
  add("Ground01", Bricks(0x5A7890, 0x3A4A58, 11, true));
  add("Ground02", Bricks(0x6090A8, 0x405868, 12, false));
  add("Stone", Plain(0x606870, 0xA0A8B0, 13, 5));
  add("Crate", Planks(0x3080C0, 14, true));
  add("Bridge", Planks(0x286898, 15, false));
  {
    TPicture water = Plain(0xA05010, 0xE0A040, 16);
    for (size_t i = 3; i < water.Px.size(); i += 4) water.Px[i] = 190;  // see the floor through it
    add("Water", std::move(water), 4);
  }
  add("Spring", Plain(0x404048, 0x9090A0, 17));
  add("Plate", Plain(0x305060, 0x6090A0, 18));
  add("Gate", Plain(0x303438, 0x707880, 19));
  add("Exit", ExitPicture());
  add("Tunnel", Plain(0x303030, 0x707060, 21));
  add("Roller", Plain(0x2020A0, 0x4060E0, 22));
  add("Walker", Creature(0x206030, 0x40B060, 23));
  add("Chaser", Creature(0x602060, 0xA040A0, 24));
  add("Chest", Planks(0x1870B0, 25, false));
  add("Life", Plain(0x2020C0, 0x6060FF, 26));
  add("Key", Plain(0x00A0C0, 0x40E0FF, 27));
  add("Door", Planks(0x305878, 28, true));
  const std::uint32_t keyColours[3] = {0x20C0E0, 0xC0C0C0, 0x3050E0};
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    add("Door0" + n, Plain(Shade(keyColours[k], 0.6f), keyColours[k], 30u + static_cast<std::uint32_t>(k)));
    add("Key0" + n, Plain(Shade(keyColours[k], 0.6f), keyColours[k], 40u + static_cast<std::uint32_t>(k)));
  }
  const std::uint32_t capColours[3] = {0x2020C0, 0x1060D0, 0x806020};
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    TPicture cap(64, 64);
    Mottled(cap, Shade(capColours[k], 0.7f), capColours[k], 50u + static_cast<std::uint32_t>(k));
    for (int s = 0; s < 6; ++s) Disc(cap, 8.0f + 10.0f * static_cast<float>(s), 8.0f + static_cast<float>((s * 17) % 20), 4, 0xF0F0F0);
    Rect(cap, 0, 32, 64, 64, 0xD0E0E8);
    Rect(cap, 0, 48, 8, 56, 0xFFFFFF);  // eyes
    Rect(cap, 0, 56, 8, 64, 0x101010);
    add("Mushroom0" + n, cap);
    TPicture evil = cap;
    Rect(evil, 8, 32, 64, 64, 0x90A0B0);
    Rect(evil, 0, 32, 8, 48, 0x90A0B0);
    Disc(evil, 58, 58, 4, 0x0000FF);
    add("EvilMush0" + n, evil);
  }
  add("Mushroom", Plain(0x2020C0, 0x4040E0, 60));
  add("EvilMushroom", Creature(0x102080, 0x3040C0, 61));
  add("RunningMushroom", Plain(0x106090, 0x2090D0, 62));
  add("Bush", Plain(0x105020, 0x30A040, 63), 3);
  add("Post", Planks(0x204060, 64, false));
  add("Rock", Plain(0x505050, 0x909090, 65, 4));
  add("Fence", Planks(0x306090, 66, false));
  add("Tree", Plain(0x104018, 0x30803A, 67));
  add("Plant04", Plain(0x108020, 0x40C060, 68), 1);
  add("Plant05", Plain(0x1060A0, 0x40C0E0, 69), 1);
  for (auto& [name, pic] : PackMaterialPictures()) add(name, std::move(pic));
  add("Snow", Blob(0xFFFFFF, 0xE0E0E0, 20), 4, 3);
  add("Star", StarPic(), 4, 3);
  add("Bubble01", Blob(0xFFF0C0, 0xC08040), 4, 3);
  add("Bubble02", Blob(0xFFFFFF, 0xA0A0A0), 4, 3);
  return m;
}

// The digits and the plus sign of the points pop-ups.
void AddPointSigns(std::vector<TMaterialPic>& m, TTextPen& pen) {
  for (const char* sign : {"Plus", "Point0", "Point1", "Point2", "Point5"}) {
    TPicture p(64, 64);
    Fill(p, [](int, int) { return 0x0BD6FFu; }, 0);
    // "Plus" has no sixth character, so it must be told apart by its second letter before sign[5]
    // picks the digit of "Point0" and the like.
    const char ch = sign[0] == 'P' && sign[1] == 'l' ? '+' : sign[5];
    const int w = pen.Width(std::string(1, ch), 54);
    pen.Char(p, static_cast<unsigned char>(ch), 54, (64 - w) / 2, 54, 0x0BD6FF);
    m.push_back({sign, 4, 3, std::move(p)});
  }
}

std::string Pack(const std::vector<TMaterialPic>& m) {
  ug::TStreamCollection pack;
  // The list and the pictures are built from the same vector, and each picture is stored under the
  // very name its list line gives. Each line has 14 fields split by "|", so a name must not hold
  // that character.
  std::string list;
  for (const TMaterialPic& e : m) {
    // Fields: name, type, two unused numbers, blending, compression, filtering, texture
    // mode, image alpha, magnification, minification, scale x y z.
    list += e.Name + "|.TGA|0|0|" + std::to_string(e.Blending) + "|0|1|" + std::to_string(e.TextureMode) +
            "|1|0|1|1|1|1\n";
  }
  pack.Add("textures#list", list);
  for (const TMaterialPic& e : m) pack.Add(e.Name, WriteTga(e.Pic));
  return pack.SaveToMemory();
}

// --- Interface pictures ---

TPicture Panel(int w, int h, std::uint32_t fill, std::uint32_t edge, std::uint8_t alpha, std::uint32_t seed) {
  TPicture p(w, h);
  Mottled(p, Shade(fill, 0.75f), fill, seed, 4);
  // Alpha is set before the border is drawn, because Border writes 255: the inside lets the
  // background through while the frame stays solid.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.At(x, y)[3] = alpha;
  // The frame grows with the width: 4 pixels at 256, 2 at 128, and never less than 2.
  Border(p, std::max(2, w / 64), edge);
  return p;
}

TPicture Arrow(int dir) {
  TPicture p(64, 64);
  Fill(p, [](int, int) { return 0x0BD6FFu; }, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The arrow points right; other directions turn the lookup.
      int u = x, v = y;
      // dir is 0 for right, 1 for left, 2 for up and 3 for down. Mirroring or swapping the
      // coordinates lets one shape test below serve the four.
      if (dir == 1) u = 63 - x;
      if (dir == 2) u = 63 - y, v = x;
      if (dir == 3) u = y, v = x;
      const int half = 28 - std::abs(v - 32);
      // The limit comes down to half * 48 / 28. On the middle row half is 28 and u runs from 9 to
      // 55; 14 rows away half is 14 and u stops at 31, so the base is at the left and the tip at
      // the right.
      if (u > 8 && u < 56 && half > 0 && u - 8 < 48 - (48 - half * 48 / 28)) p.Set(x, y, 0x0BD6FF);
    }
  return p;
}

TPicture Corner(bool right, bool down) {
  TPicture p(64, 64);
  Fill(p, [](int, int) { return 0x0BD6FFu; }, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Mirroring the coordinates moves the shape, two arms 8 thick and 48 long, from the top left
      // into the wanted corner.
      const int u = right ? 63 - x : x, v = down ? 63 - y : y;
      if ((u < 8 && v < 48) || (v < 8 && u < 48)) p.Set(x, y, 0x0BD6FF);
    }
  return p;
}

std::vector<TMaterialPic> InterfaceMaterials(TTextPen& pen) {
  std::vector<TMaterialPic> m;
  auto add = [&](std::string name, TPicture pic, int blending = 4) {
    m.push_back({std::move(name), blending, 3, std::move(pic)});
  };
  for (int k = 1; k <= 4; ++k) add("Button0" + std::to_string(k), Panel(256, 64, 0x704020 + 0x081008u * static_cast<unsigned>(k), 0x0BD6FF, 230, 100u + static_cast<unsigned>(k)));
  add("SButton1", Panel(128, 64, 0x704020, 0x0BD6FF, 230, 110));
  add("SButton2", Panel(128, 64, 0x905830, 0x0BD6FF, 230, 111));
  {
    TPicture ok = Panel(128, 64, 0x306020, 0x0BD6FF, 230, 112);
    pen.Centred(ok, "OK", 36, 46, 0x0BD6FF);
    add("SOk", std::move(ok));
  }
  add("RightArrow", Arrow(0));
  add("LeftArrow", Arrow(1));
  add("UpArrow", Arrow(2));
  add("DownArrow", Arrow(3));
  {
    TPicture loading = Panel(256, 64, 0x402010, 0x0BD6FF, 240, 113);
    add("Loading", std::move(loading));
  }
  add("Lock", LockIcon());
  add("Bonus", BonusFrame());
  add("HungerGreen", Panel(256, 32, 0x30C040, 0x208030, 255, 114), 3);
  add("HungerOrange", Panel(256, 32, 0x2090F0, 0x1060A0, 255, 115), 3);
  add("HungerRed", Panel(256, 32, 0x2020E0, 0x101090, 255, 116), 3);
  add("HungerPanel", Panel(256, 32, 0x303030, 0x0BD6FF, 200, 117));
  add("Panel", Panel(256, 64, 0x402818, 0x0BD6FF, 200, 118));
  {
    TPicture chest = Planks(0x1870B0, 119, false);
    TPicture icon(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const std::uint8_t* s = chest.At(x * 2, y * 2);
        const bool inside = y > 14 && y < 58 && x > 6 && x < 58;
        icon.Set(x, y, static_cast<std::uint32_t>(s[0]) | s[1] << 8 | s[2] << 16, inside ? 255 : 0);
      }
    Rect(icon, 28, 28, 36, 40, 0x20D0FF);
    add("HUDPresent", std::move(icon));
  }
  add("HUDLife", LifeIcon());
  add("HUDMush", MushroomIcon());
  add("Cursor", PointerPicture());
  {
    TPicture white(8, 8);
    Fill(white, [](int, int) { return 0xFFFFFFu; });
    add("WhiteBG", std::move(white), 4);
    TPicture black(8, 8);
    Fill(black, [](int, int) { return 0x000000u; });
    add("BlackBG", std::move(black), 4);
  }
  add("uglt", Corner(false, false));
  add("ugld", Corner(false, true));
  add("ugrd", Corner(true, true));
  add("ugrt", Corner(true, false));
  for (int k = 0; k < 3; ++k) add("Key0" + std::to_string(k + 1), KeyIcon(k));
  return m;
}

// The file a picture with words has in a language: "name.tga" in Russian, "name_de.tga"
// in German; the game shows the one of its language.
std::string LocalName(const std::string& name, ug::TLanguage language) {
  return language == ug::TLanguage::Russian ? name + ".tga" : name + "_" + ug::LanguageCode(language) + ".tga";
}

// The size a text is drawn at: the size asked for, smaller when the text would not fit the
// width (a translation longer than the words the picture was made for).
int FittedSize(TTextPen& pen, std::string_view text, int size, int width) {
  while (size > 12 && pen.Width(text, size) > width) --size;
  return size;
}

// A text of the pictures in the language, its lines split at "\n".
std::vector<std::string> PictureLines(ug::TLanguage language, const char* id) {
  std::vector<std::string> lines;
  const std::string text = ug::Translate(language, id);
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::vector<std::pair<std::string, TPicture>> HelpPages(TTextPen& pen) {
  // Each page in every language ("help_1of7.tga", "help_1of7_en.tga", ...); four lines at most.
  struct TPage {
    const char* Title;
    const char* Lines;
  };
  const TPage pages[ug::HelpPageCount] = {
      // TRANSLATORS: the help pages are pictures; each line must fit 230 pixels at 18 pixels.
      {ug::SayLater("MOVE"), ug::SayLater("Arrows walk\nand turn him;\nup goes into\ntunnels and exits")},
      {ug::SayLater("PUSH"), ug::SayLater("Walk into a stone\nor a crate\nto push it")},
      {ug::SayLater("STRIKE"), ug::SayLater("Space strikes\nthe stone or crate\nlow in front")},
      {ug::SayLater("CHESTS"), ug::SayLater("Find every chest\nand the exit\nopens")},
      {ug::SayLater("KEYS"), ug::SayLater("A key opens\nthe doors of\nits colour")},
      {ug::SayLater("SPRINGS"), ug::SayLater("Jets carry you\nup and over\nthe walls")},
      {ug::SayLater("HUNGER"),
       ug::SayLater("The bar runs down;\nwhat is left at the\nexit is your bonus;\nan empty bar is safe.")},
      {ug::SayLater("REPLAYS"),
       ug::SayLater("Space pauses, Left\nand Right step a move,\nUp and Down the speed,\nEnter plays from there")}};
  std::vector<std::pair<std::string, TPicture>> help;
  for (ug::TLanguage language : ug::AllLanguages) {
    for (int k = 1; k <= ug::HelpPageCount; ++k) {
      // The page counter stays clear of the window's buttons, drawn under the picture.
      TPicture p = Panel(256, 256, 0x3A2414, 0x0BD6FF, 235, 200u + static_cast<unsigned>(k));
      const std::string title = ug::Translate(language, pages[k - 1].Title);
      pen.Centred(p, title, FittedSize(pen, title, 32, 232), 60, 0x0BD6FF);
      const std::vector<std::string> lines = PictureLines(language, pages[k - 1].Lines);
      for (size_t l = 0; l < lines.size() && l < 4; ++l) {
        pen.Centred(p, lines[l], FittedSize(pen, lines[l], 18, 236), 100 + 26 * static_cast<int>(l), 0xFFFFFF);
      }
      pen.Centred(p, std::to_string(k) + " / " + std::to_string(ug::HelpPageCount), 18, 204, 0xFFFFFF);
      help.emplace_back(LocalName(ug::HelpPictureName(k), language), std::move(p));
    }
  }
  return help;
}

}  // namespace

void TPicture::Set(int x, int y, std::uint32_t rgb, std::uint8_t a) {
  std::uint8_t* p = At(x, y);
  // The lowest byte of a colour is red, so the stored order is red, green, blue, alpha. Set tests
  // no range itself; Rect and Char clip before they call it.
  p[0] = rgb & 255;
  p[1] = (rgb >> 8) & 255;
  p[2] = (rgb >> 16) & 255;
  p[3] = a;
}

std::string WriteTga(const TPicture& p) {
  ug::TImage image;
  image.Width = p.W;
  image.Height = p.H;
  image.Rgba = p.Px;
  return ug::EncodeTga(image);
}

std::string BuildTexturePack() {
  std::vector<TMaterialPic> m = MainMaterials();
  // The point signs need the font, so they are added to the materials here; BuildFont must have
  // set FontPath before.
  TTextPen pen(FontPath);
  AddPointSigns(m, pen);
  return Pack(m);
}

std::string BuildInterfacePack() {
  TTextPen pen(FontPath);
  return Pack(InterfaceMaterials(pen));
}

std::string BuildFont(const std::string& ttfPath) {
  FontPath = ttfPath;
  TTextPen pen(ttfPath);
  // 14 cells a row: the first 90 glyphs in the first 7 rows as ever, then the accented and
  // Ukrainian capitals of the font's page (platform/FontPage.h) in the rows under them.
  constexpr int kCell = 36, kColumns = 14, kMargin = 3, kBaseline = 28, kFirst = 90;
  TPicture sheet(512, 512);
  Fill(sheet, [](int, int) { return 0xFFFFFFu; }, 0);
  std::vector<char32_t> glyphs;
  for (char32_t c = 32; c <= 63; ++c) glyphs.push_back(c);
  for (char32_t c = 'A'; c <= 'Z'; ++c) glyphs.push_back(c);
  for (char32_t c = 0x410; c <= 0x42F; ++c) glyphs.push_back(c);  // А..Я, code page 1251 192..223
  for (char32_t c : ug::FontPageExtraShapes()) glyphs.push_back(c);
  for (size_t g = 0; g < glyphs.size(); ++g) {
    TPicture cell(kCell, kCell);
    Fill(cell, [](int, int) { return 0xFFFFFFu; }, 0);
    if (glyphs[g] == '$') {
      // Not a dollar: the game draws volume bars and the typing caret with this cell.
      for (int y = 8; y < 29; ++y)
        for (int x = 11; x < 25; ++x) cell.Set(x, y, 0xFFFFFF, 255);
    } else {
      // Each letter's ink is centred in its cell with a margin, so wide letters keep their
      // edges (the tail of "Щ") and filtering never reaches into a neighbour.
      // An accent above a capital or a cedilla under it must stay inside the cell too.
      const auto fits = [&](const TInk& i) {
        if (i.Width > kCell - 2 * kMargin) return false;
        return static_cast<int>(g) < kFirst || (kBaseline - i.Top >= 1 && kBaseline - i.Top + i.Height <= kCell - 1);
      };
      int size = 28;
      TInk ink = pen.InkOf(glyphs[g], size);
      while (!fits(ink) && size > 16) ink = pen.InkOf(glyphs[g], --size);
      pen.Char(cell, glyphs[g], size, (kCell - ink.Width) / 2 - ink.Left, kBaseline, 0xFFFFFF);
    }
    const int ox = static_cast<int>(g % kColumns) * kCell, oy = static_cast<int>(g / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const std::uint8_t* s = cell.At(x, y);
        sheet.Set(ox + x, oy + y, 0xFFFFFF, s[3]);
      }
  }
  return WriteTga(sheet);
}

std::vector<TNamed> BuildPictureEntries() {
  TTextPen pen(FontPath);
  std::vector<TNamed> out;
  auto listed = [&](const std::string& listName, std::vector<std::pair<std::string, TPicture>> pics) {
    std::string list;
    for (auto& [name, pic] : pics) list += name + "\n";
    out.push_back({listName, list});
    for (auto& [name, pic] : pics) out.push_back({name, WriteTga(pic)});
  };
  listed("help.list", HelpPages(pen));
  {
    std::vector<std::pair<std::string, TPicture>> ui;
    ui.emplace_back("win_small.tga", Panel(256, 128, 0x3A2414, 0x0BD6FF, 235, 210));
    ui.emplace_back("win_middle.tga", Panel(256, 128, 0x3A2414, 0x0BD6FF, 235, 211));
    ui.emplace_back("win_big.tga", Panel(256, 256, 0x3A2414, 0x0BD6FF, 235, 212));
    ui.emplace_back("s_bg.tga", Panel(256, 256, 0x281A10, 0x0BD6FF, 220, 213));
    ui.emplace_back("m_bg_t.tga", Panel(256, 256, 0x402818, 0x0BD6FF, 200, 214));
    ui.emplace_back("m_bg_b.tga", Panel(256, 256, 0x402818, 0x0BD6FF, 200, 215));
    {
      TPicture logo(512, 256);
      Fill(logo, [](int, int) { return 0x0BD6FFu; }, 0);
      pen.Centred(logo, "UGRAK", 120, 170, 0x0BD6FF);
      ui.emplace_back("ugralogo.tga", std::move(logo));
    }
    // The dialogs' captions, in every language ("pic_dead.tga", "pic_dead_en.tga", ...).
    struct TCaption {
      const char* Name;
      const char* Text;
    };
    // TRANSLATORS: the dialogs' captions are pictures: at most 240 pixels at 36 pixels high.
    const TCaption captions[] = {{"pic_dead", ug::SayLater("OUCH!")},
                                 {"pic_gamequit", ug::SayLater("QUIT?")},
                                 {"pic_levelcomplete", ug::SayLater("WELL DONE")},
                                 {"pic_levelquit", ug::SayLater("LEAVE?")},
                                 {"pic_packcomplete", ug::SayLater("ALL DONE")},
                                 {"pic_replay", ug::SayLater("REPLAY")},
                                 {"pic_restart", ug::SayLater("RESTART?")}};
    for (const TCaption& c : captions) {
      for (ug::TLanguage language : ug::AllLanguages) {
        TPicture p(256, 128);
        Fill(p, [](int, int) { return 0x0BD6FFu; }, 0);
        const std::string text = ug::Translate(language, c.Text);
        pen.Centred(p, text, FittedSize(pen, text, 36, 240), 80, 0x0BD6FF);
        ui.emplace_back(LocalName(c.Name, language), std::move(p));
      }
    }
    {
      TPicture logo2(512, 256);
      Mottled(logo2, 0x301808, 0x603010, 216, 4);
      pen.Centred(logo2, "UGRAK", 100, 160, 0x0BD6FF);
      ui.emplace_back("logo2.tga", std::move(logo2));
    }
    listed("interface.list", std::move(ui));
  }
  {
    std::vector<std::pair<std::string, TPicture>> back;
    back.emplace_back("BackLayer.tga", SkyPicture());
    back.emplace_back("Clouds.tga", CloudsPicture());
    back.emplace_back("Layer.tga", HillsPicture());
    listed("backgrounds.list", std::move(back));
  }
  {
    TPicture logo(512, 512);
    Fill(logo, [](int, int y) { return Mix(0x100804, 0x402010, static_cast<float>(y) / 511.0f); });
    // Drawn over the whole screen, so wider than it is here: the word keeps a margin.
    pen.Centred(logo, "UGRAK", 84, 280, 0x0BD6FF);
    out.push_back({"logo1.tga", WriteTga(logo)});
  }
  return out;
}

}  // namespace forge
