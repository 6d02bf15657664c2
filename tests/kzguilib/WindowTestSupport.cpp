/*
 * Implements the test fixture. Journal records handler calls as text and maps window ids back to
 * window names. ProbeWindow writes each handler it overrides into the shared journal. WindowTest
 * rebuilds the input module and the window system around each test. Each input helper hands a
 * platform message to KZInput::handleMessage, and pump then drains the input queue into the window
 * system and runs processMessages. So each helper call ends with one processing pass, as the frame
 * loop does it.
 */
#include "tests/kzguilib/WindowTestSupport.h"

#include <algorithm>

#include "kzlib/KZInput.h"

void Journal::name(int32_t id, const std::string& windowName)
{
    m_names.emplace_back(id, windowName);
}

// Id 0 always reads as "ws", and any other id is looked up linearly in registration order. An id
// that no probe registered reads as "-".
std::string Journal::nameOf(int32_t id) const
{
    if (id == 0)
        return "ws";
    for (const auto& [known, name] : m_names) {
        if (known == id)
            return name;
    }
    return "-";
}

std::vector<std::string> Journal::of(const std::string& prefix) const
{
    // The check rfind(prefix, 0) == 0 tests only whether the entry starts with the prefix.
    std::vector<std::string> found;
    for (const auto& entry : m_entries) {
        if (entry.rfind(prefix, 0) == 0)
            found.push_back(entry);
    }
    return found;
}

std::vector<std::string> Journal::with(const std::string& fragment) const
{
    // Unlike of, this matches the fragment anywhere in an entry.
    std::vector<std::string> found;
    for (const auto& entry : m_entries) {
        if (entry.find(fragment) != std::string::npos)
            found.push_back(entry);
    }
    return found;
}

bool Journal::has(const std::string& entry) const
{
    return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
}

ProbeWindow::ProbeWindow(Journal& journal, const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height)
    : KZWindow(x, y, width, height), m_journal(journal), m_name(name)
{
    // The id is registered under this name so that the entries of every probe can name this
    // window.
    journal.name(getId(), name);
}

ProbeWindow::~ProbeWindow()
{
    // The destructor logs the deletion, so tests can check when and in what order windows were
    // destroyed.
    m_journal.add(m_name + ".deleted");
}

void ProbeWindow::log(const std::string& handler, int32_t id, const std::string& extra)
{
    // An entry has the form receiver.handler(idname extra), for example "a.move(a 15,15)".
    m_journal.add(m_name + "." + handler + "(" + m_journal.nameOf(id) + extra + ")");
}

void ProbeWindow::onMouseMove(int32_t target, int32_t, int32_t, int32_t x, int32_t y)
{
    log("move", target, " " + std::to_string(x) + "," + std::to_string(y));
}
void ProbeWindow::onMouseValue(int32_t target, int32_t value)
{
    log("wheel", target, " " + std::to_string(value));
}
void ProbeWindow::onLeftMouseDown(int32_t target, int32_t, int32_t)
{
    log("leftDown", target);
}
void ProbeWindow::onLeftMouseUp(int32_t target, int32_t, int32_t)
{
    log("leftUp", target);
}
void ProbeWindow::onRightMouseDown(int32_t target, int32_t, int32_t)
{
    log("rightDown", target);
}
void ProbeWindow::onRightMouseUp(int32_t target, int32_t, int32_t)
{
    log("rightUp", target);
}
void ProbeWindow::onKeyDown(int32_t target, int32_t keyCode)
{
    log("keyDown", target, " " + std::to_string(keyCode));
}
void ProbeWindow::onKeyUp(int32_t target, int32_t keyCode)
{
    log("keyUp", target, " " + std::to_string(keyCode));
}
void ProbeWindow::onChar(int32_t target, int32_t character)
{
    log("char", target, " " + std::to_string(character));
}
void ProbeWindow::onClick(int32_t source)
{
    log("click", source);
}
void ProbeWindow::onRightClick(int32_t source)
{
    log("rightClick", source);
}
void ProbeWindow::onValueChanged(int32_t source)
{
    log("value", source);
}
void ProbeWindow::onTextChanged(int32_t source)
{
    log("text", source);
}
void ProbeWindow::onShown(int32_t source)
{
    log("shown", source);
}
void ProbeWindow::onSelected(int32_t source)
{
    log("selected", source);
}
void ProbeWindow::onDeselected(int32_t source)
{
    log("deselected", source);
}
void ProbeWindow::onEnabled(int32_t source)
{
    log("enabled", source);
}
void ProbeWindow::onDisabled(int32_t source)
{
    log("disabled", source);
}
void ProbeWindow::onResized(int32_t source)
{
    log("resized", source);
}
void ProbeWindow::onMouseEnter(int32_t source)
{
    log("enter", source);
}
void ProbeWindow::onMouseLeave(int32_t source)
{
    log("leave", source);
}
void ProbeWindow::onUserEvent(int32_t value)
{
    // The user value is logged as a plain number rather than as a window name.
    m_journal.add(m_name + ".user(" + std::to_string(value) + ")");
}
void ProbeWindow::onUpdate(float)
{
    m_journal.add(m_name + ".update");
    // The hook runs after the update entry, so a window that closes itself here still logs
    // "update" first.
    if (whenUpdated)
        whenUpdated(*this);
}

