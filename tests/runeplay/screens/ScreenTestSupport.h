#pragma once
// Set-up of the menu screen tests: the control fixture with in-memory
// preferences for the saves, the option set, a profile manager and the
// high scores and story reached through g_state, and the extra fonts of the
// screens.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZPropertySet.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SProfileMgr.h"
#include "tests/runeplay/windows/ControlTestSupport.h"
#include "tests/support/TestPlatform.h"

// Platform key codes beyond the control fixture's.
constexpr uint32_t MACKEY_UP = 0x7E;
constexpr uint32_t MACKEY_DOWN = 0x7D;

class ScreenTest : public ControlTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A profile list of these names, the first selected and current.
    void makeProfiles(const std::vector<std::string>& names);
    // The names of "/save/profileMgr.kzs" in their order.
    std::vector<std::string> profileNames();
    // Types the text into whatever has the keyboard.
    void typeText(const std::string& text);
    void pressKey(uint32_t platformKey);
    // A key by its engine code (no platform key gives Insert), down and up,
    // handed to the window system as the frame loop hands queued input.
    void pressEngineKey(int32_t keyCode);
    // Centre of a window, for clicks.
    void clickOn(const KZWindow* window);

    TestPlatform platform;
    KZPropertySet options;
    std::unique_ptr<SProfileMgr> profiles;
    std::unique_ptr<SGlobalState> state;
};
