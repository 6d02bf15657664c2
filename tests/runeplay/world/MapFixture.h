#pragma once
// A map state with its map sprite placed where the game puts it, on a test
// screen, and hooks that record the game tips the map raises.
#include <memory>
#include <set>

#include "kzlib/jt_dirtytiles.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/world/SMapState.h"
#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/TestScreen.h"

namespace worldtest
{

// A map with its map sprite, and the hooks recording the tips raised.
class MapTest : public worldtest::WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        sprite = std::make_unique<PMapSprite>(12, 6, 0);
        // Where the game puts it: the view of 12 x 6 cells of 26 x 22.
        sprite->setRect(140, 84, 12 * 26, 6 * 22 + 4);
        sprite->setFollowParentMove(0);
        sprite->show();
        map = std::make_unique<SMapState>();
        map->setMapSprite(sprite.get());
        map->hooks.setTipPending = [this](int32_t tip) { pending.insert(tip); };
        map->hooks.isItemTipRead = [this](int32_t tip) { return read.count(tip) != 0; };
    }
    void TearDown() override
    {
        map.reset();
        sprite.reset();
        KZDirtyTiles::destroy();
        WorldTest::TearDown();
    }

    const SMapCell& cell(int32_t x, int32_t y) const
    {
        return map->mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
    }

    TestScreen screen;
    std::unique_ptr<PMapSprite> sprite;
    std::unique_ptr<SMapState> map;
    std::set<int32_t> pending;
    std::set<int32_t> read;
};

} // namespace worldtest
