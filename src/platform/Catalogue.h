#pragma once
// A compiled message catalogue (the .mo format msgfmt writes), read in place: lookups
// search its sorted table, so a catalogue is its bytes and nothing is built from them.
// Damaged bytes never crash a lookup; they find nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ug {

class TCatalogue {
 public:
  TCatalogue() = default;
  explicit TCatalogue(std::string_view bytes) : Bytes(bytes) {}

  // Whether the bytes carry a .mo header whose tables lie inside them.
  bool Valid() const;
  // The translation of a message id (with its context, if any), or nothing.
  std::optional<std::string_view> Find(std::string_view id, std::string_view context = {}) const;
  // The translation of a plural message for the count, by the catalogue's own plural rule;
  // nothing when the id is missing or the rule picks a form it lacks.
  std::optional<std::string_view> FindPlural(std::string_view id, long count) const;
  // Which plural form the catalogue's rule gives the count (0 when it has none).
  int PluralForm(long count) const;

 private:
  std::optional<std::uint32_t> Word(std::uint32_t at) const;
  std::optional<std::string_view> String(std::uint32_t table, std::uint32_t index) const;
  std::optional<std::uint32_t> IndexOf(std::string_view key) const;

  std::string_view Bytes;
};

// Evaluates a Plural-Forms expression ("n%10==1 && n%100!=11 ? 0 : 1", C syntax) for n;
// nothing when it does not parse.
std::optional<long> EvaluatePlural(std::string_view expression, long n);

}  // namespace ug
