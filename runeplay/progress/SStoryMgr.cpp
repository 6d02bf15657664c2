/*
 * Reads the story plot property set once and keeps a reading cursor over it: a story, a page
 * within it and a line within that page. Property names are built from the cursor: "s.totalLine"
 * holds a story's page count, "s.p.totalText" a page's line count and "s.p.l.text" a line. Every
 * count read is clamped to 0..999. start, turnPage, advanceLine, jumpToLastPage and restart move
 * the cursor and refresh the cached counts through setPosition or linesOf. The first- and
 * last-page flags are only updated by getPicName, so it must be called after a move for them to
 * match.
 */
#include "runeplay/progress/SStoryMgr.h"

#include <algorithm>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"

namespace
{

const char* const STORYPLOT_PATH = "/res/const/storyPlot.kzc";
// No page or line count from the data can make the cursor walk further.
constexpr int32_t STORY_COUNT_LIMIT = 999;

} // namespace

struct SStoryMgrPrivate {
    SStoryMgr* owner;
    KZPropertySet plot;
    int32_t storyCount = 0;
    int32_t story = 0;
    int32_t pageCount = 0;
    int32_t page = 0;
    int32_t lineCount = 0;
    int32_t line = 0;
    int32_t lastStory = 0;
    int32_t atFirstPage = 0;
    int32_t atLastPage = 0;
    int32_t chained = 0;

    // A negative count reads as 0 and one above 999 as 999, which bounds every loop and page index
    // built from it.
    int32_t count(const std::string& name) const { return std::clamp(plot.getInt(name), 0, STORY_COUNT_LIMIT); }
    int32_t pagesOf(int32_t s) const { return count(std::to_string(s) + ".totalLine"); }
    int32_t linesOf(int32_t s, int32_t p) const
    {
        return count(std::to_string(s) + "." + std::to_string(p) + ".totalText");
    }

    // -1 for the page or the line stands for the last one.
    int32_t setPosition(int32_t p, int32_t l)
    {
        pageCount = pagesOf(story);
        // Example: with 4 pages, -1 gives page 3; with no pages it gives 0 rather than -1.
        page = p == -1 ? std::max(pageCount - 1, 0) : p;
        lineCount = linesOf(story, page);
        line = l == -1 ? std::max(lineCount - 1, 0) : l;
        return lineCount;
    }

    // Going back works inside a story, or across into an earlier story only when chained.
    bool canGoBack() const { return page > 0 || (chained && story > 0); }
};

SStoryMgr::SStoryMgr() : pm(std::make_unique<SStoryMgrPrivate>())
{
    pm->owner = this;
    pm->plot.load(STORYPLOT_PATH, "");
    // Stories are counted as the unbroken run of "N.totalLine" entries from 0, capped at
    // STORY_MAX_COUNT; the first gap ends the count.
    while (pm->storyCount < STORY_MAX_COUNT && pm->plot.hasProperty(std::to_string(pm->storyCount) + ".totalLine"))
        ++pm->storyCount;
    if (pm->storyCount == 0)
        KZLog::warning(__LINE__, __FILE__, "%s holds no story", STORYPLOT_PATH);
    pm->pageCount = pm->pagesOf(0);
}

SStoryMgr::~SStoryMgr() = default;

int32_t SStoryMgr::start(int32_t story, int32_t lastStory, int32_t chained)
{
    int32_t last = std::max(pm->storyCount - 1, 0);
    pm->story = std::clamp(story, 0, last);
    // lastStory is held between the start story and the final story, so chained turning never runs
    // past either.
    pm->lastStory = std::clamp(lastStory, pm->story, last);
    pm->chained = chained;
    return pm->setPosition(0, 0);
}

