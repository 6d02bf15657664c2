// Runs the dictionary builder on a small word list and WordNet folder and
// reads its output back through the dictionary: which words it keeps, their
// senses and the keywords.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>

#include "kzlib/KZDict.h"
#include "kzlib/KZLog.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFS.h"

namespace
{

struct Synset {
    std::vector<std::string> lemmas;
    std::string gloss;
    // Usage domains (";u" pointers): positions of synsets of the same list.
    std::vector<size_t> usage = {};
    // One person or place ("@i" pointer) rather than a kind of thing.
    bool instance = false;
};

// Writes index.<pos>, data.<pos> and <pos>.exc for one part of speech; the
// synset offsets are the byte offsets of the data lines.
void WritePos(TempDir& dir, const std::string& pos, const std::vector<Synset>& synsets, const std::string& exc)
{
    const std::string first = "  1 licence text of the data file  \n";
    auto lineOf = [&](const Synset& s, size_t offset, const std::vector<size_t>& offsets) {
        char number[64];
        std::snprintf(number, sizeof(number), "%08zu 05 %c %02zu", offset, pos[0], s.lemmas.size());
        std::string line = number;
        for (const std::string& l : s.lemmas)
            line += " " + l + " 0";
        std::snprintf(number, sizeof(number), " %03zu", s.usage.size() + (s.instance ? 1 : 0));
        line += number;
        for (size_t target : s.usage) {
            std::snprintf(number, sizeof(number), " ;u %08zu n 0000", offsets[target]);
            line += number;
        }
        if (s.instance)
            line += " @i 00000000 n 0000";
        return line + " | " + s.gloss + "  \n";
    };
    // Offsets are written with a fixed width, so the lines' lengths do not
    // depend on them.
    std::vector<size_t> synsetOffsets(synsets.size(), 0);
    for (size_t i = 0, at = first.size(); i < synsets.size(); ++i) {
        synsetOffsets[i] = at;
        at += lineOf(synsets[i], 0, std::vector<size_t>(synsets.size(), 0)).size();
    }
    std::string data = first;
    std::map<std::string, std::vector<size_t>> index;
    for (size_t i = 0; i < synsets.size(); ++i) {
        for (const std::string& l : synsets[i].lemmas) {
            std::string key = l;
            for (char& c : key)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            index[key].push_back(synsetOffsets[i]);
        }
        data += lineOf(synsets[i], synsetOffsets[i], synsetOffsets);
    }
    std::string indexText = "  1 licence text of the index file  \n";
    for (const auto& [lemma, offsets] : index) {
        indexText += lemma + " " + pos[0] + " " + std::to_string(offsets.size()) + " 1 @ " +
                     std::to_string(offsets.size()) + " 0";
        for (size_t o : offsets) {
            char number[16];
            std::snprintf(number, sizeof(number), " %08zu", o);
            indexText += number;
        }
        indexText += "  \n";
    }
    dir.write("wn/data." + pos, data);
    dir.write("wn/index." + pos, indexText);
    dir.write("wn/" + pos + ".exc", exc);
}

// A line of the list of senses left out naming the synset of "gloss": the
// part of speech, the synset's offset and its first word.
std::string SenseLine(TempDir& dir, const std::string& pos, const std::string& gloss)
{
    const std::string data = dir.read("wn/data." + pos);
    size_t at = data.find(" | " + gloss + "  \n");
    size_t start = data.rfind('\n', at) + 1;
    std::string line = data.substr(start, at - start);
    std::string word = line.substr(17, line.find(' ', 17) - 17);
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return pos.substr(0, 1) + " " + line.substr(0, 8) + " " + word + "\n";
}

// Runs the builder on the fixture's files; its messages go to "log.txt".
int Build(TempDir& dir, const std::string& out)
{
    const std::string f = dir.folder();
    std::string command = std::string("\"") + KZ_MAKEDICT + "\" --out \"" + f + out + "\" --words \"" + f +
                          "words.txt\" --wordnet \"" + f + "wn\" --swear \"" + f + "swear.txt\" --definitions \"" + f +
                          "defs.txt\" --short \"" + f + "short.list\" --novowel \"" + f + "novowel.list\" --names \"" +
                          f + "names.list\" --shortforms \"" + f + "shortforms.list\" --rudesenses \"" + f +
                          "rude.list\" --everyday \"" + f + "everyday.list\" --raresenses \"" + f +
                          "rare.list\" --notforms \"" + f + "notforms.list\" --notkeywords \"" + f +
                          "notkeywords.list\" --added \"" + f + "added.list\" > \"" + f + "log.txt\" 2>&1";
    return std::system(command.c_str());
}

std::string RunBuilder(TempDir& dir, const std::string& out)
{
    EXPECT_EQ(Build(dir, out), 0) << dir.read("log.txt");
    std::string all;
    for (const char* name :
         {"/dic/si.kzi", "/dic/wi.kzi", "/dic/wd.kzd", "/dic/sd.kzd", "/res/keywords.dat", "/res/swearlist.dat"})
        all += dir.read(out + name) + "|";
    return all;
}

class MakeDictTest : public ::testing::Test
{
  protected:
    MakeDictTest()
    {
        KZLog::reset();
        TempDir& dir = files.dir();
        dir.write("words.txt",
                  "zebra\ncats\nCat\nmice\nrun\nruns\ncat\nit's\nbad\nhound\nmouse\nlong\ncat\n"
                  "hr\nhour\nad\nads\nbe\nmph\namt\nlxi\nmix\nufo\ndoa\ndoe\nlaws\nlaw\nzen\nnth\npkg\n"
                  "badge\nx\nox\nbizarre\nbizarrely\nhappy\nhappily\ngentle\ngently\nbasic\n"
                  "basically\nfull\nfully\ntrue\ntruly\ncatly\nshyly\nawol\nawolly\ndoaly\ncrack\ncrackle\n"
                  "crackly\nwetback\nwetbacks\ndike\ndikes\ngamin\nturd\ntwat\nselfie\nselfies\nrecheck\n"
                  "rechecked\nwould\nwoulds\nquine\nquines\nangora\nangoras\ntho\nmin\nmins\ncorp\ngal\ngals\n"
                  "peter\nnortherner\nlonger\nlongest\nquieter\nquietest\nsetter\nbigger\ncuter\ncutest\nhoped\n"
                  "hopped\ntapes\nbused\ndiscuss\nhi\nhis\nmine\ncheers\nconcerning\nhounds\nhounded\nspic\n"
                  "spice\nspiced\naged\ngrave\ncome\ncomes\nsemen\nseed\ncolored\nprick\npricks\npricked\n"
                  "pricking\ncrap\ncraps\ncrapped\npiss\npissing\nalert\narch\neye\neyes\nclock\nclocks\ngenus\n"
                  "have\nsmall\nsaying\ntreat\nknow\nknown\nat\nshucks\nbreast\ntit\nmax\njuicy\njuicily\n"
                  "whore\nwhores\ndoled\novereat\novereaten\noverate\nsee\nchicken\nprisoner\nprison\nfire\n"
                  "fireplace\nplace\nbeer\ngarden\nplain\nfirm\nenclose\njaeger\nsock\nstride\ngood\nbest\nring\nrate"
                  "\ncrush\none\nace\nsingle\ndry\ndrys\ndries\n"
                  "buck\nknock\nroundup\nspeech\nworsted\ncarrot\njob\ncall\ncloud\nvermin\nslang\nquote\n"
                  "unseen\nwilling\nsaid\nglass\nglasses\nmass\nmasses\n");
        // "prick" is rude as a noun only; "crap" and "piss" in every sense.
        dir.write("swear.txt", "# rude here\nbad\nhound\nspic\nprick  noun\ncrap\npiss\nwhore\n");
        // "ox" is in the word list and has a sense, but not on the short list.
        dir.write("short.list", "# words of one or two letters\nad\nat\nbe\nhi\nqi  # not in the word list\n");
        dir.write("novowel.list", "nth\nhmm\n");
        dir.write("defs.txt",
                  "hmm; inter; used when thinking\nnot a definition line\n"
                  "selfie; noun; a photo of oneself\nrecheck; verb; to check again\n"
                  "would; verb; used of what might be\nhis; pro; belonging to him\nmine; pro; the one of me\n"
                  "cheers; inter; said when drinking\nconcerning; prep; about\nat; prep; in or near a place\n"
                  "shucks; inter; said when a little let down\nmax; noun; the most there can be\n");
        dir.write("names.list", "# taken as names\nzen\nangora\n");
        dir.write("shortforms.list", "min\ncorp\ngal\n");
        const std::string longGloss(450, 'x');
        // The usage domains of offensive words come first.
        constexpr size_t SLUR = 0;
        constexpr size_t OBSCENITY = 1;
        constexpr size_t DISPARAGEMENT = 2;
        WritePos(dir, "noun",
                 {
                     {{"ethnic_slur"}, "a slur on someone's ethnic group"},
                     {{"obscenity", "dirty_word"}, "an offensive or indecent word or phrase"},
                     {{"disparagement"}, "a communication that belittles"},
                     {{"cat", "true_cat"}, "feline mammal; \"the cat purred\""},
                     {{"mouse"}, "small rodent"},
                     {{"hound"}, "hunting dog"},
                     {{"zebra"}, "striped horse"},
                     {{"run"}, "a score in baseball"},
                     {{"long"}, "a " + longGloss},
                     {{"cat"}, "a whip"},
                     {{"computerized_axial_tomography", "CAT"}, "a scan"},
                     {{"hour", "hr", "60_minutes"}, "a period of time"},
                     {{"ad", "advertisement"}, "a public promotion"},
                     {{"Be", "beryllium"}, "a metallic element"},
                     {{"miles_per_hour", "mph"}, "a speed"},
                     {{"amount", "amt"}, "a quantity"},
                     {{"sixty-one", "61", "lxi"}, "a number"},
                     {{"mix", "mixture"}, "a blend"},
                     {{"unidentified_flying_object", "UFO"}, "a flying saucer"},
                     {{"doa"}, "abbreviation for dead on arrival"},
                     {{"doe"}, "a female deer"},
                     {{"Laws", "Torah"}, "the first division of the scriptures"},
                     {{"law", "jurisprudence"}, "the rules of a land"},
                     {{"Zen"}, "a school of Buddhism"},
                     {{"qi", "chi"}, "life energy"},
                     {{"badge"}, "an emblem"},
                     {{"ox"}, "a bovine"},
                     {{"x"}, "the letter x"},
                     {{"greaser", "wetback"}, "(ethnic slur) offensive term for a Mexican", {SLUR, DISPARAGEMENT}},
                     {{"dike", "dyke"}, "a barrier that holds back the sea"},
                     {{"butch", "dike"}, "(slang) offensive term for a masculine lesbian", {DISPARAGEMENT}},
                     {{"gamin"}, "(sometimes offensive) a homeless boy", {DISPARAGEMENT}},
                     {{"turd"}, "terms for feces", {OBSCENITY}},
                     {{"twat"}, "obscene terms for female genitals"},
                     {{"Quine"}, "a philosopher", {}, true},
                     {{"Ankara", "Angora"}, "the capital of Turkey", {}, true},
                     {{"Angora", "Angora_goat"}, "a breed of goat"},
                     {{"Tho"}, "a branch of the Tai languages"},
                     {{"minute", "min"}, "sixty seconds"},
                     {{"corporation", "corp"}, "a business firm"},
                     {{"gallon", "gal"}, "four quarts"},
                     {{"gal"}, "a girl"},
                     {{"northerner"}, "someone from the north"},
                     {{"longer"}, "a person with a strong desire"},
                     {{"tape"}, "a strip of cloth"},
                     {{"discus"}, "a disk thrown in sport"},
                     {{"hi", "hello"}, "an expression of greeting"},
                     {{"cheer"}, "a shout of approval"},
                     {{"mine"}, "a pit for ore"},
                     {{"spice"}, "an aromatic seasoning"},
                     {{"grave"}, "a mark (`) placed above a vowel"},
                     {{"semen", "seed", "come"}, "the white fluid ejaculated by males"},
                     {{"seed"}, "a small hard fruit"},
                     {{"colored_person", "colored"}, "a term for Blacks that is now considered offensive"},
                     {{"prick"}, "obscene terms for penis"},
                     {{"prick"}, "the act of puncturing"},
                     {{"crap"}, "obscene terms for feces"},
                     {{"craps"}, "a gambling game played with two dice"},
                     {{"peeing", "pissing", "piss"}, "informal terms for urination"},
                     {{"eye"}, "the organ of sight"},
                     {{"eyes"}, "opinion or judgment"},
                     {{"clock"}, "a timepiece"},
                     {{"filaree", "clocks"}, "a European weed"},
                     {{"genus"}, "a kind of something"},
                     {{"genu", "knee"}, "the joint of the leg"},
                     {{"have"}, "a rich person"},
                     {{"small"}, "the small of the back"},
                     {{"saying"}, "a proverb"},
                     {{"treat"}, "something choice to eat"},
                     {{"know"}, "knowledge that few people have"},
                     {{"at"}, "a monetary unit of Laos"},
                     {{"breast", "tit"}, "the organ that gives milk"},
                     {{"tit"}, "a small bird"},
                     {{"breast"}, "meat carved from the breast of a fowl"},
                     {{"soap", "max"}, "street names for a drug"},
                     {{"whores"}, "women who sell sex"},
                     {{"chicken"}, "the flesh of a chicken used for food"},
                     {{"prisoner"}, "a person held in prison"},
                     {{"prison"}, "a building for holding people"},
                     {{"fire"}, "flames burning in a fireplace"},
                     {{"fireplace"}, "an open hearth"},
                     {{"place"}, "a point in space"},
                     {{"beer"}, "a drink brewed from malt"},
                     {{"garden"}, "a plot where flowers grow"},
                     {{"jaeger"}, "a bird related to gulls: jaegers and skuas:"},
                     {{"stride"}, "significant progress (especially in the phrase \"make strides\")"},
                     {{"sock"}, "one of a pair, of socks e.g."},
                     {{"buck"}, "a dollar, \"made a fast buck\" or \"two bucks\""},
                     {{"roundup"}, "a summary list; as in e.g. \"a news roundup\""},
                     {{"speech"}, "the exact words used in a discourse (e.g., \"he said he was tired\")"},
                     {{"worsted"}, "a woolen fabric; woven of worsted yarns \"he wore a worsted suit\""},
                     {{"carrot"}, "promise of reward as in \"carrot and stick\""},
                     {{"job"}, "a workplace; as in the expression \"on the job\""},
                     {{"call"}, "a demand especially in the phrase \"the call of duty\""},
                     {{"cloud"}, "any collection of particles (e.g., smoke or dust) or gases that is visible"},
                     {{"vermin"},
                      "small animals that are pests; e.g. cockroaches or rats; \"protect the grain from vermin\""},
                     {{"slang"}, "informal words (such as \"cool\", \"neat\") of a group"},
                     {{"teddy"}, "a toy bear"},
                     {{"ring"}, "a band worn on the finger"},
                     {{"ring"}, "a characteristic sound"},
                     {{"rate"}, "the rating of a pace"},
                     {{"crush"}, "leather with its grain brought out"},
                     {{"crush"}, "a dense crowd"},
                     {{"one", "ace", "single"}, "the smallest whole number"},
                     {{"ace"}, "a playing card with one pip"},
                     {{"single"}, "a hit in baseball"},
                     {{"dry"}, "a dry place"},
                     {{"spiritual_world", "unseen"}, "a realm of spirits"},
                     {{"glass"}, "a brittle transparent solid"},
                     {{"spectacles", "glasses"}, "lenses in a frame worn to see better"},
                     {{"mass"}, "the property of a body that gives it weight"},
                     {{"multitude", "masses", "mass"}, "the common people"},
                 },
                 "mice mouse\n");
        WritePos(dir, "verb",
                 {
                     {{"run"}, "move fast by using one's feet"},
                     {{"cat"}, "beat with a whip"},
                     {{"be"}, "exist"},
                     {{"hop"}, "jump lightly"},
                     {{"hope"}, "expect and wish"},
                     {{"tap"}, "strike lightly"},
                     {{"bus"}, "ride in a bus"},
                     {{"concern"}, "be relevant to"},
                     {{"spice"}, "add spice to"},
                     {{"come"}, "move toward"},
                     {{"prick"}, "make a small hole into"},
                     {{"defecate", "crap"}, "have a bowel movement"},
                     {{"urinate", "piss"}, "eliminate urine"},
                     {{"have"}, "own or possess"},
                     {{"say"}, "express in words"},
                     {{"treat"}, "deal with in some way"},
                     {{"know"}, "be aware of"},
                     {{"know"}, "perceive as familiar"},
                     {{"shuck"}, "remove the husks from"},
                     {{"dole_out"}, "give in small portions"},
                     {{"eat"}, "take in food"},
                     {{"overeat"}, "eat too much"},
                     {{"see"}, "perceive by sight"},
                     {{"enclose"}, "close in; darkness enclosed him\""},
                     {{"knock"}, "deliver a sharp blow or push :\"he knocked the glass across the room\""},
                     {{"quote"}, "repeat a passage from e.g. \"Hamlet\" or the Bible"},
                     {{"ring"}, "make a ringing sound"},
                     {{"dry"}, "remove the moisture from"},
                     {{"will"}, "decree or ordain"},
                 },
                 "ate eat\neaten eat\nknown know\nsaid say\n");
        WritePos(dir, "adj",
                 {
                     {{"long"}, "primarily temporal sense"},
                     {{"nth"}, "last in a series"},
                     {{"bizarre"}, "strikingly odd"},
                     {{"happy"}, "feeling joy"},
                     {{"gentle"}, "soft and mild"},
                     {{"basic"}, "at the base"},
                     {{"full"}, "holding all it can"},
                     {{"true"}, "in accord with fact"},
                     {{"shy"}, "timid"},
                     {{"crack"}, "of the highest quality"},
                     {{"crackle"}, "having a network of fine cracks"},
                     {{"AWOL"}, "absent without leave"},
                     {{"doa"}, "abbreviation for dead on arrival"},
                     {{"pet"}, "preferred above all others"},
                     {{"northern"}, "situated in the north"},
                     {{"quiet"}, "free of noise"},
                     {{"set"}, "fixed in place"},
                     {{"big"}, "large"},
                     {{"cut"}, "separated by cutting"},
                     {{"cute"}, "attractive"},
                     {{"aged"}, "advanced in years; (`aged' is pronounced as two syllables)"},
                     {{"colored"}, "having color"},
                     {{"alert"}, " mentally perceptive and responsive;\"an alert mind\""},
                     {{"arch"}, "playful in_an_arch_manner"},
                     {{"small"}, "limited in size"},
                     {{"known"}, "generally recognized"},
                     {{"juicy"}, "full of juice"},
                     {{"juicy", "luscious"}, "having strong sexual appeal"},
                     {{"plain"}, "clear, e.g., \"a plain answer\""},
                     {{"firm"}, "not soft: \"a firm bed\""},
                     {{"good"}, "having good qualities"},
                     {{"best"}, "(superlative of `good') having the most good qualities"},
                     {{"unseen"}, "not observed"},
                     {{"willing"}, "disposed or inclined toward"},
                     {{"said"}, "being the one previously mentioned"},
                 },
                 "bigger big\nbest good\n");
        WritePos(dir, "adv", {}, "");
        dir.write("wn/cntlist.rev", "cat%1:05:00:: 1 20\nhound%1:05:00:: 1 30\nzebra%1:05:00:: 1 2\n"
                                    "run%1:04:00:: 1 5\nrun%2:38:00:: 1 50\nmouse%1:05:00:: 1 12\n"
                                    "badge%1:06:00:: 1 15\nzen%1:09:00:: 1 15\nwetback%1:18:00:: 1 40\n"
                                    "dike%1:06:00:: 1 30\nseed%1:20:00:: 1 25\n"
                                    // A form's own rare entry and its base's senses, in the order of
                                    // their counts.
                                    "eye%1:08:00:: 1 263\neyes%1:09:00:: 1 4\n"
                                    // Rare nouns beside a verb or an adjective in common use.
                                    "have%2:40:00:: 1 100\nsay%2:32:00:: 1 100\ntreat%2:41:00:: 1 30\n"
                                    "small%1:08:00:: 1 1\nsmall%3:00:00:: 1 213\nknow%2:31:01:: 1 500\n"
                                    "known%3:00:00:: 1 35\nsee%2:39:00:: 1 100\nmine%1:06:00:: 1 5\n"
                                    // Keyword candidates.
                                    "chicken%1:13:00:: 1 20\nprisoner%1:18:00:: 1 20\nfire%1:11:00:: 1 20\n"
                                    "beer%1:13:00:: 1 20\ngarden%1:15:00:: 1 20\n"
                                    "good%3:00:01:: 1 100\nring%1:07:00:: 2 10\nring%2:39:00:: 1 40\n"
                                    "rate%1:28:00:: 1 20\n"
                                    // An opening type without evidence beside a later one: never met,
                                    // or a form's base met less than 12 times as often as the form's
                                    // own later type ("willing"), unlike "said".
                                    "unseen%3:00:00:: 1 5\nwill%2:41:00:: 1 10\nwilling%3:00:00:: 1 23\n"
                                    "said%3:00:00:: 1 5\n"
                                    // Plurals that are nouns of their own, weighed 12 times over.
                                    "glass%1:27:00:: 1 9\nglasses%1:06:00:: 1 4\n"
                                    "mass%1:07:00:: 1 8\nmass%1:14:00:: 2 1\nmasses%1:14:00:: 1 3\n");
        dir.write("out/res/additionaldefs.txt", "");
        // Left out where a word has another sense: "come" and "seed" as semen,
        // "colored" as an unmarked slur.
        // "tit" is rude in the breast's synset, "breast" is not; "max" shows
        // its hand-written definition and "juicily" its adjective's other
        // sense; "whores" has no innocent sense of its own.
        auto forWords = [](std::string line, const std::string& words) { return line.insert(line.size() - 1, words); };
        dir.write("rude.list", "# senses left out\n" + SenseLine(dir, "noun", "the white fluid ejaculated by males") +
                                   SenseLine(dir, "noun", "a term for Blacks that is now considered offensive") +
                                   forWords(SenseLine(dir, "noun", "the organ that gives milk"), " tit") +
                                   SenseLine(dir, "noun", "street names for a drug") +
                                   SenseLine(dir, "adj", "having strong sexual appeal") +
                                   SenseLine(dir, "noun", "women who sell sex") + "\n");
        dir.write("everyday.list", SenseLine(dir, "noun", "something choice to eat"));
        // Two lines for one sense name it for the words of both.
        dir.write("rare.list", SenseLine(dir, "noun", "leather with its grain brought out") +
                                   forWords(SenseLine(dir, "noun", "the smallest whole number"), " ace") +
                                   forWords(SenseLine(dir, "noun", "the smallest whole number"), " single"));
        dir.write("notforms.list", "seed see  # a grain\n");
        dir.write("notkeywords.list", "beer\n");
        // Not in the word list.
        dir.write("added.list", "teddy\n");
    }

