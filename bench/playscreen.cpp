// Cost of one frame of the play screen next to the 10 ms frame budget (goals:
// a typical frame under 1 ms, a full redraw under 2 ms): the mouse drags a
// rack tile across the map of the busy board (its move through the input
// queue and the window tree, the held tile following it, the map cursor and
// the letter pad tracking it), the game's frame with the board judged as
// normal play does, and the redraw of what changed. Beside it, the same frame
// with the whole screen redrawn.
//
// Two scenes: the board alone (its tiles and islands not drawn), presented to
// the in-memory back end; and the whole play frame: the board with its tiles
// and islands drawn, the hero walking along a submitted row, a stream of spell
// sparkles following him (the game's own emitter description, hero, particle
// and letter art, from the built data) and the dragged tile, presented to
// the in-memory back end
// and on the real GL path (SDL's offscreen driver, software GL), waited for
// until GL has finished. The GL frames are measured next to their floors,
// bare SDL2 + GL programs that show one whole picture, uploaded anew (a full
// redraw's floor) or already uploaded (any shown frame's floor).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BusyBoard.h"
#include "bench/GLFloor.h"
#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZInput.h"
#include "kzlib/jt_dirtytiles.h"
#include "platform/backend/PngEncode.h"
#include "platform/backend/SDLGLWindow.h"
#include "platform/backend/macDirectDraw.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/windows/WGameWin.h"
#include "runeplay/world/SEmitterDataMgr.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SPlayerAIState.h"
#include "runeplay/world/SWorldTypeData.h"

namespace
{

namespace fs = std::filesystem;

constexpr float FRAME_SECONDS = 0.01f;
constexpr int32_t MAP_LEFT = 140;
constexpr int32_t MAP_RIGHT = 140 + 18 * 26 - 1;
constexpr int32_t DRAG_Y = 88 + 3 * 22 + 11;
constexpr int32_t RACK_X = 200;
constexpr int32_t RACK_Y = 450;
constexpr int32_t STEP = 7;
// The hero walks to the end island's goal (its approach cell is on the far
// side of the board, past the view, which the drag scrolls) along the middle
// submitted row; once he walks out of view or arrives, he is put back on
// that row at the left of the view, so that he is always seen walking.
constexpr int32_t WALK_TO_X = 33;
constexpr int32_t WALK_TO_Y = 11;
constexpr int32_t WALK_ROW = 8;
constexpr int32_t BLOCK_WIDTH = 26;
const char* const SPARKLES = "castMagic";

const char* PlayConstants()
{
    return "adventure.gaugeMaxLevel=120000;\nadventure.gaugeLevelPerPixel=1000;\n"
           "adventure.gaugeDrainSpeed=1000.0;\nadventure.gaugeDrainSpeedAdd=0;\n"
           "adventure.gaugeDrainSpeedLevelAdd=100;\ncoInBlockX=13;\ncoInBlockY=16;\nclickTime=0.25;\n"
           "wordBarPosX=200;\nwordBarPosY=450;\nslideBarX=150;\nslideBarY=444;\nslideBarBoundWidth=440;\n"
           "slideBarMinWidth=40;\nmagicPadSelectX=14;\nmagicPadSelectY=8;\nmagicPadSelectWidth=22;\n"
           "magicPadSelectHeight=26;\nmagicPadNumRowChar=3;\nmagicPadNumColumChar=9;\n"
           "shuffleButtonPosX=400;\nshuffleButtonPosY=450;\nshuffleButtonPosWidth=28;\nshuffleButtonPosHeight=28;\n"
           "hammerButtonPosX=130;\nhammerButtonPosY=4;\nhammerButtonPosWidth=44;\nhammerButtonPosHeight=40;\n"
           "clearButtonPosX=180;\nclearButtonPosY=4;\nclearButtonPosWidth=44;\nclearButtonPosHeight=40;\n"
           "magicTileButtonPosX=230;\nmagicTileButtonPosY=4;\nmagicTileButtonPosWidth=44;\n"
           "magicTileButtonPosHeight=40;\nhintButtonPosX=280;\nhintButtonPosY=4;\nhintButtonPosWidth=44;\n"
           "hintButtonPosHeight=40;\nsubmitButtonPosX=508;\nsubmitButtonPosY=49;\nsubmitButtonPosWidth=28;\n"
           "submitButtonPosHeight=28;\nleftPadBookPosX=14;\nleftPadBookPosY=360;\nleftPadBookPosWidth=100;\n"
           "leftPadBookPosHeight=80;\n";
}

// Opaque pictures under the names the play screen asks for, so that the
// frame draws what the game draws.
void WritePictures(const fs::path& root)
{
    struct Picture {
        const char* name;
        int32_t width, height, frames;
        uint32_t rgb;
    };
    const Picture pictures[] = {
        {"gameUIBG", 640, 480, 1, 0x203040},        {"frameTop", 480, 8, 1, 0x806040},
        {"frameBottom", 480, 8, 1, 0x806040},       {"frameLeft", 8, 360, 1, 0x806040},
        {"frameRight", 8, 360, 1, 0x806040},        {"iconPointTile", 26, 26, 4, 0xF8FC00},
        {"iconHammer", 40, 40, 4, 0xC0C0C0},        {"hintIcon", 30, 30, 2, 0x00FCF8},
        {"magicTileUIPopup", 226, 94, 1, 0x400080}, {"newPadRightClick", 226, 94, 1, 0x808080},
        {"wordBarTileEmpty", 26, 26, 1, 0xE0C080},  {"greenTileEmpty", 26, 26, 1, 0x00C000},
        {"iconShuffleStill", 28, 28, 1, 0x00A000},  {"iconHammerStill", 44, 40, 1, 0xC0C0C0},
        {"iconClearStill", 44, 40, 1, 0x0000F8},    {"iconMagicTileStill", 44, 40, 1, 0xF800F8},
        {"iconHintStill", 44, 40, 1, 0x00FCF8},     {"iconSubmitStill", 28, 28, 1, 0xF80000},
        {"leftPadDicBook", 100, 80, 1, 0x804000},   {"leftPadMenuBTStill", 40, 20, 1, 0x008080},
        {"guiFrameSlideBarL", 4, 8, 1, 0xF8F8F8},   {"guiFrameSlideBarMid", 4, 8, 1, 0xF8F8F8},
        {"guiFrameSlideBarR", 4, 8, 1, 0xF8F8F8},   {"groundPage0", 78, 234, 1, 0x00A000},
    };
    for (const Picture& p : pictures) {
        const int32_t width = p.width * p.frames;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * p.height, (p.rgb << 8) | 0xFF);
        std::vector<uint8_t> png;
        EncodePng(pixels.data(), width, p.height, png);
        const bool ground = std::string(p.name).rfind("ground", 0) == 0;
        const fs::path base = root / (ground ? "res/ground" : "res/anim") / p.name;
        busyboard::WriteFile(base.string() + ".png", std::string(png.begin(), png.end()));
        busyboard::WriteFile(base.string() + ".kad", "fileType=png;\nframeCount=" + std::to_string(p.frames) + ";\n");
    }
    busyboard::WriteFile(root / "res/types/groundTypeIndex.kzd", "idCount=1;\n0.image=groundPage0;\n");
}