namespace
{

// Packs y into the high 16 bits and x into the low 16 bits, for example (15,15) gives 0x000F000F =
// 983055. Masking x keeps a negative x from spilling into y's half.
int32_t MouseParam(int32_t x, int32_t y)
{
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

} // namespace

void WindowTest::SetUp()
{
    // The input module is reset, initialized and enabled before the window system starts. Any
    // leftover instance is destroyed so that getInstance builds a fresh one.
    KZInput::reset();
    KZInput::init();
    KZInput::enable();
    KZSingleton<KZWindowSystem>::destroyInstance();
    KZWindowSystem::getInstance();
}

void WindowTest::TearDown()
{
    // The window system is destroyed before the input module is reset.
    KZSingleton<KZWindowSystem>::destroyInstance();
    KZInput::reset();
}

std::unique_ptr<ProbeWindow> WindowTest::probe(const std::string& name, int32_t x, int32_t y, int32_t width,
                                               int32_t height)
{
    return std::make_unique<ProbeWindow>(m_journal, name, x, y, width, height);
}

ProbeWindow* WindowTest::add(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height,
                             KZWindow* parent)
{
    auto window = probe(name, x, y, width, height);
    ProbeWindow* raw = window.get();
    (parent ? parent : &ws())->addChild(std::move(window));
    return raw;
}

void WindowTest::moveTo(int32_t x, int32_t y)
{
    KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, MouseParam(x, y));
    pump();
}

void WindowTest::press(int32_t x, int32_t y, bool right)
{
    KZInput::handleMessage(nullptr, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0, MouseParam(x, y));
    pump();
}

void WindowTest::release(int32_t x, int32_t y, bool right)
{
    KZInput::handleMessage(nullptr, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MouseParam(x, y));
    pump();
}

void WindowTest::click(int32_t x, int32_t y)
{
    press(x, y);
    release(x, y);
}

void WindowTest::keyDown(uint32_t platformKey)
{
    KZInput::handleMessage(nullptr, WM_KEYDOWN, platformKey, 0);
    pump();
}

void WindowTest::keyRepeat(uint32_t platformKey)
{
    // This sends the same key message as keyDown, but with a nonzero last argument.
    KZInput::handleMessage(nullptr, WM_KEYDOWN, platformKey, 2);
    pump();
}

void WindowTest::keyUp(uint32_t platformKey)
{
    KZInput::handleMessage(nullptr, WM_KEYUP, platformKey, 0);
    pump();
}

void WindowTest::typeChar(uint32_t character)
{
    KZInput::handleMessage(nullptr, WM_CHAR, character, 0);
    pump();
}

void WindowTest::pump()
{
    KZInputEvent event;
    // Every queued engine event is posted before a single processMessages pass dispatches them in
    // posting order.
    while (KZInput::popEvent(event))
        ws().postInputMessage(event);
    ws().processMessages();
}
