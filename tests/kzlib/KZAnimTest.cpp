/*
 * Tests the kad animation definitions, the KZAnim player that steps through their frames by
 * elapsed time, and KZAnimSprite's drawing, dirty marking and fades. SetUp builds a 20 by 15
 * dirty-tile grid and writes two strips, "walk" and "loop", into the test file tree. Tests load
 * them either by path into a local KZAnimData or by bare name through the KZAnimDataMgr singleton.
 * TearDown destroys that singleton so cached definitions and use counts never carry from one test
 * to the next.
 */
#include "kzlib/KZAnim.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "tests/support/ArchiveImage.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

class KZAnimTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The grid must exist before any sprite marks a change; an ASSERT here stops the test at
        // once.
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        // Every frame waits 100 ms except index 2, which waits 300; the anchor is (5, -7).
        WriteStrip(files.dir(), "res/anim/walk", "frameDelay=100;\nframeDelay.2=300;\nanchorX=5;\nanchorY=-7;\n");
        // A counted replay of "loop" restarts at frame 1, not 0.
        WriteStrip(files.dir(), "res/anim/loop", "frameDelay=100;\nloopBeginFrame=1;\n");
    }
    void TearDown() override { KZAnimDataMgr::destroyInstance(); }

    // Names resolve to kad files anywhere in the mounted tree, as the archive test's
    // "/packed/boxed.kad" shows.
    KZAnimData* named(const std::string& name) { return KZAnimDataMgr::getInstance()->getByName(name); }

    TestFS files;
    TestScreen screen;
    ReportCapture reports;
};

TEST_F(KZAnimTest, DefinitionCutsTheImageIntoFramesWithTheirDelays)
{
    KZAnimData data("/res/anim/walk.kad");
    // The definition has no frameCount line, yet the strip reads as four frames of 64 by 64.
    EXPECT_EQ(data.getFrameCount(), 4);
    EXPECT_EQ(data.getWidth(), 64);
    EXPECT_EQ(data.getHeight(), 64);
    EXPECT_EQ(data.getAnchorX(), 5);
    EXPECT_EQ(data.getAnchorY(), -7);
    EXPECT_EQ(data.getLoopBeginFrame(), 0);
    const std::array<int, 4> delays = {100, 100, 300, 100};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.getFrameDelay(i), delays[static_cast<size_t>(i)]) << i;

    // Frame 2 comes from x 128 to 191 of the image.
    KZSurface target;
    ASSERT_TRUE(KZSurface::create(&target, 64, 64));
    // Frame 2 starts at x 2 × 64 = 128, so target column 1 shows strip column 129.
    data.drawFrame(&target, 0, 0, 2, nullptr, nullptr, KZBLIT_COPY, 255);
    EXPECT_EQ(SurfacePixel(target, 1, 0), StripPixel(129, 0));
    EXPECT_EQ(SurfacePixel(target, 63, 63), StripPixel(191, 63));
    // A part of a frame, drawn at an offset.
    KZSurface::clear(&target, 0, nullptr);
    // The right and bottom edges are exclusive: the part is columns 10 and 11 of row 20 only.
    const KZRect part{10, 20, 12, 21};
    // Drawn at x 5, part column 10 lands on 5 and column 11 on 6, which is strip x 192 + 11;
    // column 7 stays clear.
    data.drawFrame(&target, 5, 5, 3, nullptr, &part, KZBLIT_COPY, 255);
    EXPECT_EQ(SurfacePixel(target, 6, 5), StripPixel(192 + 11, 20));
    EXPECT_EQ(SurfacePixel(target, 7, 5), 0u);

    // Column 0 of a frame is transparent and reads 0; the inside reads 255.
    EXPECT_EQ(data.getPixelValue(1, 0, 0), 0);
    EXPECT_EQ(data.getPixelValue(1, 1, 0), 255);
    EXPECT_EQ(data.getPixelValue(3, 63, 63), 255);
}

