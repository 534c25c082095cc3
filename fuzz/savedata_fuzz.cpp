// save.dat's "savedata" text, read from memory without a game (the collection around it
// has its own target). What the reader accepts holds at most nine scores, pack lines only
// after all nine, no field with its separator, and reads back the same when written anew
// with the missing scores as empty ones. A breach aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persist/SaveData.h"

namespace {

bool Plain(const std::string& field) { return field.find_first_of("|\r\n") == std::string::npos; }

bool Same(const ug::TSaveRecord& a, const ug::TSaveRecord& b) {
  if (a.Scores.size() != b.Scores.size() || a.Packs.size() != b.Packs.size()) return false;
  for (size_t i = 0; i < a.Scores.size(); ++i) {
    if (a.Scores[i].Name != b.Scores[i].Name || a.Scores[i].Score != b.Scores[i].Score) return false;
  }
  for (size_t i = 0; i < a.Packs.size(); ++i) {
    if (a.Packs[i].FileName != b.Packs[i].FileName || a.Packs[i].Completed != b.Packs[i].Completed) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = ug::ReadSaveText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read) return 0;
  ug::TSaveRecord record = *read;
  bool ok = record.Scores.size() <= 9 && (record.Scores.size() == 9 || record.Packs.empty());
  for (const ug::THighScore& s : record.Scores) ok &= Plain(s.Name);
  for (const ug::TPackProgress& p : record.Packs) ok &= Plain(p.FileName);
  record.Scores.resize(9);
  const auto back = ug::ReadSaveText(ug::WriteSaveText(record));
  ok &= back && Same(record, *back);
  if (!ok) std::abort();
  return 0;
}
