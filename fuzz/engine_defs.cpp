// The engine's resource definitions: an animation ("kad"), a font ("kfn")
// or a sound ("ksn") read from the input through its resource manager, with
// a fixed picture or sound file beside it, then used as the game uses it:
// frames drawn, timed and played, texts measured, drawn and wrapped, sounds
// played, faded and released. Nothing may crash or hang, and every use
// taken is given back.
//
// Input: byte 0 chooses the definition (value % 3): 0 "kad", 1 "kfn",
// 2 "ksn"; the text follows.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_sound.h"
#include "platform/PlatformServices.h"
#include "platform/ScriptedAlertService.h"
#include "platform/backend/AudioDevice.h"
#include "platform/backend/TestAudioDevice.h"
#include "runeplay/core/TUtility.h"

using namespace fuzzsupport;

namespace
{

constexpr int32_t FRAMES_DRAWN = 64;
std::shared_ptr<TestAudioDevice> g_device;

bool SetUp()
{
    MakeFolder("defs");
    PlatformServices::setAlerts(std::make_unique<ScriptedAlertService>());
    OpenScreen();
    g_device = std::make_shared<TestAudioDevice>();
    AudioDevice::setFactory([] { return g_device; });
    Check(KZSoundSystem::init(nullptr, 2, 44100, 16) == 1);
    // The animation's picture and pictures a font may name.
    WriteAnim("res/anim/fz", 16, 12, 4);
    WriteAnim("res/anim/other", 40, 10, 1);
    WriteFont("res/fonts/", "mono", 6, 12);
    // The picture the shipped font of the seeds names.
    WriteAnim("res/fonts/arialGlyphs", 256, 64, 1);
    std::ifstream ogg(std::string(KZ_FUZZ_SOURCE_DIR) + "/fuzz/corpus/sounddata/mono.ogg", std::ios::binary);
    Write("res/sound/fz.ogg", std::string(std::istreambuf_iterator<char>(ogg), {}));
    return true;
}

void Animation(const std::string& text)
{
    Write("res/anim/fz.kad", text);
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    if (KZAnimData* data = images->getByName("fz")) {
        const int32_t frames = data->getFrameCount();
        Check(frames >= 0 && frames <= KZANIM_MAX_FRAMES);
        Check(data->getLoopBeginFrame() >= 0 && data->getLoopBeginFrame() < std::max(frames, 1));
        KZSurface* screen = KZScreen::getBackBuffer();
        const KZRect clip{10, 10, 300, 200};
        const KZRect part{2, 1, 9, 40};
        for (int32_t f = -1; f <= std::min(frames, FRAMES_DRAWN); ++f) {
            data->getFrameDelay(f);
            data->drawFrame(screen, f * 3 - 20, 15, f, &clip, f % 2 ? &part : nullptr, KZBLIT_ALPHA, 200);
            data->getPixelValue(f, f, 1);
        }
    }
    {
        KZAnimSprite sprite("fz");
        sprite.setLoops(3);
        sprite.show();
        for (int32_t step = 0; step < 50; ++step) {
            sprite.update(0.037f);
            sprite.draw(KZScreen::getBackBuffer(), nullptr);
        }
    }
    images->release("fz");
    Check(!images->isLoaded("fz") && !images->isLoaded("other"));
}

void Font(const std::string& text)
{
    Write("res/fonts/fz.kfn", text);
    KZFontMgr* fonts = KZFontMgr::getInstance();
    if (KZFont* font = fonts->getByName("fz")) {
        std::string every;
        for (int32_t c = 1; c < 256; ++c)
            every += static_cast<char>(c);
        for (const std::string& sample : {every, std::string("Pello and the\nrune stones"), std::string()}) {
            font->getTextWidth(sample);
            font->getTextHeight(sample);
            const KZRect clip{0, 0, 320, 240};
            font->drawText(KZScreen::getBackBuffer(), 5, 5, sample, &clip, KZBLIT_ALPHA, 255);
        }
        std::string tip = "A long tip about the hammer, the clear and the hint hat,^ wrapped to a narrow balloon "
                          "with a wordthatiswiderthanawholeline in it.";
        TUtility::wrapText(tip, 90, font, 2, 1);
        KZTextSprite label("fz");
        label.setText("Score 1200");
        label.show();
        label.draw(KZScreen::getBackBuffer(), nullptr);
    }
    fonts->release("fz");
    Check(!fonts->isLoaded("fz"));
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    Check(images->getLoadedCount() == 0);
}

void Sound(const std::string& text)
{
    Write("res/sound/fz.ksn", text);
    KZSoundMgr* sounds = KZSoundMgr::getInstance();
    if (KZSound* sound = sounds->getByName("fz")) {
        sound->play();
        sound->setVolume(700);
        sounds->setGroupVolume(sound->groupId(), 400);
        sound->fadeIn(0.2f);
        for (int32_t step = 0; step < 8; ++step) {
            sounds->update(0.05f);
            g_device->render(512);
        }
        sound->fadeOut(0.1f);
        sounds->update(0.2f);
        sound->isPlaying();
        sound->stop();
    }
    sounds->playSound("fz");
    for (int32_t step = 0; step < 4; ++step) {
        g_device->render(4096);
        sounds->update(0.1f);
    }
    sounds->release("fz");
    // A sound played once keeps its use until it ends.
    KZSoundMgr::destroyInstance();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = SetUp();
    (void)ready;
    if (size < 1)
        return 0;
    ForgetLog();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        Animation(text);
        break;
    case 1:
        Font(text);
        break;
    default:
        Sound(text);
        break;
    }
    return 0;
}