int32_t SStoryMgr::turnPage(int32_t delta)
{
    pm->page += delta;
    // Example, unchained with 3 pages: from page 2, turnPage(1) sets page back to 2 and returns 1
    // before line is touched.
    if (pm->page >= pm->pageCount) {
        if (pm->chained && pm->story < pm->lastStory) {
            ++pm->story;
            pm->setPosition(0, 0);
        } else {
            pm->page = std::max(pm->pageCount - 1, 0);
            return 1;
        }
    } else if (pm->page < 0) {
        if (pm->chained && pm->story > 0) {
            --pm->story;
            pm->setPosition(-1, -1);
        } else {
            pm->page = 0;
        }
    }
    pm->line = 0;
    pm->lineCount = pm->linesOf(pm->story, pm->page);
    if (delta < 0)
        pm->line = std::max(pm->lineCount - 1, 0);
    return 0;
}

int32_t SStoryMgr::advanceLine(int32_t n)
{
    pm->line += n;
    if (pm->line >= pm->lineCount) {
        int32_t result = turnPage(1);
        // When turnPage held at the end it returned before resetting line, so subtracting n
        // restores the line as it stood.
        if (result == 1)
            pm->line -= n;
        return result;
    }
    if (pm->line < 0) {
        // At the very beginning there is nothing to go back to: the line stays.
        if (!pm->canGoBack()) {
            pm->line = 0;
            return 0;
        }
        return turnPage(-1);
    }
    return 0;
}

int32_t SStoryMgr::jumpToLastPage()
{
    pm->story = pm->lastStory;
    int32_t pages = pm->pagesOf(pm->story);
    // The closing cover is not a page to jump to.
    int32_t p = pm->story == pm->storyCount - 1 ? pages - 2 : pages - 1;
    return pm->setPosition(std::max(p, 0), -1);
}

int32_t SStoryMgr::restart()
{
    pm->story = 0;
    // Page 1 skips the opening cover; if story 0 has one page or none, page 0 is used.
    return pm->setPosition(std::min(1, std::max(pm->pagesOf(0) - 1, 0)), 0);
}

std::string SStoryMgr::getPicName()
{
    // The flags are computed here rather than on each move, so isAtFirstPage and isAtLastPage
    // describe the page whose picture was last asked for.
    pm->atFirstPage = pm->story == 0 && pm->page == 0 ? 1 : 0;
    pm->atLastPage = pm->storyCount > 0 && pm->story == pm->storyCount - 1 && pm->page == pm->pageCount - 1 ? 1 : 0;
    return pm->plot.getString(std::to_string(pm->story) + "." + std::to_string(pm->page) + ".picName");
}

int32_t SStoryMgr::getText(std::string& out) const
{
    if (pm->lineCount == 0) {
        out.clear();
        return 0;
    }
    out = pm->plot.getString(std::to_string(pm->story) + "." + std::to_string(pm->page) + "." +
                             std::to_string(pm->line) + ".text");
    return 0;
}

int32_t SStoryMgr::isAtFirstPage() const
{
    return pm->atFirstPage;
}

int32_t SStoryMgr::isAtLastPage() const
{
    return pm->atLastPage;
}

int32_t SStoryMgr::isActiveWorld(int32_t number) const
{
    // Scans world entries 0..totalWorld-1, independent of the story count; getStoryOfWorld scans
    // only the counted stories and gives -1 when none matches.
    int32_t total = std::clamp(pm->plot.getIntDefault("totalWorld", 0), 0, STORY_COUNT_LIMIT);
    for (int32_t i = 0; i < total; ++i) {
        std::string name = std::to_string(i) + ".activeWorldID";
        if (pm->plot.hasProperty(name) && pm->plot.getInt(name) == number)
            return 1;
    }
    return 0;
}

int32_t SStoryMgr::getStoryOfWorld(int32_t number) const
{
    for (int32_t i = 0; i < pm->storyCount; ++i) {
        std::string name = std::to_string(i) + ".activeWorldID";
        if (pm->plot.hasProperty(name) && pm->plot.getInt(name) == number)
            return i;
    }
    return -1;
}

int32_t SStoryMgr::getStoryCount() const
{
    return pm->storyCount;
}

int32_t SStoryMgr::getStory() const
{
    return pm->story;
}

int32_t SStoryMgr::getPage() const
{
    return pm->page;
}

int32_t SStoryMgr::getLine() const
{
    return pm->line;
}

int32_t SStoryMgr::getLineCount() const
{
    return pm->lineCount;
}
