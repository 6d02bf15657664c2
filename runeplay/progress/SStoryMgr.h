#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SStoryMgrPrivate;

// Stories the profile keeps a seen flag for.
constexpr int32_t STORY_MAX_COUNT = 7;

// The story texts of "/res/const/storyPlot.kzc" and a reading cursor (story,
// page, line) that the story window moves and reads from. The first page of
// the first story is the book's opening cover and the last page of the last
// story its closing cover; the stories present are counted from the data.
class SStoryMgr
{
  public:
    SStoryMgr();
    virtual ~SStoryMgr();
    SStoryMgr(const SStoryMgr&) = delete;
    SStoryMgr& operator=(const SStoryMgr&) = delete;

    // Cursor to the first line of the story's first page; with chained set,
    // turning past either end moves into the neighbouring story, up to
    // lastStory. Returns the page's line count.
    int32_t start(int32_t story, int32_t lastStory, int32_t chained);
    // 0 when the cursor moved or was held at the beginning; 1 when it stood
    // at the end and stayed.
    int32_t turnPage(int32_t delta);
    // One line on or back, turning the page at either end; as turnPage.
    int32_t advanceLine(int32_t n);
    // Last line of the last page of lastStory (the page before the closing
    // cover in the last story). Returns that page's line count.
    int32_t jumpToLastPage();
    // Story 0, page 1, line 0. Returns that page's line count.
    int32_t restart();
    // The page's picture; also decides whether the page is a cover.
    std::string getPicName();
    int32_t getText(std::string& out) const;
    int32_t isAtFirstPage() const;
    int32_t isAtLastPage() const;
    int32_t isActiveWorld(int32_t number) const;
    int32_t getStoryOfWorld(int32_t number) const;

    int32_t getStoryCount() const;
    int32_t getStory() const;
    int32_t getPage() const;
    int32_t getLine() const;
    int32_t getLineCount() const;

  private:
    std::unique_ptr<SStoryMgrPrivate> pm;
};
