/*
 * Builds the fixture for the dictionary and pet book tests. SetUp writes the font, the book and
 * pet pictures, data for 21 pets and a two-word dictionary into the test folder, then makes the
 * dictionary and the profile "Ann". makeBook makes the play window if there is none and hangs a
 * book under it that reads the `history` member through a lambda. TearDown frees the dictionary
 * only after the base teardown has removed the windows and cleared g_state.
 */
#include "tests/runeplay/screens/BookScreenTestSupport.h"

#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/screens/WBookHistoryWin.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/support/MonoFont.h"

namespace
{

// Twenty letters: on a 160-pixel line of 6-pixel glyphs each takes a line of
// its own after a five-blank indent.
const std::string LONG_WORD = "abcdefghijklmnopqrst";

// Joins `count` copies of LONG_WORD with single spaces, so 3 gives 3 * 20 + 2 = 62 characters;
// zero or a negative count gives an empty string.
std::string Words(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + LONG_WORD;
    return text;
}

} // namespace

void BookScreenTest::SetUp()
{
    ScreenTest::SetUp();
    // Lines per page are read when a book is made, so a test that wants another value calls this
    // again before makeBook.
    setDefinitionLines(12);
    WriteMonoFont(files.dir(), "txtDictionary", GLYPH_WIDTH, LINE_HEIGHT);

    // The book.
    writeImage("wordHistoryBookBG", BOOK_W, BOOK_H, COLOUR_NAVY);
    writeImage("guiDictTxtWord01", 60, 14, COLOUR_YELLOW);
    writeImage("guiDictTxtWord02", 80, 14, COLOUR_YELLOW);
    writeImage("wordHistoryBookExit", BOOK_EXIT_W, BOOK_EXIT_H, COLOUR_RED);
    writeImage("guiDictPet", 50, BOOK_EXIT_H, COLOUR_GREEN);
    writeImage("guiDict", 50, BOOK_EXIT_H, COLOUR_CYAN);
    writeImage("wordHistoryArrowL", BOOK_ARROW_W, BOOK_ARROW_H, COLOUR_GREY);
    writeImage("wordHistoryArrowR", BOOK_ARROW_W, BOOK_ARROW_H, COLOUR_GREY);
    writeImage("wordHistoryArrowOverL", BOOK_ARROW_W, BOOK_ARROW_H, COLOUR_YELLOW);
    writeImage("wordHistoryArrowOverR", BOOK_ARROW_W, BOOK_ARROW_H, COLOUR_YELLOW);
    writeImage("wordHistoryBookArrow", 8, 8, COLOUR_RED);
    // The pet pages.
    writeImage("guiDictBgPet", 148, 118, COLOUR_GREY);
    writeImage("guiDictTxtPet01", 60, 14, COLOUR_MAGENTA);
    writeImage("guiDictTxtPet02", 80, 14, COLOUR_MAGENTA);
    writeImage("emptyPic", EMPTY_PICTURE_W, EMPTY_PICTURE_H, COLOUR_MAROON);
    // Pictures petPic0 to petPic20, one for each FileName written below.
    for (int pet = 0; pet < 21; ++pet)
        writeImage("petPic" + std::to_string(pet), PET_PICTURE_W, PET_PICTURE_H, COLOUR_GREEN);

    // Pets 0 to 20: pet n's description is n % 8 + 1 words, one line each.
    std::string pets;
    for (int pet = 0; pet < 21; ++pet) {
        const std::string n = std::to_string(pet);
        pets += n + ".PetName=Pet" + n + ";\n";
        pets += n + ".FileName=petPic" + n + ";\n";
        // Pet 0 gets 1 word, pet 7 gets 8, pet 8 starts again at 1, and pet 20 gets 20 % 8 + 1 =
        // 5.
        pets += n + ".Detail=" + Words(pet % 8 + 1) + ";\n";
        pets += n + ".Thanks0=Thanks!;\n";
    }
    files.dir().write("res/const/petData.kzc", pets);

    // Two words with definitions; every other word has none.
    WriteDictFixture(
        files.dir(),
        {{"bark", {{{"the sound a dog makes", "the outer layer of a tree trunk"}, {"to make a dog sound"}, {}, {}}}},
         {"cat", {{{"a small furry pet"}, {}, {}, {}}}}},
        {"keyword"});
    // Made only after the dictionary files are written, and published through the global state the
    // screens read.
    dict = std::make_unique<KZDict>();
    state->dict = dict.get();
    // Ann ends up selected and loaded, so freePets has a current profile to change.
    makeProfiles({"Ann"});
}

void BookScreenTest::TearDown()
{
    ScreenTest::TearDown();
    // Freed last, because the base teardown first removes the windows and clears g_state, which
    // points at this dictionary.
    dict.reset();
}

void BookScreenTest::setDefinitionLines(int32_t lines)
{
    setConstants("fullAlpha=255;\nfadeAlpha=160;\nwordBarCount=10;\nwordHistoryMeanLine=" + std::to_string(lines) +
                 ";\n");
}

PlayWindowStandIn* BookScreenTest::makePlayWindow()
{
    playWindow = attach(std::make_unique<PlayWindowStandIn>());
    return playWindow;
}

WBookHistoryWin* BookScreenTest::makeBook()
{
    // A test may call makePlayWindow itself first; otherwise the book gets a fresh play window.
    if (!playWindow)
        makePlayWindow();
    auto owned = std::make_unique<WBookHistoryWin>();
    // The lambda returns `history` as it is at each call, so a test can change the words after
    // making the book.
    owned->setWordHistorySource([this] { return history; });
    WBookHistoryWin* book = owned.get();
    // The play window takes ownership; the returned pointer stays usable only while the play
    // window keeps the book.
    playWindow->addChild(std::move(owned));
    // Delivers whatever adding the child queued before the test looks at the book.
    ws().processMessages();
    return book;
}

void BookScreenTest::freePets(const std::vector<int32_t>& pets)
{
    // Changes only the loaded profile in memory; nothing is saved, and naming a pet twice just
    // sets it again.
    for (int32_t pet : pets)
        profiles->getCurrentProfile()->setPetTypeUnlock(pet, 1);
}

// "a\nb\n" gives {"a", "b"}, "a\n\nb" gives {"a", "", "b"}, "\n" gives {""}, and an empty text
// gives no lines.
std::vector<std::string> BookScreenTest::linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
