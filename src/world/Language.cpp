/*
 * Turns message ids into text for the font, and language codes or locale names into languages. The
 * Say functions translate first, then fill in the arguments, and convert to the font's page last,
 * so arguments go in as UTF-8 and are converted along with the text. Lookups share no state: each
 * builds its catalogue from the language's bytes.
 */
#include "world/Language.h"

#include "platform/Catalogue.h"
#include "platform/FontPage.h"
#include "platform/TextFormat.h"

namespace ug {

// Made by the build from po/*.po (msgfmt, then embedded): the .mo bytes of a language
// code, or nothing.
std::string_view CompiledCatalogue(std::string_view code);

namespace {

// Indexed by the number of TLanguage, so the order must match the enum's.
constexpr const char* Codes[] = {"ru", "en", "de", "fr", "es", "uk"};

TCatalogue CatalogueOf(TLanguage language) { return TCatalogue(CatalogueBytes(language)); }

// Catalogues break lines with "\n" as translators write them; the font breaks at "\r".
std::string ForFont(std::string text) {
  // Arguments are already filled in by now, so a line break inside one becomes "\r" too.
  for (char& c : text) {
    if (c == '\n') c = '\r';
  }
  return ToFontPage(text);
}

}  // namespace

std::optional<TLanguage> ParseLanguage(std::string_view code) {
  for (TLanguage language : AllLanguages) {
    if (code == LanguageCode(language)) return language;
  }
  return std::nullopt;
}

const char* LanguageCode(TLanguage language) {
  const auto i = static_cast<size_t>(language);
  // A value outside the enum's range gives "ru".
  return i < std::size(Codes) ? Codes[i] : Codes[0];
}

std::optional<TLanguage> LanguageOfLocale(std::string_view locale) {
  // With no separator, find_first_of gives npos and substr keeps the whole name.
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  return ParseLanguage(code);
}

std::optional<TLanguage> SystemLanguage(const char* (*env)(const char*)) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    if (!value) continue;
    const std::string_view list = value;
    // The <= lets an empty last entry through, which matches no language. "pt_BR:de" fails on
    // "pt", then steps past the colon and gives German.
    for (size_t at = 0; at <= list.size();) {
      const size_t end = std::min(list.find(':', at), list.size());
      if (auto language = LanguageOfLocale(list.substr(at, end - at))) return language;
      at = end + 1;
    }
  }
  return std::nullopt;
}

std::string_view CatalogueBytes(TLanguage language) {
  return language == TLanguage::English ? std::string_view() : CompiledCatalogue(LanguageCode(language));
}

std::string Translate(TLanguage language, std::string_view id, std::string_view context) {
  return std::string(CatalogueOf(language).Find(id, context).value_or(id));
}

std::string TranslatePlural(TLanguage language, std::string_view singular, std::string_view plural, long count) {
  if (auto text = CatalogueOf(language).FindPlural(singular, count)) return std::string(*text);
  // Without a translation the English rule applies: only a count of 1 takes the singular, so 0
  // takes the plural.
  return std::string(count == 1 ? singular : plural);
}

std::string Say(TLanguage language, std::string_view id) { return ForFont(Translate(language, id)); }

std::string SayWith(TLanguage language, std::string_view id, std::span<const std::string> args) {
  return ForFont(FormatText(Translate(language, id), args));
}

std::string SayPluralWith(TLanguage language, std::string_view singular, std::string_view plural, long count,
                          std::span<const std::string> args) {
  return ForFont(FormatText(TranslatePlural(language, singular, plural, count), args));
}

std::string SayIn(TLanguage language, std::string_view context, std::string_view id) {
  return ForFont(Translate(language, id, context));
}

}  // namespace ug
