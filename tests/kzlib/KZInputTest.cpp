/*
 * Tests for KZInput, a static input layer that turns window messages into queued KZInputEvent
 * records with device, action, code, position and previous position. Messages are dropped until
 * enable(). Keyboard messages pass through translateKey, and mouse messages unpack a position from
 * lParam and remember it as the next event's previous position. SetUp resets and initialises the
 * state and TearDown resets it again, so no queued events or remembered position leak between
 * tests.
 */
#include "kzlib/KZInput.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

class KZInputTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // reset before init clears anything a previous test left behind.
        KZInput::reset();
        KZInput::init();
    }
    void TearDown() override { KZInput::reset(); }

    // Pops events until popEvent returns 0, collecting them in queue order.
    static std::vector<KZInputEvent> drain()
    {
        std::vector<KZInputEvent> events;
        KZInputEvent event;
        while (KZInput::popEvent(event))
            events.push_back(event);
        return events;
    }
    // Packs y into the high 16 bits and x into the low 16 bits, cutting negative values to 16
    // bits, so mouseParam(-1, 300) = 0x012CFFFF. The tests expect -1 and 300 back, so both halves
    // must come out as signed values.
    static int32_t mouseParam(int x, int y)
    {
        return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
    }
};

TEST_F(KZInputTest, MessagesBeforeEnableAreDropped)
{
    KZInput::handleMessage(nullptr, WM_KEYDOWN, 0x00, 0);
    KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, mouseParam(5, 5));
    // Nothing is queued before enable().
    EXPECT_EQ(KZInput::queuedCount(), 0u);

    KZInput::enable();
    // The dropped mouse move did not move the remembered position either.
    KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, mouseParam(7, 8));
    auto events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].prevX, 0);
    EXPECT_EQ(events[0].prevY, 0);
}

TEST_F(KZInputTest, KeyPressAndRepeatQueueKeyThenCharacter)
{
    KZInput::enable();
    // A handled key down returns 1. Key 0x00 becomes code 65 ('A'), and the following character
    // message comes as its own CHAR event with code 97.
    EXPECT_EQ(KZInput::handleMessage(nullptr, WM_KEYDOWN, 0x00, 0), 1);
    KZInput::handleMessage(nullptr, WM_CHAR, 'a', 0);
    // The same key down with lParam 2 is expected as a repeat rather than a second down.
    KZInput::handleMessage(nullptr, WM_KEYDOWN, 0x00, 2);
    KZInput::handleMessage(nullptr, WM_CHAR, 'a', 0);
    KZInput::handleMessage(nullptr, WM_KEYUP, 0x75, 0);
    // A key with a message but no table entry (F13) arrives with code 0.
    KZInput::handleMessage(nullptr, WM_KEYDOWN, 0x69, 0);

    struct Expected {
        int32_t action;
        int32_t code;
    };
    const std::array<Expected, 6> expected = {{{INPUTACTION_DOWN, 65},
                                               {INPUTACTION_CHAR, 97},
                                               {INPUTACTION_REPEAT, 65},
                                               {INPUTACTION_CHAR, 97},
                                               {INPUTACTION_UP, KZKEY_DELETE},
                                               {INPUTACTION_DOWN, 0}}};
    auto events = drain();
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].device, INPUTDEV_KEYBOARD);
        EXPECT_EQ(events[i].action, expected[i].action);
        EXPECT_EQ(events[i].code, expected[i].code);
        EXPECT_EQ(events[i].x, 0);
        // Keyboard events carry no position.
        EXPECT_EQ(events[i].prevX, 0);
    }
}

