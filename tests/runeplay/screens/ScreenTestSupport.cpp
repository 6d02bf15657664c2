/*
 * Extends the control fixture for the menu screens. SetUp writes four fonts, turns off save
 * encryption, and publishes the options, a new profile manager and an empty global state through
 * g_options and g_state. TearDown removes those only after the base teardown has removed the
 * windows. Helpers make and list profiles and send typed text, keys and clicks.
 */
#include "tests/runeplay/screens/ScreenTestSupport.h"

#include "kzlib/KZInput.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SProfileMgr.h"
#include "tests/support/MonoFont.h"

void ScreenTest::SetUp()
{
    ControlTest::SetUp();
    for (const char* font : {"txtDefaultPadHead", "txtHighScores", "txtHighScoresHiLight", "txtHowToPlayPage"})
        WriteMonoFont(files.dir(), font, GLYPH_WIDTH, LINE_HEIGHT);
    // Plain saves: the tests read them back as text.
    options.setInt("encryptSaves", 0);
    g_options = &options;
    profiles = std::make_unique<SProfileMgr>();
    state = std::make_unique<SGlobalState>(SGlobalState::Empty{});
    state->profileMgr = profiles.get();
    g_state = state.get();
}

void ScreenTest::TearDown()
{
    // The windows go first: some hold pictures and reach g_state.
    ControlTest::TearDown();
    g_state = nullptr;
    state.reset();
    profiles.reset();
    g_options = nullptr;
}

// Each name must be created; on any failure the ASSERT leaves this helper early. An empty list
// selects no profile.
void ScreenTest::makeProfiles(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        ASSERT_TRUE(profiles->createProfile(name)) << name;
    if (!names.empty()) {
        ASSERT_TRUE(profiles->setSelectedName(names.front()));
        ASSERT_TRUE(profiles->loadProfile(names.front()));
    }
}

std::vector<std::string> ScreenTest::profileNames()
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < profiles->getProfileCount(); ++i)
        names.push_back(profiles->getProfileName(i));
    return names;
}

void ScreenTest::typeText(const std::string& text)
{
    // The cast keeps bytes above 127 from turning into negative codes.
    for (char c : text)
        typeChar(static_cast<unsigned char>(c));
}

void ScreenTest::pressKey(uint32_t platformKey)
{
    keyDown(platformKey);
    keyUp(platformKey);
}

// Both events are queued before one processMessages call, so the window sees the down and the up
// together.
void ScreenTest::pressEngineKey(int32_t keyCode)
{
    KZInputEvent event;
    event.device = INPUTDEV_KEYBOARD;
    event.code = keyCode;
    event.action = INPUTACTION_DOWN;
    ws().postInputMessage(event);
    event.action = INPUTACTION_UP;
    ws().postInputMessage(event);
    ws().processMessages();
}

void ScreenTest::clickOn(const KZWindow* window)
{
    // Integer halves: a window at x 10 and 25 wide is clicked at x 22.
    click(window->getX() + window->getWidth() / 2, window->getY() + window->getHeight() / 2);
}
