/*
 * Looks up translations directly in the bytes of a compiled catalogue. Word reads one number in
 * the file's byte order, String follows a table entry to its text, and IndexOf searches the sorted
 * ids once Valid has accepted the tables; Find and FindPlural then take the translation of the
 * same index. For plurals, the rule in the header entry is evaluated for the count by a small
 * parser, and its result picks one of the forms stored behind one another.
 */
#include "platform/Catalogue.h"

#include <cstring>

namespace ug {
namespace {

// Swapped is Magic as it reads when the file was written in the other byte order.
constexpr std::uint32_t Magic = 0x950412de;
constexpr std::uint32_t Swapped = 0xde120495;

std::uint32_t Swap(std::uint32_t v) { return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24); }

// A recursive-descent evaluator of the C subset Plural-Forms use. It evaluates as it
// parses; nesting is bounded so a hostile header cannot exhaust the stack.
class TPluralParser {
 public:
  TPluralParser(std::string_view text, long n) : Text(text), N(n) {}

  // Text left over after a complete expression is a failure too, so "n 1" gives nothing.
  std::optional<long> Run() {
    const long v = Ternary(0);
    Skip();
    if (Failed || At != Text.size()) return std::nullopt;
    return v;
  }

 private:
  void Skip() {
    while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\t' || Text[At] == '\n')) ++At;
  }
  bool Eat(std::string_view token) {
    Skip();
    if (Text.substr(At, token.size()) != token) return false;
    // "<" must not take the first half of "<=", nor "!" of "!=".
    if (token.size() == 1 && At + 1 < Text.size() && Text[At + 1] == '=' && std::strchr("<>!=", token[0])) return false;
    At += token.size();
    return true;
  }
  // The 0 is only a filler that lets the callers unwind; Run discards the value once Failed is
  // set.
  long Fail() {
    Failed = true;
    return 0;
  }

  // Both branches are evaluated, because parsing is what moves At past them; a division by zero in
  // the branch not chosen therefore fails the whole expression.
  long Ternary(int depth) {
    if (depth > 64) return Fail();
    const long condition = Or(depth);
    if (!Eat("?")) return condition;
    const long yes = Ternary(depth + 1);
    if (!Eat(":")) return Fail();
    const long no = Ternary(depth + 1);
    return condition ? yes : no;
  }
  // The right operand is called before v is looked at: with v first, C's short circuit would skip
  // the call and leave its text unread. And does the same.
  long Or(int depth) {
    long v = And(depth);
    while (Eat("||")) v = (And(depth) || v) ? 1 : 0;
    return v;
  }
  long And(int depth) {
    long v = Equality(depth);
    while (Eat("&&")) v = (Equality(depth) && v) ? 1 : 0;
    return v;
  }
  long Equality(int depth) {
    long v = Relation(depth);
    for (;;) {
      if (Eat("=="))
        v = v == Relation(depth);
      else if (Eat("!="))
        v = v != Relation(depth);
      else
        return v;
    }
  }
  long Relation(int depth) {
    long v = Sum(depth);
    for (;;) {
      if (Eat("<="))
        v = v <= Sum(depth);
      else if (Eat(">="))
        v = v >= Sum(depth);
      else if (Eat("<"))
        v = v < Sum(depth);
      else if (Eat(">"))
        v = v > Sum(depth);
      else
        return v;
    }
  }
  // Folds from the left as C does: 7-2-1 gives 4.
  long Sum(int depth) {
    long v = Product(depth);
    for (;;) {
      if (Eat("+"))
        v += Product(depth);
      else if (Eat("-"))
        v -= Product(depth);
      else
        return v;
    }
  }
  long Product(int depth) {
    long v = Unary(depth);
    for (;;) {
      // At most one of the three is eaten per turn, since each test runs only if those before it
      // failed.
      const bool times = Eat("*"), divide = !times && Eat("/"), rest = !times && !divide && Eat("%");
      if (!times && !divide && !rest) return v;
      const long r = Unary(depth);
      if (times)
        v *= r;
      else if (r == 0)
        return Fail();
      else
        v = divide ? v / r : v % r;
    }
  }
  long Unary(int depth) {
    if (depth > 64) return Fail();
    if (Eat("!")) return !Unary(depth + 1);
    Skip();
    if (At < Text.size() && Text[At] == 'n') {
      ++At;
      return N;
    }
    if (Eat("(")) {
      const long v = Ternary(depth + 1);
      return Eat(")") ? v : Fail();
    }
    long v = 0;
    // Nine digits at most, so the value fits a 32-bit long; a tenth digit stays unread and makes
    // the parse fail.
    const size_t start = At;
    while (At < Text.size() && Text[At] >= '0' && Text[At] <= '9' && At - start < 9) v = v * 10 + (Text[At++] - '0');
    return At > start ? v : Fail();
  }

