/*
 * Runs a test script of input commands against the running game. fromEnvironment reads the file
 * RUNEPLAY_INPUT_SCRIPT names, and parse turns each line into a Command. beforeFrame, called
 * before each frame, then works through the commands by the index next. A command that must wait
 * keeps its place across frames through waiting and waitStart, keywhile through pressed and
 * lastPress, and a play task through task. Input reaches the game as window messages through
 * KZInput::handleMessage, and conditions come from conditionTest; fail ends the run by moving next
 * past the last command and asking the game to quit.
 */
#include "runeplay/screens/TInputScript.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "kzguilib/KZImageButton.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/screens/TPlayScript.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/screens/WCreditsWin.h"
#include "runeplay/screens/WGameHelpWin.h"
#include "runeplay/screens/WHighScoreWin.h"
#include "runeplay/screens/WLoadingScreen.h"
#include "runeplay/screens/WMainMenuWin.h"
#include "runeplay/screens/WOptionWin.h"
#include "runeplay/screens/WStoryWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WInputStringWin.h"

namespace
{

// Used by until and keywhile when the line gives no seconds.
constexpr float DEFAULT_TIMEOUT_SECONDS = 30.0f;
// A script longer than this is no test script.
constexpr size_t MAX_SCRIPT_BYTES = 1 << 20;

int32_t MouseParam(int32_t x, int32_t y)
{
    // Packs a point as a mouse message's lParam, y in the high 16 bits and x in the low 16: x 100
    // and y 50 give 50 * 65536 + 100 = 3276900. parse keeps both below 0x8000, so the result stays
    // positive.
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

// The platform key whose engine code is the one wanted; 0 for none.
uint32_t PlatformKey(int32_t keyCode)
{
    // Tries every platform code from 0 to 255 and takes the first whose engine code matches, so
    // when two platform codes map to one engine code the lower wins.
    for (uint32_t platform = 0; platform < 256; ++platform)
        if (KZInput::translateKey(platform) == keyCode)
            return platform;
    return 0;
}

WAdventureMapWin* MapChoice()
{
    // Null when there is no global state or no window root yet.
    return g_state && g_state->windowsRoot ? g_state->windowsRoot->adventureMapWin : nullptr;
}

WMainMenuWin* MainMenu()
{
    // The cast gives null when the loading screen holds no menu of this type.
    return dynamic_cast<WMainMenuWin*>(WLoadingScreen::getMainMenu());
}

// The title screen's buttons by script name and menu index. credits stands apart because it is
// reached through the options dialog.
constexpr std::array<std::pair<const char*, int32_t>, 5> MENU_BUTTON_NAMES{{
    {"adventure", WMainMenuWin::MENU_ADVENTURE},
    {"survival", WMainMenuWin::MENU_SURVIVAL},
    {"options", WMainMenuWin::MENU_OPTIONS},
    {"scores", WMainMenuWin::MENU_HIGHSCORES},
    {"quit", WMainMenuWin::MENU_QUIT},
}};

bool IsButtonName(const std::string& name)
{
    // Used while parsing, with no game running, so it must name the same buttons as NamedButton.
    for (const auto& [text, index] : MENU_BUTTON_NAMES)
        if (name == text)
            return true;
    return name == "credits";
}

// The button of that name, as the screens hold it; null when there is none.
KZWindow* NamedButton(const std::string& name)
{
    WMainMenuWin* menu = MainMenu();
    if (!menu)
        return nullptr;
    for (const auto& [text, index] : MENU_BUTTON_NAMES)
        if (name == text)
            return menu->getButton(index);
    if (name == "credits")
        return menu->getOptionsDialog()->getCreditsButton();
    return nullptr;
}

} // namespace

TInputScript::TInputScript() = default;

TInputScript::~TInputScript() = default;

std::unique_ptr<TInputScript> TInputScript::fromEnvironment()
{
    const char* path = std::getenv("RUNEPLAY_INPUT_SCRIPT");
    // An unset or empty variable means no script and prints nothing.
    if (!path || !*path)
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // A file that did not open, or one over MAX_SCRIPT_BYTES, gives no script rather than part of
    // one.
    if (!file || text.str().size() > MAX_SCRIPT_BYTES) {
        std::fprintf(stderr, "Input script %s could not be read\n", path);
        return nullptr;
    }
    auto script = std::make_unique<TInputScript>();
    // parse has already reported the line it stopped on.
    if (!script->parse(text.str()))
        return nullptr;
    // Scripts from the environment test the real game; a test can replace this with
    // setConditionTest.
    script->setConditionTest(GameCondition);
    return script;
}

bool TInputScript::parse(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    int32_t number = 0;
    // Lines are numbered from 1, blank and comment lines included, so messages name the file's own
    // lines; the first bad line rejects the whole script.
    while (std::getline(lines, line)) {
        ++number;
        // A '#' cuts the line wherever it stands, inside the text of type or shot too.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        Command command;
        command.line = number;
        // A line left empty has no verb and is skipped.
        if (!(words >> command.verb))
            continue;
        bool ok = true;
        if (command.verb == "until") {
            ok = static_cast<bool>(words >> command.text);
            // A seconds word that does not read as a number also gives the default, with no error.
            if (!(words >> command.seconds))
                command.seconds = DEFAULT_TIMEOUT_SECONDS;
        } else if (command.verb == "keywhile") {
            std::string key;
            // The key name must be one KeyCode knows.
            ok = static_cast<bool>(words >> key >> command.text) && KeyCode(key) != 0;
            command.keyCode = KeyCode(key);
            if (!(words >> command.seconds))
                command.seconds = DEFAULT_TIMEOUT_SECONDS;
        } else if (command.verb == "wait") {
            // Zero seconds is allowed; a negative wait is not.
            ok = static_cast<bool>(words >> command.seconds) && command.seconds >= 0;
        } else if (command.verb == "key") {
            ok = static_cast<bool>(words >> command.text) && KeyCode(command.text) != 0;
        } else if (command.verb == "type") {
            // type and shot take the rest of the line after its leading spaces, so the text may
            // hold spaces.
            std::getline(words >> std::ws, command.text);
            ok = !command.text.empty();
        } else if (command.verb == "move" || command.verb == "click") {
            // Coordinates must fit 0..32767, the range MouseParam keeps positive.
            ok = static_cast<bool>(words >> command.x >> command.y) && command.x >= 0 && command.y >= 0 &&
                 command.x < 0x8000 && command.y < 0x8000;
        } else if (command.verb == "shot") {
            std::getline(words >> std::ws, command.text);
            ok = !command.text.empty();
        } else if (command.verb == "press") {
            // Only the name is checked here; whether the button is on the screen is checked when
            // the command runs.
            ok = static_cast<bool>(words >> command.text) && IsButtonName(command.text);
        } else if (TPlayScript::isTaskVerb(command.verb)) {
            // The task's words, and at the end the seconds it may take.
            std::string w;
            while (words >> w)
                command.words.push_back(w);
            command.seconds = TPlayScript::DEFAULT_SECONDS;
            if (!command.words.empty()) {
                char* end = nullptr;
                // The last word becomes the time limit only when all of it reads as a number above
                // 0. "playto 3 45" gives words {"3"} and 45 s, but "playto 3" alone gives no words
                // and 3 s, and checkArguments then judges the empty list.
                const float seconds = std::strtof(command.words.back().c_str(), &end);
                if (end && *end == '\0' && seconds > 0) {
                    command.seconds = seconds;
                    command.words.pop_back();
                }
            }
            std::string why;
            ok = TPlayScript::checkArguments(command.verb, command.words, why);
            if (!ok)
                std::fprintf(stderr, "Input script line %d: %s\n", number, why.c_str());
        } else {
            // Any other verb is accepted only as quit.
            ok = command.verb == "quit";
        }
        if (!ok) {
            // The line printed is what was left after its comment was cut.
            std::fprintf(stderr, "Input script line %d is no command: %s\n", number, line.c_str());
            return false;
        }
        commands.push_back(std::move(command));
    }
    return true;
}

// GameSeconds is turned into a time point counted from the clock's epoch, so every time the other
// overload compares is in game seconds.
void TInputScript::beforeFrame()
{
    // The game's own time: on a loaded machine a wait lasts as many of the
    // game's seconds as on a quiet one.
    beforeFrame(
        Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(GameSeconds()))));
}

