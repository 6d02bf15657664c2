/*
 * Checks how TMapMessage loads an island's conversations, shows them one balloon at a time and
 * names pets, with every hook pointed at this fixture. SetUp runs the world fixture first so
 * constants and type tables exist, then clears TMapMessage's static state, writes the conversation
 * and pet files, loads the talk map and installs the hooks. Each showText call is recorded in
 * `shown`, and `boxOpen` stands for whether the balloon is visible. TearDown puts back default
 * hooks before the fixture's members go away.
 */
#include "runeplay/world/TMapMessage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kzlib/KZSprite.h"
#include "runeplay/world/SMapState.h"
#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{

// Island A (begin gate) talks; island B holds the pet Frog (pet 1 of the
// type table, pet number 7 here).
const char* TalkMap()
{
    return "world ice\nobjective exit\ngrid\n"
           "............\nAAAA....BBBB\nAAAA....BBBB\nAAAA....BBBB\n....CC......\n............\nend\n"
           "marks\n............\n.....s......\n............\n...b......p.\n............\n............\nend\n"
           "island A goal=b talk=hello,bye\nisland B goal=p talk=thanks\nisland C talk=empty,missing\n"
           "entity s decor start\nentity b begin 1\nentity p pet 1\n";
}

// One recorded showText call. The defaulted == lets a test compare a whole call at once, position,
// text, scales and the four settings together.
struct Shown {
    int32_t x, y;
    std::string text;
    float scaleX, scaleY;
    std::vector<int32_t> settings;
    bool operator==(const Shown&) const = default;
};

class TMapMessageTest : public worldtest::WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Clears what an earlier test left queued, because TMapMessage state is static and
        // outlives each fixture.
        TMapMessage::reset();
        files.dir().write("res/maps/text/hello.kzcv", "messageCount=3;\n"
                                                      "message.0.text=Hello there!;\nmessage.0.talker=player;\n"
                                                      "message.1.text=Hi, Pello.;\nmessage.1.talker=pet;\n"
                                                      "message.2.text=A sign creaks.;\nmessage.2.talker=sign;\n");
        files.dir().write("res/maps/text/bye.kzcv",
                          "messageCount=1;\nmessage.0.text=Off I go.;\nmessage.0.talker=player;\n");
        files.dir().write("res/maps/text/thanks.kzcv", "messageCount=2;\nmessage.0.text=Free!;\nmessage.0.talker=pet;\n"
                                                       "message.1.talker=pet;\n");
        files.dir().write("res/maps/text/empty.kzcv", "messageCount=0;\n");
        files.dir().write("res/const/petData.kzc", "7.Thanks0=Ribbit one;\n7.Thanks1=Ribbit two;\n"
                                                   "7.Thanks2=Ribbit three;\n");
        ASSERT_TRUE(map.loadMap(buildMap("talk", TalkMap())));
        // Only kind 6 with type id 1 maps to pet number 7, the prefix used by the keys in
        // petData.kzc. Every other pair gives -1.
        map.hooks.petIndex = [](int32_t kind, int32_t typeId) { return kind == 6 && typeId == 1 ? 7 : -1; };
        // This position comes back as the x and y of each shown balloon, 120 and 60 in the first
        // test.
        hero.setPosition(120, 60);
        TMapMessage::hooks.showText = [this](int32_t x, int32_t y, const std::string& text, float sx, float sy,
                                             int32_t a, int32_t b, int32_t c, int32_t d) {
            shown.push_back({x, y, text, sx, sy, {a, b, c, d}});
        };
        TMapMessage::hooks.isBoxVisible = [this] { return boxOpen; };
        TMapMessage::hooks.heroSprite = [this] { return &hero; };
        TMapMessage::hooks.mapState = [this] { return &map; };
    }
    void TearDown() override
    {
        // Without this, a later test could call lambdas that capture this destroyed fixture.
        TMapMessage::hooks = TMapMessageHooks{};
        TMapMessage::reset();
        WorldTest::TearDown();
    }

    const SMapIsland& island(int32_t id) const { return *map.findIsland(id); }

    // Plays the loaded conversation as the game does, the player closing
    // each balloon; the texts shown.
    std::vector<std::string> playOut()
    {
        std::vector<std::string> texts;
        // The cap of 50 frames ends the loop even if showNext never reports the end. The loop
        // breaks when showNext returns true, once all messages have been shown.
        for (int32_t frame = 0; frame < 50; ++frame) {
            const size_t before = shown.size();
            if (TMapMessage::showNext())
                break;
            // Open after a new message; the player closes it a frame later.
            boxOpen = shown.size() > before;
        }
        for (const Shown& s : shown)
            texts.push_back(s.text);
        return texts;
    }

    SMapState map;
    KZSprite hero;
    std::vector<Shown> shown;
    bool boxOpen = false;
};

