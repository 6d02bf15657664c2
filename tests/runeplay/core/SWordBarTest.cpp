/*
 * Tests SWordBar, the rack of tile slots whose size comes from wordBarCount in the constants. It
 * covers putting, adding and taking tiles, blanks standing in for missing letters, balanced
 * refills, shuffling and clearing. It also covers the PWordBarSprite that shows the slots and can
 * be handed to a sprite tree. makeBar() writes the constants, points g_const at them and builds
 * the bar, and every slot-listener call is kept as an Event. rack() and setRack() turn the slots
 * to and from text.
 */
#include "runeplay/core/SWordBar.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SLetterBag.h"
#include "runeplay/sprites/PTileSprite.h"
#include "runeplay/sprites/PWordBarSprite.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

// Builds a loose cell with the given letter and type; by default it is a rack tile.
std::unique_ptr<SWordCell> Tile(char letter, int32_t type = WORDCELL_WORDBAR)
{
    auto cell = std::make_unique<SWordCell>();
    cell->letter = letter;
    cell->type = type;
    return cell;
}

class SWordBarTest : public ::testing::Test
{
  protected:
    SWordBarTest() { KZLog::reset(); }
    ~SWordBarTest() override
    {
        // The bar is destroyed while g_const still points at the constants it was built with.
        bar.reset();
        g_const = nullptr;
    }

    void makeBar(int slots = 10)
    {
        files.dir().write("res/const/constants.kzc", "wordBarCount=" + std::to_string(slots) + ";\ncapHeight=16;\n");
        constants = std::make_unique<SConstants>();
        g_const = constants.get();
        bar = std::make_unique<SWordBar>();
        // A hidden slot arrives with a null cell and is recorded as '-'.
        bar->setSlotListener([this](int32_t slot, const SWordCell* cell, bool effect) {
            events.push_back({slot, cell ? cell->letter : '-', effect});
        });
    }

    // The rack as text: a letter per slot, '.' for empty, '_' for a blank.
    std::string rack() const
    {
        std::string out;
        for (int32_t i = 0; i < bar->getSlotCount(); ++i) {
            const SWordCell* cell = bar->getTileAt(i);
            out += !cell ? '.' : cell->letter == ' ' ? '_' : cell->letter;
        }
        return out;
    }

    // Fills the rack from text in the format of rack().
    void setRack(const std::string& text)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
            if (text[static_cast<size_t>(i)] == '.')
                continue;
            auto cell =
                text[static_cast<size_t>(i)] == '_' ? Tile(' ', WORDCELL_BLANK) : Tile(text[static_cast<size_t>(i)]);
            // Every put into an empty slot must be accepted. The events are cleared afterwards, so
            // a test sees only the events it caused.
            EXPECT_EQ(bar->putTile(std::move(cell), i), nullptr);
        }
        events.clear();
    }

    std::string alertTexts()
    {
        std::string all;
        for (const auto& shown : platform.alerts().shown())
            all += shown.text + "\n";
        return all;
    }

    struct Event {
        int32_t slot;
        char letter; // '-' when hidden
        bool effect;
    };

    TestPlatform platform;
    TestFS files;
    std::unique_ptr<SConstants> constants;
    std::unique_ptr<SWordBar> bar;
    std::vector<Event> events;
};

