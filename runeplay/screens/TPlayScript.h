#pragma once
// Part of the scripted-input test hook (TInputScript), not a player's
// option: the commands that play the running game as a player would, with
// mouse and key events only. Each is a task of many frames:
//
//   play [magic|hint]        one word toward the next goal: found with the
//                            dictionary from the rack (magic: one letter is a
//                            magic tile; hint: the hint hat finds it), laid
//                            with the mouse, checked on the board, submitted
//                            with Enter
//   playto <condition>       words and balloons until the condition holds
//   through <condition>      closes the balloons that come until it holds
//   item shuffle|clear|hammer  uses the item (the hammer on a submitted cell)
//   play hint                the hint hat's word, submitted
//   keyword [solve|miss]     in the open keyword window: guesses a letter of
//                            the keyword (solve: every letter still missing;
//                            miss: a letter it does not hold)
//   give <count> <item>      hands over items (magic, clear, hammer, hint) as
//                            a chest would: a new player finds the clear,
//                            the hammer and the hint hat only on later maps
//
// Balloons that come up are read and closed; a keyword window that a word
// opens on the way (a survival check point) is solved letter by letter.
// Every task may end with a number of seconds (the game's, as the script's) to
// wait at most (default 60).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class TPlayScript
{
  public:
    using Clock = std::chrono::steady_clock;
    enum class Status { RUNNING, DONE, FAILED };

    static constexpr float DEFAULT_SECONDS = 60.0f;

    // Whether the verb is a task of this driver; when it is, checks its
    // words (why names what is wrong).
    static bool isTaskVerb(const std::string& verb);
    static bool checkArguments(const std::string& verb, const std::vector<std::string>& words, std::string& why);

    TPlayScript(const std::string& verb, const std::vector<std::string>& words);
    ~TPlayScript();
    TPlayScript(const TPlayScript&) = delete;
    TPlayScript& operator=(const TPlayScript&) = delete;

    // One frame of the task; why says what went wrong when it failed.
    Status step(Clock::time_point now, std::string& why);

    // The play screen's conditions: normal (normal play, nothing over it),
    // submitting (the game is past normal play), balloon, keyword (the
    // keyword window waits for a letter), result (the result screen),
    // gameover, menu (the in-game menu), book (the dictionary book), pets
    // (its pet pages). known is false for another name.
    static bool condition(const std::string& name, bool& known);

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