TEST_F(KZAnimTest, BrokenDefinitionsLoadWithoutFramesOrWithTheirBadPartsIgnored)
{
    auto writeKad = [&](const std::string& name, const std::string& lines) {
        files.dir().write("res/bad/" + name + ".kad", lines);
    };
    WritePng(files.dir(), "res/bad/zero.png", 256, 64, StripPixel);
    // Each bad definition below exercises one failure: zero or negative counts, more frames than
    // the 256 columns hold, a missing picture, and no fileType.
    writeKad("zero", "fileType=png;\nframeCount=0;\n");
    WritePng(files.dir(), "res/bad/negative.png", 256, 64, StripPixel);
    writeKad("negative", "fileType=png;\nframeCount=-3;\n");
    WritePng(files.dir(), "res/bad/narrow.png", 256, 64, StripPixel);
    // 256 columns over 300 frames leaves each frame 0 wide.
    writeKad("narrow", "fileType=png;\nframeCount=300;\n");
    writeKad("noimage", "fileType=png;\nframeCount=4;\nframeDelay=50;\n");
    writeKad("notype", "frameCount=2;\n");
    WritePng(files.dir(), "res/bad/extra.png", 256, 64, StripPixel);
    // Five delay entries for four frames, out of order, and a loop start past the last frame.
    writeKad("extra", "fileType=png;\nframeCount=4;\nframeDelay.0=1;\nframeDelay.3=4;\nframeDelay.4=5;\n"
                      "frameDelay.1=2;\nframeDelay.2=3;\nloopBeginFrame=9;\n");

    struct Case {
        const char* name;
        int frameCount;
        int width;
    };
    // The frame count is kept as written (a negative one reads as 0), but width and height stay 0
    // and no frame is usable.
    const std::array<Case, 5> cases = {
        {{"zero", 0, 0}, {"negative", 0, 0}, {"narrow", 300, 0}, {"noimage", 4, 0}, {"notype", 2, 0}}};
    KZSurface target;
    ASSERT_TRUE(KZSurface::create(&target, 8, 8));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KZAnimData data(std::string("/res/bad/") + c.name + ".kad");
        EXPECT_EQ(data.getFrameCount(), c.frameCount);
        EXPECT_EQ(data.getWidth(), c.width);
        EXPECT_EQ(data.getHeight(), 0);
        EXPECT_FALSE(data.hasFrames());
        // Drawing from a frameless animation leaves the target black.
        data.drawFrame(&target, 0, 0, 0, nullptr, nullptr, KZBLIT_COPY, 255);
        EXPECT_EQ(data.getPixelValue(0, 0, 0), 0);
        EXPECT_EQ(SurfacePixel(target, 1, 1), 0u);

        // A sprite over it has no size and draws nothing.
        KZAnimSprite sprite(&data);
        sprite.show();
        // Advancing a frameless sprite keeps it sizeless and draws nothing.
        for (int i = 0; i < 5; ++i)
            sprite.updateTree(1.0f);
        EXPECT_EQ(sprite.getWidth(), 0);
        sprite.draw(&target, nullptr);
        EXPECT_EQ(SurfacePixel(target, 0, 0), 0u);
    }
    // The picture's path is the kad path with its extension swapped for png.
    EXPECT_TRUE(reports.contains("Error creating surface from image /res/bad/noimage.png"));
    // The missing picture is named in the log.
    EXPECT_NE(files.dir().read("error.log").find("(missing): /res/bad/noimage.png\n"), std::string::npos);

    // A definition that is a folder or missing gives an empty animation and
    // one line naming it.
    files.dir().write("res/bad/box.kad/inside.txt", "");
    for (const auto& [path, why] : std::array<std::pair<const char*, const char*>, 2>{
             {{"/res/bad/box.kad", "a folder"}, {"/res/bad/gone.kad", "missing"}}}) {
        SCOPED_TRACE(path);
        // The log is read before and after, so only the line this load appends is checked.
        const std::string before = files.dir().read("error.log");
        KZAnimData data(path);
        EXPECT_FALSE(data.hasFrames());
        const std::string added = files.dir().read("error.log").substr(before.size());
        // Only the text from the first ']' on is compared, skipping the prefix before it.
        EXPECT_EQ(added.substr(added.find(']')),
                  std::string("] Animation definition could not be read (") + why + "): " + path + "\n");
    }

    KZAnimData extra("/res/bad/extra.kad");
    EXPECT_TRUE(reports.contains("Error in kad file: too many frameDelay entries"));
    EXPECT_EQ(extra.getFrameDelay(0), 1);
    EXPECT_EQ(extra.getFrameDelay(3), 4);
    // Index 4 is past the fourth frame, so its entry "frameDelay.4=5" was refused and reads 0, as
    // does -1.
    EXPECT_EQ(extra.getFrameDelay(4), 0);
    EXPECT_EQ(extra.getFrameDelay(-1), 0);
    // Loop begin 9 is out of range for four frames and falls back to 0.
    EXPECT_EQ(extra.getLoopBeginFrame(), 0);

    // Frame indexes and pixel positions outside the animation read as 0.
    const std::array<std::array<int, 3>, 5> outside = {{{4, 1, 1}, {-1, 1, 1}, {0, 64, 1}, {0, 1, -1}, {0, -1, 63}}};
    for (const auto& [frame, x, y] : outside)
        EXPECT_EQ(extra.getPixelValue(frame, x, y), 0) << frame << " " << x << " " << y;
    // Frame 7 does not exist, so nothing is drawn.
    extra.drawFrame(&target, 0, 0, 7, nullptr, nullptr, KZBLIT_COPY, 255);
    EXPECT_EQ(SurfacePixel(target, 1, 1), 0u);
}

