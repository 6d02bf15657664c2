// Texts the windows read: the guide map and the map texts of the map-choice
// screen, the game tips of the message balloon, the pet data of the pet
// book and the balloon, and the credits. One file is replaced by the input, the others are
// the shipped ones; the windows are built, opened and run for some frames
// in a window system over a screen in memory. Nothing may crash or hang,
// and every window closes cleanly.
//
// Input: byte 0 chooses the file (value % 5): 0 "guideMap.kzc",
// 1 "mapDetail.kzc", 2 "tips.kzc", 3 "petData.kzc", 4 "credits.kzc"; the
// text follows.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZPropertySet.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ScriptedAlertService.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/progress/SStoryMgr.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/screens/WBookPetWin.h"
#include "runeplay/screens/WCreditsWin.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/world/SGameMapMgr.h"

using namespace fuzzsupport;

namespace
{

// The files the input may replace, in the order that byte 0 modulo FILE_COUNT picks them;
// FILE_COUNT must equal the number of entries.
constexpr const char* FILES[] = {"res/const/guideMap.kzc", "res/const/mapDetail.kzc", "res/const/tips.kzc",
                                 "res/const/petData.kzc", "res/const/credits.kzc"};
constexpr int32_t FILE_COUNT = 5;
// Fixed time step handed to every window update, so runs repeat exactly.
constexpr float FRAME_TIME = 0.05f;

// Everything that outlives a single input: the shipped texts read once, and the managers that the
// global pointers g_const, g_options and g_state point into.
struct World {
    std::string shipped[FILE_COUNT];
    KZPropertySet options;
    std::unique_ptr<SConstants> constants;
    std::unique_ptr<SProfileMgr> profiles;
    std::unique_ptr<SGameMapMgr> maps;
    std::unique_ptr<SHighScore> highScores;
    std::unique_ptr<SMapHighScore> mapHighScores;
    std::unique_ptr<SStoryMgr> story;
    std::unique_ptr<SSoundState> sound;
    std::unique_ptr<SGlobalState> state;
    SWindowsRoot root;
};

World& TheWorld()
{
    // Built on first use, so SetUp can fill it before any run reads it.
    static World world;
    return world;
}

KZWindowSystem& Windows()
{
    return *KZWindowSystem::getInstance();
}

void Frames(int32_t count)
{
    // Each frame updates and then handles messages, so messages posted during an update are dealt
    // with in the same frame.
    for (int32_t i = 0; i < count; ++i) {
        Windows().update(FRAME_TIME);
        Windows().processMessages();
    }
}

std::string Shipped(const char* relative)
{
    // Reads a file whole from the source tree's data folder; a file that cannot be opened yields
    // an empty string.
    std::ifstream in(std::string(KZ_FUZZ_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WritePictures()
{
    // Fonts and pictures under the names the windows load, kept small so drawing stays cheap.
    for (const char* font :
         {"arial", "txtButtonSmallOver", "txtButtonSmallStill", "txtDefaultPad", "txtDictionary", "txtHighScores",
          "txtHowToPlayPage", "txtMessageBox", "txtScore", "txtEarth", "txtSplashName", "txtDefaultPadHead"})
        WriteFont("res/fonts/", font, 6, 12);
    WriteAnim("res/anim/smallDotPathMap", 4, 4, 1);
    WriteAnim("res/anim/guiMapMarker", 12, 20, 1);
    WriteAnim("res/anim/adventureMapBG", 64, 48, 1);
    // The balloon's frame: without its tiles a pixel would be the unit.
    for (const char* piece :
         {"msgBoxBorderVerL", "msgBoxBorderVerR", "msgBoxBorderHorTop", "msgBoxBorderHorBottom", "msgBoxBorderTopL",
          "msgBoxBorderTopR", "msgBoxBorderBottomL", "msgBoxBorderBottomR", "msgBoxBG"})
        WriteAnim(std::string("res/anim/") + piece, 16, 16, 1);
    // Six map spots and six blinking spots, three frames each, named by index 0 to 5.
    for (int32_t i = 0; i < 6; ++i) {
        WriteAnim("res/anim/guiMapSpot" + std::to_string(i), 16, 16, 3);
        WriteAnim("res/anim/guiBigSpotBlink" + std::to_string(i), 30, 30, 3);
    }
}

bool SetUp()
{
    MakeFolder("screens");
    OpenScreen();
    PlatformServices::setPreferences(std::make_unique<MemoryPreferencesStore>());
    PlatformServices::setAlerts(std::make_unique<ScriptedAlertService>());
    World& w = TheWorld();
    // The shipped texts are kept in memory so each run can rewrite the files it does not replace.
    for (int32_t i = 0; i < FILE_COUNT; ++i)
        w.shipped[i] = Shipped(FILES[i]);
    Write("res/const/mapMgr.kzc", Shipped("res/const/mapMgr.kzc"));
    Write("res/const/storyPlot.kzc", Shipped("res/const/storyPlot.kzc"));
    Write("res/const/constants.kzc", Shipped("res/const/constants.kzc"));
    WritePictures();

    // Constants and options are published through their global pointers before any manager below
    // is constructed.
    w.constants = std::make_unique<SConstants>();
    g_const = w.constants.get();
    w.options.setInt("encryptSaves", 0);
    g_options = &w.options;
    SHighScore::writeDefaultsIfMissing();
    SMapHighScore::writeDefaultsIfMissing();
    w.profiles = std::make_unique<SProfileMgr>();
    w.maps = std::make_unique<SGameMapMgr>();
    w.highScores = std::make_unique<SHighScore>();
    w.mapHighScores = std::make_unique<SMapHighScore>();
    w.story = std::make_unique<SStoryMgr>();
    w.sound = std::make_unique<SSoundState>();
    // The state starts empty and each manager pointer is filled in by hand from the World.
    w.state = std::make_unique<SGlobalState>(SGlobalState::Empty{});
    w.state->profileMgr = w.profiles.get();
    w.state->windowsRoot = &w.root;
    w.state->gameMapMgr = w.maps.get();
    w.state->highScore = w.highScores.get();
    w.state->mapHighScore = w.mapHighScores.get();
    w.state->storyMgr = w.story.get();
    w.state->soundState = w.sound.get();
    g_state = w.state.get();

    // A player half-way through the adventure, every pet freed, the stories
    // and the first help seen: the screens open without a detour.
    Check(w.profiles->createProfile("Pello"));
    // The profile just created is the current one; every record below goes to it.
    SPlayerProfile* player = w.profiles->getCurrentProfile();
    // Twenty maps, ids 0 to 19, each complete with score 100 plus its id, so map 19 scores 119.
    for (int32_t m = 0; m < 20; ++m) {
        SMapProgress record;
        record.mapId = m;
        record.totalScore = 100 + m;
        record.complete = 1;
        player->addMapRecord(record, 0);
    }
    player->setCurrentMapId(19, 0);
    player->setFirstHelp(1, 0);
    player->setFirstHelp(1, 1);
    for (int32_t s = 0; s < STORY_MAX_COUNT; ++s)
        player->setStorySeen(s, 1);
    for (int32_t pet = 0; pet < WBookPetWin::PET_COUNT; ++pet)
        player->setPetTypeUnlock(pet, 1);

    // Input is reset, initialised and enabled before any window exists.
    KZInput::reset();
    KZInput::init();
    KZInput::enable();
    Windows().setMousePosition(639, 479);
    // Teardown runs in reverse: the window system goes first while the managers still exist, then
    // the global pointers are cleared, then the managers are reset in the reverse of their
    // creation order.
    std::atexit([] {
        KZSingleton<KZWindowSystem>::destroyInstance();
        World& world = TheWorld();
        g_state = nullptr;
        g_options = nullptr;
        g_const = nullptr;
        world.state.reset();
        world.sound.reset();
        world.story.reset();
        world.mapHighScores.reset();
        world.highScores.reset();
        world.maps.reset();
        world.profiles.reset();
        world.constants.reset();
    });
    return true;
}

// The raw pointer is taken before ownership moves to the window system; handling messages lets the
// addition take effect before the caller uses the window.
template <class W> W* Open(std::unique_ptr<W> window)
{
    W* raw = window.get();
    Windows().addChild(std::move(window));
    Windows().processMessages();
    return raw;
}

// After the close's messages are handled, one more frame runs so the window system can act on the
// closed window.
void Close(KZWindow* window)
{
    window->close();
    Windows().processMessages();
    Frames(1);
}

void MapChoice()
{
    World& w = TheWorld();
    WAdventureMapWin* choice = Open(std::make_unique<WAdventureMapWin>());
    // The root points at the map-choice window only while it is open and is cleared before the
    // close, so it never holds a closed window.
    w.root.adventureMapWin = choice;
    // Both modes are opened in turn, each run for twenty frames and drawn once.
    for (int32_t mode = 0; mode < 2; ++mode) {
        choice->open(mode);
        Frames(20);
        Windows().draw(KZScreen::getBackBuffer(), nullptr);
    }
    w.root.adventureMapWin = nullptr;
    Close(choice);
}

void Tips()
{
    SPlayerProfile* player = TheWorld().profiles->getCurrentProfile();
    WMessageBoxWin* box = Open(std::make_unique<WMessageBoxWin>());
    // Tips run from -1 to MSGBOX_TIP_COUNT inclusive so both out-of-range ends are asked for;
    // since -1 % 5 is -1 in C++, tip -1 goes to showHowToPlay and tip 0 to showTipAtCell.
    for (int32_t tip = -1; tip <= MSGBOX_TIP_COUNT; ++tip) {
        box->getTipText(tip);
        // Only real tips are marked unread, so the balloon agrees to show them again.
        if (tip >= 0 && tip < MSGBOX_TIP_COUNT)
            player->setItemTipRead(tip, 0);
        // Frames run only when the balloon agreed to show; every tenth tip is also drawn.
        if (tip % 5 == 0 ? box->showTipAtCell(3, 2, tip) : box->showHowToPlay(120, 200, tip)) {
            Frames(2);
            if (tip % 10 == 0)
                Windows().draw(KZScreen::getBackBuffer(), nullptr);
        }
    }
    Close(box);
}

void PetData()
{
    WBookPetWin* book = Open(std::make_unique<WBookPetWin>());
    book->open();
    Frames(2);
    // Detail text is built for every pet plus one index below and one above the range.
    for (int32_t pet = -1; pet <= WBookPetWin::PET_COUNT; ++pet)
        book->buildDetailText(pet);
    Windows().draw(KZScreen::getBackBuffer(), nullptr);
    Close(book);
    WMessageBoxWin* box = Open(std::make_unique<WMessageBoxWin>());
    // Every fourth pet, 0, 4, 8 and so on, is shown in the balloon.
    for (int32_t pet = 0; pet < WBookPetWin::PET_COUNT; pet += 4) {
        box->showPetInfo(200, 240, pet);
        Frames(2);
    }
    Close(box);
}

void Credits()
{
    WCreditsWin* credits = Open(std::make_unique<WCreditsWin>());
    credits->open();
    Frames(30);
    Windows().draw(KZScreen::getBackBuffer(), nullptr);
    Close(credits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = SetUp();
    (void)ready;
    if (size < 1)
        return 0;
    ForgetLog();
    // For example, a first byte of 7 picks file 2, the tips.
    const int32_t choice = data[0] % FILE_COUNT;
    // All five files are rewritten each run, so an earlier input never lingers in a file it did
    // not pick.
    for (int32_t i = 0; i < FILE_COUNT; ++i)
        Write(FILES[i],
              i == choice ? std::string(reinterpret_cast<const char*>(data + 1), size - 1) : TheWorld().shipped[i]);
    switch (choice) {
    case 0:
    // Both the guide map and the map texts are read by the map-choice screen.
    case 1:
        MapChoice();
        break;
    case 2:
        Tips();
        break;
    case 3:
        PetData();
        break;
    default:
        Credits();
        break;
    }
    return 0;
}