// Normal play's board work and, when asked, its work on the hero; its tips,
// game over and music are left out, so that the frames stay alike.
class SGSNormalStandIn : public KZState<SStateMachine, SGSNormalStandIn>
{
  public:
    explicit SGSNormalStandIn(bool hero) : m_hero(hero) {}
    static const char* className() { return "SGSNormal"; }
    void onEnter() override {}
    void onUpdate(float dt) override
    {
        if (g_state && g_state->gameState)
            g_state->gameState->wordTable->evaluate();
        SPlayerAIState* hero = m_hero ? CurrentHero() : nullptr;
        if (hero) {
            hero->update(dt, 1);
            SPlayScreen* screen = CurrentPlayScreen();
            if (hero->getCommandFlag() && screen)
                hero->fadeIfCovering(screen->getCursorX(), screen->getCursorY(), 1);
        }
    }
    void onExit() override {}

  private:
    bool m_hero;
};

// The hero, the particle pictures, the letters of the tiles and the earth
// world's submitted tiles, from the game's built data.
std::string CopyGameArt(const fs::path& root)
{
    const fs::path data = fs::path(KZ_SOURCE_DIR) / "data";
    const char* const folders[] = {"res/common/game/player", "res/common/game/fx", "res/common/fonts/tiles",
                                   "res/game/world/earth"};
    for (const char* folder : folders)
        if (!fs::exists(data / folder))
            return "the game's data is not built (the data target)";
    std::error_code error;
    for (const char* folder : folders) {
        fs::create_directories(root / folder, error);
        if (!error)
            fs::copy(data / folder, root / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                     error);
        if (error)
            return "the game's art could not be copied: " + error.message();
    }
    return std::string();
}

