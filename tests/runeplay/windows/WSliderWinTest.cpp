/*
 * Drives the slider control through the ControlTest fixture's simulated mouse. Each test builds a
 * WSliderWin, hands it over with attach, then uses moveTo, press and release on the knob. It then
 * reads back the value, the knob's place and the owner's value notifications. A drag counts only
 * when the press lands on the knob, and the tests expect it to follow the pointer's X alone.
 * setValue places the knob without touching the stored drag position. The shipped-data fixture
 * mounts the game's own files and measures the track's visible ends from its image before dragging
 * to them.
 */
#include "runeplay/windows/WSliderWin.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/windows/WButtonWin.h"
#include "tests/runeplay/states/ShippedGameSupport.h"
#include "tests/runeplay/windows/ControlTestSupport.h"

namespace
{

// A volume slider of the options: 0 to 1000 on a 200 x 10 track at
// (100, 300); the knob is 10 x 20, so its centre travels from 5 to 195.
constexpr int32_t TRACK_X = 100;
constexpr int32_t TRACK_Y = 300;
constexpr int32_t TRAVEL_START = 5;
// The knob centre's whole range, 195 - 5. A value maps to 5 + value * 190 / 1000 pixels in, so 200
// lands 38 pixels past the travel start.
constexpr int32_t TRAVEL = 190;

class WSliderWinTest : public ControlTest
{
  protected:
    // Builds the standard volume slider with maximum 1000 and its label 16 pixels above the
    // track's top edge. Ownership passes with attach, so the returned pointer is only good while
    // the window lives.
    WSliderWin* volume()
    {
        auto owned = std::make_unique<WSliderWin>("sliderTrack", 1000);
        owned->setLabel("txtDefaultPad", TRACK_X, TRACK_Y - 16, "music");
        owned->setKnob("sliderKnob");
        WSliderWin* raw = attach(std::move(owned));
        raw->setPosition(TRACK_X, TRACK_Y);
        return raw;
    }

    // Centre of the knob, where the player grabs it.
    static int32_t knobCentreX(const WSliderWin* s) { return s->getKnob()->getX() + 5; }
    // Half of the 20-pixel height of the test knob; the shipped-data test measures its knobs
    // instead.
    static int32_t knobCentreY(const WSliderWin* s) { return s->getKnob()->getY() + 10; }
};

// Each case grabs the knob wherever the previous case left it and ends the drag 30 pixels below
// the grab, which must not matter since only X counts. Worked: TRACK_X + 5 + 39 is 39 pixels along
// 190, about 205.3, read as 205.
TEST_F(WSliderWinTest, DraggingTheKnobSetsTheValueWithinTheTrack)
{
    const struct {
        const char* name;
        int32_t dragToX;
        int32_t value;
    } cases[] = {
        {"a fifth of the way", TRACK_X + TRAVEL_START + 38, 200},
        {"one pixel further", TRACK_X + TRAVEL_START + 39, 205},
        {"the middle", TRACK_X + 100, 500},
        {"past the right end", TRACK_X + 500, 1000},
        {"past the left end", TRACK_X - 80, 0},
        {"the track's last pixel", TRACK_X + 199, 1000},
        {"the track's first pixel", TRACK_X, 0},
        {"half a knob from the right end", TRACK_X + 200 - TRAVEL_START, 1000},
        {"half a knob from the left end", TRACK_X + TRAVEL_START, 0},
        {"a pixel inside that", TRACK_X + TRAVEL_START + 1, 5},
    };
    WSliderWin* slider = volume();
    EXPECT_EQ(slider->getWidth(), 200);
    EXPECT_EQ(slider->getHeight(), 10);
    EXPECT_EQ(slider->getLabel()->getText(), "music");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t grabX = knobCentreX(slider);
        const int32_t grabY = knobCentreY(slider);
        moveTo(grabX, grabY);
        press(grabX, grabY);
        moveTo(c.dragToX, grabY + 30);
        // The value must already follow the pointer during the move, before any release.
        EXPECT_EQ(slider->getValue(), c.value);
        release(c.dragToX, grabY + 30);
        // The release must leave the value as it was. The centre check below rounds value * 190 /
        // 1000 to the nearest pixel with the + 500: for 500, (95000 + 500) / 1000 = 95, putting
        // the centre at 100 + 5 + 95 = 200.
        EXPECT_EQ(slider->getValue(), c.value);
        // The knob is centred on the value, and lies on the track at either end.
        EXPECT_EQ(knobCentreX(slider), TRACK_X + TRAVEL_START + (c.value * TRAVEL + 500) / 1000);
        EXPECT_GE(slider->getKnob()->getX(), TRACK_X);
        EXPECT_LE(slider->getKnob()->getX() + 10, TRACK_X + 200);
        // The knob is 20 high on a 10-high track, so centring it on the track's middle row puts
        // its top 5 pixels above the track.
        EXPECT_EQ(slider->getKnob()->getY(), TRACK_Y + 5 - 10);
    }
}

