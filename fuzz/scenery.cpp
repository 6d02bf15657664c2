// What the map shows around the play: a background layer file laid out,
// scrolled and drawn; the ambient effect table played by the effect layers;
// an emitter description released, updated and drawn. Nothing may crash or
// hang, and every picture and description taken is given back.
//
// Input: byte 0 chooses the file (value % 3): 0 a background layer file,
// 1 "bgFxLayer.kzc", 2 an emitter description ("kfx"); the text follows.

#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/sprites/PBgFxLayer.h"
#include "runeplay/sprites/PBgSprite.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/world/SBgState.h"
#include "runeplay/world/SEmitterDataMgr.h"

using namespace fuzzsupport;

namespace
{

constexpr int32_t FRAMES = 90;
constexpr float FRAME_TIME = 1.0f / 30.0f;
// The map band of a survival map and its view.
constexpr int32_t BAND_COLUMNS = 36;
std::unique_ptr<SConstants> g_constants;

bool SetUp()
{
    MakeFolder("scenery");
    OpenScreen();
    Write("res/const/constants.kzc", "capWidth=12;\ncapHeight=6;\nblockWidth=26;\nblockHeight=22;\n"
                                     "tileHeight=26;\nfullAlpha=255;\nfadeAlpha=160;\n");
    g_constants = std::make_unique<SConstants>();
    g_const = g_constants.get();
    // Pictures under names of the shipped files: layers of several blocks,
    // of one block and of less than a block, the effects' and the particles'.
    WriteAnim("res/bg/bgAirSea", 120, 88, 1);
    WriteAnim("res/bg/bgAirCloud0", 60, 50, 1);
    WriteAnim("res/bg/bgAirGlint", 26, 22, 2);
    WriteAnim("res/bg/bgFireSea", 10, 8, 1);
    for (const char* effect : {"bgFxEarthFish0", "bgFxEarthSplash0", "bgFxEarthFlutter1", "bgFxAirBird2"})
        WriteAnim(std::string("res/anim/") + effect, 12, 12, 4);
    for (const char* particle : {"fxSpark", "fxGlow", "fxStar"})
        WriteAnim(std::string("res/anim/") + particle, 6, 6, 3);
    Write("res/common/game/fx/fz.kfx", "");
    Write("res/bg/fz.kzc", "");
    std::atexit([] {
        g_const = nullptr;
        g_constants.reset();
    });
    return true;
}

// Sprites give their pictures back when they go; none may be left.
void CheckAllGivenBack()
{
    Check(KZAnimDataMgr::getInstance()->getLoadedCount() == 0);
}

void Background(const std::string& text)
{
    Write("res/bg/fz.kzc", text);
    {
        SBgState bg;
        bg.load("/res/bg/fz.kzc");
        Check(bg.getLayers().size() <= static_cast<size_t>(BG_LAYERS_MAX));
        KZSprite root;
        auto sprite = std::make_unique<PBgSprite>(&bg);
        sprite->show();
        PBgSprite* background = root.addChild(std::move(sprite), 0);
        const KZRect clip{10, 20, 10 + 12 * 26, 20 + 6 * 22};
        background->build(clip, BAND_COLUMNS);
        for (int32_t step = 0; step < 40; ++step) {
            background->scroll(1 + step % 3);
            root.updateTree(FRAME_TIME);
            if (step % 8 == 0)
                root.drawTree(KZScreen::getBackBuffer(), nullptr);
        }
        background->clear();
        background->build(clip, 5);
        root.killChildren();
        root.updateTree(0.0f);
    }
    CheckAllGivenBack();
}

void Effects(const std::string& text)
{
    Write("res/const/bgFxLayer.kzc", text);
    {
        KZSprite root;
        for (int32_t group = -1; group <= 6; group += 7) {
            for (int32_t type = 0; type < 3; ++type) {
                auto layer = std::make_unique<PBgFxLayer>(type, group < 0 ? type : group, 0.5f);
                layer->show();
                layer->start();
                root.addChild(std::move(layer), type);
            }
        }
        for (int32_t step = 0; step < FRAMES; ++step) {
            root.updateTree(FRAME_TIME * 4);
            if (step % 10 == 0)
                root.drawTree(KZScreen::getBackBuffer(), nullptr);
        }
        root.killChildren();
        root.updateTree(0.0f);
    }
    CheckAllGivenBack();
}

void Emitter(const std::string& text)
{
    Write("res/common/game/fx/fz.kfx", text);
    {
        KZSprite root;
        auto made = std::make_unique<PEmitterSprite>("fz");
        made->setPosition(200, 150);
        made->show();
        PEmitterSprite* emitter = root.addChild(std::move(made), 0);
        for (int32_t step = 0; step < FRAMES; ++step) {
            root.updateTree(FRAME_TIME);
            if (step % 10 == 0)
                root.drawTree(KZScreen::getBackBuffer(), nullptr);
            if (step == FRAMES / 2 && root.getChildCount() > 0) {
                emitter->stopEmitting();
                emitter->startEmitting();
            }
        }
        root.killChildren();
        root.updateTree(0.0f);
    }
    // The description stays loaded only while an emitter holds it.
    Check(!SEmitterDataMgr::getInstance()->isLoaded("fz"));
    CheckAllGivenBack();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = SetUp();
    (void)ready;
    if (size < 1)
        return 0;
    ForgetLog();
    KZRandom::seed(static_cast<int32_t>(size));
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        Background(text);
        break;
    case 1:
        Effects(text);
        break;
    default:
        Emitter(text);
        break;
    }
    return 0;
}