TEST_F(SWordBarTest, PuttingIntoATakenSlotShiftsTowardTheNearestRoom)
{
    makeBar();
    const struct {
        const char* before;
        int32_t slot;
        const char* after;
    } cases[] = {
        {"...AB.....", 3, "...CAB...."},                                  // room on both sides: the right comes first
        {"...AB.....", 4, "...ACB...."}, {".ABDEFGHIJ", 5, "ABDEFCGHIJ"}, // the only room at the far left
        {"ABDEF.GHIJ", 9, "ABDEFGHIJC"}, {"..........", 4, "....C....."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        bar->clear();
        setRack(c.before);
        // For "ABDEF.GHIJ" at slot 9, the only room is slot 5 on the left, so G to J move left one
        // slot and C takes slot 9.
        EXPECT_EQ(bar->putTile(Tile('C'), c.slot), nullptr);
        EXPECT_EQ(rack(), c.after);
        // Every slot that changed was shown again, without effect.
        for (const Event& e : events) {
            EXPECT_FALSE(e.effect);
            EXPECT_EQ(e.letter, c.after[e.slot]);
        }
    }
    EXPECT_TRUE(platform.alerts().shown().empty());
}

TEST_F(SWordBarTest, ARefusedTileStaysWithTheCaller)
{
    makeBar(4);
    setRack("ABDE");
    // A full rack of 4 refuses both putTile and addTile, raises an alert for each, and hands the
    // tile back unchanged.
    auto back = bar->putTile(Tile('C'), 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->letter, 'C');
    back = bar->addTile(std::move(back));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->letter, 'C');
    EXPECT_EQ(rack(), "ABDE");
    EXPECT_NE(alertTexts().find("Extra tile cannot be placed back!!!"), std::string::npos);
    EXPECT_NE(alertTexts().find("Tried to put tile in wordbar when it was full!"), std::string::npos);

    bar->deleteTileAt(2);
    // A magic tile is refused even though slot 2 is free.
    back = bar->putTile(Tile(' ', WORDCELL_MAGICTILE), 2);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(alertTexts().find("Putting wrong type of tile into wordbar!!!"), std::string::npos);
    back = bar->putTile(Tile('Q'), 4); // past the last slot
    ASSERT_NE(back, nullptr);
    // addTile places the tile in the first empty slot, slot 2, giving "ABQE".
    EXPECT_EQ(bar->addTile(std::move(back)), nullptr);
    EXPECT_EQ(rack(), "ABQE");
}

TEST_F(SWordBarTest, BlanksStandInForAMissingLetterAndComeBackBlank)
{
    makeBar();
    setRack("AB_C_.....");
    EXPECT_TRUE(bar->hasLetter('B'));
    EXPECT_FALSE(bar->hasLetter('Q'));
    // A real B is taken before any blank. A missing Q takes the first blank, slot 2, which gets
    // the letter Q but keeps the blank type.
    auto b = bar->takeTileByLetter('B'); // a real B before a blank
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, WORDCELL_WORDBAR);
    auto q = bar->takeTileByLetter('Q');
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->type, WORDCELL_BLANK);
    EXPECT_EQ(q->letter, 'Q');
    EXPECT_EQ(rack(), "A..C_.....");
    EXPECT_EQ(bar->takeTileByLetter('@'), nullptr); // no blank becomes a non-letter
    // Z takes the last blank, in slot 4, so a second Z finds nothing.
    EXPECT_NE(bar->takeTileByLetter('Z'), nullptr);
    EXPECT_EQ(bar->takeTileByLetter('Z'), nullptr);

    q->indexX = 4;
    q->indexY = 7;
    // The added blank goes into the first empty slot, slot 1. Its letter goes back to ' ' and its
    // board indices to -1.
    ASSERT_EQ(bar->addTile(std::move(q)), nullptr);
    EXPECT_EQ(rack(), "A_.C......");
    EXPECT_EQ(bar->getLetterAt(1), ' ');
    EXPECT_EQ(bar->getTileAt(1)->indexX, -1);
    EXPECT_EQ(bar->getTileAt(1)->indexY, -1);
    // An empty slot reads '\0', and taking from an empty or negative slot gives nothing.
    EXPECT_EQ(bar->getLetterAt(2), '\0');
    EXPECT_FALSE(bar->hasTileAt(2));
    EXPECT_EQ(bar->takeTile(2), nullptr);
    EXPECT_EQ(bar->takeTile(-1), nullptr);
}

