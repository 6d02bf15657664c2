/*
 * Checks the art generator by rendering one-line entries and measuring the result. Each test
 * passes an entry through GenArt::render with the test fonts, decodes the PNG into a Picture and
 * then counts or compares pixels, or reads the keys of the definition text that comes with it.
 * Render and RenderPicture wrap that call, and InkPixels counts dark ink in a rectangle. The tests
 * cover strip layout and frame delays, pieces that must tile or mirror, repeatable output, world
 * themes, entries that must be refused with a given reason, ground cells, the hero's anchor,
 * button states and map frame pieces cut from the play background.
 */
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>

#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenArt.h"
#include "tools/gen/GenTheme.h"

using GenTest::Decode;
using GenTest::Entry;
using GenTest::Picture;

namespace
{

// The check is nonfatal, so a failed render is reported but the test goes on with whatever out
// then holds.
GenArt::Output Render(const std::string& line)
{
    GenArt::Output out;
    std::string error;
    EXPECT_TRUE(GenArt::render(Entry(line), GenTest::FONTS_DIR, out, error)) << line << ": " << error;
    return out;
}

Picture RenderPicture(const std::string& line)
{
    return Decode(Render(line).png);
}

// Opaque dark pixels: the ink of a caption on a light face.
int InkPixels(const Picture& p, int x0, int y0, int x1, int y1)
{
    // The rectangle is half-open: x runs from x0 to x1 - 1 and y from y0 to y1 - 1.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto c = p.at(x, y);
            // Counts a pixel only if its alpha is above 200 and its RGB sum is under 300 of 765.
            // For example, (90,90,90,255) sums to 270 and counts, while (120,120,120,255) sums to
            // 360 and does not.
            if (c[3] > 200 && c[0] + c[1] + c[2] < 300)
                ++n;
        }
    return n;
}

} // namespace

TEST(GenArtTest, DefinitionDescribesTheStrip)
{
    // Four frames of 26 pixels lie side by side, so the strip is 104 wide and 26 high.
    GenArt::Output out =
        Render("res/x/tiles size=26x26 frames=4 delays=100,100,300,100 anchor=3,-2 loop=1 look=tile letters=A-D");
    Picture strip = Decode(out.png);
    EXPECT_EQ(strip.width, 4 * 26);
    EXPECT_EQ(strip.height, 26);
    auto kad = GenTest::Properties(out.definition);
    EXPECT_EQ(kad["fileType"], "png");
    EXPECT_EQ(kad["frameCount"], "4");
    EXPECT_EQ(kad["frameDelay"], "100");
    // Own delays run from frame 0 without a gap: the engine stops at the first missing one.
    EXPECT_EQ(kad["frameDelay.0"], "100");
    EXPECT_EQ(kad["frameDelay.1"], "100");
    EXPECT_EQ(kad["frameDelay.2"], "300");
    EXPECT_EQ(kad.count("frameDelay.3"), 0u);
    EXPECT_EQ(kad["anchorX"], "3");
    EXPECT_EQ(kad["anchorY"], "-2");
    EXPECT_EQ(kad["loopBeginFrame"], "1");
}

TEST(GenArtTest, PlainDelaysNeedNoFrameKeys)
{
    // All three frames share delay=50, so only the plain frameDelay key may appear.
    auto kad = GenTest::Properties(Render("a size=8x8 frames=3 delay=50 look=level").definition);
    EXPECT_EQ(kad["frameDelay"], "50");
    EXPECT_EQ(kad.count("frameDelay.0"), 0u);
}

