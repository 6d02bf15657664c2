/*
 * Tests the letter tile sprite and the rack of word-bar slots built from it. Tiles are painted by
 * a drawer that turns type, highlight and letter into colours the tests read back. A rack lays out
 * wordBarCount tiles blockWidth apart from its own position. When setCell is called with the drop
 * flag set, the slot stays hidden while a copy falls into it, and the dropped slots show together
 * once the last drop ends. Putting a magic tile in the rack raises an assertion alert and paints
 * nothing.
 */
#include "runeplay/sprites/PWordBarSprite.h"

#include <gtest/gtest.h>

#include "runeplay/sprites/PTileSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"
#include "tests/support/TestPlatform.h"

namespace
{

constexpr int32_t RACK_TILE = 1;
constexpr int32_t BLANK_TILE = 2;
constexpr int32_t MAGIC_TILE = 3;

// Stand-in for the global state's tile looks: a tile face whose colour
// tells the cell type and the highlight, with a 3 x 3 mark at (12, 2) whose
// blue is the letter.
void PaintTestTile(KZSurface* target, int32_t x, int32_t y, char letter, int32_t type, int32_t highlight)
{
    // Only types 1 to 3 have a look; any other type draws nothing.
    if (type < RACK_TILE || type > MAGIC_TILE)
        return;
    // Colour words 0xAARRGGBB.
    const uint32_t face = highlight ? 0xFF00C000u : (type == BLANK_TILE ? 0xFF808080u : 0xFFC08040u);
    // The face covers 26 x 26 pixels, x to x + 25, inside the larger 27 x 32 tile picture.
    const KZRect tile{x, y, x + 26, y + 26};
    KZSurface::clear(target, face, &tile);
    if (letter != ' ') {
        const KZRect mark{x + 12, y + 2, x + 15, y + 5};
        // The mark's blue holds the letter's code, e.g. 'Q' paints 0xFF000051.
        KZSurface::clear(target, 0xFF000000u | static_cast<uint8_t>(letter), &mark);
    }
}

class PWordBarSpriteTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // Slots 26 apart, 7 of them, and a grab point at (13, 13) inside the tile.
        useConstants("blockWidth=26;\nwordBarCount=7;\ncoInBlockX=13;\ncoInBlockY=13;\n");
        PTileSprite::setTileDrawer(PaintTestTile);
        root.show();
    }
    void TearDown() override
    {
        // The drawer is cleared so that later tests do not paint with this function.
        PTileSprite::setTileDrawer(nullptr);
        SpriteTest::TearDown();
    }

    PWordBarSprite* rack(int32_t x, int32_t y)
    {
        PWordBarSprite* bar = root.addChild(std::make_unique<PWordBarSprite>(), 0);
        bar->setPosition(x, y);
        bar->show();
        return bar;
    }
};

TEST_F(PWordBarSpriteTest, TileShowsItsLetterAndLookAtItsPlaceAndGrabPoint)
{
    PTileSprite* tile = root.addChild(std::make_unique<PTileSprite>(), 0);
    EXPECT_FALSE(tile->isShown()) << "created hidden";
    EXPECT_EQ(tile->getWidth(), 27);
    EXPECT_EQ(tile->getHeight(), 32);
    tile->show();
    // The mouse at (200, 150): the grab point (13, 13) falls under it.
    tile->setTilePosition(200, 150);
    // 200 - 13 = 187 and 150 - 13 = 137, so setTilePosition places the grab point, not the corner.
    EXPECT_EQ(tile->getX(), 187);
    EXPECT_EQ(tile->getY(), 137);

    const struct {
        char letter;
        int32_t type;
        int32_t highlight;
        uint32_t face;
    } looks[] = {{'Q', RACK_TILE, 0, 0xC08040}, {' ', BLANK_TILE, 0, 0x808080}, {'E', BLANK_TILE, 1, 0x00C000}};
    for (const auto& l : looks) {
        SCOPED_TRACE(l.letter);
        tile->setTile(l.letter, l.type, l.highlight);
        DrawOnBlack(root);
        Snapshot shot;
        EXPECT_EQ(shot.rgb(187, 137), l.face);
        EXPECT_EQ(shot.rgb(187 + 25, 137 + 25), l.face);
        EXPECT_EQ(shot.rgb(187 + 13, 137 + 3), l.letter == ' ' ? l.face : static_cast<uint32_t>(l.letter));
        EXPECT_EQ(shot.rgb(187 + 26, 137 + 28), 0u) << "the rest of the 27 x 32 picture is clear";
        // The right and bottom bounds, 213 and 163, lie one past the 26 x 26 face, so only the
        // face is drawn.
        EXPECT_EQ(shot.boundsOfAllBut(0), (KZRect{187, 137, 213, 163}));
    }

    // A type without a look leaves nothing of the last tile.
    tile->setTile('Z', 4, 0);
    DrawOnBlack(root);
    // At a point of the old face only the black background remains, with a low byte of 0xFF.
    EXPECT_EQ(TestScreen::drawn(190, 140), 0x000000FFu);

    // Drawn with the sprite's alpha.
    tile->setTile('Q', RACK_TILE, 0);
    tile->setAlpha(128);
    DrawOnBlack(root);
    // Half alpha over black halves the face's red 0xC0, read from the top byte, to about 0x60.
    EXPECT_NEAR(static_cast<int>(TestScreen::drawn(187, 137) >> 24), 0xC0 / 2, 2);
}