TEST_F(KZAnimTest, PlayerStepsAtMostOneFramePerAdvance)
{
    KZAnim anim(named("walk"));
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        // A quarter second exceeds two 100 ms delays, yet the player moves one frame per call.
        anim.advance(0.25f);
        frames.push_back(anim.getFrame());
    }
    // Frame 2 waits 300 ms: 0.25 s is not enough, the next 0.25 s is.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 2, 3, 0, 1}));
    // Without setLoops the player repeats without end, and wrapping from frame 3 to 0 counted one
    // loop.
    EXPECT_TRUE(anim.isLoopingForever());
    EXPECT_EQ(anim.getLoopsPlayed(), 1);

    // Exactly the delay is not past it.
    anim.setFrame(0);
    anim.advance(0.1f);
    EXPECT_EQ(anim.getFrame(), 0);

    // A stopped player ignores time; after play, a full second still moves only one frame.
    anim.stop();
    anim.advance(1.0f);
    EXPECT_EQ(anim.getFrame(), 0);
    anim.play();
    anim.advance(1.0f);
    EXPECT_EQ(anim.getFrame(), 1);
    // The last frame is frameCount − 1 = 3.
    anim.toLastFrame();
    EXPECT_EQ(anim.getFrame(), 3);
}

TEST_F(KZAnimTest, CountedLoopsRestartAtTheLoopBeginFrameAndStopOnTheLast)
{
    KZAnim anim(named("loop"));
    // Trace: 0,1,2,3, then back to loop begin 1, then 2,3; the second loop ends there and the
    // frame stays 3.
    anim.setLoops(2);
    std::vector<int> frames{anim.getFrame()};
    for (int i = 0; i < 9; ++i) {
        anim.advance(0.25f);
        frames.push_back(anim.getFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 1, 2, 3, 3, 3, 3}));
    EXPECT_TRUE(anim.isFinished());
    EXPECT_EQ(anim.getLoopsPlayed(), 2);
    // reset clears the finished state and returns to frame 0.
    anim.reset();
    EXPECT_FALSE(anim.isFinished());
    EXPECT_EQ(anim.getFrame(), 0);
}

TEST_F(KZAnimTest, ACountedPlayOfAnAnimationWithoutFramesEndsAtOnce)
{
    KZAnim missing(nullptr);
    // With no data, one counted loop ends on the first advance; a count of 0 means forever, so
    // that player never finishes.
    missing.setLoops(1);
    EXPECT_FALSE(missing.isFinished());
    missing.advance(0.01f);
    EXPECT_TRUE(missing.isFinished());

    KZAnim forever(nullptr);
    forever.setLoops(0);
    forever.advance(0.01f);
    EXPECT_FALSE(forever.isFinished());
}