void TInputScript::beforeFrame(Clock::time_point now)
{
    // Only a command that is done without needing a new frame (a finished wait, shot, quit) lets
    // the loop go on to the next command. Every other branch returns, so each input command has a
    // frame to itself.
    while (next < commands.size()) {
        const Command& command = commands[next];
        // On the first frame a command is seen, its wait starts; the very first command also
        // starts the script clock.
        if (!waiting) {
            waiting = true;
            waitStart = now;
            // Where a long run spends its time.
            if (!started) {
                started = true;
                scriptStart = now;
            }
            // Input commands are not logged; the others are, with the game seconds since the
            // script started.
            if (command.verb != "key" && command.verb != "type" && command.verb != "move" && command.verb != "click")
                std::printf("Input script line %d at %.1f s: %s\n", command.line,
                            static_cast<double>(std::chrono::duration<float>(now - scriptStart).count()),
                            command.verb.c_str());
            std::fflush(stdout);
        }
        const float waited = std::chrono::duration<float>(now - waitStart).count();
        if (command.verb == "until") {
            if (!(conditionTest && conditionTest(command.text))) {
                // With the default 30 s, the first frame after more than 30 s of waiting fails.
                if (waited > command.seconds)
                    fail(command, command.text + " did not come");
                return;
            }
            // What came has a frame to settle (a dialog that came up is
            // raised to the front as the next messages pass).
            ++next;
            waiting = false;
            return;
        } else if (command.verb == "keywhile") {
            // The key goes down on the first frame the condition holds, then at most once a
            // second. When the condition is false at the first look, no key is pressed at all.
            if (conditionTest && conditionTest(command.text)) {
                if (waited > command.seconds) {
                    // pressed is cleared on every way out, so a later keywhile presses on its
                    // first frame.
                    pressed = false;
                    fail(command, command.text + " did not end");
                    return;
                }
                // A second between presses: the key's effect shows first.
                if (!pressed || std::chrono::duration<float>(now - lastPress).count() >= 1.0f) {
                    pressKey(command.keyCode);
                    pressed = true;
                    lastPress = now;
                }
                return;
            }
            pressed = false;
            ++next;
            waiting = false;
            return;
        } else if (command.verb == "wait") {
            // A finished wait falls through to the loop's end, so the next command starts in this
            // same frame.
            if (waited < command.seconds)
                return;
        } else if (TPlayScript::isTaskVerb(command.verb)) {
            // The task is made on the command's first frame and kept across frames; it is reset on
            // each way out, so the next task command starts afresh.
            if (!task)
                task = std::make_unique<TPlayScript>(command.verb, command.words);
            std::string why;
            const TPlayScript::Status status = task->step(now, why);
            if (status == TPlayScript::Status::FAILED) {
                task.reset();
                fail(command, command.verb + ": " + why);
                return;
            }
            if (status == TPlayScript::Status::RUNNING) {
                // Only a task still running is held to the seconds; one that reports done in the
                // frame it passes them still succeeds.
                if (waited > command.seconds) {
                    task.reset();
                    fail(command, command.verb + " did not end in time");
                }
                return;
            }
            task.reset();
            ++next;
            waiting = false;
            return;
        } else if (command.verb == "shot") {
            // shot needs a writer from setScreenWriter; without one it fails. Either way the loop
            // goes on, and after fail next is already past the end, so it stops.
            if (!screenWriter || !screenWriter(command.text))
                fail(command, "the screen could not be written to " + command.text);
        } else if (command.verb == "quit") {
            // The quit is only requested, and the loop goes on to the next command in this same
            // frame.
            GameRequestQuit();
        } else if (command.verb == "press") {
            // A click on the button, where it stands on the screen.
            const KZWindow* button = NamedButton(command.text);
            // The button must exist and be live in the window tree. A title screen not yet built
            // fails at once rather than waiting.
            if (!button || !button->isLiveInTree()) {
                fail(command, "the button " + command.text + " is not on the screen");
                return;
            }
            // The centre comes from the button's position and size: x 200 and width 120 give 260.
            const int32_t x = button->getX() + button->getWidth() / 2;
            const int32_t y = button->getY() + button->getHeight() / 2;
            // Move, press and release all go at one point in a single frame.
            KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, MouseParam(x, y));
            KZInput::handleMessage(nullptr, WM_LBUTTONDOWN, 0, MouseParam(x, y));
            KZInput::handleMessage(nullptr, WM_LBUTTONUP, 0, MouseParam(x, y));
            ++next;
            waiting = false;
            return;
        } else {
            if (command.verb == "key") {
                // The name was checked while parsing, so its code is not 0.
                pressKey(KeyCode(command.text));
            } else if (command.verb == "type") {
                // Each byte goes as its own WM_CHAR; through unsigned char, bytes above 127 are
                // not sent as negative values.
                for (unsigned char c : command.text)
                    KZInput::handleMessage(nullptr, WM_CHAR, c, 0);
            } else {
                // The pointer always moves; a click adds press and release at the same point.
                KZInput::handleMessage(nullptr, WM_MOUSEMOVE, 0, MouseParam(command.x, command.y));
                if (command.verb == "click") {
                    KZInput::handleMessage(nullptr, WM_LBUTTONDOWN, 0, MouseParam(command.x, command.y));
                    KZInput::handleMessage(nullptr, WM_LBUTTONUP, 0, MouseParam(command.x, command.y));
                }
            }
            // The game reacts to this input before the next command.
            ++next;
            waiting = false;
            return;
        }
        ++next;
        waiting = false;
    }
}

