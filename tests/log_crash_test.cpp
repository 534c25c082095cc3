// The log file's three writes, the crash report and the crash hooks.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "platform/Trace.h"
#include "rules/LevelStart.h"
#include "support/TestGame.h"

namespace ug {
namespace {

// Checks the log and the crash guard by exact text, which works because the test clock stands at
// 16.12.2026 14:03:07 and each test game writes into its own folder. A failure inside Guarded goes
// to a message box, then to a report file and, with a screen, a JPEG, and ends in the platform's
// exit function. The in-process tests receive that exit as a TProcessExit exception and can then
// look at what was left behind. The last tests let a child process really end and read its report
// from the shared folder.
TEST(Log, StartEmptiesAndLinesAreStamped) {
  test::TTestGame g;
  const std::string& log = g->Paths.LogFile;
  StartLog(log, "Game started: first run");
  AppendLine(log, "old line", true);
  StartLog(log, "Game started: " + LogDate(g.Clock.Now()) + " " + LogTime(g.Clock.Now()));
  AppendLine(log, "Game version: x", true);
  // False leaves the line open, so the next append continues it: "no end" and " here" become one
  // line.
  AppendLine(log, "no end", false);
  AppendLine(log, " here", true);
  LogLine(*g, "Read file config.ini");
  EXPECT_EQ(g.ReadFile("log.txt"),
            "Game started: 16.12.2026 14:03:07\r\n"
            "Game version: x\r\n"
            "no end here\r\n"
            "[14:03:07]: Read file config.ini\r\n");
}

TEST(Log, AppendCreatesAMissingFile) {
  test::TTestGame g;
  // StartLog has not run here, so the append itself has to create log.txt.
  LogLine(*g, "first");
  EXPECT_EQ(g.ReadFile("log.txt"), "[14:03:07]: first\r\n");
}

// Under UGRAK_REPORT_STARTUP the lines also tell the milliseconds since the process began.
TEST(Log, MillisecondsWhenAsked) {
  test::TTestGame g;
  g->Log.Milliseconds = true;
  LogLine(*g, "Load file font.tga");
  const std::string line = g.ReadFile("log.txt");
  // The elapsed time differs from run to run, so only its shape is matched: digits, a point and
  // one decimal, as in "12.3 ms".
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(\[14:03:07, [0-9]+\.[0-9] ms\]: Load file font\.tga\r\n)"))) << line;
}

TEST(Trace, TagShape) {
  EXPECT_TRUE(IsWellFormedTag("{ABCDE-1234-XYZ-00000-Z9Z9}"));
  // Each string breaks one rule: a last group of three characters instead of four, lower case,
  // square brackets, an underscore for a hyphen, a trailing space, and nothing at all.
  for (const char* bad : {"{ABCDE-1234-XYZ-00000-Z9Z}", "{abcde-1234-XYZ-00000-Z9Z9}",
                          "[ABCDE-1234-XYZ-00000-Z9Z9]", "{ABCDE_1234-XYZ-00000-Z9Z9}",
                          "{ABCDE-1234-XYZ-00000-Z9Z9} ", ""}) {
    EXPECT_FALSE(IsWellFormedTag(bad)) << bad;
  }
}

// Both names carry the test clock's day, month, year and time: 16.12.26 14:03:07 gives
// 161226140307. Another starting time for the clock would change them.
constexpr char ReportFile[] = "err_161226140307.log";
constexpr char ShotFile[] = "scr_161226140307.jpg";

// The head holds what differs between failures; the rest is compared character for character, so
// it has to change together with the game's text. The screenshot's path is named even when no
// picture is written.
std::string ExpectedReport(const test::TTestGame& g, const std::string& head) {
  const std::string folder = g.Folder.string() + "/";
  return head +
         "The program made critical mistake.\r\nBoth the screenshot and the saving of all useful "
         "information about\r\ncurrent state of game was made automaticaly into game folder "
         "as:\r\n\r\n" +
         folder + ShotFile + "\r\n" + folder + ReportFile +
         "\r\n\r\nPlease send these files to tecnical support for taking away of this "
         "mistake.\r\nSorry for such situation. Just now program will be closed.";
}

TEST(Crash, GuardReportsTagMessageAndClass) {
  test::TTestGame g;
  try {
    Guarded(*g, "{AAAAA-1111-BBB-22222-CCCC}", [] { throw std::runtime_error("boom"); });
    FAIL() << "the guard returned";
  } catch (const TProcessExit& e) {
    EXPECT_EQ(e.Code, 1);
  }
  const std::string report = ExpectedReport(
      g,
      "Error code: {AAAAA-1111-BBB-22222-CCCC}\r\n\r\nboom\r\n\r\n"
      "Type of eclusion std::runtime_error, adress 0x00000000\r\n\r\n");
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  EXPECT_EQ(g.Boxes.Shown[0].Caption, "Critical error ");
  EXPECT_EQ(g.Boxes.Shown[0].Icon, TMsgIcon::Error);
  EXPECT_EQ(g.Boxes.Shown[0].Text, report);
  // The file holds the same text as the box, between two ruled lines.
  EXPECT_EQ(g.ReadFile(ReportFile),
            "---------------< Error msg >---------------\r\n" + report +
                "\r\n-------------------------------------------\r\n");
  // Headless there is no screen: no picture is written.
  EXPECT_FALSE(std::filesystem::exists(g.Folder / ShotFile));
}

TEST(Crash, InnermostGuardReportsAndAFailureWithoutMessage) {
  test::TTestGame g;
  // The inner guard's exit passes through the outer guard as a TProcessExit. The outer one must
  // let it go by, or a second box would appear.
  EXPECT_THROW(Guarded(*g, "{OUTER-1111-BBB-22222-CCCC}",
                       [&] {
                         // An int carries no message, so the report goes straight from the error
                         // code to the type.
                         Guarded(*g, "{INNER-1111-BBB-22222-CCCC}", [] { throw 42; });
                       }),
               TProcessExit);
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  EXPECT_EQ(g.Boxes.Shown[0].Text.rfind("Error code: {INNER-1111-BBB-22222-CCCC}\r\n\r\n"
                                        "Type of eclusion int, adress",
                                        0),
            0u)
      << g.Boxes.Shown[0].Text;
}

TEST(Crash, SecondCrashInTheSameSecondReplacesTheReport) {
  test::TTestGame g;
  EXPECT_THROW(Guarded(*g, "{AAAAA-1111-BBB-22222-CCCC}", [] { throw std::logic_error("a"); }),
               TProcessExit);
  // The clock has not moved since the first crash, so both reports get the same file name; the
  // second must replace the text, not add to it.
  EXPECT_THROW(Guarded(*g, "{DDDDD-1111-BBB-22222-CCCC}", [] { throw std::logic_error("b"); }),
               TProcessExit);
  EXPECT_NE(g.ReadFile(ReportFile).find("{DDDDD-1111-BBB-22222-CCCC}"), std::string::npos);
  EXPECT_EQ(g.ReadFile(ReportFile).find("{AAAAA-1111-BBB-22222-CCCC}"), std::string::npos);
}

class TFakeScreen final : public IScreenCapture {
 public:
  std::optional<TImage> CaptureScreen() override {
    TImage image;
    image.Width = 8;
    image.Height = 4;
    image.Rgba.assign(8 * 4 * 4, 200);
    return image;
  }
};

TEST(Crash, ScreenshotIsAJpegWhenThereIsAScreen) {
  test::TTestGame g;
  TFakeScreen screen;
  // The test game has no screen, so a second game is built on the same folder and boxes with the
  // fake one. Its exit function throws too, which keeps the test running.
  TPlatform platform{g.Clock, g.Boxes, screen, g.Input, g.Audio, [](int code) { throw TProcessExit{code}; }};
  TGame game(platform, g.Folder.string());
  EXPECT_THROW(Guarded(game, "{AAAAA-1111-BBB-22222-CCCC}", [] { throw std::runtime_error("x"); }),
               TProcessExit);
  const std::string jpeg = g.ReadFile(ShotFile);
  ASSERT_GE(jpeg.size(), 4u);
  // A JPEG starts with the bytes FF D8.
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
}

// A log that cannot be written (a full disk, a lost folder) is said once on stderr; the
// game runs on without it.
TEST(Log, AnUnwritableLogIsSaidOnceAndTheGameRunsOn) {
  test::TTestGame g;
  g->Paths.LogFile = (g.Folder / "no-such-folder" / "log.txt").string();
  testing::internal::CaptureStderr();
  // The missing level may bring up a message box of its own; only the crash caption is ruled out
  // below.
  EXPECT_NO_THROW(LoadLevel(*g, "missing.vkl", -1));
  LogLine(*g, "one more");
  const std::string said = testing::internal::GetCapturedStderr();
  const auto first = said.find(g->Paths.LogFile);
  ASSERT_NE(first, std::string::npos) << said;
  // Searching again from just past the first hit shows that the path is named once, though LogLine
  // tried to write after the load.
  EXPECT_EQ(said.find(g->Paths.LogFile, first + 1), std::string::npos) << said;
  for (const auto& box : g.Boxes.Shown) EXPECT_NE(box.Caption, "Critical error ");
  EXPECT_FALSE(std::filesystem::exists(g.Folder / "no-such-folder"));
}

// Failures that no guard sees: the process really ends, so these run in a child.
// The fork-style child shares the parent's working folder, where it leaves its report.
class CrashHooksDeathTest : public ::testing::Test {};

// The failure is a plain function pointer, so the lambdas passed in cannot capture anything.
void CrashInChild(const std::filesystem::path& folder, void (*failure)()) {
  ManualClock clock;
  RecordedMessageBoxes boxes;
  NoScreen screen;
  ScriptedInput input;
  SilentAudio audio;
  // _Exit ends the child at once, without running destructors or exit handlers. Throwing, as the
  // other tests do, could not leave a terminate or signal handler.
  TPlatform platform{clock, boxes, screen, input, audio, [](int code) { std::_Exit(code); }};
  TGame game(platform, folder.string());
  InstallCrashHandlers(game.Log);
  failure();
}

TEST_F(CrashHooksDeathTest, TerminateAndSignalsReachTheCrashHandler) {
  test::TTestGame g;
  EXPECT_EXIT(CrashInChild(g.Folder, [] { std::terminate(); }), ::testing::ExitedWithCode(1), "");
  EXPECT_NE(g.ReadFile(ReportFile).find("Unhandled failure"), std::string::npos);

  // ExitedWithCode(1) does not match a process killed by a signal, so this passes only if the
  // handler took SIGSEGV and left through the exit function. Each child starts with a fresh clock,
  // so its report replaces the one before.
  EXPECT_EXIT(CrashInChild(g.Folder, [] { std::raise(SIGSEGV); }), ::testing::ExitedWithCode(1), "");
  EXPECT_NE(g.ReadFile(ReportFile).find("Type of eclusion SIGSEGV"), std::string::npos);

  EXPECT_EXIT(CrashInChild(g.Folder,
                           [] {
                             try {
                               throw std::out_of_range("index 7");
                             } catch (...) {
                               // Called inside the catch block, terminate still has a current
                               // exception, from which the message and type can be read; the first
                               // case has none and reports "Unhandled failure".
                               std::terminate();
                             }
                           }),
              ::testing::ExitedWithCode(1), "");
  const std::string report = g.ReadFile(ReportFile);
  // No guard was involved, so the report opens with the message and has no error code line.
  EXPECT_EQ(report.find("---------------< Error msg >---------------\r\nindex 7\r\n\r\n"
                        "Type of eclusion std::out_of_range"),
            0u)
      << report;
}

}  // namespace
}  // namespace ug