TEST_F(KZAnimTest, DefinitionsInsideAnArchiveLoadLikeHostFiles)
{
    // Builds the same 256 by 64 strip pixels in memory and PNG-encodes them to pack into the
    // archive.
    std::vector<uint32_t> words;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 256; ++x)
            words.push_back(StripPixel(x, y));
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(words.data(), 256, 64, png));
    ArchiveImage image;
    // Folders are added root first, before the files inside them.
    image.addFolder("/");
    image.addFolder("/packed/");
    image.addFile("/packed/boxed.kad", "fileType=png;\nframeCount=4;\n");
    image.addFile("/packed/boxed.png", std::string(png.begin(), png.end()));
    files.dir().write("game.kpk", image.bytes());
    // Mounting at "/" lets the manager find "/packed/boxed.kad" by the name "boxed".
    ASSERT_TRUE(files.fs().mountArchive("/", "/game.kpk"));

    KZAnimData* boxed = named("boxed");
    EXPECT_EQ(KZAnimDataMgr::getInstance()->getPath("boxed"), "/packed/boxed.kad");
    ASSERT_EQ(boxed->getFrameCount(), 4);
    EXPECT_EQ(boxed->getWidth(), 64);
    EXPECT_EQ(boxed->getPixelValue(2, 0, 0), 0);
    EXPECT_EQ(boxed->getPixelValue(2, 1, 0), 255);
    // Host files are indexed beside the archive's.
    EXPECT_EQ(named("walk")->getFrameCount(), 4);
}

TEST_F(KZAnimTest, PlayersTakenByNameHoldOneUse)
{
    {
        // A player and a sprite taken by the same name share one KZAnimData, counted twice.
        KZAnim first("walk");
        KZAnimSprite second("walk");
        EXPECT_EQ(first.getAnimData(), second.getAnimData());
        EXPECT_EQ(KZAnimDataMgr::getInstance()->getUseCount("walk"), 2);
        EXPECT_EQ(second.getWidth(), 64);
        EXPECT_EQ(second.getHeight(), 64);
    }
    // Leaving the scope releases both uses, which unloads the definition.
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("walk"));
}

TEST_F(KZAnimTest, SpriteDrawsItsCurrentFrameAndMarksOnlyRealFrameChanges)
{
    KZAnimSprite sprite("walk");
    sprite.setPosition(100, 100);
    sprite.show();
    // Drains the marks left by positioning and showing, so later checks see only new marks.
    KZDirtyTiles::beginCollect();
    KZRect r;
    while (KZDirtyTiles::nextRect(r)) {
    }
    // Setting the frame already shown marks nothing; a real change to frame 3 marks a rect.
    sprite.setFrame(0);
    KZDirtyTiles::beginCollect();
    EXPECT_FALSE(KZDirtyTiles::nextRect(r));
    sprite.setFrame(3);
    KZDirtyTiles::beginCollect();
    EXPECT_TRUE(KZDirtyTiles::nextRect(r));

    const KZRect whole{0, 0, 640, 480};
    sprite.drawTree(KZScreen::getBackBuffer(), &whole);
    // Sprite at (100, 100): screen (110, 120) shows frame 3's pixel (10, 20), strip x 192 + 10.
    EXPECT_EQ(TestScreen::drawn(110, 120), StripPixel(192 + 10, 20));
    // The transparent corner leaves the black screen.
    EXPECT_EQ(TestScreen::drawn(100, 100), 0x000000FFu);
}

