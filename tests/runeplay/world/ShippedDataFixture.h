#pragma once
// The shipped data/ folder mounted read-only at "/" over the test's own
// folder (which takes the log), for the tests that check the shipped data
// itself. The map check over every listed map is then one line:
//
//     TEST_F(ShippedDataTest, EveryListedMapIsPlayable)
//     {
//         EXPECT_THAT(TMapChecker().checkListedMaps(), ::testing::IsEmpty());
//     }
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZLog.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace worldtest
{

class ShippedDataTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const char* source = std::getenv("KZ_SOURCE_DIR");
        const std::filesystem::path data = std::filesystem::path(source ? source : ".") / "data";
        ASSERT_TRUE(std::filesystem::exists(data / "res/const/constants.kzc")) << "no data/ folder at " << data;
        KZLog::reset();
        files.fs().mountLocal("/", data.string() + "/", false);
    }
    void TearDown() override
    {
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
        KZLog::reset();
    }

    TestPlatform platform;
    TestFS files;
};

} // namespace worldtest