  std::string_view Text;
  long N;
  size_t At = 0;
  bool Failed = false;
};

// The part of a header line after "Key:", to the end of the line.
std::string_view HeaderField(std::string_view header, std::string_view key) {
  // The key counts only at the start of a line. The last line may lack its newline, hence the min
  // with the size.
  for (size_t at = 0; at < header.size();) {
    const size_t end = std::min(header.find('\n', at), header.size());
    const std::string_view line = header.substr(at, end - at);
    if (line.starts_with(key)) return line.substr(key.size());
    at = end + 1;
  }
  return {};
}

}  // namespace

std::optional<long> EvaluatePlural(std::string_view expression, long n) { return TPluralParser(expression, n).Run(); }

std::optional<std::uint32_t> TCatalogue::Word(std::uint32_t at) const {
  // Comparing with size - 4, after the size check, avoids the wrap that at + 4 could have near the
  // top of the range.
  if (Bytes.size() < 4 || at > Bytes.size() - 4) return std::nullopt;
  std::uint32_t v = 0;
  std::memcpy(&v, Bytes.data() + at, 4);
  std::uint32_t magic = 0;
  std::memcpy(&magic, Bytes.data(), 4);
  return magic == Swapped ? Swap(v) : v;
}

// The sums are done in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass
// as an empty table.
bool TCatalogue::Valid() const {
  const auto magic = Word(0), count = Word(8), originals = Word(12), translations = Word(16);
  if (!magic || (*magic != Magic && Swap(*magic) != Magic) || !count || !originals || !translations) return false;
  const std::uint64_t size = Bytes.size(), tableBytes = std::uint64_t{*count} * 8;
  return *originals + tableBytes <= size && *translations + tableBytes <= size;
}

// A table entry is eight bytes, length and then offset: entry 3 of a table at 28 has them at 52
// and 56. The length is compared with what remains after the offset, so no sum can overflow.
std::optional<std::string_view> TCatalogue::String(std::uint32_t table, std::uint32_t index) const {
  const auto length = Word(table + index * 8), offset = Word(table + index * 8 + 4);
  if (!length || !offset || *offset > Bytes.size() || *length > Bytes.size() - *offset) return std::nullopt;
  return Bytes.substr(*offset, *length);
}

// Binary search over the half-open range low to high. Its Valid check is also what lets the
// callers dereference Word(16) after a hit.
std::optional<std::uint32_t> TCatalogue::IndexOf(std::string_view key) const {
  if (!Valid()) return std::nullopt;
  const std::uint32_t originals = *Word(12);
  // msgfmt sorts the ids; a plural entry's id is its singular up to the first NUL.
  std::uint32_t low = 0, high = *Word(8);
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    const auto original = String(originals, mid);
    if (!original) return std::nullopt;
    const std::string_view id = original->substr(0, original->find('\0'));
    if (id == key) return mid;
    if (id < key)
      low = mid + 1;
    else
      high = mid;
  }
  return std::nullopt;
}

// A context is joined to the id by the byte 4, as msgfmt stores it. An empty translation counts as
// missing, and of a plural entry the first form is returned.
std::optional<std::string_view> TCatalogue::Find(std::string_view id, std::string_view context) const {
  const std::string key = context.empty() ? std::string(id) : std::string(context) + '\x04' + std::string(id);
  const auto index = IndexOf(key);
  if (!index) return std::nullopt;
  const auto text = String(*Word(16), *index);
  if (!text || text->empty()) return std::nullopt;
  return text->substr(0, text->find('\0'));
}

int TCatalogue::PluralForm(long count) const {
  const auto header = Find("");
  if (!header) return 0;
  std::string_view rule = HeaderField(*header, "Plural-Forms:");
  // The "nplurals=" before it cannot match, having an s ahead of its equals sign.
  const size_t plural = rule.find("plural=");
  if (plural == std::string_view::npos) return 0;
  rule = rule.substr(plural + 7);
  rule = rule.substr(0, rule.find(';'));
  const auto form = EvaluatePlural(rule, count);
  // A rule that fails or leaves 0..15 falls back to form 0, which also bounds the walk in
  // FindPlural.
  return form && *form >= 0 && *form < 16 ? static_cast<int>(*form) : 0;
}

std::optional<std::string_view> TCatalogue::FindPlural(std::string_view id, long count) const {
  const auto index = IndexOf(id);
  if (!index) return std::nullopt;
  auto forms = String(*Word(16), *index);
  if (!forms) return std::nullopt;
  // Each step drops one form: for form 2, "a", "b", "c" separated by NULs become "b", "c" and then
  // "c". Running out of forms gives nothing, not another form.
  for (int form = PluralForm(count); form > 0; --form) {
    const size_t end = forms->find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    forms = forms->substr(end + 1);
  }
  const std::string_view text = forms->substr(0, forms->find('\0'));
  return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace ug
