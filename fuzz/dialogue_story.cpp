// An island's conversation and the story book: the input read as a
// conversation file and shown message by message, or as the story plot and
// read page by page and line by line in both directions. Nothing may crash,
// a conversation shows each of its messages once, and the story's cursor
// stays on the pages and lines the plot has.
//
// Input: byte 0 chooses the file (value % 2): 0 a conversation, 1 the story
// plot; the text follows.

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runeplay/progress/SStoryMgr.h"
#include "runeplay/world/SMapIsland.h"
#include "runeplay/world/TMapMessage.h"

using namespace fuzzsupport;

namespace
{

// No plot walk needs more steps than this to end.
constexpr int32_t STORY_STEPS = 4000;

int32_t g_shown = 0;

bool SetUp()
{
    MakeFolder("texts");
    TMapMessage::hooks.showText = [](int32_t, int32_t, const std::string&, float, float, int32_t, int32_t, int32_t,
                                     int32_t) { ++g_shown; };
    TMapMessage::hooks.isBoxVisible = [] { return false; };
    return true;
}

void Conversation(const std::string& text)
{
    Write("res/maps/text/talk.kzcv", text);
    TMapMessage::reset();
    g_shown = 0;
    SMapIsland island;
    island.islandId = 0;
    island.converFile1 = "talk";
    island.converFile2 = "missing";
    Check(!TMapMessage::load(island, 1) && TMapMessage::getQueuedCount() == 0);
    if (!TMapMessage::load(island, 0)) {
        Check(g_shown == 0 && TMapMessage::getQueuedCount() == 0);
        return;
    }
    const int32_t total = TMapMessage::getQueuedCount() + 1;
    Check(total >= 1 && total <= MAPMESSAGE_MAX && g_shown == 1);
    int32_t frames = 0;
    while (!TMapMessage::showNext())
        Check(++frames <= MAPMESSAGE_MAX);
    Check(g_shown == total && TMapMessage::getQueuedCount() == 0);
    Check(TMapMessage::getIslandPetName(island).empty());
}

void CheckCursor(SStoryMgr& story)
{
    std::string line;
    story.getText(line);
    story.getPicName();
    Check(story.getStory() >= 0 && story.getStory() < std::max(story.getStoryCount(), 1));
    Check(story.getLine() >= 0 && story.getLine() < std::max(story.getLineCount(), 1));
    Check(story.getPage() >= 0);
}

void Story(const std::string& text)
{
    Write("res/const/storyPlot.kzc", text);
    SStoryMgr story;
    const int32_t count = story.getStoryCount();
    Check(count >= 0 && count <= STORY_MAX_COUNT);
    for (int32_t chained = 0; chained < 2; ++chained) {
        for (int32_t s = 0; s < std::max(count, 1); ++s) {
            story.start(s, count - 1, chained);
            CheckCursor(story);
            int32_t steps = 0;
            while (story.advanceLine(1) == 0 && ++steps < STORY_STEPS)
                CheckCursor(story);
            CheckCursor(story);
            for (steps = 0; steps < STORY_STEPS && !(story.isAtFirstPage() && story.getLine() == 0); ++steps) {
                story.advanceLine(-1);
                CheckCursor(story);
                if (!chained && story.getPage() == 0 && story.getLine() == 0)
                    break;
            }
            story.turnPage(2);
            story.turnPage(-3);
            CheckCursor(story);
        }
    }
    story.start(0, count - 1, 1);
    story.jumpToLastPage();
    CheckCursor(story);
    story.restart();
    CheckCursor(story);
    for (int32_t world = -1; world <= 49; ++world) {
        story.isActiveWorld(world);
        const int32_t of = story.getStoryOfWorld(world);
        Check(of >= -1 && of < count);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = SetUp();
    (void)ready;
    if (size < 1)
        return 0;
    ForgetLog();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        Conversation(text);
    else
        Story(text);
    return 0;
}