TEST_F(PWordBarSpriteTest, RackLaysItsSlotsOutAndShowsTilesPutInWithoutDrop)
{
    PWordBarSprite* bar = rack(244, 50);
    ASSERT_EQ(bar->getSlotCount(), 7);
    for (int32_t slot = 0; slot < 7; ++slot) {
        // Each slot starts 26 pixels further right: slot 3 starts at 244 + 78 = 322.
        EXPECT_EQ(bar->getTile(slot)->getX(), 244 + 26 * slot);
        EXPECT_EQ(bar->getTile(slot)->getY(), 50);
    }
    // A last argument of 0 puts a tile in without a drop, so it shows at once.
    bar->setCell(0, 'A', RACK_TILE, 0);
    bar->setCell(3, ' ', BLANK_TILE, 0);
    for (int32_t slot : {1, 2, 4, 5, 6})
        bar->hideCell(slot);
    DrawOnBlack(root);
    Snapshot shot;
    EXPECT_EQ(shot.rgb(244 + 13, 53), static_cast<uint32_t>('A'));
    EXPECT_EQ(shot.rgb(244 + 3 * 26 + 5, 60), 0x808080u);
    EXPECT_EQ(shot.rgb(244 + 26 + 5, 60), 0u);
    // Slots 0 and 3 set the bounds, 244 to 348, because slots 1, 2 and 4 to 6 are hidden.
    EXPECT_EQ(shot.boundsOfAllBut(0), (KZRect{244, 50, 244 + 4 * 26, 76}));
}

TEST_F(PWordBarSpriteTest, DroppedTileFallsTenPixelsIntoItsSlotWhileTheSlotWaits)
{
    PWordBarSprite* bar = rack(244, 50);
    // With the drop flag set, the slot's own tile stays hidden until the drop ends, and only a
    // falling copy is drawn.
    bar->setCell(2, 'K', RACK_TILE, 1);
    EXPECT_TRUE(bar->isDropRunning());
    const int32_t slotX = 244 + 2 * 26;
    float time = 0.0f;
    int32_t lastTop = 0;
    while (time < 0.325f) {
        root.updateTree(0.01f);
        time += 0.01f;
        ASSERT_FALSE(bar->getTile(2)->isShown()) << time;
        DrawOnBlack(root);
        Snapshot shot;
        const KZRect falling = shot.boundsOfAllBut(0);
        // Frames in which the fading copy has not yet drawn anything are skipped.
        if (falling.isEmpty())
            continue;
        // The copy comes down, fading in, from 10 pixels above the slot.
        EXPECT_EQ(falling.left, slotX);
        EXPECT_GE(falling.top, 40);
        EXPECT_LE(falling.top, 50);
        EXPECT_GE(falling.top, lastTop);
        lastTop = falling.top;
    }
    // By about 0.33 s the copy has reached the slot's top at 50, or one pixel above it.
    EXPECT_GE(lastTop, 49);
    root.updateTree(0.01f);
    root.updateTree(0.01f);
    // Two more updates end the drop and show the slot's own tile in its place.
    EXPECT_FALSE(bar->isDropRunning());
    EXPECT_TRUE(bar->getTile(2)->isShown());
    DrawOnBlack(root);
    Snapshot shot;
    EXPECT_EQ(shot.boundsOfAllBut(0), (KZRect{slotX, 50, slotX + 26, 76}));
    EXPECT_EQ(shot.rgb(slotX + 13, 53), static_cast<uint32_t>('K'));
}

TEST_F(PWordBarSpriteTest, SlotsShowTogetherAfterTheLastDropAndAnEmptiedSlotStaysHidden)
{
    PWordBarSprite* bar = rack(0, 100);
    bar->setCell(0, 'A', RACK_TILE, 1);
    for (int frame = 0; frame < 20; ++frame)
        root.updateTree(0.01f);
    // These two drops start 0.2 s into the first one, and slot 4 is hidden again before they end.
    bar->setCell(1, 'B', RACK_TILE, 1);
    bar->setCell(4, 'C', RACK_TILE, 1);
    bar->hideCell(4);
    for (int frame = 0; frame < 30; ++frame)
        root.updateTree(0.01f);
    EXPECT_FALSE(bar->getTile(0)->isShown()) << "the second drop restarted the wait";
    // 0.36 s after the later drops every waiting slot shows, except slot 4, which hideCell
    // emptied.
    for (int frame = 0; frame < 6; ++frame)
        root.updateTree(0.01f);
    EXPECT_TRUE(bar->getTile(0)->isShown());
    EXPECT_TRUE(bar->getTile(1)->isShown());
    EXPECT_FALSE(bar->getTile(4)->isShown());
}

TEST_F(PWordBarSpriteTest, MagicTileIsRefusedWithTheAssertion)
{
    TestPlatform platform;
    // The assertion's alert is answered with IDRETRY before the call that raises it.
    platform.alerts().answer(IDRETRY);
    PWordBarSprite* bar = rack(0, 0);
    bar->setCell(5, ' ', MAGIC_TILE, 0);
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_NE(platform.alerts().shown()[0].text.find("Putting magic tile in rack!!"), std::string::npos);
    EXPECT_NE(platform.alerts().shown()[0].text.find("cell->type != WORDCELL_MAGICTILE"), std::string::npos);
    DrawOnBlack(root);
    Snapshot shot;
    EXPECT_TRUE(shot.boundsOfAllBut(0).isEmpty()) << "nothing painted";
    // Slots beyond the rack are ignored.
    bar->setCell(7, 'A', RACK_TILE, 0);
    // -1, below the first slot, is passed like 7, one past the last of the seven.
    bar->hideCell(-1);
}

} // namespace