    // Builds the fixture's dictionary into "out" and mounts it as the root.
    void buildAndMount()
    {
        RunBuilder(files.dir(), "out");
        files.fs().mountLocal("/", files.dir().folder() + "out/", false);
    }

    TestFS files;
};

} // namespace

TEST_F(MakeDictTest, BuildsTheDictionaryFromTheWordListAndWordNet)
{
    std::string first = RunBuilder(files.dir(), "out");
    EXPECT_EQ(RunBuilder(files.dir(), "again"), first) << "same input, same bytes";

    files.fs().mountLocal("/", files.dir().folder() + "out/", false);
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    std::vector<std::string> words;
    for (int32_t i = 0; i < dict.getWordCount(); ++i)
        words.emplace_back(dict.getWord(i));
    // Left out: "hr" and "ox" (two letters, not on the short list), "x" (one
    // letter), "mph" and "pkg" (no vowel), "amt" (a short form of "amount"),
    // "lxi" (a Roman numeral), "ufo" (written in capitals), "doa" (glossed
    // as an abbreviation), and the words in -ly that are no adverb of a kept
    // adjective: "catly" (a noun), "shyly" (its adjective is not in the word
    // list), "awolly" and "doaly" (abbreviations); "wetback", "wetbacks",
    // "turd" and "twat" (offensive words only), "quine", "quines" and "tho"
    // (names not on the list), "min", "mins" and "corp" (listed short
    // forms), "woulds" (a modal verb has no inflected form), "peter",
    // "setter" and "discuss" (no form of "pet", "set" or "discus"), "bad",
    // "spic" and "hounded" (swear words without a sense, no more taken than
    // other words), "whore" (a swear word without a sense). Added: "qi" and
    // "hmm" from the lists, "teddy" from the list of added words.
    EXPECT_EQ(words,
              (std::vector<std::string>{
                  "ace",       "ad",         "ads",      "aged",       "alert",   "angora",   "angoras",   "arch",
                  "at",        "badge",      "basic",    "basically",  "be",      "beer",     "best",      "bigger",
                  "bizarre",   "bizarrely",  "breast",   "buck",       "bused",   "call",     "carrot",    "cat",
                  "cats",      "cheers",     "chicken",  "clock",      "clocks",  "cloud",    "colored",   "come",
                  "comes",     "concerning", "crack",    "crackle",    "crackly", "crap",     "crapped",   "craps",
                  "crush",     "cuter",      "cutest",   "dike",       "dikes",   "doe",      "doled",     "dries",
                  "dry",       "drys",       "enclose",  "eye",        "eyes",    "fire",     "fireplace", "firm",
                  "full",      "fully",      "gal",      "gals",       "gamin",   "garden",   "gentle",    "gently",
                  "genus",     "glass",      "glasses",  "good",       "grave",   "happily",  "happy",     "have",
                  "hi",        "his",        "hmm",      "hoped",      "hopped",  "hound",    "hounds",    "hour",
                  "jaeger",    "job",        "juicily",  "juicy",      "knock",   "know",     "known",     "law",
                  "laws",      "long",       "longer",   "longest",    "mass",    "masses",   "max",       "mice",
                  "mine",      "mix",        "mouse",    "northerner", "nth",     "one",      "overate",   "overeat",
                  "overeaten", "piss",       "pissing",  "place",      "plain",   "prick",    "pricked",   "pricking",
                  "pricks",    "prison",     "prisoner", "qi",         "quieter", "quietest", "quote",     "rate",
                  "recheck",   "rechecked",  "ring",     "roundup",    "run",     "runs",     "said",      "saying",
                  "see",       "seed",       "selfie",   "selfies",    "semen",   "shucks",   "single",    "slang",
                  "small",     "sock",       "speech",   "spice",      "spiced",  "stride",   "tapes",     "teddy",
                  "tit",       "treat",      "true",     "truly",      "unseen",  "vermin",   "whores",    "willing",
                  "worsted",   "would",      "zebra",    "zen"}));

    // A regular adverb in -ly that WordNet lacks carries its adjective's
    // senses, those of the most particular ending that gives one ("crackly"
    // from "crackle", not "crack").
    struct Adverb {
        const char* word;
        const char* sense;
    };
    const std::array<Adverb, 7> adverbs = {{
        {"bizarrely", "strikingly odd"},
        {"happily", "feeling joy"},
        {"gently", "soft and mild"},
        {"basically", "at the base"},
        {"fully", "holding all it can"},
        {"truly", "in accord with fact"},
        {"crackly", "having a network of fine cracks"},
    }};
    for (const Adverb& a : adverbs) {
        SCOPED_TRACE(a.word);
        KZDictDefinition adverb;
        dict.lookupDefinitions(adverb, a.word);
        EXPECT_EQ(adverb.count(), 1u);
        EXPECT_EQ(adverb.definitions[DICTTYPE_ADJECTIVE], (std::vector<std::string>{a.sense}));
    }

    KZDictDefinition d;
    dict.lookupDefinitions(d, "cat");
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"feline mammal", "a whip"}));
    EXPECT_EQ(d.definitions[DICTTYPE_VERB], (std::vector<std::string>{"beat with a whip"}));
    KZDictDefinition inflected;
    dict.lookupDefinitions(inflected, "cats");
    EXPECT_EQ(inflected.definitions, d.definitions) << "a plural carries its lemma's senses";
    dict.lookupDefinitions(d, "mice");
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"small rodent"}));
    dict.lookupDefinitions(d, "runs");
    EXPECT_EQ(d.definitions[DICTTYPE_VERB], (std::vector<std::string>{"move fast by using one's feet"}));
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"a score in baseball"}));
    // Senses of capitalised or abbreviated spellings are not the word's.
    dict.lookupDefinitions(d, "be");
    EXPECT_TRUE(d.definitions[DICTTYPE_NOUN].empty());
    EXPECT_EQ(d.definitions[DICTTYPE_VERB], (std::vector<std::string>{"exist"}));
    dict.lookupDefinitions(d, "laws");
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"the rules of a land"}));
    dict.lookupDefinitions(d, "zen");
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"a school of Buddhism"}))
        << "a name is taken for a word on the list of names";
    dict.lookupDefinitions(d, "ads");
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"a public promotion"}));
    dict.lookupDefinitions(d, "long");
    ASSERT_EQ(d.definitions[DICTTYPE_NOUN].size(), 1u);
    EXPECT_LE(d.definitions[DICTTYPE_NOUN][0].size(), 399u);
    EXPECT_TRUE(d.definitions[DICTTYPE_NOUN][0].ends_with("...")) << "an over-long gloss is cut, not dropped";
    EXPECT_EQ(d.definitions[DICTTYPE_ADJECTIVE].size(), 1u);

    // Common nouns of 4 to 11 letters: not "cat" (short), "hound" (a swear
    // word here), "badge" (holds the swear word "bad"), "zen" (a name),
    // "zebra" (rare), "run" (mostly a verb), "wetback" (left out), "beer"
    // (on the list of words never keywords) or those whose clues give them
    // away: "chicken" (its own name), "prisoner" ("prison"), "fire"
    // ("fireplace"), "rate" ("rating").
    std::string keywords = files.dir().read("out/res/keywords.dat");
    EXPECT_EQ(keywords, std::string("\x04\0\0\0dike\0\0\0\0\0\0\0\0garden\0\0\0\0\0\0mouse\0\0\0\0\0\0\0"
                                    "seed\0\0\0\0\0\0\0\0",
                                    52));
}

