// The level's properties in the editor (F4): size, snow, the chests and secrets to count,
// and the two titles, over the level.
#include "ui/EditorProps.h"

#include <algorithm>
#include <string>

#include "effects/Letters.h"
#include "platform/FontPage.h"
#include "platform/Input.h"
#include "ui/EditorState.h"
#include "ui/EditorView.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

// Forty clicks of 25 lead from no snow to MaxSnow.
constexpr int SnowStep = 25;
constexpr int MaxSnow = 1000;
constexpr int MaxTitle = 40;  // characters

// The order matters: rows from RowRussian on are titles that are typed into, those before it have
// step buttons. A row's number is also added to the propstag bases, which lie 20 apart, so
// RowCount must not pass 20.
enum TRow { RowWidth, RowHeight, RowSnow, RowChests, RowSecrets, RowRussian, RowEnglish, RowCount };

// Say answers in code page 1251 but takes its arguments in UTF-8, which is why RowText turns this
// text back with FromFontPage.
std::string Counter(TGame& g, const std::optional<int>& value) {
  return value ? std::to_string(*value) : Say(g, "counted");
}

// A row's text: its name and value, in code page 1251.
std::string RowText(TGame& g, int row) {
  const editor::TEditorLevel& level = Editor(g).Doc.Level();
  switch (row) {
    case RowWidth: return Say(g, "width: %d", level.Width);
    case RowHeight: return Say(g, "height: %d", level.Height);
    case RowSnow: return Say(g, "snow: %d", level.Snow);
    case RowChests: return Say(g, "chests to collect: %s", FromFontPage(Counter(g, level.Chests)));
    case RowSecrets: return Say(g, "secrets: %s", FromFontPage(Counter(g, level.Secrets)));
    case RowRussian: return Say(g, "Russian title: %s", level.RussianTitle);
    case RowEnglish: return Say(g, "English title: %s", level.Title);
    default: return {};
  }
}

// An empty counter lies one step below 0: from empty, + gives 0 and - leaves it empty; from 0, -
// gives empty again.
std::optional<int> StepCounter(const std::optional<int>& value, int delta) {
  if (!value) return delta > 0 ? std::optional<int>(0) : std::nullopt;
  if (*value + delta < 0) return std::nullopt;  // below nothing: counted by the level
  return *value + delta;
}

// Drops the last UTF-8 character.
void PopCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // What remains at the end is a lead byte or a plain ASCII character. For a two-byte Cyrillic
  // letter the loop took the second byte and this takes the first.
  if (!text.empty()) text.pop_back();
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so MaxTitle limits letters and not
// bytes: 40 Cyrillic letters fill 80 bytes and still fit.
std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Change(TGame& g, int row, int delta) {
  TEditorState& e = Editor(g);
  editor::TEditorLevel level = e.Doc.Level();
  switch (row) {
    case RowWidth:
    case RowHeight: {
      const int w = level.Width + (row == RowWidth ? delta : 0), h = level.Height + (row == RowHeight ? delta : 0);
      // The document may refuse a size; then neither the view nor Dirty changes. The view is
      // fitted only after the resize, because FitEditorView reads the size from the document.
      if (e.Doc.Resize(w, h)) {
        e.Dirty = true;
        FitEditorView(g);
      }
      return;
    }
    // The clamp makes the last step shorter where needed: 10 less one step gives 0, not -15.
    case RowSnow: level.Snow = std::clamp(level.Snow + delta * SnowStep, 0, MaxSnow); break;
    case RowChests: level.Chests = StepCounter(level.Chests, delta); break;
    case RowSecrets: level.Secrets = StepCounter(level.Secrets, delta); break;
    default: return;
  }
  e.Doc.Change(level);
  e.Dirty = true;
}

// Rows stand 36 pixels apart from 120 down. Row 3 is the middle one of seven, so the backing in
// BuildEditorProps is centred on it, at 228.
float RowY(int row) { return 120.0f + 36.0f * static_cast<float>(row); }

}  // namespace