TEST(GenArtTest, LetterTilesShowTheirLetters)
{
    // The strip holds frame i at x = i * 26. Each tile needs ink inside the face box
    // (4,3)-(22,19), and all 26 tiles must differ byte for byte.
    Picture strip = RenderPicture("a size=26x26 frames=26 look=tile letters=A-Z");
    std::set<std::vector<uint8_t>> distinct;
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(std::string(1, static_cast<char>('A' + i)));
        Picture tile = strip.crop(i * 26, 0, 26, 26);
        EXPECT_GT(InkPixels(tile, 4, 3, 22, 19), 8);
        distinct.insert(tile.rgba);
    }
    EXPECT_EQ(distinct.size(), 26u);
    Picture empty = RenderPicture("a size=26x26 look=tile");
    // With no letters the same face box must hold no ink at all.
    EXPECT_EQ(InkPixels(empty, 4, 3, 22, 19), 0);
    // The side under the face shows below it.
    auto side = empty.at(13, 24);
    auto face = empty.at(13, 10);
    // The side at row 24 must be darker than the face at row 10 by more than 200 in RGB sum.
    EXPECT_LT(side[0] + side[1] + side[2], face[0] + face[1] + face[2] - 200);
}

TEST(GenArtTest, BarPiecesJoinAndRepeat)
{
    const char* common = " size=10x26 look=bar channel=9,8";
    Picture left = RenderPicture(std::string("a part=L") + common);
    Picture mid = RenderPicture(std::string("a part=Mid") + common);
    Picture right = RenderPicture(std::string("a part=R") + common);
    EXPECT_TRUE(mid.sameColumns());
    // MirrorDifference is called with true for left against right here and for TopL against TopR
    // in the pad test. It is called with false for TopL against BottomL.
    EXPECT_LE(GenTest::MirrorDifference(left, right, true), 1);
    // The outer corners are rounded off; the channel is dark inside the frame.
    EXPECT_LT(left.at(0, 0)[3], 128);
    EXPECT_EQ(mid.at(5, 0)[3], 255);
    auto channel = mid.at(5, 12);
    auto frame = mid.at(5, 4);
    EXPECT_LT(channel[0] + channel[1] + channel[2], 100);
    EXPECT_GT(frame[0] + frame[1] + frame[2], 200);
    // The channel reaches into the caps, under the first and last fill pixels.
    EXPECT_EQ(left.at(9, 12), channel);
    EXPECT_EQ(right.at(0, 12), channel);
}

TEST(GenArtTest, PadPiecesJoinAndRepeat)
{
    auto piece = [](const char* part) { return RenderPicture(std::string("a size=16x12 look=pad part=") + part); };
    Picture middle = piece("MidMid");
    EXPECT_TRUE(middle.sameColumns());
    EXPECT_TRUE(middle.sameRows());
    EXPECT_TRUE(piece("TopMid").sameColumns());
    EXPECT_TRUE(piece("BottomMid").sameColumns());
    EXPECT_TRUE(piece("MidL").sameRows());
    EXPECT_TRUE(piece("MidR").sameRows());
    Picture topLeft = piece("TopL");
    EXPECT_LE(GenTest::MirrorDifference(topLeft, piece("TopR"), true), 1);
    EXPECT_LE(GenTest::MirrorDifference(topLeft, piece("BottomL"), false), 1);
    EXPECT_LT(topLeft.at(0, 0)[3], 128);
}

TEST(GenArtTest, StripsRepeatWithoutSeams)
{
    Picture level = RenderPicture("a size=3x8 look=level theme=earth");
    EXPECT_TRUE(level.sameColumns());
    EXPECT_EQ(level.at(1, 4)[3], 255);
    Picture frame = RenderPicture("a size=40x6 look=frame");
    EXPECT_TRUE(frame.sameColumns());

    // A pattern tile: the step across its wrap is no larger than the steps inside it.
    Picture tile = RenderPicture("a size=64x48 look=pattern");
    // Returns the largest difference in any one RGB channel between two pixels.
    auto step = [&](int x0, int y0, int x1, int y1) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(tile.at(x0, y0)[c] - tile.at(x1, y1)[c]));
        return worst;
    };
    int inside = 0, across = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x + 1 < 64; ++x)
            inside = std::max(inside, step(x, y, x + 1, y));
        // Column 63 is compared with column 0, and later row 47 with row 0. These are the pixel
        // pairs that meet when the tile repeats.
        across = std::max(across, step(63, y, 0, y));
    }
    for (int x = 0; x < 64; ++x)
        across = std::max(across, step(x, 47, x, 0));
    EXPECT_LE(across, inside);
}