// Four held moves give four notifications. The second only changes Y and the fourth stays clamped
// at 0, so two of them leave the value unchanged.
TEST_F(WSliderWinTest, EveryDragMoveNotifiesTheOwner)
{
    WSliderWin* slider = volume();
    owner->valueChanges.clear();
    moveTo(knobCentreX(slider), knobCentreY(slider));
    press(knobCentreX(slider), knobCentreY(slider));
    moveTo(TRACK_X + 20, TRACK_Y);
    moveTo(TRACK_X + 20, TRACK_Y + 3);
    moveTo(TRACK_X - 40, TRACK_Y);
    moveTo(TRACK_X - 50, TRACK_Y);
    EXPECT_EQ(owner->valueChanges.size(), 4u) << "also when the value stays";
    release(TRACK_X - 50, TRACK_Y);
    owner->valueChanges.clear();
    // Moves without a press on the knob change nothing.
    moveTo(TRACK_X + 150, TRACK_Y + 2);
    EXPECT_TRUE(owner->valueChanges.empty());
    EXPECT_EQ(slider->getValue(), 0);
}

TEST_F(WSliderWinTest, AReleaseOverTheTrackKeepsAValueTheOwnerSet)
{
    WSliderWin* slider = volume();
    slider->setValue(800);
    // (800 * 190 + 500) / 1000 = 152 pixels past the travel start.
    EXPECT_EQ(knobCentreX(slider), TRACK_X + TRAVEL_START + 152);
    // getKnobPosition is still 0 because no drag has happened yet.
    EXPECT_EQ(slider->getKnobPosition(), 0) << "only a drag moves the stored position";

    // A press on the track does not move the knob; its release must not
    // bring back the last dragged position (0 here).
    moveTo(TRACK_X + 20, TRACK_Y + 5);
    press(TRACK_X + 20, TRACK_Y + 5);
    release(TRACK_X + 20, TRACK_Y + 5);
    EXPECT_EQ(slider->getValue(), 800);
    EXPECT_EQ(knobCentreX(slider), TRACK_X + TRAVEL_START + 152);

    // After a drag and a new value from the owner, the same.
    moveTo(knobCentreX(slider), knobCentreY(slider));
    press(knobCentreX(slider), knobCentreY(slider));
    // Dragging to the track's middle gives 500 and stores that position, which setValue(600) then
    // overrides.
    moveTo(TRACK_X + 100, TRACK_Y + 5);
    release(TRACK_X + 100, TRACK_Y + 5);
    EXPECT_EQ(slider->getValue(), 500);
    slider->setValue(600);
    moveTo(TRACK_X + 20, TRACK_Y + 5);
    press(TRACK_X + 20, TRACK_Y + 5);
    release(TRACK_X + 20, TRACK_Y + 5);
    EXPECT_EQ(slider->getValue(), 600);
}