TEST_F(KZInputTest, MouseMessagesCarryPositionsButtonsAndPreviousPosition)
{
    KZInput::enable();
    struct Case {
        uint32_t message;
        int x, y;
        int32_t action, code;
    };
    const std::array<Case, 6> cases = {{
        {WM_MOUSEMOVE, 10, 20, INPUTACTION_MOVE, 0},
        {WM_LBUTTONDOWN, 11, 21, INPUTACTION_DOWN, 0},
        {WM_LBUTTONUP, 12, 22, INPUTACTION_UP, 0},
        {WM_RBUTTONDOWN, -1, 300, INPUTACTION_DOWN, 1},
        {WM_RBUTTONUP, 639, -2, INPUTACTION_UP, 1},
        {WM_MOUSEMOVE, 0, 0, INPUTACTION_MOVE, 0},
    }};
    // Each event's previous position is the last mouse event's x and y, starting from 0, 0 after
    // reset. Negative and off-screen values pass through unchanged.
    for (const Case& c : cases)
        KZInput::handleMessage(nullptr, c.message, 0x5, mouseParam(c.x, c.y));
    // A double click in Win32 numbering is not an input event.
    KZInput::handleMessage(nullptr, WM_LBUTTONDBLCLK, 0, mouseParam(1, 1));

    auto events = drain();
    ASSERT_EQ(events.size(), cases.size());
    int prevX = 0, prevY = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].device, INPUTDEV_MOUSE);
        EXPECT_EQ(events[i].action, cases[i].action);
        EXPECT_EQ(events[i].code, cases[i].code);
        EXPECT_EQ(events[i].x, cases[i].x);
        EXPECT_EQ(events[i].y, cases[i].y);
        EXPECT_EQ(events[i].prevX, prevX);
        EXPECT_EQ(events[i].prevY, prevY);
        prevX = cases[i].x;
        prevY = cases[i].y;
    }
}

TEST_F(KZInputTest, UntranslatedEventsBecomeValueEventsAndKeepThePosition)
{
    KZInput::enable();
    KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, mouseParam(30, 40));
    // Message 0 becomes a mouse VALUE event. With wParam 0xFFFE0000 its x is -2, the value of the
    // high 16 bits read as signed.
    KZInput::handleMessage(nullptr, 0, 0, 0);
    KZInput::handleMessage(nullptr, 0, 0xFFFE0000u, 0);
    // Message 0x999 yields no event, so five messages give four events.
    KZInput::handleMessage(nullptr, 0x999, 1, 1);
    KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, mouseParam(31, 41));

    auto events = drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].device, INPUTDEV_MOUSE);
    EXPECT_EQ(events[1].action, INPUTACTION_VALUE);
    EXPECT_EQ(events[1].x, 0);
    EXPECT_EQ(events[1].y, 0);
    EXPECT_EQ(events[2].action, INPUTACTION_VALUE);
    EXPECT_EQ(events[2].x, -2);
    // VALUE events leave the remembered position alone, so the last move's previous position is
    // still 30, 40.
    EXPECT_EQ(events[3].prevX, 30);
    EXPECT_EQ(events[3].prevY, 40);
}

TEST_F(KZInputTest, PopOnEmptyQueueLeavesTheEventAndFlushEmpties)
{
    KZInputEvent event;
    event.code = 1234;
    // An empty pop returns 0 and leaves the event as it was, and flush on an empty queue has no
    // visible effect.
    EXPECT_EQ(KZInput::popEvent(event), 0);
    EXPECT_EQ(event.code, 1234);
    KZInput::flush();

    KZInput::enable();
    for (int i = 0; i < 3; ++i)
        KZInput::handleMessage(nullptr, WM_CHAR, 'x', 0);
    // Each CHAR message queues one event.
    EXPECT_EQ(KZInput::queuedCount(), 3u);
    KZInput::flush();
    EXPECT_EQ(KZInput::queuedCount(), 0u);
    EXPECT_EQ(KZInput::popEvent(event), 0);
}