TEST_F(SWordBarTest, LetterClassesMatchTheBag)
{
    for (char c : std::string("AEIOU")) {
        EXPECT_TRUE(SWordBar::isVowel(c));
        EXPECT_FALSE(SWordBar::isConsonant(c));
    }
    for (char c : std::string("BCDQXYZ")) {
        EXPECT_FALSE(SWordBar::isVowel(c));
        EXPECT_TRUE(SWordBar::isConsonant(c));
    }
    EXPECT_FALSE(SWordBar::isVowel(' '));
    EXPECT_FALSE(SWordBar::isConsonant(' '));
    // letterIndex uses the bag's kind numbering, so a blank maps to BLANK_INDEX.
    EXPECT_EQ(SWordBar::letterIndex('A'), 0);
    EXPECT_EQ(SWordBar::letterIndex('Z'), 25);
    EXPECT_EQ(SWordBar::letterIndex(' '), SLetterBag::BLANK_INDEX);
    EXPECT_EQ(SWordBar::letterIndex('@'), -1);
}

TEST_F(SWordBarTest, ARefilledRackIsBalancedAndTheFirstHasNoXYZ)
{
    makeBar();
    bool laterXYZ = false;
    for (int32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        KZRandom::seed(seed);
        bar->clear();
        events.clear();
        // refill(true) fills the first rack. It has no X, Y or Z and no empty slot, and all 10
        // slots are shown with effect.
        bar->refill(true);
        const std::string first = rack();
        EXPECT_EQ(first.find_first_of("XYZ."), std::string::npos) << first;
        ASSERT_EQ(events.size(), 10u);
        for (const Event& e : events)
            EXPECT_TRUE(e.effect);
        int vowels = 0, consonants = 0;
        for (char c : first) {
            const bool blank = c == '_';
            // A blank counts toward both classes. A rack needs at least 2 vowels and 4 consonants,
            // and no letter may appear more than twice.
            vowels += SWordBar::isVowel(c) || blank;
            consonants += SWordBar::isConsonant(c) || blank;
            if (!blank) {
                EXPECT_LE(std::count(first.begin(), first.end(), c), 2) << first;
            }
        }
        EXPECT_GE(vowels, 2) << first;
        EXPECT_GE(consonants, 4) << first;
        for (int32_t i = 0; i < 10; ++i) {
            const SWordCell* cell = bar->getTileAt(i);
            EXPECT_EQ(cell->type, cell->letter == ' ' ? WORDCELL_BLANK : WORDCELL_WORDBAR);
            EXPECT_TRUE(cell->variant == 0 || cell->variant == 1);
            EXPECT_EQ(cell->indexX, -1);
        }
        // Racks after the first may hold X, Y or Z, which over 60 seeds must happen at least once.
        bar->clearAndRefill();
        laterXYZ = laterXYZ || rack().find_first_of("XYZ") != std::string::npos;
    }
    EXPECT_TRUE(laterXYZ);
}

TEST_F(SWordBarTest, ABlankCountsOnceAsAConsonant)
{
    // Two consonants and a blank: the rack is balanced only when the new
    // tile is a consonant (or another blank). Counting the blank twice as a
    // consonant would take any letter but a third A.
    makeBar();
    for (int32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        KZRandom::seed(seed);
        bar->clear();
        // Nine tiles with one empty slot, 9, so refill(false) draws exactly one letter into it.
        setRack("AEIOUA_BC.");
        bar->refill(false);
        const char drawn = bar->getLetterAt(9);
        EXPECT_TRUE(SWordBar::isConsonant(drawn) || drawn == ' ') << "drew " << drawn;
    }
}

