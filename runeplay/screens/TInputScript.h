#pragma once
// A test hook, not a player's option: scripted input for headless runs of
// the real program. The environment variable RUNEPLAY_INPUT_SCRIPT names a
// text file of commands, one a line ('#' starts a comment), run in order
// before the frames:
//
//   until <condition> [seconds]  wait until the condition holds (default
//                                30 s; past it the run is logged and ends)
//   wait <seconds>               let that much of the game's time pass
//   key <name>                   press and release a key: A-Z, 0-9, ENTER,
//                                ESCAPE, UP, DOWN, LEFT, RIGHT, PAGEUP,
//                                PAGEDOWN, BACKSPACE, DELETE, SPACE, TAB,
//                                F1-F12
//   keywhile <name> <condition> [seconds]
//                                press the key while the condition holds,
//                                once a second (a screen that takes one key
//                                or two, as the game's state has it)
//   type <text>                  type the characters of the text
//   move <x> <y>, click <x> <y>  the pointer, in screen pixels
//   shot <file>                  write the screen as a PNG file
//   press <button>               click a button of the title screen:
//                                adventure, survival, options, scores,
//                                quit; credits (on the options)
//   quit                         end the program
//   play, playto, through, item, keyword, give
//                                play the running game (TPlayScript.h)
//
// Conditions: logos (the maker's logos stand, before the title screen comes
// in), mainmenu (the title screen takes input), namedialog (it asks
// for a player's name), mapchoice (the map choice waits for a choice),
// story, help, highscores (the map choice's dialogs), options, credits,
// scores (the title screen's dialogs), playscreen; and the play screen's
// (TPlayScript.h).
// Every input command takes a frame of its own, so that the game has
// reacted before the next one. Seconds are the game's own (GameSeconds), so
// that a script means the same on a slow or loaded machine. When the script fails, the screen is written
// to the file RUNEPLAY_FAILURE_SHOT names, if it is set.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPlayScript;

class TInputScript
{
  public:
    using Clock = std::chrono::steady_clock;
    using ConditionTest = std::function<bool(const std::string& name)>;
    using ScreenWriter = std::function<bool(const std::string& path)>;

    TInputScript();
    ~TInputScript();
    TInputScript(const TInputScript&) = delete;
    TInputScript& operator=(const TInputScript&) = delete;

    // The script named by RUNEPLAY_INPUT_SCRIPT; null when it is not set or
    // cannot be read (then reported on the error output).
    static std::unique_ptr<TInputScript> fromEnvironment();
    // False (reported) for a line that is no command.
    bool parse(const std::string& text);

    void setScreenWriter(ScreenWriter writer) { screenWriter = std::move(writer); }
    // The game's conditions by default.
    void setConditionTest(ConditionTest test) { conditionTest = std::move(test); }

    // Runs the commands due before a frame, by the game's clock or the
    // time given.
    void beforeFrame();
    void beforeFrame(Clock::time_point now);
    bool isFinished() const { return next >= commands.size(); }
    // A condition did not come in time, or a command failed.
    bool hasFailed() const { return failed; }

    // The game's own conditions, named as above.
    static bool GameCondition(const std::string& name);
    // Engine key code of a key name; 0 for none.
    static int32_t KeyCode(const std::string& name);

  private:
    struct Command {
        std::string verb;
        std::string text;
        // The words of a game-play task.
        std::vector<std::string> words;
        float seconds = 0;
        int32_t x = 0;
        int32_t y = 0;
        // The key of keywhile.
        int32_t keyCode = 0;
        int32_t line = 0;
    };
    void fail(const Command& command, const std::string& why);
    void pressKey(int32_t keyCode);

    std::vector<Command> commands;
    size_t next = 0;
    // When the command at `next` began waiting.
    Clock::time_point waitStart;
    // When keywhile last pressed its key.
    Clock::time_point lastPress;
    bool pressed = false;
    bool waiting = false;
    bool started = false;
    Clock::time_point scriptStart;
    bool failed = false;
    ScreenWriter screenWriter;
    ConditionTest conditionTest;
    // The game-play task of the current command.
    std::unique_ptr<TPlayScript> task;
};
