#include "platform/backend/SDLAlertService.h"

#include <SDL.h>
#include <array>
#include <gtest/gtest.h>
#include <string>

#include "platform/Win32Services.h"

namespace
{

// The tests run with SDL's offscreen driver: there is no desktop, so even an
// interactive service must answer at once instead of waiting for a click.
TEST(SDLAlertServiceTest, WithoutADesktopAlertsAreWrittenAndAnsweredWithTheDefaultButton)
{
    ASSERT_FALSE(SDLAlertService::desktopAvailable());
    const struct {
        uint32_t flags;
        uint32_t answer;
    } cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_ABORTRETRYIGNORE | MB_ICONSTOP, IDRETRY},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
    };
    for (bool interactive : {true, false}) {
        SDLAlertService alerts(interactive);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << interactive << " " << c.flags);
            testing::internal::CaptureStderr();
            EXPECT_EQ(alerts.show("Could not set display mode!", "Game Init Error", c.flags), c.answer);
            EXPECT_NE(testing::internal::GetCapturedStderr().find("[Game Init Error] Could not set display mode!"),
                      std::string::npos);
        }
    }
}

TEST(SDLAlertServiceTest, IconBitsChooseTheAlertsLook)
{
    const std::array<std::pair<uint32_t, uint32_t>, 7> cases{{
        {MB_ICONEXCLAMATION, SDL_MESSAGEBOX_INFORMATION}, // 0x30: the shell's note
        {MB_ICONQUESTION, SDL_MESSAGEBOX_WARNING},        // 0x20: caution
        {MB_ICONSTOP, SDL_MESSAGEBOX_ERROR},
        {MB_ICONINFORMATION, 0u}, // plain, whatever else is set
        {MB_ICONINFORMATION | MB_ICONSTOP, 0u},
        {MB_OK, SDL_MESSAGEBOX_INFORMATION},
        {MB_YESNO | MB_ICONQUESTION, SDL_MESSAGEBOX_WARNING},
    }};
    for (const auto& [flags, icon] : cases) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(SDLAlertService::iconFor(flags), icon);
    }
}

} // namespace
