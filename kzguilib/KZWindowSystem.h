#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "kzguilib/KZWindow.h"
#include "kzguilib/KZWindowMessage.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSingleton.h"

class KZTooltipSprite;

// Root of the window tree. Every input event and notification becomes a
// message in its queue; processMessages broadcasts each one down the tree.
// It also keeps the mouse position, the modal stack and the tooltip timing.
class KZWindowSystem : public KZSingleton<KZWindowSystem>, public KZWindow
{
  public:
    KZWindowSystem();
    ~KZWindowSystem() override;

    // The instance while one exists, without creating one: windows being
    // destroyed must not bring a new window system to life.
    static KZWindowSystem* getLiveInstance() { return s_live; }

    int32_t getId() const override;
    bool acceptsKeyboard() const override;
    void onUpdate(float dt) override;
    bool hitTest(int32_t px, int32_t py) const override;

    // findWindowAt, kept until the point or the tree changes: every window
    // under the mouse asks it for each move.
    int32_t findWindowAtCached(int32_t x, int32_t y) const;

    void processMessages();
    void postInputMessage(const KZInputEvent& event);
    void postNotification(const KZWindow* source, int32_t type);
    void postUserMessage(const KZWindow* source, int32_t value);
    void queueMessage(std::unique_ptr<KZWindowMessage> message);
    size_t queuedMessageCount() const { return m_messages.size(); }

    void pushModal(KZWindow* window);
    void popModal();
    KZWindow* getTopModal() const;
    // Takes every entry of the window off the stack, wherever it sits.
    void removeModal(const KZWindow* window);
    size_t modalDepth() const { return m_modalStack.size(); }

    void closeAllWindows();
    // The front layer: parent of every screen sprite that belongs to no
    // window.
    KZSprite* getRootSprite() { return getFrontLayer(); }
    bool hasWindows() const { return !getChildren().empty(); }

    void setDefaultFontName(const std::string& name) { m_defaultFontName = name; }
    std::string getDefaultFontName() const { return m_defaultFontName; }
    // Not owned; it must be set before tooltips are enabled to show any.
    void setTooltipSprite(KZTooltipSprite* sprite) { m_tooltipSprite = sprite; }
    KZTooltipSprite* getTooltipSprite() const { return m_tooltipSprite; }
    void setTooltipDelay(float seconds) { m_tooltipDelay = seconds; }
    // There is no way back: tooltips stay on once enabled.
    void enableTooltips() { m_tooltipsEnabled = true; }
    void setTooltipOffset(int32_t x, int32_t y);
    void setMousePosition(int32_t x, int32_t y);
    int32_t getMouseX() const { return m_mouseX; }
    int32_t getMouseY() const { return m_mouseY; }
    float getHoverTime() const { return m_hoverTime; }
    // Text of the window the mouse rests on, shown once the delay is over.
    std::string getHoverText() const { return m_tooltipText; }

  private:
    static inline KZWindowSystem* s_live = nullptr;

    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;
    struct QueuedMessage {
        KZWindowMessage message;
        // A mouse message's target was found at this tree revision; while
        // the tree stays as it was, the windows under the mouse can reuse it.
        bool targetFound = false;
        uint32_t revision = 0;
    };
    void enqueue(const KZWindowMessage& message, bool targetFound = false);

    std::deque<QueuedMessage> m_messages;
    std::vector<KZWindow*> m_modalStack;
    float m_hoverTime = 0.0f;
    float m_tooltipDelay = 0.0f;
    KZTooltipSprite* m_tooltipSprite = nullptr;
    bool m_tooltipsEnabled = false;
    std::string m_tooltipText;
    // Window whose enter set the text; only its own leave clears it.
    int32_t m_tooltipOwner = -1;
    int32_t m_tooltipOffsetX = 0;
    int32_t m_tooltipOffsetY = 0;
    std::string m_defaultFontName;
    mutable bool m_hitCacheValid = false;
    mutable int32_t m_hitCacheX = 0;
    mutable int32_t m_hitCacheY = 0;
    mutable uint32_t m_hitCacheRevision = 0;
    mutable int32_t m_hitCacheId = -1;
};
