// The game stands still without the focus, and full screen steps aside meanwhile.
#include <gtest/gtest.h>

#include "support/TestGame.h"
#include "ui/Focus.h"

namespace ug {
namespace {

struct Focus : ::testing::Test {
  Focus() {
    g.Ui.FocusHandlers = true;  // as at the end of loading
    g.AudioActive = true;
    g.Cadencer.SetEnabled(true);
  }
  test::TTestGame t;
  TGame& g = *t;
};

TEST_F(Focus, NothingHappensBeforeLoadingHasEnded) {
  g.Ui.FocusHandlers = false;
  PauseGame(g);
  EXPECT_TRUE(g.Cadencer.Enabled());
  EXPECT_FALSE(t.Audio.Paused);
}

TEST_F(Focus, AWindowPausesAndResumes) {
  g.Settings.FullScreen = false;
  PauseGame(g);
  EXPECT_FALSE(g.Cadencer.Enabled());
  EXPECT_TRUE(t.Audio.Paused);
  EXPECT_FALSE(g.Video.Minimised);
  ResumeGame(g);
  EXPECT_TRUE(g.Cadencer.Enabled());
  EXPECT_FALSE(t.Audio.Paused);
  EXPECT_FALSE(g.Video.FullScreen.Active);
}

TEST_F(Focus, FullScreenStepsAsideAndComesBack) {
  g.Settings.FullScreen = true;
  g.Video.FullScreen.Active = true;
  PauseGame(g);
  EXPECT_FALSE(g.Video.FullScreen.Active) << "the desktop gets its mode back";
  EXPECT_TRUE(g.Video.Minimised);
  EXPECT_TRUE(g.Video.Main.Visible);
  EXPECT_FALSE(g.Cadencer.Enabled());
  // Showing the window while pausing activates it: that is not the player coming back.
  ResumeGame(g);
  EXPECT_FALSE(g.Cadencer.Enabled());
  EXPECT_TRUE(t.Audio.Paused);
  EXPECT_TRUE(g.Video.Minimised);
  // The player comes back.
  ResumeGame(g);
  EXPECT_TRUE(g.Cadencer.Enabled());
  EXPECT_FALSE(t.Audio.Paused);
  EXPECT_TRUE(g.Video.FullScreen.Active);
  EXPECT_FALSE(g.Video.Minimised);
  EXPECT_FALSE(g.Video.Main.Visible);
}

}  // namespace
}  // namespace ug
