// Every game tip the game raises has its text in the shipped tips file: the
// numbers the game's rules raise, and every number the game's code raises
// with a literal. One of the few tests that read data/.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/tools/GenTestSupport.h"

namespace
{

namespace fs = std::filesystem;

// The tips the game raises, by who raises them.
const std::set<int> RAISED_TIPS = {
    // The running game's order of tips, and its own: refused submissions
    // (43) and a new survival level (14).
    26, 27, 28, 29, 20, 15, 46, 16, 17, 36, 18, 19, 35, 44, 45, 5, 40, 41, 22, 23, 24, 50, 25, 0, 49, 1, 2, 3, 6, 47, 7,
    8, 9, 10, 11, 12, 13, 38, 39, 48, 43, 14,
    // Normal play: a word ready, an unsolved keyword in survival, low stamina.
    4, 37, 21,
    // The end of a map: survival mode and the worlds 2 to 6 unlocked.
    42, 30, 31, 32, 33, 34};

// Calls that raise, queue or test a tip by a literal number.
const std::regex RAISING_CALL(R"((?:showHowToPlay|showTipAtCell)\s*\([^;]*?,\s*(\d+)\s*\)\s*[;)])"
                              R"(|(?:setTipPending|isTipPending|setItemTipRead|isItemTipRead)\s*\(\s*(\d+)\s*[,)])"
                              R"(|SGSGameTipState\s*>?\s*[({]\s*(\d+)\s*[)}])");

// The number of a match of RAISING_CALL.
int TipOf(const std::smatch& match)
{
    for (size_t group = 1; group < match.size(); ++group) {
        if (match[group].matched)
            return std::stoi(match[group].str());
    }
    return -1;
}

// Each tip number raised in the game's sources, with the first place seen.
std::map<int, std::string> TipsRaisedInCode()
{
    std::map<int, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(GenTest::SourceDir() / "runeplay")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), RAISING_CALL); it != std::sregex_iterator();
             ++it) {
            found.emplace(TipOf(*it), entry.path().filename().string() + ": " + (*it)[0].str());
        }
    }
    return found;
}

class GameDataTipsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        KZLog::reset();
        folder.fs().mountLocal("/", (GenTest::SourceDir() / "data").string() + "/", false);
        ReportCapture reports;
        ASSERT_TRUE(tips.load("/res/const/tips.kzc", ""));
        EXPECT_TRUE(reports.texts().empty());
    }
    void TearDown() override { KZLog::reset(); }

    void expectTip(int tip)
    {
        SCOPED_TRACE(tip);
        const std::string key = std::to_string(tip);
        ASSERT_TRUE(tips.hasProperty(key)) << "tips.kzc lacks tip " << tip;
        EXPECT_FALSE(tips.getString(key).empty());
    }

    TestFS folder;
    KZPropertySet tips;
};

TEST_F(GameDataTipsTest, EveryTipTheRulesRaiseHasItsText)
{
    for (int tip : RAISED_TIPS)
        expectTip(tip);
}

TEST_F(GameDataTipsTest, EveryTipTheCodeRaisesHasItsText)
{
    // The pattern must see a raise however it is written.
    const std::string samples = "msgBox->showHowToPlay(0, 0, 43);\n"
                                "box.showTipAtCell(map->getCursorX(), map->getCursorY(), 40);\n"
                                "profile->setTipPending(5, 1);\n"
                                "if (!p->isItemTipRead(14) && p->isTipPending(37))\n"
                                "changeState(std::make_unique<SGSGameTipState>(21));\n";
    std::set<int> sampled;
    for (auto it = std::sregex_iterator(samples.begin(), samples.end(), RAISING_CALL); it != std::sregex_iterator();
         ++it)
        sampled.insert(TipOf(*it));
    EXPECT_EQ(sampled, (std::set<int>{43, 40, 5, 14, 37, 21}));

    for (const auto& [tip, place] : TipsRaisedInCode()) {
        SCOPED_TRACE(place);
        expectTip(tip);
    }
}

} // namespace
