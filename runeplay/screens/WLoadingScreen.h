#pragma once
#include <functional>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZResourceLoader;
struct WLoadingScreenData;

// The first window of the game and the last before every game. With the
// start-up's resource loader it shows a progress gauge while the resources
// load, then the publisher splash of "/pubLogo.kzs", the maker's logos, and
// then brings in the main menu and closes. Without a loader (a game start)
// it only shows the loading picture.
class WLoadingScreen : public KZWindow
{
  public:
    explicit WLoadingScreen(KZResourceLoader* loader);
    ~WLoadingScreen() override;

    void onUpdate(float dt) override;

    // Makes the main menu at the end of the logo sequence in place of the
    // game's own (tests); a factory giving none keeps the sequence on the
    // logos. Null brings the game's main menu back.
    using MainMenuFactory = std::function<std::unique_ptr<KZWindow>()>;
    static void setMainMenuFactory(MainMenuFactory factory);

    // The sequence, shared by every loading screen of the run.
    static int getStep();
    static float getTimer();
    static KZWindow* getMainMenu();
    // Back to the state at program start, for tests.
    static void resetSequence();

  private:
    std::unique_ptr<WLoadingScreenData> pm;
};
