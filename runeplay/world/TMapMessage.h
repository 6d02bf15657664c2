#pragma once
#include <cstdint>
#include <functional>
#include <string>

class KZSprite;
class SMapState;
struct SMapIsland;

// The most messages a conversation file may hold.
constexpr int32_t MAPMESSAGE_MAX = 256;

// What the map dialogue asks of the play screen and the running game. The
// play screen (WGameWin) fills these when it opens and empties them when
// it goes.
struct TMapMessageHooks {
    // WMessageBoxWin::showText — the play window's message box shows
    // the text at (x, y) with the scales and the four settings given.
    // Unset: nothing is shown.
    std::function<void(int32_t x, int32_t y, const std::string& text, float scaleX, float scaleY, int32_t a, int32_t b,
                       int32_t c, int32_t d)>
        showText;
    // The play window's WMessageBoxWin is open (KZWindow::isVisibleInTree).
    // Unset: closed.
    std::function<bool()> isBoxVisible;
    // SGameState::playerAIState->sprite — the hero, where the
    // balloons open. Unset: at (0, 0).
    std::function<KZSprite*()> heroSprite;
    // SGameState::mapState — the map whose entities the islands name.
    // Unset: no map, so no names.
    std::function<SMapState*()> mapState;
    // Who set the hooks: only they clear them, so a play screen that goes
    // after its successor was built leaves the successor's hooks alone.
    const void* owner = nullptr;
};

// The islands' conversations: a conversation file read into a queue of
// messages, shown one at a time in the play screen's message box at the
// hero, with the speaker's name in front; and the pets' thanks.
// Process-wide, without an object of its own.
class TMapMessage
{
  public:
    // which 0: the island's first conversation, else its second. True when
    // one was loaded and its first message is showing; false, and the queue
    // as it was, when the island has none or its file holds no message.
    static bool load(const SMapIsland& island, int32_t which);
    // Once per frame after a load: false while a message is open or the next
    // one has just been shown, true once all were shown and closed.
    static bool showNext();
    // The name of the island's goal entity; empty when it has none.
    static std::string getIslandPetName(const SMapIsland& island);
    // One of the three thanks lines of the island's pet; empty when the
    // island holds no pet.
    static std::string getPetThanks(const SMapIsland& island);
    // Messages of the loaded conversation not shown yet.
    static int32_t getQueuedCount();
    // Forgets the conversation and the pets' lines, as at program start.
    static void reset();

    // The balloon settings shared by the dialogue and the pets' thanks.
    static constexpr float BALLOON_SCALE = 0.3f;
    static constexpr int32_t BALLOON_SETTINGS[4] = {0, 10, 3, 1};

    static TMapMessageHooks hooks;
};