// Calling setKnob and setLabel twice must keep the first of each: a single child and the first
// label's text.
TEST_F(WSliderWinTest, KnobAndLabelAreMadeOnce)
{
    auto owned = std::make_unique<WSliderWin>("sliderTrack", 1000);
    owned->setKnob("sliderKnob");
    owned->setKnob("sliderKnob");
    owned->setLabel("txtDefaultPad", 0, 0, "sound");
    owned->setLabel("txtDefaultPad", 0, 0, "again");
    WSliderWin* slider = attach(std::move(owned));
    EXPECT_EQ(slider->getChildren().size(), 1u);
    EXPECT_EQ(slider->getLabel()->getText(), "sound");
    // The knob is a usable button whose counter text stays hidden.
    EXPECT_TRUE(slider->getKnob()->isUsable());
    EXPECT_FALSE(slider->getKnob()->getCounterText()->isShown());
    // At value 0 the whole knob lies on the track, at its left end.
    EXPECT_EQ(slider->getKnob()->getX(), 0);
}

// The options' own track and knob: a drag to where the track visibly begins
// or ends gives 0 or the maximum.
class ShippedSliderTest : public ControlTest
{
  protected:
    void SetUp() override
    {
        // ASSERT_TRUE stops the test at once when the shipped files cannot be mounted; the mount
        // runs before the base set-up.
        ASSERT_TRUE(shippedgame::MountShippedData(files.fs())) << "the data target has not run";
        ControlTest::SetUp();
    }
};

TEST_F(ShippedSliderTest, TheVisibleEndsOfTheTrackGiveZeroAndTheMaximum)
{
    // Both shipped knobs run on the same track image.
    for (const char* knob : {"guiOptionBTVolume", "guiOptionBTSFX"}) {
        SCOPED_TRACE(knob);
        auto owned = std::make_unique<WSliderWin>("guiOptionBTLine", 1000);
        owned->setKnob(knob);
        WSliderWin* slider = attach(std::move(owned));
        slider->setPosition(TRACK_X, TRACK_Y);
        // The first and last columns of the track's middle row that show.
        KZAnimData* track = KZAnimDataMgr::getInstance()->getByName("guiOptionBTLine");
        ASSERT_NE(track, nullptr);
        const int32_t middle = slider->getHeight() / 2;
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < slider->getWidth(); ++x) {
            // A column counts as visible when its pixel value is at least 128. first keeps the
            // lowest such column and last the highest.
            if (track->getPixelValue(0, x, middle) >= 128) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        // Paired with the getByName above; only the measured columns are used after this.
        KZAnimDataMgr::getInstance()->release("guiOptionBTLine");
        ASSERT_GE(first, 0);
        // Going back to the first column after the last checks that the value comes down from the
        // maximum to 0 again.
        for (const auto& [x, value] : {std::pair{first, 0}, std::pair{last, 1000}, std::pair{first, 0}}) {
            SCOPED_TRACE(x);
            // The grab point comes from the shipped knob's own size rather than the 10 x 20 test
            // knob.
            const int32_t grabX = slider->getKnob()->getX() + slider->getKnob()->getWidth() / 2;
            const int32_t grabY = slider->getKnob()->getY() + slider->getKnob()->getHeight() / 2;
            moveTo(grabX, grabY);
            press(grabX, grabY);
            moveTo(TRACK_X + x, grabY);
            release(TRACK_X + x, grabY);
            EXPECT_EQ(slider->getValue(), value);
        }
        // The slider is closed and the close processed before the next knob's slider is attached
        // at the same place.
        slider->close();
        ws().processMessages();
    }
}

TEST_F(WSliderWinTest, ATrackWithoutImageHasNoScale)
{
    auto owned = std::make_unique<WSliderWin>("noSuchTrack", 1000);
    owned->setKnob("sliderKnob");
    WSliderWin* slider = attach(std::move(owned));
    slider->setValue(500);
    EXPECT_EQ(slider->getValue(), 500);
    // With no track image, setValue still stores 500, but the knob's centre stays at the slider's
    // origin (knob at -5). In the value-0 case the knob's left edge is at 0 instead.
    EXPECT_EQ(slider->getKnob()->getX(), -5);
}

} // namespace