TEST_F(SWordBarTest, RefillLeavesRoomForTilesOnTheBoardAndSkipsAFullRack)
{
    makeBar();
    // With 3 tiles on the board, refill fills only 10 - 3 = 7 slots.
    bar->setBoardTileCount([] { return 3; });
    setRack("A.........");
    bar->refill(false);
    EXPECT_EQ(rack().substr(0, 7).find('.'), std::string::npos);
    EXPECT_EQ(rack().substr(7), "...");
    bar->setBoardTileCount([] { return 0; });
    bar->refill(false);
    events.clear();
    // A full rack draws nothing, so no slot events are sent.
    bar->refill(false);
    EXPECT_TRUE(events.empty());
    // With 20 tiles on the board, more than the 10 slots, even an empty rack gets nothing.
    bar->setBoardTileCount([] { return 20; });
    bar->clear();
    events.clear();
    bar->refill(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(SWordBarTest, ShufflingKeepsTheTilesAndTheirSlots)
{
    makeBar();
    // A lone tile is not moved and no events are sent.
    setRack("....Q.....");
    bar->shuffle();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rack(), "....Q.....");

    bar->clear();
    setRack("AB.D.F.HIJ");
    // A multiset of pointers, nulls included, shows the same tiles are present after the shuffle,
    // with none lost or copied.
    std::multiset<const SWordCell*> before;
    for (int32_t i = 0; i < 10; ++i)
        before.insert(bar->getTileAt(i));
    KZRandom::seed(42);
    bar->shuffle();
    std::multiset<const SWordCell*> after;
    for (int32_t i = 0; i < 10; ++i)
        after.insert(bar->getTileAt(i));
    EXPECT_EQ(before, after);
    const std::string shuffled = rack();
    EXPECT_NE(shuffled, "AB.D.F.HIJ");
    // Empty slots stay empty, since only occupied slots take part in swaps.
    for (size_t i : {2u, 4u, 6u})
        EXPECT_EQ(shuffled[i], '.');
    // 6 or 7 swaps, two slots each, none with effect.
    EXPECT_TRUE(events.size() == 12u || events.size() == 14u) << events.size();
    for (const Event& e : events)
        EXPECT_FALSE(e.effect);
}

TEST_F(SWordBarTest, SlotCountStaysWithinTheRack)
{
    // A count of 20 is cut to 16 and -3 is raised to 0, each with a report; 16 and 7 are kept as
    // given. Each rack then refills completely, and the slot just past the last holds nothing.
    for (const auto& [wanted, slots, reported] :
         {std::tuple{20, 16, true}, std::tuple{16, 16, false}, std::tuple{-3, 0, true}, std::tuple{7, 7, false}}) {
        SCOPED_TRACE(wanted);
        ReportCapture reports;
        makeBar(wanted);
        EXPECT_EQ(bar->getSlotCount(), slots);
        EXPECT_EQ(reports.contains("wordBarCount"), reported);
        bar->refill(false);
        EXPECT_EQ(rack().find('.'), std::string::npos);
        EXPECT_EQ(bar->getTileAt(slots), nullptr);
    }
}

TEST_F(SWordBarTest, ClearingHidesEverySlot)
{
    makeBar();
    setRack("AB.D______");
    bar->clear();
    EXPECT_EQ(rack(), "..........");
    // Only the 9 occupied slots of "AB.D______" are hidden, one event each.
    ASSERT_EQ(events.size(), 9u);
    for (const Event& e : events)
        EXPECT_EQ(e.letter, '-');
}

// The rack's sprite as text, like rack(): what each slot's tile sprite was
// last painted with, '.' for a hidden slot.
class SWordBarSpriteTest : public SWordBarTest
{
  protected:
    SWordBarSpriteTest()
    {
        // The replaced drawer records the letter last painted on each tile surface, '_' for a
        // blank. The destructor puts the default drawer back.
        PTileSprite::setTileDrawer([this](KZSurface* target, int32_t, int32_t, char letter, int32_t type, int32_t) {
            painted[target] = type == WORDCELL_BLANK ? '_' : letter;
        });
    }
    ~SWordBarSpriteTest() override { PTileSprite::setTileDrawer(nullptr); }

    std::string shown() const
    {
        const PWordBarSprite* sprite = bar->getWordBarSprite();
        std::string out;
        for (int32_t i = 0; i < sprite->getSlotCount(); ++i) {
            const PTileSprite* tile = sprite->getTile(i);
            const auto it = painted.find(tile->getSurface());
            // A hidden slot, or one that was never painted, reads '.'.
            out += tile->isShown() && it != painted.end() ? it->second : '.';
        }
        return out;
    }

    std::map<const KZSurface*, char> painted;
};

TEST_F(SWordBarSpriteTest, TheSpriteShowsEverySlotChange)
{
    makeBar();
    ASSERT_NE(bar->getWordBarSprite(), nullptr);
    ASSERT_EQ(bar->getWordBarSprite()->getSlotCount(), 10);
    EXPECT_EQ(shown(), "..........") << "a new rack is empty";

    // Tiles put in show at once; moved tiles follow their slots.
    setRack("AB_");
    EXPECT_EQ(shown(), "AB_.......");
    (void)bar->takeTile(1);
    EXPECT_EQ(shown(), "A._.......");
    EXPECT_EQ(bar->putTile(Tile('C'), 0), nullptr);
    EXPECT_EQ(shown(), "CA_.......");
    EXPECT_FALSE(bar->getWordBarSprite()->isDropRunning());
    bar->clear();
    EXPECT_EQ(shown(), "..........");

    // New letters drop in and show together once the drop is over.
    bar->refill(false);
    // refill starts a drop, and the new letters stay hidden until a 0.4 second update ends it.
    EXPECT_TRUE(bar->getWordBarSprite()->isDropRunning());
    EXPECT_EQ(shown(), "..........");
    bar->getWordBarSprite()->update(0.4f);
    EXPECT_EQ(shown(), rack());
    // Shuffled tiles move without a drop.
    bar->shuffle();
    EXPECT_FALSE(bar->getWordBarSprite()->isDropRunning());
    EXPECT_EQ(shown(), rack());
}

TEST_F(SWordBarSpriteTest, TheSpriteMayBelongToASpriteTree)
{
    makeBar(4);
    PWordBarSprite* sprite = bar->getWordBarSprite();
    {
        KZSprite layer;
        // The layer now owns the sprite, while the bar keeps drawing on it.
        layer.addChild(bar->releaseWordBarSprite(), 0);
        EXPECT_EQ(sprite->getParent(), &layer);
        EXPECT_EQ(bar->releaseWordBarSprite(), nullptr) << "handed over once only";
        EXPECT_EQ(bar->putTile(Tile('A'), 0), nullptr);
        EXPECT_EQ(shown(), "A...") << "the rack still draws on it";

        // The tree gives it back, then takes it again and goes first.
        std::unique_ptr<KZSprite> back = layer.removeChild(sprite);
        // The returned sprite is the one handed over, so the bar takes it back, and it is handed
        // to the layer again. When the layer goes out of scope it takes the sprite with it,
        // leaving the bar without one.
        bar->returnWordBarSprite(std::unique_ptr<PWordBarSprite>(static_cast<PWordBarSprite*>(back.release())));
        EXPECT_EQ(sprite->getParent(), nullptr);
        layer.addChild(bar->releaseWordBarSprite(), 0);
    }
    EXPECT_EQ(bar->getWordBarSprite(), nullptr);
    events.clear();
    EXPECT_EQ(bar->putTile(Tile('B'), 1), nullptr);
    EXPECT_EQ(rack(), "AB..");
    EXPECT_EQ(events.size(), 1u) << "the listener is still told";
    {
        ReportCapture reports;
        // A sprite the bar never handed over is refused with a report, and the bar stays without a
        // sprite.
        bar->returnWordBarSprite(std::make_unique<PWordBarSprite>());
        EXPECT_TRUE(reports.contains("only the sprite it handed over"));
        EXPECT_EQ(bar->getWordBarSprite(), nullptr);
    }

    // The rack goes first: the tree keeps a sprite that works.
    makeBar(4);
    KZSprite layer;
    PWordBarSprite* kept = layer.addChild(bar->releaseWordBarSprite(), 0);
    EXPECT_EQ(bar->putTile(Tile('C'), 2), nullptr);
    // The rack is destroyed while the layer still owns its sprite, and the sprite keeps updating
    // and showing slot 2.
    bar.reset();
    kept->update(0.1f);
    EXPECT_EQ(kept->getTile(2)->isShown(), true);
}

} // namespace