TEST_F(KZInputTest, KeyTableMapsPlatformCodes)
{
    // Platform codes are not in letter order: 0x00 is A and 0x06 is Z. Codes past the table and
    // those without an entry map to 0.
    const std::array<std::pair<uint32_t, int32_t>, 31> cases = {{
        {0x00, 'A'},
        {0x06, 'Z'},
        {0x12, '1'},
        {0x1D, '0'},
        {0x27, '\''},
        {0x2A, '\\'},
        {0x32, '`'},
        {0x18, '='},
        {0x24, KZKEY_ENTER},
        {0x30, KZKEY_TAB},
        {0x31, KZKEY_SPACE},
        {0x33, KZKEY_BACKSPACE},
        {0x35, KZKEY_ESCAPE},
        {0x3C, KZKEY_RSHIFT},
        {0x52, KZKEY_NUM0},
        {0x59, 167},
        {0x5B, 168},
        {0x5C, KZKEY_NUM9},
        {0x7A, KZKEY_F1},
        {0x78, 130},
        {0x6F, KZKEY_F12},
        {0x75, KZKEY_DELETE},
        {0x7E, KZKEY_UP},
        {0x7B, KZKEY_LEFT},
        // Command, Option, section key, keypad clear, Help, F13 and codes past the table map to nothing.
        {0x37, 0},
        {0x3A, 0},
        {0x0A, 0},
        {0x47, 0},
        {0x72, 0},
        {0x69, 0},
        {300, 0},
    }};
    for (const auto& [platform, engine] : cases) {
        SCOPED_TRACE(platform);
        EXPECT_EQ(KZInput::translateKey(platform), engine);
    }
}

TEST_F(KZInputTest, EventNames)
{
    struct Case {
        int32_t device, action, code;
        const char* name;
    };
    // Names depend on the action: UP adds " Up", REPEAT adds " Repeated", and CHAR gives
    // "Character" plus the byte. Lower-case 'a' as a key code has no name, and unknown devices,
    // actions and mouse VALUE events give "unknown event".
    const std::array<Case, 16> cases = {{
        {INPUTDEV_KEYBOARD, INPUTACTION_DOWN, 'A', "A"},
        {INPUTDEV_KEYBOARD, INPUTACTION_DOWN, ' ', "Space"},
        {INPUTDEV_KEYBOARD, INPUTACTION_UP, KZKEY_DELETE, "Delete Up"},
        {INPUTDEV_KEYBOARD, INPUTACTION_REPEAT, KZKEY_F1 + 9, "F10 Repeated"},
        {INPUTDEV_KEYBOARD, INPUTACTION_DOWN, KZKEY_NUM0 + 7, "NUM 7"},
        {INPUTDEV_KEYBOARD, INPUTACTION_DOWN, KZKEY_NUMENTER, "NUM Enter"},
        {INPUTDEV_KEYBOARD, INPUTACTION_DOWN, KZKEY_APPLICATION, "Application Key"},
        {INPUTDEV_KEYBOARD, INPUTACTION_DOWN, 200, "Other Key"},
        {INPUTDEV_KEYBOARD, INPUTACTION_DOWN, 'a', "Other Key"},
        {INPUTDEV_KEYBOARD, INPUTACTION_CHAR, 'q', "Character q"},
        {INPUTDEV_KEYBOARD, 2, 'A', "unknown event"},
        {INPUTDEV_MOUSE, INPUTACTION_MOVE, 0, "mouse move"},
        {INPUTDEV_MOUSE, INPUTACTION_DOWN, 0, "left mouse"},
        {INPUTDEV_MOUSE, INPUTACTION_UP, 1, "right mouse up"},
        {INPUTDEV_MOUSE, INPUTACTION_VALUE, 0, "unknown event"},
        {7, INPUTACTION_DOWN, 0, "unknown event"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KZInputEvent event;
        event.device = c.device;
        event.action = c.action;
        event.code = c.code;
        std::string name;
        KZInput::getKeyName(name, event);
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(KZInputTest, NoControllersAndAPositiveDoubleClickTime)
{
    // No controller devices are present, and the double-click time is above zero.
    EXPECT_EQ(KZInput::findDevice(0), nullptr);
    EXPECT_GT(KZInput::getDoubleClickTime(), 0u);
}

} // namespace
