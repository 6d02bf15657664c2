#pragma once
#include <set>
#include <string>

// Tells the player of a save problem once per kind for as long as its owner
// lives (one game), however often the problem comes back. game() is the one
// of the whole game, for what is one problem to the player whichever file
// shows it: saves that fail, the settings, the save folder.
class TSaveAlerts
{
  public:
    // Shows the alert when none of the kind was shown yet; true when shown.
    bool once(const std::string& kind, const std::string& text);
    // Takes the kind as told without showing it (the caller said it itself).
    void told(const std::string& kind);

    static TSaveAlerts& game();
    // A new game: nothing of it told yet.
    static void newGame();
    // The one alert of a game that its progress cannot be saved, however
    // many files fail after it (their callers log each); why names what
    // failed, empty when the store cannot say.
    static bool cannotSave(const std::string& why);

    // Why a save failed, as the store says it; its own words when it cannot.
    static std::string reason(const std::string& why);
    // True the first time this game that a save of the path failed or was
    // held back: its log line is written once, however often it is tried.
    static bool firstFailureOf(const std::string& path);

    // The kind of cannotSave, for those that say it themselves.
    static constexpr const char* CANNOT_SAVE = "save";

  private:
    std::set<std::string> m_shown;
    std::set<std::string> m_failedPaths;
};