// How the board's placed, submitted and rack tiles and its islands are
// drawn, as the game's start-up sets it (the other worlds' looks are left
// out: the board is of the earth world).
class TileLook
{
  public:
    explicit TileLook(SGlobalState& state) : m_state(state)
    {
        m_state.worldTypeData = &m_worlds;
        m_state.groundTypeData = &m_grounds;
        KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
        KZFontMgr* fonts = KZFontMgr::getInstance();
        m_look.wordBarTileEmpty = anims->getByName("wordBarTileEmpty");
        m_look.greenTileEmpty = anims->getByName("greenTileEmpty");
        m_look.txtRack = fonts->getByName("txtRack");
        m_look.txtGreen = fonts->getByName("txtGreen");
        m_state.tileLook = &m_look;
    }
    ~TileLook()
    {
        m_state.tileLook = nullptr;
        m_state.worldTypeData = nullptr;
        m_state.groundTypeData = nullptr;
        KZAnimDataMgr::getInstance()->release("wordBarTileEmpty");
        KZAnimDataMgr::getInstance()->release("greenTileEmpty");
        KZFontMgr::getInstance()->release("txtRack");
        KZFontMgr::getInstance()->release("txtGreen");
    }
    TileLook(const TileLook&) = delete;
    TileLook& operator=(const TileLook&) = delete;
    bool ok() const
    {
        return m_look.wordBarTileEmpty && m_look.txtRack && m_look.txtGreen && m_worlds.emptyTileAnim[WORLD_EARTH] &&
               m_worlds.letterFont[WORLD_EARTH] && m_grounds.pageCount > 0;
    }

  private:
    SGlobalState& m_state;
    STileLook m_look;
    SWorldTypeData m_worlds;
    SGroundTypeData m_grounds;
};

struct Scene {
    bool fullRedraw = false;
    bool hero = false;
    bool gl = false;
};

int32_t MouseParam(int32_t x, int32_t y)
{
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

void Redraw(KZWindowSystem& ws)
{
    KZRect rect;
    KZDirtyTiles::beginCollect();
    while (KZDirtyTiles::nextRect(rect))
        ws.draw(KZScreen::getBackBuffer(), &rect);
    KZDirtyTiles::present();
    KZDirtyTiles::endFrame();
}

void RunFrames(benchmark::State& state, const Scene scene)
{
    // Outlives the world, which shuts the screen down.
    std::unique_ptr<SDLGLWindow> glWindow;
    if (scene.gl) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        glWindow = SDLGLWindow::create("bench", 640, 480);
        if (!glWindow) {
            state.SkipWithError("no GL window");
            return;
        }
    }
    busyboard::World world(PlayConstants(), glWindow.get());
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    WritePictures(world.root());
    // Descriptions are indexed once per manager: a fresh one sees this folder.
    SEmitterDataMgr::destroyInstance();
    std::unique_ptr<TileLook> tileLook;
    if (scene.hero) {
        const std::string problem = CopyGameArt(world.root());
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        tileLook = std::make_unique<TileLook>(world.state());
        if (!tileLook->ok()) {
            state.SkipWithError("no tile pictures or letters");
            return;
        }
    }
    SWindowsRoot windows;
    world.state().windowsRoot = &windows;
    KZInput::reset();
    KZInput::init();
    KZInput::enable();
    KZWindowSystem::destroyInstance();
    KZWindowSystem& ws = *KZWindowSystem::getInstance();

    SGameStateFactory states;
    states.begin = [&scene](int32_t) { return std::make_unique<SGSNormalStandIn>(scene.hero); };
    auto window = std::make_unique<WGameWin>(GAME_MODE_ADVENTURE, "busy", states);
    WGameWin* screen = window.get();
    ws.addChild(std::move(window));
    SGameState& game = *screen->getGame();
    const std::string problem = busyboard::LayBusyBoard(*game.wordTable);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    screen->showCursor();

    auto post = [](uint32_t message, int32_t x, int32_t y) {
        KZInput::handleMessage(nullptr, message, 0, MouseParam(x, y));
    };
    auto frame = [&ws, &scene]() {
        KZInputEvent event;
        while (KZInput::popEvent(event))
            ws.postInputMessage(event);
        ws.processMessages();
        ws.update(FRAME_SECONDS);
        Redraw(ws);
        if (scene.gl)
            KZScreen::getDisplay()->Finish();
    };
    // A tile of the rack in hand, dragged from then on.
    post(WM_MOUSEMOVE, RACK_X + 13, RACK_Y + 13);
    post(WM_LBUTTONDOWN, RACK_X + 13, RACK_Y + 13);
    frame();
    KZDirtyTiles::markAll();
    frame();
    if (!game.isHoldingTile()) {
        state.SkipWithError("no tile in hand");
        return;
    }

    // The hero shown and sent off, the sparkles on the map at his feet.
    SPlayerAIState* hero = scene.hero ? game.playerAIState.get() : nullptr;
    PEmitterSprite* sparkles = nullptr;
    if (hero) {
        const SEmitterData* description = SEmitterDataMgr::getInstance()->getByName(SPARKLES);
        if (!description || !hero->sprite || !game.mapSprite) {
            state.SkipWithError("no hero, map or sparkle description");
            return;
        }
        SEmitterData endless = *description;
        endless.particleCount = -1;
        // Released fast enough that about 300 sparkles are alive at once (the
        // particles counter gives the measured average).
        endless.releaseRate = 325.0f;
        SEmitterDataMgr::getInstance()->release(SPARKLES);
        auto emitter = std::make_unique<PEmitterSprite>(&endless);
        emitter->setClipRect(hero->sprite->getClipRect());
        emitter->setFollowParentMove(1);
        emitter->show();
        sparkles = game.mapSprite->addChild(std::move(emitter), busyboard::HEIGHT);
        hero->sprite->showImage();
        hero->walkTo(WALK_TO_X, WALK_TO_Y);
    }
    // Back on the row at the left of the view, walking on.
    auto keepHeroWalking = [&]() {
        const int32_t anchorX = hero->sprite->getAnchorX();
        if (anchorX >= MAP_LEFT && anchorX <= MAP_RIGHT - BLOCK_WIDTH && hero->getState() == PLAYERSTATE_WALK)
            return;
        hero->placeAt(std::clamp(game.mapSprite->getScrollColumn() + 1, busyboard::ROW_LEFT, busyboard::ROW_RIGHT),
                      WALK_ROW);
        if (hero->getState() != PLAYERSTATE_WALK)
            hero->walkTo(WALK_TO_X, WALK_TO_Y);
    };
    // Until he is under way, as he is in every timed frame.
    for (int i = 0; i < 1000 && hero && hero->sprite->currentAnimation != PLAYERANIM_WALK_RIGHT; ++i) {
        keepHeroWalking();
        frame();
    }
    int64_t walkingFrames = 0;
    int64_t particles = 0;

    int32_t x = MAP_LEFT;
    int32_t step = STEP;
    for (auto _ : state) {
        x += step;
        if (x > MAP_RIGHT || x < MAP_LEFT) {
            step = -step;
            x += 2 * step;
        }
        post(WM_MOUSEMOVE, x, DRAG_Y);
        if (hero) {
            keepHeroWalking();
            sparkles->setPosition(hero->sprite->getAnchorX() - sparkles->getWidth() / 2,
                                  hero->sprite->getAnchorY() - sparkles->getHeight());
        }
        if (scene.fullRedraw)
            KZDirtyTiles::markAll();
        frame();
        if (hero) {
            const int32_t shown = hero->sprite->currentAnimation;
            walkingFrames +=
                hero->getState() == PLAYERSTATE_WALK && shown >= PLAYERANIM_WALK_DOWN && shown <= PLAYERANIM_WALK_UP;
            particles += static_cast<int64_t>(sparkles->getChildCount());
        }
    }
    if (!game.isHoldingTile())
        state.SkipWithError("the tile was let go");
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["budget_us"] = busyboard::FRAME_BUDGET_MS * 1000.0;
    state.counters["goal_us"] = scene.fullRedraw ? 2000.0 : 1000.0;
    if (hero) {
        // Shares of frames with the hero walking, and particles alive.
        state.counters["walking"] = static_cast<double>(walkingFrames) / frames;
        state.counters["particles"] = static_cast<double>(particles) / frames;
    }
    KZWindowSystem::destroyInstance();
    KZInput::reset();
    SEmitterDataMgr::destroyInstance();
    world.state().windowsRoot = nullptr;
}