void TInputScript::fail(const Command& command, const std::string& why)
{
    // snprintf cuts the message at 511 characters. The message goes both to the error output and
    // through KZLog. The failure shot is taken only when the variable is set, is not empty, and a
    // writer is present.
    char text[512];
    std::snprintf(text, sizeof text, "Input script line %d: %s", command.line, why.c_str());
    std::fprintf(stderr, "%s\n", text);
    KZLog::error(text, __LINE__, __FILE__);
    // What the screen showed when it went wrong.
    if (const char* path = std::getenv("RUNEPLAY_FAILURE_SHOT"); path && *path && screenWriter)
        screenWriter(path);
    failed = true;
    // Moving next to the end makes isFinished true and stops beforeFrame from running anything
    // more.
    next = commands.size();
    GameRequestQuit();
}

void TInputScript::pressKey(int32_t keyCode)
{
    // The engine code is mapped back to a platform key for the messages; with no match, 0 is sent.
    const uint32_t platform = PlatformKey(keyCode);
    KZInput::handleMessage(nullptr, WM_KEYDOWN, platform, 0);
    KZInput::handleMessage(nullptr, WM_KEYUP, platform, 0);
}

int32_t TInputScript::KeyCode(const std::string& name)
{
    // Names are matched case for case, so "enter" is no key.
    static const std::array<std::pair<const char*, int32_t>, 12> named{{
        {"ENTER", KZKEY_ENTER},
        {"ESCAPE", KZKEY_ESCAPE},
        {"UP", KZKEY_UP},
        {"DOWN", KZKEY_DOWN},
        {"LEFT", KZKEY_LEFT},
        {"RIGHT", KZKEY_RIGHT},
        {"PAGEUP", KZKEY_PAGEUP},
        {"PAGEDOWN", KZKEY_PAGEDOWN},
        {"BACKSPACE", KZKEY_BACKSPACE},
        {"DELETE", KZKEY_DELETE},
        {"SPACE", KZKEY_SPACE},
        {"TAB", KZKEY_TAB},
    }};
    for (const auto& [text, code] : named)
        if (name == text)
            return code;
    // A single capital letter or digit is its own character code: "A" gives 65 and "7" gives 55.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    // F1 to F12.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
        // "F7" gives n 7 and KZKEY_F1 + 6, and "F12" gives 12. "F13" fails the last digit test,
        // "F20" gives 20 and fails n <= 12, and "F0" fails the first digit test.
        const int32_t n = name.size() == 2 ? name[1] - '0' : (name[1] - '0') * 10 + (name[2] - '0');
        if (n >= 1 && n <= 12 && (name.size() == 2 || (name[1] == '1' && name[2] >= '0' && name[2] <= '2')))
            return KZKEY_F1 + n - 1;
    }
    return 0;
}

