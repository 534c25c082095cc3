// Every trace tag in the game's sources is well formed and used once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "platform/Trace.h"

namespace ug {
namespace {

TEST(TraceTags, WellFormedAndUniqueAcrossTheSources) {
  const std::filesystem::path src = std::filesystem::path(UG_SOURCE_DIR) / "src";
  // Any string literal in braces is a tag; so is whatever a guard, a TraceTag or a stage
  // is given as a literal.
  const std::regex literal(R"re("\{[^"\n]*\}")re");
  const std::regex given(R"re((?:Guarded\(\s*\w+\s*,|TraceTag\s+\w+\s*\(|\.Stage\()\s*"([^"\n]*)")re");
  std::map<std::string, std::string> seen;
  std::vector<std::string> problems;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    const std::string where = entry.path().lexically_relative(src).string();
    for (std::sregex_iterator it(body.begin(), body.end(), literal), end; it != end; ++it) {
      const std::string tag = it->str().substr(1, it->str().size() - 2);
      if (!IsWellFormedTag(tag)) problems.push_back(where + ": malformed tag " + tag);
      auto [at, fresh] = seen.emplace(tag, where);
      if (!fresh) problems.push_back(where + ": tag " + tag + " also in " + at->second);
    }
    for (std::sregex_iterator it(body.begin(), body.end(), given), end; it != end; ++it) {
      if (!IsWellFormedTag((*it)[1].str())) problems.push_back(where + ": malformed tag " + (*it)[1].str());
    }
  }
  EXPECT_GT(files, 10) << "the scan did not find the sources";
  EXPECT_GT(seen.size(), 10u) << "the scan found almost no tags";
  for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace ug
