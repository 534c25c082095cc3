// The shape of src/: folders include only the layers under them (the order is the list in
// ARCHITECTURE.md), and no file or function of src/ or tools/ grows past what one reader
// can hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Source = fs::path(UG_SOURCE_DIR) / "src";
const fs::path Tools = fs::path(UG_SOURCE_DIR) / "tools";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The numbered list under "## Layers" in ARCHITECTURE.md, bottom layer first.
std::vector<std::string> LayerOrder() {
  std::vector<std::string> layers;
  bool inList = false;
  const std::regex item(R"(^\d+\. `([a-z]+)/`)");
  for (const std::string& line : Lines(ReadText(fs::path(UG_SOURCE_DIR) / "ARCHITECTURE.md"))) {
    if (line.rfind("## ", 0) == 0) inList = line.rfind("## Layers", 0) == 0;
    std::smatch m;
    if (inList && std::regex_search(line, m, item)) layers.push_back(m[1]);
  }
  return layers;
}

std::vector<fs::path> SourceFiles(const fs::path& root = Source) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
  }
  return files;
}

// The folder of src/ a file lives in; "" for files directly in src/ (the program entry).
std::string FolderOf(const fs::path& file) {
  const fs::path rel = fs::relative(file, Source);
  return std::distance(rel.begin(), rel.end()) > 1 ? rel.begin()->string() : std::string();
}

// The source without comments, string or character literals (their text kept as spaces,
// line ends kept), so that braces can be counted.
std::string CodeOnly(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, Str, Chr } state = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '/' && next == '/') state = Line;
        else if (c == '/' && next == '*') state = Block;
        else if (c == '"') state = Str;
        else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) state = Chr;
        else continue;
        break;
      case Line:
        if (c == '\n') state = Code;
        break;
      case Block:
        if (c == '*' && next == '/') out[i + 1] = ' ', ++i, state = Code;
        break;
      case Str:
      case Chr:
        if (c == '\\') out[i] = ' ', ++i;
        else if (c == (state == Str ? '"' : '\'')) state = Code;
        break;
    }
    if (i < out.size() && out[i] != '\n') out[i] = ' ';
  }
  return out;
}

struct TLongFunction {
  int Line = 0;
  int Length = 0;
};

// Bodies of functions (a brace after a closing parenthesis, at namespace or class scope)
// longer than limit lines. Lambdas count toward the function they are in; initialiser
// lists of data tables (a brace after "=") do not count.
std::vector<TLongFunction> LongFunctions(const std::string& text, int limit) {
  const std::string code = CodeOnly(text);
  enum TScope { Outer, Function, Other };
  std::vector<std::pair<TScope, int>> open;  // scope kind, line of its brace
  std::vector<TLongFunction> found;
  int line = 1;
  size_t statementStart = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\n') ++line;
    if (c == ';') statementStart = i + 1;
    if (c == '{') {
      const bool atOuter = std::all_of(open.begin(), open.end(), [](auto& s) { return s.first == Outer; });
      std::string head = code.substr(statementStart, i - statementStart);
      head.erase(head.find_last_not_of(" \t\r\n") + 1);
      TScope kind = Other;
      if (atOuter) {
        const bool isType = std::regex_search(head, std::regex(R"(\b(namespace|class|struct|union|enum)\b[^()]*$)"));
        const bool isCall = std::regex_search(head, std::regex(R"(\)[\w\s:&<>,\->]*$)"));
        kind = isType ? Outer : isCall && head.find('=') == std::string::npos ? Function : Other;
        if (head.empty() || head.back() == '=') kind = Other;
      }
      open.emplace_back(kind, line);
      statementStart = i + 1;
    } else if (c == '}' && !open.empty()) {
      const auto [kind, from] = open.back();
      open.pop_back();
      if (kind == Function && line - from + 1 > limit) found.push_back({from, line - from + 1});
      statementStart = i + 1;
    }
  }
  return found;
}

TEST(Structure, FoldersIncludeOnlyTheLayersUnderThem) {
  const std::vector<std::string> layers = LayerOrder();
  ASSERT_GE(layers.size(), 5u) << "ARCHITECTURE.md lists the layers under \"## Layers\"";
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < layers.size(); ++i) rank[layers[i]] = i;
  rank[""] = layers.size();  // the program entry sits on top of everything

  std::set<std::string> folders;
  const std::regex include(R"re(^\s*#\s*include\s+"([a-z]+)/)re");
  for (const fs::path& file : SourceFiles()) {
    const std::string from = FolderOf(file);
    folders.insert(from);
    EXPECT_TRUE(rank.count(from)) << fs::relative(file, Source) << ": its folder has no place in the layer list";
    if (!rank.count(from)) continue;
    int n = 0;
    for (const std::string& line : Lines(ReadText(file))) {
      ++n;
      std::smatch m;
      if (!std::regex_search(line, m, include) || !rank.count(m[1])) continue;
      EXPECT_LE(rank[m[1]], rank[from]) << fs::relative(file, Source).string() << ":" << n << " includes "
                                        << m[1] << "/, a layer above " << (from.empty() ? "main" : from) << "/";
    }
  }
  for (const std::string& layer : layers) EXPECT_TRUE(folders.count(layer)) << layer << "/ is listed but missing";
}

// The game's sources and the tools beside it alike.
TEST(Structure, FilesAndFunctionsStaySmall) {
  std::vector<fs::path> files = SourceFiles(Source);
  for (const fs::path& file : SourceFiles(Tools)) files.push_back(file);
  for (const fs::path& file : files) {
    const std::string name = fs::relative(file, UG_SOURCE_DIR).string();
    const std::string text = ReadText(file);
    const auto lines = static_cast<int>(Lines(text).size());
    EXPECT_LE(lines, 600) << name << " has " << lines << " lines";
    for (const TLongFunction& f : LongFunctions(text, 80))
      ADD_FAILURE() << name << ":" << f.Line << ": a function of " << f.Length << " lines";
  }
}

// The measuring itself: a long function is found, data tables and lambdas are not
// counted on their own, comments and strings do not confuse the braces.
TEST(Structure, LongFunctionsAreFound) {
  auto body = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "  x += 1;  // }\n";
    return s;
  };
  const std::string text = "namespace a {\nstruct S {\n  int F() const {\n" + body(90) + "  }\n};\n" +
                           "const int Table[] = {\n" + body(0) + std::string(100, '\n') + "};\n" +
                           "void G() {\n  auto l = [] {\n" + body(10) + "  };\n  const char* s = \"{\";\n}\n}\n";
  const auto found = LongFunctions(text, 80);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Line, 3);
  EXPECT_EQ(found[0].Length, 92);
  EXPECT_TRUE(LongFunctions(text, 100).empty());
}

}  // namespace