void BM_PlayFrameDraggingATile(benchmark::State& state)
{
    RunFrames(state, {.fullRedraw = false});
}

void BM_PlayFrameFullRedraw(benchmark::State& state)
{
    RunFrames(state, {.fullRedraw = true});
}

void BM_PlayFrameHeroDrag(benchmark::State& state)
{
    RunFrames(state, {.fullRedraw = false, .hero = true});
}

void BM_PlayFrameHeroFullRedraw(benchmark::State& state)
{
    RunFrames(state, {.fullRedraw = true, .hero = true});
}

void BM_PlayFrameHeroDragGL(benchmark::State& state)
{
    RunFrames(state, {.fullRedraw = false, .hero = true, .gl = true});
}

void BM_PlayFrameHeroFullRedrawGL(benchmark::State& state)
{
    RunFrames(state, {.fullRedraw = true, .hero = true, .gl = true});
}

// The GL frames' floors: a full redraw's, and any shown frame's.
void BM_UploadDrawSwapFloor(benchmark::State& state)
{
    glfloor::DrawSwap(state, 640, 480, true);
}

void BM_DrawSwapFloor(benchmark::State& state)
{
    glfloor::DrawSwap(state, 640, 480, false);
}

} // namespace

BENCHMARK(BM_PlayFrameDraggingATile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameHeroDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameHeroFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameHeroDragGL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlayFrameHeroFullRedrawGL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_UploadDrawSwapFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DrawSwapFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
