// The media player: hidden and idle until needed, loading a file without
// playing it, with its stored settings applied.
#include "forms_test_support.h"

#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using forms_testing::WindowHolder;

// Adds the player to the client area with no index, then hides it. Each test starts from a hidden
// player.
forms::MediaPlayer& addPlayer(forms::Form& form)
{
    auto& player = form.add<forms::MediaPlayer>(form.clientArea(), "WindowsMediaPlayer1", std::nullopt);
    player.move(8400, 960, 3375, 495);
    player.setVisible(false);
    return player;
}

TEST(MediaPlayer, HiddenAndWithoutEngineUntilShown)
{
    WindowHolder w;
    auto& player = addPlayer(*w);
    player.setTabIndex(0);
    w->showWindow();
    // A hidden player has no engine yet, and its tab index of 0 still does not make it focusable,
    // so the window has no first focus element.
    EXPECT_FALSE(player.engineCreated());
    EXPECT_FALSE(player.widget()->isVisible());
    EXPECT_FALSE(player.canTakeFocus());
    EXPECT_EQ(w->firstFocusElement(), nullptr);

    // Showing the player creates its engine and lets it take focus, but does not start playback.
    player.setVisible(true);
    EXPECT_TRUE(player.engineCreated());
    EXPECT_TRUE(player.canTakeFocus());
    EXPECT_FALSE(player.playing());
}

TEST(MediaPlayer, GivenAFileItLoadsItWithoutPlaying)
{
    WindowHolder w;
    auto& player = addPlayer(*w);
    // Stored volume 51 with mute off. These are applied once the engine exists.
    player.setStoredSettings(51, false, false);
    w->showWindow();
    player.setVisible(true);
    player.setUrl(WORDHOARD_TEST_MP3);
    EXPECT_EQ(player.url(), WORDHOARD_TEST_MP3);
    // Loading is asynchronous, so this waits up to 20 seconds for the file to load.
    ASSERT_TRUE(player.waitForLoaded(20000));
    // Gives a playback start that would follow loading a moment to show up before checking that
    // nothing plays.
    QTest::qWait(100);
    EXPECT_FALSE(player.playing());

    auto* volume = player.widget()->findChild<QSlider*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(volume, nullptr);
    const auto sliders = player.widget()->findChildren<QSlider*>();
    // The test takes the last slider found under the player widget to be the volume control.
    EXPECT_EQ(sliders.last()->value(), 51) << "the stored volume";
}

TEST(MediaPlayer, SettingsBeforeTheEngineAreKeptAndAFileNeedsNoShowing)
{
    WindowHolder w;
    auto& player = addPlayer(*w);
    // Settings given before the engine exists must already show in the controls: mute on and
    // volume 30.
    player.setStoredSettings(30, true, false);
    EXPECT_FALSE(player.engineCreated());
    const auto buttons = player.widget()->findChildren<QToolButton*>();
    // The only checkable tool button is taken to be the mute button.
    const auto mute = std::find_if(buttons.begin(), buttons.end(), [](auto* b) { return b->isCheckable(); });
    ASSERT_NE(mute, buttons.end());
    EXPECT_TRUE((*mute)->isChecked());

    // Setting a URL creates the engine even while the player is hidden.
    player.setUrl("/nonexistent-wordhoard/mp3/.mp3"); // a missing file: no dialog, no crash
    EXPECT_TRUE(player.engineCreated());
    // A missing file never reports loaded, so the two-second wait returns false.
    EXPECT_FALSE(player.waitForLoaded(2000));
    EXPECT_FALSE(player.playing());
}

} // namespace