TEST_F(TMapMessageTest, AConversationShowsMessageByMessageWithItsSpeakers)
{
    // Loading shows the first message at once, so 2 of hello's 3 messages remain queued. The
    // player speaker gets the "Pello:" prefix.
    ASSERT_TRUE(TMapMessage::load(island(0), 0));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (Shown{120, 60, "Pello:\n Hello there!", 0.3f, 0.3f, {0, 10, 3, 1}}));
    EXPECT_EQ(TMapMessage::getQueuedCount(), 2);

    // Nothing new while the balloon is open.
    boxOpen = true;
    EXPECT_FALSE(TMapMessage::showNext());
    EXPECT_EQ(shown.size(), 1u);
    boxOpen = false;
    EXPECT_FALSE(TMapMessage::showNext());
    ASSERT_EQ(shown.size(), 2u);
    // Island A's goal is the begin gate, which has no name in the table.
    EXPECT_EQ(shown[1].text, ":\n Hi, Pello.");
    EXPECT_FALSE(TMapMessage::showNext());
    ASSERT_EQ(shown.size(), 3u);
    // A sign line carries no speaker prefix.
    EXPECT_EQ(shown[2].text, "A sign creaks.");
    EXPECT_TRUE(TMapMessage::showNext());
    // After the last message, showNext keeps returning true.
    EXPECT_TRUE(TMapMessage::showNext());
}

TEST_F(TMapMessageTest, ThePetSpeaksUnderItsName)
{
    // Island B's goal is the pet entity, so a pet speaker is prefixed with the entityName Frog
    // from the pet type table.
    ASSERT_TRUE(TMapMessage::load(island(1), 0));
    // The second message has no text: it is left out.
    EXPECT_EQ(playOut(), std::vector<std::string>{"Frog:\n Free!"});
}

TEST_F(TMapMessageTest, TheSecondConversationAndAOneMessageConversation)
{
    ASSERT_TRUE(TMapMessage::load(island(0), 1));
    EXPECT_EQ(shown.back().text, "Pello:\n Off I go.");
    boxOpen = true;
    EXPECT_FALSE(TMapMessage::showNext());
    boxOpen = false;
    EXPECT_TRUE(TMapMessage::showNext());
}

TEST_F(TMapMessageTest, NoConversationLeavesTheQueueAsItWas)
{
    ASSERT_TRUE(TMapMessage::load(island(0), 0));
    const size_t before = shown.size();
    const struct {
        const char* name;
        int32_t island;
        int32_t which;
        bool error;
    } cases[] = {
        {"no name", 1, 1, false},
        {"no message in the file", 2, 0, true},
        {"no file", 2, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t errors = errorLines().size();
        // Island B has one talk name, so index 1 names nothing and logs no error. Island C's
        // "empty" has no messages and "missing" has no file, and each logs one error line. In
        // every case the queue already loaded stays untouched.
        EXPECT_FALSE(TMapMessage::load(island(c.island), c.which));
        EXPECT_EQ(shown.size(), before);
        EXPECT_EQ(TMapMessage::getQueuedCount(), 2);
        EXPECT_EQ(errorLines().size(), errors + (c.error ? 1 : 0));
    }
    // The conversation that was loaded goes on.
    EXPECT_EQ(playOut().back(), "A sign creaks.");
}

TEST_F(TMapMessageTest, AConversationFileWithTooManyMessagesIsRefused)
{
    // Overwrites island C's first conversation with an oversized message count.
    files.dir().write("res/maps/text/empty.kzcv", "messageCount=100000;\nmessage.0.text=x;\n");
    EXPECT_FALSE(TMapMessage::load(island(2), 0));
    EXPECT_TRUE(shown.empty());
}

TEST_F(TMapMessageTest, NamesAndThanksOfPets)
{
    EXPECT_EQ(TMapMessage::getIslandPetName(island(1)), "Frog");
    // Island C has no goal, so it has no pet name.
    EXPECT_EQ(TMapMessage::getIslandPetName(island(2)), "") << "no goal";

    std::set<std::string> lines;
    // Across 60 calls, every one of the three thanks lines appears.
    for (int32_t i = 0; i < 60; ++i)
        lines.insert(TMapMessage::getPetThanks(island(1)));
    EXPECT_EQ(lines, (std::set<std::string>{"Ribbit one", "Ribbit two", "Ribbit three"}));

    // Read once and kept.
    files.dir().write("res/const/petData.kzc", "7.Thanks0=Changed;\n7.Thanks1=Changed;\n7.Thanks2=Changed;\n");
    // The pet data is read on first use, so rewriting the file afterwards changes nothing.
    EXPECT_NE(TMapMessage::getPetThanks(island(1)), "Changed");
}

TEST_F(TMapMessageTest, NoThanksWithoutAPet)
{
    ReportCapture reports;
    EXPECT_EQ(TMapMessage::getPetThanks(island(0)), "") << "a begin gate";
    EXPECT_EQ(TMapMessage::getPetThanks(island(2)), "") << "no goal";
    // The reports are captured only while `reports` lives, and one of them must mention the
    // missing pet.
    EXPECT_TRUE(reports.contains("holds no pet"));
    // With no map state hook, both lookups give empty strings even for the island that does hold a
    // pet.
    TMapMessage::hooks.mapState = nullptr;
    EXPECT_EQ(TMapMessage::getPetThanks(island(1)), "");
    EXPECT_EQ(TMapMessage::getIslandPetName(island(1)), "");
}

} // namespace