void BuildEditorProps(TGame& g) {
  TFormObjects& f = g.Form;
  const float W = static_cast<float>(g.Settings.ScreenWidth);
  CreatePlainSprite("HSEditorProps", W / 2 + 75.0f, RowY(3), 520.0f, 36.0f * static_cast<float>(RowCount) + 60.0f,
                    {0.0f, 0.0f, 0.05f, 0.85f}, 0, *f.WindowLayer3);
  const float left = W / 2 - 170.0f, right = W / 2 + 300.0f;
  for (int row = 0; row < RowCount; ++row) {
    const float y = RowY(row);
    // The tag is how RefreshEditorProps finds this text again to rewrite it.
    TSceneNode& text = CreateText(g, RowText(g, row), left, y - 9.0f, propstag::Row + row, 1.0f, THudAlign::Left,
                                  ColorLabel, *f.Texts);
    text.Hud.Font = THudFont::SystemPanel;
    if (row >= RowRussian) {
      // A title row takes the typing once clicked.
      CreatePlainSprite("HSField" + std::to_string(row), (left + right) / 2 - 10.0f, y, right - left + 10.0f, 28.0f,
                        {1.0f, 1.0f, 1.0f, 0.06f}, propstag::Field + row, *f.Buttons);
      continue;
    }
    // Minus comes first, plus 44 pixels to its right; the sprite and its sign share one tag.
    for (int sign = 0; sign < 2; ++sign) {
      const int tag = (sign == 0 ? propstag::Less : propstag::More) + row;
      TSceneNode& b =
          CreatePlainSprite("HSStep" + std::to_string(tag), right - 70.0f + 44.0f * static_cast<float>(sign), y, 28.0f,
                            28.0f, {0.2f, 0.2f, 0.4f, 0.8f}, tag, *f.Buttons);
      CreateText(g, sign == 0 ? "-" : "+", b.Position.x, y - 9.0f, tag, 1.0f, THudAlign::Centre, ColorTitle, *f.Texts)
          .Hud.Font = THudFont::SystemPanel;
    }
  }
}

// Rewrites the row texts in place, so the panel need not be built again after a click or a typed
// letter.
void RefreshEditorProps(TGame& g) {
  TEditorState& e = Editor(g);
  TSceneNode& texts = *g.Form.Texts;
  for (int i = 0; i < texts.ChildCount(); ++i) {
    TSceneNode& t = texts.Child(i);
    const int row = t.Tag - propstag::Row;
    // Form.Texts also holds the step signs and the editor's other labels; their tags fall outside
    // the rows.
    if (row < 0 || row >= RowCount) continue;
    const bool typing = e.PropsField == row;
    t.Hud.Text = RowText(g, row) + (typing ? "_" : "");
    t.Hud.Color = TintOf(typing ? ColorHover : ColorLabel);
  }
}

bool EditorPropsClick(TGame& g, int tag) {
  TEditorState& e = Editor(g);
  if (tag >= propstag::Less && tag < propstag::Less + RowCount) {
    Change(g, tag - propstag::Less, -1);
  } else if (tag >= propstag::More && tag < propstag::More + RowCount) {
    Change(g, tag - propstag::More, 1);
  } else if (tag >= propstag::Field && tag < propstag::Field + RowCount) {
    e.PropsField = tag - propstag::Field;
  } else {
    return false;
  }
  RefreshEditorProps(g);
  return true;
}

// Without a chosen title (-1) the key is left to the caller. While typing, Escape only ends the
// typing, and keys not named here return false.
bool EditorPropsKey(TGame& g, int key) {
  TEditorState& e = Editor(g);
  if (e.PropsField < 0) return false;
  if (key == vk::Enter || key == vk::Escape || key == vk::Tab) {
    e.PropsField = -1;
  } else if (key == vk::Backspace) {
    editor::TEditorLevel level = e.Doc.Level();
    // Only the two title rows have a field to click, so whatever is not RowRussian is the English
    // title.
    PopCharacter(e.PropsField == RowRussian ? level.RussianTitle : level.Title);
    e.Doc.Change(level);
  } else {
    return false;
  }
  RefreshEditorProps(g);
  return true;
}

bool EditorPropsChar(TGame& g, unsigned char ch) {
  TEditorState& e = Editor(g);
  if (e.PropsField < 0) return false;
  // Control characters are taken but not added: Backspace and Enter may arrive here as characters
  // too, and EditorPropsKey deals with them.
  if (ch < 32 || ch == 127) return true;
  editor::TEditorLevel level = e.Doc.Level();
  std::string& title = e.PropsField == RowRussian ? level.RussianTitle : level.Title;
  // The English title stays plain ASCII, as pack files keep it.
  if (e.PropsField == RowEnglish && ch >= 128) return true;
  if (ch == '#') return true;  // it would start a comment in the notation
  if (Characters(title) >= MaxTitle) return true;
  // One byte of the font's page may become several in UTF-8: 0xC0, a Cyrillic capital A, becomes
  // 0xD0 0x90.
  title += FromFontPage(std::string(1, static_cast<char>(ch)));
  e.Doc.Change(level);
  RefreshEditorProps(g);
  return true;
}

}  // namespace ug
