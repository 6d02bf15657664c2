#pragma once
#include <set>
#include <string>

// Tells the player of a save problem once per kind for as long as its owner
// lives (one game), however often the problem comes back.
class TSaveAlerts
{
  public:
    // Shows the alert when none of the kind was shown yet; true when shown.
    bool once(const std::string& kind, const std::string& text);

  private:
    std::set<std::string> m_shown;
};
