/*
 * Checks the calls that attach and detach a GL context on a window, using NullGLWindow, whose
 * switches make context creation refuse or GL appear absent. Attach stores the setup it was given
 * on the window, and failures come back as DirectDraw error codes. Setup errors are also sent as
 * text to a listener, which the fixture collects in messages. RendererIsSoftware is judged from
 * the renderer name string alone.
 */
#include "platform/backend/GLContextSetup.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/backend/DirectDrawTypes.h"
#include "platform/backend/NullGLWindow.h"

namespace
{

class GLContextSetupTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        SetSetupErrorListener([this](const std::string& message) { messages.push_back(message); });
    }
    // The listener is cleared so no later report reaches a lambda that points into a fixture
    // already destroyed.
    void TearDown() override { SetSetupErrorListener(nullptr); }

    std::vector<std::string> messages;
};

TEST_F(GLContextSetupTest, MissingWindowOrSetupIsReported)
{
    NullGLWindow window;
    const GLWindowSetup setup;
    EXPECT_EQ(AttachGLToWindow(nullptr, &setup), DDERR_INVALIDPARAMS);
    EXPECT_EQ(AttachGLToWindow(&window, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(messages, (std::vector<std::string>(2, "NULL parameter passed to BuildGLonDrawable.")));
    EXPECT_EQ(DetachGLFromWindow(nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(DetachGLFromWindow(&window), DDERR_INVALIDPARAMS); // no context yet
    EXPECT_FALSE(CanUseGL(nullptr, false));
}

TEST_F(GLContextSetupTest, AttachAndDetach)
{
    NullGLWindow window;
    GLWindowSetup setup;
    setup.movable = false;
    ASSERT_EQ(AttachGLToWindow(&window, &setup), DD_OK);
    EXPECT_TRUE(window.hasContext());
    EXPECT_FALSE(window.lastSetup().movable);
    EXPECT_EQ(DetachGLFromWindow(&window), DD_OK);
    EXPECT_FALSE(window.hasContext());
    // A refused context gives DDERR_GENERIC, which tells it apart from the bad-argument case
    // above.
    window.setContextRefused(true);
    EXPECT_EQ(AttachGLToWindow(&window, &setup), DDERR_GENERIC);
    window.setGLMissing(true);
    EXPECT_FALSE(CanUseGL(&window, true));
}

TEST_F(GLContextSetupTest, KnownSoftwareRenderers)
{
    const std::array<std::pair<const char*, bool>, 5> cases{{
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    }};
    // The AMD name contains LLVM yet is not software, so matching is on the software renderer
    // names and not on that substring.
    for (const auto& [name, software] : cases)
        EXPECT_EQ(RendererIsSoftware(name), software) << name;
}

} // namespace
