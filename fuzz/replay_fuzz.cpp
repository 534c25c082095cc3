// Replay files, read from memory without a game. A replay the reader accepts must hold its
// place line and steps whose fields carry no separator, and read back the same when
// written anew; a refused one holds no steps. A breach aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/ReplayFiles.h"

namespace {

bool Plain(const std::string& field) { return field.find_first_of(" \r\n") == std::string::npos; }

bool SameSteps(const ug::TReplayRead& a, const ug::TReplayRead& b) {
  if (a.Steps.size() != b.Steps.size()) return false;
  for (size_t i = 0; i < a.Steps.size(); ++i) {
    const ug::TReplay& x = a.Steps[i];
    const ug::TReplay& y = b.Steps[i];
    // A delay is written with 15 digits: the text, not the double, survives.
    if (x.Kind != y.Kind || x.Name != y.Name || x.Letter != y.Letter ||
        ug::FormatDelay(x.Delay) != ug::FormatDelay(y.Delay)) {
      return false;
    }
  }
  return true;
}

bool Accepted(const ug::TReplayRead& read) {
  bool ok = read.Place.has_value();
  for (const ug::TReplay& s : read.Steps) ok &= Plain(s.Name) && Plain(s.Letter);
  if (!ok) return false;
  const std::string again = ug::WriteReplayText(*read.Place, read.Steps);
  const ug::TReplayRead back = ug::ReadReplayText(again);
  return back.Fault == ug::TReplayFault::None && back.FirstLine == read.FirstLine && back.Place == read.Place &&
         SameSteps(read, back) && ug::WriteReplayText(*back.Place, back.Steps) == again;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ug::TReplayRead read = ug::ReadReplayText(text);
  static const std::string header = ug::ReadReplayText(ug::WriteReplayText("", {})).FirstLine;
  bool ok = text.substr(0, read.FirstLine.size()) == read.FirstLine;
  switch (read.Fault) {
    case ug::TReplayFault::None:
      ok &= read.FirstLine == header && Accepted(read);
      break;
    case ug::TReplayFault::Unknown:
      ok &= read.FirstLine != header && !read.Place && read.Steps.empty();
      break;
    case ug::TReplayFault::BrokenSteps:
      ok &= read.FirstLine == header && read.Steps.empty();
      break;
  }
  if (!ok) std::abort();
  return 0;
}