bool TInputScript::GameCondition(const std::string& name)
{
    // The title screen's names are tried first, then the play screen's through TPlayScript, then
    // the map choice's. A name none of them knows is false, so an until on it runs out its time.
    WMainMenuWin* menu = MainMenu();
    // The maker's logos stand, their cross-fade over, the menu not yet come.
    if (name == "logos")
        return WLoadingScreen::getStep() == 3 && WLoadingScreen::getTimer() > 1.0f;
    if (name == "mainmenu")
        return WLoadingScreen::getStep() == 4 && menu && menu->isEnabledInTree();
    // The name dialog counts only while the menu takes input.
    if (name == "namedialog")
        return menu && menu->getNameDialog()->isVisibleInTree() && menu->isEnabledInTree();
    if (name == "options")
        return menu && menu->getOptionsDialog()->isVisibleInTree();
    if (name == "credits")
        return menu && menu->getOptionsDialog()->getCredits()->isVisibleInTree();
    if (name == "scores")
        return menu && menu->getHighScores()->isVisibleInTree();
    // Holds as soon as the game window exists.
    if (name == "playscreen")
        return g_state && g_state->windowsRoot && g_state->windowsRoot->gameWin;
    bool known = false;
    // known says whether TPlayScript owns the name; only then is its answer used.
    if (const bool holds = TPlayScript::condition(name, known); known)
        return holds;
    const WAdventureMapWin* mapChoice = MapChoice();
    // Without a map choice window, every name below is false.
    if (!mapChoice)
        return false;
    if (name == "mapchoice")
        return mapChoice->isWaitingForChoice();
    if (name == "story")
        return mapChoice->getStoryWindow()->isVisibleInTree();
    if (name == "help")
        return mapChoice->getHelpWindow()->isVisibleInTree();
    if (name == "highscores")
        return mapChoice->getHighScoreWindow()->isVisibleInTree();
    return false;
}