// A hand-written list that breaks its own rule stops the build, so that a
// typing slip cannot ship an undefined or misplaced word.
TEST_F(MakeDictTest, RefusesListsThatBreakTheirRules)
{
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const std::array<Case, 21> cases = {{
        {"short.list", "ad\nabc\n", "short.list:2: \"abc\" is not a word of one or two letters"},
        {"short.list", "ad\nox\nOK\n", "short.list:3: \"OK\" is not a word of one or two letters"},
        {"novowel.list", "nth\nmix\n", "novowel.list:2: \"mix\" is not a word of three letters or more"},
        {"novowel.list", "nth\ntsk\n", "the listed word \"tsk\" has no definition"},
        {"names.list", "zen\nox\n", "names.list:2: \"ox\" is not a word of three letters or more"},
        // "cat" is no name; Quine is one person, not a kind of thing.
        {"names.list", "zen\ncat\n", "names.list: \"cat\" is not a kind of thing WordNet writes as a name"},
        {"names.list", "quine\n", "names.list: \"quine\" is not a kind of thing WordNet writes as a name"},
        {"shortforms.list", "min\ndoe\n", "shortforms.list: \"doe\" is not the start of a longer name in WordNet"},
        // The game reads a swear word's line with at most 50 characters.
        {"swear.txt", "hound\npneumonoultramicroscopicsilicovolcanoconiosisxyzw\n",
         "swear.txt:2: \"pneumonoultramicroscopicsilicovolcanoconiosisxyzw\" is not a word of at most 48 letters"},
        // A swear word, a listed one's plural too, shows no meaning.
        {"defs.txt", "hounds; noun; dogs that hunt\n", "the swear word \"hounds\" has a hand-written definition"},
        // A swear word's rude parts of speech are WordNet's.
        {"swear.txt", "hound  nouns\n", "swear.txt:1: \"nouns\" is not a part of speech (noun, verb, adj, adv)"},
        {"swear.txt", "hound  verb\n", "swear.txt: \"hound\" has no verb sense in WordNet"},
        // A sense left out must be the synset of its word (the first noun
        // synset is "ethnic_slur"), so that a slip cannot drop another.
        {"rude.list", "# left out\nn 00000036 cat\n",
         "rude.list:2: \"n 00000036 cat\" is not a WordNet sense of its word"},
        {"rude.list", "n 00000037 ethnic_slur\n", "rude.list:1: \"n 00000037 ethnic_slur\" is not a WordNet sense"},
        // A line naming some words only names words of the synset.
        {"rude.list", "n 00000036 ethnic_slur cat\n",
         "rude.list:1: \"n 00000036 ethnic_slur cat\" is not a WordNet sense of its words"},
        {"everyday.list", "n 00000036 cat\n", "everyday.list:1: \"n 00000036 cat\" is not a WordNet sense"},
        {"rare.list", "n 00000036 ethnic_slur\nn 00000036 cat\n",
         "rare.list:2: \"n 00000036 cat\" is not a WordNet sense"},
        // A word that is no form of a base names a base the rules give it.
        {"notforms.list", "seed sea\n", "notforms.list:1: \"seed sea\" is not a word and a base the rules give it"},
        {"notforms.list", "seed\n", "notforms.list:1: \"seed\" is not a word and a base the rules give it"},
        // An added word is there to be played and read.
        {"added.list", "teddy\nzyxq\n", "added.list: \"zyxq\" has no meaning to show"},
        {"notkeywords.list", "ox\n", "notkeywords.list:1: \"ox\" is not a word of three letters or more"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        for (const char* name :
             {"words.txt",        "swear.txt",     "short.list",    "novowel.list", "names.list",    "shortforms.list",
              "defs.txt",         "rude.list",     "everyday.list", "rare.list",    "notforms.list", "added.list",
              "notkeywords.list", "wn/index.noun", "wn/data.noun",  "wn/noun.exc",  "wn/index.verb", "wn/data.verb",
              "wn/verb.exc",      "wn/index.adj",  "wn/data.adj",   "wn/adj.exc",   "wn/index.adv",  "wn/data.adv",
              "wn/adv.exc",       "wn/cntlist.rev"})
            dir.write(name, files.dir().read(name));
        dir.write(c.file, c.text);
        EXPECT_NE(Build(dir, "out"), 0);
        EXPECT_NE(dir.read("log.txt").find(c.message), std::string::npos) << dir.read("log.txt");
    }
}

// The senses a built word shows, of one type.
std::vector<std::string> Senses(const KZDict& dict, const char* word, size_t type)
{
    KZDictDefinition d;
    dict.lookupDefinitions(d, word);
    return d.definitions[type];
}

// A word and the nouns, verbs and adjectives it shows.
struct WordSenses {
    const char* word;
    std::vector<std::string> nouns;
    std::vector<std::string> verbs;
    std::vector<std::string> adjectives;
};

void ExpectSenses(const KZDict& dict, const WordSenses& c)
{
    EXPECT_EQ(Senses(dict, c.word, DICTTYPE_NOUN), c.nouns);
    EXPECT_EQ(Senses(dict, c.word, DICTTYPE_VERB), c.verbs);
    EXPECT_EQ(Senses(dict, c.word, DICTTYPE_ADJECTIVE), c.adjectives);
}

void ExpectSenses(const KZDict& dict, std::span<const WordSenses> cases)
{
    for (const WordSenses& c : cases) {
        SCOPED_TRACE(c.word);
        ExpectSenses(dict, c);
    }
}

// A word is in only through a sense the rules take, and shows only such
// senses: offensive senses, names that are not listed or that name one
// person or place, and the clipped senses of listed short forms are none.
TEST_F(MakeDictTest, ShowsOnlyTheSensesTheRulesTake)
{
    buildAndMount();
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();

    struct Case {
        const char* word;
        std::vector<std::string> nouns;
    };
    const std::array<Case, 12> cases = {{
        // Marked as a slur or an obscenity, or a disparaging term: gone.
        {"wetback", {}},
        {"wetbacks", {}},
        {"turd", {}},
        // Its gloss calls it an obscene term, though WordNet sets no mark.
        {"twat", {}},
        // The ordinary sense stays.
        {"dike", {"a barrier that holds back the sea"}},
        {"dikes", {"a barrier that holds back the sea"}},
        // Disparagement that names no term is a description, not a slur.
        {"gamin", {"(sometimes offensive) a homeless boy"}},
        // A listed name shows its kinds of thing, not a place.
        {"angora", {"a breed of goat"}},
        {"quine", {}},
        {"tho", {}},
        {"min", {}},
        {"gal", {"a girl"}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(dict.isWord(c.word), !c.nouns.empty());
        EXPECT_EQ(Senses(dict, c.word, DICTTYPE_NOUN), c.nouns);
    }
}

// Inflected forms of a word with a hand-written definition carry it, as
// those of a WordNet lemma carry its senses; the word itself shows its
// definition from the definitions file only, not a second time.
TEST_F(MakeDictTest, InflectedFormsOfHandWrittenWordsCarryTheirDefinition)
{
    buildAndMount();
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    EXPECT_EQ(Senses(dict, "selfies", DICTTYPE_NOUN), (std::vector<std::string>{"a photo of oneself"}));
    EXPECT_EQ(Senses(dict, "rechecked", DICTTYPE_VERB), (std::vector<std::string>{"to check again"}));
    // The fixture's game folder has no additional definitions.
    for (const char* word : {"selfie", "recheck", "would"}) {
        SCOPED_TRACE(word);
        KZDictDefinition d;
        dict.lookupDefinitions(d, word);
        EXPECT_TRUE(dict.isWord(word));
        EXPECT_EQ(d.count(), 0u);
    }
    EXPECT_FALSE(dict.isWord("woulds"));
}

// An inflected form carries its base's senses only where English spelling
// makes it a form of that base: a word of one syllable that ends in one vowel
// and one consonant doubles it ("hopped", not "hoped", is of "hop"; "cutest"
// is of "cute", not "cut"), -es follows only s, x, z, ch, sh and o ("tapes"
// is of "tape", not "tap"), -s no s ("discuss" is no plural of "discus").
// A word in -er is a comparative only beside its superlative in -est
// ("longer" is a noun and the comparative of "long"; "northerner" and
// "setter" are no comparative of "northern" or "set").
TEST_F(MakeDictTest, InflectedFormsFollowEnglishSpelling)
{
    buildAndMount();
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();

    const std::array<WordSenses, 15> cases = {{
        {"hoped", {}, {"expect and wish"}, {}},
        {"hopped", {}, {"jump lightly"}, {}},
        {"tapes", {"a strip of cloth"}, {}, {}},
        {"bused", {}, {"ride in a bus"}, {}},
        {"cuter", {}, {}, {"attractive"}},
        {"cutest", {}, {}, {"attractive"}},
        {"quieter", {}, {}, {"free of noise"}},
        {"quietest", {}, {}, {"free of noise"}},
        // Listed among WordNet's exceptions, with no superlative in the list.
        {"bigger", {}, {}, {"large"}},
        {"longer", {"a person with a strong desire"}, {}, {"primarily temporal sense"}},
        {"longest", {}, {}, {"primarily temporal sense"}},
        {"northerner", {"someone from the north"}, {}, {}},
        {"peter", {}, {}, {}},
        {"setter", {}, {}, {}},
        {"discuss", {}, {}, {}},
    }};
    for (const WordSenses& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(dict.isWord(c.word), !(c.nouns.empty() && c.verbs.empty() && c.adjectives.empty()));
        ExpectSenses(dict, c);
    }
}

// A hand-written pronoun is no form of another word: "his" shows no sense of
// the noun "hi", while "mine" keeps its own sense as a lemma. Other
// hand-written words may be forms and keep their base's senses: the
// interjection "cheers" those of "cheer", the preposition "concerning" those
// of "concern".
TEST_F(MakeDictTest, AHandWrittenPronounIsNoFormOfAnotherWord)
{
    buildAndMount();
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();

    struct Case {
        const char* word;
        std::vector<std::string> nouns;
        std::vector<std::string> verbs;
    };
    const std::array<Case, 4> cases = {{
        {"his", {}, {}},
        {"mine", {"a pit for ore"}, {}},
        {"cheers", {"a shout of approval"}, {}},
        {"concerning", {}, {"be relevant to"}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_TRUE(dict.isWord(c.word));
        EXPECT_EQ(Senses(dict, c.word, DICTTYPE_NOUN), c.nouns);
        EXPECT_EQ(Senses(dict, c.word, DICTTYPE_VERB), c.verbs);
    }
}

// The swear list is the hand-kept words and those of their plurals, verb
// forms and comparatives in the word list that carry the rude sense: all of
// them for a word rude in every sense ("hounded", though "hound" is a noun
// only; "crapped"), those of the rude part of speech only for a word listed
// with one ("pricks", not "pricked" or "pricking": to prick is to pierce).
// A form with an innocent sense of its own is no swear word ("craps", a dice
// game), unless that sense is one of a swear word's synsets ("pissing"); a
// form of an ordinary word too is that word's ("spiced" is of "spice", not
// "spic"). A swear word with a sense stays playable but shows none.
TEST_F(MakeDictTest, MakesTheSwearListFromTheHandKeptWordsAndTheirRudeForms)
{
    buildAndMount();
    EXPECT_EQ(files.dir().read("out/res/swearlist.dat"),
              "bad\r\ncrap\r\ncrapped\r\nhound\r\nhounded\r\nhounds\r\npiss\r\npissing\r\nprick\r\npricks\r\nspic\r\n"
              "whore\r\nwhores\r\n");
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    struct Case {
        const char* word;
        bool swear;
        bool playable;
    };
    const auto cases = std::to_array<Case>({
        {"hound", true, true},
        {"hounds", true, true},
        {"hounded", true, false},
        {"spic", true, false},
        {"spiced", false, true},
        {"spice", false, true},
        {"badge", false, true},
        {"pricks", true, true},
        {"pricked", false, true},
        {"pricking", false, true},
        {"crapped", true, true},
        {"craps", false, true},
        {"piss", true, true},
        {"pissing", true, true},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(dict.isSwearWord(c.word), c.swear);
        EXPECT_EQ(dict.isWord(c.word), c.playable);
        KZDictDefinition d;
        dict.lookupDefinitions(d, c.word);
        EXPECT_EQ(d.count() > 0, c.playable && !c.swear);
    }
    EXPECT_EQ(Senses(dict, "pricked", DICTTYPE_VERB), (std::vector<std::string>{"make a small hole into"}));
    EXPECT_EQ(Senses(dict, "craps", DICTTYPE_NOUN), (std::vector<std::string>{"a gambling game played with two dice"}));
}

// A listed sense is left out of every word that has another sense to show,
// for the words the list names it for (every word of its synset where it
// names none), the first one a play shows and a keyword's clues included:
// "come" and "comes" show the verb, "seed" the fruit, "colored" the
// adjective, as the slur is not marked in WordNet. A word with no other sense
// keeps it.
TEST_F(MakeDictTest, LeavesOutRudeSensesOfWordsThatHaveOthers)
{
    buildAndMount();
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    const std::array<WordSenses, 10> cases = {{
        {"come", {}, {"move toward"}, {}},
        {"comes", {}, {"move toward"}, {}},
        {"seed", {"a small hard fruit"}, {}, {}},
        {"colored", {}, {}, {"having color"}},
        {"semen", {"the white fluid ejaculated by males"}, {}, {}},
        // Listed for "tit" only: "breast" keeps the organ.
        {"breast", {"the organ that gives milk", "meat carved from the breast of a fowl"}, {}, {}},
        {"tit", {"a small bird"}, {}, {}},
        // A hand-written definition is another sense to show.
        {"max", {}, {}, {}},
        // An adverb in -ly loses what its adjective loses.
        {"juicy", {}, {}, {"full of juice"}},
        {"juicily", {}, {}, {"full of juice"}},
    }};
    ExpectSenses(dict, cases);
}

// WordNet writes a quoted word as `word'; the dictionary shows plain quotes.
// The grave accent's own mark, which has no closing quote, goes with its
// brackets. The marks of WordNet's files go too: the underscores that join a
// lemma's words, blanks before a gloss and an example glued on with ';"'.
TEST_F(MakeDictTest, ShowsWordNetsGlossesAsPlainText)
{
    buildAndMount();
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    EXPECT_EQ(Senses(dict, "aged", DICTTYPE_ADJECTIVE),
              (std::vector<std::string>{"advanced in years; ('aged' is pronounced as two syllables)"}));
    EXPECT_EQ(Senses(dict, "grave", DICTTYPE_NOUN), (std::vector<std::string>{"a mark placed above a vowel"}));
    EXPECT_EQ(Senses(dict, "alert", DICTTYPE_ADJECTIVE),
              (std::vector<std::string>{"mentally perceptive and responsive"}));
    EXPECT_EQ(Senses(dict, "arch", DICTTYPE_ADJECTIVE), (std::vector<std::string>{"playful in an arch manner"}));

    // An example after a semicolon, a comma, a colon or "e.g.", with or
    // without blanks, goes with all after it and what it leaves dangling; so
    // do one that lost its opening quote and a quoted sentence after a blank.
    // The definition stays whole: a quoted term, a bracket of instances or an
    // unquoted "e.g.", and a quote whose cut would leave a bracket open or end
    // on the word before "e.g.".
    const auto examples = std::to_array<WordSenses>({
        {"plain", {}, {}, {"clear"}},
        {"firm", {}, {}, {"not soft"}},
        {"buck", {"a dollar"}, {}, {}},
        {"knock", {}, {"deliver a sharp blow or push"}, {}},
        {"roundup", {"a summary list"}, {}, {}},
        {"speech", {"the exact words used in a discourse"}, {}, {}},
        {"enclose", {}, {"close in"}, {}},
        {"worsted", {"a woolen fabric; woven of worsted yarns"}, {}, {}},
        {"jaeger", {"a bird related to gulls: jaegers and skuas"}, {}, {}},
        {"sock", {"one of a pair, of socks"}, {}, {}},
        {"stride", {"significant progress (especially in the phrase \"make strides\")"}, {}, {}},
        {"carrot", {"promise of reward as in \"carrot and stick\""}, {}, {}},
        {"job", {"a workplace; as in the expression \"on the job\""}, {}, {}},
        {"call", {"a demand especially in the phrase \"the call of duty\""}, {}, {}},
        {"cloud", {"any collection of particles (e.g., smoke or dust) or gases that is visible"}, {}, {}},
        {"vermin", {"small animals that are pests; e.g. cockroaches or rats"}, {}, {}},
        {"slang", {"informal words (such as \"cool\", \"neat\") of a group"}, {}, {}},
        {"quote", {}, {"repeat a passage from e.g. \"Hamlet\" or the Bible"}, {}},
    });
    for (const WordSenses& c : examples) {
        SCOPED_TRACE(c.word);
        ExpectSenses(dict, c);
    }
}

// A plural, verb form or comparative shows its base's senses beside its own,
// in the order of their tagged counts and the base's first at equal counts
// ("eyes" is the organ of sight before it is an opinion). A base the word
// list lacks ("genu") or that the list of words that are no forms names
// ("seed" is no past of "see") gives nothing. Irregular forms with a prefix
// follow their base verb ("overate" as "ate"), and a verb that WordNet has
// only in a phrase shows the phrase ("doled" as "dole out"). A plural that
// is a noun of its own weighs its own count twelve times over against its
// base's, which counts every form of the base: "glasses" and "masses" open
// with their own sense, "eyes" (4 beside 263) does not.
TEST_F(MakeDictTest, FormsShowTheirBasesSensesInTheOrderOfUse)
{
    buildAndMount();
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    const std::array<WordSenses, 13> cases = {{
        {"eyes", {"the organ of sight", "opinion or judgment"}, {}, {}},
        {"clocks", {"a timepiece", "a European weed"}, {}, {}},
        {"genus", {"a kind of something"}, {}, {}},
        {"seed", {"a small hard fruit"}, {}, {}},
        {"overate", {}, {"eat too much"}, {}},
        {"overeaten", {}, {"eat too much"}, {}},
        {"doled", {}, {"give in small portions"}, {}},
        // A verb in a consonant and y takes -ies; a noun may keep its y.
        {"drys", {"a dry place"}, {}, {}},
        {"dries", {"a dry place"}, {"remove the moisture from"}, {}},
        // A superlative's own sense that WordNet writes as such comes first.
        {"best", {}, {}, {"(superlative of 'good') having the most good qualities", "having good qualities"}},
        {"glasses", {"lenses in a frame worn to see better", "a brittle transparent solid"}, {}, {}},
        // The plural's own sense in a synset of its base's too.
        {"masses", {"the common people", "the property of a body that gives it weight"}, {}, {}},
        {"mass", {"the property of a body that gives it weight", "the common people"}, {}, {}},
    }};
    ExpectSenses(dict, cases);
}

// The word types come in a fixed order, so a sense that the tagged texts met
// far less often than a later type in common use is left out ("have" as a
// rich person, "small" as the small of the back), unless the later type is
// the less used one ("known" keeps its verb's rare senses), the sense is an
// -ing noun of the word's own ("saying") or an everyday one of the kept list
// ("treat"). A function word's hand-written type leaves out the untagged
// senses of its own entry ("at"), not those it has as a form ("shucks").
// The type a play opens with goes, too, beside a later type met 3 times or
// more, when the texts never met it ("unseen") or a form has it only from a
// base met less than 12 times as often as the word's own later type
// ("willing", not "said").
TEST_F(MakeDictTest, LeavesOutRareSensesBeforeATypeInCommonUse)
{
    buildAndMount();
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    const std::array<WordSenses, 17> cases = {{
        {"have", {}, {"own or possess"}, {}},
        {"small", {}, {}, {"limited in size"}},
        {"know", {}, {"be aware of", "perceive as familiar"}, {}},
        {"known", {}, {"be aware of", "perceive as familiar"}, {"generally recognized"}},
        {"saying", {"a proverb"}, {"express in words"}, {}},
        {"treat", {"something choice to eat"}, {"deal with in some way"}, {}},
        {"at", {}, {}, {}},
        {"shucks", {}, {"remove the husks from"}, {}},
        {"mine", {"a pit for ore"}, {}, {}},
        // Rare senses of the hand-kept list, for the words each line names.
        {"crush", {"a dense crowd"}, {}, {}},
        {"ace", {"a playing card with one pip"}, {}, {}},
        {"single", {"a hit in baseball"}, {}, {}},
        {"one", {"the smallest whole number"}, {}, {}},
        // A type in use is no rare one, though its senses are untagged.
        {"ring", {"a characteristic sound", "a band worn on the finger"}, {"make a ringing sound"}, {}},
        {"unseen", {}, {}, {"not observed"}},
        {"willing", {}, {}, {"disposed or inclined toward"}},
        {"said", {}, {"express in words"}, {"being the one previously mentioned"}},
    }};
    ExpectSenses(dict, cases);
    EXPECT_TRUE(dict.isWord("at"));
}
