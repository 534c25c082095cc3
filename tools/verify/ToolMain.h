#pragma once
// What both tools' main functions share: the words read into a command, a refusal told
// with the usage (status 2), and an error that escapes the run told as one (status 1).
#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

namespace ug {

// "tool: why" on standard error; status 1.
inline int ToolError(const char* tool, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", tool, why.c_str());
  return 1;
}

template <class TCommand>
int ToolMain(int argc, char** argv, const char* tool, const char* usage,
             std::variant<TCommand, std::string> (*parse)(const std::vector<std::string>&),
             int (*run)(const TCommand&)) {
  const auto parsed = parse(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* why = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s: %s\n%s", tool, why->c_str(), usage);
    return 2;
  }
  try {
    return run(std::get<TCommand>(parsed));
  } catch (const std::exception& e) {
    // The working folder has gone with the run's stack; only the reason is left to tell.
    return ToolError(tool, e.what());
  }
}

}  // namespace ug
