#pragma once
// The languages of the interface. Every text the player reads is an English message id in
// the code, passed through Say, which finds its translation in the language's compiled
// catalogue (po/ holds their sources) and gives it in the font's page (platform/FontPage.h).
// English is the ids themselves. The console's answers, log lines and file formats never
// go through it.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ug {

enum class TLanguage : unsigned char { Russian, English, German, French, Spanish, Ukrainian };

// Every language, in the order the options step through them.
inline constexpr std::array<TLanguage, 6> AllLanguages = {TLanguage::Russian, TLanguage::English, TLanguage::German,
                                                          TLanguage::French,  TLanguage::Spanish, TLanguage::Ukrainian};

// "ru", "en", "de", "fr", "es" or "uk", as config.ini and the command line write them.
std::optional<TLanguage> ParseLanguage(std::string_view code);
const char* LanguageCode(TLanguage language);
// The language of a locale name as the environment writes it ("de_AT.UTF-8", "uk").
std::optional<TLanguage> LanguageOfLocale(std::string_view locale);
// The first of LANGUAGE (a list split by ":"), LC_ALL, LC_MESSAGES and LANG that names a
// language of the game; env reads a variable (nullptr when unset).
std::optional<TLanguage> SystemLanguage(const char* (*env)(const char*));

// The compiled catalogue of a language (empty for English, whose texts are the ids).
std::string_view CatalogueBytes(TLanguage language);

// The translation of a message id, UTF-8; the id itself when the catalogue lacks it.
std::string Translate(TLanguage language, std::string_view id, std::string_view context = {});
std::string TranslatePlural(TLanguage language, std::string_view singular, std::string_view plural, long count);

// The text in the language, in the font's page, its placeholders filled from args
// (UTF-8, see platform/TextFormat.h).
std::string Say(TLanguage language, std::string_view id);
std::string SayWith(TLanguage language, std::string_view id, std::span<const std::string> args);
// A text that has a form for each plural of its language, chosen by count.
std::string SayPluralWith(TLanguage language, std::string_view singular, std::string_view plural, long count,
                          std::span<const std::string> args);
// A short id that means two things is told apart by a context.
std::string SayIn(TLanguage language, std::string_view context, std::string_view id);

inline std::string SayArg(const std::string& s) { return s; }
inline std::string SayArg(std::string_view s) { return std::string(s); }
inline std::string SayArg(const char* s) { return s; }
template <typename T>
requires std::is_arithmetic_v<T> std::string SayArg(T v) { return std::to_string(v); }

template <typename... Args>
requires(sizeof...(Args) > 0) std::string Say(TLanguage language, std::string_view id, const Args&... args) {
  const std::string texts[] = {SayArg(args)...};
  return SayWith(language, id, texts);
}

// The count fills the first placeholder; more arguments follow it.
template <typename... Args>
std::string SayPlural(TLanguage language, std::string_view singular, std::string_view plural, long count,
                      const Args&... args) {
  const std::string texts[] = {std::to_string(count), SayArg(args)...};
  return SayPluralWith(language, singular, plural, count, texts);
}

}  // namespace ug
