/*
 * Turns interface texts from the Russian written in the code into what the bitmap font draws, and
 * turns language settings into codes and back. Say is the centre: for English it scans one
 * constant table for the Russian text as key, and whatever that scan does not settle goes through
 * ToCp1251. TranslatedTexts walks the same table and hands out its keys, so a pair added there
 * reaches both functions with no other change. Nothing here keeps state between calls, so there is
 * no order of calls to respect.
 */
#include "world/Language.h"

#include <utility>

#include "platform/Cp1251.h"

namespace ug {
namespace {

// Russian as the code writes it, English as the player reads it. Pieces that are joined
// with numbers keep their spaces.
constexpr std::pair<std::string_view, std::string_view> English[] = {
    {"загрузка", "loading"},
    {"прохождение", "solution"},
    {"новая игра", "new game"},
    {"результаты", "high scores"},
    {"настройки", "options"},
    {"помощь", "help"},
    {"выход", "quit"},
    {"начать", "start"},
    {"в меню", "to menu"},
    {"ок", "ok"},
    {"уровень ", "level "},
    {"уровень", "level"},
    {" из ", " of "},
    {"нет наборов уровней", "no level packs"},
    {"сначала пройдите уровень ", "first finish level "},
    {"меню", "menu"},
    {"снова", "again"},
    {"пауза", "pause"},
    {"продолжить", "continue"},
    {"переиграть", "restart"},
    {"да", "yes"},
    {"нет", "no"},
    {"хотите выйти\rиз игры?", "do you want\rto quit?"},
    {"хотите выйти\rв главное меню?", "leave for\rthe main menu?"},
    {"начать уровень\rсначала?", "start the level\rover?"},
    {"хотите посмотреть\r\nпрохождение?", "watch\r\nthe solution?"},
    {"уровень пройден", "level complete"},
    {"бонус: ", "bonus: "},
    {"найдено секретов", "secrets found"},
    {"следующий", "next"},
    {"поздравляем!", "congratulations!"},
    {"вы прошли все уровни", "you finished every level"},
    {"ваш счет", "your score"},
    {"конец игры", "game over"},
    {"бегом к выходу!", "run to the exit!"},
    {"секрет ", "secret "},
    {"музыка", "music"},
    {"звуки", "sounds"},
    {"глубина цвета", "colour depth"},
    {" бит", " bit"},
    {"разрешение", "resolution"},
    {"режим", "mode"},
    {"полный экран", "full screen"},
    {"в окне", "window"},
    {"язык", "language"},
    {"русский", "russian"},
    {"английский", "english"},
    {"клавиатура", "keys"},
    {"геймпад: ", "gamepad: "},
    {"принять", "accept"},
    {"вверх:", "up:"},
    {"вниз:", "down:"},
    {"влево:", "left:"},
    {"вправо:", "right:"},
    {"удар:", "strike:"},
    {"вверх", "up"},
    {"вниз", "down"},
    {"лево", "left"},
    {"право", "right"},
    {"пробел", "space"},
    {"ввод", "enter"},
    {"нажмите\rклавишу", "press\ra key"},
    {"Вер. 1.2", "Ver. 1.2"},
    {"без имени", "no name"},
    {"барсук", "badger"},
    {"белка", "squirrel"},
    {"кабан", "boar"},
    {"кот", "cat"},
    {"лось", "elk"},
    {"сом", "catfish"},
    {"куница", "marten"},
    {"сурок", "marmot"},
    {"выхухоль", "desman"},
    {"недопустимое имя набора", "invalid pack name"},
    {"набор уровней повреждён", "the level pack is damaged"},
    {"в наборе нет места для уровня", "the pack has no room for another level"},
    {"не удалось записать набор уровней", "the level pack could not be written"},
    {"уровень пуст", "the level is empty"},
    {"прохождение уровня повреждено", "the level's solution is damaged"},
    // The level editor's checks (editor/Checks.cpp).
    {"нет героя", "no hero"},
    {"второй герой", "a second hero"},
    {"нет выхода", "no exit"},
    {"выход только в игровом слое", "an exit belongs in the play layer"},
    {"ворота только в игровом слое", "a gate belongs in the play layer"},
    {"ворота не помещаются в уровень", "the gate does not fit in the level"},
    {"над воротами нужны две пустые клетки", "a gate needs two free cells above it"},
    {"столб пружины не помещается в уровень", "the spring column does not fit in the level"},
    {"столб пружины упирается в выход, туннель или секрет", "the spring column runs into an exit, tunnel or secret"},
    {"плита не связана с воротами", "the plate is not linked to a gate"},
    {"плита должна вести к нижней клетке ворот", "a plate links to a gate's bottom cell"},
    {"туннель никуда не ведёт", "the tunnel leads nowhere"},
    {"туннель ведёт за пределы уровня", "the tunnel leads out of the level"},
    {"этому предмету связь не нужна", "this object takes no link"},
    {"этому предмету параметр не нужен", "this object takes no param"},
    {"у двери нет ключа", "the door has no key"},
    {"герой может уйти за край уровня", "the hero can walk off the level's edge"},
    {"уровень не собирается", "the level does not compile"},
};

}  // namespace

// The comparison is exact and case-sensitive: "en" gives English, while "EN", "en " or an empty
// string gives nullopt. The caller therefore has to choose the fallback language itself.
std::optional<TLanguage> ParseLanguage(std::string_view code) {
  if (code == "ru") return TLanguage::Russian;
  if (code == "en") return TLanguage::English;
  return std::nullopt;
}

// Gives back the codes ParseLanguage accepts, so a saved language reads back as the same one; a
// new language needs a branch in both. The result is a string literal, so the caller never frees
// it.
const char* LanguageCode(TLanguage language) { return language == TLanguage::English ? "en" : "ru"; }

// The key must match byte for byte, including spaces, punctuation and line breaks. "уровень "
// gives "level " and "уровень" gives "level", but "бонус:" without its final space misses the
// "бонус: " entry and comes out in Russian. Rewording a text at its call therefore means changing
// its key in the table too.
std::string Say(TLanguage language, std::string_view russian) {
  if (language == TLanguage::English) {
    for (const auto& [ru, en] : English) {
      // The English form skips ToCp1251 because the table's right-hand side is plain ASCII, whose
      // bytes are the same in UTF-8 and code page 1251. An English text with a character outside
      // ASCII would need converting here.
      if (ru == russian) return std::string(en);
    }
  }
  // Reached both for Russian and for an English lookup that found no key.
  return ToCp1251(russian);
}

// The keys come back in table order and still in UTF-8, ready to be passed to Say. The views point
// at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> TranslatedTexts() {
  std::vector<std::string_view> texts;
  for (const auto& [ru, en] : English) texts.push_back(ru);
  return texts;
}

}  // namespace ug