TEST(GenArtTest, ButtonStatesLookDifferent)
{
    auto button = [](const char* state) {
        return RenderPicture(std::string("a size=90x28 look=button caption=OK state=") + state);
    };
    Picture still = button("still");
    Picture over = button("over");
    Picture down = button("down");
    Picture off = button("disabled");
    EXPECT_NE(still.rgba, over.rgba);
    EXPECT_NE(still.rgba, down.rgba);
    // Sums max minus min of RGB over every pixel. The disabled button must come to less than half
    // of the still one.
    auto saturation = [](const Picture& p) {
        long sum = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                auto c = p.at(x, y);
                sum += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
            }
        return sum;
    };
    EXPECT_LT(saturation(off), saturation(still) / 2);
    // The caption is there: white ink on the blue body.
    int white = 0;
    for (int y = 0; y < still.height; ++y)
        for (int x = 0; x < still.width; ++x) {
            auto c = still.at(x, y);
            // Counts pixels whose three channels are all above 230.
            white += c[0] > 230 && c[1] > 230 && c[2] > 230;
        }
    EXPECT_GT(white, 10);
}

TEST(GenArtTest, IconsAndLogosKeepTheirShape)
{
    struct Case {
        const char* shape;
        int edgeX, edgeY; // a point outside the shape, inside the picture
    };
    // Each edge point must be transparent. (2,2) and (4,4) are near the top-left corner, and
    // (16,31) is on the bottom row below the star's centre.
    const std::array<Case, 3> cases = {{{"circle", 2, 2}, {"star", 16, 31}, {"diamond", 4, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Picture icon = RenderPicture(std::string("a size=32x32 look=icon shape=") + c.shape);
        EXPECT_EQ(icon.at(16, 16)[3], 255);
        EXPECT_EQ(icon.at(c.edgeX, c.edgeY)[3], 0);
    }
    // A logo: its emblem on the left, its name in the theme's dark colour beside it.
    Picture logo = RenderPicture("a size=200x60 look=logo caption=Name sub=line");
    // The logo has an opaque emblem centre at (30,30), dark ink from x = 60 rightwards, and a
    // transparent top-right corner.
    EXPECT_EQ(logo.at(30, 30)[3], 255);
    EXPECT_GT(InkPixels(logo, 60, 0, 200, 60), 20);
    EXPECT_EQ(logo.at(199, 0)[3], 0);
}

TEST(GenArtTest, SameEntrySameBytes)
{
    // The entry is rendered twice with two frames, two captions and an animation. Both the PNG
    // bytes and the definition must match.
    const char* line = "a size=120x40 frames=2 look=plaque captions=\"One|Two\" anim=pulse";
    GenArt::Output first = Render(line);
    GenArt::Output second = Render(line);
    EXPECT_EQ(first.png, second.png);
    EXPECT_EQ(first.definition, second.definition);
}

TEST(GenArtTest, EveryWorldHasItsOwnTheme)
{
    std::set<std::array<float, 3>> bases;
    // Each world name must resolve to a theme. The base colours are collected in a set, so
    // repeated bases would leave fewer than six entries.
    for (const std::string& name : GenTheme::worldNames()) {
        GenTheme theme;
        ASSERT_TRUE(GenTheme::find(name, theme)) << name;
        bases.insert({theme.base.r, theme.base.g, theme.base.b});
        // The ink reads on the body colour.
        float inkLight = theme.ink.r + theme.ink.g + theme.ink.b;
        float baseLight = theme.base.r + theme.base.g + theme.base.b;
        // The RGB sums of ink and base must differ by more than 1.0.
        EXPECT_GT(std::abs(inkLight - baseLight), 1.0f) << name;
    }
    EXPECT_EQ(bases.size(), 6u);
}

TEST(GenArtTest, BadEntriesAreRefused)
{
    struct Case {
        const char* line;
        const char* reason;
    };
    const std::array<Case, 16> cases = {{
        {"a size=0x5 look=tile", "size"},
        {"a size=8 look=tile", "size"},
        {"a size=8x8 look=nope", "look"},
        {"a size=8x8 look=bar", "part"},
        {"a size=8x8 look=tile frames=2 captions=A", "captions"},
        {"a size=8x8 look=tile frames=2 loop=2", "loop"},
        {"a size=8x8 look=tile colour=#ffffff", "unknown field"},
        {"a size=8x8 look=tile theme=mars", "theme"},
        {"a size=8x8 look=tile frames=3 delays=1,2", "delays"},
        {"a size=8x26 look=bar part=L channel=20,8", "channel"},
        {"a size=96x80 look=hero model=moonwalk", "hero motion"},
        {"a size=64x64 look=hero model=idle", "96x80"},
        {"a size=26x26 look=ground", "78x234"},
        {"a size=32x32 look=decor model=castle", "decoration"},
        {"a size=24x24 look=pet model=unicorn2", "pet"},
        {"a size=40x18 look=text font=sansBold textSize=13 caption=\"Longest word\"", "px wide at size 13"},
    }};
    // Refusing is not enough: the error text must contain the given reason. This keeps each case
    // tied to the check it is meant to trigger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GenArt::Output out;
        std::string error;
        EXPECT_FALSE(GenArt::render(Entry(c.line), GenTest::FONTS_DIR, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(GenArtTest, GroundCellsJoinWithoutSeams)
{
    // Plain land (slot 4, column 1 row 1) meets itself on every side: its
    // left and right columns, and its first row and the last row of its face
    // (the next row's cell starts 22 rows down), carry the same colours.
    for (const char* world : {"earth", "ice", "fire"}) {
        SCOPED_TRACE(world);
        // A 78x234 page is 3 columns by 9 rows of 26-pixel cells. The cell at column c, row r is
        // slot r * 3 + c, so (1,1) is slot 4 and the crop at row 6, column 0 is slot 18.
        Picture page = RenderPicture(std::string("a size=78x234 look=ground theme=") + world);
        Picture cell = page.crop(26, 26, 26, 26);
        int worst = 0;
        for (int i = 0; i < 22; ++i)
            for (int ch = 0; ch < 4; ++ch) {
                // Rows 0 to 21 of column 0 are compared with column 25. Row 0 is compared with row
                // 21 over columns 2 to 23. All four channels must stay within 2.
                worst = std::max(worst, std::abs(cell.at(0, i)[ch] - cell.at(25, i)[ch]));
                worst = std::max(worst, std::abs(cell.at(i + 2, 0)[ch] - cell.at(i + 2, 21)[ch]));
            }
        EXPECT_LE(worst, 2);
        EXPECT_EQ(cell.at(0, 0)[3], 255);
        // A lone islet (slot 18) shows water around it and its cliff below.
        Picture islet = page.crop(0, 6 * 26, 26, 26);
        EXPECT_EQ(islet.at(0, 0)[3], 0);
        EXPECT_EQ(islet.at(13, 24)[3], 255);
    }
}

TEST(GenArtTest, HeroStandsOnItsAnchor)
{
    // Every motion stands on the same point: feet at (48, 72), nothing cut
    // off at the frame's edges while standing.
    Picture idle = RenderPicture("a size=96x80 look=hero model=idle");
    int feet = 0, below = 0, edge = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x) {
            int a = idle.at(x, y)[3];
            // feet counts fully opaque pixels in the box x 42-54, y 68-72 around the anchor. below
            // counts pixels with alpha over 100 from row 75 down. edge counts any alpha on column
            // 0, row 0 or column 95.
            feet += a == 255 && x >= 42 && x <= 54 && y >= 68 && y <= 72;
            below += a > 100 && y >= 75;
            edge += a > 0 && (x == 0 || y == 0 || x == 95);
        }
    EXPECT_GT(feet, 20);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(edge, 0);
    // Walking changes the picture from frame to frame.
    Picture walk = RenderPicture("a size=96x80 frames=8 look=hero model=walkRight");
    // Frame 2 starts at x = 192 and must differ from frame 0.
    EXPECT_NE(walk.crop(0, 0, 96, 80).rgba, walk.crop(2 * 96, 0, 96, 80).rgba);
}

TEST(GenArtTest, WindowLooksRefuseWhatTheyCannotDraw)
{
    struct Case {
        const char* line;
        const char* reason;
    };
    const std::array<Case, 10> cases = {{
        {"a size=8x8 look=playUi model=spaceship", "play-screen model"},
        {"a size=8x8 look=menuUi model=spaceship", "menu model"},
        {"a size=8x8 look=mapUi model=spaceship", "map-choice model"},
        {"a size=8x8 look=bookUi model=spaceship", "book model"},
        {"a size=8x8 look=wordFx model=spaceship", "word-effect model"},
        {"a size=8x8 look=screen model=spaceship", "screen model"},
        {"a size=20x9 look=playUi model=frame part=Middle", "frame piece"},
        {"a size=44x44 look=playUi model=itemButton sub=hammer state=asleep", "state"},
        {"a size=64x64 look=menuUi model=padPiece part=Centre", "pad piece"},
        {"a size=264x220 look=screen model=storyPicture sub=moon", "story picture"},
    }};
    // Each look names its own kind of model, piece, state or picture in the error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GenArt::Output out;
        std::string error;
        EXPECT_FALSE(GenArt::render(Entry(c.line), GenTest::FONTS_DIR, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(GenArtTest, WindowButtonStatesLookDifferent)
{
    auto saturation = [](const Picture& p) {
        long sum = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                auto c = p.at(x, y);
                // Saturation is weighted by alpha, so transparent pixels add nothing. For example,
                // (200,100,50) at alpha 128 adds 150 * 128 / 255 = 75.
                sum += (std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]})) * c[3] / 255;
            }
        return sum;
    };
    const char* families[] = {"size=44x44 look=playUi model=itemButton sub=clear state=",
                              "size=128x48 look=menuUi model=signArm caption=Survival state=",
                              "size=56x64 look=mapUi model=pot theme=ice state="};
    for (const char* family : families) {
        SCOPED_TRACE(family);
        Picture still = RenderPicture(std::string("a ") + family + "still");
        Picture over = RenderPicture(std::string("a ") + family + "over");
        Picture off = RenderPicture(std::string("a ") + family + "disabled");
        EXPECT_NE(still.rgba, over.rgba);
        // The disabled state must fall below two thirds of the still state's weighted saturation.
        EXPECT_LT(saturation(off), saturation(still) * 2 / 3); // a locked or unusable look is greyed
    }
}

TEST(GenArtTest, MapFramePiecesMatchThePlayBackground)
{
    // The pieces over and under the map are cut from the background's own
    // frame, so that they join it without a step.
    Picture background = RenderPicture("a size=640x480 look=screen model=game");
    struct Piece {
        const char* part;
        int x, y, w, h;
    };
    // Each rectangle gives the piece's place and size in the 640x480 background. For example, the
    // top piece is cut at (139,79) and is 471 by 9.
    const std::array<Piece, 4> pieces = {{{"Top", 139, 79, 471, 9},
                                          {"Left", 134, 84, 6, 364},
                                          {"Right", 609, 84, 6, 364},
                                          {"Bottom", 139, 442, 471, 6}}};
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.part);
        Picture piece = RenderPicture("a size=" + std::to_string(p.w) + "x" + std::to_string(p.h) +
                                      " look=playUi model=frame part=" + p.part);
        Picture under = background.crop(p.x, p.y, p.w, p.h);
        int opaqueSame = 0, opaque = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                auto a = piece.at(x, y), b = under.at(x, y);
                // Only pixels with alpha of at least 250 are compared. Edge pixels that blend into
                // the background are skipped.
                if (a[3] < 250)
                    continue;
                ++opaque;
                opaqueSame += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 6;
            }
        EXPECT_GT(opaque, p.w * p.h / 3);
        // A pixel matches if its RGB differences sum to at most 6. The piece must be more than a
        // third opaque (over 1413 of the top piece's 4239 pixels), and 95 percent of those opaque
        // pixels must match.
        EXPECT_GE(opaqueSame, opaque * 95 / 100);
    }
}