TEST_F(KZAnimTest, FadeOutStartsWhenTheLoopsAreDoneAndKills)
{
    KZSprite root;
    auto* sprite = root.addChild(std::make_unique<KZAnimSprite>("walk"), 0);
    sprite->show();
    sprite->setLoops(1);
    // The fade waits for the single loop to end; alpha stays 255 while it plays.
    sprite->fadeOutAndKill(0.5f, 0);
    int updates = 0;
    while (!sprite->isFinished() && updates < 20) {
        root.updateTree(0.35f);
        ++updates;
        EXPECT_EQ(sprite->getAlpha(), 255);
    }
    EXPECT_EQ(sprite->getFrame(), 3);
    // A quarter of the half-second fade gone: 255 × 0.5 truncates to 127.
    root.updateTree(0.25f);
    EXPECT_EQ(sprite->getAlpha(), 127);
    root.updateTree(0.3f);
    // The last step's time fell below 0; the alpha stays at 0.
    EXPECT_EQ(sprite->getAlpha(), 0);
    // The child is still there at alpha 0 and is removed on the next update.
    EXPECT_EQ(root.getChildCount(), 1u);
    root.updateTree(0.01f);
    EXPECT_EQ(root.getChildCount(), 0u);
}

TEST_F(KZAnimTest, FadeOutOfZeroKillsInTheUpdateTheLoopsEnd)
{
    KZSprite root;
    auto* sprite = root.addChild(std::make_unique<KZAnimSprite>("loop"), 0);
    sprite->show();
    sprite->setLoops(1);
    // Three updates reach frame 3; the fourth ends the loop, and with a zero fade the sprite is
    // removed in that same update.
    sprite->fadeOutAndKill(0.0f, 0);
    for (int i = 0; i < 3; ++i)
        root.updateTree(0.25f);
    EXPECT_EQ(root.getChildCount(), 1u);
    root.updateTree(0.25f);
    EXPECT_EQ(root.getChildCount(), 0u);

    // A player that loops for ever never starts its fade-out.
    auto* forever = root.addChild(std::make_unique<KZAnimSprite>("loop"), 0);
    forever->fadeOutAndKill(0.0f, 0);
    for (int i = 0; i < 20; ++i)
        root.updateTree(0.25f);
    EXPECT_EQ(root.getChildCount(), 1u);
}

TEST_F(KZAnimTest, FadeOutCanKeepLoopingWhileItFades)
{
    KZSprite root;
    auto* sprite = root.addChild(std::make_unique<KZAnimSprite>("loop"), 0);
    sprite->setLoops(1);
    // With the second argument 1, the player switches to looping forever when its loops end, so
    // frames keep changing during the fade.
    sprite->fadeOutAndKill(1.0f, 1);
    for (int i = 0; i < 4; ++i)
        root.updateTree(0.25f);
    EXPECT_TRUE(sprite->isLoopingForever());
    EXPECT_EQ(sprite->getFrame(), 0);
    std::vector<int> frames;
    for (int i = 0; i < 3; ++i) {
        root.updateTree(0.25f);
        frames.push_back(sprite->getFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
    // Three 0.25 s updates leave a quarter of the 1 s fade: 255 × 0.25 truncates to 63.
    EXPECT_EQ(sprite->getAlpha(), static_cast<int>(255.0f * 0.25f));
    root.updateTree(0.25f);
    root.updateTree(0.25f);
    EXPECT_EQ(root.getChildCount(), 0u);
}

TEST_F(KZAnimTest, FadeInRaisesAlphaThenPlays)
{
    KZAnimSprite sprite("walk");
    // The sprite is stopped, but fadeIn starts playback once the fade is over.
    sprite.stop();
    sprite.fadeIn(0.5f);
    EXPECT_EQ(sprite.getAlpha(), 0);
    sprite.update(0.1f);
    // Alpha rises 255 / 0.5 = 510 per second; 0.4 s remain, so 255 − 204 = 51.
    EXPECT_EQ(sprite.getAlpha(), 255 - static_cast<int>(510.0f * 0.4f));
    EXPECT_FALSE(sprite.isPlaying());
    for (int i = 0; i < 3; ++i)
        sprite.update(0.15f);
    // The remaining time went below 0: the alpha is kept at 255.
    EXPECT_EQ(sprite.getAlpha(), 255);
    EXPECT_FALSE(sprite.isPlaying());
    // The first update after the fade has ended starts playback.
    sprite.update(0.15f);
    EXPECT_TRUE(sprite.isPlaying());
}

} // namespace
