#pragma once
// The two languages of the interface. Every text the player reads is written in the code
// in Russian (UTF-8) and passed through Say, which gives it in code page 1251 for the
// bitmap font: the Russian text as it stands, or its English form from one table. The
// console's answers, log lines and file formats never go through it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ug {

enum class TLanguage : unsigned char { Russian, English };

// "ru" or "en", as config.ini and the command line write them.
std::optional<TLanguage> ParseLanguage(std::string_view code);
const char* LanguageCode(TLanguage language);

// The text in the language, code page 1251. A Russian text with no English form (a fault
// the tests catch) is given in Russian rather than not at all.
std::string Say(TLanguage language, std::string_view russian);

// Every Russian text the English table knows, for the tests.
std::vector<std::string_view> TranslatedTexts();

}  // namespace ug
